// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "model/bench.h"
#include "plug_rows.h"
#include "ui/needle_driver.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using lab::Bench;
using lab::NeedleDriver;
using lab::Plug;
using lab::test::fullScalePlugs;
using lab::test::range;

namespace {

// A bench with these plugs whose needle has a swing to make: the rise from zero, or the fall
// from the deflection.
void startSwing(Bench &bench, const QList<Plug> &plugs, bool rising)
{
    lab::test::setPlugs(bench, plugs);
    bench.toggle_switch();
    if (!rising) {
        bench.settle_needle();
        bench.toggle_switch();
    }
}

// A bench, the driver of its needle at the given step, and every place a step put the needle.
struct Driven
{
    explicit Driven(int stepMs)
        : driver(bench, nullptr, stepMs)
    {
        QObject::connect(
            &driver, &NeedleDriver::moved, &driver, [this] { offsets << bench.needle_offset(); });
    }

    Bench bench;
    NeedleDriver driver;
    QList<int> offsets;
};

// The one timer that drives a swing, or nothing when there is not exactly one.
QTimer *onlyTimer(const NeedleDriver &driver)
{
    const QList<QTimer *> timers = driver.findChildren<QTimer *>();
    return timers.size() == 1 ? timers.front() : nullptr;
}

} // namespace

class TstNeedleDriver : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void sequences_data();
    void sequences();
    void followsDuringASwingKeepOneSwing_data();
    void followsDuringASwingKeepOneSwing();
    void followAtRestStartsNothing();
    void eventsRunBetweenTicks();
    void ticksNeverComeSoonerThanTheirStep();
    void settleEndsASwingAtOnce();
    void applicationQuitsDuringASwing();
    void aFullSwingTakesUnderASecond_data();
    void aFullSwingTakesUnderASecond();
};

void TstNeedleDriver::sequences_data()
{
    QTest::addColumn<QList<Plug>>("plugs");
    QTest::addColumn<bool>("rising");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addRow("rise to 20") << QList<Plug>{} << true << QList<int>{0, 4, 8, 12, 16, 20, 24, 20};
    QTest::addRow("rise to 200") << fullScalePlugs() << true << range(0, 204, 4) + QList<int>{200};
    QTest::addRow("fall from 67") << QList<Plug>{Plug::second, Plug::fourth} << false
                                  << range(67, -1, -4) + QList<int>{0};
    QTest::addRow("fall from 22") << QList<Plug>{Plug::first} << false
                                  << QList<int>{22, 18, 14, 10, 6, 2, -2, 0};
}

void TstNeedleDriver::sequences()
{
    QFETCH(QList<Plug>, plugs);
    QFETCH(bool, rising);
    QFETCH(QList<int>, offsets);

    Driven d(2);
    startSwing(d.bench, plugs, rising);
    d.offsets << d.bench.needle_offset();
    QTimer *timer = onlyTimer(d.driver);
    QVERIFY(timer != nullptr);
    QSignalSpy ticks(timer, &QTimer::timeout);
    QSignalSpy stopped(&d.driver, &NeedleDriver::stopped);

    d.driver.follow();
    QVERIFY(d.driver.moving());
    QVERIFY(stopped.wait(10000));
    QVERIFY(!d.driver.moving());
    QCOMPARE(d.offsets, offsets);
    QCOMPARE(ticks.size(), offsets.size() - 1);
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(d.bench.needle_offset(), d.bench.needle_rest());
}

void TstNeedleDriver::followsDuringASwingKeepOneSwing_data()
{
    QTest::addColumn<bool>("afterEveryMove");
    QTest::addColumn<int>("followEveryMs");
    // As handlers do: between two ticks, several times.
    QTest::addRow("after every move") << true << 0;
    // Faster than the step: a restarted timer would never come to its next step.
    QTest::addRow("every millisecond") << false << 1;
    QTest::addRow("both") << true << 1;
}

void TstNeedleDriver::followsDuringASwingKeepOneSwing()
{
    QFETCH(bool, afterEveryMove);
    QFETCH(int, followEveryMs);

    Driven d(NeedleDriver::default_step_ms);
    startSwing(d.bench, fullScalePlugs(), true);
    d.offsets << d.bench.needle_offset();
    bool inFollow = false;
    bool movedInFollow = false;
    const auto follow = [&] {
        inFollow = true;
        d.driver.follow();
        inFollow = false;
    };
    connect(&d.driver, &NeedleDriver::moved, this, [&] {
        movedInFollow = movedInFollow || inFollow;
        if (afterEveryMove) {
            for (int i = 0; i < 3; ++i)
                follow();
        }
    });
    QTimer *timer = onlyTimer(d.driver);
    QVERIFY(timer != nullptr);
    QSignalSpy ticks(timer, &QTimer::timeout);
    QTimer follower;
    follower.setTimerType(Qt::PreciseTimer);
    connect(&follower, &QTimer::timeout, this, follow);

    follow();
    if (followEveryMs > 0)
        follower.start(followEveryMs);
    QTRY_VERIFY_WITH_TIMEOUT(!d.driver.moving(), 10000);
    follower.stop();

    // The one swing, at the one timer's pace: a move at each of its ticks and at nothing else.
    QCOMPARE(d.offsets, range(0, 204, 4) + QList<int>{200});
    QVERIFY(!movedInFollow);
    QCOMPARE(onlyTimer(d.driver), timer);
    QCOMPARE(timer->interval(), NeedleDriver::default_step_ms);
    QCOMPARE(ticks.size(), d.offsets.size() - 1);
}

