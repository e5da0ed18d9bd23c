#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program started where there is nothing to draw on says so in one line, in Russian and
# English, and exits with status 1: never Qt's abort, which leaves a core dump behind.
#
#   no_display.sh PROGRAM
set -uo pipefail

program=${1:?usage: no_display.sh PROGRAM}
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_test no-display
[ -x "$program" ] || { echo "no-display: no program at $program" >&2; exit 1; }
mkdir -m 700 "$work/runtime"
line="Измерение силы тока амперметром: нужен графический рабочий стол (X11 или Wayland), программа его не нашла. The lab needs a graphical desktop (X11 or Wayland) and could not find one."

# A display number nobody serves.
n=9999
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n - 1)); done

failed=0
# What the environment holds, whether Qt's own reasons come first, and the case's name.
cases=(
    "alone|no display, no compositor, no platform named"
    "alone XDG_SESSION_TYPE=tty|a text console's session"
    "after DISPLAY=:$n|an X display nobody serves"
    "after XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=lab-nobody|a Wayland socket nobody serves"
    "after QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=lab-nobody|Wayland named, nobody serving it"
)
for case in "${cases[@]}"; do
    read -r mode settings <<<"${case%%|*}"
    name=${case#*|}
    # shellcheck disable=SC2086
    env -i PATH="$PATH" HOME="$work" LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$work/runtime" $settings \
        "$program" >"$work/out" 2>&1 </dev/null
    code=$?
    problem=
    if [ "$code" -ne 1 ]; then
        problem="exit status $code, not 1"
    elif [ "$mode" = alone ] && [ "$(cat "$work/out")" != "$line" ]; then
        problem="the output is not that one line"
    elif [ "$(tail -n 1 "$work/out")" != "$line" ]; then
        problem="the output does not end with that line"
    fi
    case_verdict "$name ($settings)" "$problem" \
        "$name: exit 1, $( [ "$mode" = alone ] && echo "one line" || echo "Qt's reasons, then the line")"
done
exit "$failed"
