// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "render/bench_drawing.h"
#include "render/pictures.h"
#include "tasks.h"

#include <QPainter>
#include <QTest>
#include <array>
#include <cmath>
#include <set>
#include <vector>

using lab::Bench;
using lab::BenchItem;
using lab::Picture;
using lab::Plug;
using lab::Task;
using lab::TaskLayout;
using lab::Terminal;

namespace {

// Both are fully opaque, and the tests compare them exactly with QImage::pixel(), so a pixel with
// less alpha or blended by smoothing does not match.
constexpr QRgb silver = 0xFFC0C0C0;
constexpr QRgb white = 0xFFFFFFFF;

struct Surfaces
{
    QImage bench;
    QImage diagram;
};

// The bench as drawn, and the diagram the window shows beside it: its task's picture, with the
// switch as the bench has it.
Surfaces draw(const Bench &state, const lab::PictureSet &pictures)
{
    return {lab::bench_image(state, pictures),
        pictures.picture(lab::diagram_picture(state.task(), state.switch_on()))};
}

// The task comes first, because choosing a task opens the switch; toggling before it would be
// undone. A new bench has its switch open, so a single toggle closes it.
Bench bench(Task task, std::initializer_list<Plug> plugs = {}, bool switchOn = false)
{
    Bench state;
    state.choose_task(task);
    for (const Plug plug : plugs)
        state.set_plug(plug, true);
    if (switchOn)
        state.toggle_switch();
    return state;
}

// The picture shows at `at`: its opaque pixels inside `inner` (picture coordinates) are found on
// the surface unchanged.
bool pictureAt(const QImage &surface, const QImage &picture, QPoint at, QRect inner)
{
    // Assumes a ratio of 1, where a picture coordinate is also a device pixel. With `at` (250,
    // 330) and `inner` starting at (20, 20), the first pixel compared is (270, 350) on the
    // surface. Pixels that are not fully opaque are skipped, since the background blends into
    // them.
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) == 255 && surface.pixel(at + QPoint(x, y)) != p) {
                // Gives the place in the picture's own coordinates, which the caller's QVERIFY
                // cannot show.
                qWarning("picture differs at %d,%d", x, y);
                return false;
            }
        }
    }
    return true;
}

// Where a terminal's wire meets it, in the coordinates of the picture it belongs to.
struct FixedPoint
{
    BenchItem picture;
    QPoint at;
};

// The switch has four points because the tasks wire it differently: at its top and bottom, or at
// its sides. The values are pixels of the picture at ratio 1, so they must be measured again when
// a picture is redrawn with its terminals elsewhere.
FixedPoint fixed_point(Terminal terminal)
{
    using enum Terminal;
    switch (terminal) {
    case battery_minus: return {BenchItem::battery, {13, 43}};
    case battery_plus: return {BenchItem::battery, {153, 43}};
    case switch_top: return {BenchItem::power_switch, {50, 4}};
    case switch_bottom: return {BenchItem::power_switch, {50, 97}};
    case switch_left: return {BenchItem::power_switch, {1, 50}};
    case switch_right: return {BenchItem::power_switch, {100, 50}};
    case ammeter_minus: return {BenchItem::ammeter, {67, 139}};
    case ammeter_plus: return {BenchItem::ammeter, {183, 139}};
    case box_left: return {BenchItem::box, {5, 11}};
    case box_right: return {BenchItem::box, {221, 11}};
    }
    return {};
}

// Terminals of one device share a name. wiresCloseOneSeriesLoop() relies on that to get from the
// terminal where the current enters to the one where it leaves. Compare symbol_of(), which keeps
// the battery's two ends apart.
QString device(Terminal terminal)
{
    using enum Terminal;
    switch (terminal) {
    case battery_minus:
    case battery_plus: return QStringLiteral("battery");
    case switch_top:
    case switch_bottom:
    case switch_left:
    case switch_right: return QStringLiteral("switch");
    case ammeter_minus:
    case ammeter_plus: return QStringLiteral("ammeter");
    case box_left:
    case box_right: return QStringLiteral("box");
    }
    return {};
}

// The symbols of a diagram; each area holds its symbol with the signs and letters beside it.
enum Symbol { minus_plate, plus_plate, switch_symbol, ammeter_symbol, resistor, symbol_count };
using SymbolAreas = std::array<QRect, symbol_count>;

// clang-format off
// x, y, width, height in diagram pixels.
const std::pair<Picture, SymbolAreas> diagram_areas[]{
    //                 minus plate         plus plate          switch            ammeter             resistor
    {Picture::diagram_task1, {{{ 76, 116, 22, 40}, { 98, 116, 22, 40}, {14, 64, 24, 38}, {130,   8, 35, 36}, {178, 112, 48, 40}}}},
    {Picture::diagram_task2, {{{ 76, 116, 22, 40}, { 98, 116, 22, 40}, {14, 64, 24, 38}, {173, 122, 35, 36}, {178,   0, 48, 38}}}},
    {Picture::diagram_task3, {{{128, 116, 22, 40}, {150, 116, 22, 40}, {14, 40, 24, 38}, { 14,  92, 35, 36}, {123,   0, 48, 38}}}},
    // With the switch closed, every symbol where it was.
    {Picture::diagram_task1_closed, {{{ 76, 116, 22, 40}, { 98, 116, 22, 40}, {14, 64, 24, 38}, {130,   8, 35, 36}, {178, 112, 48, 40}}}},
    {Picture::diagram_task2_closed, {{{ 76, 116, 22, 40}, { 98, 116, 22, 40}, {14, 64, 24, 38}, {173, 122, 35, 36}, {178,   0, 48, 38}}}},
    {Picture::diagram_task3_closed, {{{128, 116, 22, 40}, {150, 116, 22, 40}, {14, 40, 24, 38}, { 14,  92, 35, 36}, {123,   0, 48, 38}}}},
};

