// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop_choice.h"

#include "platform/desktop_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLibraryInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <type_traits>
#include <wayland-client.h>

namespace lab::platform {

namespace {

// The Wayland client library is loaded only to look at a Wayland desktop, not with the program:
// an X11 start does not pay for it. The header's inline requests would name the library's own
// symbols, so the look makes its requests through what is resolved here.
struct WaylandClient
{
    decltype(&wl_display_connect) connect = nullptr;
    decltype(&wl_display_disconnect) disconnect = nullptr;
    decltype(&wl_display_roundtrip) roundtrip = nullptr;
    decltype(&wl_proxy_marshal_flags) marshal_flags = nullptr;
    decltype(&wl_proxy_get_version) get_version = nullptr;
    decltype(&wl_proxy_add_listener) add_listener = nullptr;
    decltype(&wl_proxy_destroy) destroy = nullptr;
    const wl_interface *registry_interface = nullptr;
};

std::optional<WaylandClient> load_wayland_client(const QString &library_name)
{
    QLibrary library(library_name, 0);
    if (!library.load())
        return std::nullopt;
    WaylandClient client;
    bool complete = true;
    const auto resolve = [&](auto &symbol, const char *name) {
        symbol = reinterpret_cast<std::remove_reference_t<decltype(symbol)>>(library.resolve(name));
        complete = complete && symbol != nullptr;
    };
    resolve(client.connect, "wl_display_connect");
    resolve(client.disconnect, "wl_display_disconnect");
    resolve(client.roundtrip, "wl_display_roundtrip");
    // Since libwayland 1.20; an older one is taken for no compositor at all.
    resolve(client.marshal_flags, "wl_proxy_marshal_flags");
    resolve(client.get_version, "wl_proxy_get_version");
    resolve(client.add_listener, "wl_proxy_add_listener");
    resolve(client.destroy, "wl_proxy_destroy");
    resolve(client.registry_interface, "wl_registry_interface");
    if (!complete)
        return std::nullopt;
    return client;
}

bool compositorOffersFrames(const WaylandClient &client, wl_display *display)
{
    bool offered = false;
    static const wl_registry_listener listener{
        [](void *data, wl_registry *, uint32_t, const char *interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                *static_cast<bool *>(data) = true;
        },
        [](void *, wl_registry *, uint32_t) {},
    };
    // As the header's wl_display_get_registry(), wl_registry_add_listener() and
    // wl_registry_destroy() make them.
    auto *const display_proxy = reinterpret_cast<wl_proxy *>(display);
    wl_proxy *const registry = client.marshal_flags(display_proxy, WL_DISPLAY_GET_REGISTRY,
        client.registry_interface, client.get_version(display_proxy), 0, nullptr);
    if (registry == nullptr)
        return false;
    // A listener is the table of its callbacks, as libwayland takes it.
    client.add_listener(registry,
        reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener *>(&listener)), &offered);
    client.roundtrip(display);
    client.destroy(registry);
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

WaylandFacts look_at_wayland(const QString &client_library)
{
    WaylandFacts facts;
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    facts.qtPluginInstalled
        = QFileInfo::exists(plugins + QStringLiteral("/platforms/libqwayland-generic.so"));
    // Without a runtime folder libwayland would only complain.
    const bool reachable = QDir::isAbsolutePath(qEnvironmentVariable("WAYLAND_DISPLAY"))
        || !qEnvironmentVariable("XDG_RUNTIME_DIR").isEmpty();
    if (!reachable)
        return facts;
    const std::optional<WaylandClient> client = load_wayland_client(client_library);
    if (!client)
        return facts;
    if (wl_display *display = client->connect(nullptr)) {
        facts.compositorFramesWindows = compositorOffersFrames(*client, display);
        client->disconnect(display);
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
