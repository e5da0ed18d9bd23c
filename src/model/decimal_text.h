// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Decimal numbers written with a comma, independent of the C and Qt locales.

namespace lab {

// Reads "  -12,5e3  ": optional spaces, sign, digits, comma and digits, exponent, spaces.
// Either run of digits may be empty ("," is 0, ",5" is 0,5, "5," is 5), but something must
// follow the sign. Returns nothing for any other text and for values out of double range.
std::optional<double> parse_decimal(std::string_view text);

// Fixed notation with a comma: the value rounded (halves away from zero) to `decimals` digits
// after the comma, or to `precision` significant digits when those leave fewer, and written
// with exactly `decimals` digits after the comma, zeros filling the places rounding gave up.
// A value with more integer digits than `precision` is written as a mantissa of `precision`
// digits and a two-digit exponent instead ("1,23E+05"). format_fixed(2.0 / 3, 3, 2) is "0,67",
// format_fixed(2.0, 3, 2) is "2,00".
std::string format_fixed(double value, int precision, int decimals);

// A number exactly as typed: (negative ? -1 : 1) * digits * 10^exponent, where `digits` has no
// leading or trailing zeros and is empty for zero. Lets callers compare texts without rounding.
struct DecimalDigits
{
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
};

// Splits a text that follows the grammar of parse_decimal; nothing when it does not. The range
// of double is not checked here.
std::optional<DecimalDigits> read_decimal_digits(std::string_view text);

} // namespace lab
