// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "model/decimal_text.h"

#include <QTest>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <string>

namespace {

// The length travels with the pointer, so a NUL inside the text reaches the parser instead of
// ending it, which the "embedded nul" row depends on. The view owns nothing: the QByteArray has to
// outlive it.
std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Bit for bit, so that -0 differs from 0 and no fuzzy double comparison hides a rounding error.
bool sameDouble(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// 2^-1075, half the smallest subnormal, exactly: digits * 10^-1075.
constexpr const char *half_smallest_subnormal
    = "247032822920623272088284396434110686182529901307162382212792841250337753635104375932649918"
      "180817996189898282347722858865463328355177969898199387398005390939063150356595155702263922"
      "908583924491051844359318028499365361525003193704576782492193656236698636584807570015857692"
      "699037063119282795585513329278343384093519780155312465972635795746227664652728272200563740"
      "064854999770965994704540208281662262378573934507363390079677619305775067401763246736009689"
      "513405355374585166611342237666786041621596804619144672918403005300575308490487653917113865"
      "916462395249126236538818796362393732804238910186723484976682350898633885879256283027559956"
      "575244555072551893136908362547791869486679949683240497058210285131854513962138377228261454"
      "37693412532098591327667236328125";

// 2^1024 - 2^970, halfway between the largest double and the next step, which is infinity.
constexpr const char *halfway_above_largest
    = "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017"
      "977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273"
      "854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704"
      "342711559699508093042880177904174497792";

// Writes numbers the way a German reader expects: through a stream, 1234.5 would become "1.234,5".
// The test that installs it expects "1234,5", so both a grouping point and a dot read as a
// separator would show up as a failure.
struct CommaNumpunct : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

#if defined(__cpp_lib_to_chars)
// The host library's conversions, where it has them for double, are the reference: the texts
// below are built with them and must read back as they do.

std::string hostText(double value, std::chars_format format, int precision)
{
    // The longest text asked for is a double near the top of the range with 1074 decimals: 309
    // integer digits, the point and the decimals make 1384 characters, 1385 with a sign.
    std::array<char, 1500> buffer{};
    const auto written
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    return {buffer.data(), written.ptr};
}

std::string hostShortest(double value)
{
    // The shortest text that reads back as the same double has at most 24 characters, as in
    // "-2.2250738585072014e-308".
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), written.ptr};
}

// `large` tells an overflow from an underflow, which from_chars reports alike.
std::optional<double> hostParse(std::string text, bool large)
{
    // from_chars knows the dot alone, whatever the locale, while the texts arrive with the comma
    // that parse_decimal reads.
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves `value` untouched when the result is out of range, so the outcome is
    // rebuilt here: nothing for an overflow, and for an underflow a zero whose sign comes from the
    // text.
    if (ec == std::errc::result_out_of_range) {
        if (large)
            return std::nullopt;
        return text.front() == '-' ? -0.0 : 0.0;
    }
    // The texts are built by this test, so one that the host cannot read to its end is a mistake
    // in the test and stops the whole run instead of counting as a mismatch.
    if (ec != std::errc() || ptr != text.data() + text.size())
        qFatal("from_chars does not read \"%s\"", text.c_str());
    return value;
}

