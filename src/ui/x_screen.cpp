// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/x_screen.h"

#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <vector>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace lab::screen {

namespace {

// Reads facts about the X display through the connection XServer opens: monitor names and
// geometry, the work area, the window manager's frame and the Xft resolution. screen() finds the
// root window for the screen number set at connecting and hands it to the helpers, which wait for
// the server's replies. Replies are malloc'ed by xcb and belong to the caller, so Owned frees them
// on every return path. A fact that cannot be read comes back empty, zero or absent without
// spoiling the others; a broken connection or a missing root gives no facts at all.
struct Freed
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename Reply>
using Owned = std::unique_ptr<Reply, Freed>;

// The 1 asks only for an atom that already exists, so a name no client has used gives
// XCB_ATOM_NONE and is not created on the server.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 1, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a property; nothing when it is not there.
std::vector<std::uint32_t> values(
    xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    if (name == XCB_ATOM_NONE)
        return {};
    // The length counts 32-bit units, so at most 16384 bytes are read. A property of another type
    // comes back without a value and ends as an empty vector.
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *begin = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: 16 bytes make 4 values. They are copied out before the reply
    // is freed.
    return {begin, begin + xcb_get_property_value_length(reply.get()) / 4};
}

// Qt makes a screen of each RandR monitor and puts the primary first; without RandR 1.5 the
// root window is the one screen.
void readMonitors(xcb_connection_t *connection, const xcb_screen_t *root, ScreenFacts &screen)
{
    // Set first, so that each early return below leaves the whole root as the geometry and the
    // names untouched.
    screen.geometry = QRect(0, 0, root->width_in_pixels, root->height_in_pixels);
    // xcb shuts the connection down when a request goes to an extension the server lacks, so this
    // comes before any RandR call.
    if (!xcb_get_extension_data(connection, &xcb_randr_id)->present)
        return;
    const Owned<xcb_randr_query_version_reply_t> version(xcb_randr_query_version_reply(
        connection, xcb_randr_query_version(connection, 1, 5), nullptr));
    if (!version || (version->major_version == 1 && version->minor_version < 5))
        return;
    const Owned<xcb_randr_get_monitors_reply_t> monitors(xcb_randr_get_monitors_reply(
        connection, xcb_randr_get_monitors(connection, root->root, 1), nullptr));
    if (!monitors)
        return;
    bool primaryFound = false;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
        xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t &monitor = *it.data;
        const Owned<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(
            connection, xcb_get_atom_name(connection, monitor.name), nullptr));
        // The name in the reply has no terminating null, hence the explicit length. A failed
        // lookup still adds an empty name, so the monitor keeps its place.
        const QString text = name ? QString::fromLatin1(xcb_get_atom_name_name(name.get()),
                                        xcb_get_atom_name_name_length(name.get()))
                                  : QString();
        const QRect geometry(monitor.x, monitor.y, monitor.width, monitor.height);
        // Monitors A, B (primary), C give the names B, A, C and B's geometry. With no primary the
        // first one listed sets the geometry; a second primary is appended like any other.
        if (monitor.primary && !primaryFound) {
            screen.names.prepend(text);
            screen.geometry = geometry;
            primaryFound = true;
        } else {
            screen.names << text;
            if (screen.names.size() == 1)
                screen.geometry = geometry;
        }
    }
}

QRect workArea(xcb_connection_t *connection, xcb_window_t root)
{
    // Qt takes the first desktop's, and so does the fit.
    const std::vector<std::uint32_t> area
        = values(connection, root, atom(connection, "_NET_WORKAREA"), XCB_ATOM_CARDINAL);
    // The property holds x, y, width and height for each desktop in turn, so four desktops give 16
    // values and the first four are used.
    if (area.size() < 4)
        return {};
    return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}

