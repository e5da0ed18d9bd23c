// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace lab {

// The three values the pupil reads off the ammeter, in the order the answer panel asks for them.
enum class Answer { division, reading, limit };
inline constexpr std::array all_answers{Answer::division, Answer::reading, Answer::limit};
inline constexpr std::size_t answer_count = all_answers.size();

// The ammeter's scale: 40 divisions of 0,05 A up to 2 A, in hundredths of an ampere.
inline constexpr int division_hundredths = 5;
inline constexpr int limit_hundredths = 200;
// How far a reading may stray from what the needle shows, in hundredths of an ampere.
inline constexpr int reading_tolerance_hundredths = 2;
// The instrument's uncertainty, half a division, in thousandths of an ampere: what a table of
// readings can claim when it compares them.
inline constexpr int reading_uncertainty_thousandths = division_hundredths * 10 / 2;
// A reading is written to hundredths at most: the scale gives no finer place.
inline constexpr int reading_decimals = 2;

// What the ammeter shows when the pupil asks for the check.
enum class Meter {
    no_current, // the power is off: the needle stands at zero whatever the box holds
    moving,     // the needle is still on its way to the reading
    steady,     // the needle has come to rest on the reading
};

enum class Verdict {
    correct,
    wrong,
    no_current,    // nothing measured yet: the power is off
    needle_moving, // nothing to read yet
    unreadable,    // a text is no number
    too_fine,      // the reading claims a place finer than the scale gives
};

// The pupil's texts as typed, UTF-8, indexed by Answer.
using AnswerTexts = std::array<std::string_view, answer_count>;

struct Judgement
{
    Verdict verdict = Verdict::wrong;
    // Indexed by Answer: with `unreadable`, the texts that are no number; with `wrong`, the
    // numbers that are wrong. All false for any other verdict.
    std::array<bool, answer_count> faulty{};

    bool faulty_at(Answer answer) const { return faulty[static_cast<std::size_t>(answer)]; }
};

// Judges the pupil's readings against the box resistance Rm (1..10 ohms) while the meter shows
// `meter`. Nothing is judged before the needle rests on a current, nor while a text is no number
// or the reading has a nonzero digit beyond the hundredths. Each text is read as a number with a
// comma: the division and the limit must equal the scale's exactly, the reading must lie within
// the tolerance of 2 / Rm to hundredths, decided on the digits as typed.
Judgement check_answer(const AnswerTexts &texts, int Rm, Meter meter);

// A reading as the table of readings keeps it: the number typed, with a comma and at least two
// decimals ("0,2", ",200" and "20e-2" give "0,20"; a finer one, which no check lets through,
// keeps its digits). Empty for a text that is no number, and
// for one that would grow by more than a few characters when written out (an exponent such as
// 1e-400 would write four hundred zeros).
std::string recorded_reading(std::string_view reading_text);

} // namespace lab
