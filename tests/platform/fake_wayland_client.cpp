// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A Wayland client library with a compositor inside: its registry announces the globals named in
// LAB_FAKE_WAYLAND_GLOBALS (comma-separated) on the first round trip, and it counts what it was
// asked. Built once whole and once without wl_proxy_marshal_flags, as libwayland before 1.20.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <wayland-client.h>

struct wl_proxy
{
    void (**listener)(void) = nullptr;
    void *data = nullptr;
};

struct wl_display
{
    wl_proxy proxy;
};

namespace {

wl_display the_display;
wl_proxy the_registry;

} // namespace

extern "C" {

const wl_interface wl_registry_interface{"wl_registry", 1, 0, nullptr, 0, nullptr};

// What the test reads back: connections made and closed, registries made and destroyed.
int lab_fake_wayland_connected = 0;
int lab_fake_wayland_disconnected = 0;
int lab_fake_wayland_registries = 0;
int lab_fake_wayland_registries_destroyed = 0;

wl_display *wl_display_connect(const char *)
{
    ++lab_fake_wayland_connected;
    return &the_display;
}

void wl_display_disconnect(wl_display *display)
{
    if (display == &the_display)
        ++lab_fake_wayland_disconnected;
}

uint32_t wl_proxy_get_version(wl_proxy *)
{
    return 0;
}

#if !defined(LAB_FAKE_WAYLAND_BEFORE_1_20)
wl_proxy *wl_proxy_marshal_flags(
    wl_proxy *proxy, uint32_t opcode, const wl_interface *interface, uint32_t, uint32_t, ...)
{
    // Only the display's registry is made here, and only as libwayland's own header asks for it.
    if (proxy != &the_display.proxy || opcode != WL_DISPLAY_GET_REGISTRY
        || interface != &wl_registry_interface)
        return nullptr;
    ++lab_fake_wayland_registries;
    the_registry = {};
    return &the_registry;
}
#endif

int wl_proxy_add_listener(wl_proxy *proxy, void (**listener)(void), void *data)
{
    if (proxy->listener != nullptr)
        return -1;
    proxy->listener = listener;
    proxy->data = data;
    return 0;
}

void wl_proxy_destroy(wl_proxy *proxy)
{
    if (proxy == &the_registry)
        ++lab_fake_wayland_registries_destroyed;
}

int wl_display_roundtrip(wl_display *display)
{
    if (display != &the_display || the_registry.listener == nullptr)
        return 0;
    const auto *listener = reinterpret_cast<const wl_registry_listener *>(the_registry.listener);
    const char *const announced = std::getenv("LAB_FAKE_WAYLAND_GLOBALS");
    const std::string globals = announced != nullptr ? announced : "";
    uint32_t name = 0;
    for (std::string::size_type start = 0; start < globals.size();) {
        const std::string::size_type end = std::min(globals.find(',', start), globals.size());
        const std::string global = globals.substr(start, end - start);
        listener->global(the_registry.data, reinterpret_cast<wl_registry *>(&the_registry), ++name,
            global.c_str(), 1);
        start = end + 1;
    }
    return static_cast<int>(name);
}

} // extern "C"
