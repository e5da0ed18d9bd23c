// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/stend.h"

#include <algorithm>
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

template<typename Enumeration, std::size_t count>
constexpr bool in_enumeration_order(const std::array<Enumeration, count> &all)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(all[i]) != i)
            return false;
    }
    return true;
}
static_assert(in_enumeration_order(all_tasks), "every task once, in order");
// plug_fields takes its size from all_plugs, and elements without an initialiser become null
// pointers. A plug added there without its field therefore stops the build here, before set_plug
// could write through null.
static_assert(in_enumeration_order(all_plugs)
        && std::none_of(plug_fields.begin(), plug_fields.end(),
            [](int TStend::*field) { return field == nullptr; }),
    "every plug once, in order, with its field");

} // namespace

std::string task_name(Task task)
{
    return "task " + std::to_string(task_number(task));
}

int key_code(const TStend &bench)
{
    // Each field is 0 or 1 and fills one decimal place: plugs 1 and 3 give 1000 + 10 = 1010, which
    // the table maps to 7 ohms.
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
    // A code without an entry keeps the last Rm. No entry holds 0 ohms, so the division below
    // cannot get its zero from the table.
    if (const int ohms = resistance_for_key(key_code(bench)); ohms != 0)
        bench.Rm = ohms;
    // The division is done in double and rounded to the nearest pixel: 200 / 3 gives 67, where
    // integer division would give 66.
    bench.str_dx = static_cast<int>(std::lround(static_cast<double>(bench.str_k) / bench.Rm));
}

void select_task(TStend &bench, Task task, int needle_zero)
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
    // The enumerator's value picks the member pointer. Only the plug changes here: Rm and str_dx
    // stay as they were until reostat() is called.
    bench.*plug_fields[static_cast<std::size_t>(plug)] = inserted ? 1 : 0;
}

std::vector<std::string> task_column_mistakes(std::span<const Task> column)
{
    std::vector<std::string> mistakes;
    for (std::size_t row = 0; row < column.size(); ++row) {
        // An enumeration can hold a value that is none of its enumerators, for instance from a
        // cast, and the counts below would not notice such a row.
        if (std::find(all_tasks.begin(), all_tasks.end(), column[row]) == all_tasks.end())
            mistakes.push_back("row " + std::to_string(row + 1) + " names no task");
    }
    for (const Task task : all_tasks) {
        const auto rows = std::count(column.begin(), column.end(), task);
        if (rows == 0)
            mistakes.push_back("no row for " + task_name(task));
        else if (rows > 1)
            mistakes.push_back(task_name(task) + " has " + std::to_string(rows) + " rows");
    }
    // From here on each task occurs exactly once and nothing else is in the column, so it is as
    // long as all_tasks and the indexing below stays in range.
    if (!mistakes.empty())
        return mistakes;
    for (std::size_t row = 0; row < column.size(); ++row) {
        if (column[row] != all_tasks[row]) {
            mistakes.push_back("row " + std::to_string(row + 1) + " is " + task_name(column[row])
                + ", not " + task_name(all_tasks[row]) + ": the rows go in the order of the tasks");
            // One misplaced row shifts others too, so only the first is named: for the order 2, 1,
            // 3 that is row 1.
            break;
        }
    }
    return mistakes;
}

} // namespace lab
