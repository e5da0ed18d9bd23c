// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCoreApplication;
class QWidget;

// The few services the lab asks of the desktop: the platform it runs on, message boxes, the error
// report, the application's title, the calculator and Qt's own texts in Russian.
namespace lab::platform {

// What the lab draws on, chosen from the environment before the application is made.
enum class Desktop {
    // No X server, no Wayland compositor, no platform asked for: the lab cannot start.
    None,
    // Whatever Qt picks: an X11 desktop, or a platform somebody named in QT_QPA_PLATFORM.
    AsQtChooses,
    // X11 through XWayland: on a Wayland desktop that leaves window frames to the programs,
    // the desktop's own window manager frames the window, and knows it cannot grow.
    XWayland,
    // Wayland, framed by the compositor or not at all. Qt's own frame always offers to maximize.
    Wayland,
};

// What only a look at the desktop can tell; asked for only on a Wayland desktop.
struct WaylandFacts
{
    bool compositorFramesWindows = false; // it offers server-side decorations
    bool qtPluginInstalled = false;       // Qt's Wayland platform plugin (Debian's qt6-wayland)
};

Desktop choose_desktop(
    const QProcessEnvironment &environment, const std::function<WaylandFacts()> &lookAtWayland);

// The facts of the Wayland compositor WAYLAND_DISPLAY names.
WaylandFacts look_at_wayland();

// The line printed when there is nothing to draw on, in Russian and English.
QString no_desktop_message();

// Sets what `desktop` needs before the application is made. Programs the lab starts get the
// desktop's own environment back (desktop_environment()).
void prepare_desktop(Desktop desktop);

// Changes to environment variables, in order: a value, or nothing to unset it.
using EnvironmentChanges = std::vector<std::pair<QByteArray, std::optional<QByteArray>>>;

// What makes the C library's character type C.UTF-8 where the environment chose no locale for
// it (nothing, "C" or "POSIX"): what Qt switches to itself when the application is made, with a
// warning on every start. Every other category stays as it was, the languages among them; a
// locale the environment chose stays too, UTF-8 or not. Nothing when there is nothing to change.
EnvironmentChanges utf8_character_type(const QProcessEnvironment &environment);

// Makes the changes of utf8_character_type() before the application is made, when the C library
// has C.UTF-8. Programs the lab starts get the desktop's own values back (desktop_environment()).
void prepare_locale();

// This process's environment with the desktop's own values of what prepare_desktop() and
// prepare_locale() changed.
QProcessEnvironment desktop_environment();

// Turns Qt's abort when no platform can start into no_desktop_message() and exit status 1, for
// the lifetime of the object: Qt's own reasons, printed before, stay.
class FatalPlatformGuard
{
public:
    FatalPlatformGuard();
    ~FatalPlatformGuard();
    FatalPlatformGuard(const FatalPlatformGuard &) = delete;
    FatalPlatformGuard &operator=(const FatalPlatformGuard &) = delete;
};

// The title made from a program file's name: up to its first full stop, every letter after
// the first in lower case ("AMPERMETR.EXE" gives "Ampermetr").
QString title_from_file_name(const QString &fileName);

// The title of this process, made from its own program file.
QString application_title();

// A plain modal message: no icon, one OK button, the application's title, centred on the screen.
void show_message(const QString &text);

// The report for an error raised inside a handler: error icon, one OK button, the text followed
// by a full stop. Returns when the pupil has closed it.
void report_error(QWidget *parent, const QString &text);

// The error a reading that is not a number raises.
QString conversion_error(const QString &text);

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

// Makes every text Qt draws itself (context menus, standard buttons) Russian, whatever the
// locale, from Qt's translations in `directory` (Qt's own folder when empty). Returns false, and
// leaves Qt's English texts, when they are not there.
bool install_qt_russian(QCoreApplication &application, const QString &directory = {});

} // namespace lab::platform
