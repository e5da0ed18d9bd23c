// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/bench_drawing.h"
#include "render/picture_sources.h"
#include "render/pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

// BENCHMARK() registers each benchmark through a static object of Google Benchmark's.
// clazy:excludeall=non-pod-global-static

// Paints the whole bench of a task at a display scale, as a page change or a plug does.
static void paint_bench(benchmark::State &state)
{
    const lab::Task task = lab::all_tasks[static_cast<size_t>(state.range(0) - 1)];
    const qreal scale = static_cast<qreal>(state.range(1));
    const lab::PictureSet pictures(scale, lab::render_translated_picture);
    QImage bench = lab::make_surface(lab::bench_surface_size, scale);
    lab::Bench lab_bench;
    lab_bench.choose_task(task);
    lab_bench.set_plug(lab::Plug::first, true);
    lab_bench.set_plug(lab::Plug::third, true);
    lab_bench.toggle_switch();
    for (auto _ : state) {
        QPainter painter(&bench);
        lab::paint_bench(painter, lab_bench, pictures);
        painter.end();
        benchmark::DoNotOptimize(bench.constBits());
    }
}
BENCHMARK(paint_bench)
    ->ArgNames({"task", "scale"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, lab::task_count, 1), {1, 2}})
    ->Unit(benchmark::kMicrosecond);

// What one 4 px step of the needle has the bench repaint: its old and new place.
static void needle_step(benchmark::State &state)
{
    const qreal scale = static_cast<qreal>(state.range(0));
    const lab::PictureSet pictures(scale, lab::render_translated_picture);
    QImage bench = lab::make_surface(lab::bench_surface_size, scale);
    // The bench as the lab starts, on task 1.
    const lab::Bench lab_bench;
    const QPoint needle = lab::needle_zero(lab::Task::first) - lab::bench_surface_origin;
    const QRect step(needle, QSize(10 + 4, 42));
    for (auto _ : state) {
        QPainter painter(&bench);
        painter.setClipRect(step);
        lab::paint_bench(painter, lab_bench, pictures);
        painter.end();
        benchmark::DoNotOptimize(bench.constBits());
    }
}
BENCHMARK(needle_step)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Makes the whole picture set and reads every picture, from the rasters built with the program
// at these ratios.
static void picture_set(benchmark::State &state)
{
    const qreal scale = static_cast<qreal>(state.range(0));
    for (auto _ : state) {
        const lab::PictureSet pictures(scale, lab::render_translated_picture);
        // Each picture is read when first shown: here all of them, as a visit to every page.
        for (const lab::PictureInfo &info : lab::picture_catalogue())
            benchmark::DoNotOptimize(pictures.picture(info.id).constBits());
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
