// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Differential checks of the decimal texts, shared by the fuzzer and by the corpus replay test.
// The references are deliberately built another way than the code under test: a state machine
// for the grammar, the C library's strtod and printf (in the C locale) for values and digits.

#include "model/answer_check.h"
#include "model/decimal_text.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lab::fuzz {

// Switches this thread to the C locale while alive, so strtod and printf read and write '.'
// whatever locale the host program (QCoreApplication calls setlocale) has chosen.
#if defined(_WIN32)
// Windows' C library has no locale objects: the thread gets a locale of its own instead.
class CLocaleScope
{
public:
    CLocaleScope()
        : perThread_(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE))
        , previous_(setlocale(LC_ALL, nullptr))
    {
        setlocale(LC_ALL, "C");
    }
    ~CLocaleScope()
    {
        setlocale(LC_ALL, previous_.c_str());
        _configthreadlocale(perThread_);
    }
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    int perThread_;
    std::string previous_;
};
#else
class CLocaleScope
{
public:
    CLocaleScope()
        : previous_(uselocale(c_locale()))
    {
    }
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    static locale_t c_locale()
    {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
        return locale;
    }
    locale_t previous_;
};
#endif

// Recognises the grammar with a state machine; for accepted text returns the same number spelt
// for strtod: spaces dropped, ',' as '.', and a 0 before a comma that has no digits in front.
inline std::optional<std::string> to_c_number(std::string_view text)
{
    enum class State {
        lead,
        sign,
        integer,
        fraction,
        exponent_mark,
        exponent_sign,
        exponent,
        trail
    };
    State state = State::lead;
    std::string out;
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool sign = c == '+' || c == '-';
        const bool mark = c == 'e' || c == 'E';
        switch (state) {
        case State::lead:
        case State::sign:
            if (c == ' ' && state == State::lead)
                continue;
            if (sign && state == State::lead)
                state = State::sign;
            else if (digit)
                state = State::integer;
            else if (c == ',')
                state = State::fraction, out += '0';
            else
                return std::nullopt;
            break;
        case State::integer:
        case State::fraction:
            if (c == ' ')
                state = State::trail;
            else if (mark)
                state = State::exponent_mark;
            else if (c == ',' && state == State::integer)
                state = State::fraction;
            else if (!digit)
                return std::nullopt;
            break;
        case State::exponent_mark:
        case State::exponent_sign:
            if (sign && state == State::exponent_mark)
                state = State::exponent_sign;
            else if (digit)
                state = State::exponent;
            else
                return std::nullopt;
            break;
        case State::exponent:
            if (c == ' ')
                state = State::trail;
            else if (!digit)
                return std::nullopt;
            break;
        case State::trail:
            if (c != ' ')
                return std::nullopt;
            break;
        }
        if (c != ' ')
            out += c == ',' ? '.' : c;
    }
    if (state == State::integer || state == State::fraction || state == State::exponent
        || state == State::trail)
        return out;
    return std::nullopt;
}

struct CResult
{
    double value = 0.0;
    int error = 0;
    bool whole = false; // strtod read the whole text
};

inline CResult c_strtod(const std::string &text)
{
    const CLocaleScope c_locale;
    CResult result;
    char *stop = nullptr;
    errno = 0;
    result.value = std::strtod(text.c_str(), &stop);
    result.error = errno;
    result.whole = stop == text.c_str() + text.size();
    return result;
}

inline bool same_bits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline std::string describe(double value)
{
    std::array<char, 64> buffer{};
    const CLocaleScope c_locale;
    std::snprintf(buffer.data(), buffer.size(), "%.17g", value);
    return buffer.data();
}

// A decimal value as significand digits (no leading or trailing zeros, empty for zero) times a
// power of ten; the oracle's own arithmetic, not lab::DecimalDigits.
struct Exact
{
    bool negative = false;
    std::string digits;
    long power = 0;

