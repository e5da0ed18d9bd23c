// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/desktop_environment.h"
#include "platform/screen_facts.h"

#include <QMargins>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <memory>
#include <optional>

class QApplication;

// The whole window on the screen, frame and button row included, at any display scale. Qt fixes
// the scale when the application is made, so the scale is chosen before, and the one
// application is made at it.
namespace lab::screen {

// The display scale to run at for a window whose client area is `client` at scale 1, all
// geometry in device pixels, `frame` being what the window manager draws around the client
// area: `requested` when the window fits at it (or when it is 1 or less), otherwise the largest
// multiple of `step` at which it fits, at least 1. Desktops offer
// their scales in quarters, and the pictures are built for each quarter up to 2, pixel for pixel.
qreal fitting_scale(QRect screen, QRect available, qreal requested, QMargins frame, QSize client,
    qreal step = 0.25);

// What a window manager that cannot tell its frame is taken to draw, at the desktop's scale.
QMargins assumed_frame(qreal scale);

// The scale Qt 6 makes of the environment's settings for the first of `screens` (its names in
// Qt's order, the primary first): QT_SCALE_FACTOR times the screen's own factor, which
// QT_SCREEN_SCALE_FACTORS gives or else, with high-DPI scaling on (QT_ENABLE_HIGHDPI_SCALING),
// its DPI over 96 (QT_FONT_DPI, else `dpi`: Xft.dpi on X11, the monitor's on Windows; else 96);
// the screen's factor rounded as
// QT_SCALE_FACTOR_ROUNDING_POLICY says and never below 1. (Qt 6.4 takes the factors of
// QT_SCREEN_SCALE_FACTORS as they are written; they are read here as later Qt reads them.)
qreal requested_scale(const QProcessEnvironment &environment, const QStringList &screens, int dpi);

// What the lab sets for itself before the application is made, and why.
struct ScaleChoice
{
    platform::EnvironmentChanges changes;
    // One line, in Russian and English, for each scale setting not taken as it is.
    QStringList notes;
};

// A scale setting Qt would take but no desktop offers (QT_SCALE_FACTOR or a factor of
// QT_SCREEN_SCALE_FACTORS outside 0.5 to 8, infinite or not a number; QT_FONT_DPI outside 48
// to 768) is unset, which Qt takes as 1 (as 96 dpi). With `screen` known (X11, Windows) the scale
// then requested is lowered in its steps as fitting_scale() says, by setting QT_SCALE_FACTOR to
// it alone.
ScaleChoice choose_scale(
    const QProcessEnvironment &environment, const std::optional<ScreenFacts> &screen, QSize client);

#if defined(Q_OS_WIN)
// The application at the scale choose_scale() picks for a window of `client` on the primary
// monitor, as Windows tells it. Takes argc and argv as QApplication does.
std::unique_ptr<QApplication> make_application(int &argc, char **argv, QSize client);
#elif defined(Q_OS_WASM)
// The same in a browser: the page is the screen (web::page_facts()), and it is made large
// enough to scroll to the whole window at that scale.
std::unique_ptr<QApplication> make_application(int &argc, char **argv, QSize client);
#else
// The application at the scale choose_scale() picks for a window of `client`, asking the X server
// (on `x11`) with a connection of the lab's own. Programs the lab starts keep the desktop's own
// settings (platform::desktop_environment()). Takes argc and argv as QApplication does.
std::unique_ptr<QApplication> make_application(int &argc, char **argv, bool x11, QSize client);
#endif

} // namespace lab::screen
