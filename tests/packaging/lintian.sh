#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs this release's lintian on what package_build.sh made (the source package, the binary
# package and its debug symbols, through the .changes): no tag of any level, pedantic and
# experimental ones included. A tag the project accepts is overridden in debian/, with its reason
# above it; an override that no longer matches is a tag too.
# Usage: lintian.sh <package dir>
set -euo pipefail
packages=$1
# package_build.sh skips where the build dependencies are missing; so do the checks of its work.
if [ ! -d "$packages" ] && [ -z "${CI:-}" ]; then
    echo "no packages were built, skipping"
    exit 77
fi

if ! command -v lintian >/dev/null; then
    [ -z "${CI:-}" ] || { echo "FAIL: lintian is not installed" >&2; exit 1; }
    echo "lintian is not installed, skipping"
    exit 77
fi
changes=("$packages"/ampermetr_*.changes)
[ -f "${changes[0]}" ] || { echo "FAIL: no .changes in $packages" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT

if ! lintian --fail-on error,warning,info,pedantic,experimental --display-info --pedantic \
    --display-experimental --tag-display-limit 0 "${changes[0]}" >"$log" 2>&1; then
    echo "FAIL: lintian finds tags:" >&2
    cat "$log" >&2
    exit 1
fi
# Lintian says so when it runs as root; that is no tag.
if grep -vE '^running with root privileges is not recommended!$' "$log" | grep -q .; then
    echo "FAIL: lintian says:" >&2
    cat "$log" >&2
    exit 1
fi
echo "lintian $(lintian --version | awk '{ print $2 }'): no tags in $(basename "${changes[0]}")"
