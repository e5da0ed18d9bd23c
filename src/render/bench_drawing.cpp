// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/bench_drawing.h"

#include "platform/build_mistake.h"
#include "render/pictures.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <optional>
#include <set>

namespace lab {

namespace {

using enum BenchItem;
using enum Terminal;

// The tables read like the layout they come from: kept out of automatic formatting.
// clang-format off
const std::array task_rows{
// Ammeter between the switch and the box, at the top.
TaskLayout{
    .task = Task::first,
    .diagram = Picture::diagram_task1,
    .diagram_closed = Picture::diagram_task1_closed,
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
},
// Ammeter between the battery's plus and the box, at the bottom.
TaskLayout{
    .task = Task::second,
    .diagram = Picture::diagram_task2,
    .diagram_closed = Picture::diagram_task2_closed,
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
},
// Ammeter between the battery's minus and the switch; the battery moves to the right.
TaskLayout{
    .task = Task::third,
    .diagram = Picture::diagram_task3,
    .diagram_closed = Picture::diagram_task3_closed,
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
},
};

// Names for the table's mistakes, in the order of the enumerations: the items' names are also
// the list of every item a row places.
constexpr std::pair<BenchItem, const char *> item_names[]{
    {box, "box"}, {plug1, "plug 1"}, {plug2, "plug 2"}, {plug3, "plug 3"}, {plug4, "plug 4"},
    {battery, "battery"}, {power_switch, "switch"}, {diagram, "diagram"}, {ammeter, "ammeter"},
};
// Looked up by the enumerator's value in terminal_name(), so the entries have to stand in the
// order of Terminal; the assertion below keeps that at build time.
constexpr std::pair<Terminal, const char *> terminal_names[]{
    {battery_minus, "the battery's minus"}, {battery_plus, "the battery's plus"},
    {switch_top, "the switch's top"}, {switch_bottom, "the switch's bottom"},
    {switch_left, "the switch's left"}, {switch_right, "the switch's right"},
    {ammeter_minus, "the ammeter's minus"}, {ammeter_plus, "the ammeter's plus"},
    {box_left, "the box's left"}, {box_right, "the box's right"},
};
// clang-format on

template<typename Enumeration, std::size_t count>
constexpr bool named_in_order(
    const std::pair<Enumeration, const char *> (&names)[count], Enumeration last)
{
    // An entry's position must equal its enumerator's value, which is what lets a name be fetched
    // by plain indexing.
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(names[i].first) != i)
            return false;
    }
    // `last` has to be the enumeration's final value: ammeter is 8, so nine item names are wanted.
    // A new enumerator at the end needs its name in the list and its place in the assertion.
    return count == static_cast<std::size_t>(last) + 1;
}
static_assert(named_in_order(item_names, ammeter), "a name for every item, in order");
static_assert(named_in_order(terminal_names, box_right), "a name for every terminal, in order");

QString terminal_name(Terminal terminal)
{
    return QString::fromUtf8(terminal_names[static_cast<std::size_t>(terminal)].second);
}

QString task_text(Task task)
{
    return QString::fromStdString(task_name(task));
}

// The picture an item shows, or nothing when it is a plug that is not inserted.
std::optional<Picture> picture_of(BenchItem item, const Bench &state, const TaskLayout &layout)
{
    // A plug shares one picture with the other three, so only its placement tells them apart; a
    // plug that is out gives no picture and paint_bench() passes over it.
    const auto plug = [&state](Plug plug) {
        return state.plug(plug) ? std::optional(Picture::plug) : std::nullopt;
    };
    // There is no default case, so a compiler that checks enumeration switches can point out an
    // item added without a picture.
    switch (item) {
    case box: return Picture::resistance_box;
    case plug1: return plug(Plug::first);
    case plug2: return plug(Plug::second);
    case plug3: return plug(Plug::third);
    case plug4: return plug(Plug::fourth);
    case battery: return Picture::battery;
    case power_switch: return state.switch_on() ? Picture::switch_on : Picture::switch_off;
    case diagram: return state.switch_on() ? layout.diagram_closed : layout.diagram;
    case ammeter: return Picture::ammeter;
    }
    // Reached only by a value that is none of the enumerators.
    return std::nullopt;
}

} // namespace

