// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "model/decimal_text.h"

#include <QTest>
#include <bit>
#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>

namespace {

std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Bit for bit, so that -0 differs from 0 and no fuzzy double comparison hides a rounding error.
bool sameDouble(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

struct CommaNumpunct : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

class TstDecimalText : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void parse_data();
    void parse();
    void format_data();
    void format();
    void ignoresCppLocale();
    void ignoresCLocale();
};

void TstDecimalText::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    const auto valid = [](const char *name, const QByteArray &text, double value) {
        QTest::addRow("%s", name) << text << true << value;
    };
    const auto invalid = [](const char *name, const QByteArray &text) {
        QTest::addRow("%s", name) << text << false << 0.0;
    };

    valid("integer", "12", 12.0);
    valid("comma", "12,5", 12.5);
    valid("lone comma", ",", 0.0);
    valid("comma first", ",5", 0.5);
    valid("comma last", "5,", 5.0);
    valid("minus comma is -0", "-,", -0.0);
    valid("minus zero", "-0", -0.0);
    valid("spaces sign exponent", " +1,5e2 ", 150.0);
    valid("capital E, negative exponent", "1,5E-1", 0.15);
    valid("negative", "-0,25", -0.25);
    valid("leading zeros", "007,50", 7.5);
    valid("comma and exponent only", ",e3", 0.0);
    valid("exponent leading zeros", "1e007", 1e7);
    valid("tenth rounds correctly", "0,1", 0.1);
    valid("smallest normal", "2,2250738585072011e-308", 2.2250738585072011e-308);
    valid("largest double", "1,7976931348623157e308", std::numeric_limits<double>::max());
    valid("tie rounds to even", "9007199254740993", 9007199254740992.0);
    // The 1 six hundred places on breaks the tie: only exact reading of every digit sees it.
    valid("tie broken far away", "9007199254740993," + QByteArray(600, '0') + "1",
        9007199254740994.0);
    valid("thousands of integer digits", "1" + QByteArray(5000, '0') + ",5e-5000", 1.0);
    valid("thousands of fraction digits", "," + QByteArray(5000, '0') + "1e5001", 1.0);
    valid("zero with huge exponent", "0e99999999999999999999", 0.0);
    valid("subnormal", "4,9406564584124654e-324", std::numeric_limits<double>::denorm_min());
    valid("underflow to zero", "1e-400", 0.0);
    valid("underflow keeps the sign", "-1e-400", -0.0);
    valid("huge negative exponent", "1e-99999999999999999999", 0.0);

    invalid("empty", "");
    invalid("spaces only", "   ");
    invalid("plus alone", "+");
    invalid("minus alone", "-");
    invalid("sign then spaces", "- 1");
    invalid("two signs", "+-1");
    invalid("dot", "1.5");
    invalid("dot alone", ".");
    invalid("two commas", "1,5,");
    invalid("inner space", "1 5");
    invalid("space before exponent", "1,5 e2");
    invalid("exponent without mantissa", "e5");
    invalid("sign and exponent", "-e5");
    invalid("exponent without digits", "1e");
    invalid("exponent sign without digits", "1e+");
    invalid("comma in exponent", "1e5,5");
    invalid("tab", "\t1");
    invalid("newline", "1\n");
    invalid("embedded nul", QByteArray("1\0", 2));
    invalid("hex", "0x10");
    invalid("inf", "inf");
    invalid("nan", "nan");
    invalid("arabic-indic digit", "\u0661");
    invalid("vulgar half", "\u00bd");
    invalid("fullwidth digit", "\uff11");
    invalid("overflow", "1e400");
    invalid("overflow just above the largest", "1,7976931348623159e308");
    invalid("negative overflow", "-1,8e308");
    invalid("huge exponent", "1e99999999999999999999");
    invalid("many digits overflow", "1" + QByteArray(400, '0'));
}

void TstDecimalText::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(double, value);

    const std::optional<double> parsed = lab::parse_decimal(view(text));
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QVERIFY2(sameDouble(*parsed, value), qPrintable(QString::number(*parsed, 'g', 17)));
}

