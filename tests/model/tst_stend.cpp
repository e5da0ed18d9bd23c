// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "model/stend.h"
#include "tasks.h"

#include <QTest>

using lab::Plug;
using lab::Task;
using lab::TStend;

// Drives a TStend through the lab functions that change it and compares its fields with expected
// numbers. A test that needs a bench builds a fresh one, so no plug or switch setting carries over
// to the next test or data row. Plugs go in through set_plug(), and reostat() has to run after
// them and before Rm and str_dx are read. The last test needs no bench: it hands columns of tasks
// to task_column_mistakes() and compares the messages that come back.
class TstStend : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each data row, so the call
    // is repeated for every row.
    void init() { lab::test::fail_on_warnings(); }
    void startState();
    void reostatOnStartStateChangesNothing();
    void plugSettings_data();
    void plugSettings();
    void allFourPlugsKeepPreviousResistance_data();
    void allFourPlugsKeepPreviousResistance();
    void taskSelection_data();
    void taskSelection();
    void switchAndPlugFlagsAreZeroOrOne();
    void taskColumnMistakesAreNamed_data();
    void taskColumnMistakesAreNamed();
};

void TstStend::startState()
{
    const TStend bench;
    QCOMPARE(bench.zadanie, lab::Task::first);
    QCOMPARE(bench.vkl, 0);
    // For flags of 0 or 1, a zero sum means that none of the four is set.
    QCOMPARE(bench.kl1 + bench.kl2 + bench.kl3 + bench.kl4, 0);
    QCOMPARE(bench.Rm, 10);
    QCOMPARE(bench.str_k, 200);
    QCOMPARE(bench.str_dx, 20);
    QCOMPARE(bench.str_x0, 250);
}

// Key 0 must lead reostat() to the same 10 and 20 a new bench starts with, so a first call on a
// fresh bench shows no jump.
void TstStend::reostatOnStartStateChangesNothing()
{
    TStend bench;
    lab::reostat(bench);
    QCOMPARE(bench.Rm, 10);
    QCOMPARE(bench.str_dx, 20);
}

// The rows share one pattern: from 10, kl1 takes off 1, kl2 and kl3 take off 2 apiece, kl4 takes
// off 5, and str_dx is 200 / Rm rounded to the nearest whole number. Row 0101 gives 10 - 2 - 5 =
// 3, and 200 / 3 = 66.7 becomes 67. The key reads the flags as decimal digits with kl1 in the
// thousands, so 0101 is 101.
void TstStend::plugSettings_data()
{
    QTest::addColumn<int>("kl1");
    QTest::addColumn<int>("kl2");
    QTest::addColumn<int>("kl3");
    QTest::addColumn<int>("kl4");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("Rm");
    QTest::addColumn<int>("str_dx");

    // clang-format off
    QTest::addRow("0000") << 0 << 0 << 0 << 0 <<    0 << 10 <<  20;
    QTest::addRow("0001") << 0 << 0 << 0 << 1 <<    1 <<  5 <<  40;
    QTest::addRow("0010") << 0 << 0 << 1 << 0 <<   10 <<  8 <<  25;
    QTest::addRow("0011") << 0 << 0 << 1 << 1 <<   11 <<  3 <<  67;
    QTest::addRow("0100") << 0 << 1 << 0 << 0 <<  100 <<  8 <<  25;
    QTest::addRow("0101") << 0 << 1 << 0 << 1 <<  101 <<  3 <<  67;
    QTest::addRow("0110") << 0 << 1 << 1 << 0 <<  110 <<  6 <<  33;
    // The smallest Rm of the table, 10 - 2 - 2 - 5 = 1, gives the largest str_dx, equal to the
    // starting str_k.
    QTest::addRow("0111") << 0 << 1 << 1 << 1 <<  111 <<  1 << 200;
    QTest::addRow("1000") << 1 << 0 << 0 << 0 << 1000 <<  9 <<  22;
    QTest::addRow("1001") << 1 << 0 << 0 << 1 << 1001 <<  4 <<  50;
    QTest::addRow("1010") << 1 << 0 << 1 << 0 << 1010 <<  7 <<  29;
    QTest::addRow("1011") << 1 << 0 << 1 << 1 << 1011 <<  2 << 100;
    QTest::addRow("1100") << 1 << 1 << 0 << 0 << 1100 <<  7 <<  29;
    QTest::addRow("1101") << 1 << 1 << 0 << 1 << 1101 <<  2 << 100;
    QTest::addRow("1110") << 1 << 1 << 1 << 0 << 1110 <<  5 <<  40;
    // No entry: the previous resistance (here the start value) stays.
    QTest::addRow("1111") << 1 << 1 << 1 << 1 << 1111 << 10 <<  20;
    // clang-format on
}

void TstStend::plugSettings()
{
    QFETCH(int, kl1);
    QFETCH(int, kl2);
    QFETCH(int, kl3);
    QFETCH(int, kl4);
    QFETCH(int, key);
    QFETCH(int, Rm);
    QFETCH(int, str_dx);

    TStend bench;
    lab::set_plug(bench, Plug::kl1, kl1);
    lab::set_plug(bench, Plug::kl2, kl2);
    lab::set_plug(bench, Plug::kl3, kl3);
    lab::set_plug(bench, Plug::kl4, kl4);
    QCOMPARE(lab::key_code(bench), key);
    lab::reostat(bench);
    QCOMPARE(bench.Rm, Rm);
    QCOMPARE(bench.str_dx, str_dx);
    // Neither the plugs nor reostat() may move str_x0 or vkl from their starting values.
    QCOMPARE(bench.str_x0, 250);
    QCOMPARE(bench.vkl, 0);
}

