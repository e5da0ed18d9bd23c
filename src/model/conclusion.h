// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>

namespace lab {

// The statements a pupil chooses the conclusion among, once a row of the table holds every
// task's reading: the law, and the misconceptions pupils bring to this lab.
enum class Conclusion {
    used_up,         // the current is spent along the circuit: I₁ > I₂ > I₃
    largest_at_cell, // it is largest next to the cell, smaller away from it
    equal,           // I₁ = I₂ = I₃ within the instrument's uncertainty
    less_after_box,  // the resistance box lets less current out than it takes in
};
// In the order they are offered: the right one neither first nor last.
inline constexpr std::array all_conclusions{Conclusion::used_up, Conclusion::largest_at_cell,
    Conclusion::equal, Conclusion::less_after_box};
inline constexpr std::size_t conclusion_count = all_conclusions.size();

// What the readings of a series circuit show.
constexpr bool right_conclusion(Conclusion conclusion)
{
    return conclusion == Conclusion::equal;
}

} // namespace lab
