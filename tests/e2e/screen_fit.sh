#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program on one screen size at every display scale a school's desktop may ask
# for, through each way the scale reaches Qt (the X server's Xft.dpi among them), and checks that
# the whole window, frame and button row included, lies inside the work area, at the scale
# expected; that the program held a connection of its own to the X server from its first to its
# exit; then closes it with "Закрыть". A setting no desktop asks for must be named in the one line
# the program prints.
#
#   screen_fit.sh PROGRAM WIDTHxHEIGHT LAYOUT_DUMP
#
# One Xvfb of that size with Openbox, which draws real frames and reports them, serves every run
# in turn. Exit 0 when every run passed, 1 on the first failure (the screen is kept in the
# current directory as screen-fit-failure-*.png), 77 when the X tools are missing.
set -uo pipefail

program=${1:?usage: screen_fit.sh PROGRAM WIDTHxHEIGHT LAYOUT_DUMP}
size=${2:?usage: screen_fit.sh PROGRAM WIDTHxHEIGHT LAYOUT_DUMP}
layout_dump=${3:?usage: screen_fit.sh PROGRAM WIDTHxHEIGHT LAYOUT_DUMP}

# Every run: the settings (variables, the other scale variables unset; Xft.dpi=N sets that
# resource on the root window for the run), the scale the window must run at, and the variable
# the program must say it does not take, if any. The requested scales whose window does not fit
# with Openbox's 20 px title bar fall a quarter at a time to the largest that fits, at least 1;
# those that fit stay (tst_screen_fit has the same table).
runs=()
for scale in 1 1.25 1.5 2; do
    expected=1
    case "$size:$scale" in
    1280x1024:1.25 | 1600x900:1.25 | 1920x1080:1.25 | 1920x1080:1.5) expected=$scale ;;
    1280x1024:1.5 | 1280x1024:2 | 1600x900:1.5 | 1600x900:2) expected=1.25 ;;
    1920x1080:2) expected=1.5 ;;
    esac
    dpi=$(awk -v s="$scale" 'BEGIN { print 96 * s }')
    runs+=("QT_SCALE_FACTOR=$scale|$expected" "QT_SCREEN_SCALE_FACTORS=$scale|$expected"
        "Xft.dpi=$dpi|$expected")
done
case "$size" in
1280x1024)
    runs+=("QT_SCALE_FACTOR=0|1|QT_SCALE_FACTOR" "QT_SCALE_FACTOR=-1|1|QT_SCALE_FACTOR"
        "QT_SCALE_FACTOR=1e9|1|QT_SCALE_FACTOR" "QT_SCREEN_SCALE_FACTORS=1e9|1|QT_SCREEN_SCALE_FACTORS"
        "QT_SCREEN_SCALE_FACTORS=inf|1|QT_SCREEN_SCALE_FACTORS"
        "QT_SCALE_FACTOR=0 Xft.dpi=120|1.25|QT_SCALE_FACTOR")
    ;;
1366x768)
    runs+=("QT_FONT_DPI=120|1" "QT_ENABLE_HIGHDPI_SCALING=1 QT_FONT_DPI=144|1"
        "QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=192|1"
        "QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1.5|1"
        "QT_SCALE_FACTOR=1.25 QT_SCREEN_SCALE_FACTORS=1.2|1"
        "QT_SCREEN_SCALE_FACTORS=screen=1.5|1" "Xft.dpi=120 QT_FONT_DPI=96|1")
    ;;
1920x1080)
    runs+=("QT_FONT_DPI=144|1.5" "QT_ENABLE_HIGHDPI_SCALING=0 QT_SCREEN_SCALE_FACTORS=1.25|1.25"
        "QT_SCREEN_SCALE_FACTORS=screen=1.5|1.5" "QT_SCREEN_SCALE_FACTORS=other=2|1"
        "Xft.dpi=144 QT_ENABLE_HIGHDPI_SCALING=0|1")
    ;;
esac

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_test "screen-fit $size"
require_tools Xvfb xdpyinfo xdotool xprop xwininfo openbox import
read_layout "$program" "$layout_dump"
[[ $size =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "screen-fit: bad size $size" >&2; exit 1; }
screen_w=${BASH_REMATCH[1]}
screen_h=${BASH_REMATCH[2]}
rm -f "$out_dir"/screen-fit-failure-"$size"-*.png

# What fail shows besides the program's output: the screen.
on_fail() {
    local picture
    picture="$out_dir/screen-fit-failure-$size-$(failure_slug).png"
    if screen_to "$picture"; then
        echo "screen-fit: the screen: $picture" >&2
    fi
}

# "left right top bottom" as the window manager reports its frame; nothing before it has.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ','
}

