#pragma once

#include "stend.h"

#include <QImage>
#include <QPoint>
#include <array>
#include <vector>

namespace lab {

class PictureSet;

enum class BenchItem { box, plug1, plug2, plug3, plug4, battery, power_switch, diagram, ammeter };

struct Placement
{
    BenchItem item;
    QPoint at; // top-left corner; the diagram goes to the diagram surface
};

struct TaskLayout
{
    std::array<Placement, 9> items;           // in drawing order
    std::array<std::vector<QPoint>, 4> wires; // open polylines, drawn over the pictures
};

inline constexpr QSize bench_surface_size{641, 473};
inline constexpr QSize diagram_surface_size{293, 165};
inline constexpr QRgb wire_colour = 0xFFC0C0C0;
inline constexpr int wire_width = 3;

// Placement and wiring of task 1..3.
const TaskLayout &task_layout(int task);

// A surface of the given logical size for the pictures' device pixel ratio.
QImage make_surface(QSize logicalSize, qreal devicePixelRatio);

// Redraws both surfaces completely for the bench state: every call starts from white.
void paint_bench(QImage &bench, QImage &diagram, const TStend &state, const PictureSet &pictures);

// The diagram surface as shown on the page: its white left out so the lines stand on the page.
QImage white_as_transparent(const QImage &surface);

} // namespace lab
