// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/needle_motion.h"

#include <QTimer>
#include <algorithm>
#include <utility>

namespace lab {

namespace {

// Gives 1, -1 or 0; the 0 for equal positions is what Swing::done() reads as finished.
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

Swing::Swing(int shown, int rest)
    : m_target(rest)
    , m_dir(direction(shown, rest))
    , m_left(shown)
{
}

// With rest 8 from 0 the needle goes 4, 8, 12, 8: landing exactly on the rest is not yet past it,
// so one more step follows.
std::optional<int> Swing::tick(int shown, int rest)
{
    if (done())
        return std::nullopt;
    // A changed rest or a needle moved from outside makes the stored direction stale; after
    // re-aiming, the step below still happens in this same tick.
    if (rest != m_target || shown != m_left) {
        m_target = rest;
        m_dir = direction(shown, rest);
        if (done())
            return std::nullopt;
    } else if (passed(shown, m_target, m_dir)) {
        // Clearing the direction marks the swing done, so the driver stops right after placing the
        // needle on the target.
        m_dir = 0;
        return m_target;
    }
    m_left = shown + m_dir * needle_step;
    return m_left;
}

NeedleDriver::NeedleDriver(const TStend &bench, NeedleHooks hooks, QObject *parent, int stepMs)
    : QObject(parent)
    , m_bench(bench)
    , m_hooks(std::move(hooks))
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(std::max(stepMs, minimum_step_ms));
    // Never a step early: a coarse timer may fire 5 % before its time.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &NeedleDriver::tick);
}

void NeedleDriver::aim()
{
    // Restarting the timer would put the next step off with every click.
    if (m_timer->isActive())
        return;
    m_swing = Swing(m_hooks.left(), rest_left(m_bench));
    // A needle already at rest starts no timer, so stopped() is not emitted for it.
    if (!m_swing.done())
        m_timer->start();
}

void NeedleDriver::settle()
{
    if (!m_timer->isActive())
        return;
    m_hooks.set_left(rest_left(m_bench));
    stop();
}

bool NeedleDriver::moving() const
{
    return m_timer->isActive();
}

int NeedleDriver::stepMs() const
{
    return m_timer->interval();
}

void NeedleDriver::tick()
{
    if (const std::optional<int> left = m_swing.tick(m_hooks.left(), rest_left(m_bench)))
        m_hooks.set_left(*left);
    if (m_swing.done())
        stop();
}

void NeedleDriver::stop()
{
    // Timer and swing are cleared before the signal, so a directly connected slot sees moving()
    // false and can call aim() to start a new swing.
    m_timer->stop();
    m_swing = Swing();
    emit stopped();
}

} // namespace lab
