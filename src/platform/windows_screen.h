// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/screen_facts.h"

#include <optional>

namespace lab::screen {

// What Windows says about the primary monitor before Qt starts, in device pixels, the frame
// being the one Windows draws around a window at that monitor's DPI. Makes the process aware of
// each monitor's DPI first, as Qt would; otherwise Windows answers in pixels of 96 dpi.
std::optional<ScreenFacts> windows_screen();

} // namespace lab::screen
