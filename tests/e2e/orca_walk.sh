#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A blind pupil does the lab with Orca: the real program and the real screen reader in a private
# X server, on a private session bus and its accessibility bus, worked with the keyboard alone
# (Tab to a control, Space to press it, digits into the fields). What Orca says is read from its
# debug log ("SPEECH OUTPUT" lines): no sound is made, speech-dispatcher is not started.
#
#   orca_walk.sh PROGRAM
#
# Orca runs with its settings, HOME and XDG folders in the test's own temporary folder, so the
# user's own settings are never read or written. Orca refuses to start beside another Orca of the
# same user: then, as when a tool is missing, the test is skipped (status 77), or fails in CI.
# Exit 0 when Orca said everything the pupil needs at each step, 1 on the first step it did not.
set -uo pipefail

program=${1:?usage: orca_walk.sh PROGRAM}
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
begin_test orca orca_pid
require_tools orca Xvfb xdpyinfo xdotool xprop openbox dbus-daemon dbus-send
[ -x "$program" ] || { echo "orca: no program at $program" >&2; exit 1; }
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    [ -z "${CI:-}" ] || { echo "orca: another Orca of this user runs" >&2; exit 1; }
    echo "orca: another Orca of this user runs, and Orca will not start beside it; skipping"
    exit 77
fi
log="$work/orca.log"
heard=0 # lines of Orca's log already looked at

on_fail() {
    echo "orca: what Orca said:" >&2
    said_lines | sed 's/^/    /' >&2
}

# Everything Orca has said, a line an utterance.
said_lines() {
    grep -a "SPEECH OUTPUT: '" "$log" 2>/dev/null | sed "s/^.*SPEECH OUTPUT: '//; s/'[^']*\$//"
}