    void trim()
    {
        const auto first = digits.find_first_not_of('0');
        if (first == std::string::npos) {
            digits.clear();
            power = 0;
            return;
        }
        const auto last = digits.find_last_not_of('0');
        power += static_cast<long>(digits.size() - 1 - last);
        digits = digits.substr(first, last - first + 1);
    }
    bool operator==(const Exact &) const = default;
};

// What format_fixed must write, as a value and a layout, computed from printf's exact digits.
struct ExpectedFormat
{
    Exact value;
    bool exponent_form = false;
};

inline ExpectedFormat expected_format(double value, int precision, int decimals)
{
    // 800 digits after the first exceed the longest exact expansion of a double (767).
    std::vector<char> buffer(900);
    {
        const CLocaleScope c_locale;
        std::snprintf(buffer.data(), buffer.size(), "%.800e", std::fabs(value));
    }
    const std::string scientific = buffer.data(); // d.ddd...e±x
    const auto e = scientific.find('e');
    std::string digits(1, '0');
    digits += scientific.front();
    digits.append(scientific, 2, e - 2);
    const long top = std::strtol(scientific.c_str() + e + 1, nullptr, 10) + 1; // power of digits[0]

    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    // Digits kept: down to 10^-decimals, and no more than `precision` from the first significant.
    long keep = top + 1 + decimals;
    if (!zero)
        keep = std::min(keep, static_cast<long>(digits.find_first_not_of('0')) + precision);
    ExpectedFormat expected;
    if (keep <= 0 || zero)
        return expected;
    std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
    if (digits[static_cast<std::size_t>(keep)] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i > 0)
            ++kept[i - 1]; // the leading 0 absorbs a carry out of the first digit
    }
    expected.value.digits = kept;
    expected.value.power = top - keep + 1;
    expected.value.trim();
    expected.value.negative = value < 0 && !expected.value.digits.empty();
    if (!expected.value.digits.empty()) {
        const long integer_digits
            = static_cast<long>(expected.value.digits.size()) + expected.value.power;
        expected.exponent_form = integer_digits > precision;
    }
    return expected;
}

// Reads format_fixed's output, "[-]I,F" or "[-]d,dddE+NN", without the parser under test.
inline std::optional<Exact> read_formatted(
    std::string_view text, int precision, int decimals, bool exponent_form)
{
    Exact result;
    if (!text.empty() && text.front() == '-') {
        result.negative = true;
        text.remove_prefix(1);
    }
    const auto e = text.find('E');
    if ((e != std::string_view::npos) != exponent_form)
        return std::nullopt;
    const std::string_view mantissa = text.substr(0, e);
    const auto comma = mantissa.find(',');
    const std::size_t fraction = comma == std::string_view::npos ? 0 : mantissa.size() - comma - 1;
    const bool comma_expected = exponent_form ? precision > 1 : decimals > 0;
    if ((comma != std::string_view::npos) != comma_expected || comma == 0
        || (comma_expected && mantissa.find(',', comma + 1) != std::string_view::npos))
        return std::nullopt;
    if (!exponent_form && static_cast<int>(fraction) != decimals)
        return std::nullopt;
    for (const char c : mantissa) {
        if (c >= '0' && c <= '9')
            result.digits += c;
        else if (c != ',')
            return std::nullopt;
    }
    if (result.digits.empty()
        || (!exponent_form && result.digits.size() > 1 && mantissa[0] == '0' && mantissa[1] != ','))
        return std::nullopt;
    result.power = -static_cast<long>(fraction);
    if (exponent_form) {
        if (text.size() < e + 4)
            return std::nullopt;
        const std::string_view power = text.substr(e + 2);
        if (text.substr(e, 2) != "E+"
            || power.find_first_not_of("0123456789") != std::string_view::npos
            || static_cast<int>(result.digits.size()) != precision || result.digits[0] == '0')
            return std::nullopt;
        result.power += std::strtol(std::string(power).c_str(), nullptr, 10);
    }
    const bool was_negative = result.negative;
    result.trim();
    if (was_negative && result.digits.empty())
        return std::nullopt; // no "-0,00"
    return result;
}

