// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/circuit.h"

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
    // Told of each change as it happens, so that a view can follow the rows.
    class Listener
    {
    public:
        virtual void row_about_to_be_added(std::size_t row) = 0;
        virtual void row_added(std::size_t row) = 0;
        virtual void reading_changed(std::size_t row, Task task) = 0;
        virtual void about_to_clear() = 0;
        virtual void cleared() = 0;

    protected:
        ~Listener() = default;
    };

    struct Row
    {
        int ohms = 0;
        // Indexed by task; empty until a reading of that task is judged right.
        std::array<std::string, task_count> current;

        const std::string &of(Task task) const { return current[static_cast<std::size_t>(task)]; }
        // Every task measured: the row shows the current at every point of the circuit.
        bool complete() const;
    };

    // Keeps a reading judged right, as written by recorded_reading(), for the box resistance and
    // the task; a later one for the same place replaces it. Returns the index of its row.
    std::size_t record(int ohms, Task task, std::string reading);

    const std::vector<Row> &rows() const { return m_rows; }
    bool any_complete() const;
    // Every row goes: the next pupil starts with an empty table.
    void clear();

    // One listener at a time; none to stop telling.
    void set_listener(Listener *listener) { m_listener = listener; }

private:
    std::vector<Row> m_rows;
    Listener *m_listener = nullptr;
};

} // namespace lab
