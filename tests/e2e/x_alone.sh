#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program alone on an X server that resets when its last client leaves, as a server started
# without -noreset and with no window manager does (a kiosk, a bare X session), and refuses
# whoever connects while it resets. At a scale that does not fit, chosen before the one
# application is made, and at one that fits, each start has a server of its own, ready before
# anybody connects (-displayfd): the window must come up at the scale expected, the server's
# audit log must show that the program held a connection of its own from its first to its exit,
# and "Закрыть" must end it with status 0. One more start beside a root window that says a
# window manager tells its frame, and none does: the window still comes up.
#
#   x_alone.sh PROGRAM LAYOUT_DUMP [STARTS [SETTINGS SCALE]...]
#
# STARTS (default 10) is how often the scale that does not fit is started; each SETTINGS SCALE
# pair after it is one more start with those settings, whose window must come up at SCALE. The
# window's caption starts as the Russian lab's, or as LAB_X_ALONE_CAPTION says. Exit 0
# when every start passed, 1 on the first failure, 77 when the X tools are missing.
set -uo pipefail

program=${1:?usage: x_alone.sh PROGRAM LAYOUT_DUMP [STARTS]}
layout_dump=${2:?usage: x_alone.sh PROGRAM LAYOUT_DUMP [STARTS]}
starts=${3:-10}
shift $(($# < 3 ? $# : 3))

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_test x-alone spy_pid
require_tools Xvfb xdotool xprop xwininfo
read_layout "$program" "$layout_dump"
mkdir -m 700 "$work/runtime"

# connected PID: waits until the server's audit log shows a connection of process PID. Every
# client of the test's own waits for it: one that came and went first would leave the server
# with no client, and the server would reset and refuse whoever connects meanwhile, and wipe
# the root window's properties.
connected() {
    local deadline=$(($(now_ms) + 20000))
    until grep -q "connected from .* pid=$1 " "$work/xvfb.log"; do
        kill -0 "$1" 2>/dev/null || return 1
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

# one_start SETTINGS EXPECTED_SCALE [CLAIM]: CLAIM says on the root window, from a client that
# stays, that a window manager tells its frame.
one_start() {
    local settings=$1 expected=$2 claim=${3:-} x y cw ch want_w want_h bx by gap
    run_case "$settings${claim:+ beside a window manager that never answers}"
    : >"$work/program.log"
    # A server of 1280 × 1024 that resets when its last client leaves, ready before anybody
    # connects.
    start_xvfb --resets 1280x1024 -audit 2 || fail "no Xvfb started: $(cat "$work/xvfb.log")"
    if [ -n "$claim" ]; then
        # The client that stays connects first, so the claim outlives the one that makes it.
        xprop -root -spy _NET_SUPPORTED >/dev/null 2>&1 &
        spy_pid=$!
        connected "$spy_pid" || fail "the root window's watcher never connected"
        xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED _NET_REQUEST_FRAME_EXTENTS
        xprop -root _NET_SUPPORTED | grep -q _NET_REQUEST_FRAME_EXTENTS \
            || fail "the root window does not keep the claim"
    fi
    # shellcheck disable=SC2086 # the settings are words of their own
    env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING -u QT_FONT_DPI \
        -u QT_SCALE_FACTOR_ROUNDING_POLICY -u QT_STYLE_OVERRIDE $settings QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 "$program" >"$work/program.log" 2>&1 &
    app_pid=$!
    if [ -z "$claim" ] && ! connected "$app_pid"; then
        fail "the program never connected to the X server"
    fi
    await_lab_window "${LAB_X_ALONE_CAPTION:-$lab_caption_start}"
    read -r x y cw ch < <(client_geometry "$wid")
    read -r _ _ layout_w layout_h <<<"$lay_window"
    read -r want_w want_h < <(awk -v s="$expected" -v w="$layout_w" -v h="$layout_h" \
        'BEGIN { printf "%d %d\n", w * s + 0.5, h * s + 0.5 }')
    # Qt rounds a fractional height either way.
    if ! { [ "$cw" -eq "$want_w" ] && [ $((ch - want_h)) -ge -1 ] && [ $((ch - want_h)) -le 1 ]; }; then
        fail "client area ${cw}x$ch, not the ${want_w}x$want_h of scale $expected"
    fi
    read -r bx by < <(read -r l t w h <<<"$lay_Button5"
        awk -v s="$expected" -v x="$x" -v y="$y" -v cx=$((l + w / 2)) -v cy=$((t + h / 2)) \
            'BEGIN { printf "%d %d\n", x + cx * s, y + cy * s }')
    xdotool mousemove --sync "$bx" "$by" click 1 || fail "xdotool could not click at $bx,$by"
    expect_exit
    gap=$(held_connection "$ended_pid" "$work/xvfb.log") || fail "the X server's audit: $gap"
    if [ -n "$spy_pid" ]; then
        stop_pid "$spy_pid"
        spy_pid=
    fi
    stop_pid "$xvfb_pid"
    xvfb_pid=
}

for ((i = 1; i <= starts; i++)); do
    one_start QT_SCALE_FACTOR=2 1.25
done
one_start QT_SCALE_FACTOR=1.25 1.25
one_start QT_SCALE_FACTOR=2 1.25 claim
extra=$(($# / 2))
while [ $# -ge 2 ]; do
    one_start "$1" "$2"
    shift 2
done
echo "x-alone: $((starts + 2 + extra)) starts passed: the window came up every time, and the server" \
    "never went without a connection of the program's while it ran"
