// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>
#include <QStringList>
#include <optional>

namespace lab::screen {

// What the window system says about the screen a new window goes to, asked before Qt starts.
// All geometry in device pixels.
struct ScreenFacts
{
    QRect geometry;                // the primary monitor
    QRect workArea;                // the desktop's work area; empty when it names none
    std::optional<QMargins> frame; // what the window manager draws around a new window
    QStringList names;             // the monitors' names, as Qt names and orders its screens
    int dpi = 0;                   // X11: the Xft.dpi resource; Windows: the monitor's; 0: none
    // The steps desktops offer their scale in (GNOME, KDE and Windows: quarters), and so those a
    // lowered scale is taken in.
    qreal scaleStep = 0.25;
};

} // namespace lab::screen