// Collects the mistakes instead of ending at the first, so one failed start names them together.
// It reads only the rows handed to it and must not call task_table(), whose first call is still
// waiting for this check.
QStringList task_table_mistakes(std::span<const TaskLayout> rows)
{
    std::vector<Task> column;
    for (const TaskLayout &row : rows)
        column.push_back(row.task);
    QStringList mistakes;
    for (const std::string &mistake : task_column_mistakes(column))
        mistakes << QString::fromStdString(mistake);

    for (const TaskLayout &row : rows) {
        const QString task = task_text(row.task);
        for (const auto &[item, name] : item_names) {
            // A row has nine slots for nine items, so an item placed twice means another is left
            // out and both are reported. A row that lists only eight placements has its ninth slot
            // zeroed, which reads as a box at (0, 0) and is counted as a second box.
            const auto places = std::count_if(row.items.begin(), row.items.end(),
                [wanted = item](Placement p) { return p.item == wanted; });
            if (places == 0)
                mistakes
                    << QStringLiteral("%1: no place for the %2").arg(task, QString::fromUtf8(name));
            else if (places > 1)
                mistakes << QStringLiteral("%1: %2 places for the %3")
                                .arg(task)
                                .arg(places)
                                .arg(QString::fromUtf8(name));
        }
        // Fresh for each row, since different tasks may use the same terminals. Four wires have
        // eight ends, which must be eight of the ten terminals: the first task leaves the switch's
        // left and right free.
        std::set<Terminal> wired;
        for (std::size_t w = 0; w < row.wires.size(); ++w) {
            const Wire &wire = row.wires[w];
            // A wire left out of a row is an empty one: it has no points and is caught here, and
            // both its ends are battery_minus, so the loop below reports it too. Wires are counted
            // from 1 in the message.
            if (wire.points.size() < 2)
                mistakes
                    << QStringLiteral("%1: wire %2 has fewer than two points").arg(task).arg(w + 1);
            for (const Terminal terminal : {wire.from, wire.to}) {
                if (!wired.insert(terminal).second)
                    mistakes << QStringLiteral("%1: two wire ends at %2")
                                    .arg(task, terminal_name(terminal));
            }
        }
    }
    // Every diagram of the table, open and closed, shows one task in one switch state.
    std::vector<std::pair<Task, Picture>> diagrams;
    // Two entries for each row, so three rows give six diagrams to compare.
    for (const TaskLayout &row : rows) {
        diagrams.emplace_back(row.task, row.diagram);
        diagrams.emplace_back(row.task, row.diagram_closed);
    }
    // `b` starts after `a`, so a pair is compared once and no diagram with itself.
    for (std::size_t a = 0; a < diagrams.size(); ++a) {
        for (std::size_t b = a + 1; b < diagrams.size(); ++b) {
            const auto [task, diagram] = diagrams[a];
            if (diagram != diagrams[b].second)
                continue;
            const QString name = QString::fromUtf8(picture_info(diagram).name);
            // Both entries come from the same task when its open and closed diagrams are one
            // picture; otherwise two tasks share it.
            if (task == diagrams[b].first)
                mistakes << QStringLiteral("%1 shows the same diagram %2 with the switch open and "
                                           "closed")
                                .arg(task_text(task), name);
            else
                mistakes << QStringLiteral("%1 and %2 show the same diagram %3")
                                .arg(task_text(task), task_text(diagrams[b].first), name);
        }
    }
    return mistakes;
}

// The check hangs on a local static, so it runs on the first call alone, even when threads meet
// there. The rows hold vectors and are built while the program starts: a static initialiser in
// another source file may run before them and must not call this.
std::span<const TaskLayout> task_table()
{
    // Once, before anything is drawn or placed from it.
    [[maybe_unused]] static const bool checked = [] {
        // Comes back only when the list of mistakes is empty, because a mistake ends in qFatal.
        // Code that gets the table may therefore rely on its rules without testing them again.
        stop_on_mistakes("the bench drawing's task table", task_table_mistakes(task_rows));
        return true;
    }();
    return task_rows;
}

// Fetches the row through task_table(), not from task_rows, so that the check has run before a row
// is used. The reference stays valid for as long as the program runs.
const TaskLayout &task_layout(Task task)
{
    // The check has put the rows in the order of the tasks.
    return task_table()[static_cast<std::size_t>(task)];
}

