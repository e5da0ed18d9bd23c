// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/step_pause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace lab {

StepPause::StepPause(QObject *parent, int stepMs)
    : QObject(parent)
    , m_stepMs(std::max(stepMs, minimum_step_ms))
{
}

void StepPause::pause()
{
    if (m_terminating) {
        QCoreApplication::processEvents();
        return;
    }

    // A monotonic clock: no wrap-around or clock change can stretch the wait.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 left = m_stepMs - clock.elapsed();
        if (left <= 0)
            return;

        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        bool expired = false;
        connect(&timer, &QTimer::timeout, &loop, [&] {
            expired = true;
            loop.quit();
        });
        timer.start(static_cast<int>(left));
        loop.exec();
        // A loop ended by anyone but our timer means the application is quitting.
        if (!expired) {
            m_terminating = true;
            QCoreApplication::processEvents();
            return;
        }
        if (m_terminating)
            return;
    }
}

} // namespace lab
