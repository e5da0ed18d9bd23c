#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Qt for 64-bit Windows, built once from Debian's own qtbase source with the MinGW-w64 cross
# compiler and this machine's Qt host tools, and kept in CACHE:
#     build_qt.sh CACHE
# prints the prefix it installed to. The prefix is named by the Debian version of qtbase and a
# digest of the options, this script and the toolchain file, so changing any of them builds anew.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${1:?usage: build_qt.sh CACHE}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)

# The host tools (moc, rcc, uic) run during the build: the source must be their version.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
host_cmake=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake

options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    # Widgets, Print Support (the report's printing) and Qt Test only.
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=ON -DFEATURE_xml=OFF
    -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no
    # 6.4 fails to build these with this MinGW.
    -DFEATURE_dynamicgl=OFF -DFEATURE_directwrite3=OFF
    # Debian's tarball leaves out the WinTab headers.
    -DFEATURE_tabletevent=OFF
    # The libraries Qt carries, not the build machine's.
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_textmarkdownreader=OFF
)
digest=$( { echo "$version"; printf '%s\n' "${options[@]}"; cat "$0" "$here/mingw-w64.cmake" "$here/../qt_source.sh"; } |
    sha256sum | cut -c1-12)
prefix=$cache/qt-${version//[^A-Za-z0-9.+-]/_}-$digest
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache/work
bash "$here/../qt_source.sh" "$cache" "$work"

echo "Windows Qt: building (about 26 CPU-minutes)" >&2
cmake -S "$work/source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 ||
    { tail -n 60 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 ||
    { grep -m 20 -B 2 -A 10 'FAILED\|error:' "$work/build.log" >&2; exit 1; }
rm -rf "$prefix"
cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log" >&2; exit 1; }
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
