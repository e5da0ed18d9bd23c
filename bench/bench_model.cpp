// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/answer_check.h"
#include "model/decimal_text.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <string_view>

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
    // Spaces, sign, comma and exponent in one text, worth -0.12345.
    for (auto _ : state)
        benchmark::DoNotOptimize(lab::parse_decimal("  -12,345e-2 "));
}
BENCHMARK(parse_decimal);

// The long texts a paste can bring, and the extremes of the range, where the exact arithmetic
// has the most digits to carry.
static void parse_decimal_hard(benchmark::State &state)
{
    static constexpr std::array<std::string_view, 4> texts{"9007199254740993",
        "1,7976931348623157e308", "4,9406564584124654e-324",
        "0,1000000000000000055511151231257827021181583404541015625"};
    const std::string_view text = texts[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(lab::parse_decimal(text));
}
BENCHMARK(parse_decimal_hard)->DenseRange(0, 3);

static void format_fixed(benchmark::State &state)
{
    static constexpr std::array<double, 3> values{0.22, 1e-300, 1.7976931348623157e308};
    const double value = values[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(lab::format_fixed(value, 3, 2));
}
BENCHMARK(format_fixed)->DenseRange(0, 2);

BENCHMARK_MAIN();
