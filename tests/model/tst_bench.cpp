// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "model/bench.h"
#include "plug_rows.h"
#include "tasks.h"
#include "verdicts.h"

#include <QTest>
#include <string>

using lab::Answer;
using lab::Bench;
using lab::Plug;
using lab::Task;
using lab::Verdict;
using lab::test::fullScalePlugs;
using lab::test::range;
using lab::test::setPlugs;

namespace {

// What an action said it changed beyond its own work, as words: "switched_off answers_reset".
QByteArray said(lab::Changes changes)
{
    // The words come in the order of these tests, whatever the order of events inside the bench,
    // so expected strings must keep it. An action that changed nothing beyond its own work gives
    // an empty array.
    QByteArrayList words;
    if (changes.refused)
        words << "refused";
    if (changes.switched_off)
        words << "switched_off";
    if (changes.resistance)
        words << "resistance";
    if (changes.answers_reset)
        words << "answers_reset";
    return words.join(' ');
}

// The switch closed and the needle on its reading.
void closeAndSettle(Bench &bench)
{
    // The switch is a toggle: calling it while closed would open it and take the answers. The
    // guard lets the helper be used on a bench in either state.
    if (!bench.switch_on())
        bench.toggle_switch();
    // Puts the needle on its rest without ticking through the swing; a check made while it still
    // moves gives needle_moving.
    bench.settle_needle();
}

void type(Bench &bench, const QStringList &texts)
{
    // Texts are matched to answers by position: division, reading, limit. QStringList::value()
    // gives an empty string past the end, so a short list empties the remaining fields instead of
    // failing.
    for (const Answer answer : lab::all_answers)
        bench.type_answer(answer, texts.value(static_cast<qsizetype>(answer)).toStdString());
}

// 2 / R amperes to hundredths, with a comma, as the pupil reads it off the scale.
QString rightReading(int ohms)
{
    // One pixel of deflection is one hundredth of an ampere, so the needle's place gives the
    // digits directly: 3 ohms stand at 67 and read "0,67", 1 ohm at 200 and reads "2,00".
    const int hundredths = lab::deflection_for(ohms);
    return QString::asprintf("%d,%02d", hundredths / 100, hundredths % 100);
}

// The order is the one type() expects. Division and limit belong to the scale and are the same for
// every resistance; only the reading varies.
QStringList rightAnswers(int ohms)
{
    return {QStringLiteral("0,05"), rightReading(ohms), QStringLiteral("2")};
}

bool answersEmpty(const Bench &bench)
{
    for (const Answer answer : lab::all_answers) {
        if (!bench.answer(answer).empty())
            return false;
    }
    return true;
}

// One reading taken as the pupil takes it: the task, the plugs, the switch closed, the needle
// at rest, the right answers typed and checked.
lab::Checked measure(Bench &bench, Task task, const QList<Plug> &plugs)
{
    // The order matters. A new task opens the switch and takes the answers, and a plug does the
    // same, so the switch is closed after both and the answers are typed last.
    bench.choose_task(task);
    setPlugs(bench, plugs);
    closeAndSettle(bench);
    // The resistance is asked for after the plugs are set, so the reading typed fits the box as it
    // now stands.
    type(bench, rightAnswers(bench.resistance()));
    return bench.check();
}

// A swing ticked to its end.
struct Swung
{
    QList<int> offsets; // where the needle stood, then each place a tick put it
    int ticks = 0;
    // A list instead of a flag, so that a rest told twice or too early shows up: callers compare
    // it with the single last tick.
    QList<int> restedAt; // the ticks that said the needle came to rest
};

// Ticks the bench as a timer would and records what could be seen. Tests compare the whole path,
// not just where it ended.
Swung tickToRest(Bench &bench)
{
    Swung swung;
    // The first entry is the place before any tick. Callers interested in the moves alone drop it
    // with mid(1).
    swung.offsets << bench.needle_offset();
    // A bound, should a swing never end.
    while (bench.needle_moving() && swung.ticks < 1000) {
        // Counted before the tick, so the first tick is number 1 and restedAt can be compared with
        // ticks directly.
        ++swung.ticks;
        const int before = bench.needle_offset();
        if (bench.tick_needle())
            swung.restedAt << swung.ticks;
        // A tick that leaves the needle in place adds no entry. Ticks and moves agree in number
        // only if every tick moved it, which theSwitch() checks.
        if (bench.needle_offset() != before)
            swung.offsets << bench.needle_offset();
    }
    return swung;
}

} // namespace

// Drives a Bench through the actions a pupil has: choosing a task, moving plugs, using the switch,
// typing, checking and choosing a conclusion. Each test run builds its own bench, so no state
// passes between rows. The recurring theme is what one action undoes elsewhere: an open switch,
// cleared answers, a verdict taken away or a needle sent back.
class TstBench : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void startState();
    void chooseTask_data();
    void chooseTask();
    void theTaskUnderWayChangesNothing();
    void plugsFollowTheTable_data();
    void plugsFollowTheTable();
    void theFourthPlugIsRefused_data();
    void theFourthPlugIsRefused();
    void aPlugWithTheSwitchOnOpensItFirst_data();
    void aPlugWithTheSwitchOnOpensItFirst();
    void aPlugWithTheSwitchOffMovesNoNeedle();
    void theSwitch_data();
    void theSwitch();
    void typingTakesTheVerdictOnlyWhenTheTextChanges_data();
    void typingTakesTheVerdictOnlyWhenTheTextChanges();
    void check_data();
    void check();
    void aRightReadingGoesIntoTheTable_data();
    void aRightReadingGoesIntoTheTable();
    void theConclusionOnce_data();
    void theConclusionOnce();
    void theConclusionIsTheTablesOnly();
    void theChosenConclusionIsJudged_data();
    void theChosenConclusionIsJudged();
    void checksAreCountedByTask_data();
    void checksAreCountedByTask();
    void aNewPupilFindsTheLabAsItStarts();
    void settleEndsASwing();
    void swingsTurnedByAChange_data();
    void swingsTurnedByAChange();
};