// The switch's two contacts in each task's diagram: the blade turns about the first.
const std::pair<Task, std::pair<QPoint, QPoint>> switch_contacts[]{
    {Task::first,  {{31, 96}, {31, 70}}},
    {Task::second, {{31, 96}, {31, 70}}},
    {Task::third,  {{31, 72}, {31, 46}}},
};
// clang-format on

std::pair<QPoint, QPoint> contacts_of(Task task)
{
    // A task without a row gives two points at (0, 0).
    for (const auto &[row, contacts] : switch_contacts) {
        if (row == task)
            return contacts;
    }
    return {};
}

// The result points into the static table and stays valid for the whole run. The loop must bind by
// reference: with a copy, the address returned would be that of a local. A picture without a row
// gives nullptr.
const SymbolAreas *areas_of(Picture diagram)
{
    for (const auto &[picture, areas] : diagram_areas) {
        if (picture == diagram)
            return &areas;
    }
    return nullptr;
}

// Indexed by Symbol, so the order must follow the enum.
const char *const symbol_names[symbol_count]{
    "minus plate", "plus plate", "switch", "ammeter", "resistor"};

// The battery's terminals map to two different symbols, so a diagram with its battery the wrong
// way round does not match the wires. The final return is one past the last symbol and must not be
// used as an index into symbol_names.
Symbol symbol_of(Terminal terminal)
{
    using enum Terminal;
    switch (terminal) {
    case battery_minus: return minus_plate;
    case battery_plus: return plus_plate;
    case switch_top:
    case switch_bottom:
    case switch_left:
    case switch_right: return switch_symbol;
    case ammeter_minus:
    case ammeter_plus: return ammeter_symbol;
    case box_left:
    case box_right: return resistor;
    }
    return symbol_count;
}

// A point outside the image counts as no ink, which lets the searches below step over the edge
// without a check of their own. The alpha test is needed because a fully transparent pixel reads
// as black: its grey value is 0, yet nothing is drawn there.
bool ink(const QImage &diagram, QPoint p)
{
    if (!diagram.rect().contains(p))
        return false;
    const QRgb pixel = diagram.pixel(p);
    return qAlpha(pixel) >= 128 && qGray(pixel) < 100;
}

// Gives the index of the first area that holds the point, or -1. In task 1 the minus plate's area
// covers x 76 to 97 and the plus plate's begins at 98, so (97, 120) gives 0 and (98, 120) gives 1.
int area_at(const SymbolAreas &areas, QPoint p)
{
    for (int i = 0; i < symbol_count; ++i) {
        if (areas[size_t(i)].contains(p))
            return i;
    }
    return -1;
}

// The connected runs of ink outside every area, each as the set of areas whose ink it touches.
std::vector<std::set<int>> line_segments(const QImage &diagram, const SymbolAreas &areas)
{
    // A flood fill from each ink pixel that is outside the areas and not yet seen. `seen` is set
    // when a pixel is put on the stack, so it goes there once. Ink inside an area is not marked,
    // because several lines may end at the same symbol.
    std::vector<std::set<int>> segments;
    std::vector<bool> seen(size_t(diagram.width()) * size_t(diagram.height()), false);
    const auto index
        = [&](QPoint p) { return size_t(p.y()) * size_t(diagram.width()) + size_t(p.x()); };
    for (int y = 0; y < diagram.height(); ++y) {
        for (int x = 0; x < diagram.width(); ++x) {
            const QPoint start(x, y);
            // Pixels inside the areas are no starting points: symbols, signs and letters are not
            // lines.
            if (seen[index(start)] || !ink(diagram, start) || area_at(areas, start) >= 0)
                continue;
            std::set<int> joined;
            std::vector<QPoint> open{start};
            seen[index(start)] = true;
            while (!open.empty()) {
                const QPoint p = open.back();
                open.pop_back();
                // Diagonal neighbours count too, so a line that steps sideways by one pixel stays
                // in one piece.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        // ink() has to be asked first: it rejects points outside the image, for
                        // which index() would give a place outside `seen` or in another row.
                        if (!ink(diagram, q) || seen[index(q)])
                            continue;
                        // The fill notes the symbol and stops at its border. If it went on through
                        // the symbol's ink, the lines on both sides would run together into one
                        // segment.
                        if (const int area = area_at(areas, q); area >= 0) {
                            joined.insert(area);
                            continue;
                        }
                        seen[index(q)] = true;
                        open.push_back(q);
                    }
                }
            }
            // Also kept when it touches no area or just one, so that the caller sees a loose line
            // and can fail on it.
            segments.push_back(joined);
        }
    }
    return segments;
}

// The smaller index goes first, so the direction of a wire does not matter: (resistor, plus plate)
// and (plus plate, resistor) both give "plus plate - resistor".
QString pair_name(int a, int b)
{
    return QStringLiteral("%1 - %2").arg(
        QLatin1String(symbol_names[qMin(a, b)]), QLatin1String(symbol_names[qMax(a, b)]));
}