// The exact point halfway between two positive doubles, with a comma: their exact expansions
// added and halved digit by digit.
std::string halfway(double low, double high)
{
    // Each double is a whole multiple of 2^-1074, so 1074 decimals write it exactly. With equally
    // many decimals in both texts, zeros padded on the left are enough to line up the points; the
    // extra place in `sum` takes a last carry.
    const std::string a = hostText(low, std::chars_format::fixed, 1074);
    const std::string b = hostText(high, std::chars_format::fixed, 1074);
    std::string sum(std::max(a.size(), b.size()) + 1, '0');
    const std::string padded_a = std::string(sum.size() - a.size(), '0') + a;
    const std::string padded_b = std::string(sum.size() - b.size(), '0') + b;
    int carry = 0;
    // Adds from the right as on paper; the carry passes over the point unchanged. In short, 1.0
    // and 2.0 give "03,0".
    for (std::size_t i = sum.size(); i-- > 0;) {
        if (padded_a[i] == '.') {
            sum[i] = ',';
            continue;
        }
        const int digit = (padded_a[i] - '0') + (padded_b[i] - '0') + carry;
        sum[i] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    sum += '0'; // the half of an odd last digit
    int remainder = 0;
    // Long division by two from the left, the remainder going into the next digit as ten. "03,00"
    // becomes "01,50": 3 gives 1 and leaves 1, then 10 gives 5. The zero appended before leaves
    // room for that 5 when the last digit of the sum is odd.
    for (char &c : sum) {
        if (c == ',')
            continue;
        const int value = remainder * 10 + (c - '0');
        c = static_cast<char>('0' + value / 2);
        remainder = value % 2;
    }
    // The comma is not a zero, so the trimming stops there at the latest and the text keeps its
    // comma.
    sum.erase(sum.find_last_not_of('0') + 1);
    // Leading zeros go, except one directly before the comma: in "00,25" the first character that
    // is not 0 is the comma at 2, the minimum is 1, and "0,25" remains.
    sum.erase(0, std::min(sum.find_first_not_of('0'), sum.find(',') - 1));
    return sum;
}

// The same text moved down by a hair: the last digit that is not 0 one less, nines after it.
std::string justBelow(std::string text)
{
    // The text must hold a digit other than 0, or there is nothing to lower. "1,5" becomes "1,4"
    // and then "1,49999"; in "120," the 2 drops to 1 and the zero after it turns into 9, giving
    // "119,9999".
    const auto last = text.find_last_not_of("0,");
    --text[last];
    for (auto i = last + 1; i < text.size(); ++i) {
        if (text[i] == '0')
            text[i] = '9';
    }
    if (text.find(',') == std::string::npos)
        text += ',';
    return text + "9999";
}

// Lifts the text by one unit in the fourth place after its end: "1,5" becomes "1,50001". Without a
// comma the appended digits would multiply a whole number by 10000, so "12" first gets one and
// becomes "12,0001".
std::string justAbove(std::string text)
{
    if (text.find(',') == std::string::npos)
        text += ',';
    return text + "0001";
}

// Random doubles of every kind: any bit pattern, often a subnormal or one near 1.
double randomDouble(std::mt19937_64 &random)
{
    constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << 52) - 1;
    for (;;) {
        // Clears the sign bit, because halfway() works on positive numbers; the callers add a
        // minus to the text themselves.
        std::uint64_t bits = random() & ~(std::uint64_t{1} << 63);
        switch (random() % 8) {
        // An exponent field of zero leaves a subnormal, or zero itself when the fraction is zero
        // too.
        case 0: bits &= fraction_mask; break;
        // The exponent field runs from 983 to 1062, which puts the value between 2^-40 and just
        // under 2^40.
        case 1: bits = (bits & fraction_mask) | ((1023 - 40 + random() % 80) << 52); break;
        default: break;
        }
        const double value = std::bit_cast<double>(bits);
        // Infinities and NaN fail this comparison and are drawn again. So is the largest double,
        // which keeps the next double up finite, as halfway() needs it to be.
        if (value < std::numeric_limits<double>::max())
            return value;
    }
}
#endif

} // namespace

// Holds parse_decimal and format_fixed to two kinds of evidence: fixed rows with known answers,
// and random numbers compared with the host's to_chars and from_chars where the library has them
// for double. Qt Test runs each function ending in _data first and then its partner once for every
// row. The two locale tests change state of the whole process and put it back before they check
// anything.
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
#if defined(__cpp_lib_to_chars)
    void parseMatchesHost_data();
    void parseMatchesHost();
    void formatMatchesHost_data();
    void formatMatchesHost();
#endif
};

