#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Drives the real program in a private X server with mouse and keyboard, as a pupil would, and
# checks what the screen shows: the needle, the verdict, the plugs, the message box, the exit.
#
#   real_window.sh PROGRAM LAYOUT_DUMP
#
# LAYOUT_DUMP prints the window's layout table as shell variables: every click and every area
# looked at comes from it, not from numbers in this script.
# Exit 0 when every step passed, 1 on the first failed step (its screenshots are kept in the
# current directory as e2e-failure-*.png), 77 when the X tools are missing.
# With LAB_SCREENSHOT_DIR set (an absolute path: under CTest the current directory is the build
# folder), also saves splash.png, procedure.png, task1..3.png there, 992x669 each.
# With LAB_E2E_COLOUR_SCHEME set to one of qt6ct's schemes (darker, say), the desktop hands the
# program that colour scheme through qt6ct, and every text must still read dark on light.
# With LAB_E2E_GTK_THEME set to a GTK theme (Adwaita:dark, say), the program runs under Qt's GTK
# platform theme with that theme, and its push buttons must still read dark on light.
# A screen reader's view is checked through a private D-Bus session and the real AT-SPI bus.
set -uo pipefail

program=${1:?usage: real_window.sh PROGRAM LAYOUT_DUMP}
layout_dump=${2:?usage: real_window.sh PROGRAM LAYOUT_DUMP}
started=${EPOCHREALTIME//[.,]/}

scheme=${LAB_E2E_COLOUR_SCHEME:-}
gtk_theme=${LAB_E2E_GTK_THEME:-}
# What the desktop's colours are called in messages; empty when the run keeps Qt's own.
desktop_colours=
[ -z "$scheme" ] || desktop_colours="qt6ct's $scheme scheme"
[ -z "$gtk_theme" ] || desktop_colours="GTK's $gtk_theme theme"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source=lab_window.sh
source "$(dirname "$0")/lab_window.sh"
begin_window_test e2e
require_tools Xvfb xdpyinfo xdotool import convert dbus-daemon
read_layout "$program" "$layout_dump"
read -r _ _ window_w window_h <<<"$lay_window"
require_pyatspi
if [ -n "$scheme" ] && [ ! -f "/usr/share/qt6ct/colors/$scheme.conf" ]; then
    missing "qt6ct's colour scheme $scheme"
fi
if [ -n "$gtk_theme" ] && ! compgen -G '/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so' >/dev/null; then
    missing "Qt's GTK platform theme (qt6-gtk-platformtheme)"
fi

lab_title="Измерение силы тока амперметром"

# Visible windows of the program other than the lab window and the root.
other_windows() {
    local root w
    root=$(xwininfo -root 2>/dev/null | awk '/Window id:/ { print $4 }')
    for w in $(xdotool search --onlyvisible --pid "$app_pid" --name '' 2>/dev/null); do
        [ "$w" = "$wid" ] && continue
        [ -n "$root" ] && [ "$((root))" = "$w" ] && continue
        echo "$w"
    done
}

# Waits for the program's message box, checks that it carries the lab's title (and, under a
# colour scheme, the desktop's colours), and closes it with Return.
expect_message_box() {
    local box='' name deadline=$(($(now_ms) + 15000))
    while [ -z "$box" ] && [ "$(now_ms)" -lt "$deadline" ]; do
        box=$(other_windows | head -n 1)
        [ -n "$box" ] || sleep 0.1
    done
    [ -n "$box" ] || fail "no message box appeared"
    name=$(xdotool getwindowname "$box")
    [ "$name" = "$lab_title" ] || fail "the message box is captioned \"$name\", not \"$lab_title\""
    import -window root "$shot" 2>/dev/null
    if [ -n "$desktop_colours" ]; then
        # The desktop's colours do reach the program: its message box, a window of the
        # desktop's, is dark.
        eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/BOX_/')"
        box_dark=$(count_dark "$((BOX_X + 4))" "$((BOX_Y + 4))" 40 20)
        [ "$box_dark" -ge 400 ] || fail "the message box is not drawn in $desktop_colours"
    fi
    # The box takes the focus itself; making sure costs nothing, and is bounded.
    timeout 10 xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
    deadline=$(($(now_ms) + 15000))
    while [ -n "$(other_windows)" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "the message box did not close on Return"
        sleep 0.1
    done
}

# The push button $1 of the layout table: its caption dark on a light face, as under any desktop.
expect_button_text() {
    local x y w h ground ink
    read -r x y w h <<<"$(rect_of "$1")"
    # Inside the button's frame: its face's median grey, and the caption's dark pixels.
    ground=$(pixels $((x + 3)) $((y + 3)) $((w - 6)) $((h - 6)) \
        | awk '{ print int(($3 + $4 + $5) / 3) }' | sort -n | awk '{ g[NR] = $1 } END { print g[int(NR / 2) + 1] }')
    ink=$(count_dark $((x + 3)) $((y + 3)) $((w - 6)) $((h - 6)))
    { [ "$ground" -ge 200 ] && [ "$ink" -ge 15 ]; } \
        || fail "the caption of $1 should be dark on a light face: face grey $ground, $ink dark pixels"
}

# Pixels of the focus ring's blue, far bluer than red, in the rectangle of control $1.
ring_pixels() {
    local x y w h
    read -r x y w h <<<"$(rect_of "$1")"
    pixels "$x" "$y" "$w" "$h" | awk '$5 - $3 > 60 && $5 < 200 { n++ } END { print n + 0 }'
}

# A click on the drawn switch of the bench at ($1, $2) of its 103 x 103 picture.
click_switch() {
    local x y w h
    read -r x y w h <<<"$(rect_of Img_vkl)"
    click $((x + $1)) $((y + $2))
}

# Tips of task $1's needle, a shot at a time for $2 ms, as one list.
needle_course() {
    local task=$1 ms=$2 deadline tips=''
    deadline=$(($(now_ms) + ms))
    while [ "$(now_ms)" -lt "$deadline" ]; do
        take_shot
        tips+="$(needle_tips "$task")|"
    done
    echo "$tips"
}

# ---- the run --------------------------------------------------------------------------------

start_x_and_bus

step "start the program and find its window"
mkdir -m 700 "$work/runtime"
theme=(-u QT_QPA_PLATFORMTHEME)
if [ -n "$gtk_theme" ]; then
    # As a GNOME desktop hands Qt programs its theme when Debian's GTK platform theme is there.
    theme=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME="$gtk_theme")
    echo "e2e: GTK theme $gtk_theme"
elif [ -n "$scheme" ]; then
    mkdir -p "$work/config/qt6ct"
    # The fonts as qt6ct itself writes them, Qt's own defaults: left out, qt6ct 0.10 hands
    # QFont an empty description, which Qt 6.8 warns of.
    cat >"$work/config/qt6ct/qt6ct.conf" <<EOF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/$scheme.conf
custom_palette=true
style=Fusion

[Fonts]
fixed="monospace,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
general="Sans Serif,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
EOF
    # Every line says its category and level, so the check below can tell qt6ct's own
    # debugging lines from anything else.
    theme=(QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$work/config"
        QT_MESSAGE_PATTERN='%{category} %{type}: %{message}')
    echo "e2e: qt6ct colour scheme $scheme"
fi
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING -u QT_FONT_DPI \
    -u QT_STYLE_OVERRIDE "${theme[@]}" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$work/program.log" 2>&1 &
app_pid=$!
await_lab_window
name=$(xdotool getwindowname "$wid")
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ $name == *")" ]] || fail "caption should end with a closing parenthesis: \"$name\""
{ [ "$WIDTH" = "$window_w" ] && [ "$HEIGHT" = "$window_h" ]; } \
    || fail "client area is ${WIDTH}x$HEIGHT, not ${window_w}x$window_h"

