// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "render/bench_drawing.h"
#include "render/needle_motion.h"
#include "render/step_pause.h"

#include <QTimer>
#include <QtTest>

using lab::TStend;

namespace {

// A needle that records where it was put; `onPause` lets a case act as a handler that runs
// during the n-th pause.
struct FakeNeedle
{
    TStend bench;
    int left = 0;
    QList<int> offsets;
    int pauses = 0;
    std::function<void(int pause, FakeNeedle &)> onPause;

    lab::NeedleHooks hooks()
    {
        return {
            .left = [this] { return left; },
            .set_left =
                [this](int x) {
                    left = x;
                    offsets << x - bench.str_x0;
                },
            .pause =
                [this] {
                    ++pauses;
                    if (onPause)
                        onPause(pauses, *this);
                },
        };
    }
};

} // namespace

using lab::test::range;

class TstNeedleMotion : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void sequences_data();
    void sequences();
    void interruptedSwings_data();
    void interruptedSwings();
    void pauseHandlesPendingEvents();
    void pauseWaitsAtLeastItsStep();
    void pauseStopsWaitingWhenApplicationQuits();
    void terminatingPauseStillProcessesEventsOnce();
};

void TstNeedleMotion::sequences_data()
{
    QTest::addColumn<int>("vkl");
    QTest::addColumn<int>("dx");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addRow("rise to 20") << 1 << 20 << QList<int>{0, 4, 8, 12, 16, 20, 24, 20};
    QTest::addRow("rise to 200") << 1 << 200 << range(0, 204, 4) + QList<int>{200};
    QTest::addRow("fall from 67") << 0 << 67 << range(67, -1, -4) + QList<int>{0};
    QTest::addRow("fall from 22") << 0 << 22 << QList<int>{22, 18, 14, 10, 6, 2, -2, 0};
}

void TstNeedleMotion::sequences()
{
    QFETCH(int, vkl);
    QFETCH(int, dx);
    QFETCH(QList<int>, offsets);

    FakeNeedle needle;
    needle.bench.vkl = vkl;
    needle.bench.str_dx = dx;
    needle.left = needle.bench.str_x0 + (vkl == 1 ? 0 : dx);
    lab::swing(needle.bench, needle.hooks());
    QCOMPARE(needle.offsets, offsets);
    // One pause after every step but the settling one.
    QCOMPARE(needle.pauses, offsets.size() - 1);
    QCOMPARE(needle.pauses, dx / 4 + 2);
}

namespace {

// What the window's handlers do to the bench and the needle when they run inside a pause.
void interruptWith(const QString &action, FakeNeedle &n)
{
    TStend &b = n.bench;
    const auto plugOut = [&](int plug) {
        b.vkl = 0; // a plug change with the power on first switches it off
        lab::set_plug(b, plug, false);
        lab::reostat(b);
    };
    if (action == QLatin1String("switch off"))
        b.vkl = 0;
    else if (action == QLatin1String("switch on"))
        b.vkl = 1;
    else if (action == QLatin1String("switch off and on"))
        b.vkl = 1; // two clicks in one pause: the first's 0 is overwritten before anyone looks
    else if (action == QLatin1String("plug 2 out"))
        plugOut(2);
    else if (action == QLatin1String("plug 2 out, switch on")) {
        plugOut(2);
        b.vkl = 1;
    } else if (action.startsWith(QLatin1String("task "))) {
        // Task selection puts the needle on the new ammeter's zero itself.
        lab::select_task(b, action.back().digitValue());
        n.left = b.str_x0;
    } else {
        QFAIL(qPrintable(QStringLiteral("no such action: ") + action));
    }
}

} // namespace

