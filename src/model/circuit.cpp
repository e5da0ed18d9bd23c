// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/circuit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace lab {

namespace {

// Plug settings first to fourth as key codes and the resistance each leaves in the circuit.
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

// Checks that the entry at index i has the value i, so that an enumerator cast to an index finds
// its own entry in the list.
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
static_assert(in_enumeration_order(all_plugs), "every plug once, in order");

} // namespace

std::string task_name(Task task)
{
    return "task " + std::to_string(task_number(task));
}

int key_code(Plugs plugs)
{
    int code = 0;
    // Earlier plugs end up in higher places: the first and third give 1, 10, 101, 1010. Leading
    // zeros vanish, so the fourth alone is 1.
    for (const bool plug : plugs)
        code = code * 10 + (plug ? 1 : 0);
    return code;
}

std::optional<int> resistance_for_key(int key)
{
    for (const auto &[code, ohms] : resistance_table) {
        if (code == key)
            return ohms;
    }
    return std::nullopt;
}

int deflection_for(int ohms)
{
    // Dividing as double keeps the fraction for the rounding: 200 / 3 gives 67, where integer
    // division would give 66. `ohms` must not be zero.
    return static_cast<int>(std::lround(static_cast<double>(needle_scale) / ohms));
}

int shorted_ohms(Plug plug)
{
    Plugs plugs{};
    plugs[static_cast<std::size_t>(plug)] = true;
    // What the open box loses with this plug alone: the first has code 1000, which leaves 9 ohms,
    // so its resistor is 10 - 9 = 1. The four single-plug codes are all in the table, so the
    // fallback isn't reached.
    return open_box_ohms - resistance_for_key(key_code(plugs)).value_or(open_box_ohms);
}

std::vector<std::string> task_column_mistakes(std::span<const Task> column)
{
    std::vector<std::string> mistakes;
    for (std::size_t row = 0; row < column.size(); ++row) {
        // Catches values cast to Task from outside the enumeration; the counts below look only for
        // known tasks and would miss them.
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
    // Past this point the column holds each task exactly once, so it is as long as all_tasks and
    // the indexing below stays in range.
    if (!mistakes.empty())
        return mistakes;
    for (std::size_t row = 0; row < column.size(); ++row) {
        if (column[row] != all_tasks[row]) {
            mistakes.push_back("row " + std::to_string(row + 1) + " is " + task_name(column[row])
                + ", not " + task_name(all_tasks[row]) + ": the rows go in the order of the tasks");
            // One misplaced row pushes others out of place, so only the first is named: second,
            // first, third reports just that row 1 is task 2, not task 1.
            break;
        }
    }
    return mistakes;
}

} // namespace lab
