// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/needle_motion.h"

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

int rest_left(const TStend &bench)
{
    return bench.str_x0 + (bench.vkl == 1 ? bench.str_dx : 0);
}

bool needle_settled(const TStend &bench, int left)
{
    return left == rest_left(bench);
}

void swing(const TStend &bench, const NeedleHooks &hooks)
{
    int target = rest_left(bench);
    int left = hooks.left();
    int dir = direction(left, target);
    if (dir == 0)
        return;

    for (;;) {
        hooks.set_left(left);
        hooks.pause();

        const int shown = hooks.left();
        if (rest_left(bench) != target || shown != left) {
            target = rest_left(bench);
            dir = direction(shown, target);
            if (dir == 0)
                return;
        } else if (passed(shown, target, dir)) {
            hooks.set_left(target);
            return;
        }
        left = shown + dir * needle_step;
    }
}

} // namespace lab
