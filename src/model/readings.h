// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/stend.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace lab {

// The readings judged right in this run: a row for each box resistance, in rising order, and in
// it the current each task's ammeter showed. It lives as long as the window; nothing is saved.
class ReadingTable
{
public:
    struct Row
    {
        int Rm = 0;
        // Indexed by task; empty until a reading of that task is judged right.
        std::array<std::string, task_count> current;

        const std::string &of(Task task) const { return current[static_cast<std::size_t>(task)]; }
        // Every task measured: the row shows the current at every point of the circuit.
        bool complete() const;
    };

    // Keeps a reading judged right, as written by recorded_reading(), for the box resistance and
    // the task; a later one for the same place replaces it. Returns the index of its row.
    std::size_t record(int Rm, Task task, std::string reading);

    const std::vector<Row> &rows() const { return m_rows; }
    bool any_complete() const;

private:
    std::vector<Row> m_rows;
};

} // namespace lab
