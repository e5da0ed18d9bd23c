// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/readings.h"

#include <algorithm>
#include <utility>

namespace lab {

// Keeps rows sorted by resistance, at most one per value, and tells the listener, if one is set,
// of changes. record() inserts a row or overwrites a cell, and the completeness checks read an
// empty string as no reading. Inserting and clearing are announced before and after, a changed
// cell only after.
bool ReadingTable::Row::complete() const
{
    return std::none_of(
        current.begin(), current.end(), [](const std::string &reading) { return reading.empty(); });
}

std::size_t ReadingTable::record(int ohms, Task task, std::string reading)
{
    // Finds the first row not below ohms: with rows 10 and 30, 20 gives index 1, where inserting
    // keeps the order.
    auto row = std::lower_bound(
        m_rows.begin(), m_rows.end(), ohms, [](const Row &r, int value) { return r.ohms < value; });
    const auto index = static_cast<std::size_t>(row - m_rows.begin());
    if (row == m_rows.end() || row->ohms != ohms) {
        if (m_listener)
            m_listener->row_about_to_be_added(index);
        // Inserting may reallocate the rows, so the old iterator is replaced by the returned one.
        row = m_rows.insert(row, Row{.ohms = ohms, .current = {}});
        row->current[static_cast<std::size_t>(task)] = std::move(reading);
        if (m_listener)
            m_listener->row_added(index);
    } else {
        row->current[static_cast<std::size_t>(task)] = std::move(reading);
        if (m_listener)
            m_listener->reading_changed(index, task);
    }
    return index;
}

bool ReadingTable::any_complete() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row &row) { return row.complete(); });
}

void ReadingTable::clear()
{
    if (m_listener)
        m_listener->about_to_clear();
    m_rows.clear();
    if (m_listener)
        m_listener->cleared();
}

} // namespace lab
