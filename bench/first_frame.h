// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Ends a start-up probe once its window's first frame is on screen, then reports the process's
// peak memory. Shared by the lab probe and the bare window so both stop at the same point.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <sys/resource.h>

namespace probe {

// Watches the top-level window: the first frame counts as shown when the window has been
// exposed and the top-level widget has been painted after that. The exit waits for the event
// loop to come back, so the paint's flush to the backing store has happened, and for a round
// trip to the window system, so the server has taken the frame.
class FirstFrameExit : public QObject
{
    Q_OBJECT

public:
    // `window` must already be shown, so that it has its native window; `sinceMain` was started
    // first thing in main, so the time reported leaves out loading and tear-down.
    FirstFrameExit(QWidget &window, const QElapsedTimer &sinceMain, int timeoutMs = 10000)
        : m_window(window)
        , m_clock(sinceMain)
    {
        window.installEventFilter(this);
        if (QWindow *handle = window.windowHandle())
            handle->installEventFilter(this);
        // A probe that never sees its frame must fail, not hang the benchmark.
        QTimer::singleShot(timeoutMs, this, [] {
            std::fprintf(stderr, "first frame not shown in time\n");
            QCoreApplication::exit(1);
        });
    }

    double elapsedMs() const { return m_frameMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched == m_window.windowHandle()
            && m_window.windowHandle()->isExposed()) {
            m_exposed = true;
        } else if (event->type() == QEvent::Paint && watched == &m_window && m_exposed && !m_done) {
            m_done = true;
            // Queued: runs after the whole paint pass and its flush have returned.
            QTimer::singleShot(0, this, [this] {
                QGuiApplication::sync();
                m_frameMs = static_cast<double>(m_clock.nsecsElapsed()) * 1e-6;
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &m_window;
    const QElapsedTimer &m_clock;
    double m_frameMs = -1;
    bool m_exposed = false;
    bool m_done = false;
};

// Peak resident set size of this process so far, in KiB (Linux reports ru_maxrss in KiB).
inline long maxRssKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The lines the start-up script reads.
inline void report(const FirstFrameExit &frame)
{
    std::printf("first_frame_ms=%.1f\n", frame.elapsedMs());
    std::printf("maxrss_kib=%ld\n", maxRssKib());
    std::fflush(stdout);
}

} // namespace probe
