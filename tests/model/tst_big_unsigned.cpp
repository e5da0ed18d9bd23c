// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The integer under the decimal conversions, at the places a limb-wise carry or borrow breaks:
// limb boundaries, whole-limb shifts, borrows through zero limbs, values that vanish.

#include "lab_test.h"
#include "model/big_unsigned.h"

#include <QTest>
#include <compare>
#include <cstdint>
#include <string>

namespace {

// Rows carry QByteArray while BigUnsigned is built from and printed as std::string. Converting
// here gives both sides of a QCOMPARE the same type, and a null QByteArray becomes an empty
// string.
std::string text(const QByteArray &bytes)
{
    return bytes.toStdString();
}

} // namespace

// Checks BigUnsigned through decimal text: each case builds a value with from_decimal, changes it
// in place and compares to_decimal with a known result. Qt Test pairs a slot with the one of the
// same name ending in _data, runs it once per row and calls init before each run, so no value
// carries over between rows.
class TstBigUnsigned : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void scale_data();
    void scale();
    void powersOfTenMeet();
    void subtract_data();
    void subtract();
    void divide();
};

void TstBigUnsigned::scale_data()
{
    QTest::addColumn<QByteArray>("digits");
    QTest::addColumn<int>("fives");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QByteArray>("expected");

    // Neither step may turn zero into something longer: 0 * 5^30 * 2^70 still has to print as a
    // single 0.
    QTest::addRow("zero stays zero") << QByteArray("000") << 30 << 70 << QByteArray("0");
    QTest::addRow("empty is zero") << QByteArray() << 0 << 0 << QByteArray("0");
    QTest::addRow("leading zeros") << QByteArray("000123") << 0 << 0 << QByteArray("123");
    QTest::addRow("digits across nine-digit chunks")
        << QByteArray("12345678901234567890123") << 0 << 0 << QByteArray("12345678901234567890123");
    // Split in nines from the right this is 1000, 000000000, 000000000, 000000007. Chunks after
    // the first need zero padding when printed, or the result would read 1000007.
    QTest::addRow("zeros inside a chunk survive printing")
        << QByteArray("1000000000000000000000000000007") << 0 << 0
        << QByteArray("1000000000000000000000000000007");
    QTest::addRow("shift to the top of a limb")
        << QByteArray("1") << 0 << 31 << QByteArray("2147483648");
    // 64 is exactly two 32-bit limbs, so the part of the shift within a limb is 0.
    QTest::addRow("shift by whole limbs")
        << QByteArray("1") << 0 << 64 << QByteArray("18446744073709551616");
    QTest::addRow("shift carries into a new limb")
        << QByteArray("4294967295") << 0 << 33 << QByteArray("36893488138829168640");
    // 5^13 = 1220703125 is the largest power of five that fits 32 bits, so 5^27 cannot be applied
    // as one single-limb factor.
    QTest::addRow("fives beyond one limb's worth")
        << QByteArray("1") << 27 << 0 << QByteArray("7450580596923828125");
    // 5^25 * 2^25 = 10^25, so the digits come back with 25 zeros behind them.
    QTest::addRow("fives and twos of a power of ten")
        << QByteArray("123456789") << 25 << 25 << QByteArray("1234567890000000000000000000000000");
}

void TstBigUnsigned::scale()
{
    QFETCH(QByteArray, digits);
    QFETCH(int, fives);
    QFETCH(int, shift);
    QFETCH(QByteArray, expected);

    lab::BigUnsigned value = lab::BigUnsigned::from_decimal(text(digits));
    value.multiply_power_of_5(static_cast<std::size_t>(fives));
    value.shift_left(static_cast<std::size_t>(shift));
    QCOMPARE(value.to_decimal(), text(expected));
    // Asked separately from the text, since a value could print as 0 and still not count as zero.
    QCOMPARE(value.is_zero(), expected == "0");
}

