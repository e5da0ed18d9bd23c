#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The lab for the browser, from the source tree SOURCE into BUILD:
#     build_web.sh SOURCE BUILD CACHE
# Qt for WebAssembly is built once into CACHE (build_qt.sh); the pictures are baked by this
# machine's own build of the baker (BUILD/tools); the web build is BUILD/web, and the folder to
# put on a web server BUILD/web/site. Prints the folder's path.
set -euo pipefail
source=$(cd "${1:?usage: build_web.sh SOURCE BUILD CACHE}" && pwd)
mkdir -p "${2:?usage: build_web.sh SOURCE BUILD CACHE}"
build=$(cd "$2" && pwd)
cache=${3:?usage: build_web.sh SOURCE BUILD CACHE}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
jobs=$(nproc)

qt=$(bash "$source/packaging/web/build_qt.sh" "$cache")
# shellcheck source=emsdk.sh
. "$source/packaging/web/emsdk.sh" "$cache"

cmake -S "$source" -B "$build/tools" -DCMAKE_BUILD_TYPE=Release -DLAB_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build/tools" --parallel "$jobs" --target lab_bake_pictures >/dev/null

# A build folder made with another Qt keeps that Qt's toolchain, which CMake cannot change.
if [ "$(cat "$build/web/lab-qt" 2>/dev/null)" != "$qt" ]; then
    rm -rf "$build/web"
    mkdir -p "$build/web"
    echo "$qt" >"$build/web/lab-qt"
fi
# Qt's toolchain file loads emscripten's; Debian 13's Qt leaves its plugins to be named, and the
# lab needs the one that draws in the browser.
cmake -S "$source" -B "$build/web" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$EMSCRIPTEN/cmake/Modules/Platform/Emscripten.cmake" \
    -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DLAB_SVG_AT_RUN_TIME=OFF \
    -DLAB_BUILD_TESTS=OFF -DLAB_BUILD_BENCHMARKS=OFF \
    -DLAB_BAKE_PICTURES="$build/tools/src/render/lab_bake_pictures" >/dev/null
cmake --build "$build/web" --parallel "$jobs" >/dev/null
echo "$build/web/site"