// The state a pupil first meets. aNewPupilFindsTheLabAsItStarts() expects new_pupil() to return to
// it, so a changed starting value has to be changed in both.
void TstBench::startState()
{
    const Bench bench;
    QCOMPARE(bench.task(), Task::first);
    QVERIFY(!bench.switch_on());
    QCOMPARE(bench.plugs(), lab::Plugs{});
    for (const Plug plug : lab::all_plugs)
        QVERIFY(!bench.plug(plug));
    QCOMPARE(bench.resistance(), 10);
    // The current the box would give, 2 V over 10 ohms or 20 hundredths, is known with the switch
    // open. The needle's rest is zero all the same: deflection() follows the box, needle_rest()
    // the switch too.
    QCOMPARE(bench.deflection(), 20);
    QCOMPARE(bench.needle_offset(), 0);
    QCOMPARE(bench.needle_rest(), 0);
    QVERIFY(!bench.needle_moving());
    QCOMPARE(bench.meter(), lab::Meter::no_current);
    QVERIFY(answersEmpty(bench));
    QVERIFY(!bench.verdict());
    QVERIFY(bench.readings().rows().empty());
    QVERIFY(!bench.conclusion_open());
    QVERIFY(!bench.conclusion());
    QCOMPARE(bench.conclusion_attempts(), 0);
    for (const Task task : lab::all_tasks)
        QCOMPARE(bench.tally(task), lab::Tally{});
}

// The first task is left out because a new bench is already at it and choosing it changes nothing;
// theTaskUnderWayChangesNothing() covers that case.
void TstBench::chooseTask_data()
{
    QTest::addColumn<Task>("task");
    for (const Task task : lab::all_tasks) {
        if (task != Task::first)
            lab::test::taskRow(task);
    }
}

void TstBench::chooseTask()
{
    QFETCH(Task, task);

    // Plugs 2 and 4: 3 ohms, 67 px; a wrong answer judged.
    Bench bench;
    setPlugs(bench, {Plug::second, Plug::fourth});
    closeAndSettle(bench);
    // The needle stands at 67, so 0,9 is far outside 0,65 to 0,69. A wrong verdict stays on the
    // bench, and the test can then see the task change remove it.
    type(bench, {"0,05", "0,9", "2"});
    QCOMPARE(bench.check().judgement.verdict, Verdict::wrong);
    QVERIFY(bench.verdict());

    // The task is changed with the switch closed, the needle at 67, answers typed and a verdict
    // shown, so every effect has something to act on.
    QCOMPARE(said(bench.choose_task(task)), QByteArray("switched_off answers_reset"));
    QCOMPARE(bench.task(), task);
    QVERIFY(!bench.switch_on());
    // The new ammeter's needle stands at its zero, with no swing to make.
    QCOMPARE(bench.needle_offset(), 0);
    QVERIFY(!bench.needle_moving());
    QVERIFY(answersEmpty(bench));
    QVERIFY(!bench.verdict());
    // The box is not touched by a task change: plugs, resistance and the deflection they would
    // give all survive it.
    QCOMPARE(bench.plugs(), (lab::Plugs{false, true, false, true}));
    QCOMPARE(bench.resistance(), 3);
    QCOMPARE(bench.deflection(), 67);

    // From an open switch, nothing was switched off.
    QCOMPARE(said(bench.choose_task(Task::first)), QByteArray("answers_reset"));
}

// Choosing the current task again must not go through the reset of a real change, or a second
// press would cost the pupil the answers and the verdict.
void TstBench::theTaskUnderWayChangesNothing()
{
    Bench bench;
    setPlugs(bench, fullScalePlugs());
    closeAndSettle(bench);
    // At 1 ohm the right reading is 2,00, so this one is judged wrong; any kept verdict serves to
    // show that it survives.
    type(bench, {"0,05", "1", "2"});
    bench.check();
    QVERIFY(bench.verdict());

    QCOMPARE(said(bench.choose_task(Task::first)), QByteArray());
    QVERIFY(bench.switch_on());
    QCOMPARE(bench.needle_offset(), 200);
    QCOMPARE(bench.answer(Answer::reading), std::string("1"));
    QVERIFY(bench.verdict());

    // Nor does it turn a swing under way.
    bench.toggle_switch();
    // Opens and closes the switch with no tick in between, then ticks once before the same task is
    // chosen again. Whatever the path, the needle has to end at 200 with the switch closed.
    bench.toggle_switch();
    bench.tick_needle();
    bench.choose_task(Task::first);
    QCOMPARE(tickToRest(bench).offsets.last(), 200);
    QVERIFY(bench.switch_on());
}

void TstBench::plugsFollowTheTable_data()
{
    // Counts 0 to 14 as four-bit numbers, one bit per plug. Number 15, all four plugs in, is the
    // setting the box refuses and has a test of its own.
    QTest::addColumn<QList<Plug>>("plugs");
    for (int setting = 0; setting < 15; ++setting) {
        QList<Plug> plugs;
        QByteArray name;
        for (const Plug plug : lab::all_plugs) {
            // The first plug is the highest bit, so the row's name reads from plug 1 to plug 4.
            // Setting 5 is 0101: plugs 2 and 4 are in.
            const bool in = ((setting >> (3 - static_cast<int>(plug))) & 1) != 0;
            if (in)
                plugs << plug;
            name += in ? '1' : '0';
        }
        QTest::newRow(name.constData()) << plugs;
    }
}

