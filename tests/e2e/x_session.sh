# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Shared by the real-window tests: a private X server on a display it picks itself, and our own
# processes ended by their ids. The functions that start processes keep their files in `work` (a
# private temporary folder), which the script sets before calling them.
#
# LAB_E2E_DISPLAY=N has Xvfb take display :N instead of one it picks itself.

xvfb_pid=

# require_tools NAME TOOL...: every TOOL on PATH. A missing one skips the test (status 77), or
# fails it in CI, which installs them.
require_tools() {
    local name=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null && continue
        [ -z "${CI:-}" ] || { echo "$name: $tool is not installed" >&2; exit 1; }
        echo "$name: $tool is not installed, skipping"
        exit 77
    done
}

# require_pyatspi NAME: Python's AT-SPI bindings, which a screen reader's view is read through;
# missing, as require_tools has it.
require_pyatspi() {
    /usr/bin/python3 -B -c 'import pyatspi' 2>/dev/null && return 0
    [ -z "${CI:-}" ] || { echo "$1: python3-pyatspi is not installed" >&2; exit 1; }
    echo "$1: python3-pyatspi is not installed, skipping"
    exit 77
}

# read_layout NAME PROGRAM LAYOUT_DUMP: the program is there, and the window's layout table is
# read into shell variables (lay_window, lay_Button5, ...).
read_layout() {
    local name=$1 program=$2 dump=$3 layout
    [ -x "$program" ] || { echo "$name: no program at $program" >&2; exit 1; }
    layout=$("$dump") || { echo "$name: $dump did not run" >&2; exit 1; }
    eval "$layout"
}

now_ms() {
    local t=${EPOCHREALTIME//[.,]/}
    echo $((t / 1000))
}

# Ends one of our own processes by its id: politely, and after 5 s for sure.
stop_pid() {
    local pid=$1 _
    kill -0 "$pid" 2>/dev/null || return 0
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

# A session bus of our own, so the program and the screen reader meet on an accessibility bus
# that nothing else uses. Sets bus_pid and exports DBUS_SESSION_BUS_ADDRESS.
start_session_bus() {
    local deadline
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
    bus_pid=$!
    deadline=$(($(now_ms) + 10000))
    until [ -s "$work/bus" ]; do
        kill -0 "$bus_pid" 2>/dev/null || return 1
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# Ends a session bus of our own, and the accessibility bus it started for the program.
stop_session_bus() {
    local bus=$1 launcher
    launcher=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID \
        string:org.a11y.Bus 2>/dev/null | awk '/uint32/ { print $2 }')
    [ -n "$launcher" ] && stop_pid "$launcher"
    stop_pid "$bus"
}

# wait_program_end PID: waits up to 20 s for the program to end and sets `ended` to its exit
# code. Fails (status 1) when it still runs then.
wait_program_end() {
    local pid=$1 deadline=$(($(now_ms) + 20000))
    ended=
    while kill -0 "$pid" 2>/dev/null; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
    wait "$pid"
    ended=$?
}

# The caption every lab window starts with.
lab_caption_start="  Измерение силы тока амперметром  ("

# find_lab_window PID [CAPTION_START]: waits until the program shows its lab window, its
# caption starting with CAPTION_START (the Russian lab's by default), and sets `lab_window` to
# its id. Fails (status 1) when the program ends first, with its exit code in `ended`, or when
# 20 s pass.
find_lab_window() {
    local pid=$1 start=${2:-$lab_caption_start} w name deadline=$(($(now_ms) + 20000))
    lab_window=
    ended=
    while [ "$(now_ms)" -lt "$deadline" ]; do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            ended=$?
            return 1
        fi
        for w in $(xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null); do
            name=$(xdotool getwindowname "$w" 2>/dev/null)
            [[ $name == "$start"* ]] && { lab_window=$w; return 0; }
        done
        sleep 0.1
    done
    return 1
}

# client_geometry WINDOW: "x y width height" of its client area in root coordinates.
client_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { if (w != "") print x, y, w, h }'
}

# start_xvfb [--resets] WIDTHxHEIGHT [OPTION...]: an Xvfb of that size, with those server
# options, on a display it picks itself and names on a pipe once it takes connections
# (-displayfd): no other server can take that display meanwhile. Without --resets the server
# keeps going when its last client leaves (-noreset), and it is ready once xdpyinfo answers
# too. With --resets it resets then, as a server of a bare X session does, and refuses whoever
# connects meanwhile: nothing of ours connects to see whether it answers. Exports DISPLAY and sets xvfb_pid; the server's messages go to $work/xvfb.log.
start_xvfb() {
    local keep=(-noreset) fd display='' deadline
    if [ "$1" = --resets ]; then
        keep=()
        shift
    fi
    local size=$1
    shift
    [ -p "$work/xvfb.displayfd" ] || mkfifo "$work/xvfb.displayfd" || return 1
    # shellcheck disable=SC2086 # no display, or the one asked for
    Xvfb ${LAB_E2E_DISPLAY:+":${LAB_E2E_DISPLAY#:}"} -displayfd 3 -screen 0 "${size}x24" \
        -nolisten tcp "${keep[@]}" "$@" 3>"$work/xvfb.displayfd" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # The server writes its display's number and closes the pipe; one that exits first closes it
    # with nothing written.
    exec {fd}<"$work/xvfb.displayfd"
    read -r -t 15 -u "$fd" display
    exec {fd}<&-
    [[ $display =~ ^[0-9]+$ ]] || display=
    deadline=$(($(now_ms) + 15000))
    until [ -z "$display" ] || [ ${#keep[@]} -eq 0 ] || DISPLAY=":$display" xdpyinfo >/dev/null 2>&1; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$(now_ms)" -ge "$deadline" ]; then
            display=
        fi
        sleep 0.05
    done
    if [ -n "$display" ]; then
        export DISPLAY=":$display"
        return 0
    fi
    stop_pid "$xvfb_pid"
    xvfb_pid=
    return 1
}

# held_connection PID LOG: whether the process PID, from its first connection to the X server
# whose audit log (-audit 2) is LOG until it left, always held at least one: an X server with no
# other client resets when its last client leaves and refuses whoever connects meanwhile. Prints
# what it found when it did not.
held_connection() {
    awk -v pid="$1" '
        / connected from / && $0 ~ ("pid=" pid " ") {
            if (seen && held == 0) { gap = 1 }
            match($0, /client [0-9]+/); mine[substr($0, RSTART + 7, RLENGTH - 7)] = 1
            seen = 1; held++; next
        }
        / disconnected/ {
            match($0, /client [0-9]+/); n = substr($0, RSTART + 7, RLENGTH - 7)
            if (n in mine) { delete mine[n]; held-- }
        }
        END {
            if (!seen) { print "it never connected"; exit 1 }
            if (gap) { print "it left the server with no connection of its own, then connected again"; exit 1 }
        }' "$2"
}
