#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs this release's lintian on what package_build.sh made (the source package, the binary
# package and its debug symbols, through the .changes): no tag of any level, pedantic and
# experimental ones included. A tag the project accepts is overridden in debian/, with its reason
# above it; an override that no longer matches is a tag too. A misspelling found in the program
# that no source file holds is the compressed pictures' chance, not a tag.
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

status=0
lintian --fail-on error,warning,info,pedantic,experimental --display-info --pedantic \
    --display-experimental --tag-display-limit 0 "${changes[0]}" >"$log" 2>&1 || status=$?
# The program carries its pictures compressed, where a run of letters can spell one of
# lintian's misspellings by chance. A misspelling of the program's own is a word of its
# sources; one that no source file holds is such a chance.
sources=$(cd "$(dirname "$0")/../.." && pwd)
said=$(grep -vE '^running with root privileges is not recommended!$' "$log" || true)
in_program='^I: ampermetr: spelling-error-in-binary ([^ ]+) [^ ]+ \[usr/bin/ampermetr\]$'
chance=()
tags=()
while IFS= read -r line; do
    [ -n "$line" ] || continue
    if [[ $line =~ $in_program ]] \
        && ! grep -rqwF -- "${BASH_REMATCH[1]}" "$sources/src" "$sources/translations"; then
        chance+=("${BASH_REMATCH[1]}")
    else
        tags+=("$line")
    fi
done <<<"$said"
if [ "${#tags[@]}" -gt 0 ]; then
    echo "FAIL: lintian finds tags:" >&2
    cat "$log" >&2
    exit 1
fi
if [ "$status" -ne 0 ] && [ "${#chance[@]}" -eq 0 ]; then
    echo "FAIL: lintian failed with status $status:" >&2
    cat "$log" >&2
    exit 1
fi
[ "${#chance[@]}" -eq 0 ] || echo "lintian: \"${chance[*]}\" spelled by chance in the compressed pictures"
echo "lintian $(lintian --version | awk '{ print $2 }'): no tags in $(basename "${changes[0]}")"
