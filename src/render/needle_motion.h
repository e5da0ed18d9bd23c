// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/stend.h"

#include <QObject>
#include <functional>
#include <optional>

class QTimer;

namespace lab {

inline constexpr int needle_step = 4;

// Where the needle rests for the bench as it is: at the deflection with the power on, at zero
// with it off.
int rest_left(const TStend &bench);

// True when the needle rests where the switch says.
bool needle_settled(const TStend &bench, int left);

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

// How the driver reads and moves the needle; the window supplies its needle control.
struct NeedleHooks
{
    std::function<int()> left; // the needle's left position as now shown
    std::function<void(int)> set_left;
};

// Drives the needle by one timer: a tick moves it one step toward the rest the bench gives at
// that tick. Handlers only aim and return: a swing never holds one up, and none runs inside
// another's wait.
class NeedleDriver : public QObject
{
    Q_OBJECT

public:
    // About one display frame: every step is shown, and a full swing takes under a second.
    static constexpr int default_step_ms = 16;
    static constexpr int minimum_step_ms = 2;

    NeedleDriver(
        const TStend &bench, NeedleHooks hooks, QObject *parent, int stepMs = default_step_ms);

    // Sends the needle toward where the bench says it rests. A swing under way keeps its timer
    // and its pace: it reads the bench afresh at its next tick anyway.
    void aim();
    // Ends any swing at once, the needle on its rest.
    void settle();
    bool moving() const;
    int stepMs() const;

signals:
    void stopped(); // a swing has ended, the needle at its rest

private:
    void tick();
    void stop();

    const TStend &m_bench;
    NeedleHooks m_hooks;
    QTimer *m_timer;
    Swing m_swing;
};

} // namespace lab