// Puts the plugs in one at a time and compares the bench with the resistance table after each, so
// the settings passed on the way are checked as well as the last.
void TstBench::plugsFollowTheTable()
{
    QFETCH(QList<Plug>, plugs);

    Bench bench;
    lab::Plugs wanted{};
    for (const Plug plug : plugs) {
        const int before = bench.resistance();
        const lab::Changes changes = bench.set_plug(plug, true);
        wanted[static_cast<std::size_t>(plug)] = true;
        QCOMPARE(bench.plugs(), wanted);
        QCOMPARE(bench.plug(plug), true);
        // Both sides are optionals: a setting missing from the table then fails the comparison
        // instead of being dereferenced.
        QCOMPARE(std::optional(bench.resistance()), lab::resistance_for_key(lab::key_code(wanted)));
        // The flag tells of a changed value, not of a moved plug. Two settings can share a
        // resistance, as plugs 1, 3, 4 and plugs 1, 2, 4 do with 2 ohms.
        QCOMPARE(changes.resistance, bench.resistance() != before);
        QVERIFY(!changes.refused);
        QVERIFY(!changes.switched_off);
    }
    QCOMPARE(bench.deflection(), lab::deflection_for(bench.resistance()));
    QVERIFY(!bench.switch_on());
    // The switch is open: the needle stays at zero whatever the box holds.
    QCOMPARE(bench.needle_offset(), 0);
    QVERIFY(!bench.needle_moving());

    // Pulled out in the order they went in, so the box passes through other settings on the way
    // back to 10 ohms.
    for (const Plug plug : plugs)
        bench.set_plug(plug, false);
    QCOMPARE(bench.plugs(), lab::Plugs{});
    QCOMPARE(bench.resistance(), 10);
}

void TstBench::theFourthPlugIsRefused_data()
{
    // Each row names the one plug left out and the resistance of the other three, which must be
    // the same before and after the refusal.
    QTest::addColumn<Plug>("lastPlugOut");
    QTest::addColumn<int>("ohms");
    QTest::addRow("from 234") << Plug::first << 1;
    QTest::addRow("from 134") << Plug::second << 2;
    QTest::addRow("from 124") << Plug::third << 2;
    QTest::addRow("from 123") << Plug::fourth << 5;
}

void TstBench::theFourthPlugIsRefused()
{
    QFETCH(Plug, lastPlugOut);
    QFETCH(int, ohms);

    Bench bench;
    QList<Plug> three;
    for (const Plug plug : lab::all_plugs) {
        if (plug != lastPlugOut)
            three << plug;
    }
    setPlugs(bench, three);
    QCOMPARE(bench.resistance(), ohms);
    const lab::Plugs before = bench.plugs();
    const int deflection = bench.deflection();

    // refuses() only answers the question and moves nothing. Pulling a plug out of the three is
    // never refused, so the pupil cannot get stuck.
    QVERIFY(bench.refuses(lastPlugOut, true));
    for (const Plug plug : std::as_const(three))
        QVERIFY(!bench.refuses(plug, false));
    // The refusal still reports the answers as reset, though none were typed here. Neither
    // "resistance" nor "switched_off" appears, as the box stays as it was.
    QCOMPARE(said(bench.set_plug(lastPlugOut, true)), QByteArray("refused answers_reset"));
    QVERIFY(!bench.plug(lastPlugOut));
    QCOMPARE(bench.plugs(), before);
    QCOMPARE(bench.resistance(), ohms);
    QCOMPARE(bench.deflection(), deflection);
}

void TstBench::aPlugWithTheSwitchOnOpensItFirst_data()
{
    QTest::addColumn<Plug>("plug");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("ohms");
    // From plugs 2 and 4, 3 ohms: the needle stands at 67 whatever the box holds next.
    QTest::addRow("plug 2 out") << Plug::second << false << 5;
    QTest::addRow("plug 1 in") << Plug::first << true << 2;
    // Plug 4 is already in, so the resistance stays at 3 ohms. The switch is opened and the
    // answers are taken even so: touching the plug is enough.
    QTest::addRow("plug 4 in again") << Plug::fourth << true << 3;
}

// With the current on, set_plug() opens the switch as part of its work, so the needle falls to
// zero and never swings over to the new resistance.
void TstBench::aPlugWithTheSwitchOnOpensItFirst()
{
    QFETCH(Plug, plug);
    QFETCH(bool, insert);
    QFETCH(int, ohms);

    Bench bench;
    setPlugs(bench, {Plug::second, Plug::fourth});
    closeAndSettle(bench);
    QCOMPARE(bench.needle_offset(), 67);
    type(bench, rightAnswers(3));

    const lab::Changes changes = bench.set_plug(plug, insert);
    QVERIFY(changes.switched_off);
    QVERIFY(changes.answers_reset);
    // The resistance is reported by comparing values, so the row that puts plug 4 in again expects
    // false while the other two flags stay true.
    QCOMPARE(changes.resistance, ohms != 3);
    QVERIFY(!bench.switch_on());
    QCOMPARE(bench.resistance(), ohms);
    QVERIFY(answersEmpty(bench));
    QVERIFY(bench.needle_moving());
    // The fall from the old deflection, not the new one.
    QCOMPARE(tickToRest(bench).offsets, range(67, -1, -4) + QList{0});
    QCOMPARE(bench.needle_offset(), bench.needle_rest());
}

