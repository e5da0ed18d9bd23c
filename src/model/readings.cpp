// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/readings.h"

#include <algorithm>
#include <utility>

namespace lab {

bool ReadingTable::Row::complete() const
{
    return std::none_of(
        current.begin(), current.end(), [](const std::string &reading) { return reading.empty(); });
}

std::size_t ReadingTable::record(int Rm, Task task, std::string reading)
{
    auto row = std::lower_bound(
        m_rows.begin(), m_rows.end(), Rm, [](const Row &r, int ohms) { return r.Rm < ohms; });
    if (row == m_rows.end() || row->Rm != Rm)
        row = m_rows.insert(row, Row{.Rm = Rm, .current = {}});
    row->current[static_cast<std::size_t>(task)] = std::move(reading);
    return static_cast<std::size_t>(row - m_rows.begin());
}

bool ReadingTable::any_complete() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row &row) { return row.complete(); });
}

} // namespace lab
