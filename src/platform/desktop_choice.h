// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <functional>

// The platform the lab draws on, chosen from the environment before the application is made.
namespace lab::platform {

enum class Desktop {
    // No X server, no Wayland compositor, no platform asked for: the lab cannot start.
    None,
    // Whatever Qt picks: an X11 desktop, or a platform somebody named in QT_QPA_PLATFORM.
    AsQtChooses,
    // X11 through XWayland: on a Wayland desktop that leaves window frames to the programs,
    // the desktop's own window manager frames the window, and knows it cannot grow.
    XWayland,
    // Wayland, framed by the compositor or not at all. Qt's own frame always offers to maximize.
    Wayland,
};

// What only a look at the desktop can tell; asked for only on a Wayland desktop.
struct WaylandFacts
{
    bool compositorFramesWindows = false; // it offers server-side decorations
    bool qtPluginInstalled = false;       // Qt's Wayland platform plugin (Debian's qt6-wayland)
};

Desktop choose_desktop(
    const QProcessEnvironment &environment, const std::function<WaylandFacts()> &lookAtWayland);

// Whether Qt will draw `desktop` through an X server (Qt's xcb platform).
bool draws_on_x11(Desktop desktop, const QProcessEnvironment &environment);

// The facts of the Wayland compositor WAYLAND_DISPLAY names, asked through the Wayland client
// library `client_library` (QLibrary's name, or a path), loaded only now. Without the library,
// or with one that lacks a call the look needs, it is as if no compositor answered: nothing
// offers frames, and beside an X server the lab goes to XWayland.
WaylandFacts look_at_wayland(const QString &client_library = QStringLiteral("wayland-client"));

// The line printed when there is nothing to draw on, in Russian and English.
QString no_desktop_message();

// Sets what `desktop` needs before the application is made. Programs the lab starts get the
// desktop's own environment back (desktop_environment()).
void prepare_desktop(Desktop desktop);

// Turns Qt's abort when no platform can start into no_desktop_message() and exit status 1, for
// the lifetime of the object: Qt's own reasons, printed before, stay.
class FatalPlatformGuard
{
public:
    FatalPlatformGuard();
    ~FatalPlatformGuard();
    FatalPlatformGuard(const FatalPlatformGuard &) = delete;
    FatalPlatformGuard &operator=(const FatalPlatformGuard &) = delete;
};

} // namespace lab::platform
