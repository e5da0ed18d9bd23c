#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every C and C++ file of the tree (what git would commit: new files too, no build folder) laid
# out as .clang-format says; a file that differs fails, shown with the diff.
# clang-format 19, on Debian 12 as on 13: 12's default 14 still aligns continuation lines
# (chained calls, range-for initialisers, ternaries) where the style's DontAlign asks for a
# plain indent, so no layout satisfies both; Debian 12 ships 19 beside it.
# Usage: format.sh <source dir>
set -euo pipefail
sources=$(cd "$1" && pwd)
wanted=19

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

binary=
for candidate in clang-format-$wanted clang-format; do
    command -v "$candidate" >/dev/null || continue
    # "Debian clang-format version 19.1.7 (3~deb12u1)"
    major=$("$candidate" --version | grep -oE 'version [0-9]+' | grep -oE '[0-9]+' | head -n 1)
    if [ "$major" = "$wanted" ]; then
        binary=$candidate
        break
    fi
done
if [ -z "$binary" ]; then
    [ -z "${CI:-}" ] || fail "clang-format $wanted is not installed (clang-format-$wanted)"
    echo "clang-format $wanted is not installed (clang-format-$wanted), skipping"
    exit 77
fi
[ -f "$sources/.clang-format" ] || fail "$sources has no .clang-format"

cd "$sources"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' -t listed < <(git ls-files -z --cached --others --exclude-standard -- \
        '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' '*.hxx' '*.inl' '*.ipp')
else
    mapfile -d '' -t listed < <(find . -path ./build -prune -o -type f \
        \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' -o -name '*.h' \
        -o -name '*.hh' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.inl' -o -name '*.ipp' \) \
        -printf '%P\0' | sort -z)
fi
# Deleted but not yet committed: no longer a source.
files=()
for f in "${listed[@]}"; do
    [ -e "$f" ] && files+=("$f")
done
[ ${#files[@]} -gt 0 ] || fail "no C or C++ files under $sources"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
drifting=()
for f in "${files[@]}"; do
    "$binary" --style=file "$f" >"$tmp/formatted" 2>"$tmp/said" \
        || { cat "$tmp/said" >&2; fail "$binary cannot format $f"; }
    if ! cmp -s "$f" "$tmp/formatted"; then
        drifting+=("$f")
        diff -u --label "$f" --label "$f as $binary lays it out" "$f" "$tmp/formatted" || true
    fi
done
if [ ${#drifting[@]} -gt 0 ]; then
    echo "FAIL: ${#drifting[@]} of ${#files[@]} files differ from .clang-format:" >&2
    printf '    %s\n' "${drifting[@]}" >&2
    echo "Lay them out with: $binary -i ${drifting[*]}" >&2
    exit 1
fi
version=$("$binary" --version | grep -oE '[0-9]+\.[0-9]+\.[0-9]+' | head -n 1)
echo "$binary $version: ${#files[@]} files as .clang-format lays them out"
