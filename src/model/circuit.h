// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The series circuit on the bench: where the ammeter can stand, the resistance box and its
// plugs, and what current flows.

namespace lab {

// The lab's tasks in the order the pupil meets them, each with the ammeter at another point of
// the series circuit (the bench drawing's task table says where). Every table of the program
// with a row per task has one row for each, in this order.
enum class Task { first, second, third };
inline constexpr std::array all_tasks{Task::first, Task::second, Task::third};
inline constexpr std::size_t task_count = all_tasks.size();

// The number the pupil knows a task by: "задание 1".
constexpr int task_number(Task task)
{
    return static_cast<int>(task) + 1;
}

// "task 2", for what is said about the program's tables.
std::string task_name(Task task);

// The plugs of the box in socket order; an inserted plug short-circuits its resistor.
enum class Plug { first, second, third, fourth };
inline constexpr std::array all_plugs{Plug::first, Plug::second, Plug::third, Plug::fourth};
inline constexpr std::size_t plug_count = all_plugs.size();

// Indexed by Plug: true where the plug is inserted.
using Plugs = std::array<bool, plug_count>;

constexpr bool inserted(Plugs plugs, Plug plug)
{
    return plugs[static_cast<std::size_t>(plug)];
}

// The source: one lead-acid cell. The current through the box is source_volts / R amperes.
inline constexpr int source_volts = 2;
// The box with no plug inserted: 1 + 2 + 2 + 5 ohms.
inline constexpr int open_box_ohms = 10;
// How far the needle swings for the box: needle_scale / R pixels, rounded.
inline constexpr int needle_scale = 200;

// The plugs read as the decimal digits first to fourth: plugs 3 and 4 give 11.
int key_code(Plugs plugs);

// Box resistance for a key code, or nothing when the code has no entry (all four plugs).
std::optional<int> resistance_for_key(int key);

// The needle's deflection in pixels for a box of `ohms`.
int deflection_for(int ohms);

// The resistor a plug shorts when inserted, from the box's table.
int shorted_ohms(Plug plug);

// What is wrong with the task column of a table that has a row per task: a task without its row
// or with several, a row that names no task, rows out of the order of the tasks. Nothing when
// the column is sound, and then row i is the row of all_tasks[i].
std::vector<std::string> task_column_mistakes(std::span<const Task> column);

} // namespace lab
