// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "model/readings.h"
#include "tasks.h"

#include <QTest>

namespace {

// The table as lines "R: I1 I2 I3", a dash for a reading not yet taken.
QStringList shown(const lab::ReadingTable &table)
{
    // An empty string in a row stands for a reading not yet taken. The cells follow the order of
    // all_tasks, which the expected lines rely on.
    QStringList lines;
    for (const lab::ReadingTable::Row &row : table.rows()) {
        QStringList cells;
        for (const lab::Task task : lab::all_tasks)
            cells << (row.of(task).empty() ? QStringLiteral("-")
                                           : QString::fromStdString(row.of(task)));
        lines << QStringLiteral("%1: %2").arg(row.ohms).arg(cells.join(QLatin1Char(' ')));
    }
    return lines;
}

} // namespace

// Fills small tables through record() and checks the order of the rows, the row number it returns
// and when a row counts as complete.
class TstReadings : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void startsEmpty();
    void rowsByResistance();
    void aLaterReadingReplaces();
    void aRowIsCompleteWithEveryTask();
};

void TstReadings::startsEmpty()
{
    const lab::ReadingTable table;
    QVERIFY(table.rows().empty());
    QVERIFY(!table.any_complete());
}

void TstReadings::rowsByResistance()
{
    lab::ReadingTable table;
    // The number returned is the row's place in ascending order of resistance at that moment. 10
    // lands at 1 behind 5, then 1 goes in front and moves both down, so the second reading for 5
    // finds its existing row at 1.
    QCOMPARE(table.record(5, lab::Task::second, "0,40"), 0U);
    QCOMPARE(table.record(10, lab::Task::first, "0,20"), 1U);
    QCOMPARE(table.record(1, lab::Task::third, "2,00"), 0U);
    QCOMPARE(table.record(5, lab::Task::first, "0,39"), 1U);
    QCOMPARE(shown(table), (QStringList{"1: - - 2,00", "5: 0,39 0,40 -", "10: 0,20 - -"}));
}

void TstReadings::aLaterReadingReplaces()
{
    lab::ReadingTable table;
    table.record(3, lab::Task::first, "0,66");
    // Same resistance and task: the text is overwritten and no second row appears.
    QCOMPARE(table.record(3, lab::Task::first, "0,67"), 0U);
    QCOMPARE(shown(table), QStringList{"3: 0,67 - -"});
}

void TstReadings::aRowIsCompleteWithEveryTask()
{
    lab::ReadingTable table;
    table.record(8, lab::Task::first, "0,25");
    table.record(8, lab::Task::second, "0,25");
    table.record(2, lab::Task::third, "1,00");
    // Row 1 is the one for 8, although it was recorded first, because 2 sorts before it.
    QVERIFY(!table.rows()[1].complete());
    QVERIFY(!table.any_complete());
    table.record(8, lab::Task::third, "0,25");
    QVERIFY(table.rows()[1].complete());
    QVERIFY(!table.rows()[0].complete());
    QVERIFY(table.any_complete());
}

QTEST_GUILESS_MAIN(TstReadings)
#include "tst_readings.moc"
