#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs every benchmark of the release build and prints one table.
#   bench/run_all.sh [build-dir]     (default build/release)
set -euo pipefail
build=${1:-build/release}
cd "$(dirname "$0")/.."

xvfb_pid=
cleanup() { [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT

# The swing and start-up are measured in real X windows when Xvfb is there; the screen is large
# enough for the lab at display scale 2, and -noreset keeps the server the same for every client.
if command -v Xvfb >/dev/null; then
    for n in $(seq 70 99); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 2560x1600x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do xdpyinfo -display ":$n" >/dev/null 2>&1 && break; sleep 0.1; done
        export DISPLAY=":$n" QT_QPA_PLATFORM=xcb
        break
    done
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

printf '%-34s %14s\n' "benchmark" "time / figure"
printf '%-34s %14s\n' "---------" "-------------"
for b in bench_model bench_paint bench_paste; do
    QT_QPA_PLATFORM=offscreen "$build/bench/$b" --benchmark_format=csv 2>/dev/null |
        awk -F, 'NR > 1 && $1 !~ /^name/ { gsub(/"/, "", $1); printf "%-34s %11.1f %s\n", $1, $3, $5 }'
done
"$build/bench/swing_cpu" 5 2>/dev/null |
    awk '{ v = $NF == "%" ? $(NF-1) : $NF
           printf "%-34s %11s %% (goal <= 1.5 %%) %s\n", "swing cpu / wall (" ENVIRON["QT_QPA_PLATFORM"] ")", v, v + 0 <= 1.5 ? "met" : "missed" }'
# The start-up needs an X server: it times frames on it.
if [ -x "$build/bench/first_frame_closer" ] && [ -n "${DISPLAY:-}" ]; then
    bash bench/startup.sh "$build"
fi
