# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# What a real-window test does with the lab's window, sourced by the tests on Linux and under
# Wine after x_session.sh: failures' screenshots, screenshots and their pixels, the needle, the
# verdict, the plugs, the mouse and the keyboard. The test sets `app_pid` and `wid` (the program
# and its window), `X` and `Y` (the client area's corner on the screen), `window_w` and
# `window_h`, and reads the layout table (read_layout in x_session.sh).

# begin_window_test NAME [VARIABLE...]: begin_test, the screenshot's path `shot` in `work`, and
# no failures' screenshots of an earlier run.
begin_window_test() {
    begin_test "$@"
    rm -f "$out_dir"/e2e-failure-*.png
    wid=
    shot="$work/shot.png"
}

# The private X server and session bus a test of the program on X11 runs on, each a step.
start_x_and_bus() {
    step "start a private X server"
    start_xvfb 1280x1024 || fail "no Xvfb answered: $(cat "$work/xvfb.log")"
    step "start a private session bus"
    start_session_bus || fail "dbus-daemon did not start"
}

# What fail shows besides the program's output: the last screenshot checked and the whole screen.
on_fail() {
    local slug
    slug=$(failure_slug)
    if [ -s "$shot" ]; then
        cp "$shot" "$out_dir/e2e-failure-$slug-checked.png"
        echo "$test_name: the screenshot that was checked: $out_dir/e2e-failure-$slug-checked.png" >&2
    fi
    if screen_to "$out_dir/e2e-failure-$slug-screen.png"; then
        echo "$test_name: the whole screen now: $out_dir/e2e-failure-$slug-screen.png" >&2
    fi
}

# ---- screenshots and pixels -----------------------------------------------------------------

take_shot() {
    if ! kill -0 "$app_pid" 2>/dev/null; then
        wait "$app_pid"
        local code=$?
        app_pid=
        fail "the program ended unexpectedly with exit code $code"
    fi
    import -window "$wid" "$shot" 2>"$work/import.log" || fail "could not take a screenshot: $(cat "$work/import.log")"
}

# Pixels of a client-area rectangle of the last shot as lines "x y r g b" (0..255).
pixels() {
    local x=$1 y=$2 w=$3 h=$4
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- \
        | awk -F'[(),: ]+' -v ox="$x" -v oy="$y" 'NR > 1 { print $1 + ox, $2 + oy, $3, $4, $5 }'
}

# Count of pixels of exactly the colour RRGGBB in a rectangle.
count_colour() {
    local x=$1 y=$2 w=$3 h=$4 hex=$5
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- | grep -ci "#$hex "
}

count_dark() {
    pixels "$@" | awk '$3 < 100 && $4 < 100 && $5 < 100 { n++ } END { print n + 0 }'
}

# "x y width height" of a control of the layout table, in the window's client area.
rect_of() {
    local var="lay_$1"
    [ -n "${!var:-}" ] || fail "the layout has no control $1"
    echo "${!var}"
}

# The centre of a control of the layout table.
centre_of() {
    local x y w h
    read -r x y w h <<<"$(rect_of "$1")"
    echo "$((x + w / 2)) $((y + h / 2))"
}

# "x y" of the ammeter picture of task $1 in the client area.
ammeter_of() {
    local var="lay_ammeter_$1"
    echo "${!var}"
}

# The needle's narrow tip, rows 1..5 of its picture, is a dark run exactly two columns wide with
# the light dial on both sides. Scans the dial of task $1's ammeter and prints the client x of
# each such run's left column.
needle_tips() {
    local ax ay dx dy
    read -r ax ay <<<"$(ammeter_of "$1")"
    read -r dx dy <<<"$lay_needle_from_ammeter"
    local left=$((ax + 18)) top=$((ay + dy + 1))
    pixels "$left" "$top" 214 5 | awk -v left="$left" '
        { dark = ($3 < 90 && $4 < 90 && $5 < 90); light = ($3 > 200 && $4 > 200 && $5 > 200)
          if (dark) d[$1]++; if (light) l[$1]++ }
        END {
            for (x = left + 3; x < left + 211; x++)
                if (d[x] == 5 && d[x + 1] == 5 && d[x - 1] == 0 && d[x + 2] == 0 \
                    && l[x - 3] == 5 && l[x - 2] == 5 && l[x + 3] == 5 && l[x + 4] == 5)
                    printf "%d ", x
        }'
}