inline std::string check_format(double value, int precision, int decimals)
{
    const std::string text = lab::format_fixed(value, precision, decimals);
    const std::string where = "format_fixed(" + describe(value) + ", " + std::to_string(precision)
        + ", " + std::to_string(decimals) + ") = \"" + text + "\": ";
    const ExpectedFormat expected = expected_format(value, precision, decimals);
    const std::optional<Exact> written
        = read_formatted(text, precision, decimals, expected.exponent_form);
    if (!written)
        return where + "unexpected layout";
    if (!(*written == expected.value))
        return where + "wrong value, expected digits " + expected.value.digits + "e"
            + std::to_string(expected.value.power);
    const std::optional<double> back = lab::parse_decimal(text);
    if (!back) {
        // Rounding the largest doubles up to fewer digits can leave the range: "1,80E+308".
        const std::optional<std::string> c_number = to_c_number(text);
        if (c_number && std::isinf(c_strtod(*c_number).value))
            return {};
        return where + "parse_decimal rejects it";
    }
    // Up to 15 digits every decimal survives the trip through a double unchanged.
    if (precision <= 15 && lab::format_fixed(*back, precision, decimals) != text)
        return where + "formatting the parsed text again changes it";
    return {};
}

// The expected reading for each resistance in hundredths of an ampere, 2 / Rm rounded.
inline constexpr std::array<int, 11> expected_hundredths{
    0, 200, 100, 67, 50, 40, 33, 29, 25, 22, 20};

inline std::string check_answers(std::string_view input, std::optional<double> reading)
{
    using lab::Answer;
    using lab::Meter;
    using lab::Verdict;
    // Any split into three texts and any resistance must give an answer without crashing, and
    // each text alone decides whether it is unreadable.
    lab::AnswerTexts texts{};
    std::string_view rest = input;
    for (std::size_t i = 0; i < 2; ++i) {
        const auto bar = rest.find('|');
        texts[i] = rest.substr(0, bar);
        rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
    }
    texts[2] = rest;
    const int Rm = static_cast<int>(input.size() % 13) - 1;
    const lab::Judgement split = lab::check_answer(texts, Rm, Meter::steady);
    for (const Answer answer : lab::all_answers) {
        const bool unreadable = !lab::parse_decimal(texts[static_cast<std::size_t>(answer)]);
        if (unreadable && (split.verdict != Verdict::unreadable || !split.faulty_at(answer)))
            return "check_answer on the split input misses an unreadable text";
        if (split.verdict == Verdict::unreadable && split.faulty_at(answer) != unreadable)
            return "check_answer on the split input disagrees with parse_decimal on a text";
    }
    // Before the needle rests on a current nothing is judged, whatever the texts.
    for (const Meter meter : {Meter::no_current, Meter::moving}) {
        const lab::Judgement early = lab::check_answer(texts, Rm, meter);
        if (early.verdict == Verdict::correct || early.verdict == Verdict::wrong
            || early.verdict == Verdict::unreadable || early.verdict == Verdict::too_fine)
            return "check_answer judges while the needle does not rest on a current";
    }

    // The whole input as each answer in turn: a reading with a digit past the hundredths is not
    // judged; where it is clearly inside or outside what is right, the verdict follows from the
    // double; the bounds themselves are for the unit tests, exactly.
    constexpr double margin = 1e-9;
    const std::optional<lab::DecimalDigits> digits = lab::read_decimal_digits(input);
    const bool finer = reading && digits && digits->exponent < -lab::reading_decimals;
    for (int r = 1; r <= 10; ++r) {
        const lab::Judgement judged = lab::check_answer({"0,05", input, "2"}, r, Meter::steady);
        if ((judged.verdict == Verdict::unreadable) != !reading)
            return "check_answer and parse_decimal disagree, Rm " + std::to_string(r);
        if (!reading)
            continue;
        if (finer) {
            if (judged.verdict != Verdict::too_fine || !judged.faulty_at(Answer::reading)
                || judged.faulty_at(Answer::division) || judged.faulty_at(Answer::limit))
                return "check_answer judges the finer reading " + describe(*reading) + ", Rm "
                    + std::to_string(r);
            continue;
        }
        if (judged.verdict == Verdict::too_fine)
            return "check_answer calls " + describe(*reading) + " finer than hundredths";
        const double low = (expected_hundredths[static_cast<std::size_t>(r)] - 2) / 100.0;
        const double high = (expected_hundredths[static_cast<std::size_t>(r)] + 2) / 100.0;
        const bool inside = *reading > low + margin && *reading < high - margin;
        const bool outside = *reading < low - margin || *reading > high + margin;
        if ((inside && judged.verdict != Verdict::correct)
            || (outside
                && (judged.verdict != Verdict::wrong || !judged.faulty_at(Answer::reading)
                    || judged.faulty_at(Answer::division) || judged.faulty_at(Answer::limit))))
            return "check_answer judges reading " + describe(*reading) + " wrongly, Rm "
                + std::to_string(r);
    }
    if (reading) {
        const lab::Judgement division = lab::check_answer({input, "0,2", "2"}, 10, Meter::steady);
        const lab::Judgement limit = lab::check_answer({"0,05", "0,2", input}, 10, Meter::steady);
        if (std::fabs(*reading - 0.05) > margin && !division.faulty_at(Answer::division))
            return "check_answer accepts a division of " + describe(*reading);
        if (std::fabs(*reading - 2) > margin && !limit.faulty_at(Answer::limit))
            return "check_answer accepts a limit of " + describe(*reading);
    }
    return {};
}