// 10^1074 three ways: the denominator of the smallest subnormal, as long as any here gets.
void TstBigUnsigned::powersOfTenMeet()
{
    const std::string power = "1" + std::string(1074, '0');
    lab::BigUnsigned tens(1);
    tens.multiply_power_of_10(1074);
    lab::BigUnsigned fives(1);
    fives.multiply_power_of_5(1074);
    // 5^1074 * 2^1074 = 10^1074. The shift is 33 whole limbs and 18 bits, so it exercises both
    // parts at once.
    fives.shift_left(1074);

    QCOMPARE(tens.to_decimal(), power);
    QVERIFY(tens == fives);
    QVERIFY(tens == lab::BigUnsigned::from_decimal(power));
    QCOMPARE(tens.bit_length(), std::size_t{3568}); // 1074 * log2(10) = 3567.8
}

// In each row the first number is at least the second, which subtract() relies on when it expects
// greater or equal.
void TstBigUnsigned::subtract_data()
{
    QTest::addColumn<QByteArray>("larger");
    QTest::addColumn<QByteArray>("smaller");
    QTest::addColumn<QByteArray>("difference");

    // 2^96 - 1: the three low limbs are zero, so the borrow runs through all of them to the top
    // limb, which drops to zero.
    QTest::addRow("borrow through zero limbs")
        << QByteArray("79228162514264337593543950336") << QByteArray("1")
        << QByteArray("79228162514264337593543950335");
    // 2^64 - 2^32 leaves 4294967295 in the middle limb and nothing in the top one, so three limbs
    // become two.
    QTest::addRow("top limb vanishes")
        << QByteArray("18446744073709551616") << QByteArray("4294967296")
        << QByteArray("18446744069414584320");
    QTest::addRow("same length, low limbs differ")
        << QByteArray("18446744073709551617") << QByteArray("18446744073709551615")
        << QByteArray("2");
    QTest::addRow("equal values leave zero")
        << QByteArray("123456789012345678901234567890")
        << QByteArray("123456789012345678901234567890") << QByteArray("0");
    QTest::addRow("nothing taken")
        << QByteArray("4294967296") << QByteArray("0") << QByteArray("4294967296");
}

void TstBigUnsigned::subtract()
{
    QFETCH(QByteArray, larger);
    QFETCH(QByteArray, smaller);
    QFETCH(QByteArray, difference);

    lab::BigUnsigned value = lab::BigUnsigned::from_decimal(text(larger));
    const lab::BigUnsigned taken = lab::BigUnsigned::from_decimal(text(smaller));
    // Comparing the texts stands in for comparing the numbers, which holds as long as no row has
    // leading zeros.
    const bool equal = larger == smaller;
    QVERIFY(
        (value <=> taken) == (equal ? std::strong_ordering::equal : std::strong_ordering::greater));
    QVERIFY(
        (taken <=> value) == (equal ? std::strong_ordering::equal : std::strong_ordering::less));
    // Overwrites value with the difference, so both orderings have to be checked before this.
    value.subtract(taken);
    QCOMPARE(value.to_decimal(), text(difference));
    // A difference left with zero limbs at the top must still equal the same number read afresh.
    QVERIFY(value == lab::BigUnsigned::from_decimal(text(difference)));
}

// divide() leaves the quotient in the object and returns the remainder, so the checks form a
// chain: the second division starts from the quotient of the first.
void TstBigUnsigned::divide()
{
    lab::BigUnsigned value = lab::BigUnsigned::from_decimal("1000000000000000000000000000007");
    QCOMPARE(value.divide(1'000'000'000), std::uint32_t{7});
    QCOMPARE(value.to_decimal(), std::string("1000000000000000000000"));
    // A divisor of a full limb: 10^21 = 232830643708 * (2^32 - 1) + 342470140.
    QCOMPARE(value.divide(4'294'967'295), std::uint32_t{342'470'140});
    // The quotient is above 2^32 and still takes two limbs, while 10^21 took three: the top limb,
    // 54, is smaller than the divisor and yields a zero digit.
    QCOMPARE(value.to_decimal(), std::string("232830643708"));
}

// Generates a main() with no GUI application. The moc output is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstBigUnsigned)
#include "tst_big_unsigned.moc"