// The solid upright bar in an area: every column whose ink runs at least 12 px down, taller than
// any sign; empty when those columns do not fill one rectangle.
QRect upright_bar(const QImage &diagram, QRect area)
{
    // Starts as a null rectangle, and uniting with it gives the other rectangle unchanged. If no
    // column qualifies it stays null, the check below has nothing to walk, and the caller gets a
    // width of 0.
    QRect bar;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            int end = y;
            while (end <= area.bottom() && ink(diagram, {x, end}))
                ++end;
            // `end` is the first row past the run. Ink in rows 120 to 133 stops at 134, and 134 -
            // 120 = 14 is long enough; a sign's shorter stroke is passed over.
            if (end - y >= 12)
                bar |= QRect(x, y, 1, end - y);
            // Continues behind the run. The pixel at `end` is no ink or lies below the area, so it
            // does no harm that ++y skips it.
            y = end;
        }
    }
    // The united rectangle may span gaps, for instance between two separate bars or where columns
    // differ in height. One pixel without ink is enough to reject it.
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
        for (int x = bar.left(); x <= bar.right(); ++x) {
            if (!ink(diagram, {x, y}))
                return {};
        }
    }
    return bar;
}

} // namespace

// Checks drawn benches and diagrams pixel by pixel, along with the task table behind them. The
// tests build a Bench, draw it through draw() and compare the result with the single pictures,
// with fixed colours, or with the wires in the table. Most coordinates are bench pixels at ratio
// 1, so moving something in the table means changing them here as well.
class TstBenchDrawing : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    // Runs once, before the tests. The set is shared because the tests only read from it; those
    // that need another ratio build their own.
    void initTestCase()
    {
        m_pictures = std::make_unique<lab::PictureSet>(1.0, lab::scaled_from_baked);
    }
    void startUpBench();
    void taskTableMistakesAreNamed_data();
    void taskTableMistakesAreNamed();
    void wiresAreSilverPolylines_data();
    void wiresAreSilverPolylines();
    void positionsFollowThePlacementTable_data();
    void positionsFollowThePlacementTable();
    void wiresEndAtTheirTerminals_data();
    void wiresEndAtTheirTerminals();
    void wiresCloseOneSeriesLoop_data();
    void wiresCloseOneSeriesLoop();
    void diagramJoinsWhatTheBenchWires_data();
    void diagramJoinsWhatTheBenchWires();
    void closedDiagramDiffersOnlyAtTheSwitch_data();
    void closedDiagramDiffersOnlyAtTheSwitch();
    void diagramSwitchJoinsItsContactsWhenClosed_data();
    void diagramSwitchJoinsItsContactsWhenClosed();
    void plugsOnlyWhereInserted();
    void taskThreeMovesBatteryAndAmmeter();
    void switchPictureFollowsPower();
    void diagramFollowsTask_data();
    void diagramFollowsTask();
    void everyCallStartsFromWhite();
    void clippedPaintMatchesTheWhole_data();
    void clippedPaintMatchesTheWhole();
    void needleOverFaceShowsOnlyTheSpike();
    void plugOverBoxLeavesBoxVisible();
    void diagramWhiteIsLeftOut();
    void doubleScaleKeepsLayoutWithTwiceThePixels();

private:
    // Returns a QImage that shares its pixels with the set. A test may paint on its copy, which
    // then gets pixels of its own, and the set stays as it was.
    QImage image(Picture picture) const { return m_pictures->picture(picture); }
    std::unique_ptr<lab::PictureSet> m_pictures;
};

void TstBenchDrawing::startUpBench()
{
    const Surfaces s = draw(Bench{}, *m_pictures);
    QCOMPARE(s.bench.size(), QSize(641, 473));
    QCOMPARE(s.diagram.size(), QSize(293, 165));

    // The inner rectangles leave out the rims where wires meet the pictures, since wires are drawn
    // on top. The switch's terminals at (50, 4), (50, 97), (1, 50) and (100, 50), for example, all
    // lie outside columns 5 to 94 and rows 10 to 94.
    QVERIFY(pictureAt(s.bench, image(Picture::resistance_box), {250, 330}, {20, 20, 188, 100}));
    QVERIFY(pictureAt(s.bench, image(Picture::battery), {22, 312}, {20, 50, 120, 90}));
    QVERIFY(pictureAt(s.bench, image(Picture::switch_off), {30, 180}, {5, 10, 90, 85}));
    QVERIFY(pictureAt(s.bench, image(Picture::ammeter), {222, 10}, {0, 0, 248, 130}));
    QVERIFY(pictureAt(s.diagram, image(Picture::diagram_task1), {0, 0}, {0, 0, 293, 165}));
    // No plug: above the box's top edge, where a plug head would be, the bench is white.
    for (const int x : {297, 341, 384, 428})
        QCOMPARE(s.bench.pixel(x, 322), white);
    // Away from everything.
    for (const QPoint p : {QPoint(5, 5), QPoint(600, 450), QPoint(150, 100), QPoint(620, 200)})
        QCOMPARE(s.bench.pixel(p), white);
}

