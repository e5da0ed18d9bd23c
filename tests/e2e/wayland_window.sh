#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on a real Wayland compositor (Weston's headless backend, started here), as a
# Wayland desktop that leaves window frames to the programs (GNOME, Weston) runs it.
#
#   wayland_window.sh PROGRAM
#
# With QT_QPA_PLATFORM=wayland: the window shows the splash page, exactly 992 x 669 with nothing
# drawn around it (Qt's own frame, the only one there, always has a maximize button), tells the
# compositor it can be neither smaller nor larger, prints nothing, and exits with status 0 when
# "Закрыть" is pressed. The headless compositor has no seat, so no pointer or keyboard reaches
# the window: the press goes through the accessibility bus, as a screen reader's would.
# Without QT_QPA_PLATFORM, with an X server beside the compositor (XWayland's part, played by
# Xvfb), the program asks the compositor whether it frames windows (it does not), and the window
# goes to X11, where the desktop's window manager frames it.
#
# Exit 0 when all of that holds, 1 on the first failure (the screen is kept in the current
# directory as wayland-failure.png), 77 when the tools are missing.
set -uo pipefail

program=${1:?usage: wayland_window.sh PROGRAM LAYOUT_DUMP}
layout_dump=${2:?usage: wayland_window.sh PROGRAM LAYOUT_DUMP}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x_session.sh
source "$here/x_session.sh"
# Weston's own clients (its shell, its keyboard) end with it.
begin_test wayland debug_pid weston_pid
require_tools weston weston-screenshooter weston-debug Xvfb xdpyinfo xdotool convert dbus-daemon
require_pyatspi
plugins=$(/usr/lib/qt6/bin/qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null \
    || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[ -e "$plugins/platforms/libqwayland-generic.so" ] || missing "qt6-wayland (Qt's Wayland platform)"
read_layout "$program" "$layout_dump"
read -r _ _ window_w window_h <<<"$lay_window"
page=${window_w}x$window_h
rm -f "$out_dir/wayland-failure.png"

# What fail shows besides the program's output: the screen and the compositor's output.
on_fail() {
    if [ -s "$work/shot.png" ]; then
        cp "$work/shot.png" "$out_dir/wayland-failure.png"
        echo "wayland: the screen: $out_dir/wayland-failure.png" >&2
    fi
    if [ -s "$work/weston.log" ]; then
        echo "wayland: weston output:" >&2
        tail -n 40 "$work/weston.log" | sed 's/^/    /' >&2
    fi
}

# The whole output of the compositor into $work/shot.png.
take_shot() {
    rm -f "$work"/shots/*.png
    (cd "$work/shots" && weston-screenshooter) >"$work/shooter.log" 2>&1 \
        || fail "weston-screenshooter failed: $(cat "$work/shooter.log")"
    mv "$work"/shots/*.png "$work/shot.png" || fail "weston-screenshooter wrote no picture"
}

# What lies on the background: "WIDTHxHEIGHT+X+Y", or nothing when the screen is empty.
drawn_area() {
    local colours
    colours=$(convert "$work/shot.png" -format '%k' info:) || fail "cannot read the screenshot"
    [ "$colours" = 1 ] || convert "$work/shot.png" -trim -format '%wx%h%O' info:
}

# Waits for two screenshots in a row that show the same area, and sets `area` to it: the window
# is drawn and still.
wait_drawn() {
    local before='' deadline=$(($(now_ms) + 20000))
    while [ "$(now_ms)" -lt "$deadline" ]; do
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended before showing its window"
        take_shot
        area=$(drawn_area)
        [ -n "$area" ] && [ "$area" = "$before" ] && return 0
        before=$area
        sleep 0.2
    done
    fail "no still window on the compositor within 20 s (last seen: ${before:-nothing})"
}

expect_silence() {
    ! grep -q . "$work/program.log" || fail "the program printed: $(head -c 2000 "$work/program.log")"
}

# Under LeakSanitizer: Qt's Wayland plugin leaves some of libwayland's objects behind at exit, as
# the D-Bus library does its buffers. The sanitizer takes one suppression file, so the caller's
# gets that line added.
if [[ ${LSAN_OPTIONS:-} =~ (^|:)suppressions=([^:]*) ]]; then
    { cat "${BASH_REMATCH[2]}"; echo "leak:libwayland-client.so"; } >"$work/lsan.supp"
    LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=${BASH_REMATCH[2]}/suppressions=$work/lsan.supp}
fi

step "a session bus for the accessibility bus"
start_session_bus || fail "dbus-daemon did not start"

step "Weston, headless"
mkdir -m 700 "$work/runtime" "$work/shots"
export XDG_RUNTIME_DIR=$work/runtime
socket=lab-wayland
# A plain background and no panel, so whatever else is on the screen is the program's; never
# idle, so the output keeps painting for the screenshots.
printf '[core]\nidle-time=0\n[shell]\nbackground-color=0xff204a87\npanel-position=none\n' \
    >"$work/weston.ini"
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
    --socket="$socket" --config="$work/weston.ini" --debug >"$work/weston.log" 2>&1 &
weston_pid=$!
deadline=$(($(now_ms) + 15000))
until [ -S "$XDG_RUNTIME_DIR/$socket" ]; do
    kill -0 "$weston_pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ] || fail "Weston did not start"
    sleep 0.05
done
export WAYLAND_DISPLAY=$socket
# Every request a client makes, as Weston logs it.
weston-debug proto >"$work/proto.log" 2>&1 &
# shellcheck disable=SC2034 # end_test stops it
debug_pid=$!
# The screenshot is a request too: once it is in the log, the log is running. Weston 10's
# weston-screenshooter asks weston_screenshooter.take_shot; Weston 14's asks a weston_capture_v1
# source for a capture.
shot_request='rq (weston_screenshooter@[0-9]+\.take_shot'
shot_request+='|weston_capture_source_v1@[0-9]+\.capture)\('
deadline=$(($(now_ms) + 10000))
until take_shot; grep -qE "$shot_request" "$work/proto.log"; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "weston-debug logs nothing"
done
[ -z "$(drawn_area)" ] || fail "the screen is not empty before the program starts"

step "the program on Wayland shows the splash page, with no frame"
env -u DISPLAY -u QT_WAYLAND_DISABLE_WINDOWDECORATION -u QT_SCALE_FACTOR \
    -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI -u QT_QPA_PLATFORMTHEME \
    QT_QPA_PLATFORM=wayland LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$work/program.log" 2>&1 &
app_pid=$!
wait_drawn
# Qt's frame would add 6 x 33 pixels around the page; the window is the page alone.
[[ $area == "$page"+* ]] || fail "the drawn area is $area, not the $page page alone"
read -r top_row < <(convert "$work/shot.png" -crop "${window_w}x1${area#"$page"}" +repage -format '%k' info:)
[ "$top_row" = 1 ] || fail "the window's top row is not the page's plain white"
echo "wayland: the window is the $page page at ${area#"$page"}, with nothing drawn around it"

step "the window tells the compositor it cannot be resized"
# The client's own requests: the size bounds before its first frame, and the window's geometry.
id_of() { sed -n "s/.*rq \(xdg_toplevel@[0-9]*\)\.$1.*/\1/p" "$work/proto.log" | tail -n 1; }
toplevel=$(id_of set_title)
[ -n "$toplevel" ] || fail "no xdg_toplevel in the compositor's log"
bounds="($window_w, $window_h)"
for request in "set_min_size$bounds" "set_max_size$bounds"; do
    grep -qF "rq $toplevel.$request" "$work/proto.log" || fail "the window never asked $request:
$(grep -F "rq $toplevel." "$work/proto.log" | head -n 20)"
done
! grep -E "rq $toplevel\.set_(min|max)_size" "$work/proto.log" | grep -vqF "$bounds" \
    || fail "the window changed its size bounds: $(grep -E "rq $toplevel\.set_(min|max)_size" "$work/proto.log")"
! grep -qF "rq $toplevel.set_maximized" "$work/proto.log" || fail "the window asked to be maximized"
grep -qE "rq xdg_surface@[0-9]+\.set_window_geometry\(0, 0, $window_w, $window_h\)" "$work/proto.log" \
    || fail "the window's geometry is not $page: $(grep set_window_geometry "$work/proto.log")"

step "\"Закрыть\", pressed through the accessibility bus, ends the program with status 0"
/usr/bin/python3 -B "$here/press_close.py" "$app_pid" 2>&1 | sed 's/^/wayland: /'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "the accessibility check failed"
expect_exit
expect_silence
# The compositor takes the window away with its next repaint.
deadline=$(($(now_ms) + 5000))
until take_shot; [ -z "$(drawn_area)" ]; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "something stays on the screen after the program ended"
    sleep 0.1
done

step "on a Wayland desktop with XWayland the program goes to X11"
start_xvfb 1280x1024 || fail "no Xvfb could start: $(cat "$work/xvfb.log")"
asked_from=$(($(wc -l <"$work/proto.log") + 1))
env -u QT_QPA_PLATFORM -u QT_WAYLAND_DISABLE_WINDOWDECORATION -u QT_SCALE_FACTOR \
    -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI -u QT_QPA_PLATFORMTHEME \
    XDG_SESSION_TYPE=wayland LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$work/program.log" 2>&1 &
app_pid=$!
deadline=$(($(now_ms) + 20000))
until xdotool search --onlyvisible --pid "$app_pid" >/dev/null 2>&1; do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before showing its window"
    [ "$(now_ms)" -lt "$deadline" ] || fail "no window on the X server within 20 s"
    sleep 0.1
done
# It went there after asking the compositor for its globals (no other client has come since):
# the Wayland client library, loaded only for that look, loaded and answered.
deadline=$(($(now_ms) + 5000))
until tail -n +"$asked_from" "$work/proto.log" | grep -qE 'rq wl_display@1\.get_registry\('; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "the program did not ask the compositor for its globals"
    sleep 0.1
done
take_shot
[ -z "$(drawn_area)" ] || fail "the program drew on the compositor too: $(drawn_area)"
/usr/bin/python3 -B "$here/press_close.py" "$app_pid" 2>&1 | sed 's/^/wayland: /'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "the accessibility check failed"
expect_exit
expect_silence

echo "wayland: passed: on Wayland the $page page alone, no frame and so no maximize button," \
    "size bounds $page both ways, nothing printed, exit 0 on \"Закрыть\"; beside XWayland, X11"