// Plug 4 alone makes 5 ohms of 10. "switched_off" is missing from the words because the switch was
// already open, yet the answers are still taken.
void TstBench::aPlugWithTheSwitchOffMovesNoNeedle()
{
    Bench bench;
    type(bench, {"0,05", "0,2", "2"});
    QCOMPARE(said(bench.set_plug(Plug::fourth, true)), QByteArray("resistance answers_reset"));
    QVERIFY(answersEmpty(bench));
    QVERIFY(!bench.needle_moving());
    QCOMPARE(bench.needle_offset(), 0);
}

void TstBench::theSwitch_data()
{
    QTest::addColumn<QList<Plug>>("plugs");
    QTest::addColumn<QList<int>>("rise");
    QTest::addColumn<QList<int>>("fall");
    // Past the rest by 1 to 4 px, then onto it; a step that lands on the rest goes one more.
    QTest::addRow("10 ohm") << QList<Plug>{} << QList<int>{0, 4, 8, 12, 16, 20, 24, 20}
                            << QList<int>{20, 16, 12, 8, 4, 0, -4, 0};
    // 2 / 9 is 0.222..., a rest at 22. That is no multiple of 4, so the rise reaches 24 and comes
    // back by two pixels; the fall passes zero by two in the same way.
    QTest::addRow("9 ohm") << QList<Plug>{Plug::first} << range(0, 24, 4) + QList{22}
                           << QList<int>{22, 18, 14, 10, 6, 2, -2, 0};
    QTest::addRow("3 ohm") << QList<Plug>{Plug::second, Plug::fourth} << range(0, 68, 4) + QList{67}
                           << range(67, -1, -4) + QList{0};
    QTest::addRow("1 ohm") << fullScalePlugs() << range(0, 204, 4) + QList{200}
                           << range(200, -4, -4) + QList{0};
}

// Follows one full cycle: close, rise, rest, open, fall. Tick, offset and meter state are compared
// at every stage, so the needle's timing is fixed here as well as its path.
void TstBench::theSwitch()
{
    QFETCH(QList<Plug>, plugs);
    QFETCH(QList<int>, rise);
    QFETCH(QList<int>, fall);

    Bench bench;
    setPlugs(bench, plugs);
    // Typed before the switch is closed, to show below that closing keeps the text and opening
    // clears it.
    type(bench, {"0,05", "0,5", "2"});

    // Closing keeps the answers.
    QCOMPARE(said(bench.toggle_switch()), QByteArray());
    QVERIFY(bench.switch_on());
    QCOMPARE(bench.answer(Answer::reading), std::string("0,5"));
    QVERIFY(bench.needle_moving());
    QCOMPARE(bench.meter(), lab::Meter::moving);
    // The rest follows the deflection as soon as the switch closes, before the first tick; the
    // needle itself is still at zero.
    QCOMPARE(bench.needle_rest(), bench.deflection());
    Swung swung = tickToRest(bench);
    QCOMPARE(swung.offsets, rise);
    // A move at every tick, the settling one included, and the rest told at the last.
    QCOMPARE(swung.ticks, rise.size() - 1);
    // For 3 ohms the deflection is 67: 67 / 4 is 16, plus 2 makes 18 ticks, 17 of them climbing to
    // 68 and one settling on 67. The formula holds for exact multiples too: 20 / 4 + 2 is 7, with
    // 24 passed on the way.
    QCOMPARE(swung.ticks, bench.deflection() / 4 + 2);
    QCOMPARE(swung.restedAt, QList{swung.ticks});
    QCOMPARE(bench.needle_offset(), bench.deflection());
    QCOMPARE(bench.meter(), lab::Meter::steady);
    // At rest a tick does nothing and returns false, so the coming to rest is not told a second
    // time.
    QVERIFY(!bench.tick_needle());

    // Opening takes them.
    QCOMPARE(said(bench.toggle_switch()), QByteArray("answers_reset"));
    QVERIFY(!bench.switch_on());
    QVERIFY(answersEmpty(bench));
    // The meter says no_current at once, while the needle still has its fall to make: an open
    // switch counts before a moving needle.
    QCOMPARE(bench.meter(), lab::Meter::no_current);
    swung = tickToRest(bench);
    QCOMPARE(swung.offsets, fall);
    QCOMPARE(swung.restedAt, QList{swung.ticks});
    QCOMPARE(bench.needle_offset(), 0);
    QVERIFY(!bench.needle_moving());
}

void TstBench::typingTakesTheVerdictOnlyWhenTheTextChanges_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addRow("division") << Answer::division;
    QTest::addRow("reading") << Answer::reading;
    QTest::addRow("limit") << Answer::limit;
}

void TstBench::typingTakesTheVerdictOnlyWhenTheTextChanges()
{
    QFETCH(Answer, answer);

    // The three answers are all wrong for 10 ohms, so the check leaves a verdict to lose whichever
    // field the row edits.
    Bench bench;
    closeAndSettle(bench);
    type(bench, {"0,1", "0,5", "1"});
    bench.check();
    QVERIFY(bench.verdict());
    const std::string typed = bench.answer(answer);

    // Setting the same text again counts as no change, so a field that merely repeats its content
    // does not wipe the verdict.
    bench.type_answer(answer, typed);
    QVERIFY(bench.verdict());
    // The comparison is of text, not value: "0,1" and "0,10" are the same number, but the edit
    // takes the verdict away.
    bench.type_answer(answer, typed + "0");
    QCOMPARE(bench.answer(answer), typed + "0");
    QVERIFY(!bench.verdict());
}

