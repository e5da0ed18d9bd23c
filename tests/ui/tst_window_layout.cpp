// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's tables as data, without a window: every task has its row in every table, and a
// mistake in a table is found and named before the lab would start on it.
#include "lab_test.h"
#include "render/bench_drawing.h"
#include "tasks.h"
#include "ui/window_layout.h"

#include <QTest>
#include <algorithm>
#include <cstring>
#include <vector>

using lab::Task;
using lab::layout::AnswerControls;
using lab::layout::Control;
using lab::layout::TaskControls;

// Checks the static tables that describe the lab window (controls, task rows, answer rows, tab
// order) and the functions that look for mistakes in them. Most tests share one pattern: a data
// function copies a real table, spoils one thing in the copy and states the exact messages
// expected, then its partner runs the checker and compares the whole list. The unchanged table
// comes first in those tests and must give an empty list, so the same checks also guard the real
// data. The other tests look up real rows directly, by task or by control name.
class TstWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before every data row, not once per test function, so the setting is
    // made afresh for each row.
    void init() { lab::test::fail_on_warnings(); }
    void layoutMistakesAreNamed_data();
    void layoutMistakesAreNamed();
    void everyTaskHasEveryRow_data();
    void everyTaskHasEveryRow();
    void taskControlsMistakesAreNamed_data();
    void taskControlsMistakesAreNamed();
    void answerControlsMistakesAreNamed_data();
    void answerControlsMistakesAreNamed();
    void tabOrderMistakesAreNamed_data();
    void tabOrderMistakesAreNamed();
    void laterPageRows_data();
    void laterPageRows();
};

namespace {

// Returns a list of its own, so a test can change rows without touching the shared table that the
// other rows and tests read.
QList<Control> windowTable()
{
    return {lab::layout::window().begin(), lab::layout::window().end()};
}

// The name must be in the list, since the search result is dereferenced as it stands. The
// reference points into the list and holds only until rows are added or removed. Names are C
// strings, hence strcmp and not a comparison of pointers.
Control &named(QList<Control> &controls, const char *name)
{
    return *std::find_if(controls.begin(), controls.end(),
        [name](const Control &c) { return std::strcmp(c.name, name) == 0; });
}

} // namespace

void TstWindowLayout::layoutMistakesAreNamed_data()
{
    QTest::addColumn<QList<Control>>("controls");
    QTest::addColumn<QStringList>("mistakes");
    // Each call starts from a new copy, so one row's mistake never carries over into the next. The
    // strings assigned by the changes are literals, which outlive the copied rows that point to
    // them.
    const auto changed = [](auto change) {
        QList<Control> controls = windowTable();
        change(controls);
        return controls;
    };

    QTest::addRow("the lab's layout") << windowTable() << QStringList{};
    // Made from this table, the label would be a window of its own.
    QTest::addRow("a misspelled parent")
        << changed([](auto &c) { named(c, "Label1").parent = "P11"; })
        << QStringList{"Label1: its parent P11 is no control made before it"};
    // P1 is a real control here, yet the message is the same as for an unknown name: only rows
    // standing earlier in the table count as parents, so the order of rows matters.
    QTest::addRow("a parent made later")
        << changed([](auto &c) { named(c, "Button1").parent = "P1"; })
        << QStringList{"Button1: its parent P1 is no control made before it"};
    QTest::addRow("a duplicated name")
        << changed([](auto &c) { named(c, "Label22").name = "Label6"; })
        << QStringList{"two controls named Label6"};
    QTest::addRow("a control named as the window")
        << changed([](auto &c) { named(c, "Button1").name = "Form1"; })
        << QStringList{"two controls named Form1"};
    // With its name gone the control can only be reported by its place, so the expected text
    // depends on where Label1 stands in the table.
    QTest::addRow("a row without its name")
        << changed([](auto &c) { named(c, "Label1").name = ""; })
        << QStringList{"row 3 has no name"};
    QTest::addRow("no first page")
        << changed([](auto &c) { named(c, "P1").kind = lab::layout::Kind::frame; })
        << QStringList{"the first page P1 is no page of the window"};
    QTest::addRow("a picture that shows nothing")
        << changed([](auto &c) { named(c, "Image2").image.reset(); })
        << QStringList{"Image2: a picture that names no picture"};
    // Every control inside a frame whose row is gone.
    QStringList orphans;
    // The expected messages are gathered from the table in table order, because the lists are
    // compared element by element. Only direct children count: a control nested deeper still finds
    // its own parent in the list.
    for (const auto controls = windowTable(); const Control &c : controls) {
        if (std::strcmp(c.parent, "GroupBox4") == 0)
            orphans << QStringLiteral("%1: its parent GroupBox4 is no control made before it")
                           .arg(QLatin1String(c.name));
    }
    // If nothing named GroupBox4 as its parent, the row below would expect no mistakes and could
    // pass without testing anything.
    QVERIFY(!orphans.isEmpty());
    const auto isFrame = [](const Control &c) { return std::strcmp(c.name, "GroupBox4") == 0; };
    QTest::addRow("a frame's row missing")
        << changed([&](auto &c) { c.removeIf(isFrame); }) << orphans;
}

