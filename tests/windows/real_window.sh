#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows lab as a school installs it, under Wine in a private X server: the setup program
# run silently, the installed program started from Program Files, driven with the mouse and the
# keyboard as a pupil would (a full-scale swing, a right answer, the calculator), closed, then
# the uninstaller run silently, and nothing of the lab left in the Wine prefix.
#
#   real_window.sh SETUP CALCULATOR LAYOUT_DUMP
#
# CALCULATOR is a stand-in calc.exe that notes it ran; LAYOUT_DUMP prints the window's layout
# table as shell variables (the Linux build's lab_layout_dump: the tables are the same).
# Exit 0 when every step passed, 1 on the first failed step (its screenshots are kept in the
# current directory as e2e-failure-*.png), 77 when the tools are missing outside CI.
# With LAB_SCREENSHOT_DIR set (an absolute path), also saves windows.png there: the experiment
# page after the right answer, as Windows' own style draws it.
set -uo pipefail

setup=${1:?usage: real_window.sh SETUP CALCULATOR LAYOUT_DUMP}
calculator=${2:?usage: real_window.sh SETUP CALCULATOR LAYOUT_DUMP}
layout_dump=${3:?usage: real_window.sh SETUP CALCULATOR LAYOUT_DUMP}
e2e=$(cd "$(dirname "$0")/../e2e" && pwd)
# shellcheck source=../e2e/x_session.sh
source "$e2e/x_session.sh"
# shellcheck source=../e2e/lab_window.sh
source "$e2e/lab_window.sh"
# shellcheck source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"
begin_window_test wine-e2e
# Every process of the prefix first, then the program and the X server.
on_end() {
    wine_stop
}
require_tools Xvfb xdpyinfo xwininfo xdotool import convert iconv
[ -x "$WINE" ] || require_tools wine64
[ -f "$setup" ] || { echo "wine-e2e: no setup program at $setup" >&2; exit 1; }
layout=$("$layout_dump") || { echo "wine-e2e: $layout_dump did not run" >&2; exit 1; }
eval "$layout"
read -r _ _ window_w window_h <<<"$lay_window"

step "a Wine prefix on a private X server, Liberation Sans as Arial"
start_xvfb 1280x1024 || fail "no X server could start: $(cat "$work/xvfb.log")"
wine_prefix_new "$work/prefix" || fail "no Wine prefix"
wine_arial_from_liberation || fail "no Arial"
cp "$calculator" "$(wine_drive_c)/windows/system32/calc.exe"
# The pupil's Windows speaks Russian. Wine takes its display language from the locale's name,
# whether or not the C library has the locale.
WINE_LC_ALL=ru_RU.UTF-8
wine_snapshot "$work/before" || fail "no snapshot of the new prefix"

step "the setup program installs silently"
wine_run "$setup" /S || fail "the setup program ended with exit code $?"
wine_wait
installed="$(wine_drive_c)/Program Files/Ampermetr"
[ -f "$installed/ampermetr.exe" ] || fail "no ampermetr.exe in $installed"

step "the installed program shows its window"
wine_start 'C:\Program Files\Ampermetr\ampermetr.exe' >"$work/program.log" 2>&1
app_pid=${WINE_PIDS[-1]}
await_lab_window
read -r X Y WIDTH HEIGHT <<<"$(client_geometry "$wid")"
{ [ "$WIDTH" = "$window_w" ] && [ "$HEIGHT" = "$window_h" ]; } \
    || fail "client area is ${WIDTH}x$HEIGHT, not ${window_w}x$window_h"
wait_still

step "experiment page: 1 ohm, switched on, full scale"
click_on Button2
expect_needle 1 24 "at zero"
toggle_plug 2
toggle_plug 3
toggle_plug 4
expect_plugs 0111
click_on Img_vkl
expect_needle 1 224 "over 2 A"

step "a right answer is shown green"
answer 0.05 2 2
expect_verdict 008000
keep_picture windows.png

step "the calculator button starts calc.exe, with no arguments"
marker="$(wine_drive_c)/lab-calculator-ran.txt"
click_on Button3
deadline=$(($(now_ms) + 20000))
until [ -s "$marker" ]; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "calc.exe did not start within 20 s"
    sleep 0.1
done
[ "$(tr -d '\r\n' <"$marker")" = 0 ] || fail "calc.exe got arguments: $(cat "$marker")"
rm -f "$marker"

step "\"Закрыть\" ends the program with exit code 0"
click_on Button5
expect_exit
WINE_PIDS=()

step "the uninstaller removes everything silently"
# As Programs and Features runs it: the uninstaller copies itself away and returns; wine_wait
# waits for the copy.
wine_run 'C:\Program Files\Ampermetr\uninstall.exe' /S || fail "the uninstaller ended with exit code $?"
wine_wait
[ ! -e "$installed" ] || fail "the uninstaller left $(ls -A "$installed")"
wine_snapshot "$work/after" || fail "no snapshot after the uninstaller"
left=$(comm -13 "$work/before.files" "$work/after.files")
[ -z "$left" ] || fail "files left in the prefix: $left"
keys=$(comm -13 "$work/before.reg" "$work/after.reg" | grep -i -e ampermetr -e 'амперметр' || true)
[ -z "$keys" ] || fail "registry entries left: $keys"

echo "wine-e2e: passed: installed silently; a ${window_w}x$window_h window; a full-scale swing;" \
    "a right answer green; calc.exe started; \"Закрыть\" ends with 0; uninstalled, nothing left"