// With all four plugs in, the pattern of plugSettings_data() would reach 10 - 10 = 0, which cannot
// divide 200, so the earlier Rm stays. Which one stays depends on the plug that goes in last:
// before kl4 the bench stood at 10 - 1 - 2 - 2 = 5.
void TstStend::allFourPlugsKeepPreviousResistance_data()
{
    QTest::addColumn<Plug>("lastPlugOut");
    QTest::addColumn<int>("Rm");
    QTest::addRow("from 234") << Plug::kl1 << 1;
    QTest::addRow("from 134") << Plug::kl2 << 2;
    QTest::addRow("from 124") << Plug::kl3 << 2;
    QTest::addRow("from 123") << Plug::kl4 << 5;
}

void TstStend::allFourPlugsKeepPreviousResistance()
{
    QFETCH(Plug, lastPlugOut);
    QFETCH(int, Rm);

    TStend bench;
    for (const Plug plug : lab::all_plugs)
        lab::set_plug(bench, plug, plug != lastPlugOut);
    // Without this call the bench would still hold the starting 10, and the check after the fourth
    // plug could not tell a kept value from the start value.
    lab::reostat(bench);
    QCOMPARE(bench.Rm, Rm);
    const int dx = bench.str_dx;

    lab::set_plug(bench, lastPlugOut, true);
    lab::reostat(bench);
    QCOMPARE(bench.Rm, Rm);
    QCOMPARE(bench.str_dx, dx);
}

void TstStend::taskSelection_data()
{
    QTest::addColumn<Task>("task");
    // Rows come from lab::all_tasks, so a task added there is tested with no change here.
    for (const Task task : lab::all_tasks)
        lab::test::taskRow(task);
}

void TstStend::taskSelection()
{
    QFETCH(Task, task);
    // Whatever zero the drawing gives the task's ammeter.
    const int x0 = 100 + 10 * lab::task_number(task);

    TStend bench;
    lab::set_plug(bench, Plug::kl2, true);
    lab::set_plug(bench, Plug::kl4, true);
    lab::reostat(bench);
    // Switched on first, so that the zero expected below shows that select_task() switched it off.
    lab::set_switch(bench, true);

    lab::select_task(bench, task, x0);
    QCOMPARE(bench.zadanie, task);
    QCOMPARE(bench.str_x0, x0);
    QCOMPARE(bench.vkl, 0);
    QCOMPARE(bench.kl2, 1);
    QCOMPARE(bench.kl4, 1);
    // kl2 and kl4 leave 10 - 2 - 5 = 3, and choosing a task must not disturb that result.
    QCOMPARE(bench.Rm, 3);
    QCOMPARE(bench.str_dx, 67);
}

// The fields are compared as numbers because the keys in plugSettings_data() use them as digits; a
// flag other than 0 or 1 would spoil the key.
void TstStend::switchAndPlugFlagsAreZeroOrOne()
{
    TStend bench;
    lab::set_switch(bench, true);
    QCOMPARE(bench.vkl, 1);
    lab::set_switch(bench, false);
    QCOMPARE(bench.vkl, 0);
    lab::set_plug(bench, Plug::kl3, true);
    QCOMPARE(bench.kl3, 1);
    lab::set_plug(bench, Plug::kl3, false);
    QCOMPARE(bench.kl3, 0);
}

void TstStend::taskColumnMistakesAreNamed_data()
{
    QTest::addColumn<QList<Task>>("column");
    QTest::addColumn<QStringList>("mistakes");
    const QList<Task> every(lab::all_tasks.begin(), lab::all_tasks.end());
    // The index of the last task counted from 0, which is also the number of the last row but one
    // counted from 1. The messages count rows from 1.
    const qsizetype last = every.size() - 1;
    const auto numbered
        = [](const char *text, auto... numbers) { return QString::asprintf(text, numbers...); };

    QTest::addRow("every task in order") << every << QStringList{};
    QList<Task> missing = every;
    // The later tasks all move up a row, yet only the gap is to be reported, not a wrong order.
    missing.removeAt(1);
    QTest::addRow("a task missing") << missing << QStringList{"no row for task 2"};
    QTest::addRow("a task twice") << every + QList{Task::first} << QStringList{"task 1 has 2 rows"};
    QStringList none;
    for (const Task task : every)
        none << numbered("no row for task %d", lab::task_number(task));
    QTest::addRow("no rows") << QList<Task>{} << none;
    // One swap puts two rows out of place but yields a single message, for the first of them. With
    // six tasks last is 5, and the text says that row 5 is task 6, not task 5.
    QList<Task> swapped = every;
    swapped.swapItemsAt(last - 1, last);
    QTest::addRow("the last two swapped")
        << swapped
        << QStringList{numbered("row %d is task %d, not task %d: the rows go in the order of the "
                                "tasks",
               int(last), int(last + 1), int(last))};
    QTest::addRow("a row that names no task")
        // NOLINTNEXTLINE(clang-analyzer-optin.core.EnumCastOutOfRange): a task that is none
        << every + QList{static_cast<Task>(lab::task_count + 4)}
        << QStringList{numbered("row %d names no task", int(every.size() + 1))};
}

void TstStend::taskColumnMistakesAreNamed()
{
    QFETCH(QList<Task>, column);
    QFETCH(QStringList, mistakes);
    QStringList found;
    for (const std::string &mistake : lab::task_column_mistakes(column))
        found << QString::fromStdString(mistake);
    // Comparing whole lists also checks the order of the messages and that there are no extra
    // ones.
    QCOMPARE(found, mistakes);
}

QTEST_GUILESS_MAIN(TstStend)
#include "tst_stend.moc"
