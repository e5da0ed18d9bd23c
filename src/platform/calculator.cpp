// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/calculator.h"

#include "platform/desktop_environment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <cstdio>
#include <gio/gdesktopappinfo.h>
#include <memory>
#include <optional>
#include <type_traits>

namespace lab::platform {

namespace {

// GIO is loaded when the calculator is first asked for, not with the program: a start does not
// pay for the library and what it loads, and a system without it keeps the list of programs.
struct Gio
{
    // decltype takes only the type from GIO's headers, so naming a function here does not make the
    // program link to it. The pointers stay null until load_gio() fills them.
    decltype(&g_desktop_app_info_new_from_filename) new_from_filename = nullptr;
    decltype(&g_desktop_app_info_get_is_hidden) get_is_hidden = nullptr;
    decltype(&g_desktop_app_info_get_string_list) get_string_list = nullptr;
    decltype(&g_desktop_app_info_get_boolean) get_boolean = nullptr;
    decltype(&g_desktop_app_info_get_filename) get_filename = nullptr;
    decltype(&g_app_info_should_show) should_show = nullptr;
    decltype(&g_app_info_launch) launch = nullptr;
    decltype(&g_app_launch_context_new) context_new = nullptr;
    decltype(&g_app_launch_context_setenv) setenv = nullptr;
    decltype(&g_app_launch_context_unsetenv) unsetenv = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_strfreev) strfreev = nullptr;
    decltype(&g_clear_error) clear_error = nullptr;
};

std::optional<Gio> load_gio()
{
    QLibrary library(QStringLiteral("gio-2.0"), 0);
    // GLib's type system is not made to be unloaded.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load())
        return std::nullopt;
    Gio gio;
    // One missing symbol turns this false for good, although the remaining ones are still looked
    // up.
    bool complete = true;
    const auto resolve = [&](auto &function, const char *name) {
        function
            = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        complete = complete && function != nullptr;
    };
    resolve(gio.new_from_filename, "g_desktop_app_info_new_from_filename");
    resolve(gio.get_is_hidden, "g_desktop_app_info_get_is_hidden");
    resolve(gio.get_string_list, "g_desktop_app_info_get_string_list");
    resolve(gio.get_boolean, "g_desktop_app_info_get_boolean");
    resolve(gio.get_filename, "g_desktop_app_info_get_filename");
    resolve(gio.should_show, "g_app_info_should_show");
    resolve(gio.launch, "g_app_info_launch");
    resolve(gio.context_new, "g_app_launch_context_new");
    resolve(gio.setenv, "g_app_launch_context_setenv");
    resolve(gio.unsetenv, "g_app_launch_context_unsetenv");
    // The g_object_, g_strfreev and g_clear_error symbols belong to libraries GIO depends on;
    // looking a name up through GIO's handle searches those too.
    resolve(gio.unref, "g_object_unref");
    resolve(gio.strfreev, "g_strfreev");
    resolve(gio.clear_error, "g_clear_error");
    // A partly filled table is refused, so whoever holds a Gio may call its pointers without
    // testing them.
    if (!complete)
        return std::nullopt;
    return gio;
}

// The deleter carries the function pointer because g_object_unref is known only at run time.
// unique_ptr does not call it for a null object.
struct Unref
{
    decltype(&g_object_unref) unref;
    void operator()(gpointer object) const { unref(object); }
};
// Frees the strings together with the array that holds them.
struct FreeStrings
{
    decltype(&g_strfreev) strfreev;
    void operator()(gchar **strings) const { strfreev(strings); }
};
using AppInfo = std::unique_ptr<GDesktopAppInfo, Unref>;

// A desktop entry is an application's entry: the interface's pointer is the object's own.
GAppInfo *as_app_info(GDesktopAppInfo *info)
{
    // A plain cast, since GLib's checking cast macro would call type functions that the program
    // does not link to.
    return reinterpret_cast<GAppInfo *>(info);
}

// Accepts an entry that lists the category, is to be shown on the current desktop and does not ask
// for a terminal. The category is tested first, so the other two questions are put only to
// calculators.
bool isCalculator(const Gio &gio, GDesktopAppInfo *info)
{
    const std::unique_ptr<gchar *, FreeStrings> categories(
        gio.get_string_list(info, "Categories", nullptr), FreeStrings{gio.strfreev});
    const auto named = [&] {
        // The list is null when the entry has no Categories key and otherwise ends with a null
        // pointer; the loop condition covers both.
        for (gchar **category = categories.get(); category && *category; ++category) {
            if (qstrcmp(*category, "Calculator") == 0)
                return true;
        }
        return false;
    };
    return named() && gio.should_show(as_app_info(info)) && !gio.get_boolean(info, "Terminal");
}

// Walks the data directories in order of precedence and returns the first entry that qualifies, or
// null. The caller owns the result.
AppInfo findCalculator(const Gio &gio)
{
    // File ids already met. An entry in an earlier directory masks one with the same id in a later
    // directory, even if the earlier one turns out to be unusable.
    QSet<QString> seen;
    for (const auto dirs = xdg_data_dirs(QProcessEnvironment::systemEnvironment());
        const QString &dir : dirs) {
        const QString applications = dir + QStringLiteral("/applications");
        QStringList files;
        QDirIterator it(applications, {QStringLiteral("*.desktop")}, QDir::Files,
            QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext())
            files << QDir(applications).relativeFilePath(it.next());
        // Directory iteration has no fixed order; sorting makes the choice among several
        // calculators repeatable.
        files.sort();
        for (const QString &relative : std::as_const(files)) {
            // The id is the path below applications with dashes for slashes: "kde/calc.desktop"
            // becomes "kde-calc.desktop" and clashes with a file of that name. The copy leaves the
            // relative path intact for opening the file.
            const QString id = QString(relative).replace(u'/', u'-');
            if (seen.contains(id))
                continue;
            // Claimed before the file is examined: a user's entry with Hidden=true must also
            // suppress the system's entry of the same id.
            seen.insert(id);
            const QString file = applications + u'/' + relative;
            // GIO opens what it is given, and opening a FIFO that nobody writes to waits for
            // good; links count for where they lead.
            if (!QFileInfo(file).isFile())
                continue;
            AppInfo info(
                gio.new_from_filename(QFile::encodeName(file).constData()), Unref{gio.unref});
            if (!info || gio.get_is_hidden(info.get()))
                continue;
            if (isCalculator(gio, info.get()))
                return info;
        }
    }
    return AppInfo(nullptr, Unref{gio.unref});
}

// What the lab changed for itself goes back to the desktop's values in the program's environment.
std::unique_ptr<GAppLaunchContext, Unref> desktopLaunchContext(const Gio &gio)
{
    std::unique_ptr<GAppLaunchContext, Unref> context(gio.context_new(), Unref{gio.unref});
    // An entry without a value means the variable must be absent, which is not the same as being
    // set to an empty string.
    for (const auto &[name, value] : back_to_the_desktop()) {
        if (value)
            gio.setenv(context.get(), name.constData(), value->constData());
        else
            gio.unsetenv(context.get(), name.constData());
    }
    return context;
}

// Starts the entry without files to open. On failure it reports to stderr and returns false, so
// that start_calculator() can go on to its list of names.
bool launch(const Gio &gio, GDesktopAppInfo *info)
{
    const auto context = desktopLaunchContext(gio);
    // GLib requires the error pointer to be null before the call.
    GError *error = nullptr;
    if (gio.launch(as_app_info(info), nullptr, context.get(), &error))
        return true;
    const QString file = QFile::decodeName(gio.get_filename(info));
    // The message is copied before clear_error() frees the error it belongs to.
    const QString reason = error ? QString::fromUtf8(error->message) : QString();
    gio.clear_error(&error);
    // Both texts go through one arg() call, which substitutes in a single pass: a "%2" inside the
    // file name would stay as it is.
    std::fprintf(stderr, "%s\n",
        qPrintable(QStringLiteral("Измерение силы тока амперметром: калькулятор рабочего стола "
                                  "(%1) не запустился: %2. The desktop's calculator (%1) did "
                                  "not start: %2.")
                .arg(file, reason)));
    return false;
}

} // namespace