void TstBenchDrawing::taskTableMistakesAreNamed_data()
{
    QTest::addColumn<QList<TaskLayout>>("rows");
    QTest::addColumn<QStringList>("mistakes");
    const QList<TaskLayout> table(lab::task_table().begin(), lab::task_table().end());
    // Gives `change` a fresh copy of the real table, so a row's mistake does not carry over to the
    // rows after it.
    const auto changed = [&](auto change) {
        QList<TaskLayout> rows = table;
        change(rows);
        return rows;
    };

    QTest::addRow("the lab's table") << table << QStringList{};
    QTest::addRow("a row missing")
        << changed([](auto &rows) { rows.removeAt(1); }) << QStringList{"no row for task 2"};
    // Two rows have changed places, but one message is expected, for the first row that is out of
    // order.
    QTest::addRow("rows out of order")
        << changed([](auto &rows) { rows.swapItemsAt(0, 1); })
        << QStringList{"row 1 is task 2, not task 1: the rows go in the order of the tasks"};
    // The last item of task 3 is the ammeter. Turning it into a second box makes two mistakes at
    // once: the box is placed twice and the ammeter not at all.
    QTest::addRow("an item placed instead of another")
        << changed([](auto &rows) { rows[2].items.back().item = BenchItem::box; })
        << QStringList{"task 3: 2 places for the box", "task 3: no place for the ammeter"};
    // The messages count from 1 where the indexes count from 0: rows[0].wires[1] is wire 2 of task
    // 1.
    QTest::addRow("a wire of one point")
        << changed([](auto &rows) { rows[0].wires[1].points.resize(1); })
        << QStringList{"task 1: wire 2 has fewer than two points"};
    QTest::addRow("two wires at one terminal")
        << changed([](auto &rows) { rows[1].wires[3].from = Terminal::battery_plus; })
        << QStringList{"task 2: two wire ends at the battery's plus"};
    QTest::addRow("one diagram for two tasks")
        << changed([](auto &rows) { rows[2].diagram = Picture::diagram_task2; })
        << QStringList{"task 2 and task 3 show the same diagram Img_sh2"};
    QTest::addRow("one closed diagram for two tasks")
        << changed([](auto &rows) { rows[0].diagram_closed = Picture::diagram_task3_closed; })
        << QStringList{"task 1 and task 3 show the same diagram Img_sh3_on"};
    // Open and closed diagrams are compared across tasks with one another too, not just open with
    // open and closed with closed.
    QTest::addRow("another task's open diagram as a closed one")
        << changed([](auto &rows) { rows[1].diagram_closed = Picture::diagram_task1; })
        << QStringList{"task 1 and task 2 show the same diagram Img_sh1"};
    QTest::addRow("one diagram for both switch states")
        << changed([](auto &rows) { rows[1].diagram_closed = rows[1].diagram; })
        << QStringList{"task 2 shows the same diagram Img_sh2 with the switch open and closed"};
}

void TstBenchDrawing::taskTableMistakesAreNamed()
{
    QFETCH(QList<TaskLayout>, rows);
    QFETCH(QStringList, mistakes);
    // Compares the whole list, so an extra message, a missing one or another order fails.
    QCOMPARE(lab::task_table_mistakes(rows), mistakes);
}

void TstBenchDrawing::wiresAreSilverPolylines_data()
{
    QTest::addColumn<Task>("task");
    for (const TaskLayout &row : lab::task_table())
        lab::test::taskRow(row.task);
}

