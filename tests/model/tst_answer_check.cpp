// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "model/answer_check.h"

#include <QTest>

using lab::Verdict;

Q_DECLARE_METATYPE(lab::Verdict)

namespace lab {

// Lets QCOMPARE name the verdicts when they differ.
char *toString(Verdict verdict)
{
    switch (verdict) {
    case Verdict::correct: return qstrdup("correct");
    case Verdict::wrong: return qstrdup("wrong");
    case Verdict::conversion_failure: return qstrdup("conversion_failure");
    }
    return qstrdup("?");
}

} // namespace lab

namespace {

std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// "0,18" for 18 hundredths.
QByteArray hundredths(int count)
{
    return QByteArray::number(count / 100) + ','
        + QByteArray::number(count % 100).rightJustified(2, '0');
}

} // namespace

class TstAnswerCheck : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void verdict_data();
    void verdict();
};

void TstAnswerCheck::verdict_data()
{
    QTest::addColumn<QByteArray>("division");
    QTest::addColumn<QByteArray>("reading");
    QTest::addColumn<QByteArray>("limit");
    QTest::addColumn<int>("Rm");
    QTest::addColumn<Verdict>("expected");

    // The meter reading 2 / Rm in hundredths of an ampere, as the pupil sees it.
    const std::array<std::pair<int, int>, 10> expectedReadings{{{1, 200}, {2, 100}, {3, 67},
        {4, 50}, {5, 40}, {6, 33}, {7, 29}, {8, 25}, {9, 22}, {10, 20}}};
    for (const auto &[Rm, k] : expectedReadings) {
        const auto band = [Rm = Rm](const char *what, int count, Verdict verdict) {
            QTest::addRow("Rm %d %s %s", Rm, what, hundredths(count).constData())
                << QByteArray("0,05") << hundredths(count) << QByteArray("2") << Rm << verdict;
        };
        band("expected", k, Verdict::correct);
        band("lowest passing", k - 2, Verdict::correct);
        band("highest passing", k + 2, Verdict::correct);
        band("first failing below", k - 3, Verdict::wrong);
        band("first failing above", k + 3, Verdict::wrong);
    }

    const auto row = [](const char *name, const char *division, const char *reading,
                         const char *limit, int Rm, Verdict verdict) {
        QTest::addRow("%s", name) << QByteArray(division) << QByteArray(reading)
                                  << QByteArray(limit) << Rm << verdict;
    };
    row("one digit less", "0,05", "0,2", "2", 10, Verdict::correct);
    row("trailing zeros", "0,05", "0,220000", "2", 10, Verdict::correct);
    row("exponent", "0,05", "22e-2", "2", 10, Verdict::correct);
    row("exponent, capital E", "0,05", "1,8E-1", "2", 10, Verdict::correct);
    row("spaces around the reading", "0,05", " 0,18 ", "2", 10, Verdict::correct);
    row("just above the band", "0,05", "0,2200000000000001", "2", 10, Verdict::wrong);
    row("just below the band", "0,05", "0,17999", "2", 10, Verdict::wrong);
    // As a double this is 0,18 exactly; as typed it is below the band.
    row("below the band by less than a double sees", "0,05", "0,17999999999999999999", "2", 10,
        Verdict::wrong);
    row("inside by a far digit", "0,05", "0,1800000000000000000000001", "2", 10, Verdict::correct);
    row("Rm 3 too far", "0,05", "0,7", "2", 3, Verdict::wrong);
    row("Rm 3 lowest", "0,05", "0,65", "2", 3, Verdict::correct);
    row("negative reading", "0,05", "-0,20", "2", 10, Verdict::wrong);
    row("lone comma is a number", "0,05", ",", "2", 10, Verdict::wrong);

    row("division with extra zero", "0,050", "0,20", "2", 10, Verdict::wrong);
    row("division without zero", ",05", "0,20", "2", 10, Verdict::wrong);
    row("division with leading space", " 0,05", "0,20", "2", 10, Verdict::wrong);
    row("division with trailing space", "0,05 ", "0,20", "2", 10, Verdict::wrong);
    row("division with dot", "0.05", "0,20", "2", 10, Verdict::wrong);
    row("limit with decimals", "0,05", "0,20", "2,0", 10, Verdict::wrong);
    row("limit with leading space", "0,05", "0,20", " 2", 10, Verdict::wrong);
    row("limit empty", "0,05", "0,20", "", 10, Verdict::wrong);

    row("empty reading", "0,05", "", "2", 10, Verdict::conversion_failure);
    row("empty reading beats a wrong division", "0,050", "", "2,0", 10,
        Verdict::conversion_failure);
    row("reading with dot", "0,05", "0.20", "2", 10, Verdict::conversion_failure);
    row("reading with unit", "0,05", "0,20 A", "2", 10, Verdict::conversion_failure);
    row("reading beyond double", "0,05", "1e400", "2", 10, Verdict::conversion_failure);
    row("no resistance, nothing is right", "0,05", "0,20", "2", 0, Verdict::wrong);
}

void TstAnswerCheck::verdict()
{
    QFETCH(QByteArray, division);
    QFETCH(QByteArray, reading);
    QFETCH(QByteArray, limit);
    QFETCH(int, Rm);
    QFETCH(Verdict, expected);

    QCOMPARE(lab::check_answer(view(division), view(reading), view(limit), Rm), expected);
}

QTEST_GUILESS_MAIN(TstAnswerCheck)
#include "tst_answer_check.moc"