void TstDecimalText::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    // A valid row is compared bit for bit, so the sign of a zero matters in `value`. For an
    // invalid row the 0.0 is a filler that parse() does not look at.
    const auto valid = [](const char *name, const QByteArray &text, double value) {
        QTest::addRow("%s", name) << text << true << value;
    };
    const auto invalid = [](const char *name, const QByteArray &text) {
        QTest::addRow("%s", name) << text << false << 0.0;
    };

    valid("integer", "12", 12.0);
    valid("comma", "12,5", 12.5);
    // A comma with no digit on either side counts as zero, yet an empty text, a sign alone or an
    // exponent alone is rejected further down.
    valid("lone comma", ",", 0.0);
    valid("comma first", ",5", 0.5);
    valid("comma last", "5,", 5.0);
    valid("minus comma is -0", "-,", -0.0);
    valid("minus zero", "-0", -0.0);
    // Spaces are accepted around the number but not within it: compare "sign then spaces", "inner
    // space" and "space before exponent".
    valid("spaces sign exponent", " +1,5e2 ", 150.0);
    valid("capital E, negative exponent", "1,5E-1", 0.15);
    valid("negative", "-0,25", -0.25);
    valid("leading zeros", "007,50", 7.5);
    valid("comma and exponent only", ",e3", 0.0);
    valid("exponent leading zeros", "1e007", 1e7);
    valid("tenth rounds correctly", "0,1", 0.1);
    valid("smallest normal", "2,2250738585072011e-308", 2.2250738585072011e-308);
    valid("largest double", "1,7976931348623157e308", std::numeric_limits<double>::max());
    // 2^53 + 1 lies midway between the doubles ending in 992 and 994; the first has the even
    // significand.
    valid("tie rounds to even", "9007199254740993", 9007199254740992.0);
    // The 1 six hundred places on breaks the tie: only exact reading of every digit sees it.
    valid("tie broken far away", "9007199254740993," + QByteArray(600, '0') + "1",
        9007199254740994.0);
    // The digits alone are far outside the range of a double and the exponent brings them back:
    // 10^5000 times 10^-5000 is 1. The next row does the same from the other side, 10^-5001 times
    // 10^5001. Converting mantissa and exponent separately would give infinity or zero on the way.
    valid("thousands of integer digits", "1" + QByteArray(5000, '0') + ",5e-5000", 1.0);
    valid("thousands of fraction digits", "," + QByteArray(5000, '0') + "1e5001", 1.0);
    // The exponent does not fit into 64 bits. With a mantissa of zero the answer is still zero,
    // while "huge exponent" below, with a mantissa of 1, is an overflow.
    valid("zero with huge exponent", "0e99999999999999999999", 0.0);
    valid("subnormal", "4,9406564584124654e-324", std::numeric_limits<double>::denorm_min());
    valid("underflow to zero", "1e-400", 0.0);
    valid("underflow keeps the sign", "-1e-400", -0.0);
    valid("huge negative exponent", "1e-99999999999999999999", 0.0);

    // Halfway between two doubles the even one wins, and a hair to either side decides.
    valid("tie rounds to even, up", "9007199254740995", 9007199254740996.0);
    // This is 1 + 2^-53, midway between 1 and the next double, 1 + 2^-52.
    valid("tie rounds to even in the fraction",
        "1,00000000000000011102230246251565404236316680908203125", 1.0);
    valid("a hair above a tie in the fraction",
        "1,000000000000000111022302462515654042363166809082031250001", 1.0000000000000002);
    valid("a hair below a tie", "9007199254740994," + QByteArray(700, '9'), 9007199254740994.0);
    valid("a hair below a tie, past the digits read exactly",
        "9007199254740994,9" + QByteArray(900, '9'), 9007199254740994.0);
    // Past the digits read exactly only "more than nothing" is left: it must still break the tie.
    valid("tie broken beyond a thousand digits", "9007199254740993," + QByteArray(1000, '0') + "1",
        9007199254740994.0);
    valid("tie below 0,1 stays even", "0,100000000000000012490009027033011079765856266021728515625",
        0.1);
    valid("a hair above the tie below 0,1",
        "0,1000000000000000124900090270330110797658562660217285156250001", 0.10000000000000002);
    valid("0,1 exactly as a double", "0,1000000000000000055511151231257827021181583404541015625",
        0.1);
    valid("0,2", "0,2", 0.2);
    valid("0,3", "0,3", 0.3);
    valid("a thousand threes", "3," + QByteArray(999, '3'), 3.3333333333333335);
    // Lies above the largest double, 1,79769313486231570…e308, but below the tie at
    // 1,79769313486231580793…e308, so it rounds down and stays finite. With 9 as the last digit it
    // passes the tie and is invalid below.
    valid("largest double, short", "1,7976931348623158e308", std::numeric_limits<double>::max());
    // The tie is a whole number ending in 2; swapping that digit for 1 gives the number just under
    // it, which still rounds to the largest double.
    valid("a unit below the tie above the largest double",
        QByteArray(halfway_above_largest).chopped(1) + "1", std::numeric_limits<double>::max());
    valid("smallest normal, short", "2,2250738585072014e-308", std::numeric_limits<double>::min());
    valid("largest subnormal", "2,2250738585072009e-308",
        std::nextafter(std::numeric_limits<double>::min(), 0.0));
    valid("just below half the smallest subnormal", "2,4703282292062327e-324", 0.0);
    // The two neighbours are 0 and the smallest subnormal, and zero counts as the even one.
    valid("half the smallest subnormal is a tie to zero",
        QByteArray(half_smallest_subnormal) + "e-1075", 0.0);
    // The hundred zeros and the 1 add 101 digits, so the exponent falls by 101, from -1075 to
    // -1176, to keep the value in place.
    valid("a hair above half the smallest subnormal",
        QByteArray(half_smallest_subnormal) + QByteArray(100, '0') + "1e-1176",
        std::numeric_limits<double>::denorm_min());
    valid("just above half the smallest subnormal", "-2,4703282292062328e-324",
        -std::numeric_limits<double>::denorm_min());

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
    // Built with an explicit length, because a QByteArray made from the bare literal would stop at
    // the NUL and hold a valid "1".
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
    // On this tie the even neighbour would be 2^1024, which no double can hold. An overflow is
    // reported as no value, not as infinity.
    invalid("the tie above the largest double", halfway_above_largest);
    invalid(
        "just above the largest double, long", "1,797693134862315807937289714053034150799342e308");
}

