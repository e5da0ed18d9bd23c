#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program built without Qt Svg at run time, as the Windows build is: it must not load the
# library, and it must start in English and in Russian at the ratios the pictures are baked for
# and at one they are not, and close with «Закрыть» (the bare X server test).
#
#   without_svg.sh SOURCE_DIR BUILD_DIR LAYOUT_DUMP
#
# Exit 0 when it passes, 1 on a failure, 77 when the X tools are missing.
set -uo pipefail

source_dir=${1:?usage: without_svg.sh SOURCE_DIR BUILD_DIR LAYOUT_DUMP}
build_dir=${2:?usage: without_svg.sh SOURCE_DIR BUILD_DIR LAYOUT_DUMP}
layout_dump=${3:?usage: without_svg.sh SOURCE_DIR BUILD_DIR LAYOUT_DUMP}
here=$(dirname "$0")
# shellcheck source=x_session.sh
source "$here/x_session.sh"
# No folder or process of its own: x_alone.sh starts the program.
test_name=without-svg
require_tools Xvfb xdotool xprop xwininfo readelf

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DLAB_SVG_AT_RUN_TIME=OFF \
    -DLAB_BUILD_TESTS=OFF -DLAB_BUILD_BENCHMARKS=OFF >"$build_dir.log" 2>&1 \
    || { cat "$build_dir.log" >&2; fail "the build without Qt Svg does not configure"; }
cmake --build "$build_dir" --target ampermetr --parallel "$(nproc)" >>"$build_dir.log" 2>&1 \
    || { tail -n 40 "$build_dir.log" >&2; fail "the program without Qt Svg does not build"; }
program=$(find "$build_dir" -name ampermetr -type f -perm -u+x | head -n 1)
[ -n "$program" ] || fail "no program in $build_dir"
if readelf -dW "$program" | grep -q 'NEEDED.*Qt6Svg'; then
    fail "the program links Qt Svg: $(readelf -dW "$program" | grep NEEDED | tr -s ' ')"
fi

declare -A caption=([ru]="  Измерение силы тока амперметром  (" [en]="  Measuring current with an ammeter  (")
for language in ru en; do
    # Scale 1 and 1.25 come baked; 1.2 is made from the baked 1.25.
    LANGUAGE=$language LAB_X_ALONE_CAPTION=${caption[$language]} bash "$here/x_alone.sh" "$program" "$layout_dump" 1 QT_SCALE_FACTOR=1.2 1.2 \
        || fail "the program without Qt Svg, in $language"
done
echo "without-svg: built without Qt Svg, and started and closed in Russian and English"