# Waits until the needle of task $1's ammeter rests with its tip over ammeter x `at`: the same
# single tip in three shots in a row, so a swing passing by does not count.
expect_needle() {
    local task=$1 at=$2 what=$3 ax ay
    read -r ax ay <<<"$(ammeter_of "$task")"
    local want=$((ax + at)) seen='' run=0 deadline=$(($(now_ms) + 20000))
    while [ "$(now_ms)" -lt "$deadline" ]; do
        take_shot
        seen=$(needle_tips "$task")
        if [ "$seen" = "$want " ]; then
            run=$((run + 1))
            [ "$run" -ge 3 ] && return 0
        else
            run=0
        fi
        sleep 0.1
    done
    fail "needle should rest $what (tip at client x $want), tips seen at: ${seen:-none}"
}

# The needle of task $1's ammeter stays with its tip over ammeter x `at` in every shot for `ms`
# milliseconds: no swing passes by.
expect_needle_stays() {
    local task=$1 at=$2 ms=$3 what=$4 ax ay
    read -r ax ay <<<"$(ammeter_of "$task")"
    local want=$((ax + at)) seen deadline=$(($(now_ms) + ms))
    while [ "$(now_ms)" -lt "$deadline" ]; do
        take_shot
        seen=$(needle_tips "$task")
        [ "$seen" = "$want " ] || fail "needle should stay $what (tip at client x $want), tips seen at: ${seen:-none}"
    done
}

# A text area of the last shot holds dark text on a white page: plenty of dark pixels, and the
# page itself white.
expect_dark_text() {
    local x=$1 y=$2 w=$3 h=$4 what=$5 dark white
    dark=$(count_dark "$x" "$y" "$w" "$h")
    white=$(count_colour "$x" "$y" "$w" "$h" FFFFFF)
    { [ "$dark" -ge $((w * h / 20)) ] && [ "$white" -ge $((w * h / 2)) ]; } \
        || fail "$what should be dark text on white: $dark dark pixels, $white white of $((w * h))"
}

# Waits until two shots in a row are the same picture: painting has finished.
wait_still() {
    local before='' after deadline=$(($(now_ms) + 15000))
    while [ "$(now_ms)" -lt "$deadline" ]; do
        take_shot
        after=$(convert "$shot" -depth 8 rgb:- | md5sum)
        [ "$after" = "$before" ] && return 0
        before=$after
        sleep 0.2
    done
    fail "the window kept changing"
}

keep_picture() {
    [ -n "${LAB_SCREENSHOT_DIR:-}" ] || return 0
    mkdir -p "$LAB_SCREENSHOT_DIR" || fail "cannot create $LAB_SCREENSHOT_DIR"
    # Away from every control, so no hover highlight shows in the picture.
    xdotool mousemove $((X + 985)) $((Y + 300))
    wait_still
    convert "$shot" -crop "${window_w}x${window_h}+0+0" +repage "$LAB_SCREENSHOT_DIR/$1" || fail "cannot save $1"
}

# ---- input ----------------------------------------------------------------------------------

# Moves the pointer to client ($1, $2) and waits until it is there. xdotool's own --sync waits
# for a motion that never comes when the pointer already stands at the target.
point_at() {
    local x=$((X + $1)) y=$((Y + $2))
    if [ "$(xdotool getmouselocation --shell | awk -F= '/^[XY]=/ { printf "%s ", $2 }')" = "$x $y " ]; then
        return 0
    fi
    xdotool mousemove --sync "$x" "$y" || fail "xdotool could not move the pointer to $1,$2"
}

click() {
    point_at "$1" "$2"
    xdotool click 1 || fail "xdotool could not click at $1,$2"
}

# A click on the middle of a control of the layout table.
click_on() {
    # shellcheck disable=SC2046
    click $(centre_of "$1")
}

# expect_text_of NAME WHAT: the text of a label of the layout table reads dark on white.
expect_text_of() {
    # shellcheck disable=SC2046
    expect_dark_text $(rect_of "$1") "$2"
}

# Replaces the content of the answer field $1 of the layout table by $2.
fill_field() {
    click_on "$1"
    xdotool key ctrl+a
    xdotool type --delay 30 "$2"
}

answer() {
    fill_field Ed_cen "$1"
    fill_field Ed_pok "$2"
    fill_field Ed_pred "$3"
    click_on Button6
}

