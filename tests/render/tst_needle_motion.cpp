// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "render/bench_drawing.h"
#include "render/needle_motion.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using lab::TStend;

namespace {

// A needle that records where it stood and every place it was put. `swing()` runs the step rule
// tick by tick as the driver's timer would, and `beforeTick` lets a case act as a handler that
// runs between two ticks (before tick n the needle has made n - 1 moves).
struct FakeNeedle
{
    TStend bench;
    int left = 0;
    QList<int> offsets;
    int ticks = 0;
    std::function<void(int tick, FakeNeedle &)> beforeTick;

    void put(int x)
    {
        left = x;
        offsets << x - bench.str_x0;
    }

    void swing()
    {
        offsets << left - bench.str_x0;
        lab::Swing swing(left, lab::rest_left(bench));
        while (!swing.done()) {
            ++ticks;
            if (beforeTick)
                beforeTick(ticks, *this);
            if (const std::optional<int> next = swing.tick(left, lab::rest_left(bench)))
                put(*next);
        }
    }

    lab::NeedleHooks hooks()
    {
        return {
            .left = [this] { return left; },
            .set_left = [this](int x) { put(x); },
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
    void driverSequences_data() { sequences_data(); }
    void driverSequences();
    void aimsDuringASwingKeepOneSwing_data();
    void aimsDuringASwingKeepOneSwing();
    void aimAtRestStartsNothing();
    void eventsRunBetweenTicks();
    void ticksNeverComeSoonerThanTheirStep();
    void settleEndsASwingAtOnce();
    void applicationQuitsDuringASwing();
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
    needle.swing();
    QCOMPARE(needle.offsets, offsets);
    // One move at every tick, the settling one included.
    QCOMPARE(needle.ticks, offsets.size() - 1);
    QCOMPARE(needle.ticks, dx / 4 + 2);
}

namespace {

// What the window's handlers do to the bench and the needle when they run between two ticks.
void interruptWith(const QString &action, FakeNeedle &n)
{
    TStend &b = n.bench;
    const auto plugOut = [&](lab::Plug plug) {
        b.vkl = 0; // a plug change with the power on first switches it off
        lab::set_plug(b, plug, false);
        lab::reostat(b);
    };
    // Task selection puts the needle on the new ammeter's zero itself.
    const auto task = [&](lab::Task t) {
        lab::select_task(b, t);
        n.left = b.str_x0;
    };
    if (action == QLatin1String("switch off"))
        b.vkl = 0;
    // Two clicks between ticks: the first's 0 is overwritten before anyone looks.
    else if (action == QLatin1String("switch on") || action == QLatin1String("switch off and on"))
        b.vkl = 1;
    else if (action == QLatin1String("plug 2 out"))
        plugOut(lab::Plug::kl2);
    else if (action == QLatin1String("plug 2 out, switch on")) {
        plugOut(lab::Plug::kl2);
        b.vkl = 1;
    } else if (action == QLatin1String("task 2 and back")) {
        task(lab::Task::second);
        task(lab::Task::first);
    } else if (action == QLatin1String("task 2 and back, switch on")) {
        task(lab::Task::second);
        task(lab::Task::first);
        b.vkl = 1;
    } else if (action == QLatin1String("task 2")) {
        task(lab::Task::second);
    } else if (action == QLatin1String("task 3")) {
        task(lab::Task::third);
    } else {
        QFAIL(qPrintable(QStringLiteral("no such action: ") + action));
    }
}

} // namespace

void TstNeedleMotion::interruptedSwings_data()
{
    QTest::addColumn<int>("vkl");
    QTest::addColumn<int>("atTick");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("after");

    // Full scale (plugs 2, 3, 4: 1 ohm, 200 px); before the 5th tick a rise shows offset 16, a
    // fall offset 184.
    QTest::addRow("off during rise") << 1 << 5 << "switch off" << QList<int>{12, 8, 4, 0, -4, 0};
    QTest::addRow("on during fall") << 0 << 5 << "switch on" << range(188, 204, 4) + QList{200};
    QTest::addRow("task change during rise") << 1 << 5 << "task 2" << QList<int>{};
    QTest::addRow("task change during fall") << 0 << 5 << "task 3" << QList<int>{};
    // The rest is where it was, but the needle is not where the swing left it: put on zero by
    // the task change, it stays there rather than dipping a step below and coming back.
    QTest::addRow("task change and back during fall")
        << 0 << 5 << "task 2 and back" << QList<int>{};
    // Put back on zero with the rest where it was: the rise starts again from zero.
    QTest::addRow("task change and back, on again during rise")
        << 1 << 5 << "task 2 and back, switch on" << range(4, 204, 4) + QList{200};
    QTest::addRow("plug change during rise")
        << 1 << 5 << "plug 2 out" << QList<int>{12, 8, 4, 0, -4, 0};
    QTest::addRow("plug change during fall")
        << 0 << 5 << "plug 2 out" << range(180, -4, -4) + QList{0};
    QTest::addRow("plug change and on again during rise")
        << 1 << 5 << "plug 2 out, switch on" << range(20, 68, 4) + QList{67};
    // Back where it was before the tick: the swing goes on undisturbed.
    QTest::addRow("off and on between two ticks")
        << 1 << 5 << "switch off and on" << range(20, 204, 4) + QList{200};
}

void TstNeedleMotion::interruptedSwings()
{
    QFETCH(int, vkl);
    QFETCH(int, atTick);
    QFETCH(QString, action);
    QFETCH(QList<int>, after);

    FakeNeedle needle;
    for (const lab::Plug plug : {lab::Plug::kl2, lab::Plug::kl3, lab::Plug::kl4})
        lab::set_plug(needle.bench, plug, true);
    lab::reostat(needle.bench);
    needle.bench.vkl = vkl;
    // Where the last switching left it: at zero before a rise, at the deflection before a fall.
    needle.left = needle.bench.str_x0 + (vkl == 1 ? 0 : needle.bench.str_dx);

    int shownAtInterruption = 0;
    qsizetype movesBefore = 0;
    needle.beforeTick = [&](int tick, FakeNeedle &n) {
        if (tick != atTick)
            return;
        interruptWith(action, n);
        shownAtInterruption = n.left;
        movesBefore = n.offsets.size();
    };
    needle.swing();

    QCOMPARE(needle.offsets.mid(movesBefore), after);
    const int rest = lab::rest_left(needle.bench);
    QCOMPARE(needle.left, rest);
    int before = shownAtInterruption;
    for (const auto offsets = needle.offsets.mid(movesBefore); const int offset : offsets) {
        const int left = needle.bench.str_x0 + offset;
        QVERIFY2(lab::test::towardRest(before, left, rest),
            qPrintable(QStringLiteral("%1 -> %2, rest %3").arg(before).arg(left).arg(rest)));
        before = left;
    }
}

namespace {

// The one timer that drives a swing, or nothing when there is not exactly one.
QTimer *onlyTimer(const lab::NeedleDriver &driver)
{
    const QList<QTimer *> timers = driver.findChildren<QTimer *>();
    return timers.size() == 1 ? timers.front() : nullptr;
}

} // namespace

void TstNeedleMotion::driverSequences()
{
    QFETCH(int, vkl);
    QFETCH(int, dx);
    QFETCH(QList<int>, offsets);

    FakeNeedle needle;
    needle.bench.vkl = vkl;
    needle.bench.str_dx = dx;
    needle.left = needle.bench.str_x0 + (vkl == 1 ? 0 : dx);
    needle.offsets << needle.left - needle.bench.str_x0;
    lab::NeedleDriver driver(needle.bench, needle.hooks(), nullptr, 2);
    QTimer *timer = onlyTimer(driver);
    QVERIFY(timer != nullptr);
    QSignalSpy ticks(timer, &QTimer::timeout);
    QSignalSpy stopped(&driver, &lab::NeedleDriver::stopped);

    driver.aim();
    QVERIFY(driver.moving());
    QVERIFY(stopped.wait(10000));
    QVERIFY(!driver.moving());
    QCOMPARE(needle.offsets, offsets);
    QCOMPARE(ticks.size(), offsets.size() - 1);
    QCOMPARE(stopped.size(), 1);
}

void TstNeedleMotion::aimsDuringASwingKeepOneSwing_data()
{
    QTest::addColumn<bool>("afterEveryMove");
    QTest::addColumn<int>("aimEveryMs");
    // As handlers do: between two ticks, several times.
    QTest::addRow("after every move") << true << 0;
    // Faster than the step: a restarted timer would never come to its next step.
    QTest::addRow("every millisecond") << false << 1;
    QTest::addRow("both") << true << 1;
}

void TstNeedleMotion::aimsDuringASwingKeepOneSwing()
{
    QFETCH(bool, afterEveryMove);
    QFETCH(int, aimEveryMs);

    FakeNeedle needle;
    needle.bench.vkl = 1;
    needle.bench.str_dx = 200;
    needle.left = needle.bench.str_x0;
    needle.offsets << 0;
    lab::NeedleHooks hooks = needle.hooks();
    lab::NeedleDriver *self = nullptr;
    bool inAim = false;
    bool movedInAim = false;
    const auto aim = [&] {
        inAim = true;
        self->aim();
        inAim = false;
    };
    hooks.set_left = [&](int x) {
        movedInAim = movedInAim || inAim;
        needle.put(x);
        if (afterEveryMove) {
            for (int i = 0; i < 3; ++i)
                aim();
        }
    };
    lab::NeedleDriver driver(needle.bench, hooks, nullptr, lab::NeedleDriver::default_step_ms);
    self = &driver;
    QTimer *timer = onlyTimer(driver);
    QVERIFY(timer != nullptr);
    QSignalSpy ticks(timer, &QTimer::timeout);
    QTimer aimer;
    aimer.setTimerType(Qt::PreciseTimer);
    connect(&aimer, &QTimer::timeout, this, aim);

    aim();
    if (aimEveryMs > 0)
        aimer.start(aimEveryMs);
    QTRY_VERIFY_WITH_TIMEOUT(!driver.moving(), 10000);
    aimer.stop();

    // The one swing, at the one timer's pace: a move at each of its ticks and at nothing else.
    QCOMPARE(needle.offsets, range(0, 204, 4) + QList<int>{200});
    QVERIFY(!movedInAim);
    QCOMPARE(onlyTimer(driver), timer);
    QCOMPARE(timer->interval(), lab::NeedleDriver::default_step_ms);
    QCOMPARE(ticks.size(), needle.offsets.size() - 1);
}

void TstNeedleMotion::aimAtRestStartsNothing()
{
    FakeNeedle needle;
    needle.bench.vkl = 1;
    needle.left = lab::rest_left(needle.bench);
    lab::NeedleDriver driver(needle.bench, needle.hooks(), nullptr, 2);
    driver.aim();
    QVERIFY(!driver.moving());
    QTest::qWait(20);
    QVERIFY(needle.offsets.isEmpty());
}

void TstNeedleMotion::eventsRunBetweenTicks()
{
    // A handler is never held up by the swing it starts, and what comes later runs between ticks.
    FakeNeedle needle;
    needle.bench.vkl = 1;
    needle.bench.str_dx = 200;
    needle.left = needle.bench.str_x0;
    lab::NeedleDriver driver(needle.bench, needle.hooks(), nullptr, 2);
    driver.aim();
    QVERIFY(needle.offsets.isEmpty());
    qsizetype movesWhenHandled = -1;
    QTimer::singleShot(0, this, [&] { movesWhenHandled = needle.offsets.size(); });
    QTRY_VERIFY_WITH_TIMEOUT(!driver.moving(), 10000);
    QVERIFY(movesWhenHandled >= 0);
    QVERIFY(movesWhenHandled < needle.offsets.size());
}

void TstNeedleMotion::ticksNeverComeSoonerThanTheirStep()
{
    // Not a speed limit: a swing must simply never move faster than a step a period.
    FakeNeedle fast;
    QCOMPARE(lab::NeedleDriver(fast.bench, fast.hooks(), nullptr, 1).stepMs(),
        lab::NeedleDriver::minimum_step_ms);

    FakeNeedle needle;
    needle.bench.vkl = 1;
    needle.left = needle.bench.str_x0;
    lab::NeedleDriver driver(needle.bench, needle.hooks(), nullptr, 20);
    QSignalSpy stopped(&driver, &lab::NeedleDriver::stopped);
    QElapsedTimer clock;
    clock.start();
    driver.aim();
    QVERIFY(stopped.wait(10000));
    // The rise to 20: seven moves, the first a period after the aim.
    QCOMPARE(needle.offsets.size(), 7);
#if defined(Q_OS_WIN)
    // Windows' multimedia timers keep a period to within a millisecond either way.
    const qint64 slack = 7;
#else
    const qint64 slack = 0;
#endif
    QVERIFY2(
        clock.elapsed() + slack >= qint64(7) * 20, qPrintable(QString::number(clock.elapsed())));
}

void TstNeedleMotion::settleEndsASwingAtOnce()
{
    FakeNeedle needle;
    needle.bench.vkl = 1;
    needle.bench.str_dx = 200;
    needle.left = needle.bench.str_x0;
    lab::NeedleDriver driver(needle.bench, needle.hooks(), nullptr, 60 * 60 * 1000);
    QSignalSpy stopped(&driver, &lab::NeedleDriver::stopped);
    driver.aim();
    QVERIFY(driver.moving());
    driver.settle();
    QVERIFY(!driver.moving());
    QCOMPARE(needle.offsets, QList<int>{200});
    QCOMPARE(stopped.size(), 1);
    // Settled again, or aimed at the rest it is on, nothing more happens.
    driver.settle();
    driver.aim();
    QVERIFY(!driver.moving());
    QCOMPARE(stopped.size(), 1);
}

void TstNeedleMotion::applicationQuitsDuringASwing()
{
    // An hour's step: only the quit can end the event loop, and the swing does not hold it.
    FakeNeedle needle;
    needle.bench.vkl = 1;
    needle.left = needle.bench.str_x0;
    lab::NeedleDriver driver(needle.bench, needle.hooks(), nullptr, 60 * 60 * 1000);
    driver.aim();
    QTimer::singleShot(0, this, [] { QCoreApplication::exit(7); });
    QCOMPARE(QCoreApplication::exec(), 7);
    QVERIFY(driver.moving());
    QVERIFY(needle.offsets.isEmpty());
}

QTEST_GUILESS_MAIN(TstNeedleMotion)
#include "tst_needle_motion.moc"