void TstDecimalText::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(double, value);

    const std::optional<double> parsed = lab::parse_decimal(view(text));
    QCOMPARE(parsed.has_value(), valid);
    // QCOMPARE leaves the function when it fails, so a valid row gets here with a value to read.
    // Seventeen digits in the message are enough to tell neighbouring doubles apart.
    if (valid)
        QVERIFY2(sameDouble(*parsed, value), qPrintable(QString::number(*parsed, 'g', 17)));
}

// `precision` limits the significant digits and `decimals` fixes the places after the comma, with
// zeros filling what the precision does not cover: 12.345 at 3 and 2 keeps 12,3 and is shown as
// "12,30".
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
    // A result that shows nothing but zeros loses its minus, just as -0 does.
    QTest::addRow("negative rounding to zero") << -0.001 << 3 << 2 << QByteArray("0,00");
    QTest::addRow("rounds up into the integer") << 0.996 << 3 << 2 << QByteArray("1,00");
    QTest::addRow("carry adds a digit") << 9.996 << 3 << 2 << QByteArray("10,00");
    QTest::addRow("precision binds, zeros follow") << 12.345 << 3 << 2 << QByteArray("12,30");
    QTest::addRow("all digits left of the comma") << 999.4 << 3 << 2 << QByteArray("999,00");
    // 0.125 is exact in binary, so this is a true tie. 1.005 is not: the nearest double is
    // slightly smaller, and it rounds down to "1,00".
    QTest::addRow("exact tie goes away from zero") << 0.125 << 3 << 2 << QByteArray("0,13");
    QTest::addRow("negative tie") << -0.125 << 3 << 2 << QByteArray("-0,13");
    QTest::addRow("just below a tie in binary") << 1.005 << 3 << 2 << QByteArray("1,00");
    QTest::addRow("no decimals") << 2.5 << 3 << 0 << QByteArray("3");
    QTest::addRow("tiny") << 1e-300 << 3 << 2 << QByteArray("0,00");
    QTest::addRow("padding after precision")
        << 1.0 / 3 << 15 << 18 << QByteArray("0,333333333333333000");
    // Five integer digits exceed a precision of 3, so the exponent form takes over, with precision
    // - 1 digits after the comma. The decision falls after rounding: 999.6 becomes 1000, which has
    // four digits, and is written "1,00E+03".
    QTest::addRow("too many integer digits") << 12345.0 << 3 << 2 << QByteArray("1,23E+04");
    QTest::addRow("carry into exponent form") << 999.6 << 3 << 2 << QByteArray("1,00E+03");
    QTest::addRow("largest double")
        << std::numeric_limits<double>::max() << 15 << 2 << QByteArray("1,79769313486232E+308");
    // 2^-18 has exactly 18 decimals, so none of them is rounded.
    QTest::addRow("every decimal exact")
        << std::ldexp(1.0, -18) << 18 << 18 << QByteArray("0,000003814697265625");
    QTest::addRow("0,1 shows its binary error")
        << 0.1 << 18 << 18 << QByteArray("0,100000000000000006");
    QTest::addRow("large power of two")
        << std::ldexp(1.0, 100) << 18 << 2 << QByteArray("1,26765060022822940E+30");
    QTest::addRow("1e23 is a little less")
        << 1e23 << 18 << 0 << QByteArray("9,99999999999999916E+22");
    QTest::addRow("largest double, all digits")
        << std::numeric_limits<double>::max() << 18 << 2 << QByteArray("1,79769313486231571E+308");
    // Doubles of this size are 128 apart, which makes this the last one below 10^18. Its 18
    // integer digits just fit the precision, so no exponent appears.
    QTest::addRow("largest integer below 10^18")
        << 999999999999999872.0 << 18 << 0 << QByteArray("999999999999999872");
    QTest::addRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << 18 << 18
                                        << QByteArray("0,000000000000000000");
    QTest::addRow("smallest normal, negative")
        << -std::numeric_limits<double>::min() << 3 << 2 << QByteArray("0,00");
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
    // The locale takes ownership of the facet. A locale assembled this way has no name, so the C
    // library's own setting needs the separate test below.
    const std::locale previous
        = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    const std::optional<double> parsed = lab::parse_decimal("1234,5");
    const std::string formatted = lab::format_fixed(1234.5, 6, 1);
    // Restored before the checks, since a failing one returns at once and would leave the comma
    // locale to the tests that follow.
    std::locale::global(previous);

    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, 1234.5);
    QCOMPARE(formatted, std::string("1234,5"));
}