void TstWindowLayout::layoutMistakesAreNamed()
{
    QFETCH(QList<Control>, controls);
    QFETCH(QStringList, mistakes);
    // The whole list is compared, so an extra message or a different order fails as well as a
    // missing one.
    QCOMPARE(lab::layout::layout_mistakes(controls), mistakes);
}

void TstWindowLayout::everyTaskHasEveryRow_data()
{
    QTest::addColumn<Task>("task");
    for (const Task task : lab::all_tasks)
        lab::test::taskRow(task);
}

void TstWindowLayout::everyTaskHasEveryRow()
{
    QFETCH(Task, task);
    // The task's enum value serves as the index into both tables, so their rows must stand in enum
    // order. The size checks come before the indexing, and comparing each row's own task catches
    // rows out of order.
    const auto at = static_cast<size_t>(task);

    // The bench drawing's row: placements, wires and diagram.
    QVERIFY(at < lab::task_table().size());
    QCOMPARE(lab::task_table()[at].task, task);
    QVERIFY(lab::task_table_mistakes(lab::task_table()).isEmpty());

    // The window's row: the button that chooses it, and its diagram on the procedure page.
    QVERIFY(at < lab::layout::task_controls().size());
    const TaskControls &controls = lab::layout::task_controls()[at];
    QCOMPARE(controls.task, task);
    const Control &button = lab::layout::control(controls.button);
    QCOMPARE(button.kind, lab::layout::Kind::button);
    // The caption carries the task's number and not its index: the row at index 1 must have a
    // button reading "задание 2".
    QCOMPARE(
        QString::fromUtf8(button.text), QStringLiteral("задание %1").arg(lab::task_number(task)));
    const Control &diagram = lab::layout::control(controls.diagram);
    // The control's image is optional, so the expected picture is wrapped to match; a control
    // without a picture fails here too.
    QCOMPARE(diagram.image, std::optional(lab::task_layout(task).diagram));
    QVERIFY(lab::layout::task_controls_mistakes(lab::layout::task_controls(), lab::layout::window())
            .isEmpty());
}

void TstWindowLayout::taskControlsMistakesAreNamed_data()
{
    QTest::addColumn<QList<TaskControls>>("rows");
    QTest::addColumn<QStringList>("mistakes");
    const QList<TaskControls> table(
        lab::layout::task_controls().begin(), lab::layout::task_controls().end());
    const auto changed = [&](auto change) {
        QList<TaskControls> rows = table;
        change(rows);
        return rows;
    };

    QTest::addRow("the lab's rows") << table << QStringList{};
    // The number comes from the last entry of all_tasks, so this row still holds when a task is
    // added at the end.
    QTest::addRow("a row missing")
        << changed([](auto &rows) { rows.removeLast(); })
        << QStringList{
               QStringLiteral("no row for task %1").arg(lab::task_number(lab::all_tasks.back()))};
    // Indexes count from 0 and messages from 1, so the spoilt rows[1] is reported as task 2.
    QTest::addRow("a misspelled button") << changed([](auto &rows) { rows[1].button = "Buton9"; })
                                         << QStringList{"task 2: its button Buton9 is no button "
                                                        "of the layout"};
    // Label8 does exist in the layout; being found is not enough, the control must also be a
    // button.
    QTest::addRow("a label for a button") << changed([](auto &rows) { rows[0].button = "Label8"; })
                                          << QStringList{"task 1: its button Label8 is no button "
                                                         "of the layout"};
    QTest::addRow("a button for two tasks")
        << changed([](auto &rows) { rows[2].button = rows[0].button; })
        << QStringList{"task 1 and task 3 share the button Button8"};
    // Image5 is a valid diagram, but it belongs to the third row. The check compares the picture
    // shown with the one the task needs, Img_sh2 for task 2.
    QTest::addRow("another task's diagram")
        << changed([](auto &rows) { rows[1].diagram = rows[2].diagram; })
        << QStringList{"task 2: its diagram Image5 is no picture of Img_sh2 in the layout"};
}

void TstWindowLayout::taskControlsMistakesAreNamed()
{
    QFETCH(QList<TaskControls>, rows);
    QFETCH(QStringList, mistakes);
    QCOMPARE(lab::layout::task_controls_mistakes(rows, lab::layout::window()), mistakes);
}