one_run() {
    local settings=$1 expected=$2 noted=$3 wid='' w name deadline code geometry extents previous=''
    local x y cw ch l r t b fx fy fw fh want_w want_h ax ay aw ah bx by setting gap variables=()
    run_case "$settings"
    : >"$work/program.log"
    xprop -root -remove RESOURCE_MANAGER
    # shellcheck disable=SC2086 # the settings are words of their own
    for setting in $settings; do
        case "$setting" in
        Xft.dpi=*)
            xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER \
                "$(printf 'Xft.dpi:\t%s\n' "${setting#*=}")"
            ;;
        *) variables+=("$setting") ;;
        esac
    done
    env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING -u QT_FONT_DPI \
        -u QT_SCALE_FACTOR_ROUNDING_POLICY -u QT_STYLE_OVERRIDE "${variables[@]}" \
        QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 "$program" \
        >"$work/program.log" 2>&1 &
    app_pid=$!
    await_lab_window

    # Placed for good: framed, and the same place twice in a row.
    deadline=$(($(now_ms) + 10000))
    while :; do
        extents=$(frame_extents "$wid")
        geometry=$(client_geometry "$wid")
        [ -n "$extents" ] && [ -n "$geometry" ] && [ "$geometry $extents" = "$previous" ] && break
        [ "$(now_ms)" -lt "$deadline" ] || fail "the window was not framed and placed within 10 s"
        previous="$geometry $extents"
        sleep 0.1
    done
    read -r x y cw ch <<<"$geometry"
    read -r l r t b <<<"$extents"
    fx=$((x - l)) fy=$((y - t)) fw=$((cw + l + r)) fh=$((ch + t + b))
    read -r _ _ layout_w layout_h <<<"$lay_window"
    read -r want_w want_h < <(awk -v s="$expected" -v w="$layout_w" -v h="$layout_h" \
        'BEGIN { printf "%d %d\n", w * s + 0.5, h * s + 0.5 }')

    # Openbox's own work area; with no panel it is the whole screen.
    read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | tr -d ',' \
        | cut -d' ' -f1-4)
    echo "screen-fit $size: $settings: client ${cw}x$ch at $x,$y, frame ${fw}x$fh at $fx,$fy," \
        "work area ${aw}x$ah at $ax,$ay"
    # Qt rounds a fractional height either way.
    if ! { [ "$cw" -eq "$want_w" ] && [ $((ch - want_h)) -ge -1 ] \
        && [ $((ch - want_h)) -le 1 ]; }; then
        fail "client area ${cw}x$ch, not the ${want_w}x$want_h of scale $expected"
    fi
    if ! { [ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] && [ $((fx + fw)) -le $((ax + aw)) ] \
        && [ $((fy + fh)) -le $((ay + ah)) ] && [ $((ax + aw)) -le "$screen_w" ] \
        && [ $((ay + ah)) -le "$screen_h" ]; }; then
        fail "frame ${fw}x$fh at $fx,$fy is not inside the work area ${aw}x$ah at $ax,$ay"
    fi

    # "Закрыть", at its centre in the layout table.
    read -r bx by < <(read -r l t w h <<<"$lay_Button5"
        awk -v s="$expected" -v x="$x" -v y="$y" -v cx=$((l + w / 2)) -v cy=$((t + h / 2)) \
            'BEGIN { printf "%d %d\n", x + cx * s, y + cy * s }')
    # The last run left the pointer there, and --sync waits for it to move.
    xdotool mousemove 0 0
    xdotool mousemove --sync "$bx" "$by" click 1 || fail "xdotool could not click at $bx,$by"
    expect_exit
    gap=$(held_connection "$ended_pid" "$work/xvfb.log") || fail "the X server's audit: $gap"
    # It prints nothing of its own but the one line about a setting it does not take: anything
    # else but the note of a session without a desktop runtime directory is a warning.
    local printed
    printed=$(grep -v -e 'XDG_RUNTIME_DIR' "$work/program.log")
    if [ -n "$noted" ]; then
        if ! { [ "$(wc -l <<<"$printed")" -eq 1 ] && [[ $printed == *"$noted="* ]]; }; then
            fail "the program did not say in one line that it does not take $noted"
        fi
    elif [ -n "$printed" ]; then
        fail "the program printed warnings"
    fi
}

start_xvfb "$size" -audit 2 || fail "no Xvfb answered: $(cat "$work/xvfb.log")"
start_openbox || fail "Openbox did not start: $(cat "$work/openbox.log")"
mkdir -m 700 "$work/runtime"
for run in "${runs[@]}"; do
    IFS='|' read -r settings expected noted <<<"$run"
    one_run "$settings" "$expected" "$noted"
done
echo "screen-fit $size: ${#runs[@]} runs passed: the whole window inside the work area at" \
    "every scale"
