// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/decimal_text.h"

#include "model/big_unsigned.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace lab {

namespace {

// A typed exponent beyond this puts any value far outside double range (or at zero), unless the
// digit string were about as long, which no text in memory can be.
constexpr std::int64_t exponent_cap = 1'000'000'000'000'000;

// Powers of ten of the first significant digit beyond which the value is certainly infinite or
// certainly rounds to zero (DBL_MAX is about 1,8e308, the smallest subnormal about 4,9e-324).
constexpr std::int64_t overflow_power = 400;
constexpr std::int64_t underflow_power = -400;

// No halfway point between two doubles, nor any double, has more significant digits than 768.
constexpr std::size_t kept_digits = 800;

// A double: 53 significant bits, the smallest subnormal 2^-1074, the largest finite value below
// 2^1024.
constexpr int mantissa_bits = 53;
constexpr std::int64_t subnormal_power = -1074;
constexpr std::int64_t max_power_of_2 = 1023;

// The quotient bits one division gives: a double's 53, one that decides the rounding and up to
// two more that the scaling leaves.
constexpr int quotient_bits = 56;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skip_spaces(std::string_view text, std::size_t i)
{
    while (i < text.size() && text[i] == ' ')
        ++i;
    return i;
}

std::size_t skip_digits(std::string_view text, std::size_t i)
{
    while (i < text.size() && is_digit(text[i]))
        ++i;
    return i;
}

void append_integer(std::string &out, std::int64_t value)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

// Adds one unit in the last place of a digit string; returns whether it carried out of the
// front.
bool increment_digits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

} // namespace

std::optional<DecimalDigits> read_decimal_digits(std::string_view text)
{
    DecimalDigits result;
    std::size_t i = skip_spaces(text, 0);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        ++i;
    }

    const std::size_t integer_begin = i;
    i = skip_digits(text, i);
    const std::string_view integer_digits = text.substr(integer_begin, i - integer_begin);

    bool has_comma = false;
    std::string_view fraction_digits;
    if (i < text.size() && text[i] == ',') {
        has_comma = true;
        const std::size_t fraction_begin = ++i;
        i = skip_digits(text, i);
        fraction_digits = text.substr(fraction_begin, i - fraction_begin);
    }

    // A lone comma counts as zero, but with neither digits nor comma there is no mantissa at all:
    // "", "-" and "e5" are not numbers.
    if (integer_digits.empty() && !has_comma)
        return std::nullopt;

    std::int64_t typed_exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponent_negative = text[i] == '-';
            ++i;
        }
        const std::size_t exponent_begin = i;
        for (; i < text.size() && is_digit(text[i]); ++i) {
            if (typed_exponent < exponent_cap)
                typed_exponent = typed_exponent * 10 + (text[i] - '0');
        }
        if (i == exponent_begin)
            return std::nullopt;
        if (exponent_negative)
            typed_exponent = -typed_exponent;
    }

    if (skip_spaces(text, i) != text.size())
        return std::nullopt;

    std::string digits;
    digits.reserve(integer_digits.size() + fraction_digits.size());
    digits.append(integer_digits);
    digits.append(fraction_digits);
    std::int64_t exponent = typed_exponent - static_cast<std::int64_t>(fraction_digits.size());

    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return result; // zero keeps its sign: "-," is -0
    const auto last = digits.find_last_not_of('0');
    exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
    result.digits = digits.substr(first, last - first + 1);
    result.exponent = exponent;
    return result;
}

std::optional<double> parse_decimal(std::string_view text)
{
    const std::optional<DecimalDigits> parts = read_decimal_digits(text);
    if (!parts)
        return std::nullopt;

    const double zero = parts->negative ? -0.0 : 0.0;
    if (parts->digits.empty())
        return zero;

    std::string_view digits = parts->digits;
    std::int64_t exponent = parts->exponent;
    const std::int64_t leading_power = exponent + static_cast<std::int64_t>(digits.size()) - 1;
    if (leading_power > overflow_power)
        return std::nullopt;
    if (leading_power < underflow_power)
        return zero;

    // With no halfway point that long, the digits beyond those kept here only tell that the
    // value is a hair above them: a final 1 says as much. The digits have no trailing zeros, so
    // whatever is cut off is not zero.
    std::string shortened;
    if (digits.size() > kept_digits) {
        shortened.reserve(kept_digits + 1);
        shortened.append(digits.substr(0, kept_digits));
        shortened += '1';
        exponent += static_cast<std::int64_t>(digits.size() - kept_digits) - 1;
        digits = shortened;
    }

    // The value is numerator / denominator, both integers of at most about 1200 digits here.
    BigUnsigned numerator = BigUnsigned::from_decimal(digits);
    BigUnsigned denominator(1);
    if (exponent >= 0)
        numerator.multiply_power_of_10(static_cast<std::size_t>(exponent));
    else
        denominator.multiply_power_of_10(static_cast<std::size_t>(-exponent));

    // Scaled by 2^scale the quotient lies between 2^54 and 2^56. The denominator also takes
    // the quotient's bits, so that the division below starts with the numerator below it.
    const std::int64_t scale = quotient_bits - 1 - static_cast<std::int64_t>(numerator.bit_length())
        + static_cast<std::int64_t>(denominator.bit_length());
    if (scale > 0)
        numerator.shift_left(static_cast<std::size_t>(scale));
    denominator.shift_left(
        static_cast<std::size_t>(quotient_bits + std::max<std::int64_t>(-scale, 0)));

    // Binary long division, one quotient bit a step; what remains says whether anything
    // follows the bits kept.
    std::uint64_t quotient = 0;
    for (int bit = 0; bit < quotient_bits; ++bit) {
        numerator.shift_left(1);
        quotient <<= 1;
        if (numerator >= denominator) {
            numerator.subtract(denominator);
            quotient |= 1;
        }
    }
    const bool inexact = !numerator.is_zero();

    // The value is (quotient + a fraction) * 2^-scale. A double keeps 53 bits, and none below
    // 2^-1074, so the subnormals keep fewer.
    const auto length = static_cast<std::int64_t>(std::bit_width(quotient));
    const std::int64_t dropped = std::max(length - mantissa_bits, scale + subnormal_power);
    if (dropped > length)
        return zero; // below half the smallest subnormal
    std::uint64_t kept = quotient >> dropped;
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    const std::uint64_t below = quotient & ((half << 1) - 1);
    if (below > half || (below == half && (inexact || (kept & 1) != 0)))
        ++kept; // to nearest, ties to even; may carry into a 54th bit, which is still exact
    if (kept == 0)
        return zero;

    const std::int64_t power = dropped - scale;
    if (static_cast<std::int64_t>(std::bit_width(kept)) - 1 + power > max_power_of_2)
        return std::nullopt;
    const double magnitude = std::ldexp(static_cast<double>(kept), static_cast<int>(power));
    return parts->negative ? -magnitude : magnitude;
}

