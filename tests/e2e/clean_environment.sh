#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program started from an environment that chose no locale, as a fresh system's login
# shell has none: it prints nothing (Qt 6.8 says it switched to a UTF-8 locale, unless the lab has
# done so itself), speaks the language the environment asks for, and exits with status 0 when
# "Закрыть" is clicked.
#
#   clean_environment.sh PROGRAM LAYOUT_DUMP
#
# Every run sees only PATH, HOME, DISPLAY and XDG_RUNTIME_DIR, and a sanitizer's settings when
# it runs under one, besides the locale variables of its case. Exit 0 when every run passed, 1 on
# the first failure, 77 when the X tools are missing.
set -uo pipefail

program=${1:?usage: clean_environment.sh PROGRAM LAYOUT_DUMP}
layout_dump=${2:?usage: clean_environment.sh PROGRAM LAYOUT_DUMP}

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_test clean-environment
require_tools Xvfb xdpyinfo xdotool
read_layout "$program" "$layout_dump"

russian=$lab_caption_start
english="  Measuring current with an ammeter  ("
# The locale variables, the caption the window must start with, and the case's name.
cases=(
    "|$russian|no locale at all"
    "LANG=C|$russian|the C locale"
    "LANG=POSIX|$russian|the POSIX locale"
    "LC_ALL=C LANG=C.UTF-8|$russian|LC_ALL=C over a UTF-8 LANG"
    "LANGUAGE=en|$english|an English desktop with no locale"
    "LANGUAGE=en LC_ALL=POSIX|$english|an English desktop with LC_ALL=POSIX"
    "LANG=C.UTF-8|$russian|a UTF-8 locale of the user's"
)

start_xvfb 1280x1024 || fail "no Xvfb answered: $(cat "$work/xvfb.log")"
mkdir -m 700 "$work/runtime" "$work/home"
sanitizers=()
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [ -n "${!name:-}" ] && sanitizers+=("$name=${!name}")
done

failed=0
for case in "${cases[@]}"; do
    IFS='|' read -r settings caption name <<<"$case"
    # shellcheck disable=SC2086 # the settings are words of their own
    env -i PATH="$PATH" HOME="$work/home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/runtime" \
        "${sanitizers[@]}" $settings "$program" >"$work/out" 2>&1 </dev/null &
    app_pid=$!
    problem=
    if ! find_lab_window "$app_pid" "$caption"; then
        if [ -n "$ended" ]; then
            problem="it ended with exit status $ended before showing a window starting \"$caption\""
        else
            problem="no window starting \"$caption\" within 20 s: $(xdotool search --pid "$app_pid" \
                --name '' getwindowname %@ 2>/dev/null | tr '\n' '|')"
        fi
    else
        eval "$(xdotool getwindowgeometry --shell "$lab_window")"
        read -r bx by bw bh <<<"$lay_Button5"
        # The last run left the pointer there, and --sync waits for it to move.
        xdotool mousemove 0 0
        xdotool mousemove --sync $((X + bx + bw / 2)) $((Y + by + bh / 2)) click 1
        if ! wait_program_end "$app_pid"; then
            problem="it still runs 20 s after \"Закрыть\""
        elif [ "$ended" -ne 0 ]; then
            problem="exit status $ended, not 0"
        elif [ -s "$work/out" ]; then
            problem="it printed something"
        fi
    fi
    case_verdict "$name (${settings:-nothing})" "$problem" \
        "$name: the caption starts \"$caption\", nothing printed, exit 0"
    [ -z "$ended" ] && stop_pid "$app_pid"
    app_pid=
done
exit "$failed"