void TstWindowLayout::answerControlsMistakesAreNamed_data()
{
    QTest::addColumn<QList<AnswerControls>>("rows");
    QTest::addColumn<QStringList>("mistakes");
    const QList<AnswerControls> table(
        lab::layout::answer_controls().begin(), lab::layout::answer_controls().end());
    const auto changed = [&](auto change) {
        QList<AnswerControls> rows = table;
        change(rows);
        return rows;
    };

    QTest::addRow("the lab's rows") << table << QStringList{};
    // A wrong count is the only message expected; the rows that remain draw none of their own.
    QTest::addRow("a row missing")
        << changed([](auto &rows) { rows.removeLast(); }) << QStringList{"2 rows for 3 answers"};
    // Both displaced rows are reported, in the order they now stand: Ed_pok has moved to the
    // front, so it is named first.
    QTest::addRow("rows swapped") << changed([](auto &rows) { std::swap(rows[0], rows[1]); })
                                  << QStringList{"the row of Ed_pok is out of the answers' order",
                                         "the row of Ed_cen is out of the answers' order"};
    // Once the field is rejected, no second message about the mark of the same row is expected.
    QTest::addRow("a prompt for a field") << changed([](auto &rows) { rows[1].field = "Label2"; })
                                          << QStringList{"Label2 is no answer field of the layout"};
    QTest::addRow("a misspelled mark") << changed([](auto &rows) { rows[2].mark = "Mrk_pred2"; })
                                       << QStringList{"Ed_pred: its mark Mrk_pred2 is no mark "
                                                      "beside it in the layout"};
    QTest::addRow("the verdict for a mark")
        << changed([](auto &rows) { rows[0].mark = "Lbl_prav"; })
        << QStringList{"Ed_cen: its mark Lbl_prav is no mark beside it in the layout"};
}

void TstWindowLayout::answerControlsMistakesAreNamed()
{
    QFETCH(QList<AnswerControls>, rows);
    QFETCH(QStringList, mistakes);
    QCOMPARE(lab::layout::answer_controls_mistakes(rows, lab::layout::window()), mistakes);
}

void TstWindowLayout::tabOrderMistakesAreNamed_data()
{
    // The names are held as QByteArray so that indexOf and removeAll compare text, and so that the
    // list owns its strings while it is changed and fetched.
    QTest::addColumn<QList<QByteArray>>("order");
    QTest::addColumn<QList<Control>>("controls");
    QTest::addColumn<QStringList>("mistakes");
    const QList<QByteArray> lab(lab::layout::tab_order().begin(), lab::layout::tab_order().end());
    const auto changed = [&](auto change) {
        QList<QByteArray> order = lab;
        change(order);
        return order;
    };

    QTest::addRow("the lab's order") << lab << windowTable() << QStringList{};
    // One slip gives two messages: the unknown name in the order, then the real button left
    // without a place. Messages about entries of the order come before those about controls
    // missing from it.
    QTest::addRow("a misspelled name")
        << changed([](auto &order) { order.replace(order.indexOf("Button9"), "Buton9"); })
        << windowTable()
        << QStringList{"Buton9 in the tab order is no control of the layout",
               "Button9 takes the focus and has no place in the tab order"};
    QTest::addRow("a label") << changed([](auto &order) { order.insert(3, "Label8"); })
                             << windowTable()
                             << QStringList{"Label8 in the tab order takes no focus"};
    QTest::addRow("a name twice") << changed([](auto &order) { order.append("Button6"); })
                                  << windowTable() << QStringList{"Button6 twice in the tab order"};
    QTest::addRow("the table left out")
        << changed([](auto &order) { order.removeAll("Tbl_izm"); }) << windowTable()
        << QStringList{"Tbl_izm takes the focus and has no place "
                       "in the tab order"};
    // Here the order stays as it is and the layout grows. The new control is a copy of the first
    // row under another name, so the expected message relies on that first row being a control
    // that takes the focus.
    QList<Control> withButton = windowTable();
    Control added = withButton.front();
    added.name = "Button11";
    withButton.append(added);
    QTest::addRow("a new button without its place")
        << lab << withButton
        << QStringList{"Button11 takes the focus and has no place in the tab order"};
}

void TstWindowLayout::tabOrderMistakesAreNamed()
{
    QFETCH(QList<QByteArray>, order);
    QFETCH(QList<Control>, controls);
    QFETCH(QStringList, mistakes);
    // The checker takes plain C strings. These pointers borrow from order, which must stay alive
    // and unchanged until the call below is done; as_const keeps the loop from detaching the list.
    std::vector<const char *> names;
    for (const QByteArray &name : std::as_const(order))
        names.push_back(name.constData());
    QCOMPARE(lab::layout::tab_order_mistakes(names, controls), mistakes);
}

void TstWindowLayout::laterPageRows_data()
{
    // A page itself does not count as being on a later page, even P3, while a control inside a
    // frame takes the answer of the page that holds the frame: Image2 gives false, Ed_cen true.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("later");
    QTest::newRow("the button row") << QByteArray("Button1") << false;
    QTest::newRow("a page") << QByteArray("P3") << false;
    QTest::newRow("on the first page") << QByteArray("Label1") << false;
    QTest::newRow("in a frame of the first page") << QByteArray("Image2") << false;
    QTest::newRow("on the procedure page") << QByteArray("Label3") << true;
    QTest::newRow("on the experiment page") << QByteArray("Button8") << true;
    QTest::newRow("in a frame of the experiment page") << QByteArray("Ed_cen") << true;
}

void TstWindowLayout::laterPageRows()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, later);
    QCOMPARE(lab::layout::on_later_page(lab::layout::control(name.constData())), later);
}

// The guiless main starts no GUI application, so the tests run without a display, but none of them
// may create a widget.
QTEST_GUILESS_MAIN(TstWindowLayout)
#include "tst_window_layout.moc"
