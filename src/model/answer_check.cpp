// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/answer_check.h"

#include "model/decimal_text.h"
#include "model/stend.h"

#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace lab {

namespace {

// How far the reading may stray from the expected one, in hundredths of an ampere.
constexpr std::int64_t tolerance_hundredths = 2;

DecimalDigits hundredths(std::int64_t count)
{
    DecimalDigits result;
    result.negative = count < 0;
    result.exponent = -2;
    std::uint64_t magnitude
        = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    while (magnitude != 0 && magnitude % 10 == 0) {
        magnitude /= 10;
        ++result.exponent;
    }
    if (magnitude != 0)
        result.digits = std::to_string(magnitude);
    return result;
}

int sign_of(const DecimalDigits &number)
{
    if (number.digits.empty())
        return 0;
    return number.negative ? -1 : 1;
}

// Exact order of two typed numbers: no digit is lost, however many there are.
std::strong_ordering compare(const DecimalDigits &a, const DecimalDigits &b)
{
    const int sign_a = sign_of(a);
    const int sign_b = sign_of(b);
    if (sign_a != sign_b || sign_a == 0)
        return sign_a <=> sign_b;

    // Both carry significant digits without trailing zeros: the power of ten just above the
    // first digit orders them first, and at equal power the digit strings compare as text.
    const auto top_a = a.exponent + static_cast<std::int64_t>(a.digits.size());
    const auto top_b = b.exponent + static_cast<std::int64_t>(b.digits.size());
    std::strong_ordering magnitude = top_a <=> top_b;
    if (magnitude == std::strong_ordering::equal)
        magnitude = a.digits.compare(b.digits) <=> 0;
    if (sign_a > 0)
        return magnitude;
    // Below zero the larger magnitude is the smaller number.
    if (std::is_lt(magnitude))
        return std::strong_ordering::greater;
    if (std::is_gt(magnitude))
        return std::strong_ordering::less;
    return std::strong_ordering::equal;
}

} // namespace

Verdict check_answer(std::string_view division_text, std::string_view reading_text,
    std::string_view limit_text, int Rm)
{
    // The expected reading is what the meter shows, U / Rm to hundredths, so it is k / 100 exactly.
    // Without a resistance there is nothing to expect and no reading can be right.
    std::optional<double> expected;
    if (Rm != 0)
        expected = parse_decimal(format_fixed(static_cast<double>(source_volts) / Rm, 3, 2));

    if (!parse_decimal(reading_text))
        return Verdict::conversion_failure;

    if (division_text != "0,05")
        return Verdict::wrong;

    // Compared in decimal on the digits as typed: in binary 0,18 + 0,02 falls short of 0,20.
    const std::optional<DecimalDigits> reading = read_decimal_digits(reading_text);
    if (!expected || !reading)
        return Verdict::wrong;
    const std::int64_t k = std::llround(*expected * 100);
    if (std::is_lt(compare(*reading, hundredths(k - tolerance_hundredths)))
        || std::is_gt(compare(*reading, hundredths(k + tolerance_hundredths))))
        return Verdict::wrong;

    if (limit_text != "2")
        return Verdict::wrong;
    return Verdict::correct;
}

} // namespace lab
