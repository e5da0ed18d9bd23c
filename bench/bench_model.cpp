// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/answer_check.h"
#include "model/decimal_text.h"

#include <benchmark/benchmark.h>

// BENCHMARK() registers each benchmark through a static object of Google Benchmark's.
// clazy:excludeall=non-pod-global-static

static void check_answer(benchmark::State &state)
{
    const int Rm = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(lab::check_answer({"0,05", "0,22", "2"}, Rm, lab::Meter::steady));
}
BENCHMARK(check_answer)->Arg(3)->Arg(10);

static void parse_decimal(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lab::parse_decimal("  -12,345e-2 "));
}
BENCHMARK(parse_decimal);

BENCHMARK_MAIN();
