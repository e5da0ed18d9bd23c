#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The lab for 64-bit Windows, from the source tree SOURCE into BUILD:
#     build_windows.sh SOURCE BUILD CACHE
# Qt for Windows is built once into CACHE (build_qt.sh); the pictures and the icon are drawn by
# this machine's own build of the tools (BUILD/tools); the Windows build, its tests among it, is
# BUILD/windows; the setup program and the zip land in BUILD/windows/windows-packages. Prints
# their paths, one a line.
set -euo pipefail
source=$(cd "${1:?usage: build_windows.sh SOURCE BUILD CACHE}" && pwd)
mkdir -p "${2:?usage: build_windows.sh SOURCE BUILD CACHE}"
build=$(cd "$2" && pwd)
cache=${3:?usage: build_windows.sh SOURCE BUILD CACHE}
jobs=$(nproc)

qt=$(bash "$source/packaging/windows/build_qt.sh" "$cache")

# The tools run here: Linux builds of the picture baker, the icon drawer and, for the
# real-window test, the layout table's dump.
cmake -S "$source" -B "$build/tools" -DCMAKE_BUILD_TYPE=Release -DLAB_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build/tools" --parallel "$jobs" \
    --target lab_bake_pictures lab_svg_to_png lab_layout_dump >/dev/null

cmake -S "$source" -B "$build/windows" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$source/packaging/windows/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DLAB_SVG_AT_RUN_TIME=OFF -DLAB_BUILD_BENCHMARKS=OFF \
    -DLAB_BAKE_PICTURES="$build/tools/src/render/lab_bake_pictures" \
    -DLAB_SVG_TO_PNG="$build/tools/packaging/lab_svg_to_png" \
    -DLAB_LAYOUT_DUMP="$build/tools/tests/e2e/lab_layout_dump" >/dev/null
cmake --build "$build/windows" --parallel "$jobs" >/dev/null
cmake --build "$build/windows" --target windows_setup >/dev/null
ls -1 "$build/windows/windows-packages/"*
