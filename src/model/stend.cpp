// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/stend.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace lab {

namespace {

// Plug settings kl1 kl2 kl3 kl4 as key codes and the resistance each leaves in the circuit.
// 1111 is deliberately missing: the box must keep at least one resistor.
constexpr std::array<std::pair<int, int>, 15> resistance_table{{
    {0, 10},
    {1, 5},
    {10, 8},
    {11, 3},
    {100, 8},
    {101, 3},
    {110, 6},
    {111, 1},
    {1000, 9},
    {1001, 4},
    {1010, 7},
    {1011, 2},
    {1100, 7},
    {1101, 2},
    {1110, 5},
}};

// The field of each plug, in the order of the enumeration.
constexpr std::array<int TStend::*, plug_count> plug_fields{
    &TStend::kl1, &TStend::kl2, &TStend::kl3, &TStend::kl4};

constexpr bool plugs_in_enumeration_order()
{
    for (std::size_t i = 0; i < all_plugs.size(); ++i) {
        if (static_cast<std::size_t>(all_plugs[i]) != i || plug_fields[i] == nullptr)
            return false;
    }
    return true;
}
static_assert(plugs_in_enumeration_order(), "every plug once, in order, with its field");

} // namespace

int key_code(const TStend &bench)
{
    return bench.kl1 * 1000 + bench.kl2 * 100 + bench.kl3 * 10 + bench.kl4;
}

int resistance_for_key(int key)
{
    for (const auto &[code, ohms] : resistance_table) {
        if (code == key)
            return ohms;
    }
    return 0;
}

void reostat(TStend &bench)
{
    if (const int ohms = resistance_for_key(key_code(bench)); ohms != 0)
        bench.Rm = ohms;
    bench.str_dx = static_cast<int>(std::lround(static_cast<double>(bench.str_k) / bench.Rm));
}

void select_task(TStend &bench, int task, int needle_zero)
{
    bench.str_x0 = needle_zero;
    bench.zadanie = task;
    bench.vkl = 0;
}

void set_switch(TStend &bench, bool on)
{
    bench.vkl = on ? 1 : 0;
}

void set_plug(TStend &bench, Plug plug, bool inserted)
{
    bench.*plug_fields[static_cast<std::size_t>(plug)] = inserted ? 1 : 0;
}

} // namespace lab
