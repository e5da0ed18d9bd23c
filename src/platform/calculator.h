// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// The desktop's calculator, which the lab's "Калькулятор" starts. Desktop entries are read and
// started by GLib's GIO, the desktop's own implementation of them; Windows has one calculator.
namespace lab::platform {

// Desktop calculators tried in this order when no desktop entry names one; on Windows, its own.
QStringList calculator_candidates();

// Whether the lab can start another program at all: a desktop can, a page in a browser cannot,
// so there the window does not ask for a calculator to be installed.
bool starts_programs();

#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
// Starts Windows' calculator as Explorer starts a program by its name. Returns false, showing
// nothing of the shell's, when it could not start: the window tells the pupil.
bool start_calculator();
#else

// The XDG data folders in the order they are searched: $XDG_DATA_HOME (~/.local/share), then
// $XDG_DATA_DIRS (/usr/local/share:/usr/share). Relative paths are ignored, as XDG says.
QStringList xdg_data_dirs(const QProcessEnvironment &environment);

// The desktop entry of the calculator the desktop offers, as this process's environment names
// the folders: the first application in the XDG data folders' applications/ subfolders whose
// Categories include Calculator and which can start here. A desktop file id names one
// application however many folders hold it, so the first file of an id decides, even when it is
// Hidden. Only regular files are read. GIO reads the entry: of type Application, its TryExec
// and program found on PATH, its Exec line well formed; shown in this desktop's menus (not
// NoDisplay, OnlyShowIn and NotShowIn as XDG_CURRENT_DESKTOP says); not for a terminal.
std::optional<QString> desktop_calculator_entry();

// Starts the desktop's calculator, detached, in the desktop's own environment: the entry
// desktop_calculator_entry() names, as the desktop starts it (over D-Bus when the entry asks
// for that, otherwise from its Exec line with no shell reading it), otherwise the first of
// calculator_candidates() on PATH, with no arguments. Returns false, and shows nothing, when none
// could start: the window tells the pupil.
bool start_calculator();
#endif

} // namespace lab::platform
