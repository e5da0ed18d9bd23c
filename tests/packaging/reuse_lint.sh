#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every file of the tree says who holds its copyright and under which licence, as REUSE wants,
# and LICENSES/ holds the text of every licence used and of no other.
# Usage: reuse_lint.sh <source dir>
set -uo pipefail
sources=$1

if ! command -v reuse >/dev/null; then
    [ -z "${CI:-}" ] || { echo "FAIL: reuse is not installed" >&2; exit 1; }
    echo "reuse is not installed, skipping"
    exit 77
fi
report=$(cd "$sources" && reuse lint 2>&1) && { tail -n 2 <<<"$report"; exit 0; }

# reuse prints every section in full; what is missing first, the summary after.
missing=$(sed -n '/^# MISSING COPYRIGHT AND LICENSING INFORMATION/,/^# /s/^\* //p' <<<"$report")
if [ -n "$missing" ]; then
    echo "FAIL: $(wc -l <<<"$missing") files say nothing of their copyright or licence:" >&2
    sed 's/^/    /' <<<"$missing" >&2
    echo "This adds the project's header to each of them (a '#' comment where reuse knows no style):" >&2
    # shellcheck disable=SC2016
    echo '    for style in --skip-unrecognised --style=python; do reuse lint | sed -n '"'"'/^# MISSING COPYRIGHT/,/^# /s/^\* //p'"'"' | xargs -r reuse annotate --copyright="Ampermetr contributors" --year=2026 --license=GPL-3.0-or-later $style; done' >&2
fi
echo "FAIL: reuse lint:" >&2
sed -n '/^# SUMMARY/,$p' <<<"$report" >&2
exit 1
