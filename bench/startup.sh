#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up of the installed program as a pupil starts it, against a bare window of the same size:
#   bench/startup.sh BUILD_DIR        (pairs per case: STARTUP_PAIRS, default 21)
# Installs BUILD_DIR into a temporary prefix and starts bin/ampermetr under first_frame_closer,
# which times the first frame on the X server and closes the window as a window manager does.
# Cases: Russian, English, display scale 2, each against the bare window under the same
# settings, and the processor time of the lab left idle. Russian is a Russian desktop's locale,
# LANG=ru_RU.UTF-8 (LANGUAGE and LC_ALL unset); where the system has not generated it, see
# below. All run on one X server of 2560x1600, so that scale 2 fits: DISPLAY's when it is that
# large, else an Xvfb of our own.
# Prints rows in the format of bench/run_all.sh.
set -euo pipefail
build=${1:?usage: bench/startup.sh BUILD_DIR}
pairs=${STARTUP_PAIRS:-21}
closer="$build/bench/first_frame_closer"
bare="$build/bench/bare_window"
for tool in "$closer" "$bare"; do
    [ -x "$tool" ] || { echo "startup.sh: $tool not built" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The Russian locale as a pupil's desktop has it, generated into the system's locale archive.
# Where it is not (Debian's locales package generates only what was chosen), it is compiled from
# the same sources: as root into a copy of the archive that only this run sees (a mount namespace
# of its own), so nothing changes outside; otherwise into files read through LOCPATH, where glibc
# reads all of LC_COLLATE and the peak memory of lab and bare alike is about 2 MiB higher.
russian=(LANG=ru_RU.UTF-8)
has_russian() { locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; }
# compile_russian [--prefix=ROOT] TARGET: into ROOT's locale archive, or the folder TARGET.
compile_russian() {
    command -v localedef >/dev/null && [ -f /usr/share/i18n/locales/ru_RU ] &&
        localedef -i ru_RU -f UTF-8 "$@" >"$work/localedef.log" 2>&1 && return 0
    [ ! -f "$work/localedef.log" ] || cat "$work/localedef.log" >&2
    echo "startup.sh: the locale ru_RU.UTF-8 is not generated and cannot be compiled here:" \
        "install Debian's locales package and generate it (dpkg-reconfigure locales)" >&2
    exit 1
}
if [ -n "${STARTUP_IN_RUSSIAN_ARCHIVE:-}" ]; then
    unset STARTUP_IN_RUSSIAN_ARCHIVE
elif ! has_russian && [ "$(id -u)" = 0 ] && command -v unshare >/dev/null; then
    archive="$work/archive/usr/lib/locale"
    mkdir -p "$archive"
    cp -a /usr/lib/locale/. "$archive"
    compile_russian --prefix="$work/archive" ru_RU.UTF-8
    echo "note: ru_RU.UTF-8 is not generated on this system; the run sees it in a copy of the" \
        "locale archive" >&2
    status=0
    unshare --mount --propagation private sh -c 'mount --bind "$1" /usr/lib/locale && shift && exec "$@"' \
        sh "$archive" env STARTUP_IN_RUSSIAN_ARCHIVE=1 bash "$0" "$@" || status=$?
    exit "$status"
fi
if ! has_russian; then
    mkdir "$work/locale"
    compile_russian "$work/locale/ru_RU.UTF-8"
    echo "note: ru_RU.UTF-8 is not generated on this system; the Russian case reads it from a" \
        "temporary LOCPATH (peak memory about 2 MiB higher than from the archive)" >&2
    # C.UTF-8 stays where the system keeps it.
    russian+=(LOCPATH="$work/locale:/usr/lib/locale")
fi

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
    { cat "$work/install.log" >&2; exit 1; }
lab="$work/prefix/bin/ampermetr"

screen_size() { xdpyinfo -display "$1" 2>/dev/null | awk '/dimensions:/ { print $2; exit }'; }
display=${DISPLAY:-}
if [ -z "$display" ] || [ "$(screen_size "$display")" != 2560x1600 ]; then
    display=
    for n in $(seq 70 99); do
        [ -e "/tmp/.X$n-lock" ] && continue
        # -noreset: the server outlives every client, so each run meets the same server.
        Xvfb ":$n" -screen 0 2560x1600x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            [ -n "$(screen_size ":$n")" ] && { display=":$n"; break; }
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        [ -n "$display" ] && break
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    [ -n "$display" ] || { echo "startup.sh: cannot start Xvfb" >&2; exit 1; }
fi

# What a pupil's X session has: none of the settings a test or the caller may have left.
clean=(env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI
    -u QT_AUTO_SCREEN_SCALE_FACTOR -u QT_ENABLE_HIGHDPI_SCALING -u QT_STYLE_OVERRIDE
    -u QT_QPA_PLATFORMTHEME -u LANGUAGE -u LC_ALL -u LOCPATH -u WAYLAND_DISPLAY
    -u XDG_SESSION_TYPE DISPLAY="$display")

# run CASE WHO [--idle S] -- PROGRAM, under the case's settings in $settings: appends the
# closer's figures to $work/CASE.WHO.FIGURE, one a line; WHO empty for a warm-up.
run() {
    local case=$1 who=$2
    shift 2
    if ! "${clean[@]}" "${settings[@]}" "$closer" "$@" >"$work/out" 2>"$work/err"; then
        echo "startup.sh: $case: $* failed:" >&2
        cat "$work/err" >&2
        exit 1
    fi
    [ -z "$who" ] && return
    local figure
    for figure in first_frame_ms cpu_ms maxrss_kib idle_cpu_ms; do
        sed -n "s/^$figure=//p" "$work/out" >>"$work/$case.$who.$figure"
    done
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {
    local case=$1
    # The first run of each pays for cold file and font caches.
    run "$case" "" -- "$lab"
    run "$case" "" -- "$bare"
    # Pairs, the one to go first taking turns, so drift of the machine's load touches both alike.
    for i in $(seq "$pairs"); do
        if [ $((i % 2)) -eq 1 ]; then
            run "$case" lab -- "$lab"
            run "$case" bare -- "$bare"
        else
            run "$case" bare -- "$bare"
            run "$case" lab -- "$lab"
        fi
    done
}

settings=("${russian[@]}")
measure ru
settings=(LANGUAGE=en)
measure en
settings=(QT_SCALE_FACTOR=2)
measure scale2
settings=()
run idle lab --idle 3 -- "$lab"

m() { median "$work/$1"; }
awk -v pairs="$pairs" \
    -v ruf="$(m ru.lab.first_frame_ms)" -v rubf="$(m ru.bare.first_frame_ms)" \
    -v ruc="$(m ru.lab.cpu_ms)" -v rubc="$(m ru.bare.cpu_ms)" \
    -v rum="$(m ru.lab.maxrss_kib)" -v rubm="$(m ru.bare.maxrss_kib)" \
    -v enf="$(m en.lab.first_frame_ms)" -v enbf="$(m en.bare.first_frame_ms)" \
    -v enc="$(m en.lab.cpu_ms)" -v enbc="$(m en.bare.cpu_ms)" \
    -v enm="$(m en.lab.maxrss_kib)" -v enbm="$(m en.bare.maxrss_kib)" \
    -v s2f="$(m scale2.lab.first_frame_ms)" -v s2bf="$(m scale2.bare.first_frame_ms)" \
    -v s2c="$(m scale2.lab.cpu_ms)" -v s2bc="$(m scale2.bare.cpu_ms)" \
    -v s2m="$(m scale2.lab.maxrss_kib)" -v s2bm="$(m scale2.bare.maxrss_kib)" \
    -v idle="$(m idle.lab.idle_cpu_ms)" '
function row(name, figure, unit) { printf "%-34s " (figure < 10 ? "%11.2f" : "%11.1f") (unit == "" ? "" : " " unit) "\n", name, figure }
function goal(text, met) { return "(goal " text ") " (met ? "met" : "missed") }
function show(c, f, bf, cpu, bcpu, mem, bmem, memgoal) {
    row("start-up " c " lab (median)", f, "ms")
    row("start-up " c " bare (median)", bf, "ms")
    row("start-up " c " lab / bare", f / bf, goal("<= 1.10", f / bf <= 1.10))
    row("cpu " c " lab (median)", cpu, "ms")
    row("cpu " c " bare (median)", bcpu, "ms")
    row("cpu " c " lab / bare", cpu / bcpu, "")
    row("peak memory " c " lab (median)", mem / 1024, "MiB")
    row("peak memory " c " bare (median)", bmem / 1024, "MiB")
    row("peak memory " c " lab - bare", (mem - bmem) / 1024,
        "MiB " goal("<= " memgoal " MiB", (mem - bmem) / 1024 <= memgoal))
}
BEGIN {
    show("ru", ruf, rubf, ruc, rubc, rum, rubm, 4)
    show("en", enf, enbf, enc, enbc, enm, enbm, 4)
    show("scale 2", s2f, s2bf, s2c, s2bc, s2m, s2bm, 8)
    row("start-up en / ru (lab)", enf / ruf, goal("<= 1.05", enf / ruf <= 1.05))
    row("idle cpu lab (3 s)", idle, "ms " goal("0", idle == 0))
}'