void TstDecimalText::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("expected");

    QTest::addRow("2/3") << 2.0 / 3 << 3 << 2 << QByteArray("0,67");
    QTest::addRow("2/1") << 2.0 / 1 << 3 << 2 << QByteArray("2,00");
    QTest::addRow("2/7") << 2.0 / 7 << 3 << 2 << QByteArray("0,29");
    QTest::addRow("2/9") << 2.0 / 9 << 3 << 2 << QByteArray("0,22");
    QTest::addRow("0.2") << 0.2 << 3 << 2 << QByteArray("0,20");
    QTest::addRow("negative") << -2.0 / 3 << 3 << 2 << QByteArray("-0,67");
    QTest::addRow("zero") << 0.0 << 3 << 2 << QByteArray("0,00");
    QTest::addRow("minus zero") << -0.0 << 3 << 2 << QByteArray("0,00");
    QTest::addRow("negative rounding to zero") << -0.001 << 3 << 2 << QByteArray("0,00");
    QTest::addRow("rounds up into the integer") << 0.996 << 3 << 2 << QByteArray("1,00");
    QTest::addRow("carry adds a digit") << 9.996 << 3 << 2 << QByteArray("10,00");
    QTest::addRow("precision binds, zeros follow") << 12.345 << 3 << 2 << QByteArray("12,30");
    QTest::addRow("all digits left of the comma") << 999.4 << 3 << 2 << QByteArray("999,00");
    QTest::addRow("exact tie goes away from zero") << 0.125 << 3 << 2 << QByteArray("0,13");
    QTest::addRow("negative tie") << -0.125 << 3 << 2 << QByteArray("-0,13");
    QTest::addRow("just below a tie in binary") << 1.005 << 3 << 2 << QByteArray("1,00");
    QTest::addRow("no decimals") << 2.5 << 3 << 0 << QByteArray("3");
    QTest::addRow("tiny") << 1e-300 << 3 << 2 << QByteArray("0,00");
    QTest::addRow("padding after precision")
        << 1.0 / 3 << 15 << 18 << QByteArray("0,333333333333333000");
    QTest::addRow("too many integer digits") << 12345.0 << 3 << 2 << QByteArray("1,23E+04");
    QTest::addRow("carry into exponent form") << 999.6 << 3 << 2 << QByteArray("1,00E+03");
    QTest::addRow("largest double")
        << std::numeric_limits<double>::max() << 15 << 2 << QByteArray("1,79769313486232E+308");
    QTest::addRow("infinity") << std::numeric_limits<double>::infinity() << 3 << 2
                              << QByteArray("INF");
    QTest::addRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 3 << 2
                                  << QByteArray("NAN");
}

void TstDecimalText::format()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(int, decimals);
    QFETCH(QByteArray, expected);

    QCOMPARE(QByteArray::fromStdString(lab::format_fixed(value, precision, decimals)), expected);
}

void TstDecimalText::ignoresCppLocale()
{
    const std::locale previous
        = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    const std::optional<double> parsed = lab::parse_decimal("1234,5");
    const std::string formatted = lab::format_fixed(1234.5, 6, 1);
    std::locale::global(previous);

    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, 1234.5);
    QCOMPARE(formatted, std::string("1234,5"));
}

void TstDecimalText::ignoresCLocale()
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char *comma_locale = nullptr;
    for (const char *name : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
            comma_locale = name;
            break;
        }
    }
    if (!comma_locale) {
        std::setlocale(LC_ALL, previous.c_str());
        QSKIP("no locale with a decimal comma is installed");
    }
    const std::optional<double> parsed = lab::parse_decimal("1234,5");
    const std::optional<double> dotted = lab::parse_decimal("1234.5");
    const std::string formatted = lab::format_fixed(1234.5, 6, 1);
    std::setlocale(LC_ALL, previous.c_str());

    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, 1234.5);
    QVERIFY(!dotted.has_value());
    QCOMPARE(formatted, std::string("1234,5"));
}

QTEST_GUILESS_MAIN(TstDecimalText)
#include "tst_decimal_text.moc"
