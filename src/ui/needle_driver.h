// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/bench.h"

#include <QObject>

class QTimer;

namespace lab {

// The clock of the needle's swing: one timer, and at each tick one step of the bench's swing.
// Handlers only change the bench and return: a swing never holds one up, and none runs inside
// another's wait.
class NeedleDriver : public QObject
{
    Q_OBJECT

public:
    // About one display frame: every step is shown, and a full swing takes under a second.
    static constexpr int default_step_ms = 16;
    static constexpr int minimum_step_ms = 2;

    NeedleDriver(Bench &bench, QObject *parent, int stepMs = default_step_ms);

    // Runs the clock while the bench's needle has a swing to make. A swing under way keeps its
    // pace: restarting the timer would put the next step off with every click.
    void follow();
    // Ends any swing at once, the needle on its rest.
    void settle();
    bool moving() const;
    int stepMs() const;

signals:
    void moved();   // the needle took a step
    void stopped(); // a swing has ended, the needle at its rest

private:
    void tick();
    void stop();

    Bench &m_bench;
    QTimer *m_timer;
};

} // namespace lab
