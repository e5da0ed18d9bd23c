// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "model/swing.h"

#include <QTest>
#include <functional>

using lab::test::range;

namespace {

// A needle run by a swing tick by tick, as the driver's timer runs it: where it stands, where it
// must rest, and every place it was put. `beforeTick` acts as a handler that runs between two
// ticks (before tick n the needle has made n - 1 moves).
struct Needle
{
    Needle(int shown, int rest)
        : shown(shown)
        , rest(rest)
    {
    }

    int shown;
    int rest;
    QList<int> offsets;
    int ticks = 0;
    std::function<void(int tick, Needle &)> beforeTick;

    void swing()
    {
        offsets << shown;
        lab::Swing swing(shown, rest);
        // A bound, should a swing never end.
        while (!swing.done() && ticks < 1000) {
            ++ticks;
            if (beforeTick)
                beforeTick(ticks, *this);
            if (const std::optional<int> next = swing.tick(shown, rest)) {
                shown = *next;
                offsets << shown;
            }
        }
    }
};

} // namespace

class TstSwing : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void sequences_data();
    void sequences();
    void turnedSwings_data();
    void turnedSwings();
    void aSwingToWhereTheNeedleStandsIsDone();
};

void TstSwing::sequences_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("rest");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addRow("rise to 20") << 0 << 20 << QList<int>{0, 4, 8, 12, 16, 20, 24, 20};
    QTest::addRow("rise to 200") << 0 << 200 << range(0, 204, 4) + QList<int>{200};
    QTest::addRow("fall from 67") << 67 << 0 << range(67, -1, -4) + QList<int>{0};
    QTest::addRow("fall from 22") << 22 << 0 << QList<int>{22, 18, 14, 10, 6, 2, -2, 0};
}

void TstSwing::sequences()
{
    QFETCH(int, from);
    QFETCH(int, rest);
    QFETCH(QList<int>, offsets);

    Needle needle(from, rest);
    needle.swing();
    QCOMPARE(needle.offsets, offsets);
    // One move at every tick, the settling one included.
    QCOMPARE(needle.ticks, offsets.size() - 1);
    QCOMPARE(needle.ticks, qAbs(rest - from) / 4 + 2);
}

void TstSwing::turnedSwings_data()
{
    QTest::addColumn<bool>("rising");
    QTest::addColumn<int>("atTick");
    QTest::addColumn<int>("newRest");
    // Where someone else puts the needle before the tick, or -1 for nowhere.
    QTest::addColumn<int>("putAt");
    QTest::addColumn<QList<int>>("after");

    // Full scale, 0 to 200; before the 5th tick a rise shows 16, a fall 184.
    QTest::addRow("rest to zero during rise")
        << true << 5 << 0 << -1 << QList<int>{12, 8, 4, 0, -4, 0};
    QTest::addRow("rest to full scale during fall")
        << false << 5 << 200 << -1 << range(188, 204, 4) + QList{200};
    QTest::addRow("rest moved nearer during rise")
        << true << 5 << 67 << -1 << range(20, 68, 4) + QList{67};
    // As a task change does: the needle on zero, and zero its rest.
    QTest::addRow("put on its new rest during rise") << true << 5 << 0 << 0 << QList<int>{};
    // The rest is where it was, but the needle is not where the swing left it: put on zero, it
    // stays there rather than dipping a step below and coming back.
    QTest::addRow("put on its rest during fall") << false << 5 << 0 << 0 << QList<int>{};
    // Put back on zero with the rest where it was: the rise starts again from zero.
    QTest::addRow("put back on zero during rise")
        << true << 5 << 200 << 0 << range(4, 204, 4) + QList{200};
    // Nothing changed, or changed and changed back before the tick: the swing goes on.
    QTest::addRow("nothing changed during fall")
        << false << 5 << 0 << -1 << range(180, -4, -4) + QList{0};
    QTest::addRow("nothing changed during rise")
        << true << 5 << 200 << -1 << range(20, 204, 4) + QList{200};
}

void TstSwing::turnedSwings()
{
    QFETCH(bool, rising);
    QFETCH(int, atTick);
    QFETCH(int, newRest);
    QFETCH(int, putAt);
    QFETCH(QList<int>, after);

    Needle needle(rising ? 0 : 200, rising ? 200 : 0);
    int shownAtChange = 0;
    qsizetype movesBefore = 0;
    needle.beforeTick = [&](int tick, Needle &n) {
        if (tick != atTick)
            return;
        n.rest = newRest;
        if (putAt >= 0)
            n.shown = putAt;
        shownAtChange = n.shown;
        movesBefore = n.offsets.size();
    };
    needle.swing();

    QCOMPARE(needle.offsets.mid(movesBefore), after);
    QCOMPARE(needle.shown, newRest);
    int before = shownAtChange;
    for (const auto offsets = needle.offsets.mid(movesBefore); const int offset : offsets) {
        QVERIFY2(lab::test::towardRest(before, offset, newRest),
            qPrintable(QStringLiteral("%1 -> %2, rest %3").arg(before).arg(offset).arg(newRest)));
        before = offset;
    }
}

void TstSwing::aSwingToWhereTheNeedleStandsIsDone()
{
    QVERIFY(lab::Swing().done());
    lab::Swing swing(20, 20);
    QVERIFY(swing.done());
    QCOMPARE(swing.tick(20, 20), std::nullopt);
    // Done is done: a swing ended is not started again by a tick.
    QCOMPARE(swing.tick(0, 20), std::nullopt);
    QVERIFY(swing.done());
}

QTEST_GUILESS_MAIN(TstSwing)
#include "tst_swing.moc"