// One row for each verdict. The flags say whether the switch is closed and whether the needle is
// given its rest, the two conditions that come before the typed text matters.
void TstBench::check_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QByteArray>("faulty");

    // 10 ohm: 0,20 A.
    const QStringList right{"0,05", "0,2", "2"};
    // The answers are right for the box, so nothing but the open switch can explain the verdict.
    // Settling changes nothing here, as the needle already rests at zero.
    QTest::addRow("switch off") << false << true << right << Verdict::no_current
                                << QByteArray("...");
    QTest::addRow("needle moving")
        << true << false << right << Verdict::needle_moving << QByteArray("...");
    QTest::addRow("unreadable") << true << true << QStringList{"0,05", "", "2"}
                                << Verdict::unreadable << QByteArray(".x.");
    QTest::addRow("too fine") << true << true << QStringList{"0,05", "0,2001", "2"}
                              << Verdict::too_fine << QByteArray(".x.");
    QTest::addRow("wrong") << true << true << QStringList{"0,1", "0,2", "1"} << Verdict::wrong
                           << QByteArray("x.x");
    QTest::addRow("correct") << true << true << right << Verdict::correct << QByteArray("...");
}

void TstBench::check()
{
    QFETCH(bool, switchOn);
    QFETCH(bool, settled);
    QFETCH(QStringList, texts);
    QFETCH(Verdict, verdict);
    QFETCH(QByteArray, faulty);

    Bench bench;
    // The switch is worked before typing. With switchOn set and settled not, no tick is made at
    // all, so the check meets a needle still at its start.
    if (switchOn)
        bench.toggle_switch();
    if (settled)
        bench.settle_needle();
    type(bench, texts);

    const lab::Checked checked = bench.check();
    QCOMPARE(checked.judgement.verdict, verdict);
    QByteArray marks;
    for (const Answer answer : lab::all_answers)
        marks += checked.judgement.faulty_at(answer) ? 'x' : '.';
    QCOMPARE(marks, faulty);
    // A single reading cannot fill a row, which needs all three tasks at one resistance.
    QVERIFY(!checked.conclusion_opened);
    // Only a right or wrong verdict stays to be shown; only a right one is kept in the table.
    const bool judged = verdict == Verdict::correct || verdict == Verdict::wrong;
    // For the other four verdicts the result is returned by check() but not kept on the bench, so
    // verdict() stays empty.
    QCOMPARE(bench.verdict().has_value(), judged);
    if (judged)
        QCOMPARE(bench.verdict()->verdict, verdict);
    QCOMPARE(bench.readings().rows().size(), verdict == Verdict::correct ? 1U : 0U);
    // A check takes nothing the pupil typed.
    for (const Answer answer : lab::all_answers)
        QCOMPARE(QString::fromStdString(bench.answer(answer)),
            texts.value(static_cast<qsizetype>(answer)));
}

void TstBench::aRightReadingGoesIntoTheTable_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<QList<Plug>>("plugs");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<int>("ohms");
    QTest::addColumn<QString>("recorded");
    // Every task is tried with both readings. ",66" is a hundredth below the exact 0,67: it
    // passes, and the table must hold the pupil's own value, not the model's.
    for (const Task task : lab::all_tasks) {
        // Written as the table writes it, not as typed.
        lab::test::taskRow(task) << QList<Plug>{Plug::second, Plug::fourth} << ",66" << 3 << "0,66";
        lab::test::taskRow(task) << fullScalePlugs() << "2" << 1 << "2,00";
    }
}

// Checks the path from a typed answer to the table: a correct verdict adds one row, keyed by the
// box's resistance, with the text under the task being done.
void TstBench::aRightReadingGoesIntoTheTable()
{
    QFETCH(Task, task);
    QFETCH(QList<Plug>, plugs);
    QFETCH(QString, reading);
    QFETCH(int, ohms);
    QFETCH(QString, recorded);

    Bench bench;
    bench.choose_task(task);
    setPlugs(bench, plugs);
    closeAndSettle(bench);
    type(bench, {"0,05", reading, "2"});
    QCOMPARE(bench.check().judgement.verdict, Verdict::correct);

    QCOMPARE(bench.readings().rows().size(), 1U);
    const lab::ReadingTable::Row &row = bench.readings().rows().front();
    QCOMPARE(row.ohms, ohms);
    // The row belongs to the resistance, with a place for each task; those not yet measured must
    // be empty, not zero.
    for (const Task other : lab::all_tasks)
        QCOMPARE(QString::fromStdString(row.of(other)), other == task ? recorded : QString());
    QCOMPARE(row.of(task), lab::recorded_reading(reading.toStdString()));
}

void TstBench::theConclusionOnce_data()
{
    // Readings taken in turn, each "task:ohms"; the one that draws the conclusion, or -1.
    QTest::addColumn<QStringList>("readings");
    // The place counts from 0, as the loop in theConclusionOnce() does: 2 is the third reading.
    QTest::addColumn<int>("conclusionAt");
    QTest::addRow("a row in task order") << QStringList{"1:10", "2:10", "3:10"} << 2;
    QTest::addRow("a row backwards") << QStringList{"3:5", "2:5", "1:5"} << 2;
    // Every task has been done, but at 10, 5 and 10 ohms. A row needs the three at the same
    // resistance.
    QTest::addRow("three tasks, no row") << QStringList{"1:10", "2:5", "3:10"} << -1;
    QTest::addRow("one task again and again") << QStringList{"1:10", "1:10", "1:5"} << -1;
    // The 1 ohm row is complete at the third reading. The last reading completes a second row at
    // 10 ohms, which must not open the conclusion again.
    QTest::addRow("after the row, more")
        << QStringList{"1:1", "2:1", "3:1", "3:1", "1:10", "2:10", "3:10"} << 2;
    // The two resistances are filled in turn. The 10 ohm row gets its third task at the last
    // reading, while the 5 ohm row still lacks task 2.
    QTest::addRow("a row among others")
        << QStringList{"1:5", "1:10", "2:10", "2:1", "3:5", "3:10"} << 5;
}