// As Qt reads it: the last "Xft.dpi:\t" line, rounded; 0 when there is none.
int xftDpi(xcb_connection_t *connection, xcb_window_t root)
{
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection,
        xcb_get_property(
            connection, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16),
        nullptr));
    if (!reply || reply->format != 8)
        return 0;
    const QByteArray resources(static_cast<const char *>(xcb_get_property_value(reply.get())),
        xcb_get_property_value_length(reply.get()));
    int dpi = 0;
    for (const auto lines = resources.split('\n'); const QByteArray &line : lines) {
        bool ok = false;
        // The prefix is nine characters long, so "Xft.dpi:\t96" leaves "96". A later line whose
        // number does not parse keeps the value found before it.
        const double value = line.startsWith("Xft.dpi:\t") ? line.mid(9).toDouble(&ok) : 0;
        if (ok)
            dpi = qRound(value);
    }
    return std::max(dpi, 0);
}

// The frame the window manager would draw, asked as EWMH asks it: it sets the extents on a
// window that is never mapped.
std::optional<QMargins> frame(xcb_connection_t *connection, const xcb_screen_t *root)
{
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    const std::vector<std::uint32_t> supported
        = values(connection, root->root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    // Without this check, a window manager that does not know the request would cost the full wait
    // below.
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE
        || std::find(supported.begin(), supported.end(), request) == supported.end())
        return std::nullopt;

    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Property changes are selected as the window is created, before the request goes out, so the
    // answer cannot slip by unnoticed.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, root->root_visual, XCB_CW_EVENT_MASK, &events);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    // The window manager holds the substructure redirect on the root, so these masks deliver the
    // message to it.
    xcb_send_event(connection, 0, root->root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&message));
    xcb_flush(connection);

    // The connection is the lab's alone, so the answer is waited for as an event.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    bool answered = false;
    while (!answered && !xcb_connection_has_error(connection)) {
        // Queued events are drained before poll(), because xcb may already have read the answer
        // from the socket, which would then not turn readable. Unrelated events are dropped.
        while (const Owned<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event.get());
            // The top bit of the response type marks an event sent by a client; masking it leaves
            // the plain event code.
            answered = answered
                || ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && notify->window == window
                    && notify->atom == extents);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now())
                              .count();
        if (answered || left <= 0)
            break;
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        // Waking early does no harm: the loop drains again and works out the time left anew.
        poll(&readable, 1, int(left));
    }
    const std::vector<std::uint32_t> value = answered
        ? values(connection, window, extents, XCB_ATOM_CARDINAL)
        : std::vector<std::uint32_t>();
    // Destroyed before the value is judged, so the window goes away whether or not an answer came.
    xcb_destroy_window(connection, window);
    xcb_flush(connection);
    if (value.size() != 4)
        return std::nullopt;
    // Left, right, top, bottom.
    return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
}

} // namespace

// xcb_connect returns a connection object even on failure, so the error is looked for in screen().
XServer::XServer()
    : m_connection(xcb_connect(nullptr, &m_screenNumber))
{
}

XServer::~XServer()
{
    // Needed for a failed connection too, as its object must also be released.
    xcb_disconnect(m_connection);
}

// Blocks the caller for the round trips and, in frame(), up to about half a second more when the
// window manager stays silent.
std::optional<ScreenFacts> XServer::screen() const
{
    if (xcb_connection_has_error(m_connection))
        return std::nullopt;
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // A screen number past the last root runs the iterator out, which the check below turns into
    // no facts.
    for (int i = 0; i < m_screenNumber && roots.rem; ++i)
        xcb_screen_next(&roots);
    if (!roots.rem)
        return std::nullopt;
    const xcb_screen_t *root = roots.data;
    ScreenFacts screen;
    readMonitors(m_connection, root, screen);
    screen.workArea = workArea(m_connection, root->root);
    screen.frame = frame(m_connection, root);
    screen.dpi = xftDpi(m_connection, root->root);
    return screen;
}

} // namespace lab::screen