# expect_said TEXT [SECONDS]: waits until Orca says a line containing TEXT after what was
# heard before; the lines up to it count as heard. TEXT may give alternatives split by "|", for
# what Orca's releases word differently (Orca 43 says "push button", 48 "button").
expect_said() {
    local text=$1 deadline=$(($(now_ms) + ${2:-10} * 1000)) at
    while :; do
        at=$(said_lines | awk -v from="$heard" -v text="$text" '
            BEGIN { n = split(text, alternatives, "|") }
            NR > from { for (i = 1; i <= n; i++) if (index($0, alternatives[i])) { print NR; exit } }')
        if [ -n "$at" ]; then
            heard=$at
            return 0
        fi
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# also_said TEXT: like expect_said, from the line that named the control on: Orca 48 says a
# control's description in the same utterance as its name, Orca 43 in one of its own.
also_said() {
    heard=$((heard - 1))
    expect_said "$@"
}

# tab_to NAME: Tab, as the pupil does, until Orca names the control NAME.
tab_to() {
    local name=$1 _
    for _ in $(seq 40); do
        xdotool key Tab
        expect_said "$name" 1 && return 0
    done
    fail "Tab never reached \"$name\""
}

# press TEXT: Space on the control that has the focus.
press() {
    xdotool key space
}

# fill VALUE: the focused field's text replaced by VALUE, typed.
fill() {
    xdotool key ctrl+a BackSpace
    xdotool type --delay 50 "$1"
}

# ---- the run --------------------------------------------------------------------------------

mkdir -m 700 "$work/runtime"
mkdir -p "$work/home" "$work/config/speech-dispatcher" "$work/data" "$work/cache" "$work/state" \
    "$work/orca"
# Orca's speech goes nowhere: speech-dispatcher may not start for it, and Orca logs what it
# would have said all the same.
echo "DisableAutoSpawn" >"$work/config/speech-dispatcher/speechd.conf"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime" \
    GSETTINGS_BACKEND=memory
unset SPEECHD_ADDRESS XDG_DATA_DIRS_EXTRA

step "start a private X server, session bus and window manager"
start_xvfb 1280x1024 || fail "no Xvfb answered: $(cat "$work/xvfb.log")"
start_session_bus || fail "dbus-daemon did not start"
start_openbox || fail "Openbox did not start: $(cat "$work/openbox.log")"

step "start Orca"
/usr/bin/python3 -B "$(dirname "$0")/orca_logged.py" "$log" --disable braille \
    --user-prefs "$work/orca" >"$work/orca.out" 2>&1 &
# shellcheck disable=SC2034 # end_test stops it
orca_pid=$!
expect_said "Screen reader on" 20 || fail "Orca did not start: $(cat "$work/orca.out")"

step "start the lab: Orca names its window and the focused button"
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING -u QT_FONT_DPI \
    -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME -u LANGUAGE QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
app_pid=$!
await_lab_window
xdotool windowactivate "$wid" 2>/dev/null
expect_said "Измерение силы тока амперметром" 20 || fail "Orca did not name the window"

step "open the experiment page"
tab_to "Эксперимент push button|Эксперимент button"
press

step "choose task 2: Orca says so"
tab_to "задание 2 check box"
press
expect_said "checked" || fail "Orca did not say that task 2's button is checked"
expect_said "Задание 2." || fail "Orca did not say that task 2 is chosen"

step "insert plug 2: Orca says what it shorts, that it is in, and the box's new resistance"
tab_to "штепсель 2 check box"
also_said "замыкает резистор 2 Ом" || fail "the plug box does not say which resistor it shorts"
press
expect_said "checked" || fail "Orca did not say the plug is in"
expect_said "Сопротивление магазина: 8 Ом." || fail "Orca did not say the box's resistance"

step "switch on: Orca says the switch is on, then where the needle came to rest"
tab_to "Выключатель питания check box"
press
expect_said "checked" || fail "Orca did not say the switch is on"
expect_said "Стрелка на 5 делений от нуля." || fail "Orca did not say where the needle rests"

step "the needle: its scale and where it stands"
tab_to "Стрелка амперметра"
also_said "Шкала от 0 до 2 А: 40 делений, числа 0, 1 и 2. Стрелка на 5 делений от нуля." \
    || fail "Orca did not read the scale and the needle's place"

step "the fields, each with its unit, filled in"
tab_to "Цена деления амперметра"
also_said "в амперах на деление" || fail "the division's field has no unit"
fill 0.05
tab_to "Текущее показание амперметра"
also_said "в амперах" || fail "the reading's field has no unit"
fill 0.25
tab_to "Предел измерения амперметра"
also_said "в амперах" || fail "the limit's field has no unit"
fill 2

step "check: right, and the reading goes into the table"
tab_to "Проверить push button|Проверить button"
press
expect_said "Правильно. Показание записано в таблицу." || fail "Orca did not say the verdict"

step "a wrong reading: wrong, and which value"
tab_to "Текущее показание амперметра"
fill 0.5
tab_to "Проверить push button|Проверить button"
press
expect_said "Неправильно. Неверно: показание." || fail "Orca did not say which answer is wrong"
tab_to "Текущее показание амперметра"
also_said "Неверно" || fail "the wrong field does not say it is wrong"

step "plug 1 with the power on: Orca says the switch opened and the new resistance"
tab_to "штепсель 1 check box"
press
expect_said "Ключ разомкнут. Сопротивление магазина: 7 Ом." \
    || fail "Orca did not say that the switch opened and the box's resistance"

step "close the lab"
tab_to "Закрыть push button|Закрыть button"
press
expect_exit
# Qt's bridge hands each key to the screen reader first and notes when no answer came in time:
# Orca, logging every event, is that slow now and then. Qt 6.8's bridge also notes each event
# kind Orca 48 asks for that it does not send, and each object Orca asks after once it is gone.
# Anything else is a warning.
if grep -v -e 'XDG_RUNTIME_DIR' -e '^QSpiApplication::keyEventError ' \
    -e '^qt\.accessibility\.atspi: Subscription string not handled: ' \
    -e '^qt\.accessibility\.atspi: Could not find accessible on path: ' "$work/program.log" \
    | grep -q .; then
    fail "the program printed warnings"
fi
echo "orca: passed: Orca named the window and each control reached with Tab, said the chosen" \
    "task, each plug's resistor and the box's resistance, the switch on and the needle's rest," \
    "the ammeter's scale and the needle's place, each field's unit, the verdicts right and wrong" \
    "with the wrong value, and the switch opened by a plug"
