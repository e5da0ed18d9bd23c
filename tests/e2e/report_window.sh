#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A pupil's report, from the lab to the PDF, in the real program on a private X server, driven
# with xdotool: the three tasks at 1 ohm, a wrong reading once; on «Отчёт» a Cyrillic name and
# a class typed, a wrong conclusion checked, then the right one; «Сохранить PDF…» answered in
# the real file dialog, which opens in the Documents folder of a home of the test's own with the
# suggested name; the PDF read back with pdftotext and drawn with pdftoppm; «Печать…» printed
# to a PDF file through Qt's print dialog; «Новый ученик», «Стереть», and the table and the name
# empty again. Controls off the layout table (the report page, the dialogs) are found where the
# AT-SPI bus places them (lab_nodes.py) and clicked there.
#
#   report_window.sh PROGRAM LAYOUT_DUMP
#
# Exit 0 when every step passed, 1 on the first failed step (its screenshots are kept in the
# current directory as e2e-failure-*.png), 77 when the tools are missing.
# With LAB_SCREENSHOT_DIR set (an absolute path), the window showing the report page with the
# conclusion judged is kept there as report.png, for the docs; with LAB_REPORT_SHOTS set (an
# absolute path), the whole screen at the main steps and the report's first page as pdftoppm
# draws it are kept there as report-*.png.
set -uo pipefail

program=${1:?usage: report_window.sh PROGRAM LAYOUT_DUMP}
layout_dump=${2:?usage: report_window.sh PROGRAM LAYOUT_DUMP}

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# shellcheck source=lab_window.sh
source "$(dirname "$0")/lab_window.sh"
begin_window_test e2e-report
require_tools Xvfb xdpyinfo xdotool import convert identify dbus-daemon pdftotext pdftoppm
read_layout "$program" "$layout_dump"
read -r _ _ window_w window_h <<<"$lay_window"
require_pyatspi

pupil="Ёлкина Дарья"
form="8Б"
# The lab's readings at 1 ohm, each within the uncertainty of 2 A.
readings=("1,98" "2,02" "2")
# Latin: xdotool loses characters of a path typed fast into the dialog where it maps many in a
# row; Cyrillic file names are the report tests' (tst_report, windows_report_pdf).
saved_name="report elkina"
right_conclusion="I₁ = I₂ = I₃"
wrong_conclusion="I₁ > I₂ > I₃"
found=

# ---- nodes on the accessibility bus -----------------------------------------------------------

# await_node ROLE NAME [TEXT] [STATES] [WINDOW]: waits up to 15 s for a showing node of that role
# (one of lab_nodes.py's words) whose name starts with NAME, whose text starts with TEXT, whose
# states hold each letter of STATES, in the window captioned WINDOW (any when empty); sets node_x,
# node_y, node_w, node_h (on the screen) and node_text.
await_node() {
    local deadline=$(($(now_ms) + 15000))
    until find_node "$@"; [ -n "$found" ]; do
        [ "$(now_ms)" -lt "$deadline" ] \
            || fail "no $1 named \"$2\"${3:+ holding \"$3\"}${4:+ with states $4}${5:+ in \"$5\"} within 15 s;" \
                "the $1 nodes (window, name, states, text):" \
                "$(awk -F'\t' -v role="$1" '$2 == role { print "|", $1, "|", $3, "|", $8, "|", $9 }' "$work/nodes")"
        sleep 0.1
    done
    IFS=$'\t' read -r _ _ _ node_x node_y node_w node_h _ node_text <<<"$found"
}

# type_into NAME TEXT [STATES] [WINDOW]: TEXT typed over the focused text field NAME's contents
# until the field holds it. xdotool types a character the keyboard map lacks by mapping it to a
# spare key for the moment: on a busy machine the program may read that key after it is mapped
# back and lose the character, so a field that does not hold the text is typed again (three
# tries).
type_into() {
    local try deadline
    for try in 1 2 3; do
        xdotool key ctrl+a
        LC_ALL=C.UTF-8 xdotool type --delay 40 "$2"
        deadline=$(($(now_ms) + 3000))
        until find_node text "$1" "$2" "${3:-}" "${4:-}"; [ -n "$found" ]; do
            [ "$(now_ms)" -lt "$deadline" ] || break
            sleep 0.1
        done
        [ -n "$found" ] && return 0
        echo "$test_name: the field \"$1\" missed some of \"$2\" (try $try), typed again" >&2
    done
    await_node text "$1" "$2" "${3:-}" "${4:-}"
}

