#pragma once

#include "stend.h"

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

// The rise phase (when the power is on) followed by the fall phase (when it is then off),
// step by step, reading the bench afresh at every use.
void swing(const TStend &bench, const NeedleHooks &hooks);

// Swings, and keeps swinging until the needle rests where the switch says: at the deflection
// when on, at zero when off. A click during a pause can reverse the switch after its phase was
// passed; this catches up with it.
void swing_until_settled(const TStend &bench, const NeedleHooks &hooks);

// True when the needle rests where the switch says.
bool needle_settled(const TStend &bench, int left);

} // namespace lab
