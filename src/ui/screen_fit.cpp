// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/screen_fit.h"

#include <QApplication>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>
#include <xcb/xcb.h>

namespace lab::screen {

namespace {

bool fits(const QRect &area, qreal scale, const QMargins &frame, QSize client)
{
    // The window puts its frame's top-left corner where a centred client area would have its
    // own, so the frame reaches past the centre by half the client area plus the whole frame.
    // Two pixels more for the rounding of logical to device pixels.
    const int width = int(std::ceil(client.width() * scale)) + 2 * (frame.left() + frame.right());
    const int height = int(std::ceil(client.height() * scale)) + 2 * (frame.top() + frame.bottom());
    return width + 2 <= area.width() && height + 2 <= area.height();
}

QRect device_rect(const QRect &logical, QPoint screenOrigin, qreal scale)
{
    // Qt keeps a screen's own corner in device pixels and scales everything from there.
    return {screenOrigin + (logical.topLeft() - screenOrigin) * scale, logical.size() * scale};
}

struct Freed
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename Reply>
using Owned = std::unique_ptr<Reply, Freed>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 1, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

Owned<xcb_get_property_reply_t> property(
    xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    return Owned<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 4096), nullptr));
}

bool supports(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t hint)
{
    const auto reply
        = property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (!reply || reply->format != 32 || hint == XCB_ATOM_NONE)
        return false;
    const auto *begin = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const auto *end = begin + xcb_get_property_value_length(reply.get()) / 4;
    return std::find(begin, end, hint) != end;
}

// The factor QT_SCALE_FACTOR gives, read as Qt reads it.
qreal global_factor()
{
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1;
}

// `value`, or a neighbour a unit in the last place away, whose product with `by` is `product`.
qreal exact_operand(qreal value, qreal by, qreal product)
{
    constexpr qreal up = std::numeric_limits<qreal>::infinity();
    for (const qreal candidate : {value, std::nextafter(value, -up), std::nextafter(value, up)}) {
        if (candidate * by == product)
            return candidate;
    }
    return value;
}

} // namespace

qreal qt_scale_factor(qreal wanted, qreal requested, qreal global)
{
    // Qt's scale is QT_SCALE_FACTOR times the rest (per-screen factors, font DPI, the platform's
    // own ratio), rounded; the rest is found back from the product.
    const qreal rest = exact_operand(requested / global, global, requested);
    return exact_operand(wanted / rest, rest, wanted);
}

qreal fitting_scale(const QRect &screen, const QRect &available, qreal requested,
    const QMargins &frame, QSize client)
{
    QRect area = available.intersected(screen);
    if (area.isEmpty())
        area = screen;
    if (requested <= 1 || fits(area, requested, frame, client))
        return requested;
    for (int whole = int(std::ceil(requested)) - 1; whole > 1; --whole) {
        if (fits(area, whole, frame, client))
            return whole;
    }
    return 1;
}

QMargins assumed_frame(qreal scale)
{
    // A title bar as tall as the tallest common desktops draw theirs, and thin borders.
    const int border = qRound(4 * scale);
    return {border, qRound(36 * scale), border, border};
}

std::optional<QMargins> window_manager_frame()
{
    // Other platforms, offscreen among them, may offer the interface without a connection.
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 == nullptr ? nullptr : x11->connection();
    if (connection == nullptr)
        return std::nullopt;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    if (screen == nullptr || extents == XCB_ATOM_NONE
        || !supports(connection, screen->root, request))
        return std::nullopt;

    // The window manager sets the extents on a window that is never mapped.
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&message));
    xcb_flush(connection);

    // Qt reads the connection's events, so the answer is polled for; a window manager that
    // never answers costs half a second, once.
    std::optional<QMargins> frame;
    for (int attempt = 0; attempt < 250 && !frame; ++attempt) {
        const auto reply = property(connection, window, extents, XCB_ATOM_CARDINAL);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            const auto *value
                = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
            // Left, right, top, bottom.
            frame = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
        } else {
            QThread::msleep(2);
        }
    }
    xcb_destroy_window(connection, window);
    xcb_flush(connection);
    return frame;
}

std::unique_ptr<QApplication> make_application(int &argc, char **argv)
{
    // QApplication takes its own options out of argv; a second one must find them there again.
    const std::vector<char *> arguments(argv, argv + argc + 1);
    auto application = std::make_unique<QApplication>(argc, argv);
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary == nullptr || primary->devicePixelRatio() <= 1)
        return application;

    const qreal requested = primary->devicePixelRatio();
    const QPoint origin = primary->geometry().topLeft();
    const qreal scale = fitting_scale(device_rect(primary->geometry(), origin, requested),
        device_rect(primary->availableGeometry(), origin, requested), requested,
        window_manager_frame().value_or(assumed_frame(requested)));
    if (scale == requested)
        return application;

    application.reset();
    std::copy(arguments.begin(), arguments.end(), argv);
    argc = int(arguments.size()) - 1;
    // QT_SCALE_FACTOR multiplies whatever else sets the scale, so changing it alone reaches the
    // scale wanted however the desktop asked for its own.
    const bool wasSet = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    const QByteArray desktops = qgetenv("QT_SCALE_FACTOR");
    qputenv("QT_SCALE_FACTOR",
        QByteArray::number(qt_scale_factor(scale, requested, global_factor()), 'g', 17));
    application = std::make_unique<QApplication>(argc, argv);
    // Programs the lab starts, the calculator, keep the desktop's own setting.
    if (wasSet)
        qputenv("QT_SCALE_FACTOR", desktops);
    else
        qunsetenv("QT_SCALE_FACTOR");
    return application;
}

} // namespace lab::screen
