// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "model/answer_check.h"
#include "verdicts.h"

#include <QTest>

using lab::Meter;
using lab::Verdict;

// Registers Meter with Qt's meta-type system, through which verdict_data() stores the "meter"
// column and QFETCH takes it out again. The macro specialises a Qt template, so it stands at
// global scope, before the anonymous namespace.
Q_DECLARE_METATYPE(lab::Meter)

namespace {

// Lends the bytes to the answer check without copying them. The view owns nothing: the array has
// to outlive it, as the fetched locals of the two test functions do.
std::string_view view(const QByteArray &bytes)
{
    // QByteArray counts its size in a signed type and string_view in an unsigned one, hence the
    // cast.
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// "0,18" for 18 hundredths.
QByteArray hundredths(int count)
{
    // The remainder is padded to two digits: 7 gives "0," and "07", 203 gives "2,03". The count
    // must not be negative, or the sign would land in the remainder too; the lowest one used here
    // is 17.
    return QByteArray::number(count / 100) + ','
        + QByteArray::number(count % 100).rightJustified(2, '0');
}

// The faulty answers as the panel's rows: "x" for a faulty one, "." for one that is fine, in the
// order division, reading, limit.
QByteArray faultyOf(lab::Judgement judgement)
{
    QByteArray marks;
    // The marks come in the order of all_answers, so the expected strings rely on that order
    // staying division, reading, limit.
    for (const lab::Answer answer : lab::all_answers)
        marks += judgement.faulty_at(answer) ? 'x' : '.';
    return marks;
}

} // namespace

// Two data-driven tests of the answer check. Qt Test fills a table from each function ending in
// _data, then runs the function of the same name once per row. verdict() puts three typed answers,
// a resistance and a meter state to check_answer() and compares the verdict and the marked fields;
// recordedReading() compares the text a typed reading is stored as.
class TstAnswerCheck : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void verdict_data();
    void verdict();
    void recordedReading_data();
    void recordedReading();
};

