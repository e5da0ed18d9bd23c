// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/stend.h"

#include <functional>

namespace lab {

inline constexpr int needle_step = 4;

// What the motion moves and how it waits; the window supplies the needle control and the pause.
struct NeedleHooks
{
    std::function<int()> left; // the needle's left position as now shown
    std::function<void(int)> set_left;
    std::function<void()> pause; // may run other handlers that change the bench
};

// Where the needle rests for the bench as it is: at the deflection with the power on, at zero
// with it off.
int rest_left(const TStend &bench);

// True when the needle rests where the switch says.
bool needle_settled(const TStend &bench, int left);

// Moves the needle from where it stands to its rest position in 4 px steps, pausing after each,
// until it has passed the rest by 1 to 4 px, then settles on it: switched on from zero this is
// the rise 0, 4, 8, ... with its overshoot, switched off the fall with its undershoot.
// The bench is read afresh after every pause. When a handler run inside a pause has moved the
// rest position (switch, task or resistance changed) or the needle itself (a task change puts it
// on the new zero), the motion turns at once toward the new rest from where the needle stands,
// by the same rule; it never finishes a swing toward a rest that no longer holds.
void swing(const TStend &bench, const NeedleHooks &hooks);

} // namespace lab