void TstBench::theConclusionOnce()
{
    QFETCH(QStringList, readings);
    QFETCH(int, conclusionAt);

    const auto plugsFor = [](int ohms) -> QList<Plug> {
        switch (ohms) {
        case 1: return fullScalePlugs();
        case 5: return {Plug::fourth};
        // Every resistance not named above ends up as the empty box, 10 ohms. A new value in the
        // data needs a case here, or it would be measured as 10 without complaint.
        default: return {};
        }
    };
    Bench bench;
    for (qsizetype i = 0; i < readings.size(); ++i) {
        const QStringList taken = readings[i].split(u':');
        // Tasks are written from 1 in the data and indexed from 0; at() throws if a row names one
        // that does not exist.
        const Task task = lab::all_tasks.at(static_cast<std::size_t>(taken[0].toInt() - 1));
        const lab::Checked checked = measure(bench, task, plugsFor(taken[1].toInt()));
        QCOMPARE(checked.judgement.verdict, Verdict::correct);
        // conclusion_opened marks the one check that opened it, while conclusion_open() below
        // stays true from then on.
        QCOMPARE(checked.conclusion_opened, i == conclusionAt);
        QCOMPARE(bench.conclusion_open(), conclusionAt >= 0 && i >= conclusionAt);
    }
    QCOMPARE(bench.readings().any_complete(), conclusionAt >= 0);
}

void TstBench::theConclusionIsTheTablesOnly()
{
    // Two tasks at one resistance and the third at another: no row to draw it from.
    Bench bench;
    measure(bench, Task::first, {});
    measure(bench, Task::second, {});
    measure(bench, Task::third, fullScalePlugs());
    // choose_conclusion() returns an optional bool, and the negation tests whether it holds a
    // value. A statement judged wrong would hold false and fail here: the choice must be turned
    // away unjudged and uncounted.
    for (const lab::Conclusion conclusion : lab::all_conclusions)
        QVERIFY(!bench.choose_conclusion(conclusion));
    QVERIFY(!bench.conclusion());
    QCOMPARE(bench.conclusion_attempts(), 0);
}

void TstBench::theChosenConclusionIsJudged_data()
{
    // The statements chosen in turn, by their place in the offer; whether the last is right.
    QTest::addColumn<QList<int>>("choices");
    // Only the last choice decides: the pupil may correct a wrong statement, and may also spoil a
    // right one.
    QTest::addColumn<bool>("right");
    QTest::addRow("the law at once") << QList<int>{2} << true;
    QTest::addRow("used up") << QList<int>{0} << false;
    QTest::addRow("largest at the cell") << QList<int>{1} << false;
    QTest::addRow("less after the box") << QList<int>{3} << false;
    QTest::addRow("wrong, then right") << QList<int>{0, 3, 2} << true;
    QTest::addRow("right, then wrong") << QList<int>{2, 1} << false;
}

// Fills one row with all three tasks so that the conclusion opens, then makes the choices in turn.
// Every choice is judged and counted, repeated attempts included.
void TstBench::theChosenConclusionIsJudged()
{
    QFETCH(QList<int>, choices);
    QFETCH(bool, right);

    Bench bench;
    for (const Task task : lab::all_tasks)
        measure(bench, task, fullScalePlugs());
    QVERIFY(bench.conclusion_open());
    for (const int choice : choices) {
        const lab::Conclusion conclusion
            = lab::all_conclusions.at(static_cast<std::size_t>(choice));
        const std::optional<bool> judged = bench.choose_conclusion(conclusion);
        // The optional itself is tested first: this asks whether the choice was judged at all, the
        // next comparison how.
        QVERIFY(judged);
        QCOMPARE(*judged, conclusion == lab::Conclusion::equal);
        QCOMPARE(bench.conclusion(), std::optional(conclusion));
    }
    QCOMPARE(bench.conclusion_right(), right);
    QCOMPARE(bench.conclusion_attempts(), choices.size());
    // More readings leave the pupil's conclusion as chosen.
    measure(bench, Task::first, {});
    QCOMPARE(bench.conclusion_right(), right);
}

void TstBench::checksAreCountedByTask_data()
{
    // What is checked in turn, "task:answers" with answers right, wrong, empty, fine (a reading
    // past the hundredths), or off (the switch open); the tallies after, "checks/wrong" per task.
    QTest::addColumn<QStringList>("checks");
    QTest::addColumn<QStringList>("tallies");
    QTest::addRow("nothing") << QStringList{} << QStringList{"0/0", "0/0", "0/0"};
    QTest::addRow("right") << QStringList{"1:right"} << QStringList{"1/0", "0/0", "0/0"};
    // Tallies read checks first, then how many of them were wrong: two wrong and one right at task
    // 2 give "3/2".
    QTest::addRow("wrong, then right")
        << QStringList{"2:wrong", "2:wrong", "2:right"} << QStringList{"0/0", "3/2", "0/0"};
    QTest::addRow("no verdict counts nothing")
        << QStringList{"3:empty", "3:fine", "3:off"} << QStringList{"0/0", "0/0", "0/0"};
    // Task 1 is checked twice with one wrong, "2/1". The empty answer at task 3 adds nothing to
    // its "1/1". Leaving a task and coming back must not clear its tally.
    QTest::addRow("each task its own") << QStringList{"1:wrong", "2:right", "3:wrong", "1:right",
        "3:empty"} << QStringList{"2/1", "1/0", "1/1"};
}