void TstAnswerCheck::verdict_data()
{
    // Each row streams its values in this order and with exactly these types. A bare const char *
    // would be stored as a QString and not fit a QByteArray column, so the texts are wrapped.
    QTest::addColumn<QByteArray>("division");
    QTest::addColumn<QByteArray>("reading");
    QTest::addColumn<QByteArray>("limit");
    QTest::addColumn<int>("Rm");
    QTest::addColumn<Meter>("meter");
    QTest::addColumn<Verdict>("expected");
    QTest::addColumn<QByteArray>("faulty");

    // The meter reading 2 / Rm in hundredths of an ampere, as the pupil sees it.
    const std::array<std::pair<int, int>, 10> expectedReadings{{{1, 200}, {2, 100}, {3, 67},
        {4, 50}, {5, 40}, {6, 33}, {7, 29}, {8, 25}, {9, 22}, {10, 20}}};
    // The readings are written out, not taken from the model, so a change in the model's rounding
    // shows here: 2 / 3 is 0.666..., rounded to 67, and 2 / 7 is 0.285..., rounded to 29.
    for (const auto &[Rm, k] : expectedReadings) {
        // Division and limit are right in these rows, so a wrong verdict can mark the reading
        // alone. Rm is captured by an initialiser because a structured binding cannot be captured
        // by plain name before C++20.
        const auto band = [Rm = Rm](const char *what, int count, Verdict verdict) {
            QTest::addRow("Rm %d %s %s", Rm, what, hundredths(count).constData())
                << QByteArray("0,05") << hundredths(count) << QByteArray("2") << Rm << Meter::steady
                << verdict << QByteArray(verdict == Verdict::correct ? "..." : ".x.");
        };
        band("expected", k, Verdict::correct);
        // The band is two hundredths either way, its ends included. For Rm 10 that is 0,18 to
        // 0,22, with 0,17 and 0,23 failing; for Rm 1 even 2,02, past the scale's limit of 2,
        // passes.
        band("lowest passing", k - 2, Verdict::correct);
        band("highest passing", k + 2, Verdict::correct);
        band("first failing below", k - 3, Verdict::wrong);
        band("first failing above", k + 3, Verdict::wrong);
    }

    // The name goes in as an argument of "%s" since addRow() takes a printf format. Rows that
    // leave out the meter are judged with the needle at rest.
    const auto row
        = [](const char *name, const char *division, const char *reading, const char *limit, int Rm,
              Verdict verdict, const char *faulty, Meter meter = Meter::steady) {
              QTest::addRow("%s", name)
                  << QByteArray(division) << QByteArray(reading) << QByteArray(limit) << Rm << meter
                  << verdict << QByteArray(faulty);
          };
    row("one digit less", "0,05", "0,2", "2", 10, Verdict::correct, "...");
    // This and the next two rows sit on an end of the band, 0,22 or 0,18, so a spelling parsed
    // even slightly outwards would fail.
    row("trailing zeros", "0,05", "0,220000", "2", 10, Verdict::correct, "...");
    row("exponent", "0,05", "22e-2", "2", 10, Verdict::correct, "...");
    row("exponent, capital E", "0,05", "1,8E-1", "2", 10, Verdict::correct, "...");
    row("spaces around the reading", "0,05", " 0,18 ", "2", 10, Verdict::correct, "...");
    // A digit past the hundredths is a reading no scale of twentieths gives: not judged.
    row("just above the band, finer", "0,05", "0,2200000000000001", "2", 10, Verdict::too_fine,
        ".x.");
    row("just below the band, finer", "0,05", "0,17999", "2", 10, Verdict::too_fine, ".x.");
    // As a double this text is the same number as 0,18 and would pass. The expected verdict
    // therefore needs the typed digits themselves to be examined.
    row("below the band by less than a double sees", "0,05", "0,17999999999999999999", "2", 10,
        Verdict::too_fine, ".x.");
    row("inside by a far digit", "0,05", "0,1800000000000000000000001", "2", 10, Verdict::too_fine,
        ".x.");
    // The band for 3 ohms is 0,65 to 0,69. Lying inside it does not help a reading with a third
    // decimal.
    row("thousandths inside the band", "0,05", "0,675", "2", 3, Verdict::too_fine, ".x.");
    row("nearly the full scale", "0,05", "2,0199999", "2", 1, Verdict::too_fine, ".x.");
    row("thousandths as an exponent", "0,05", "201e-3", "2", 10, Verdict::too_fine, ".x.");
    // A double would underflow to zero here, and a zero reading is merely wrong, as "0,0000" is
    // below. The digits still say that it is finer than hundredths.
    row("a far exponent", "0,05", "1e-400", "2", 10, Verdict::too_fine, ".x.");
    // Division and limit are wrong as well, yet the reading alone is marked: too_fine is decided
    // before right and wrong.
    row("finer beats a wrong division", "0,1", "0,675", "1", 3, Verdict::too_fine, ".x.");
    row("zeros past the hundredths are hundredths", "0,05", "0,67000", "2", 3, Verdict::correct,
        "...");
    // Places are counted after the exponent is applied and trailing zeros are dropped: 670e-3 is
    // 0,670, that is 0,67, while 201e-3 above keeps its thousandth.
    row("hundredths as an exponent", "0,05", "670e-3", "2", 3, Verdict::correct, "...");
    row("zero with many places", "0,05", "0,0000", "2", 10, Verdict::wrong, ".x.");
    row("Rm 3 too far", "0,05", "0,7", "2", 3, Verdict::wrong, ".x.");
    row("Rm 3 lowest", "0,05", "0,65", "2", 3, Verdict::correct, "...");
    row("negative reading", "0,05", "-0,20", "2", 10, Verdict::wrong, ".x.");
    // A comma without digits counts as zero, so the verdict is wrong and not unreadable.
    // recordedReading_data() has the same rule, storing it as "0,00".
    row("lone comma is a number", "0,05", ",", "2", 10, Verdict::wrong, ".x.");

    // The division and the limit are numbers too, equal to the scale's exactly.
    row("division with extra zero", "0,050", "0,20", "2", 10, Verdict::correct, "...");
    row("division without zero", ",05", "0,20", "2", 10, Verdict::correct, "...");
    row("division with leading space", " 0,05", "0,20", "2", 10, Verdict::correct, "...");
    row("division with trailing space", "0,05 ", "0,20", "2", 10, Verdict::correct, "...");
    row("division as an exponent", "5e-2", "0,20", "2", 10, Verdict::correct, "...");
    // Equal to 0,05 as a double, so the comparison has to be decimal. Extra places in the division
    // make it wrong, not too_fine, which these rows expect for the reading alone.
    row("division off by a far digit", "0,0500000000000000001", "0,20", "2", 10, Verdict::wrong,
        "x..");
    row("division of the whole scale", "2", "0,20", "2", 10, Verdict::wrong, "x..");
    row("negative division", "-0,05", "0,20", "2", 10, Verdict::wrong, "x..");
    row("limit with decimals", "0,05", "0,20", "2,0", 10, Verdict::correct, "...");
    row("limit with a comma alone", "0,05", "0,20", "2,", 10, Verdict::correct, "...");
    row("limit with leading zero and space", "0,05", "0,20", " 02", 10, Verdict::correct, "...");
    row("limit of the first numeral", "0,05", "0,20", "1", 10, Verdict::wrong, "..x");
    row("limit just above", "0,05", "0,20", "2,00000000000000000001", 10, Verdict::wrong, "..x");
    row("every answer wrong, each marked", "0,1", "0,5", "1", 10, Verdict::wrong, "xxx");
    // Each value would be right in the other field; every field is held against its own quantity.
    row("division and limit swapped", "2", "0,20", "0,05", 10, Verdict::wrong, "x.x");

    row("empty reading", "0,05", "", "2", 10, Verdict::unreadable, ".x.");
    row("empty division", "", "0,20", "2", 10, Verdict::unreadable, "x..");
    row("empty limit", "0,05", "0,20", "", 10, Verdict::unreadable, "..x");
    row("every field empty", "", "", "", 10, Verdict::unreadable, "xxx");
    // Wrong division and limit go unmarked while a field cannot be read. With the next row this
    // fixes the order: unreadable comes before too_fine, and too_fine before wrong.
    row("an empty reading beats a wrong division", "0,1", "", "3", 10, Verdict::unreadable, ".x.");
    row("no number beats a finer reading", "x", "0,675", "2", 3, Verdict::unreadable, "x..");
    row("division with dot", "0.05", "0,20", "2", 10, Verdict::unreadable, "x..");
    row("reading with dot", "0,05", "0.20", "2", 10, Verdict::unreadable, ".x.");
    row("reading with unit", "0,05", "0,20 A", "2", 10, Verdict::unreadable, ".x.");
    row("spaces alone", "0,05", "0,20", "  ", 10, Verdict::unreadable, "..x");
    // Too large for a double means unreadable, unlike the tiny 1e-400 above, which is too_fine.
    row("reading beyond double", "0,05", "1e400", "2", 10, Verdict::unreadable, ".x.");
    // With zero ohms 2 / Rm has no value. The check must still return a verdict, and division and
    // limit are judged as usual.
    row("no resistance, no reading is right", "0,05", "0,20", "2", 0, Verdict::wrong, ".x.");

    // Nothing is judged before the needle rests on a current: 2 / R from the box's digits, with
    // the power off, is no measurement.
    row("power off, the answers 2 / R gives", "0,05", "0,4", "2", 5, Verdict::no_current, "...",
        Meter::no_current);
    row("power off, the zero the meter shows", "0,05", "0", "2", 5, Verdict::no_current, "...",
        Meter::no_current);
    // The meter's state is looked at before the fields: empty ones are neither unreadable nor
    // marked while there is nothing to measure.
    row("power off, fields empty", "", "", "", 5, Verdict::no_current, "...", Meter::no_current);
    row("needle moving, right answers", "0,05", "0,4", "2", 5, Verdict::needle_moving, "...",
        Meter::moving);
    row("needle moving, fields empty", "", "", "", 5, Verdict::needle_moving, "...", Meter::moving);
}

