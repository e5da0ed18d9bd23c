// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

// The simulated bench: which ammeter placement is active, the power switch, the four plugs of
// the resistance box and the needle constants. Plain data; the window reads and writes it.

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

struct TStend
{
    Task zadanie = Task::first; // where the ammeter sits in the circuit
    int vkl = 0;                // power switch, 1 = on
    int kl1 = 0;                // plugs of the box, 1 = inserted (short-circuits its resistor)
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
void select_task(TStend &bench, Task task, int needle_zero);

void set_switch(TStend &bench, bool on);

void set_plug(TStend &bench, Plug plug, bool inserted);

// What is wrong with the task column of a table that has a row per task: a task without its row
// or with several, a row that names no task, rows out of the order of the tasks. Nothing when
// the column is sound, and then row i is the row of all_tasks[i].
std::vector<std::string> task_column_mistakes(std::span<const Task> column);

} // namespace lab