void TstNeedleDriver::followAtRestStartsNothing()
{
    Driven d(2);
    d.bench.toggle_switch();
    d.bench.settle_needle();
    d.driver.follow();
    QVERIFY(!d.driver.moving());
    QTest::qWait(20);
    QVERIFY(d.offsets.isEmpty());
}

void TstNeedleDriver::eventsRunBetweenTicks()
{
    // A handler is never held up by the swing it starts, and what comes later runs between ticks.
    Driven d(2);
    startSwing(d.bench, fullScalePlugs(), true);
    d.driver.follow();
    QVERIFY(d.offsets.isEmpty());
    qsizetype movesWhenHandled = -1;
    QTimer::singleShot(0, this, [&] { movesWhenHandled = d.offsets.size(); });
    QTRY_VERIFY_WITH_TIMEOUT(!d.driver.moving(), 10000);
    QVERIFY(movesWhenHandled >= 0);
    QVERIFY(movesWhenHandled < d.offsets.size());
}

void TstNeedleDriver::ticksNeverComeSoonerThanTheirStep()
{
    // Not a speed limit: a swing must simply never move faster than a step a period.
    Bench fast;
    QCOMPARE(NeedleDriver(fast, nullptr, 1).stepMs(), NeedleDriver::minimum_step_ms);

    Driven d(20);
    d.bench.toggle_switch();
    QSignalSpy stopped(&d.driver, &NeedleDriver::stopped);
    QElapsedTimer clock;
    clock.start();
    d.driver.follow();
    QVERIFY(stopped.wait(10000));
    // The rise to 20: seven moves, the first a period after the follow.
    QCOMPARE(d.offsets.size(), 7);
#if defined(Q_OS_WIN)
    // Windows' multimedia timers keep a period to within a millisecond either way.
    const qint64 slack = 7;
#else
    const qint64 slack = 0;
#endif
    QVERIFY2(
        clock.elapsed() + slack >= qint64(7) * 20, qPrintable(QString::number(clock.elapsed())));
}

void TstNeedleDriver::settleEndsASwingAtOnce()
{
    Driven d(60 * 60 * 1000);
    startSwing(d.bench, fullScalePlugs(), true);
    QSignalSpy stopped(&d.driver, &NeedleDriver::stopped);
    d.driver.follow();
    QVERIFY(d.driver.moving());
    d.driver.settle();
    QVERIFY(!d.driver.moving());
    QVERIFY(!d.bench.needle_moving());
    QCOMPARE(d.offsets, QList<int>{200});
    QCOMPARE(stopped.size(), 1);
    // Settled again, or followed on the rest it is on, nothing more happens.
    d.driver.settle();
    d.driver.follow();
    QVERIFY(!d.driver.moving());
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(d.offsets, QList<int>{200});
}

void TstNeedleDriver::applicationQuitsDuringASwing()
{
    // An hour's step: only the quit can end the event loop, and the swing does not hold it.
    Driven d(60 * 60 * 1000);
    d.bench.toggle_switch();
    d.driver.follow();
    QTimer::singleShot(0, this, [] { QCoreApplication::exit(7); });
    QCOMPARE(QCoreApplication::exec(), 7);
    QVERIFY(d.driver.moving());
    QVERIFY(d.offsets.isEmpty());
}

void TstNeedleDriver::aFullSwingTakesUnderASecond_data()
{
    QTest::addColumn<bool>("rising");
    QTest::addRow("rise") << true;
    QTest::addRow("fall") << false;
}

void TstNeedleDriver::aFullSwingTakesUnderASecond()
{
    QFETCH(bool, rising);

    // The pace from the count of the model's steps and the driver's period, not from a clock.
    Bench bench;
    startSwing(bench, fullScalePlugs(), rising);
    int ticks = 0;
    while (bench.needle_moving() && ticks < 1000) {
        bench.tick_needle();
        ++ticks;
    }
    QCOMPARE(bench.needle_offset(), rising ? 200 : 0);

    Bench driven;
    const NeedleDriver driver(driven, nullptr);
    QCOMPARE(driver.stepMs(), NeedleDriver::default_step_ms);
    QVERIFY2(ticks * driver.stepMs() < 1000,
        qPrintable(QStringLiteral("%1 steps of %2 ms").arg(ticks).arg(driver.stepMs())));
}

QTEST_GUILESS_MAIN(TstNeedleDriver)
#include "tst_needle_driver.moc"
