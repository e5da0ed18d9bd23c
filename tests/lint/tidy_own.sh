#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# clang-tidy as CMake runs it on a compiled file (CMAKE_CXX_CLANG_TIDY), but not on what the build
# itself generated (moc's and rcc's files), as lint.sh leaves them out.
# Usage: tidy_own.sh <build dir> <clang-tidy command...> <source> -- <compile command...>
set -euo pipefail
build=$(realpath -m "$1")
shift
command=("$@")
source=
for ((i = 1; i < ${#command[@]}; i++)); do
    if [ "${command[i]}" = -- ]; then
        source=${command[i - 1]}
        break
    fi
done
[ -n "$source" ] || { echo "tidy_own.sh: no source before -- in: $*" >&2; exit 2; }
case $(realpath -m "$source") in
"$build"/*) exit 0 ;;
esac
exec "${command[@]}"