void TstBenchDrawing::wiresAreSilverPolylines()
{
    QFETCH(Task, task);
    // Draws with a plug in and the switch closed; the wires must still lie on top.
    const Surfaces s = draw(bench(task, {Plug::first}, true), *m_pictures);
    const lab::TaskLayout &layout = lab::task_layout(task);
    for (const lab::Wire &w : layout.wires) {
        const std::vector<QPoint> &wire = w.points;
        for (size_t i = 1; i < wire.size(); ++i) {
            const QPoint a = wire[i - 1];
            const QPoint b = wire[i];
            // One pixel along the segment, from the signs of the differences: from (30, 295) to
            // (80, 295) it is (1, 0), and `across` is (0, 1). The loop below ends when p meets b
            // exactly, so the segments must run horizontally or vertically.
            const QPoint step((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
            const QPoint across(step.y(), step.x());
            // Every pixel of the segment, three pixels wide, lies over the pictures; the ends
            // are rounded.
            QCOMPARE(s.bench.pixel(a), silver);
            for (QPoint p = a + step; p != b; p += step) {
                for (const int d : {-1, 0, 1}) {
                    const QPoint q = p + across * d;
                    QVERIFY2(s.bench.pixel(q) == silver,
                        qPrintable(QStringLiteral("%1,%2").arg(q.x()).arg(q.y())));
                }
            }
            QCOMPARE(s.bench.pixel(b), silver);
            // Three pixels, not more, where the segment is long enough to have a middle.
            const QPoint middle = a + step * (qMax(qAbs(b.x() - a.x()), qAbs(b.y() - a.y())) / 2);
            // A segment one pixel long has its middle at a, by integer division, and is skipped.
            // Two pixels off the centre line lies just outside a width of three. One side without
            // silver is enough, because another wire may join on the other side.
            if (middle != a && middle != b) {
                QVERIFY(s.bench.pixel(middle + across * 2) != silver
                    || s.bench.pixel(middle - across * 2) != silver);
            }
        }
    }
}

void TstBenchDrawing::positionsFollowThePlacementTable_data()
{
    // The lab's task table: needle zero and value label in the bench frame.
    QTest::addColumn<Task>("task");
    QTest::addColumn<QPoint>("needle");
    QTest::addColumn<QPoint>("label");
    lab::test::taskRow(Task::first) << QPoint(250, 82) << QPoint(350, 418);
    lab::test::taskRow(Task::second) << QPoint(308, 322) << QPoint(390, 138);
    lab::test::taskRow(Task::third) << QPoint(188, 322) << QPoint(270, 128);
}

void TstBenchDrawing::positionsFollowThePlacementTable()
{
    QFETCH(Task, task);
    QFETCH(QPoint, needle);
    QFETCH(QPoint, label);
    QCOMPARE(lab::needle_zero(task), needle);
    QCOMPARE(lab::value_label_position(task), label);
    // From another task, the switch closed and the needle at its reading: the choice puts the
    // needle on the new ammeter's zero and opens the switch.
    Bench state;
    // Starts from a different task in each case, so that choosing the task is a real change: task
    // 1 is reached from task 2, the others from task 1.
    state.choose_task(task == Task::first ? Task::second : Task::first);
    state.toggle_switch();
    state.settle_needle();
    state.choose_task(task);
    // Zero position plus offset must equal the zero position itself, so the offset the needle had
    // in the old task must be gone.
    QCOMPARE(lab::needle_zero(state.task()).x() + state.needle_offset(), needle.x());
    QCOMPARE(state.task(), task);
    QVERIFY(!state.switch_on());
    // The needle starts where task 1 puts it.
    const Bench start;
    QCOMPARE(lab::needle_zero(start.task()).x() + start.needle_offset(),
        lab::needle_zero(Task::first).x());
}

void TstBenchDrawing::wiresEndAtTheirTerminals_data()
{
    // Calling another test's data function adds its column and rows to this test.
    wiresAreSilverPolylines_data();
}

void TstBenchDrawing::wiresEndAtTheirTerminals()
{
    QFETCH(Task, task);
    const lab::TaskLayout &layout = lab::task_layout(task);
    // A terminal lies at its picture's place plus its point within the picture. In task 1 the box
    // is at (250, 330), so its left terminal (5, 11) is at (255, 341) on the bench.
    const auto where = [&](Terminal terminal) {
        const FixedPoint fixed = fixed_point(terminal);
        return lab::placement(task, fixed.picture) + fixed.at;
    };
    for (const lab::Wire &wire : layout.wires) {
        // Pairs each terminal with its own end of the polyline: `from` belongs to the first point,
        // `to` to the last.
        for (const auto &[terminal, end] :
            {std::pair(wire.from, wire.points.front()), std::pair(wire.to, wire.points.back())}) {
            // Up to two pixels off on each axis still counts as meeting the terminal.
            const QPoint off = end - where(terminal);
            QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2,
                qPrintable(QStringLiteral("%1 end %2,%3 is %4,%5 off its terminal")
                        .arg(device(terminal))
                        .arg(end.x())
                        .arg(end.y())
                        .arg(off.x())
                        .arg(off.y())));
        }
    }
}

void TstBenchDrawing::wiresCloseOneSeriesLoop_data()
{
    // Where each task puts the ammeter in the loop.
    QTest::addColumn<Task>("task");
    // The devices in the order the current passes them after leaving the battery's plus; the
    // battery itself is not listed.
    QTest::addColumn<QStringList>("fromPlus");
    lab::test::taskRow(Task::first) << QStringList{"box", "ammeter", "switch"};
    lab::test::taskRow(Task::second) << QStringList{"ammeter", "box", "switch"};
    lab::test::taskRow(Task::third) << QStringList{"box", "switch", "ammeter"};
}

void TstBenchDrawing::wiresCloseOneSeriesLoop()
{
    QFETCH(Task, task);
    QFETCH(QStringList, fromPlus);
    const auto &wires = lab::task_layout(task).wires;

    // Follow the current from the battery's plus: along a wire, through the device it reaches,
    // out of that device's other terminal, until it comes back to the battery.
    QStringList passed;
    Terminal at = Terminal::battery_plus;
    const lab::Wire *along = nullptr;
    // Bounded by the number of wires, so a ring that misses the battery ends too; its list of
    // devices then fails the comparison at the end. A good loop through three devices takes four
    // steps and leaves by the break.
    for (size_t step = 0; step < wires.size(); ++step) {
        // Leaves out the wire just followed, compared by address, so the walk cannot turn back
        // along it.
        const auto next = std::find_if(wires.begin(), wires.end(),
            [&](const lab::Wire &w) { return &w != along && (w.from == at || w.to == at); });
        QVERIFY(next != wires.end());
        along = &*next;
        // A wire may be listed in either direction; the current enters at whichever end it did not
        // come from.
        const Terminal in = along->from == at ? along->to : along->from;
        if (device(in) == QLatin1String("battery")) {
            QCOMPARE(in, Terminal::battery_minus);
            break;
        }
        passed << device(in);
        // The current enters the ammeter at its plus.
        if (device(in) == QLatin1String("ammeter"))
            QCOMPARE(in, Terminal::ammeter_plus);
        // Counts the other wire ends at this device. None would be a dead end and two a branch; a
        // series loop has exactly one, and the walk goes on from there.
        int outs = 0;
        for (const lab::Wire &w : wires) {
            for (const Terminal t : {w.from, w.to}) {
                if (&w != along && device(t) == device(in)) {
                    at = t;
                    ++outs;
                }
            }
        }
        QCOMPARE(outs, 1);
    }
    QCOMPARE(passed, fromPlus);
}

void TstBenchDrawing::diagramJoinsWhatTheBenchWires_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<bool>("switchOn");
    // Both switch states are checked for each task, since each has a diagram of its own.
    for (const TaskLayout &row : lab::task_table()) {
        for (const bool on : {false, true}) {
            QTest::addRow("task %d, switch %s", lab::task_number(row.task), on ? "closed" : "open")
                << row.task << on;
        }
    }
}