# no_node ROLE NAME [TEXT] [STATES] [WINDOW]: waits up to 15 s until no such node shows.
no_node() {
    local deadline=$(($(now_ms) + 15000))
    while find_node "$@"; [ -n "$found" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "the $1 \"$2\" still shows after 15 s"
        sleep 0.1
    done
}

# The first node that await_node waits for, as lab_nodes.py prints it, in `found` (empty when
# there is none); every node in $work/nodes.
find_node() {
    /usr/bin/python3 -B "$here/lab_nodes.py" "$app_pid" >"$work/nodes" 2>"$work/nodes.log" \
        || fail "the program is not on the accessibility bus: $(cat "$work/nodes.log")"
    found=$(awk -F'\t' -v role="$1" -v name="$2" -v text="${3:-}" -v states="${4:-}" -v window="${5:-}" '
        function holds(s,   i) {
            for (i = 1; i <= length(states); i++)
                if (index(s, substr(states, i, 1)) == 0) return 0
            return 1
        }
        $2 == role && index($3, name) == 1 && index($9, text) == 1 && holds($8) \
            && (window == "" || $1 == window) { print; exit }
    ' "$work/nodes")
}

# click_node ROLE NAME [TEXT] [STATES] [WINDOW]: await_node, then a click on the node's middle.
click_node() {
    await_node "$@"
    click $((node_x - X + node_w / 2)) $((node_y - Y + node_h / 2))
}

# expect_node_in red|green WHAT: the last node found is drawn in that colour, within 10 s: at
# least 20 of its pixels far more red (or green) than anything else, its text's edges blended
# with the page counted too.
expect_node_in() {
    local hue=$1
    until_shot_holds node_in_hue "$2 should be drawn in $hue"
}

node_in_hue() {
    local seen
    seen=$(pixels $((node_x - X)) $((node_y - Y)) "$node_w" "$node_h" | awk -v hue="$hue" '
        hue == "red" && $3 - $4 > 80 && $3 - $5 > 80 { n++ }
        hue == "green" && $4 - $3 > 50 && $4 - $5 > 50 { n++ }
        END { print n + 0 }')
    [ "$seen" -ge 20 ] || bad=" $seen such pixels"
}

# keep_screen NAME: the whole screen, dialogs included, kept as NAME under LAB_REPORT_SHOTS.
keep_screen() {
    [ -n "${LAB_REPORT_SHOTS:-}" ] || return 0
    mkdir -p "$LAB_REPORT_SHOTS" || fail "cannot create $LAB_REPORT_SHOTS"
    screen_to "$LAB_REPORT_SHOTS/$1" || fail "cannot save $1"
}

# await_file PATH: waits up to 20 s for the file. The report is saved in one step (QSaveFile),
# and a printer's PDF is whole once the dialog has gone, so the file is then complete.
await_file() {
    local deadline=$(($(now_ms) + 20000))
    until [ -s "$1" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "no file $1 within 20 s"
        sleep 0.1
    done
}

# expect_report PDF WHAT: the PDF holds the pupil, the row of readings, the conclusion judged
# and each task's checks. Its text is read twice: on one line, every run of spaces (a no-break
# one too) and line breaks one space; and as laid out, where a row of the table is one line.
expect_report() {
    local pdf=$1 what=$2 text wanted
    if ! pdftotext -enc UTF-8 "$pdf" "$work/report.txt" 2>"$work/pdftotext.log" \
        || ! pdftotext -enc UTF-8 -layout "$pdf" "$work/report-layout.txt" 2>>"$work/pdftotext.log"; then
        fail "pdftotext could not read $what: $(cat "$work/pdftotext.log")"
    fi
    text=$(sed 's/\xc2\xa0/ /g' "$work/report.txt" | tr -s '[:space:]' ' ')
    for wanted in "Ученик: $pupil, класс: $form" \
        "Вывод: $right_conclusion в пределах погрешности" "Проверка вывода: верно, попыток: 2." \
        "Задание 1: проверок: 1, из них неверных: 0." "Задание 2: проверок: 2, из них неверных: 1." \
        "Задание 3: проверок: 1, из них неверных: 0."; do
        [[ $text == *"$wanted"* ]] || fail "$what does not say \"$wanted\"; its text: $text"
    done
    grep -Eq '^\s*1\s+1,98\s+2,02\s+2,00\s*$' "$work/report-layout.txt" \
        || fail "$what has no row 1 | 1,98 | 2,02 | 2,00; as laid out: $(cat "$work/report-layout.txt")"
}

# ---- the run --------------------------------------------------------------------------------

start_x_and_bus

step "start the program in a home of its own, with no printer, and find its window"
# The file dialog opens in the home's Documents folder; no desktop's settings reach it, and no
# print server: only printing to a file is offered.
home="$work/home"
mkdir -p "$home/Documents" "$home/.config" || fail "cannot make the home"
mkdir -m 700 "$work/runtime" || fail "cannot make the runtime folder"
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING -u QT_FONT_DPI \
    -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME -u XDG_DATA_HOME -u XDG_CACHE_HOME \
    -u XDG_STATE_HOME HOME="$home" XDG_CONFIG_HOME="$home/.config" CUPS_SERVER="$work/no-cups" \
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
app_pid=$!
await_lab_window
eval "$(xdotool getwindowgeometry --shell "$wid")"

step "the lab at 1 ohm: plugs 2, 3 and 4 in with the power off"
click_on Button2
expect_needle 1 24 "at zero"
for plug in 2 3 4; do
    toggle_plug "$plug"
done
expect_plugs 0111

for task in 1 2 3; do
    step "task $task: switched on, full scale, the reading ${readings[task - 1]} judged right"
    [ "$task" -eq 1 ] || click_on "Button$((task + 7))"
    expect_needle "$task" 24 "at zero"
    click_on Img_vkl
    expect_needle "$task" 224 "over 2 A"
    if [ "$task" -eq 2 ]; then
        # One wrong check, which the report counts.
        answer 0,05 1,5 2
        expect_verdict FF0000
    fi
    answer 0,05 "${readings[task - 1]}" 2
    expect_verdict 008000
    expect_table_rows 1
done
keep_screen report-lab.png

step "«Отчёт»: the name and the class typed"
click_on reportButton
click_node text "Фамилия и имя:"
type_into "Фамилия и имя:" "$pupil"
click_node text "Класс:"
type_into "Класс:" "$form"
await_node text "Фамилия и имя:" "$pupil"
[ "$node_text" = "$pupil" ] || fail "the name field holds \"$node_text\""
await_node text "Класс:" "$form"
[ "$node_text" = "$form" ] || fail "the class field holds \"$node_text\""

step "a wrong conclusion checked: «Неверно.» in red"
click_node radio "$wrong_conclusion" "" e
await_node radio "$wrong_conclusion" "" c
click_node button "Проверить вывод" "" e
await_node label "Неверно."
expect_node_in red "the verdict «Неверно.»"

step "the right conclusion checked: «Верно.» in green"
click_node radio "$right_conclusion" "" e
await_node radio "$right_conclusion" "" c
click_node button "Проверить вывод" "" e
await_node label "Верно."
expect_node_in green "the verdict «Верно.»"
keep_screen report-page.png
keep_picture report.png

step "«Сохранить PDF…»: the file dialog in Documents, the suggested name filled in"
before=$(date +%F)
click_node button "Сохранить PDF…" "" e
dialog="Сохранить отчёт"
await_node text "" "" f "$dialog"
after=$(date +%F)
[ "$node_text" = "$pupil, $form, $before.pdf" ] || [ "$node_text" = "$pupil, $form, $after.pdf" ] \
    || fail "the dialog suggests \"$node_text\", not \"$pupil, $form, $before.pdf\""
# Where it looks: its folder box names the folder (by its name or its text, as Qt has it).
awk -F'\t' -v w="$dialog" -v d="$home/Documents" \
    '$1 == w && $2 == "combo" && ($3 == d || $9 == d)' "$work/nodes" | grep -q . \
    || fail "the dialog does not open in $home/Documents: $(cut -f1-3 "$work/nodes")"
keep_screen report-save-dialog.png

step "a path typed in the dialog, Return: the PDF saved, with .pdf added"
type_into "" "$home/Documents/$saved_name" f "$dialog"
xdotool key Return
pdf="$home/Documents/$saved_name.pdf"
await_file "$pdf"
no_node dialog "$dialog"
await_node label "Отчёт сохранён: $pdf"

step "the saved PDF: the pupil, the row, the conclusion judged, the checks"
expect_report "$pdf" "the saved report"
pdftoppm -r 100 -thinlinemode solid -png -f 1 -l 1 -singlefile "$pdf" "$work/report" 2>"$work/pdftoppm.log" \
    || fail "pdftoppm could not draw the report: $(cat "$work/pdftoppm.log")"
read -r page_w page_h <<<"$(identify -format '%w %h' "$work/report.png")"
# A4 at 100 dpi.
{ [ "$page_w" -ge 823 ] && [ "$page_w" -le 831 ] && [ "$page_h" -ge 1165 ] && [ "$page_h" -le 1173 ]; } \
    || fail "the report's first page is ${page_w}x$page_h pixels at 100 dpi, not A4"
# The page is what a failure shows.
shot="$work/report.png"
# Not blank: text, the diagrams and the table down to the page's third quarter (the report fills
# about three), and the table's rules as rows of 300 dark pixels and more, at 100 dpi with thin
# rules drawn solid (-thinlinemode): newer poppler smooths them to pale grey at low resolutions.
read -r quarters rules <<<"$(convert "$work/report.png" -depth 8 txt:- | awk -F'[(),: ]+' -v h="$page_h" '
    NR > 1 && $3 < 140 && $4 < 140 && $5 < 140 { row[$2]++; quarter[int(4 * $2 / h)]++ }
    END {
        for (y in row) if (row[y] >= 300) rules++
        printf "%d,%d,%d,%d %d\n", quarter[0], quarter[1], quarter[2], quarter[3], rules
    }')"
IFS=, read -r -a quarter <<<"$quarters"
for i in 0 1 2; do
    [ "${quarter[i]}" -ge 500 ] \
        || fail "the report's page is blank in its quarter $((i + 1)): dark pixels by quarter $quarters"
done
[ "$rules" -ge 3 ] \
    || fail "the report's page shows $rules rows of 300 dark pixels, not the table's 3 rules"
shot="$work/shot.png"
if [ -n "${LAB_REPORT_SHOTS:-}" ]; then
    cp "$work/report.png" "$LAB_REPORT_SHOTS/report-pdf.png" || fail "cannot keep the report's page"
fi

step "«Печать…»: printed to a PDF file"
click_node button "Печать…" "" e
# The printer's list is focused; its last entry prints to a file, and End chooses it.
dialog="Печать отчёта"
await_node combo "" "" f "$dialog"
xdotool key End
keep_screen report-print-dialog.png
# Printing to a file gives the dialog's only text field, the file's path.
click_node text "" "" e "$dialog"
printed="$work/printed.pdf"
type_into "" "$printed" f "$dialog"
xdotool key Return
no_node dialog "$dialog"
await_file "$printed"
expect_report "$printed" "the printed report"

step "«Новый ученик», «Стереть»: the name, the class and the conclusion gone"
click_node button "Новый ученик" "" e
await_node button "Стереть" "" e
keep_screen report-new-pupil-question.png
click_node button "Стереть" "" e
no_node button "Стереть"
await_node text "Фамилия и имя:"
[ -z "$node_text" ] || fail "the name field still holds \"$node_text\""
await_node text "Класс:"
[ -z "$node_text" ] || fail "the class field still holds \"$node_text\""
await_node label "Отчёт, как он будет напечатан"
[[ $node_text == *"Вывод не сделан."* ]] || fail "the report still holds a conclusion: $node_text"
[[ $node_text != *"$pupil"* ]] || fail "the report still names the pupil: $node_text"
keep_screen report-new-pupil.png

step "the experiment page: the table of readings empty"
click_on Button2
expect_table_rows 0
await_node table "Таблица показаний амперметра"
[ "$node_text" = 0 ] || fail "the table still has $node_text rows on the accessibility bus"

step "close the program"
click_on Button5
expect_exit
if grep -v -e 'XDG_RUNTIME_DIR' "$work/program.log" | grep -q .; then
    step "the program's output"
    fail "the program printed warnings"
fi
echo "e2e-report: passed: the lab at 1 ohm, the report's name, class and conclusion, wrong then" \
    "right; saved through the real file dialog from Documents with the suggested name, and" \
    "printed to a PDF file through the print dialog, both reading the pupil, 1 | 1,98 | 2,02 |" \
    "2,00, the conclusion «верно» in 2 attempts and each task's checks; a new pupil's page and" \
    "table empty; exit code 0 and nothing printed"