void TstBench::checksAreCountedByTask()
{
    QFETCH(QStringList, checks);
    QFETCH(QStringList, tallies);

    Bench bench;
    for (const QString &step : checks) {
        const QStringList parts = step.split(u':');
        bench.choose_task(lab::all_tasks.at(static_cast<std::size_t>(parts[0].toInt() - 1)));
        const QString &answers = parts[1];
        if (answers == QLatin1String("off")) {
            // A real change of task has already opened the switch, but repeating the current task
            // leaves it closed, so the toggle is made only if needed.
            if (bench.switch_on())
                bench.toggle_switch();
            // Right answers on purpose: with the switch open even these must not be counted.
            type(bench, rightAnswers(bench.resistance()));
        } else {
            closeAndSettle(bench);
            if (answers == QLatin1String("right"))
                type(bench, rightAnswers(bench.resistance()));
            else if (answers == QLatin1String("wrong"))
                type(bench, {"0,1", "0,2", "2"});
            else if (answers == QLatin1String("fine"))
                type(bench, {"0,05", "0,201", "2"});
            else
                type(bench, {"0,05", "", "2"});
        }
        bench.check();
    }
    QStringList counted;
    for (const Task task : lab::all_tasks)
        counted
            << QStringLiteral("%1/%2").arg(bench.tally(task).checks).arg(bench.tally(task).wrong);
    // Compared as one list, so a check counted under the wrong task fails as surely as one not
    // counted.
    QCOMPARE(counted, tallies);
}

namespace {

// Counts what the table tells its listener.
struct TableListener : lab::ReadingTable::Listener
{
    // Counts rows, not readings: three tasks at one resistance add one row, and the other two
    // readings fill places in it.
    int added = 0;
    int clears = 0;
    bool clearing = false;
    void row_about_to_be_added(std::size_t) override { }
    void row_added(std::size_t) override { ++added; }
    void reading_changed(std::size_t, Task) override { }
    void about_to_clear() override { clearing = true; }
    void cleared() override
    {
        // The table must announce a clearing before it reports it done. On failure QVERIFY returns
        // from this callback alone, leaving the count short, and the test's own comparison then
        // fails as well.
        QVERIFY(clearing);
        clearing = false;
        ++clears;
    }
};

} // namespace

void TstBench::aNewPupilFindsTheLabAsItStarts()
{
    // Declared before the bench, so it is destroyed after it: the bench is given a plain pointer
    // to the listener.
    TableListener listener;
    Bench bench;
    bench.set_readings_listener(&listener);
    // Leaves something behind in every part of the bench: a full table row, tallies and an open
    // conclusion here, then a wrong choice and a wrong verdict below.
    for (const Task task : lab::all_tasks)
        measure(bench, task, fullScalePlugs());
    bench.choose_conclusion(lab::Conclusion::used_up);
    type(bench, {"0,1", "0,2", "2"});
    bench.check();
    // A swing under way, too.
    bench.toggle_switch();
    QVERIFY(bench.needle_moving());

    bench.new_pupil();
    // Exactly one clearing must reach the listener.
    QCOMPARE(listener.clears, 1);
    QCOMPARE(bench.task(), Task::first);
    QVERIFY(!bench.switch_on());
    QCOMPARE(bench.resistance(), 10);
    QCOMPARE(bench.needle_offset(), 0);
    QVERIFY(!bench.needle_moving());
    QVERIFY(answersEmpty(bench));
    QVERIFY(!bench.verdict());
    QVERIFY(bench.readings().rows().empty());
    QVERIFY(!bench.conclusion_open());
    QVERIFY(!bench.conclusion());
    QCOMPARE(bench.conclusion_attempts(), 0);
    for (const Task task : lab::all_tasks)
        QCOMPARE(bench.tally(task), lab::Tally{});

    // The table still tells the same listener of the next pupil's readings.
    measure(bench, Task::second, {});
    // One row from the first pupil's three readings at 1 ohm and one from this reading. A listener
    // lost in the reset would leave the count at 1.
    QCOMPARE(listener.added, 2);
}

// Settling part way through must end the swing completely, in both directions: place, moving state
// and the next tick all have to agree.
void TstBench::settleEndsASwing()
{
    Bench bench;
    setPlugs(bench, fullScalePlugs());
    bench.toggle_switch();
    bench.tick_needle();
    bench.tick_needle();
    // After two ticks the needle is at 8 of 200, so reaching 200 here comes from settling and not
    // from the ticks.
    bench.settle_needle();
    QCOMPARE(bench.needle_offset(), 200);
    QVERIFY(!bench.needle_moving());
    // The swing is over, so a tick that arrives late neither moves the needle nor reports another
    // rest.
    QVERIFY(!bench.tick_needle());
    QCOMPARE(bench.needle_offset(), 200);

    // A fall, as well; and settled at rest, it stays.
    bench.toggle_switch();
    bench.tick_needle();
    bench.settle_needle();
    QCOMPARE(bench.needle_offset(), 0);
    QVERIFY(!bench.needle_moving());
    bench.settle_needle();
    QCOMPARE(bench.needle_offset(), 0);
}

