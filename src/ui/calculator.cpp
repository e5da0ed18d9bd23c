// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/calculator.h"

#include "ui/desktop_environment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <cstdio>
#include <gio/gdesktopappinfo.h>
#include <memory>

namespace lab::platform {

namespace {

// GObject references and string arrays go back through GLib's own functions, so the smart pointers
// below need these deleters; a null pointer never reaches them.
struct Unref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct FreeStrings
{
    void operator()(gchar **strings) const { g_strfreev(strings); }
};
using AppInfo = std::unique_ptr<GDesktopAppInfo, Unref>;

// True for an entry that lists Calculator among its categories, that this desktop shows in its
// menus and that does not ask for a terminal.
bool isCalculator(GDesktopAppInfo *info)
{
    // Null when the entry has no Categories key; the loop below then has nothing to walk and the
    // entry is turned down.
    const std::unique_ptr<gchar *, FreeStrings> categories(
        g_desktop_app_info_get_string_list(info, "Categories", nullptr));
    const auto named = [&] {
        for (gchar **category = categories.get(); category && *category; ++category) {
            if (qstrcmp(*category, "Calculator") == 0)
                return true;
        }
        return false;
    };
    return named() && g_app_info_should_show(G_APP_INFO(info))
        && !g_desktop_app_info_get_boolean(info, "Terminal");
}

// Walks the data folders in order of precedence and returns the first fitting entry, owned by the
// caller, or null when none fits.
AppInfo findCalculator()
{
    QSet<QString> seen;
    for (const auto dirs = xdg_data_dirs(QProcessEnvironment::systemEnvironment());
         const QString &dir : dirs) {
        const QString applications = dir + QStringLiteral("/applications");
        QStringList files;
        QDirIterator it(applications, {QStringLiteral("*.desktop")}, QDir::Files,
            QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext())
            files << QDir(applications).relativeFilePath(it.next());
        // The iterator promises no order; sorting makes the same files give the same choice each
        // time.
        files.sort();
        for (const QString &relative : std::as_const(files)) {
            // The id is the path below applications/ with dashes for slashes: kde/calc.desktop
            // becomes kde-calc.desktop, the same id as a file of that name directly in the folder.
            const QString id = QString(relative).replace(u'/', u'-');
            if (seen.contains(id))
                continue;
            // Taken before the entry is examined, so one that is hidden or does not load still
            // masks its namesakes in later folders.
            seen.insert(id);
            const QString file = applications + u'/' + relative;
            // GIO opens what it is given, and opening a FIFO that nobody writes to waits for
            // good; links count for where they lead.
            if (!QFileInfo(file).isFile())
                continue;
            // Null when the file is no usable application entry. A Hidden one does load, hence the
            // separate test.
            AppInfo info(g_desktop_app_info_new_from_filename(QFile::encodeName(file).constData()));
            if (!info || g_desktop_app_info_get_is_hidden(info.get()))
                continue;
            if (isCalculator(info.get()))
                return info;
        }
    }
    return {};
}

// What the lab changed for itself goes back to the desktop's values in the program's environment.
std::unique_ptr<GAppLaunchContext, Unref> desktopLaunchContext()
{
    std::unique_ptr<GAppLaunchContext, Unref> context(g_app_launch_context_new());
    for (const auto &[name, value] : back_to_the_desktop()) {
        // No value means the variable has to be absent for the calculator, which is not the same
        // as empty.
        if (value)
            g_app_launch_context_setenv(context.get(), name.constData(), value->constData());
        else
            g_app_launch_context_unsetenv(context.get(), name.constData());
    }
    return context;
}

// Starts the entry with no files to open. A failure is reported on stderr and returned as false,
// which lets the caller go on to the fallback names.
bool launch(GDesktopAppInfo *info)
{
    const auto context = desktopLaunchContext();
    GError *error = nullptr;
    if (g_app_info_launch(G_APP_INFO(info), nullptr, context.get(), &error))
        return true;
    const QString file = QFile::decodeName(g_desktop_app_info_get_filename(info));
    // Copied out before the error is freed.
    const QString reason = error ? QString::fromUtf8(error->message) : QString();
    g_clear_error(&error);
    std::fprintf(stderr, "%s\n",
        qPrintable(QStringLiteral("Измерение силы тока амперметром: калькулятор рабочего стола "
                                  "(%1) не запустился: %2. The desktop's calculator (%1) did "
                                  "not start: %2.")
                       .arg(file, reason)));
    return false;
}

} // namespace

QStringList calculator_candidates()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("calc.exe")};
#else
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
        QStringLiteral("qalculate-qt"), QStringLiteral("qalculate-gtk"),
        QStringLiteral("galculator"), QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
#endif
}

QStringList xdg_data_dirs(const QProcessEnvironment &environment)
{
    QStringList dirs;
    const QString home = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (QDir::isAbsolutePath(home))
        dirs << home;
    else if (const QString user = environment.value(QStringLiteral("HOME")); !user.isEmpty())
        dirs << user + QStringLiteral("/.local/share");
    QStringList system;
    // Unset or empty, the variable splits into one empty string, which is not absolute, so the
    // defaults below apply. With "/opt/share:share" only /opt/share is kept.
    for (const auto listed = environment.value(QStringLiteral("XDG_DATA_DIRS")).split(u':');
         const QString &dir : listed) {
        if (QDir::isAbsolutePath(dir))
            system << dir;
    }
    if (system.isEmpty())
        system = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    return dirs + system;
}

std::optional<QString> desktop_calculator_entry()
{
    if (const AppInfo info = findCalculator())
        return QFile::decodeName(g_desktop_app_info_get_filename(info.get()));
    return std::nullopt;
}

bool start_calculator()
{
    // Only the first fitting entry is tried; if it fails to launch, the search does not resume and
    // the plain program names follow.
    if (const AppInfo info = findCalculator(); info && launch(info.get()))
        return true;
    QProcess process;
    // Set once, for every candidate the loop tries.
    process.setProcessEnvironment(desktop_environment());
    for (const auto names = calculator_candidates(); const QString &name : names) {
        const QString program = QStandardPaths::findExecutable(name);
        if (program.isEmpty())
            continue;
        // Started straight from its name: nothing reaches a shell.
        process.setProgram(program);
        if (process.startDetached())
            return true;
    }
    return false;
}

} // namespace lab::platform