std::string format_fixed(double value, int precision, int decimals)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    // At least one and at most eighteen significant digits, at most eighteen decimals: beyond
    // that a double has nothing left to say.
    precision = std::clamp(precision, 1, 18);
    decimals = std::clamp(decimals, 0, 18);

    // The exact decimal expansion of the double, m * 2^e: an integer when e >= 0, else
    // m * 5^-e / 10^-e, with -e digits after the comma. Rounding it ourselves gives ties away
    // from zero.
    int binary_exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &binary_exponent);
    auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, mantissa_bits));
    std::int64_t binary_power = binary_exponent - mantissa_bits;
    // Trailing zero bits only lengthen the expansion with zeros.
    for (; significand != 0 && significand % 2 == 0 && binary_power < 0; significand /= 2)
        ++binary_power;

    BigUnsigned exact(significand);
    std::size_t fraction_digits = 0;
    if (binary_power >= 0) {
        exact.shift_left(static_cast<std::size_t>(binary_power));
    } else {
        fraction_digits = static_cast<std::size_t>(-binary_power);
        exact.multiply_power_of_5(fraction_digits);
    }
    std::string digits = exact.to_decimal();
    if (digits.size() <= fraction_digits)
        digits.insert(0, fraction_digits + 1 - digits.size(), '0'); // "0," before the fraction
    auto point = static_cast<std::ptrdiff_t>(digits.size() - fraction_digits);

    const auto first = digits.find_first_not_of('0');
    const auto integer_digits
        = first == std::string::npos ? 0 : point - static_cast<std::ptrdiff_t>(first);

    // Keep `decimals` digits after the comma unless that exceeds `precision` significant ones.
    const std::ptrdiff_t kept_decimals
        = std::min<std::ptrdiff_t>(decimals, precision - integer_digits);
    const std::ptrdiff_t cut = point + kept_decimals; // at least 1: see integer_digits <= point
    std::string kept = digits.substr(0, static_cast<std::size_t>(cut));
    if (static_cast<std::size_t>(cut) < digits.size()
        && digits[static_cast<std::size_t>(cut)] >= '5' && increment_digits(kept)) {
        kept.insert(kept.begin(), '1');
        ++point;
    }
    // Digits left of the comma that precision dropped, and the padding after it, are zeros.
    kept.resize(static_cast<std::size_t>(point + decimals), '0');

    const auto significant = kept.find_first_not_of('0');
    const bool is_zero = significant == std::string::npos;
    std::string text = value < 0 && !is_zero ? "-" : "";

    const auto rounded_integer_digits
        = is_zero ? 0 : point - static_cast<std::ptrdiff_t>(significant);
    if (rounded_integer_digits > precision) {
        // Too large for fixed notation at this precision: a mantissa and exponent, "d,ddE+NN".
        std::string mantissa = kept.substr(significant, static_cast<std::size_t>(precision));
        mantissa.resize(static_cast<std::size_t>(precision), '0');
        text += mantissa.front();
        if (precision > 1) {
            text += ',';
            text.append(mantissa, 1);
        }
        text += "E+";
        const std::int64_t power = rounded_integer_digits - 1;
        if (power < 10)
            text += '0';
        append_integer(text, power);
        return text;
    }

    const auto integer_begin
        = std::min(kept.find_first_not_of('0'), static_cast<std::size_t>(point) - 1);
    text.append(kept, integer_begin, static_cast<std::size_t>(point) - integer_begin);
    if (decimals > 0) {
        text += ',';
        text.append(kept, static_cast<std::size_t>(point), static_cast<std::size_t>(decimals));
    }
    return text;
}

} // namespace lab