// The point is on the bench surface, without bench_surface_origin: the first task's ammeter gives
// (222, 10). Callers that need the bench frame add the origin themselves, as the three functions
// below do.
QPoint placement(Task task, BenchItem item)
{
    // The check has given every item of every row exactly one place.
    const auto &items = task_layout(task).items;
    return std::find_if(items.begin(), items.end(), [item](Placement p) {
        return p.item == item;
    })->at;
}

Picture diagram_picture(Task task, bool switchOn)
{
    const TaskLayout &layout = task_layout(task);
    return switchOn ? layout.diagram_closed : layout.diagram;
}

// For the first task this is (8, 16) + (222, 10) + (20, 56) = (250, 82). Moving the ammeter in the
// table moves the needle's zero with it.
QPoint needle_zero(Task task)
{
    return bench_surface_origin + placement(task, BenchItem::ammeter) + needle_from_ammeter;
}

// For the first task this is (8, 16) + (250, 330) + (92, 72) = (350, 418).
QPoint value_label_position(Task task)
{
    return bench_surface_origin + placement(task, BenchItem::box) + label_from_box;
}

QRect switch_zone(Task task)
{
    // The size is taken from the switch_off picture in both states, so the zone stays the same
    // when the switch is thrown.
    return {bench_surface_origin + placement(task, BenchItem::power_switch),
        picture_info(Picture::switch_off).size};
}

QImage make_surface(QSize logicalSize, qreal devicePixelRatio)
{
    // QSize rounds the product to whole pixels: 641 x 473 at a ratio of 1.5 becomes 962 x 710.
    QImage surface(logicalSize * devicePixelRatio, QImage::Format_RGB32);
    // From here on a painter on this image works in logical pixels, which lets the table's
    // coordinates serve at any ratio.
    surface.setDevicePixelRatio(devicePixelRatio);
    // A new QImage has undefined contents until it is filled.
    surface.fill(Qt::white);
    return surface;
}

// The painter's state is not saved: it comes back with the wire pen and antialiasing set, so a
// caller that paints on must choose its own.
void paint_bench(QPainter &painter, const Bench &state, const PictureSet &pictures)
{
    // A step of the needle repaints a few hundred pixels: only what meets them is drawn.
    const QRect clip = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect()
                                             : QRect(QPoint(0, 0), bench_surface_size);
    painter.fillRect(clip, Qt::white);
    const TaskLayout &layout = task_layout(state.task());
    // Later items cover earlier ones. The plugs overlap the box's top edge and therefore have to
    // follow it in a row's list.
    for (const Placement &placement : layout.items) {
        if (placement.item == BenchItem::diagram)
            continue;
        const std::optional<Picture> picture = picture_of(placement.item, state, layout);
        if (!picture)
            continue;
        const QImage &image = pictures.picture(*picture);
        // The stored pixels are divided by the device pixel ratio first, since the placement and
        // the clip are in logical pixels. A picture that meets the clip is drawn whole and the
        // painter cuts it.
        if (QRect(placement.at, image.deviceIndependentSize().toSize()).intersects(clip))
            painter.drawImage(placement.at, image);
    }

    // A wire through pixel centres has its long edges on pixel boundaries at every whole scale,
    // so it stays crisp; only the rounded caps and joins are smoothed.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(
        QPen(QColor::fromRgb(wire_colour), wire_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The table's points name pixels, and half a pixel moves them to the centres: a level run at y
    // = 355 is centred on 355.5 and, 3 wide, fills the rows 354 to 356 exactly.
    const QPointF pixelCentre(0.5, 0.5);
    for (const Wire &wire : layout.wires) {
        QPolygonF line;
        for (const QPoint point : wire.points)
            line << QPointF(point) + pixelCentre;
        // The bounding box covers only the points. The margin of 3 takes in the half width of 1.5,
        // the round caps and the smoothed edge, and it gives a box with an area to a straight
        // wire, whose own has none and would meet nothing.
        if (line.boundingRect()
                .adjusted(-wire_width, -wire_width, wire_width, wire_width)
                .intersects(QRectF(clip)))
            painter.drawPolyline(line);
    }
}

QImage bench_image(const Bench &state, const PictureSet &pictures)
{
    QImage bench = make_surface(bench_surface_size, pictures.devicePixelRatio());
    QPainter painter(&bench);
    // The new painter has no clip, so the whole surface is painted.
    paint_bench(painter, state, pictures);
    // The painter has to let go of the image before it is returned; otherwise `bench` could be
    // moved from while still being painted on.
    painter.end();
    return bench;
}

} // namespace lab