void TstBenchDrawing::diagramJoinsWhatTheBenchWires()
{
    QFETCH(Task, task);
    QFETCH(bool, switchOn);
    const Picture diagram = lab::diagram_picture(task, switchOn);
    const QImage picture = m_pictures->picture(diagram);
    const SymbolAreas *found = areas_of(diagram);
    QVERIFY2(found != nullptr,
        qPrintable(QStringLiteral("no symbol areas for the diagram %1")
                .arg(QLatin1String(lab::picture_info(diagram).name))));
    const SymbolAreas &areas = *found;

    // The battery's minus is the short thick plate, its plus the long thin one.
    const QRect minus = upright_bar(picture, areas[minus_plate]);
    QVERIFY2(
        minus.width() >= 4 && minus.width() <= 6 && minus.height() >= 12 && minus.height() <= 16,
        qPrintable(QStringLiteral("minus plate %1 x %2").arg(minus.width()).arg(minus.height())));
    const QRect plus = upright_bar(picture, areas[plus_plate]);
    QVERIFY2(plus.width() >= 1 && plus.width() <= 3 && plus.height() >= 25 && plus.height() <= 31,
        qPrintable(QStringLiteral("plus plate %1 x %2").arg(plus.width()).arg(plus.height())));

    QStringList drawn;
    // An open switch does not break a line here: the gap under its blade lies inside the switch's
    // area, which the fill does not enter.
    for (const std::set<int> &joined : line_segments(picture, areas)) {
        QStringList names;
        for (const int area : joined)
            names << QLatin1String(symbol_names[area]);
        // One symbol would mean a loose end, three a branch or two lines that touch; neither
        // belongs in a series circuit.
        QVERIFY2(joined.size() == 2,
            qPrintable(QStringLiteral("a line joins {%1}").arg(names.join(QStringLiteral(", ")))));
        // A std::set is sorted, so the first and the last element are the two areas.
        drawn << pair_name(*joined.begin(), *joined.rbegin());
    }
    QStringList wired;
    for (const lab::Wire &wire : lab::task_layout(task).wires)
        wired << pair_name(symbol_of(wire.from), symbol_of(wire.to));
    // The same pairs, however many pieces a line is drawn in.
    drawn.sort();
    // A line with a gap in it gives the same pair more than once, which is why duplicates go
    // before the comparison.
    drawn.removeDuplicates();
    wired.sort();
    wired.removeDuplicates();
    QCOMPARE(drawn, wired);
}

void TstBenchDrawing::closedDiagramDiffersOnlyAtTheSwitch_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<qreal>("ratio");
    for (const TaskLayout &row : lab::task_table()) {
        for (const qreal ratio : lab::PictureSet::baked_ratios)
            QTest::addRow("task %d x%g", lab::task_number(row.task), ratio) << row.task << ratio;
    }
}

void TstBenchDrawing::closedDiagramDiffersOnlyAtTheSwitch()
{
    QFETCH(Task, task);
    QFETCH(qreal, ratio);
    // A set for this row's ratio; it must outlive the two references taken from it below.
    const lab::PictureSet pictures(ratio, lab::scaled_from_baked);
    const QImage &open = pictures.picture(lab::diagram_picture(task, false));
    const QImage &closed = pictures.picture(lab::diagram_picture(task, true));
    // Equal sizes let the loop read both images with the same coordinates.
    QCOMPARE(closed.size(), open.size());
    QCOMPARE(closed.format(), open.format());
    const SymbolAreas *areas = areas_of(lab::task_layout(task).diagram);
    QVERIFY(areas != nullptr);
    // The switch's area in device pixels, every pixel it touches.
    const QRectF logical((*areas)[switch_symbol]);
    // Rounds outwards, so a device pixel that the area covers in part belongs to it. QRectF's
    // right edge is left plus width, hence the -1 to get the last column. Task 1's area (14, 64,
    // 24 x 38) at a ratio of 1.5 would cover columns 21 to 56 and rows 96 to 152.
    const QRect area(
        QPoint(int(std::floor(logical.left() * ratio)), int(std::floor(logical.top() * ratio))),
        QPoint(int(std::ceil(logical.right() * ratio)) - 1,
            int(std::ceil(logical.bottom() * ratio)) - 1));
    // The minimum asked of this count below grows with the square of the ratio, as pixel counts
    // do: at 2 it is 30 * 2 * 2 = 120.
    int inside = 0;
    for (int y = 0; y < open.height(); ++y) {
        for (int x = 0; x < open.width(); ++x) {
            if (open.pixel(x, y) == closed.pixel(x, y))
                continue;
            QVERIFY2(area.contains(x, y),
                qPrintable(QStringLiteral("pixel %1,%2 differs outside the switch").arg(x).arg(y)));
            ++inside;
        }
    }
    // The blade moved: more than a few pixels of antialiasing.
    QVERIFY2(inside > 30 * ratio * ratio, qPrintable(QString::number(inside)));
}

void TstBenchDrawing::diagramSwitchJoinsItsContactsWhenClosed_data()
{
    diagramJoinsWhatTheBenchWires_data();
}

void TstBenchDrawing::diagramSwitchJoinsItsContactsWhenClosed()
{
    QFETCH(Task, task);
    QFETCH(bool, switchOn);
    const QImage diagram = m_pictures->picture(lab::diagram_picture(task, switchOn));
    const auto [hinge, contact] = contacts_of(task);
    // Both points must lie on ink. Otherwise the search could miss the contact merely because the
    // table's point is off, and the open switch would pass for the wrong reason.
    QVERIFY(ink(diagram, hinge) && ink(diagram, contact));
    // Ink from the blade's hinge, within the switch's own area: the blade reaches the other
    // contact only when it is closed.
    const QRect area = (*areas_of(lab::task_layout(task).diagram))[switch_symbol];
    // Points are kept as pairs of ints, which std::set can order.
    std::set<std::pair<int, int>> seen{{hinge.x(), hinge.y()}};
    std::vector<QPoint> open{hinge};
    while (!open.empty()) {
        const QPoint p = open.back();
        open.pop_back();
        // Four neighbours here, not eight as in line_segments(): a blade that touches the contact
        // just at a pixel's corner does not count as joined.
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + step;
            // The insert comes last in the condition, so a point is recorded only when it is ink
            // within the area; `second` is false for one already there.
            if (area.contains(q) && ink(diagram, q) && seen.insert({q.x(), q.y()}).second)
                open.push_back(q);
        }
    }
    // Tests both directions at once: reached when closed, not reached when open.
    QCOMPARE(seen.count({contact.x(), contact.y()}) == 1, switchOn);
}

