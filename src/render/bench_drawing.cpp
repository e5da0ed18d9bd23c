// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/bench_drawing.h"

#include "render/pictures.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <optional>

namespace lab {

namespace {

using enum BenchItem;
using enum Terminal;

// The tables read like the layout they come from: kept out of automatic formatting.
// clang-format off
// Ammeter between the switch and the box, at the top.
const TaskLayout task1{
    .items = {{
        {box, {250, 330}},
        {plug1, {289, 317}},
        {plug2, {333, 317}},
        {plug3, {376, 317}},
        {plug4, {420, 317}},
        {battery, {22, 312}},
        {power_switch, {30, 180}},
        {diagram, {0, 0}},
        {ammeter, {222, 10}},
    }},
    .wires = {{
        {battery_minus, switch_bottom, {{35, 355}, {10, 355}, {10, 295}, {80, 295}, {80, 277}}},
        {switch_top,    ammeter_minus, {{80, 184}, {80, 175}, {289, 175}, {289, 149}}},
        {battery_plus,  box_left,      {{175, 355}, {220, 355}, {220, 341}, {255, 341}}},
        {box_right,     ammeter_plus,  {{470, 340}, {548, 340}, {548, 179}, {405, 179}, {405, 149}}},
    }},
};

// Ammeter between the battery's plus and the box, at the bottom.
const TaskLayout task2{
    .items = {{
        {box, {290, 50}},
        {plug1, {329, 37}},
        {plug2, {373, 37}},
        {plug3, {416, 37}},
        {plug4, {460, 37}},
        {battery, {22, 312}},
        {power_switch, {30, 180}},
        {diagram, {0, 0}},
        {ammeter, {280, 250}},
    }},
    .wires = {{
        {battery_minus, switch_bottom, {{35, 355}, {10, 355}, {10, 295}, {80, 295}, {80, 277}}},
        {switch_top,    box_left,      {{80, 184}, {80, 61}, {295, 61}}},
        {battery_plus,  ammeter_plus,  {{175, 355}, {220, 355}, {220, 450}, {463, 450}, {463, 389}}},
        {ammeter_minus, box_right,     {{347, 389}, {347, 430}, {250, 430}, {250, 220},
                                        {570, 220}, {570, 61}, {512, 61}}},
    }},
};

// Ammeter between the battery's minus and the switch; the battery moves to the right.
const TaskLayout task3{
    .items = {{
        {box, {170, 40}},
        {plug1, {209, 27}},
        {plug2, {253, 27}},
        {plug3, {296, 27}},
        {plug4, {340, 27}},
        {power_switch, {30, 180}},
        {diagram, {0, 0}},
        {battery, {460, 312}},
        {ammeter, {160, 250}},
    }},
    .wires = {{
        {battery_minus, ammeter_minus, {{473, 355}, {450, 355}, {450, 455}, {228, 455}, {228, 390}}},
        {ammeter_plus,  switch_right,  {{342, 390}, {342, 430}, {420, 430}, {420, 230}, {130, 230}}},
        {switch_left,   box_left,      {{31, 230}, {14, 230}, {14, 51}, {174, 51}}},
        {box_right,     battery_plus,  {{392, 51}, {635, 51}, {635, 355}, {612, 355}}},
    }},
};

// clang-format on

// The picture an item shows, or nothing when it is a plug that is not inserted.
std::optional<Picture> picture_of(BenchItem item, const TStend &state)
{
    const auto plug = [](int inserted) {
        return inserted == 1 ? std::optional(Picture::Img_kluch) : std::nullopt;
    };
    switch (item) {
    case box: return Picture::Img_Rm;
    case plug1: return plug(state.kl1);
    case plug2: return plug(state.kl2);
    case plug3: return plug(state.kl3);
    case plug4: return plug(state.kl4);
    case battery: return Picture::Img_akum;
    case power_switch: return state.vkl == 1 ? Picture::Img_vk1 : Picture::Img_vk0;
    case diagram: return diagram_picture(state.zadanie);
    case ammeter: return Picture::Img_amp;
    }
    return std::nullopt;
}

} // namespace

const TaskLayout &task_layout(int task)
{
    switch (task) {
    case 2: return task2;
    case 3: return task3;
    default: return task1;
    }
}

Picture diagram_picture(int task)
{
    switch (task) {
    case 2: return Picture::Img_sh2;
    case 3: return Picture::Img_sh3;
    default: return Picture::Img_sh1;
    }
}

QPoint placement(int task, BenchItem item)
{
    const auto &items = task_layout(task).items;
    const auto found = std::find_if(
        items.begin(), items.end(), [item](const Placement &p) { return p.item == item; });
    return found->at;
}

QPoint needle_zero(int task)
{
    return bench_surface_origin + placement(task, BenchItem::ammeter) + needle_from_ammeter;
}

QPoint value_label_position(int task)
{
    return bench_surface_origin + placement(task, BenchItem::box) + label_from_box;
}

void select_task(TStend &bench, int task)
{
    select_task(bench, task, needle_zero(task).x());
}

QImage make_surface(QSize logicalSize, qreal devicePixelRatio)
{
    QImage surface(logicalSize * devicePixelRatio, QImage::Format_RGB32);
    surface.setDevicePixelRatio(devicePixelRatio);
    surface.fill(Qt::white);
    return surface;
}

void paint_bench(QImage &bench, QImage &diagram, const TStend &state, const PictureSet &pictures)
{
    bench.fill(Qt::white);
    diagram.fill(Qt::white);

    QPainter onBench(&bench);
    QPainter onDiagram(&diagram);
    const TaskLayout &layout = task_layout(state.zadanie);
    for (const Placement &placement : layout.items) {
        const std::optional<Picture> picture = picture_of(placement.item, state);
        if (!picture)
            continue;
        QPainter &painter = placement.item == BenchItem::diagram ? onDiagram : onBench;
        painter.drawImage(placement.at, pictures.picture(*picture));
    }

    // A wire through pixel centres has its long edges on pixel boundaries at every whole scale,
    // so it stays crisp; only the rounded caps and joins are smoothed.
    onBench.setRenderHint(QPainter::Antialiasing, true);
    onBench.setPen(
        QPen(QColor::fromRgb(wire_colour), wire_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF pixelCentre(0.5, 0.5);
    for (const Wire &wire : layout.wires) {
        QPolygonF line;
        for (const QPoint point : wire.points)
            line << QPointF(point) + pixelCentre;
        onBench.drawPolyline(line);
    }
}

QImage white_as_transparent(const QImage &surface)
{
    QImage shown = surface.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (line[x] == 0xFFFFFFFF)
                line[x] = 0;
        }
    }
    return shown;
}

} // namespace lab
