#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Qt for WebAssembly, built once from Debian's own qtbase source with Debian's emscripten and
# this machine's Qt host tools, and kept in CACHE:
#     build_qt.sh CACHE
# prints the prefix it installed to. The prefix is named by the Debian versions of qtbase and
# emscripten and a digest of the options and these scripts, so changing any of them builds anew.
# Also makes CACHE/emsdk (emsdk.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${1:?usage: build_qt.sh CACHE}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)

version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
emscripten=$(dpkg-query -W -f='${Version}' emscripten)
host_cmake=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake

options=(
    -DCMAKE_BUILD_TYPE=MinSizeRel
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DBUILD_SHARED_LIBS=OFF -DFEATURE_thread=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    # Core, Gui and Widgets only: no network, printing (a browser prints the page), Qt Test,
    # D-Bus, SQL or XML module.
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF
    -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF
    # What the lab never shows: every byte is downloaded by every pupil.
    -DFEATURE_gif=OFF -DFEATURE_jpeg=OFF -DFEATURE_ico=OFF -DFEATURE_movie=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
    -DFEATURE_sessionmanager=OFF -DFEATURE_tuiotouch=OFF -DFEATURE_systemtrayicon=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF -DFEATURE_undoview=OFF
    -DFEATURE_treewidget=OFF -DFEATURE_listwidget=OFF -DFEATURE_tablewidget=OFF
    -DFEATURE_commandlinkbutton=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_calendarwidget=OFF
    -DFEATURE_splashscreen=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_fontcombobox=OFF
    -DFEATURE_toolbox=OFF -DFEATURE_mdiarea=OFF -DFEATURE_dial=OFF -DFEATURE_graphicsview=OFF
    -DFEATURE_syntaxhighlighter=OFF -DFEATURE_keysequenceedit=OFF -DFEATURE_colordialog=OFF
    -DFEATURE_fontdialog=OFF -DFEATURE_inputdialog=OFF -DFEATURE_errormessage=OFF
    -DFEATURE_wizard=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_columnview=OFF
    # No file dialog: the report is handed to the browser as a download.
    -DFEATURE_filedialog=OFF -DFEATURE_fscompleter=OFF
    -DFEATURE_completer=OFF -DFEATURE_treeview=OFF
    -DFEATURE_process=OFF -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF
    -DFEATURE_statusbar=OFF -DFEATURE_splitter=OFF
    -DFEATURE_tabwidget=OFF -DFEATURE_progressdialog=OFF -DFEATURE_progressbar=OFF
    -DFEATURE_sizegrip=OFF -DFEATURE_whatsthis=OFF -DFEATURE_desktopservices=OFF
    # XPM stays: dragging text into an answer field needs it.
    -DFEATURE_imageformat_bmp=OFF -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_picture=OFF -DFEATURE_tabletevent=OFF
)
digest=$( { echo "$version $emscripten"; printf '%s\n' "${options[@]}"; cat "$0" "$here/emsdk.sh" "$here/../qt_source.sh"; } |
    sha256sum | cut -c1-12)
prefix=$cache/qt-${version//[^A-Za-z0-9.+-]/_}-emscripten-${emscripten//[^A-Za-z0-9.+-]/_}-$digest
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# shellcheck source=emsdk.sh
. "$here/emsdk.sh" "$cache"

work=$cache/work
bash "$here/../qt_source.sh" "$cache" "$work"
# The lab brings its own fonts (Liberation Sans, as on the desktop); Qt's DejaVu would be
# downloaded by every pupil for nothing.
plugin=$work/source/src/plugins/platforms/wasm/CMakeLists.txt
sed -i '/3rdparty\/wasm\/DejaVuSans\(Mono\)\?\.ttf"/d' "$plugin"
if grep -q 'DejaVuSans' "$plugin"; then
    echo "Web Qt: $plugin still names DejaVu: this Qt embeds its fonts otherwise" >&2
fi

echo "Web Qt: building (about 12 CPU-minutes)" >&2
cmake -S "$work/source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$EMSCRIPTEN/cmake/Modules/Platform/Emscripten.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${options[@]}" >"$work/configure.log" 2>&1 ||
    { tail -n 60 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 ||
    { grep -m 20 -B 2 -A 10 'FAILED\|error:' "$work/build.log" >&2; exit 1; }
rm -rf "$prefix"
cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log" >&2; exit 1; }
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
