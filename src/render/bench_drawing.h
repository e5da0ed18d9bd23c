// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/bench.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <array>
#include <span>
#include <vector>

namespace lab {

class PictureSet;
enum class Picture;

enum class BenchItem { box, plug1, plug2, plug3, plug4, battery, power_switch, diagram, ammeter };

struct Placement
{
    BenchItem item;
    QPoint at; // top-left corner; the diagram is the task's picture, shown beside the bench
};

// A place where a wire is screwed on. The switch has a lug on each side; a task uses two of them.
enum class Terminal {
    battery_minus,
    battery_plus,
    switch_top,
    switch_bottom,
    switch_left,
    switch_right,
    ammeter_minus,
    ammeter_plus,
    box_left,
    box_right,
};

struct Wire
{
    Terminal from;
    Terminal to;
    std::vector<QPoint> points; // open polyline from `from` to `to`, drawn over the pictures
};

// What the bench shows of a task: where each item stands, how the wires run and which diagram
// goes beside the bench, its switch standing as the bench's does. The needle's zero and the value
// label's place follow from the ammeter's and the box's placements.
struct TaskLayout
{
    Task task;
    Picture diagram;                // the task's circuit diagram, switch open
    Picture diagram_closed;         // the same with the switch closed
    std::array<Placement, 9> items; // in drawing order
    std::array<Wire, 4> wires;
};

inline constexpr QSize bench_surface_size{641, 473};
// The bench surface's top-left corner in the bench frame, whose coordinates the needle and the
// value label use.
inline constexpr QPoint bench_surface_origin{8, 16};
// The needle's top-left from the ammeter picture's: its tip (columns 4 and 5) then stands under
// the scale's zero tick, one blank row below it.
inline constexpr QPoint needle_from_ammeter{20, 56};
// The value label's top-left from the box picture's: its digits end just left of the ohm sign.
inline constexpr QPoint label_from_box{92, 72};
inline constexpr QRgb wire_colour = 0xFFC0C0C0;
inline constexpr int wire_width = 3;

// The bench drawing's task table: one row for each task, in the order of the tasks. It is
// checked on first use, and a mistake in it stops the start (platform/build_mistake.h).
std::span<const TaskLayout> task_table();
const TaskLayout &task_layout(Task task);

// What is wrong with a task table, each mistake naming its task: a task without its row, an item
// without its place or with two, a wire of fewer than two points, two wires at one terminal, one
// diagram for two tasks or for both switch states. Nothing when the table is sound.
QStringList task_table_mistakes(std::span<const TaskLayout> rows);

// Where an item of a task's table stands on the bench surface.
QPoint placement(Task task, BenchItem item);

// The task's diagram with its switch open or closed, as the bench's switch stands.
Picture diagram_picture(Task task, bool switchOn);

// The needle's top-left at 0 A and the value label's top-left for a task, in the bench frame.
QPoint needle_zero(Task task);
QPoint value_label_position(Task task);
// Where the drawn switch of a task lies in the bench frame: all of it answers a click.
QRect switch_zone(Task task);

// A surface of the given logical size for the pictures' device pixel ratio.
QImage make_surface(QSize logicalSize, qreal devicePixelRatio);

// Paints the bench in `state` onto a painter over the bench's surface, in its logical pixels
// from its top-left corner: white ground, the task's pictures in drawing order, the wires over
// them. Only what lies in the painter's clip is drawn. The circuit diagram is not part of it: it
// is the task's picture, shown as it is.
void paint_bench(QPainter &painter, const Bench &state, const PictureSet &pictures);

// The bench in `state` on a new surface of its size at the set's pixel ratio.
QImage bench_image(const Bench &state, const PictureSet &pictures);

} // namespace lab
