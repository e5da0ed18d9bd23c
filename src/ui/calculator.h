// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// The desktop's calculator, which the lab's "Калькулятор" starts.
namespace lab::platform {

// Desktop calculators tried in this order when no desktop entry names one.
QStringList calculator_candidates();

// The XDG data folders in the order they are searched: $XDG_DATA_HOME (~/.local/share), then
// $XDG_DATA_DIRS (/usr/local/share:/usr/share). Relative paths are ignored, as XDG says.
QStringList xdg_data_dirs(const QProcessEnvironment &environment);

// What a desktop entry's Exec line needs besides itself.
struct ExecContext
{
    QString icon;          // the Icon key, for %i
    QString name;          // the translated Name, for %c
    QString entryLocation; // the entry's own file, for %k
};

// The arguments of a desktop entry's Exec value (already read as a string value, with its \s,
// \n, \t, \r and \\ escapes undone), split and unquoted by the rules of the desktop entry
// format, field codes expanded with no files or URLs. Nothing when the line is malformed: an
// unclosed quote, a bad escape, an unknown field code, no program.
std::optional<QStringList> exec_arguments(const QString &exec, const ExecContext &context);

// A calculator the desktop offers: its entry's file and the command to run, program first
// (an absolute path), with the working folder its Path key names, if any.
struct DesktopCalculator
{
    QString entry;
    QStringList command;
    QString workingDirectory;
};

// The first application in the XDG data folders' applications/ subfolders whose Categories
// include Calculator and which can start here: of type Application, not Hidden (which also hides
// an entry of the same id further on), not NoDisplay (menus do not show it either), shown in
// this desktop (OnlyShowIn, NotShowIn), not for a terminal, its TryExec and program found.
std::optional<DesktopCalculator> find_desktop_calculator(const QProcessEnvironment &environment);

// Starts the desktop's calculator, detached and without a shell, in the desktop's own
// environment: the one find_desktop_calculator() names, otherwise the first of
// calculator_candidates() on PATH, with no arguments. Returns false, and does nothing else, when
// none could start.
bool start_calculator();

} // namespace lab::platform
