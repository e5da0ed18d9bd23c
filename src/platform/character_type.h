// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/desktop_environment.h"

#include <QProcessEnvironment>

// The C library's character type, chosen before the application is made.
namespace lab::platform {

// What makes the C library's character type C.UTF-8 where the environment chose no locale for
// it (nothing, "C" or "POSIX"): what Qt switches to itself when the application is made, with a
// warning on every start. Every other category stays as it was, the languages among them; a
// locale the environment chose stays too, UTF-8 or not. Nothing when there is nothing to change.
EnvironmentChanges utf8_character_type(const QProcessEnvironment &environment);

// Makes the changes of utf8_character_type() before the application is made, when the C library
// has C.UTF-8. Programs the lab starts get the desktop's own values back (desktop_environment()).
void prepare_locale();

} // namespace lab::platform
