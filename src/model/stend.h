// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

// The simulated bench: which ammeter placement is active, the power switch, the four plugs of
// the resistance box and the needle constants. Plain data; the window reads and writes it.

namespace lab {

struct TStend
{
    int zadanie = 1; // task 1..3: where the ammeter sits in the circuit
    int vkl = 0;     // power switch, 1 = on
    int kl1 = 0;     // plugs of the box, 1 = inserted (short-circuits its resistor)
    int kl2 = 0;
    int kl3 = 0;
    int kl4 = 0;
    int Rm = 10;      // box resistance, ohms
    int str_k = 200;  // needle scale factor, pixel-ohms
    int str_dx = 20;  // needle deflection for Rm, pixels
    int str_x0 = 250; // needle left edge at 0 A for the current task
};

// The plugs of the box, named by the fields that hold them.
enum class Plug { kl1, kl2, kl3, kl4 };
inline constexpr std::array all_plugs{Plug::kl1, Plug::kl2, Plug::kl3, Plug::kl4};
inline constexpr int plug_count = static_cast<int>(all_plugs.size());

// The source: one lead-acid cell. The current through the box is source_volts / Rm amperes.
inline constexpr int source_volts = 2;

// Digits kl1 kl2 kl3 kl4 read as a decimal number: plugs 3 and 4 give 11.
int key_code(const TStend &bench);

// Box resistance for a key code, or 0 when the code has no entry (all four plugs).
int resistance_for_key(int key);

// Recomputes Rm and str_dx from the plugs; all four plugs inserted leaves both unchanged.
void reostat(TStend &bench);

// Chooses a task with the needle's left edge at 0 A for it (the bench drawing knows where the
// ammeter stands): power off; plugs and resistance stay.
void select_task(TStend &bench, int task, int needle_zero);

void set_switch(TStend &bench, bool on);

void set_plug(TStend &bench, Plug plug, bool inserted);

} // namespace lab
