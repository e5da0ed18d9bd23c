#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every file of the tree says who holds its copyright and under which licence, as REUSE wants,
# and LICENSES/ holds the text of every licence used and of no other. Files that cannot carry a
# header are annotated in REUSE.toml.
# Usage: reuse_lint.sh <source dir>
set -uo pipefail
sources=$1

if ! command -v reuse >/dev/null; then
    [ -z "${CI:-}" ] || { echo "FAIL: reuse is not installed" >&2; exit 1; }
    echo "reuse is not installed, skipping"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# "reuse 1.1.2", "reuse, version 5.0.2".
version=$(reuse --version | head -n 1 | grep -oE '[0-9]+(\.[0-9]+)+' | head -n 1)
[ -n "$version" ] || { echo "FAIL: reuse --version names no version: $(reuse --version)" >&2; exit 1; }
root=$sources
if dpkg --compare-versions "$version" lt 4; then
    # REUSE.toml came with reuse 4.0. An older one lints a copy of the project's files (what git
    # would commit, so no build folder) with the same annotations in the .reuse/dep5 it reads.
    if ! git -C "$sources" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        [ -z "${CI:-}" ] || { echo "FAIL: $sources is no git checkout" >&2; exit 1; }
        echo "reuse $version reads no REUSE.toml, and without git the project's files are unknown; skipping"
        exit 77
    fi
    root=$tmp/tree
    mkdir -p "$root/.reuse"
    (cd "$sources" && git ls-files -z --cached --others --exclude-standard \
        | while IFS= read -r -d '' file; do [ ! -e "$file" ] || printf '%s\0' "$file"; done \
        | xargs -0 -r cp --parents -t "$root") || { echo "FAIL: cannot copy $sources" >&2; exit 1; }
    rm "$root/REUSE.toml"
    # reuse warns outside a repository.
    git init -q "$root" || { echo "FAIL: git init $root" >&2; exit 1; }
    python3 "$(dirname "$0")/reuse_toml_to_dep5.py" "$sources/REUSE.toml" >"$root/.reuse/dep5" \
        || { echo "FAIL: REUSE.toml cannot be written as .reuse/dep5" >&2; exit 1; }
    echo "reuse $version reads no REUSE.toml: linting a copy of the tree with it as .reuse/dep5"
fi

# The report goes to stdout; whatever reuse says on stderr is a warning (a deprecation, say).
(cd "$root" && reuse --root . lint) >"$tmp/report" 2>"$tmp/warnings"
status=$?
report=$(cat "$tmp/report")
if [ "$status" -eq 0 ] && [ ! -s "$tmp/warnings" ]; then
    tail -n 2 <<<"$report"
    exit 0
fi
if [ -s "$tmp/warnings" ]; then
    echo "FAIL: reuse $version warns:" >&2
    sed 's/^/    /' "$tmp/warnings" >&2
    [ "$status" -eq 0 ] && exit 1
fi

# reuse prints every section in full; what is missing first, the summary after.
missing=$(sed -n '/^# MISSING COPYRIGHT AND LICENSING INFORMATION/,/^# /s/^\* //p' <<<"$report")
if [ -n "$missing" ]; then
    echo "FAIL: $(wc -l <<<"$missing") files say nothing of their copyright or licence:" >&2
    sed 's/^/    /' <<<"$missing" >&2
    echo "This adds the project's header to each of them (a '#' comment where reuse knows no style):" >&2
    if [ "$root" = "$sources" ]; then
        # shellcheck disable=SC2016
        echo '    for style in --skip-unrecognised --style=python; do reuse lint | sed -n '"'"'/^# MISSING COPYRIGHT/,/^# /s/^\* //p'"'"' | xargs -r reuse annotate --copyright="Ampermetr contributors" --year=2026 --license=GPL-3.0-or-later $style; done' >&2
    else
        # In the tree this reuse would take REUSE.toml's files for missing too, so they are named.
        echo "    reuse annotate --copyright=\"Ampermetr contributors\" --year=2026 --license=GPL-3.0-or-later --skip-unrecognised $(tr '\n' ' ' <<<"$missing")" >&2
        echo "    and again with --style=python for the files it skips" >&2
    fi
fi
echo "FAIL: reuse lint:" >&2
sed -n '/^# SUMMARY/,$p' <<<"$report" >&2
exit 1