# The verdict label: "Правильно" in #008000 or "Неправильно" in #FF0000, nothing of the other.
expect_verdict() {
    local want=$1 other green red deadline=$(($(now_ms) + 10000)) x y w h
    [ "$want" = 008000 ] && other=FF0000 || other=008000
    while [ "$(now_ms)" -lt "$deadline" ]; do
        take_shot
        # The label grows with its text: the area reaches past its place in the layout.
        read -r x y w h <<<"$(rect_of Lbl_prav)"
        green=$(count_colour $((x - 3)) $((y - 3)) 122 24 "$want")
        red=$(count_colour $((x - 3)) $((y - 3)) 122 24 "$other")
        [ "$green" -ge 20 ] && [ "$red" -eq 0 ] && return 0
        sleep 0.1
    done
    fail "verdict should be drawn in #$want: $green such pixels, $red of #$other"
}

# No verdict at all: neither green nor red beside the buttons.
expect_no_verdict() {
    local x y w h green red deadline=$(($(now_ms) + 10000))
    while [ "$(now_ms)" -lt "$deadline" ]; do
        take_shot
        read -r x y w h <<<"$(rect_of Lbl_prav)"
        green=$(count_colour $((x - 3)) $((y - 3)) 122 24 008000)
        red=$(count_colour $((x - 3)) $((y - 3)) 122 24 FF0000)
        [ "$green" -eq 0 ] && [ "$red" -eq 0 ] && return 0
        sleep 0.1
    done
    fail "there should be no verdict: $green green and $red red pixels"
}

# until_shot_holds CHECK WHAT: screenshots for up to 10 s, until the function CHECK, run on each,
# adds nothing to `bad`; if it never does, fails with WHAT and what CHECK found last. CHECK sees
# the caller's locals.
until_shot_holds() {
    local check=$1 what=$2 bad deadline=$(($(now_ms) + 10000))
    while [ "$(now_ms)" -lt "$deadline" ]; do
        take_shot
        bad=
        "$check"
        [ -z "$bad" ] && return 0
        sleep 0.1
    done
    fail "$what:$bad"
}

# The marks beside the answers: $1 holds one letter an answer, division, reading, limit, "x"
# for a red cross beside it, "." for none.
expect_marks() {
    local want=$1 names=(Mrk_cen Mrk_pok Mrk_pred)
    until_shot_holds marks_as_wanted "the marks should read $want"
}

marks_as_wanted() {
    local i red
    for i in 0 1 2; do
        # shellcheck disable=SC2046
        red=$(count_colour $(rect_of "${names[i]}") FF0000)
        if [ "${want:i:1}" = x ]; then
            [ "$red" -ge 10 ] || bad="$bad no cross at ${names[i]} ($red red pixels);"
        else
            [ "$red" -eq 0 ] || bad="$bad a cross at ${names[i]};"
        fi
    done
}

# Dark text in the first $1 rows of the table of readings, none below them.
expect_table_rows() {
    local rows=$1 x y w h
    read -r x y w h <<<"$(rect_of Tbl_izm)"
    until_shot_holds table_rows_as_wanted "the table should hold $rows rows"
}

table_rows_as_wanted() {
    local row dark
    # Below the captions' row, a row is 17 px high.
    for row in 1 2 3; do
        dark=$(count_dark $((x + 2)) $((y + 24 + 17 * (row - 1))) $((w - 20)) 12)
        if [ "$row" -le "$rows" ]; then
            [ "$dark" -ge 10 ] || bad="$bad row $row is empty;"
        else
            [ "$dark" -eq 0 ] || bad="$bad row $row holds $dark dark pixels;"
        fi
    done
}

# A click on plug box $1's mark.
toggle_plug() {
    local x y w h
    read -r x y w h <<<"$(rect_of "CheckBox$1")"
    click $((x + 7)) $((y + h / 2))
}

# A click on the empty stretch right of plug box $1's caption, 6 px inside its right edge.
toggle_plug_right() {
    local x y w h
    read -r x y w h <<<"$(rect_of "CheckBox$1")"
    click $((x + w - 6)) $((y + h / 2))
}

# A checked box shows a dark tick in its indicator; an unchecked one has none.
expect_plugs() {
    local want=$1
    # Out of the way, so no box is drawn hovered.
    xdotool mousemove $((X + 985)) $((Y + 300))
    until_shot_holds plugs_as_wanted "plugs should be $want (1 = checked)"
}

plugs_as_wanted() {
    local plug dark state x y w h
    for plug in 1 2 3 4; do
        read -r x y w h <<<"$(rect_of "CheckBox$plug")"
        dark=$(count_dark "$x" "$y" 16 "$h")
        [ "$dark" -gt 3 ] && state=1 || state=0
        [ "$state" = "${want:plug-1:1}" ] || bad="$bad штепсель $plug is $state;"
    done
}