namespace {

// What the pupil does between two ticks of a swing.
void act(Bench &bench, const QString &action)
{
    const auto task = [&](Task t) { bench.choose_task(t); };
    if (action == QLatin1String("switch off") || action == QLatin1String("switch on")) {
        // Both names make the same call. Which way the switch goes depends on the state the row
        // has set up: closed while rising, open while falling.
        bench.toggle_switch();
    } else if (action == QLatin1String("switch off and on")) {
        bench.toggle_switch();
        bench.toggle_switch();
    } else if (action == QLatin1String("plug 2 out")) {
        bench.set_plug(Plug::second, false);
    } else if (action == QLatin1String("plug 2 out, switch on")) {
        bench.set_plug(Plug::second, false);
        bench.toggle_switch();
    } else if (action == QLatin1String("task 2 and back")) {
        // Going to another task and returning are two real changes, unlike choosing the current
        // task, so the switch is opened and the needle put on zero.
        task(Task::second);
        task(Task::first);
    } else if (action == QLatin1String("task 2 and back, switch on")) {
        task(Task::second);
        task(Task::first);
        bench.toggle_switch();
    } else if (action == QLatin1String("task 2")) {
        task(Task::second);
    } else if (action == QLatin1String("task 3")) {
        task(Task::third);
    } else {
        // QFAIL returns from this helper only. The test function goes on, but the run is already
        // recorded as failed, so a misspelt action cannot pass.
        QFAIL(qPrintable(QStringLiteral("no such action: ") + action));
    }
}

} // namespace

// Each row interrupts a full-scale swing with an action. The "after" column lists the places the
// needle takes from then on, without the place it stood in at the change.
void TstBench::swingsTurnedByAChange_data()
{
    QTest::addColumn<bool>("rising");
    QTest::addColumn<int>("atTick");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<bool>("switchOn");

    // Full scale; before the 5th tick a rise shows offset 16, a fall offset 184.
    QTest::addRow("off during rise")
        << true << 5 << "switch off" << QList<int>{12, 8, 4, 0, -4, 0} << false;
    // The fall has reached 184 and turns there: 188, 192, ... 204, then back to 200. It does not
    // first complete its way to zero.
    QTest::addRow("on during fall")
        << false << 5 << "switch on" << range(188, 204, 4) + QList{200} << true;
    // An empty list means no swing is left: the needle has been put on zero, which is its rest
    // with the switch open.
    QTest::addRow("task change during rise") << true << 5 << "task 2" << QList<int>{} << false;
    QTest::addRow("task change during fall") << false << 5 << "task 3" << QList<int>{} << false;
    // The rest is where it was, but the needle is not where the swing left it: put on zero by
    // the task change, it stays there rather than dipping a step below and coming back.
    QTest::addRow("task change and back during fall")
        << false << 5 << "task 2 and back" << QList<int>{} << false;
    // Put back on zero with the rest where it was: the rise starts again from zero.
    QTest::addRow("task change and back, on again during rise")
        << true << 5 << "task 2 and back, switch on" << range(4, 204, 4) + QList{200} << true;
    // Moving a plug opens the switch, so the needle turns back from 16 just as it does when the
    // pupil switches off.
    QTest::addRow("plug change during rise")
        << true << 5 << "plug 2 out" << QList<int>{12, 8, 4, 0, -4, 0} << false;
    // The switch is already open, so the fall continues from 184 at its own pace and ends on zero,
    // whatever the box now holds.
    QTest::addRow("plug change during fall")
        << false << 5 << "plug 2 out" << range(180, -4, -4) + QList{0} << false;
    // The rise goes on from 16 to the new box's rest: up to 68, one pixel past 67, then back.
    QTest::addRow("plug change and on again during rise")
        << true << 5 << "plug 2 out, switch on" << range(20, 68, 4) + QList{67} << true;
    // Back where it was before the tick: the swing goes on undisturbed.
    QTest::addRow("off and on between two ticks")
        << true << 5 << "switch off and on" << range(20, 204, 4) + QList{200} << true;
}

// Brings the swing to the chosen moment, acts, and lets it finish. The exact path is compared
// first, then the general rules any turned swing must keep.
void TstBench::swingsTurnedByAChange()
{
    QFETCH(bool, rising);
    QFETCH(int, atTick);
    QFETCH(QString, action);
    QFETCH(QList<int>, after);
    QFETCH(bool, switchOn);

    Bench bench;
    setPlugs(bench, fullScalePlugs());
    bench.toggle_switch();
    // For a fall the needle is first put on full scale and the switch opened again, so the swing
    // starts at 200 and runs down.
    if (!rising) {
        bench.settle_needle();
        bench.toggle_switch();
    }
    // Makes one tick fewer than atTick: with 5, four ticks of 4 px have brought a rise to 16 and a
    // fall to 184.
    for (int tick = 1; tick < atTick; ++tick)
        bench.tick_needle();
    act(bench, action);
    // Taken after the action, since a task change moves the needle at once. That jump is not part
    // of the swing and must not be judged as a move.
    const int shownAtChange = bench.needle_offset();

    const Swung swung = tickToRest(bench);
    QCOMPARE(swung.offsets.mid(1), after);
    // However it was turned, the swing ends on the rest of the bench as it now stands.
    QCOMPARE(bench.switch_on(), switchOn);
    QVERIFY(!bench.needle_moving());
    QCOMPARE(bench.needle_offset(), bench.needle_rest());
    int before = shownAtChange;
    const QList<int> moves = swung.offsets.mid(1);
    for (const int offset : moves) {
        // Each move is held against the one before it. With the rest at 67, 64 to 68 comes closer,
        // and 68 to 67 settles; with the rest at 0, the step from 0 to -4 passes as an overshoot
        // of one step.
        QVERIFY2(lab::test::towardRest(before, offset, bench.needle_rest()),
            qPrintable(QStringLiteral("%1 -> %2, rest %3")
                    .arg(before)
                    .arg(offset)
                    .arg(bench.needle_rest())));
        before = offset;
    }
}

// The model runs without a window, so QCoreApplication is enough; ticks are made by the tests
// themselves, and no timer or event loop is waited for.
QTEST_GUILESS_MAIN(TstBench)
#include "tst_bench.moc"