step "splash page"
wait_still
keep_picture splash.png

step "procedure page"
click_on Button1
# The heading "Ход работы:" is drawn in pure blue.
deadline=$(($(now_ms) + 10000))
# shellcheck disable=SC2046
until take_shot; [ "$(count_colour $(rect_of Label3) 0000FF)" -ge 20 ]; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "no blue heading on the procedure page"
    sleep 0.1
done
keep_picture procedure.png
# Under any colour scheme the instructions read dark on the white page.
# The first text's lines above the diagrams that lie over it.
read -r x y w h <<<"$(rect_of Label9)"
expect_dark_text "$x" "$y" "$w" 70 "the first instructions"
expect_text_of Label10 "the second instructions"

step "experiment page: task 1, power off, needle at zero"
click_on Button2
expect_needle 1 24 "at zero"
expect_no_verdict
expect_table_rows 0

step "«Проверить» with the power off: no verdict, a message says what to do"
# The answers the box's red digits give, 2 / 10 ohm, with no current flowing.
answer 0.05 0.2 2
expect_message_box
expect_no_verdict
expect_table_rows 0

step "the page's texts are dark on white"
take_shot
for name in Label8 CheckBox1 CheckBox2 CheckBox3 CheckBox4 Label13 Label2 Label4 Label5 Label22 Label6; do
    expect_text_of "$name" "the text of $name"
