// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/entry_validator.h"
#include "ui/filtered_edit.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

// BENCHMARK() registers each benchmark through a static object of Google Benchmark's.
// clazy:excludeall=non-pod-global-static

// Digits pasted whole into an empty answer field, or refused at their last character.
static QString pasted(const benchmark::State &state)
{
    QString text(state.range(0), u'7');
    if (state.range(1) != 0)
        text.back() = u'x';
    return text;
}

static void paste(benchmark::State &state)
{
    const QString text = pasted(state);
    lab::FilteredEdit field(&lab::decimal_comma_key, &lab::decimal_comma_key, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        // Unlike clear(), setText() also drops the undo history.
        field.setText(QString());
        state.ResumeTiming();
        benchmark::DoNotOptimize(field.insertWhole(text));
    }
}
BENCHMARK(paste)
    ->ArgNames({"chars", "refused"})
    ->ArgsProduct({{3000, 30000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The paste and the field's next frame, as the answer panel draws it.
static void paste_and_paint(benchmark::State &state)
{
    const QString text = pasted(state);
    lab::FilteredEdit field(&lab::decimal_comma_key, &lab::decimal_comma_key, nullptr);
    field.resize(49, 26);
    QImage frame(field.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        field.setText(QString());
        state.ResumeTiming();
        field.insertWhole(text);
        field.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(paste_and_paint)
    ->ArgNames({"chars", "refused"})
    ->Args({30000, 0})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