void TstNeedleMotion::interruptedSwings_data()
{
    QTest::addColumn<int>("vkl");
    QTest::addColumn<int>("atPause");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("after");

    // Full scale (plugs 2, 3, 4: 1 ohm, 200 px); the 5th pause of a rise shows offset 16, of a
    // fall offset 184.
    QTest::addRow("off during rise") << 1 << 5 << "switch off" << QList<int>{12, 8, 4, 0, -4, 0};
    QTest::addRow("on during fall") << 0 << 5 << "switch on" << range(188, 204, 4) + QList{200};
    QTest::addRow("task change during rise") << 1 << 5 << "task 2" << QList<int>{};
    QTest::addRow("task change during fall") << 0 << 5 << "task 3" << QList<int>{};
    QTest::addRow("plug change during rise")
        << 1 << 5 << "plug 2 out" << QList<int>{12, 8, 4, 0, -4, 0};
    QTest::addRow("plug change during fall")
        << 0 << 5 << "plug 2 out" << range(180, -4, -4) + QList{0};
    QTest::addRow("plug change and on again during rise")
        << 1 << 5 << "plug 2 out, switch on" << range(20, 68, 4) + QList{67};
    // Back where it was before the pause ended: the swing goes on undisturbed.
    QTest::addRow("off and on in one pause")
        << 1 << 5 << "switch off and on" << range(20, 204, 4) + QList{200};
}

void TstNeedleMotion::interruptedSwings()
{
    QFETCH(int, vkl);
    QFETCH(int, atPause);
    QFETCH(QString, action);
    QFETCH(QList<int>, after);

    FakeNeedle needle;
    for (const int plug : {2, 3, 4})
        lab::set_plug(needle.bench, plug, true);
    lab::reostat(needle.bench);
    needle.bench.vkl = vkl;
    // Where the last switching left it: at zero before a rise, at the deflection before a fall.
    needle.left = needle.bench.str_x0 + (vkl == 1 ? 0 : needle.bench.str_dx);

    int shownAtInterruption = 0;
    qsizetype movesBefore = 0;
    needle.onPause = [&](int pause, FakeNeedle &n) {
        if (pause != atPause)
            return;
        interruptWith(action, n);
        shownAtInterruption = n.left;
        movesBefore = n.offsets.size();
    };
    lab::swing(needle.bench, needle.hooks());

    QCOMPARE(needle.offsets.mid(movesBefore), after);
    const int rest = lab::rest_left(needle.bench);
    QCOMPARE(needle.left, rest);
    int before = shownAtInterruption;
    for (const int offset : needle.offsets.mid(movesBefore)) {
        const int left = needle.bench.str_x0 + offset;
        QVERIFY2(lab::test::towardRest(before, left, rest),
            qPrintable(QStringLiteral("%1 -> %2, rest %3").arg(before).arg(left).arg(rest)));
        before = left;
    }
}

void TstNeedleMotion::pauseHandlesPendingEvents()
{
    lab::StepPause pause(nullptr, 5);
    bool handled = false;
    QTimer::singleShot(0, this, [&] { handled = true; });
    pause.pause();
    QVERIFY(handled);
    QVERIFY(!pause.terminating());
}

void TstNeedleMotion::pauseWaitsAtLeastItsStep()
{
    // Not a speed limit: the pause must simply never be shorter than its step.
    lab::StepPause pause(nullptr, 1);
    QCOMPARE(pause.stepMs(), lab::StepPause::minimum_step_ms);
    lab::StepPause framed(nullptr, 20);
    QElapsedTimer clock;
    clock.start();
    framed.pause();
    QVERIFY(clock.elapsed() >= 20);
}

void TstNeedleMotion::pauseStopsWaitingWhenApplicationQuits()
{
    lab::StepPause pause(nullptr, 60 * 60 * 1000);
    QTimer::singleShot(0, this, [] { QCoreApplication::exit(0); });
    pause.pause(); // an hour's step: only the quit can end it
    QVERIFY(pause.terminating());
    // Later pauses do not wait either.
    bool handled = false;
    QTimer::singleShot(0, this, [&] { handled = true; });
    pause.pause();
    QVERIFY(handled);
}

void TstNeedleMotion::terminatingPauseStillProcessesEventsOnce()
{
    lab::StepPause pause(nullptr, 60 * 60 * 1000);
    pause.terminate();
    int handled = 0;
    QMetaObject::invokeMethod(
        this, [&] { ++handled; }, Qt::QueuedConnection);
    pause.pause();
    QCOMPARE(handled, 1);
}

QTEST_MAIN(TstNeedleMotion)
#include "tst_needle_motion.moc"