void TstDecimalText::ignoresCLocale()
{
    // Copied, because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char *comma_locale = nullptr;
    for (const char *name : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"}) {
        // setlocale returns null for a locale that is not installed. The decimal point is looked
        // at as well, since the name alone does not prove that it is a comma.
        if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
            comma_locale = name;
            break;
        }
    }
    if (!comma_locale) {
        // The loop may have switched to a locale without finding a comma in it, and QSKIP returns
        // at once, so the old one has to come back first.
        std::setlocale(LC_ALL, previous.c_str());
        QSKIP("no locale with a decimal comma is installed");
    }
    const std::optional<double> parsed = lab::parse_decimal("1234,5");
    // Under a comma locale the dot must stay as invalid as it is elsewhere.
    const std::optional<double> dotted = lab::parse_decimal("1234.5");
    const std::string formatted = lab::format_fixed(1234.5, 6, 1);
    std::setlocale(LC_ALL, previous.c_str());

    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, 1234.5);
    QVERIFY(!dotted.has_value());
    QCOMPARE(formatted, std::string("1234,5"));
}

#if defined(__cpp_lib_to_chars)
void TstDecimalText::parseMatchesHost_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 1; seed <= 4; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

// Each round checks six texts for one random sign: five around a random double and one of random
// digits. The seed in the row name repeats the same sequence of random numbers.
void TstDecimalText::parseMatchesHost()
{
    QFETCH(unsigned, seed);
    std::mt19937_64 random(seed);

    // Returns what went wrong, or nothing.
    const auto mismatch = [](std::string text, bool negative, bool large) -> QByteArray {
        std::replace(text.begin(), text.end(), '.', ',');
        if (negative)
            text.insert(0, 1, '-');
        const std::optional<double> expected = hostParse(text, large);
        const std::optional<double> parsed = lab::parse_decimal(text);
        // Both must find nothing, or both a value with the same bits.
        if (parsed.has_value() == expected.has_value()
            && (!parsed || sameDouble(*parsed, *expected)))
            return {};
        const auto show = [](std::optional<double> value) {
            return value ? QByteArray::number(*value, 'g', 17) : QByteArray("nothing");
        };
        return "\"" + QByteArray::fromStdString(text) + "\" gives " + show(parsed)
            + ", the host reads " + show(expected);
    };

    for (int round = 0; round < 500; ++round) {
        const double value = randomDouble(random);
        const bool negative = random() % 2 == 0;
        const bool large = value >= 1.0;
        // The second argument gives nextafter its direction, upwards. The + 1 matters for zero,
        // where doubling alone would not move; should the sum overflow to infinity, the direction
        // is still right.
        const std::string tie = halfway(value, std::nextafter(value, 2 * value + 1));
        for (const std::string &text :
            {hostShortest(value), hostText(value, std::chars_format::scientific, 16), tie,
                justBelow(tie), justAbove(tie)}) {
            const QByteArray found = mismatch(text, negative, large);
            QVERIFY2(found.isEmpty(), found.constData());
        }

        // Digits and an exponent as a pupil might paste them, a few of them very long, spread
        // over the whole range and a little beyond.
        std::string digits(random() % 8 == 0 ? 300 + random() % 900 : 1 + random() % 25, '0');
        for (char &c : digits)
            c = static_cast<char>('0' + random() % 10);
        // The first digit is not 0, so `leading_power` really is the power of ten of the leading
        // digit.
        digits.front() = static_cast<char>('1' + random() % 9);
        const auto comma = static_cast<std::int64_t>(random() % (digits.size() + 1));
        const auto leading_power = static_cast<std::int64_t>(random() % 841) - 420;
        // Makes up for the position of the comma. The digits 123 with leading power 5 become
        // "1,23e5" with the comma at 1 and ",123e6" with it at 0, the same number. From power 0
        // upwards the number is at least 1, so out of range can then mean nothing but overflow.
        const std::int64_t exponent = leading_power - comma + 1;
        const std::string text = digits.substr(0, static_cast<std::size_t>(comma)) + ","
            + digits.substr(static_cast<std::size_t>(comma)) + "e" + std::to_string(exponent);
        const QByteArray found = mismatch(text, negative, leading_power >= 0);
        QVERIFY2(found.isEmpty(), found.constData());
    }
}

