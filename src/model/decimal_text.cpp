// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/decimal_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace lab {

namespace {

// A typed exponent beyond this puts any value far outside double range (or at zero), unless the
// digit string were about as long, which no text in memory can be.
constexpr std::int64_t exponent_cap = 1'000'000'000'000'000;

// Powers of ten of the first significant digit beyond which the value is certainly infinite or
// certainly rounds to zero (DBL_MAX is about 1,8e308, the smallest subnormal about 4,9e-324).
constexpr std::int64_t overflow_power = 400;
constexpr std::int64_t underflow_power = -400;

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

    const std::string &digits = parts->digits;
    const std::int64_t leading_power
        = parts->exponent + static_cast<std::int64_t>(digits.size()) - 1;
    if (leading_power > overflow_power)
        return std::nullopt;
    if (leading_power < underflow_power)
        return zero;

    // from_chars rounds correctly whatever the number of digits, but reads '.' and no '+'; the
    // exponent is rewritten so that a long run of zeros cannot push it out of its range.
    std::string normal;
    normal.reserve(digits.size() + 28);
    if (parts->negative)
        normal += '-';
    normal += digits.front();
    if (digits.size() > 1) {
        normal += '.';
        normal.append(digits, 1);
    }
    normal += 'e';
    append_integer(normal, leading_power);

    double value = 0.0;
    const char *const end = normal.data() + normal.size();
    const auto [ptr, ec] = std::from_chars(normal.data(), end, value);
    if (ec == std::errc::result_out_of_range) {
        // Out of range below means the correctly rounded value is zero.
        if (leading_power < 0)
            return zero;
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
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

    // The exact decimal expansion of the double: it never has more than 1074 fractional digits
    // nor more than 309 integer digits. Rounding it ourselves gives ties away from zero.
    constexpr int all_fraction_digits = 1074;
    std::array<char, 1400> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
        std::fabs(value), std::chars_format::fixed, all_fraction_digits);
    const std::string_view exact(
        buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t dot = exact.find('.');

    std::string digits(exact.substr(0, dot));
    digits.append(exact.substr(dot + 1));
    auto point = static_cast<std::ptrdiff_t>(dot); // digits before the comma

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
