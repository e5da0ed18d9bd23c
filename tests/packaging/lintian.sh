#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the .deb from a finished build and runs lintian on it: no tag of any level, pedantic and
# experimental ones included. A tag the project accepts goes into packaging/lintian-overrides,
# installed with the package, with its reason beside it.
# Usage: lintian.sh <build dir> <version>
set -euo pipefail
build=$1 version=$2

if ! command -v lintian >/dev/null; then
    [ -z "${CI:-}" ] || { echo "FAIL: lintian is not installed" >&2; exit 1; }
    echo "lintian is not installed, skipping"
    exit 77
fi
source "$(dirname "$0")/check_tree.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
make_deb "$build" "$tmp"

# Lintian says so when it runs as root; that is no tag.
if ! lintian --fail-on error,warning,info,pedantic,experimental --display-info --pedantic \
    --display-experimental --show-overrides --tag-display-limit 0 "$deb" \
    >"$tmp/lintian.log" 2>&1; then
    echo "FAIL: lintian finds tags in the package:" >&2
    cat "$tmp/lintian.log" >&2
    exit 1
fi
if grep -vE '^running with root privileges is not recommended!$' "$tmp/lintian.log" | grep -q .; then
    echo "FAIL: lintian says:" >&2
    cat "$tmp/lintian.log" >&2
    exit 1
fi
echo "lintian $(lintian --version | awk '{ print $2 }'): no tags, overridden ones included"
