// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop_choice.h"

#include "platform/desktop_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <wayland-client.h>

namespace lab::platform {

namespace {

bool compositorOffersFrames(wl_display *display)
{
    bool offered = false;
    static const wl_registry_listener listener{
        [](void *data, wl_registry *, uint32_t, const char *interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                *static_cast<bool *>(data) = true;
        },
        [](void *, wl_registry *, uint32_t) {},
    };
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    return offered;
}

QtMessageHandler qtHandler = nullptr;

void exitOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (qtHandler != nullptr)
            qtHandler(type, context, message);
        return;
    }
    // Qt would abort, and the desktop report a crash; nothing is wrong with the lab.
    std::fprintf(stderr, "%s\n", qPrintable(no_desktop_message()));
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

Desktop choose_desktop(
    const QProcessEnvironment &environment, const std::function<WaylandFacts()> &lookAtWayland)
{
    const QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        return platform.startsWith(QLatin1String("wayland")) ? Desktop::Wayland
                                                             : Desktop::AsQtChooses;
    const bool x11 = !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    // Qt tries Wayland first on either sign.
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()
        || environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
    if (!wayland)
        return x11 ? Desktop::AsQtChooses : Desktop::None;
    const WaylandFacts facts = lookAtWayland();
    if (x11 && !(facts.qtPluginInstalled && facts.compositorFramesWindows))
        return Desktop::XWayland;
    return Desktop::Wayland;
}

bool draws_on_x11(Desktop desktop, const QProcessEnvironment &environment)
{
    const QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    switch (desktop) {
    case Desktop::XWayland: return true;
    // Without a platform named, choose_desktop() leaves the choice to Qt only on plain X11.
    case Desktop::AsQtChooses:
        return platform.isEmpty() || platform == QLatin1String("xcb")
            || platform.startsWith(QLatin1String("xcb:"));
    case Desktop::None:
    case Desktop::Wayland: return false;
    }
    return false;
}

WaylandFacts look_at_wayland()
{
    WaylandFacts facts;
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    facts.qtPluginInstalled
        = QFileInfo::exists(plugins + QStringLiteral("/platforms/libqwayland-generic.so"));
    // Without a runtime folder libwayland would only complain.
    const bool reachable = QDir::isAbsolutePath(qEnvironmentVariable("WAYLAND_DISPLAY"))
        || !qEnvironmentVariable("XDG_RUNTIME_DIR").isEmpty();
    if (wl_display *display = reachable ? wl_display_connect(nullptr) : nullptr) {
        facts.compositorFramesWindows = compositorOffersFrames(display);
        wl_display_disconnect(display);
    }
    return facts;
}

QString no_desktop_message()
{
    return QStringLiteral("Измерение силы тока амперметром: нужен графический рабочий стол (X11 "
                          "или Wayland), программа его не нашла. The lab needs a graphical "
                          "desktop (X11 or Wayland) and could not find one.");
}

void prepare_desktop(Desktop desktop)
{
    switch (desktop) {
    case Desktop::XWayland: change_for_the_lab({{"QT_QPA_PLATFORM", "xcb"}}); break;
    case Desktop::Wayland:
        // Read by Qt when the first window is made, so it stays set; a desktop's own choice wins.
        if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"))
            change_for_the_lab({{"QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"}});
        break;
    case Desktop::None:
    case Desktop::AsQtChooses: break;
    }
}

FatalPlatformGuard::FatalPlatformGuard()
{
    qtHandler = qInstallMessageHandler(exitOnFatal);
}

FatalPlatformGuard::~FatalPlatformGuard()
{
    qInstallMessageHandler(qtHandler);
    qtHandler = nullptr;
}

} // namespace lab::platform
