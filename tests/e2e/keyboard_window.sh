#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Works the real program from the keyboard alone, in a private X server: Tab and Shift+Tab go
# round the experiment page as the work goes, a task chosen keeps the focus and is checked, the
# switch goes on with Space, the answers are typed and Return in a field gives the verdict, and
# «Закрыть» is reached and pressed. Where the focus is comes from the AT-SPI bus, as a screen
# reader learns it (keyboard_focus.py); the needle and the verdict from the screen.
#
#   keyboard_window.sh PROGRAM LAYOUT_DUMP
#
# Exit 0 when every step passed, 1 on the first failed step (its screenshots are kept in the
# current directory as e2e-failure-*.png), 77 when the tools are missing.
set -uo pipefail

program=${1:?usage: keyboard_window.sh PROGRAM LAYOUT_DUMP}
layout_dump=${2:?usage: keyboard_window.sh PROGRAM LAYOUT_DUMP}

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source=lab_window.sh
source "$(dirname "$0")/lab_window.sh"
begin_window_test e2e
require_tools Xvfb xdpyinfo xdotool import convert dbus-daemon
read_layout "$program" "$layout_dump"
require_pyatspi

# keys KEY EXPECTED ...: each key pressed, and then the focus on the control named so.
keys() {
    /usr/bin/python3 -B "$here/keyboard_focus.py" "$app_pid" "$@" 2>&1 | sed 's/^/e2e: /'
    [ "${PIPESTATUS[0]}" -eq 0 ] || fail "the focus went elsewhere"
}

# type_value TEXT: the focused field's text replaced by TEXT, typed.
type_value() {
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
}

# The experiment page's stops in Tab's order, then the button row left to right.
page=("задание 1" "задание 2" "задание 3" "штепсель 1" "штепсель 2" "штепсель 3" "штепсель 4"
    "Выключатель питания" "Стрелка амперметра" "Цена деления амперметра, А/дел" "Текущее показание амперметра, А"
    "Предел измерения амперметра, А" "Проверить" "Сброс" "Таблица показаний амперметра, погрешность ±0,025 А")
row=("Заставка" "Ход работы" "Эксперимент" "Калькулятор" "Отчёт" "Закрыть")

# round KEY NAME...: KEY pressed once for each stop from the first NAME on, round to it again.
round() {
    local key=$1 name args=()
    shift
    for name in "${@:2}" "$1"; do
        args+=("$key" "$name")
    done
    keys - "$1" "${args[@]}"
}

# ---- the run --------------------------------------------------------------------------------

start_x_and_bus

step "start the program and find its window"
mkdir -m 700 "$work/runtime"
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING -u QT_FONT_DPI \
    -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$work/program.log" 2>&1 &
app_pid=$!
await_lab_window
eval "$(xdotool getwindowgeometry --shell "$wid")"

step "the splash page: the focus on «Ход работы», Tab along the button row"
# With no window manager a click activates the window, and the keys go to it. On the page, away
# from every control: the focus stays where the window put it.
click 985 300
keys - "Ход работы"
round Tab "Ход работы" "Эксперимент" "Калькулятор" "Отчёт" "Закрыть" "Заставка"

step "the experiment page: Tab goes round as the work goes"
click_on Button2
expect_needle 1 24 "at zero"
xdotool mousemove $((X + 985)) $((Y + 300))
round Tab "Эксперимент" "Калькулятор" "Отчёт" "Закрыть" "${page[@]}" "Заставка" "Ход работы"

step "Shift+Tab goes back the same way"
back=()
for ((i = ${#page[@]} - 1; i >= 0; i--)); do
    back+=("${page[i]}")
done
round shift+Tab "Эксперимент" "Ход работы" "Заставка" "${back[@]}" "Закрыть" "Отчёт" "Калькулятор"

step "task 2 chosen with Space: checked, and the focus stays on it"
keys Tab "Калькулятор" Tab "Отчёт" Tab "Закрыть" Tab "задание 1|checked" Tab "задание 2|unchecked" \
    space "задание 2|checked" space "задание 2|checked"
expect_needle 2 24 "at zero"

step "the switch on with Space"
keys Tab "задание 3" Tab "штепсель 1" Tab "штепсель 2" Tab "штепсель 3" Tab "штепсель 4" \
    Tab "Выключатель питания|unchecked" space "Выключатель питания|checked"
expect_needle 2 44 "over 0,20 A"

step "the answers typed, Return in the last field: the verdict and the table"
keys Tab "Стрелка амперметра" Tab "Цена деления амперметра, А/дел"
type_value 0.05
keys Tab "Текущее показание амперметра, А"
type_value 0.2
keys Tab "Предел измерения амперметра, А"
type_value 2
keys Return "Предел измерения амперметра, А"
expect_verdict 008000
expect_marks ...
expect_table_rows 1

step "a wrong reading, Return in its field: the verdict red, the cross beside it"
keys shift+Tab "Текущее показание амперметра, А"
type_value 0.5
expect_no_verdict
keys Return "Текущее показание амперметра, А"
expect_verdict FF0000
expect_marks .x.

step "«Закрыть» reached with Tab and pressed with Return"
keys Tab "Предел измерения амперметра, А" Tab "Проверить" Tab "Сброс" \
    Tab "Таблица показаний амперметра, погрешность ±0,025 А" Tab "Заставка" Tab "Ход работы" Tab "Эксперимент" \
    Tab "Калькулятор" Tab "Отчёт" Tab "Закрыть"
xdotool key Return
expect_exit
if grep -v -e 'XDG_RUNTIME_DIR' "$work/program.log" | grep -q .; then
    step "the program's output"
    fail "the program printed warnings"
fi
echo "e2e: passed: Tab and Shift+Tab round the splash and experiment pages in the work's order;" \
    "a task chosen with Space checked and focused; the switch on with Space; answers typed and" \
    "Return in a field giving the verdict, right and wrong; «Закрыть» pressed with Return, exit 0"
