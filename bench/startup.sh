#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up time and peak memory of the lab window against a bare window of the same size.
#   bench/startup.sh BUILD_DIR        (rounds: STARTUP_ROUNDS, default 15)
# Uses DISPLAY / QT_QPA_PLATFORM as given; prints rows in the format of bench/run_all.sh.
set -euo pipefail
build=${1:?usage: bench/startup.sh BUILD_DIR}
rounds=${STARTUP_ROUNDS:-15}
lab="$build/bench/startup_probe"
bare="$build/bench/bare_window"
for probe in "$lab" "$bare"; do
    [ -x "$probe" ] || { echo "startup.sh: $probe not built" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# EPOCHREALTIME needs no child process, so the clock itself costs the two probes nothing.
now_us() { local t=$EPOCHREALTIME; echo "${t/[.,]/}"; }

# One whole-process run: appends wall microseconds to $2.time and peak KiB to $2.rss.
run() {
    local probe=$1 name=$2 start end
    start=$(now_us)
    if ! "$probe" >"$work/out" 2>"$work/err"; then
        echo "startup.sh: $probe failed:" >&2
        cat "$work/err" >&2
        exit 1
    fi
    end=$(now_us)
    [ -z "$name" ] && return
    echo $((end - start)) >>"$work/$name.time"
    sed -n 's/^maxrss_kib=//p' "$work/out" >>"$work/$name.rss"
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Warm-up: the first run of each pays for cold file and font caches.
run "$lab" ""
run "$bare" ""
# Alternating, so drift of the machine's load touches both alike.
for _ in $(seq "$rounds"); do
    run "$lab" lab
    run "$bare" bare
done

lab_us=$(median "$work/lab.time")
bare_us=$(median "$work/bare.time")
lab_kib=$(median "$work/lab.rss")
bare_kib=$(median "$work/bare.rss")
awk -v lab="$lab_us" -v bare="$bare_us" -v labk="$lab_kib" -v barek="$bare_kib" 'BEGIN {
    printf "%-34s %11.1f %s\n", "startup lab (median)", lab / 1000, "ms"
    printf "%-34s %11.1f %s\n", "startup bare window (median)", bare / 1000, "ms"
    printf "%-34s %11.2f %s\n", "startup ratio lab / bare", lab / bare, "(target <= 1.25)"
    printf "%-34s %11.1f %s\n", "peak memory lab", labk / 1024, "MiB"
    printf "%-34s %11.1f %s\n", "peak memory bare", barek / 1024, "MiB"
    printf "%-34s %11.1f %s\n", "memory over bare", (labk - barek) / 1024, "MiB (target <= 8 MiB)"
}'
