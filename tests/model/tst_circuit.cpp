// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "model/circuit.h"
#include "tasks.h"

#include <QTest>
#include <cmath>
#include <optional>

using lab::Plug;
using lab::Plugs;
using lab::Task;

// Checks the resistance box model from plugs to needle: key_code turns a plug setting into a
// decimal code, resistance_for_key turns that into ohms or nothing, and deflection_for turns ohms
// into a needle position. Both computed and hand-written rows run through this chain. The last
// pair of slots is separate and checks the messages task_column_mistakes gives for a column of
// tasks.
class TstCircuit : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void theBox();
    void plugSettings_data();
    void plugSettings();
    void namedSettings_data();
    void namedSettings();
    void codesThatAreNoSetting_data();
    void codesThatAreNoSetting();
    void deflections_data();
    void deflections();
    void shortedOhms_data();
    void shortedOhms();
    void taskColumnMistakesAreNamed_data();
    void taskColumnMistakesAreNamed();
};

// Pins the constants the other tables build on: 10 ohms is 1 + 2 + 2 + 5 with no plug in, and 200
// is the deflection at 1 ohm.
void TstCircuit::theBox()
{
    QCOMPARE(lab::open_box_ohms, 10);
    QCOMPARE(lab::needle_scale, 200);
    QCOMPARE(lab::source_volts, 2);
    QCOMPARE(lab::key_code(Plugs{}), 0);
    QCOMPARE(lab::resistance_for_key(0), std::optional(lab::open_box_ohms));
}

void TstCircuit::plugSettings_data()
{
    QTest::addColumn<Plugs>("plugs");
    QTest::addColumn<int>("key");
    QTest::addColumn<std::optional<int>>("ohms");

    // Every one of the 16 settings. The resistors are 1, 2, 2 and 5 ohms in socket order; an
    // inserted plug shorts its own.
    for (int setting = 0; setting < 16; ++setting) {
        // The first plug is the highest bit, so setting 14 (binary 1110) means plugs 1, 2 and 3
        // are in.
        const int k1 = (setting >> 3) & 1;
        const int k2 = (setting >> 2) & 1;
        const int k3 = (setting >> 1) & 1;
        const int k4 = setting & 1;
        const Plugs plugs{k1 == 1, k2 == 1, k3 == 1, k4 == 1};
        // The code is a decimal number whose digits look like the bits: setting 14 gives 1110, not
        // 14.
        const int key = 1000 * k1 + 100 * k2 + 10 * k3 + k4;
        // Setting 14 leaves 10 - 1 - 2 - 2 = 5 ohms; setting 15 leaves 0, the only one without a
        // resistance.
        const int ohms = 10 - k1 - 2 * k2 - 2 * k3 - 5 * k4;
        // All four in short the cell: the table has no entry for it.
        QTest::addRow("%d%d%d%d", k1, k2, k3, k4)
            << plugs << key << (ohms > 0 ? std::optional(ohms) : std::nullopt);
    }
}

void TstCircuit::plugSettings()
{
    QFETCH(Plugs, plugs);
    QFETCH(int, key);
    QFETCH(std::optional<int>, ohms);

    QCOMPARE(lab::key_code(plugs), key);
    QCOMPARE(lab::resistance_for_key(key), ohms);
    // Without a resistance there is nothing to divide by. The cast keeps the fraction for lround:
    // at 3 ohms integer division would give 66 instead of 67.
    if (ohms)
        QCOMPARE(lab::deflection_for(*ohms),
            static_cast<int>(std::lround(static_cast<double>(lab::needle_scale) / *ohms)));
}

// Written out by hand, so these rows do not depend on the arithmetic that fills plugSettings_data.
void TstCircuit::namedSettings_data()
{
    QTest::addColumn<Plugs>("plugs");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("ohms");
    QTest::addColumn<int>("deflection");
    QTest::addRow("none") << Plugs{} << 0 << 10 << 20;
    // 10 - 1 - 2 - 2 = 5 ohms, and 200 / 5 = 40.
    QTest::addRow("plugs 1, 2, 3") << Plugs{true, true, true, false} << 1110 << 5 << 40;
    // Full scale.
    QTest::addRow("plugs 2, 3, 4") << Plugs{false, true, true, true} << 111 << 1 << 200;
}

void TstCircuit::namedSettings()
{
    QFETCH(Plugs, plugs);
    QFETCH(int, key);
    QFETCH(int, ohms);
    QFETCH(int, deflection);
    QCOMPARE(lab::key_code(plugs), key);
    QCOMPARE(lab::resistance_for_key(key), std::optional(ohms));
    QCOMPARE(lab::deflection_for(ohms), deflection);
}

