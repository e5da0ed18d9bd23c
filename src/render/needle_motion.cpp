#include "needle_motion.h"

namespace lab {

namespace {

void rise(const TStend &bench, const NeedleHooks &hooks)
{
    int a = 0;
    do {
        hooks.set_left(bench.str_x0 + a);
        hooks.pause();
        a += needle_step;
    } while (hooks.left() - bench.str_x0 <= bench.str_dx);
    hooks.set_left(bench.str_x0 + bench.str_dx);
}

void fall(const TStend &bench, const NeedleHooks &hooks)
{
    int a = bench.str_dx;
    do {
        hooks.set_left(bench.str_x0 + a);
        hooks.pause();
        a -= needle_step;
    } while (hooks.left() - bench.str_x0 >= 0);
    hooks.set_left(bench.str_x0);
}

} // namespace

void swing(const TStend &bench, const NeedleHooks &hooks)
{
    if (bench.vkl == 1)
        rise(bench, hooks);
    if (bench.vkl == 0)
        fall(bench, hooks);
}

bool needle_settled(const TStend &bench, int left)
{
    return left == bench.str_x0 + (bench.vkl == 1 ? bench.str_dx : 0);
}

void swing_until_settled(const TStend &bench, const NeedleHooks &hooks)
{
    swing(bench, hooks);
    while (!needle_settled(bench, hooks.left()))
        swing(bench, hooks);
}

} // namespace lab
