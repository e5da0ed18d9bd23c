// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace lab {

enum class Verdict { correct, wrong, conversion_failure };

// Judges the pupil's three readings against the box resistance Rm (1..10 ohms).
// Texts are UTF-8. Only the reading is read as a number; the other two must match exactly.
Verdict check_answer(std::string_view division_text, std::string_view reading_text,
    std::string_view limit_text, int Rm);

} // namespace lab
