// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/swing.h"

namespace lab {

namespace {

int direction(int from, int to)
{
    return (to > from) - (to < from);
}

// Strictly beyond the target, seen from the side the needle comes from.
bool passed(int left, int target, int dir)
{
    return dir > 0 ? left > target : left < target;
}

} // namespace

Swing::Swing(int shown, int rest)
    : m_target(rest)
    , m_dir(direction(shown, rest))
    , m_left(shown)
{
}

std::optional<int> Swing::tick(int shown, int rest)
{
    if (done())
        return std::nullopt;
    if (rest != m_target || shown != m_left) {
        m_target = rest;
        m_dir = direction(shown, rest);
        if (done())
            return std::nullopt;
    } else if (passed(shown, m_target, m_dir)) {
        m_dir = 0;
        return m_target;
    }
    m_left = shown + m_dir * needle_step;
    return m_left;
}

} // namespace lab