void TstBenchDrawing::plugsOnlyWhereInserted()
{
    const Surfaces s = draw(bench(Task::second, {Plug::second, Plug::fourth}), *m_pictures);
    const QImage plug = image(Picture::plug);
    // In task 2 the box begins at y 50 and the plugs at y 37, so the head's twelve rows, 37 to 48,
    // stand clear above the box.
    const QRect head(0, 0, 17, 12);
    QVERIFY(pictureAt(s.bench, plug, {373, 37}, head));
    QVERIFY(pictureAt(s.bench, plug, {460, 37}, head));
    // Plugs 1 and 3 stay out: white above the box, the box's strip below.
    QCOMPARE(s.bench.pixel(329 + 8, 37 + 5), white);
    // Column 8 is the middle of the 17 pixel wide head, and row 5 lies inside it; a plug there
    // would cover the white.
    QCOMPARE(s.bench.pixel(416 + 8, 37 + 5), white);
    // The box is at (290, 50) in task 2, so bench pixel (337, 62) is pixel (47, 12) of its
    // picture. A plug's stem would hide it.
    QCOMPARE(s.bench.pixel(329 + 8, 37 + 25), image(Picture::resistance_box).pixel(47, 12));
}

void TstBenchDrawing::taskThreeMovesBatteryAndAmmeter()
{
    const Surfaces s = draw(bench(Task::third), *m_pictures);
    QVERIFY(pictureAt(s.bench, image(Picture::battery), {460, 312}, {20, 50, 120, 90}));
    QVERIFY(pictureAt(s.bench, image(Picture::ammeter), {160, 250}, {0, 0, 248, 130}));
    QVERIFY(pictureAt(s.bench, image(Picture::resistance_box), {170, 40}, {20, 20, 188, 100}));
    QVERIFY(pictureAt(s.diagram, image(Picture::diagram_task3), {0, 0}, {0, 0, 293, 165}));
    // The battery's old place is empty; the switch is wired at its sides.
    QCOMPARE(s.bench.pixel(100, 400), white);
    // With the switch at (30, 180), its left terminal (1, 50) is at (31, 230) and its right one
    // (100, 50) at (130, 230).
    QCOMPARE(s.bench.pixel(31, 230), silver);
    QCOMPARE(s.bench.pixel(130, 230), silver);
}

void TstBenchDrawing::switchPictureFollowsPower()
{
    // The two benches differ in nothing but the switch, so a changed picture comes from it alone.
    const Surfaces off = draw(bench(Task::first, {}, false), *m_pictures);
    const Surfaces on = draw(bench(Task::first, {}, true), *m_pictures);
    QVERIFY(pictureAt(off.bench, image(Picture::switch_off), {30, 180}, {5, 10, 90, 85}));
    QVERIFY(pictureAt(on.bench, image(Picture::switch_on), {30, 180}, {5, 10, 90, 85}));
}

void TstBenchDrawing::diagramFollowsTask_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<Picture>("diagram");
    QTest::newRow("task 1") << Task::first << false << Picture::diagram_task1;
    QTest::newRow("task 2") << Task::second << false << Picture::diagram_task2;
    QTest::newRow("task 3") << Task::third << false << Picture::diagram_task3;
    QTest::newRow("task 1, switch closed") << Task::first << true << Picture::diagram_task1_closed;
    QTest::newRow("task 2, switch closed") << Task::second << true << Picture::diagram_task2_closed;
    QTest::newRow("task 3, switch closed") << Task::third << true << Picture::diagram_task3_closed;
}

void TstBenchDrawing::diagramFollowsTask()
{
    QFETCH(Task, task);
    QFETCH(bool, switchOn);
    QFETCH(Picture, diagram);
    const Surfaces s = draw(bench(task, {}, switchOn), *m_pictures);
    // Compares the whole image, which also tells the open diagram from the closed one of the same
    // task.
    QCOMPARE(s.diagram, image(diagram));
}

void TstBenchDrawing::everyCallStartsFromWhite()
{
    // A crowded bench of another task to paint over: whatever shows through from it would spoil
    // the comparison.
    Surfaces s
        = draw(bench(Task::second, {Plug::first, Plug::second, Plug::third}, true), *m_pictures);
    const Surfaces first = draw(bench(Task::first), *m_pictures);
    // The first round must cover the old bench; the second paints over its own result, which must
    // change nothing, not even on smoothed edges.
    for (int round = 0; round < 2; ++round) {
        QPainter painter(&s.bench);
        lab::paint_bench(painter, bench(Task::first), *m_pictures);
        // Ends the painting before the image is read.
        painter.end();
        QCOMPARE(s.bench, first.bench);
    }
}

