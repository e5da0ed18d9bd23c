# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# shellcheck disable=SC2034 # what it sets is for the tests that source it

# Shared by the real-window tests: the test's own folder and its end, steps and failures, the
# tools it needs, a private X server, a session bus and a window manager, and our own processes
# ended by their ids. A test calls begin_test first; the functions that start processes keep
# their files in `work`.
#
# A test may define on_fail, which fail calls to tell more (screenshots, logs) before the
# program's output, and on_end, which runs first when the test ends.
#
# LAB_E2E_DISPLAY=N has Xvfb take display :N instead of one it picks itself.

xvfb_pid=
test_name=lab
fail_where=

# begin_test NAME [VARIABLE...]: messages led by "NAME:", the test's own folder `work` (under
# the temporary folder), failures' pictures in `out_dir` (the current folder). When the test
# ends, however it ends, what it started is stopped by process id: the program (app_pid), the
# processes the VARIABLEs hold, in their order, the window manager (wm_pid), the session bus
# (bus_pid) and the X server (xvfb_pid); then the folder is removed. Each of these holds a
# process id, or nothing once that process has ended.
begin_test() {
    test_name=$1
    shift
    test_pids=(app_pid "$@" wm_pid)
    local var
    for var in "${test_pids[@]}" bus_pid; do
        printf -v "$var" ''
    done
    out_dir=$PWD
    work=$(mktemp -d "${TMPDIR:-/tmp}/lab-${test_name//[^a-zA-Z0-9]/-}.XXXXXX")
    step_name=preparing
    fail_where='at step "preparing"'
    trap end_test EXIT
    trap 'exit 2' INT TERM HUP
}

end_test() {
    local var
    ! declare -F on_end >/dev/null || on_end
    for var in "${test_pids[@]}"; do
        [ -z "${!var:-}" ] || stop_pid "${!var}"
    done
    [ -z "${bus_pid:-}" ] || stop_session_bus "$bus_pid"
    [ -z "$xvfb_pid" ] || stop_pid "$xvfb_pid"
    [ -z "${work:-}" ] || rm -rf "$work"
}

# step NAME: what the test does now, printed, and named by fail.
step() {
    step_name=$1
    fail_where="at step \"$1\""
    echo "$test_name: $1"
}

# run_case NAME: like step, for one run of a table of runs, and not printed.
run_case() {
    step_name=$1
    fail_where="with $1"
}

# fail MESSAGE: the test fails where it is, with what on_fail adds and the program's output
# ($work/program.log).
fail() {
    echo "$test_name: FAILED${fail_where:+ $fail_where}: $*" >&2
    ! declare -F on_fail >/dev/null || on_fail
    if [ -n "${work:-}" ] && [ -s "$work/program.log" ]; then
        echo "$test_name: program output:" >&2
        sed 's/^/    /' "$work/program.log" >&2
    fi
    exit 1
}

# The step or run the test is at, as a piece of a file name.
failure_slug() {
    tr -c 'a-zA-Z0-9.\n' '-' <<<"$step_name" | tr -s '-' | sed 's/-$//' | head -c 80
}

# screen_to FILE: the whole screen of our X server, when there is one, as a picture.
screen_to() {
    [ -n "$xvfb_pid" ] && import -window root "$1" 2>/dev/null
}

# case_verdict CASE PROBLEM PASSED: one case of a table that runs every case: PASSED printed when
# there is no PROBLEM; else the failure, with the run's output ($work/out), and `failed` set.
case_verdict() {
    if [ -n "$2" ]; then
        echo "$test_name: FAILED with $1: $2; the output:" >&2
        sed 's/^/    /' "$work/out" >&2
        failed=1
    else
        echo "$test_name: $3"
    fi
}

# missing WHAT: the test cannot run here: skipped (status 77), or failed in CI, which installs
# what the tests need.
missing() {
    [ -z "${CI:-}" ] || { echo "$test_name: $1 is not installed" >&2; exit 1; }
    echo "$test_name: $1 is not installed, skipping"
    exit 77
}

# require_tools TOOL...: every TOOL on PATH, or the test is `missing` it.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || missing "$tool"
    done
}

# Python's AT-SPI bindings, which a screen reader's view is read through.
require_pyatspi() {
    /usr/bin/python3 -B -c 'import pyatspi' 2>/dev/null || missing python3-pyatspi
}

# read_layout PROGRAM LAYOUT_DUMP: the program is there, and the window's layout table is read
# into shell variables (lay_window, lay_Button5, ...).
read_layout() {
    local program=$1 dump=$2 layout
    [ -x "$program" ] || { echo "$test_name: no program at $program" >&2; exit 1; }
    layout=$("$dump") || { echo "$test_name: $dump did not run" >&2; exit 1; }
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

# await_lab_window [CAPTION_START]: find_lab_window for the program (app_pid), its window's id
# in `wid`; the test fails when the program ends first or no such window comes.
# shellcheck disable=SC2120 # most want the Russian lab's caption
await_lab_window() {
    local start=${1:-$lab_caption_start}
    if ! find_lab_window "$app_pid" "$start"; then
        [ -z "$ended" ] || { app_pid=; fail "the program ended with exit code $ended before showing a window"; }
        fail "no window with a caption starting \"$start\" within 20 s"
    fi
    wid=$lab_window
}

# expect_exit: the program (app_pid) ends within 20 s with exit code 0; its id moves from
# app_pid to `ended_pid`.
expect_exit() {
    wait_program_end "$app_pid" || fail "the program still runs 20 s after \"Закрыть\""
    ended_pid=$app_pid
    app_pid=
    [ "$ended" -eq 0 ] || fail "the program ended with exit code $ended"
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
# connects meanwhile: nothing of ours connects to see whether it answers. Prints the display,
# exports DISPLAY and sets xvfb_pid; the server's messages go to $work/xvfb.log.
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
        echo "$test_name: display $DISPLAY"
        return 0
    fi
    stop_pid "$xvfb_pid"
    xvfb_pid=
    return 1
}
# Openbox with its stock settings, whatever the user has configured; ready once it has
# announced itself on the root window. Sets wm_pid.
# On a machine busy with other tests Openbox has been seen to miss a display that had just
# answered: it is given three tries.
start_openbox() {
    local deadline try
    mkdir -p "$work/config"
    for try in 1 2 3; do
        XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
        wm_pid=$!
        deadline=$(($(now_ms) + 15000))
        while [ "$(now_ms)" -lt "$deadline" ]; do
            if ! kill -0 "$wm_pid" 2>/dev/null; then
                wait "$wm_pid" 2>/dev/null
                wm_pid=
                break
            fi
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            sleep 0.1
        done
        [ -n "$wm_pid" ] && return 1
        echo "$test_name: Openbox did not start (try $try): $(head -n 1 "$work/openbox.log")"
        sleep 0.5
    done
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
