// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

namespace lab {

// The pause after each needle step. It waits for events instead of polling (a swing costs
// almost no processor time), handles whatever arrives, and stops waiting for good once the
// application is terminating, so a swing in progress cannot hold up the exit.
class StepPause : public QObject
{
public:
    // About one display frame: every step is shown, and a full swing takes under a second.
    static constexpr int default_step_ms = 16;
    static constexpr int minimum_step_ms = 2;

    explicit StepPause(QObject *parent = nullptr, int stepMs = default_step_ms);

    void pause();

    // Called when the main window closes; pauses then only process pending events once.
    void terminate() { m_terminating = true; }
    bool terminating() const { return m_terminating; }
    int stepMs() const { return m_stepMs; }

private:
    int m_stepMs;
    bool m_terminating = false;
};

} // namespace lab