void TstDecimalText::formatMatchesHost_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 1; seed <= 4; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TstDecimalText::formatMatchesHost()
{
    QFETCH(unsigned, seed);
    std::mt19937_64 random(seed);

    int ties = 0;
    int compared = 0;
    for (int round = 0; round < 2000; ++round) {
        // 53 random bits, scaled to where the decimals shown hold the interesting digits.
        const auto significand = static_cast<double>(random() >> 11);
        // The exponent lies between -110 and -11, which keeps the size below 2^42.
        const double value = std::ldexp(significand, static_cast<int>(random() % 100) - 110)
            * (random() % 2 == 0 ? -1 : 1);
        const int decimals = static_cast<int>(random() % 19);
        // Below 10^(17 - decimals) the 18 significant digits never cut into the decimals.
        if (std::fabs(value) >= std::pow(10.0, 17 - decimals))
            continue;
        // to_chars rounds an exact tie to even where format_fixed goes away from zero.
        const std::string exact = hostText(std::fabs(value), std::chars_format::fixed, 1074);
        // Keeps the digits that rounding will drop. At most 18 of the 1074 exact decimals are
        // skipped, so it is never empty. For 0.125 to two decimals it starts with 5 and has zeros
        // after it: a tie, where the host would write 0.12 and format_fixed 0,13.
        const std::string rest
            = exact.substr(exact.find('.') + 1 + static_cast<std::size_t>(decimals));
        if (rest.front() == '5' && rest.find_first_not_of('0', 1) == std::string::npos) {
            ++ties;
            continue;
        }

        std::string expected = hostText(value, std::chars_format::fixed, decimals);
        std::replace(expected.begin(), expected.end(), '.', ',');
        // The host writes "-0.00" for a small negative number, while format_fixed drops the minus
        // of a zero.
        if (expected.front() == '-' && expected.find_first_not_of("-0,") == std::string::npos)
            expected.erase(0, 1);
        const std::string formatted = lab::format_fixed(value, 18, decimals);
        ++compared;
        QVERIFY2(formatted == expected,
            qPrintable(QStringLiteral("%1 to %2 decimals: %3, the host writes %4")
                    .arg(QString::fromStdString(hostShortest(value)))
                    .arg(decimals)
                    .arg(QString::fromStdString(formatted), QString::fromStdString(expected))));
    }
    // Neither the ties skipped nor the values too large for their decimals may crowd out the rest.
    QVERIFY2(ties < 100 && compared > 1000,
        qPrintable(QStringLiteral("%1 ties, %2 compared").arg(ties).arg(compared)));
}
#endif

// Nothing here needs a window, so a core application is enough. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstDecimalText)
#include "tst_decimal_text.moc"
