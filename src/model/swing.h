// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

namespace lab {

// How far the needle moves in one step of a swing, in pixels.
inline constexpr int needle_step = 4;

// The step rule of a swing, one tick at a time: from where the needle stands toward its rest in
// 4 px steps until it has passed the rest by 1 to 4 px, then onto it. From zero this is the rise
// 0, 4, 8, ... with its overshoot, from the deflection the fall with its undershoot.
// Every tick is told where the needle stands and where it must rest at that moment. When the
// rest has moved (switch, task or resistance changed) or someone else has moved the needle (a
// task change puts it on the new zero), the swing turns at once toward the new rest from where
// the needle stands, by the same rule; it never finishes a swing toward a rest that no longer
// holds.
class Swing
{
public:
    Swing() = default;
    Swing(int shown, int rest);

    // Where the needle goes at this tick, or nothing when it stays where it is.
    std::optional<int> tick(int shown, int rest);
    bool done() const { return m_dir == 0; }

private:
    int m_target = 0;
    int m_dir = 0;
    int m_left = 0; // where this swing last put the needle
};

} // namespace lab