void TstBenchDrawing::clippedPaintMatchesTheWhole_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<QRect>("clip");
    for (const Task task : lab::all_tasks) {
        // needle_zero() is in the bench's frame, while the clip is in pixels of the painted
        // surface, so the surface's origin is taken off.
        const QPoint needle = lab::needle_zero(task) - lab::bench_surface_origin;
        const QString name = QString::number(static_cast<int>(task) + 1);
        QTest::addRow("task %s, a needle step", qPrintable(name))
            << task << QRect(needle, QSize(14, 42));
        QTest::addRow("task %s, across a wire and a picture's edge", qPrintable(name))
            << task << QRect(100, 180, 90, 60);
        // Reaches the last pixel of the bench: 600 + 41 = 641 and 430 + 43 = 473.
        QTest::addRow("task %s, a corner", qPrintable(name)) << task << QRect(600, 430, 41, 43);
    }
}

void TstBenchDrawing::clippedPaintMatchesTheWhole()
{
    QFETCH(Task, task);
    QFETCH(QRect, clip);
    // A repaint of a region over another state draws the region as the whole bench has it,
    // and leaves every pixel outside alone.
    const Bench state = bench(task, {Plug::second}, true);
    const QImage whole = lab::bench_image(state, *m_pictures);
    QImage painted
        = lab::bench_image(bench(Task::second, {Plug::first, Plug::fourth}), *m_pictures);
    // Shares its pixels with `painted` until the painter writes; then the two part and this one
    // keeps the old state.
    const QImage before = painted;
    QPainter painter(&painted);
    // Set before painting, as a repaint of a part of the window would have it.
    painter.setClipRect(clip);
    lab::paint_bench(painter, state, *m_pictures);
    painter.end();
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const QRgb expected = clip.contains(x, y) ? whole.pixel(x, y) : before.pixel(x, y);
            // Tested with a plain `if`, so that the message is built just for a pixel that differs
            // and not for all 303,193 of them.
            if (painted.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TstBenchDrawing::needleOverFaceShowsOnlyTheSpike()
{
    QImage face = image(Picture::ammeter);
    const QImage needle = image(Picture::needle);
    // The unnamed painter is gone at the end of the statement, so the drawing is finished before
    // the pixels are read.
    QPainter(&face).drawImage(20, 56, needle);
    // With the needle at (20, 56), these three points are its pixels (0, 0), (9, 0) and (2, 4),
    // where the face must show through. The dark spike is expected in its columns 4 and 5.
    QCOMPARE(face.pixel(20, 56), white);
    QCOMPARE(face.pixel(29, 56), white);
    QCOMPARE(face.pixel(22, 60), white);
    QVERIFY(qGray(face.pixel(24, 56)) < 80);
    QVERIFY(qGray(face.pixel(25, 56)) < 80);
}

void TstBenchDrawing::plugOverBoxLeavesBoxVisible()
{
    QImage box = image(Picture::resistance_box);
    // Keeps the pixels from before the painting, since the painter gives `box` its own copy.
    const QImage original = box;
    // The plug sticks out thirteen rows above the box, so plug row 20 falls on box row 7 and row
    // 34 on box row 21.
    QPainter(&box).drawImage(39, -13, image(Picture::plug));
    // Beside the stem (plug columns 0 and 16 at plug rows 20 and 34) the box shows through.
    for (const QPoint p : {QPoint(39, 7), QPoint(55, 7), QPoint(39, 21), QPoint(55, 21)})
        QCOMPARE(box.pixel(p), original.pixel(p));
    // Box pixel (47, 1) is plug column 8, row 14, in the middle of the stem: the plug must really
    // have been drawn.
    QVERIFY(box.pixel(47, 1) != original.pixel(47, 1));
}

void TstBenchDrawing::diagramWhiteIsLeftOut()
{
    const Surfaces s = draw(bench(Task::first), *m_pictures);
    const QImage &shown = s.diagram;
    // The bottom left corner and the centre of the 293 x 165 diagram carry no line, so they must
    // be fully transparent.
    QCOMPARE(qAlpha(shown.pixel(0, shown.height() - 1)), 0);
    QCOMPARE(qAlpha(shown.pixel(146, 82)), 0);
    // Counts opaque, nearly black pixels. Without this a picture that is transparent throughout
    // would pass the two checks above.
    int lines = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            lines += qAlpha(shown.pixel(x, y)) == 255 && qGray(shown.pixel(x, y)) < 30;
    }
    QVERIFY(lines > 500);
}

void TstBenchDrawing::doubleScaleKeepsLayoutWithTwiceThePixels()
{
    const lab::PictureSet sharp(2.0, lab::scaled_from_baked);
    const Surfaces s = draw(bench(Task::first, {}, true), sharp);
    // Twice 641 x 473 in device pixels, while the size in logical pixels below stays that of ratio
    // 1.
    QCOMPARE(s.bench.size(), QSize(1282, 946));
    QCOMPARE(s.bench.deviceIndependentSize().toSize(), QSize(641, 473));
    // Wire 1's horizontal run at y 295 is six device pixels thick, with hard edges.
    for (int y = 588; y <= 593; ++y)
        QCOMPARE(s.bench.pixel(80, y), silver);
    // Logical rows 294 to 296 become device rows 588 to 593, so the rows on either side, 587 and
    // 594, must be plain white with no smoothed edge.
    QCOMPARE(s.bench.pixel(80, 587), white);
    QCOMPARE(s.bench.pixel(80, 594), white);
    // The ammeter in place: its zero tick at device column 2 * (222 + 24).
    QVERIFY(qGray(s.bench.pixel(2 * 246, 2 * 10 + 2 * 48)) < 80);
}

QTEST_MAIN(TstBenchDrawing)
#include "tst_bench_drawing.moc"
