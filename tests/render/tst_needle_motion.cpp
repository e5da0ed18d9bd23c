#include "lab_test.h"
#include "needle_motion.h"
#include "step_pause.h"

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
    void fallInterruptedBySwitchingOnEndsAtDeflection();
    void riseInterruptedBySwitchingOffEndsAtZero();
    void taskChangeDuringRiseEndsAtNewZero();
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
    lab::swing_until_settled(needle.bench, needle.hooks());
    QCOMPARE(needle.offsets, offsets);
    // One pause after every step but the settling one.
    QCOMPARE(needle.pauses, offsets.size() - 1);
    QCOMPARE(needle.pauses, dx / 4 + 2);
}

void TstNeedleMotion::fallInterruptedBySwitchingOnEndsAtDeflection()
{
    FakeNeedle needle;
    needle.bench.str_dx = 40;
    needle.left = needle.bench.str_x0 + 40;
    needle.onPause = [](int pause, FakeNeedle &n) {
        if (pause == 3)
            n.bench.vkl = 1;
    };
    lab::swing_until_settled(needle.bench, needle.hooks());
    QCOMPARE(needle.left, needle.bench.str_x0 + 40);
    // The fall is finished first, then the needle rises again.
    QVERIFY(needle.offsets.contains(0));
    QCOMPARE(needle.offsets.last(), 40);
}

void TstNeedleMotion::riseInterruptedBySwitchingOffEndsAtZero()
{
    FakeNeedle needle;
    needle.bench.vkl = 1;
    needle.bench.str_dx = 200;
    needle.left = needle.bench.str_x0;
    needle.onPause = [](int pause, FakeNeedle &n) {
        if (pause == 5)
            n.bench.vkl = 0;
    };
    lab::swing_until_settled(needle.bench, needle.hooks());
    QCOMPARE(needle.left, needle.bench.str_x0);
    QVERIFY(lab::needle_settled(needle.bench, needle.left));
}

void TstNeedleMotion::taskChangeDuringRiseEndsAtNewZero()
{
    FakeNeedle needle;
    needle.bench.vkl = 1;
    needle.left = needle.bench.str_x0;
    needle.onPause = [](int pause, FakeNeedle &n) {
        if (pause == 2) {
            lab::select_task(n.bench, 2);
            n.left = n.bench.str_x0;
        }
    };
    lab::swing_until_settled(needle.bench, needle.hooks());
    QCOMPARE(needle.left, 308);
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