void TstAnswerCheck::verdict()
{
    QFETCH(QByteArray, division);
    QFETCH(QByteArray, reading);
    QFETCH(QByteArray, limit);
    QFETCH(int, Rm);
    QFETCH(Meter, meter);
    QFETCH(Verdict, expected);
    QFETCH(QByteArray, faulty);

    // The views point into the fetched arrays above, which live until the function returns.
    const lab::Judgement judgement
        = lab::check_answer({view(division), view(reading), view(limit)}, Rm, meter);
    QCOMPARE(judgement.verdict, expected);
    QCOMPARE(faultyOf(judgement), faulty);
}

void TstAnswerCheck::recordedReading_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("recorded");
    QTest::addRow("one decimal") << QByteArray("0,2") << QByteArray("0,20");
    QTest::addRow("two decimals") << QByteArray("0,67") << QByteArray("0,67");
    // A third decimal is kept, not rounded. Texts are filled up to two places, and only zeros
    // beyond the second are cut.
    QTest::addRow("three decimals") << QByteArray("0,195") << QByteArray("0,195");
    QTest::addRow("comma first") << QByteArray(",20") << QByteArray("0,20");
    QTest::addRow("comma last") << QByteArray("2,") << QByteArray("2,00");
    QTest::addRow("whole number") << QByteArray("2") << QByteArray("2,00");
    QTest::addRow("leading zeros") << QByteArray("00,5") << QByteArray("0,50");
    QTest::addRow("trailing zeros") << QByteArray("0,2000") << QByteArray("0,20");
    QTest::addRow("spaces") << QByteArray(" 0,18 ") << QByteArray("0,18");
    QTest::addRow("exponent") << QByteArray("22e-2") << QByteArray("0,22");
    QTest::addRow("tens") << QByteArray("12,5") << QByteArray("12,50");
    QTest::addRow("negative") << QByteArray("-0,5") << QByteArray("-0,50");
    QTest::addRow("lone comma") << QByteArray(",") << QByteArray("0,00");
    QTest::addRow("empty") << QByteArray("") << QByteArray("");
    QTest::addRow("not a number") << QByteArray("0,2 A") << QByteArray("");
    // Nothing is stored for either extreme exponent, although the check tells them apart as
    // too_fine and unreadable.
    QTest::addRow("a tiny exponent") << QByteArray("1e-400") << QByteArray("");
    QTest::addRow("a huge exponent") << QByteArray("1e400") << QByteArray("");
}

void TstAnswerCheck::recordedReading()
{
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, recorded);
    QCOMPARE(QByteArray::fromStdString(lab::recorded_reading(view(typed))), recorded);
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstAnswerCheck)
#include "tst_answer_check.moc"
