// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/circuit.h"

#include <QString>

// What a screen reader tells of the ammeter: its scale, and where the needle stands on it, in
// divisions from zero. Reading the current off it stays the pupil's work.
namespace lab {

// The ammeter's scale as drawn: 0 to 2 A in 40 divisions, numbered at 0, 1 and 2.
inline constexpr int meter_full_scale_amperes = 2;
inline constexpr int meter_divisions = 40;

// Tenths of a division, to the nearest, from the zero to a needle `offset` pixels right of it:
// on the bench a current of I amperes moves the needle I * needle_scale / source_volts pixels.
int division_tenths(int offset);

// "13,2 деления", "1 деление", "5 делений", "0 делений": tenths of a division (none below zero)
// with the noun in the form the number asks for, a tenth shown only when there is one, after
// the language's decimal `separator`.
QString divisions_text(int tenths, QChar separator);

// The scale as the pupil would see it.
QString meter_scale_text(QChar separator);

// Where the needle is: moving, or at rest so many divisions from zero.
QString needle_position_text(bool moving, int tenths, QChar separator);

} // namespace lab
