// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/bench_drawing.h"
#include "render/picture_sources.h"
#include "render/pictures.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// BENCHMARK() registers each benchmark through a static object of Google Benchmark's.
// clazy:excludeall=non-pod-global-static

// Redraws the bench of a task (both surfaces) at a display scale.
static void paint_st(benchmark::State &state)
{
    const lab::Task task = lab::all_tasks[static_cast<size_t>(state.range(0) - 1)];
    const qreal scale = static_cast<qreal>(state.range(1));
    const lab::PictureSet pictures(scale, lab::render_translated_picture);
    QImage bench = lab::make_surface(lab::bench_surface_size, scale);
    QImage diagram = lab::make_surface(lab::diagram_surface_size, scale);
    lab::TStend stend;
    lab::select_task(stend, task);
    stend.kl1 = stend.kl3 = 1;
    stend.vkl = 1;
    for (auto _ : state) {
        lab::paint_bench(bench, diagram, stend, pictures);
        benchmark::DoNotOptimize(bench.constBits());
    }
}
BENCHMARK(paint_st)
    ->ArgNames({"task", "scale"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, lab::task_count, 1), {1, 2}})
    ->Unit(benchmark::kMicrosecond);

// Rasterises the whole picture set, as the window does once at start-up.
static void picture_set(benchmark::State &state)
{
    const qreal scale = static_cast<qreal>(state.range(0));
    for (auto _ : state) {
        const lab::PictureSet pictures(scale, lab::render_translated_picture);
        benchmark::DoNotOptimize(&pictures);
    }
}
BENCHMARK(picture_set)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Rendering SVG text needs fonts, hence a GUI application (offscreen is enough).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
