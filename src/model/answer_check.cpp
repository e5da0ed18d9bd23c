// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/answer_check.h"

#include "model/circuit.h"
#include "model/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace lab {

namespace {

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
    if (magnitude == std::strong_ordering::less)
        return std::strong_ordering::greater;
    if (magnitude == std::strong_ordering::greater)
        return std::strong_ordering::less;
    return std::strong_ordering::equal;
}

} // namespace

Judgement check_answer(const AnswerTexts &texts, int Rm, Meter meter)
{
    // The needle must rest on a current first: the digits on the box alone tell 2 / Rm, and a
    // reading of a swing or of the zero is no measurement.
    if (meter == Meter::no_current)
        return {.verdict = Verdict::no_current};
    if (meter == Meter::moving)
        return {.verdict = Verdict::needle_moving};

    std::array<std::optional<DecimalDigits>, answer_count> numbers;
    Judgement judgement{.verdict = Verdict::correct};
    for (const Answer answer : all_answers) {
        const auto i = static_cast<std::size_t>(answer);
        // The double's range too: a number no double holds is not one the pupil can mean.
        if (parse_decimal(texts[i]))
            numbers[i] = read_decimal_digits(texts[i]);
        if (!numbers[i]) {
            judgement.verdict = Verdict::unreadable;
            judgement.faulty[i] = true;
        }
    }
    if (judgement.verdict == Verdict::unreadable)
        return judgement;
    // "2,0199999" is no reading of a scale in twentieths: the pupil is told how readings are
    // written, and the table never holds more than the scale shows.
    if (numbers[static_cast<std::size_t>(Answer::reading)]->exponent < -reading_decimals) {
        judgement.verdict = Verdict::too_fine;
        judgement.faulty[static_cast<std::size_t>(Answer::reading)] = true;
        return judgement;
    }

    const auto judge = [&](Answer answer, bool right) {
        if (!right) {
            judgement.verdict = Verdict::wrong;
            judgement.faulty[static_cast<std::size_t>(answer)] = true;
        }
    };
    const auto number = [&](Answer answer) -> const DecimalDigits & {
        return *numbers[static_cast<std::size_t>(answer)];
    };

    judge(Answer::division,
        compare(number(Answer::division), hundredths(division_hundredths))
            == std::strong_ordering::equal);
    // The expected reading is what the meter shows, U / Rm to hundredths, so it is k / 100
    // exactly. Without a resistance there is nothing to expect and no reading can be right.
    // Compared in decimal on the digits as typed: in binary 0,18 + 0,02 falls short of 0,20.
    std::optional<double> expected;
    if (Rm != 0)
        expected = parse_decimal(format_fixed(static_cast<double>(source_volts) / Rm, 3, 2));
    bool reading_right = false;
    if (expected) {
        const std::int64_t k = std::llround(*expected * 100);
        const DecimalDigits &reading = number(Answer::reading);
        reading_right = compare(reading, hundredths(k - reading_tolerance_hundredths))
                != std::strong_ordering::less
            && compare(reading, hundredths(k + reading_tolerance_hundredths))
                != std::strong_ordering::greater;
    }
    judge(Answer::reading, reading_right);
    judge(Answer::limit,
        compare(number(Answer::limit), hundredths(limit_hundredths))
            == std::strong_ordering::equal);
    return judgement;
}

std::string recorded_reading(std::string_view reading_text)
{
    const std::optional<DecimalDigits> number = read_decimal_digits(reading_text);
    if (!number)
        return {};
    // Places left and right of the comma that the digits reach.
    const auto size = static_cast<std::int64_t>(number->digits.size());
    const std::int64_t integer_places = std::max<std::int64_t>(1, number->exponent + size);
    const std::int64_t decimal_places = std::max<std::int64_t>(2, -number->exponent);
    constexpr std::int64_t growth = 4; // "2" becomes "2,00", "-2" "-2,00"
    if (integer_places + 1 + decimal_places
        > static_cast<std::int64_t>(reading_text.size()) + growth)
        return {};

    // Every place from the first integer one to the last decimal one, digit or zero.
    std::string written(static_cast<std::size_t>(integer_places + decimal_places), '0');
    const std::int64_t first = integer_places - (number->exponent + size);
    number->digits.copy(written.data() + first, number->digits.size());
    written.insert(static_cast<std::size_t>(integer_places), 1, ',');
    if (number->negative && !number->digits.empty())
        written.insert(written.begin(), '-');
    return written;
}

} // namespace lab