// Returns what went wrong on this input, or an empty string when every check agrees.
inline std::string find_decimal_mismatch(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<double> ours = lab::parse_decimal(text);
    const std::optional<std::string> c_number = to_c_number(text);

    if (!c_number) {
        if (ours)
            return "parse_decimal accepts text outside the grammar: " + describe(*ours);
    } else {
        const CResult c = c_strtod(*c_number);
        if (!c.whole)
            return "oracle fault: strtod stops early in \"" + *c_number + "\"";
        const double reference = c.value;
        const bool overflow = c.error == ERANGE && std::isinf(reference);
        if (overflow && ours)
            return "parse_decimal gives " + describe(*ours) + " for a value beyond double";
        if (!overflow && !ours)
            return "parse_decimal rejects a valid number, strtod gives " + describe(reference);
        if (!overflow && !same_bits(*ours, reference))
            return "parse_decimal gives " + describe(*ours) + ", strtod " + describe(reference);
    }

    if (ours) {
        constexpr std::array<std::array<int, 2>, 6> layouts{
            {{3, 2}, {1, 0}, {2, 3}, {15, 4}, {6, 18}, {18, 18}}};
        for (const auto &[precision, decimals] : layouts) {
            if (std::string found = check_format(*ours, precision, decimals); !found.empty())
                return found;
        }
    }
    return check_answers(text, ours);
}

inline void print_input(const std::uint8_t *data, std::size_t size)
{
    std::fputs("input: \"", stderr);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] >= 0x20 && data[i] < 0x7f && data[i] != '"' && data[i] != '\\')
            std::fputc(data[i], stderr);
        else
            std::fprintf(stderr, "\\x%02x", data[i]);
    }
    std::fprintf(stderr, "\" (%zu bytes)\n", size);
}

// The fuzzer's entry: any disagreement stops the run so that libFuzzer keeps the input.
inline void check_decimal(const std::uint8_t *data, std::size_t size)
{
    const std::string found = find_decimal_mismatch(data, size);
    if (found.empty())
        return;
    print_input(data, size);
    std::fprintf(stderr, "mismatch: %s\n", found.c_str());
    std::abort();
}

} // namespace lab::fuzz
