// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <optional>
#include <utility>
#include <vector>

// What the lab changes in its own environment before the application is made (display, locale,
// scale), and the desktop's own environment that the programs it starts get back.
namespace lab::platform {

// Changes to environment variables, in order: a value, or nothing to unset it.
using EnvironmentChanges = std::vector<std::pair<QByteArray, std::optional<QByteArray>>>;

// Makes the changes in this process. The desktop's value of a variable is the one it had before
// the lab first changed it.
void change_for_the_lab(const EnvironmentChanges &changes);

// What gives the desktop's own values back to everything change_for_the_lab() changed.
EnvironmentChanges back_to_the_desktop();

// This process's environment with the desktop's own values of what the lab changed.
QProcessEnvironment desktop_environment();

} // namespace lab::platform