done
for name in Button4 Button1 Button2 Button3 Button5 Button9 Button10 Button6 Button7; do
    expect_button_text "$name"
done

step "a screen reader finds the controls and switches on through the switch's Press action"
/usr/bin/python3 -B "$here/screen_reader.py" "$app_pid" 2>&1 | sed 's/^/e2e: /'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "the screen reader's check failed"
expect_needle 1 44 "over 0,20 A"

step "a screen reader's edits of the answer fields meet the typing rule, and are checked"
/usr/bin/python3 -B "$here/answer_fields.py" "$app_pid" 2>&1 | sed 's/^/e2e: /'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "the answer fields' check failed"
expect_verdict 008000

step "right answer is shown green, and its reading goes into the table"
answer 0.05 0.2 2
expect_verdict 008000
expect_marks ...
expect_table_rows 1

step "wrong reading is shown red, with a cross beside the reading"
fill_field Ed_pok 0.5
click_on Button6
expect_verdict FF0000
expect_marks .x.
expect_text_of Label2 "the reading's prompt after a check"

step "a key typed into a field takes the verdict and the cross away"
click_on Ed_pok
xdotool key End 5
expect_no_verdict
expect_marks ...

step "an empty field: no verdict, a message names it"
fill_field Ed_cen 0.05
click_on Ed_pred
xdotool key ctrl+a BackSpace
click_on Button6
expect_message_box
expect_no_verdict
expect_marks ...

step "plug 2 clicked right of its caption with the power on: plug in, power off"
toggle_plug_right 2
expect_plugs 0100
expect_needle 1 24 "at zero"

step "plugs 3 and 4 with the power off"
toggle_plug 3
expect_plugs 0110
toggle_plug 4
expect_plugs 0111
expect_needle 1 24 "at zero"

step "switch on with 1 ohm, clicked on the switch's lower third: full scale"
click_switch 51 90
expect_needle 1 224 "over 2 A"
answer 0.05 2 2
expect_verdict 008000
expect_table_rows 2
keep_picture task1.png

step "task 2: ammeter at its new place, power off"
click_on Button9
expect_needle 2 24 "at zero"

step "task 2: switch on, clicked on the switch's side frame: full scale"
click_switch 3 51
expect_needle 2 224 "over 2 A"
answer 0.05 2 2
expect_verdict 008000
keep_picture task2.png

step "task 2: switch off, clicked at the switch's bottom right corner"
click_switch 100 100
expect_needle 2 24 "at zero"

step "task 3 chosen during a rise: its needle stays at zero"
click_on Img_vkl
sleep 0.15
click_on Button10
expect_needle_stays 3 24 1500 "at zero"

step "task 3 at 1 ohm: the row of the table is full, and the conclusion shows"
click_on Img_vkl
expect_needle 3 224 "over 2 A"
answer 0.05 2 2
expect_verdict 008000
read -r x y w h <<<"$(rect_of Lbl_vyvod)"
take_shot
[ "$(count_colour "$x" "$y" "$w" "$h" 0000FF)" -ge 50 ] || fail "no conclusion beside the answers"

