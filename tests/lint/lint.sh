#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The project's own code through clang-tidy (the checks of .clang-tidy) or clazy (those of
# clazy_checks), on a finished build's compile commands; every remark fails, in the project's
# files and headers, never in Qt's or in what moc and rcc generate.
# Usage: lint.sh clang-tidy|clazy <source dir> <build dir>
set -euo pipefail
tool=$1 sources=$2 build=$3

# The dev build runs the same checks.
checks_file=$(dirname "$0")/clazy_checks
clazy_checks=$(grep -v -e '^#' -e '^[[:space:]]*$' "$checks_file" | tr -d ' \t' | paste -sd,)
[ -n "$clazy_checks" ] || { echo "FAIL: $checks_file names no check" >&2; exit 1; }

case $tool in
clang-tidy) binary=clang-tidy ;;
clazy) binary=clazy-standalone ;;
*)
    echo "usage: lint.sh clang-tidy|clazy SOURCE_DIR BUILD_DIR" >&2
    exit 2
    ;;
esac
if ! command -v "$binary" >/dev/null; then
    [ -z "${CI:-}" ] || { echo "FAIL: $binary is not installed" >&2; exit 1; }
    echo "$binary is not installed, skipping"
    exit 77
fi
commands=$build/compile_commands.json
[ -f "$commands" ] || { echo "FAIL: no $commands (CMAKE_EXPORT_COMPILE_COMMANDS)" >&2; exit 1; }

# The project's own translation units.
mapfile -t units < <(python3 -c '
import json, os, sys
sources, build = (os.path.realpath(p) + "/" for p in sys.argv[1:3])
for entry in json.load(open(sys.argv[3])):
    f = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if f.startswith(sources) and not f.startswith(build):
        print(f)' "$sources" "$build" "$commands" | sort -u)
[ ${#units[@]} -gt 0 ] || { echo "FAIL: no source files in $commands" >&2; exit 1; }

own="^$(realpath "$sources")/(src|tests|bench|fuzz|packaging)/"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if [ "$tool" = clang-tidy ]; then
    printf '%s\0' "${units[@]}" | xargs -0 -P "$(nproc)" -n 4 \
        clang-tidy -p "$build" --quiet --header-filter="$own" >"$log" 2>&1 || true
else
    printf '%s\0' "${units[@]}" | xargs -0 -P "$(nproc)" -n 4 \
        clazy-standalone -p "$build" --checks="$clazy_checks" --ignore-dirs='.*_autogen.*' \
        --header-filter="$own" >"$log" 2>&1 || true
fi
# One remark a line, each once (a header's remark comes with every file that includes it).
remarks=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$log" | sort -u || true)
if [ -n "$remarks" ]; then
    echo "FAIL: $binary: $(wc -l <<<"$remarks") remarks:" >&2
    echo "$remarks" >&2
    exit 1
fi
version=$("$binary" --version | grep -oE '[0-9]+\.[0-9]+(\.[0-9]+)?' | head -n 1)
[ "$tool" = clazy ] && command -v clazy >/dev/null && version=$(clazy --version | sed -n 's/^clazy version: //p')
echo "$tool $version: ${#units[@]} files, no remark"
