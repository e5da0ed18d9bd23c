// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/screen_facts.h"

#include <optional>

struct xcb_connection_t;

// What the X server says about the screen a new window goes to, asked before Qt connects.
namespace lab::screen {

// A connection of the lab's own to the X server DISPLAY names. An X server with no other client
// resets when its last client leaves and refuses whoever connects meanwhile, so the connection
// is kept until Qt's own has been made.
class XServer
{
public:
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // Nothing when no X server answered. A window manager that says it tells its frame and then
    // does not costs half a second.
    std::optional<ScreenFacts> screen() const;

private:
    xcb_connection_t *m_connection = nullptr;
    int m_screenNumber = 0;
};

} // namespace lab::screen