// Resistance_for_key has to reject these with an empty optional rather than return some number of
// ohms.
void TstCircuit::codesThatAreNoSetting_data()
{
    QTest::addColumn<int>("key");
    // Well formed as a code, but it leaves 0 ohms.
    QTest::addRow("all four") << 1111;
    QTest::addRow("a digit 2") << 2;
    // Its digits are all 0 or 1, so only the length rules it out.
    QTest::addRow("five digits") << 10000;
    QTest::addRow("negative") << -1;
}

void TstCircuit::codesThatAreNoSetting()
{
    QFETCH(int, key);
    QCOMPARE(lab::resistance_for_key(key), std::optional<int>());
}

void TstCircuit::deflections_data()
{
    QTest::addColumn<int>("ohms");
    QTest::addColumn<int>("deflection");
    // 200 / R rounded to the nearest pixel, not cut: 66.7 is 67, 28.6 is 29.
    const QList<int> expected{200, 100, 67, 50, 40, 33, 29, 25, 22, 20};
    // The list starts at 1 ohm, hence the index ohms - 1. It has ten entries, so a larger
    // open_box_ohms needs more of them here.
    for (int ohms = 1; ohms <= lab::open_box_ohms; ++ohms)
        QTest::addRow("%d ohm", ohms) << ohms << expected[ohms - 1];
}

void TstCircuit::deflections()
{
    QFETCH(int, ohms);
    QFETCH(int, deflection);
    QCOMPARE(lab::deflection_for(ohms), deflection);
}

// Plugs 2 and 3 short equal resistors; the four values add up to the open box's 10 ohms.
void TstCircuit::shortedOhms_data()
{
    QTest::addColumn<Plug>("plug");
    QTest::addColumn<int>("ohms");
    QTest::addRow("plug 1") << Plug::first << 1;
    QTest::addRow("plug 2") << Plug::second << 2;
    QTest::addRow("plug 3") << Plug::third << 2;
    QTest::addRow("plug 4") << Plug::fourth << 5;
}

void TstCircuit::shortedOhms()
{
    QFETCH(Plug, plug);
    QFETCH(int, ohms);
    QCOMPARE(lab::shorted_ohms(plug), ohms);
}

void TstCircuit::taskColumnMistakesAreNamed_data()
{
    QTest::addColumn<QList<Task>>("column");
    QTest::addColumn<QStringList>("mistakes");
    const QList<Task> every(lab::all_tasks.begin(), lab::all_tasks.end());
    const qsizetype last = every.size() - 1;
    // The format uses %d, so arguments must be int; that is why qsizetype values are cast at the
    // calls.
    const auto numbered
        = [](const char *text, auto... numbers) { return QString::asprintf(text, numbers...); };

    QTest::addRow("every task in order") << every << QStringList{};
    QList<Task> missing = every;
    // Index 1 is task 2. Later rows all move up one place, yet only the gap is to be reported, not
    // the shifted order.
    missing.removeAt(1);
    QTest::addRow("a task missing") << missing << QStringList{"no row for task 2"};
    // The extra row comes after a complete column, and the count is the single message expected.
    QTest::addRow("a task twice") << every + QList{Task::first} << QStringList{"task 1 has 2 rows"};
    QStringList none;
    // An empty column gives one message per task, in the order of all_tasks.
    for (const Task task : every)
        none << numbered("no row for task %d", lab::task_number(task));
    QTest::addRow("no rows") << QList<Task>{} << none;
    QList<Task> swapped = every;
    // Rows are counted from 1, so index last - 1 is row number last. With six tasks, row 5 would
    // hold task 6. Only this first misplaced row is expected in the messages, although the one
    // after it is wrong too.
    swapped.swapItemsAt(last - 1, last);
    QTest::addRow("the last two swapped")
        << swapped
        << QStringList{numbered("row %d is task %d, not task %d: the rows go in the order of the "
                                "tasks",
               int(last), int(last + 1), int(last))};
    // The column before it is complete, so the appended value is the only mistake, in row
    // every.size() + 1.
    QTest::addRow("a row that names no task")
        // NOLINTNEXTLINE(clang-analyzer-optin.core.EnumCastOutOfRange): a task that is none
        << every + QList{static_cast<Task>(lab::task_count + 4)}
        << QStringList{numbered("row %d names no task", int(every.size() + 1))};
}

void TstCircuit::taskColumnMistakesAreNamed()
{
    QFETCH(QList<Task>, column);
    QFETCH(QStringList, mistakes);
    QStringList found;
    // Converted to a QStringList so the whole list is compared at once: number, wording and order
    // of the messages all count.
    for (const std::string &mistake : lab::task_column_mistakes(column))
        found << QString::fromStdString(mistake);
    QCOMPARE(found, mistakes);
}

QTEST_GUILESS_MAIN(TstCircuit)
#include "tst_circuit.moc"