step "plug 4 out at full scale, switched on again while the needle falls: straight to 0,33 A"
toggle_plug 4
sleep 0.2
click_on Img_vkl
course=$(needle_course 3 1500)
previous=
for tips in ${course//|/ }; do
    # Every tip seen lies no higher than the one before (the last step may settle back up onto
    # the deflection by less than a step), and never toward the old one.
    if [ -n "$previous" ] && [ "$tips" -gt $((previous + 4)) ]; then
        fail "the needle climbed back from client x $previous to $tips: $course"
    fi
    previous=$tips
done
expect_needle 3 57 "over 0,33 A"
expect_plugs 0110

step "task 3: plugs 1, 2, 3"
toggle_plug 1
expect_plugs 1110

step "fourth plug: the message box"
toggle_plug 4
expect_message_box
expect_plugs 1110

step "task 3: a double click on the switch switches on once: 0,40 A with 5 ohm"
# shellcheck disable=SC2046
point_at $(centre_of Img_vkl)
xdotool click --repeat 2 --delay 60 1 || fail "xdotool could not double-click"
expect_needle 3 64 "over 0,40 A"
expect_needle_stays 3 64 1500 "over 0,40 A"
keep_picture task3.png

step "Tab brings the focus to «Проверить», and a ring shows it"
read -r _ _ w h <<<"$(rect_of Button6)"
take_shot
[ "$(ring_pixels Button6)" -lt $((2 * (w + h))) ] || fail "«Проверить» shows a focus ring before it has the focus"
click_on Ed_pred
for _ in $(seq 40); do
    xdotool key Tab
    sleep 0.1
    take_shot
    [ "$(ring_pixels Button6)" -ge $((3 * (w + h))) ] && break
done
[ "$(ring_pixels Button6)" -ge $((3 * (w + h))) ] \
    || fail "no focus ring on «Проверить» after Tab: $(ring_pixels Button6) blue pixels"
xdotool key Tab
sleep 0.2
take_shot
[ "$(ring_pixels Button6)" -lt $((2 * (w + h))) ] || fail "the focus ring stays on «Проверить» after Tab"

step "close the program"
click_on Button5
expect_exit

# Whatever the program printed is a warning (it prints nothing of its own), except the note of a
# session without a desktop runtime directory, and the names of qt6ct's palette() and themeHint()
# that qt6ct 0.10 prints through a plain qDebug() at each call: Qt's default category, which no
# logging rule can silence without silencing the program's own debugging lines too.
qt6ct_lines='^default debug: virtual (const QPalette\* Qt6CTPlatformTheme::palette\(QPlatformTheme::'
qt6ct_lines+='Palette\) const QPlatformTheme::[A-Za-z]+|QVariant Qt6CTPlatformTheme::themeHint\('
qt6ct_lines+='QPlatformTheme::ThemeHint\) const)$'
if grep -v -e 'XDG_RUNTIME_DIR' "$work/program.log" | grep -Ev "$qt6ct_lines" | grep -q .; then
    step "the program's output"
    fail "the program printed warnings"
fi
elapsed=$(( (${EPOCHREALTIME//[.,]/} - started) / 1000 ))
echo "e2e: passed in $((elapsed / 1000)),$(printf %03d $((elapsed % 1000))) s: needle at zero, 0,20 A," \
    "2 A and 0,40 A in tasks 1-3; no verdict but a message with the power off or a field empty;" \
    "verdicts green and red, a cross beside a wrong answer, both gone when a field changes; the" \
    "table's rows and its conclusion; the whole drawn switch answers; plugs toggle right of their" \
    "caption and switch the power off; a task chosen during a rise leaves its needle at zero; a" \
    "needle falling after a plug change goes straight on to the new deflection when switched on" \
    "again; a double click switches once; the fourth plug is refused with a message;" \
    "\"Закрыть\" ends with exit code 0"
