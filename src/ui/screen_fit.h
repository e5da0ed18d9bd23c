// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/window_layout.h"

#include <QMargins>
#include <QRect>
#include <QSize>
#include <memory>
#include <optional>

class QApplication;

// The whole window on the screen, frame and button row included, at any display scale.
namespace lab::screen {

// The display scale to run at, all geometry in device pixels, `frame` being what the window
// manager draws around the client area: `requested` when the window fits at it (or when it is 1
// or less), otherwise the largest whole scale at which it fits, at least 1. Whole scales keep
// the pictures pixel for pixel.
qreal fitting_scale(const QRect &screen, const QRect &available, qreal requested,
    const QMargins &frame, QSize client = layout::window_size);

// The QT_SCALE_FACTOR that turns Qt's scale `requested`, reached with QT_SCALE_FACTOR at
// `global`, into exactly `wanted`: the pictures built for whole scales need the exact ratio.
qreal qt_scale_factor(qreal wanted, qreal requested, qreal global);

// What a window manager that cannot tell its frame is taken to draw, at the desktop's scale.
QMargins assumed_frame(qreal scale);

// The frame the window manager would draw around a new window, in device pixels, as it answers
// an EWMH frame-extents request; nothing when it cannot answer (no X11, no such window manager).
// Needs the application.
std::optional<QMargins> window_manager_frame();

// The application at the scale fitting_scale() picks for the primary screen. Qt fixes the scale
// when the application is made, so when the desktop's scale does not fit, the application is
// made again at the fitting one. Takes argc and argv as QApplication does.
std::unique_ptr<QApplication> make_application(int &argc, char **argv);

} // namespace lab::screen
