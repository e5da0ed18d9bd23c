// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/needle_driver.h"

#include <QTimer>
#include <algorithm>

namespace lab {

// Moves the bench's needle from one timer: follow() starts the timer, each timeout runs tick(),
// and stop() ends the swing. The needle's state stays in the bench, which changes before moved()
// goes out; stopped() comes after the last moved().
NeedleDriver::NeedleDriver(Bench &bench, QObject *parent, int stepMs)
    : QObject(parent)
    , m_bench(bench)
    , m_timer(new QTimer(this))
{
    // A zero or negative step also becomes 2 ms.
    m_timer->setInterval(std::max(stepMs, minimum_step_ms));
    // Never a step early: a coarse timer may fire 5 % before its time.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &NeedleDriver::tick);
}

void NeedleDriver::follow()
{
    if (m_bench.needle_moving() && !m_timer->isActive())
        m_timer->start();
}

void NeedleDriver::settle()
{
    // A swing not yet started, or a timer still running, is enough to go on.
    if (!m_bench.needle_moving() && !m_timer->isActive())
        return;
    m_bench.settle_needle();
    emit moved();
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
    const bool rested = m_bench.tick_needle();
    emit moved();
    if (rested || !m_bench.needle_moving())
        stop();
}

void NeedleDriver::stop()
{
    m_timer->stop();
    emit stopped();
}

} // namespace lab
