#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a translation would ship incomplete: lupdate is run over today's sources into a
# copy of each .ts file, and no text may then be unfinished (new or changed in the sources and
# not translated yet), obsolete or vanished (translated but no longer in the sources).
#
#   ts_complete.sh LUPDATE SOURCES_FILE TS_FILE...
#
# SOURCES_FILE lists the sources lupdate reads, one per line.
set -euo pipefail
lupdate=${1:?usage: ts_complete.sh LUPDATE SOURCES_FILE TS_FILE...}
sources_file=${2:?usage: ts_complete.sh LUPDATE SOURCES_FILE TS_FILE...}
shift 2
[ $# -gt 0 ] || { echo "ts_complete: no .ts file given" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/lab-ts.XXXXXX")
trap 'rm -rf "$work"' EXIT
mapfile -t sources <"$sources_file"

status=0
for ts in "$@"; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" -silent -source-language ru -locations none "${sources[@]}" -ts "$copy"
    if grep -nE 'type="(unfinished|obsolete|vanished)"' "$copy" >"$work/open"; then
        echo "ts_complete: $(basename "$ts") is not complete for today's sources:" >&2
        grep -B3 -E 'type="(unfinished|obsolete|vanished)"' "$copy" | grep -E '<source>|type=' >&2
        status=1
    fi
    if ! cmp -s "$ts" "$copy"; then
        echo "ts_complete: $(basename "$ts") differs from what lupdate makes of today's sources;" \
            "run: cmake --build --preset dev --target update_translations" >&2
        diff -u "$ts" "$copy" | head -40 >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "ts_complete: every translation is complete: $*"
exit "$status"