// Answers without searching, so start_calculator() may still return false after a true here.
bool starts_programs()
{
    return true;
}

QStringList calculator_candidates()
{
    // The order is the order of preference: start_calculator() stops at the first that starts.
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
        QStringLiteral("qalculate-qt"), QStringLiteral("qalculate-gtk"),
        QStringLiteral("galculator"), QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
}

// The user's directory comes first, then the system's, and findCalculator() relies on that
// precedence. With only HOME=/home/u set, the result is /home/u/.local/share, /usr/local/share,
// /usr/share.
QStringList xdg_data_dirs(const QProcessEnvironment &environment)
{
    QStringList dirs;
    const QString home = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (QDir::isAbsolutePath(home))
        dirs << home;
    else if (const QString user = environment.value(QStringLiteral("HOME")); !user.isEmpty())
        dirs << user + QStringLiteral("/.local/share");
    QStringList system;
    // An unset variable splits into one empty string, which is not an absolute path and is dropped
    // like relative ones.
    for (const auto listed = environment.value(QStringLiteral("XDG_DATA_DIRS")).split(u':');
        const QString &dir : listed) {
        if (QDir::isAbsolutePath(dir))
            system << dir;
    }
    // The defaults step in only when no absolute path is left; a single valid one keeps them out.
    if (system.isEmpty())
        system = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    return dirs + system;
}

// Makes the same search as start_calculator() but starts nothing; the path is that of the entry
// file, not of the program.
std::optional<QString> desktop_calculator_entry()
{
    const std::optional<Gio> gio = load_gio();
    if (!gio)
        return std::nullopt;
    if (const AppInfo info = findCalculator(*gio))
        return QFile::decodeName(gio->get_filename(info.get()));
    return std::nullopt;
}

bool start_calculator()
{
    if (const std::optional<Gio> gio = load_gio()) {
        // Only the first matching entry is tried. If it fails to launch, control falls through to
        // the names below, as it does without GIO.
        if (const AppInfo info = findCalculator(*gio); info && launch(*gio, info.get()))
            return true;
    }
    QProcess process;
    // A detached child gets this environment instead of inheriting the lab's own.
    process.setProcessEnvironment(desktop_environment());
    for (const auto names = calculator_candidates(); const QString &name : names) {
        // Empty when the name is not found on the PATH, which is normal for most of the list.
        const QString program = QStandardPaths::findExecutable(name);
        if (program.isEmpty())
            continue;
        // Started straight from its name: nothing reaches a shell.
        process.setProgram(program);
        // The program runs on independently of this QProcess object. A failed start moves on to
        // the next name, with the same object and environment.
        if (process.startDetached())
            return true;
    }
    return false;
}

} // namespace lab::platform
