// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/calculator.h"

#include "ui/desktop_environment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

namespace lab::platform {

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
    for (const QString &dir : environment.value(QStringLiteral("XDG_DATA_DIRS")).split(u':')) {
        if (QDir::isAbsolutePath(dir))
            system << dir;
    }
    if (system.isEmpty())
        system = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    return dirs + system;
}

namespace {

enum class Quoting { Outside, Inside };

// %f %F %u %U stand for files and URLs, none here; the deprecated ones expand to nothing.
bool expandsToNothing(QChar code)
{
    return QStringLiteral("fFuUdDnNvm").contains(code);
}

} // namespace

std::optional<QStringList> exec_arguments(const QString &exec, const ExecContext &context)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    // A field code that is a whole argument of its own may remove it or make two of it.
    bool onlyFieldCode = false;
    bool wholeIcon = false;
    Quoting quoting = Quoting::Outside;

    const auto finish = [&] {
        if (!inArgument)
            return;
        if (wholeIcon) {
            if (!context.icon.isEmpty())
                arguments << QStringLiteral("--icon") << context.icon;
        } else if (!(onlyFieldCode && current.isEmpty())) {
            arguments << current;
        }
        current.clear();
        inArgument = onlyFieldCode = wholeIcon = false;
    };

    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoting == Quoting::Inside) {
            if (c == u'"') {
                quoting = Quoting::Outside;
            } else if (c == u'\\') {
                // Only these may be escaped inside quotes.
                if (i + 1 >= exec.size() || !QStringLiteral("\"`$\\").contains(exec.at(i + 1)))
                    return std::nullopt;
                current += exec.at(++i);
            } else if (c == u'%') {
                if (i + 1 < exec.size() && exec.at(i + 1) == u'%')
                    ++i;
                current += c;
            } else {
                current += c;
            }
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\n') {
            finish();
            continue;
        }
        const bool starts = !inArgument;
        if (!inArgument) {
            inArgument = true;
            onlyFieldCode = true;
        }
        if (c == u'"') {
            quoting = Quoting::Inside;
            onlyFieldCode = false;
        } else if (c == u'%') {
            if (i + 1 >= exec.size())
                return std::nullopt;
            const QChar code = exec.at(++i);
            const bool alone = starts
                && (i + 1 >= exec.size() || QStringLiteral(" \t\n").contains(exec.at(i + 1)));
            if (code == u'%') {
                current += code;
                onlyFieldCode = false;
            } else if (code == u'i') {
                wholeIcon = alone;
            } else if (code == u'c') {
                current += context.name;
                onlyFieldCode = false;
            } else if (code == u'k') {
                current += context.entryLocation;
                onlyFieldCode = false;
            } else if (!expandsToNothing(code)) {
                return std::nullopt;
            }
        } else {
            current += c;
            onlyFieldCode = false;
        }
    }
    if (quoting == Quoting::Inside)
        return std::nullopt;
    finish();
    if (arguments.isEmpty() || arguments.front().isEmpty())
        return std::nullopt;
    return arguments;
}

namespace {

// The [Desktop Entry] group of a desktop entry file: its keys and string values, escapes undone.
using Entry = QHash<QString, QString>;

std::optional<QString> unescaped(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) != u'\\') {
            text += value.at(i);
            continue;
        }
        if (++i >= value.size())
            return std::nullopt;
        switch (value.at(i).unicode()) {
        case 's': text += u' '; break;
        case 'n': text += u'\n'; break;
        case 't': text += u'\t'; break;
        case 'r': text += u'\r'; break;
        case '\\': text += u'\\'; break;
        // Lists keep their escaped separators for the split.
        case ';': text += QStringLiteral("\\;"); break;
        default: return std::nullopt;
        }
    }
    return text;
}

std::optional<Entry> readEntry(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    Entry entry;
    bool inGroup = false;
    bool seenGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // The main group comes first; anything after it (actions) is not the entry.
            if (seenGroup && inGroup)
                break;
            inGroup = line == QLatin1String("[Desktop Entry]");
            seenGroup = true;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const std::optional<QString> value = unescaped(line.mid(equals + 1).trimmed());
        if (!value)
            return std::nullopt;
        entry.insert(key, *value);
    }
    if (!seenGroup || entry.isEmpty())
        return std::nullopt;
    return entry;
}

QStringList listValue(const Entry &entry, const QString &key)
{
    QStringList items;
    QString item;
    const QString value = entry.value(key);
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == u'\\' && i + 1 < value.size() && value.at(i + 1) == u';') {
            item += u';';
            ++i;
        } else if (value.at(i) == u';') {
            items << item;
            item.clear();
        } else {
            item += value.at(i);
        }
    }
    if (!item.isEmpty())
        items << item;
    return items;
}

bool isTrue(const Entry &entry, const QString &key)
{
    return entry.value(key) == QLatin1String("true");
}

// An absolute path that can run, or a name found on the given PATH.
QString executable(const QString &program, const QString &path)
{
    if (program.contains(u'/')) {
        const QFileInfo info(program);
        return info.isAbsolute() && info.isFile() && info.isExecutable() ? program : QString();
    }
    // An empty list would make Qt search this process's PATH instead.
    const QStringList dirs = path.split(u':', Qt::SkipEmptyParts);
    return dirs.isEmpty() ? QString() : QStandardPaths::findExecutable(program, dirs);
}

// The value of a localised key for the user's language, matching locales as desktop entries do.
QString localised(const Entry &entry, const QString &key)
{
    const QString locale = QLocale().name(); // lang_COUNTRY
    for (const QString &suffix : {locale, locale.section(u'_', 0, 0)}) {
        const QString value = entry.value(QStringLiteral("%1[%2]").arg(key, suffix));
        if (!value.isEmpty())
            return value;
    }
    return entry.value(key);
}

bool shownIn(const Entry &entry, const QStringList &desktops)
{
    const QStringList only = listValue(entry, QStringLiteral("OnlyShowIn"));
    const QStringList excluded = listValue(entry, QStringLiteral("NotShowIn"));
    const auto named = [&](const QStringList &list) {
        return std::any_of(desktops.begin(), desktops.end(),
            [&](const QString &desktop) { return list.contains(desktop); });
    };
    return (only.isEmpty() || named(only)) && !named(excluded);
}

std::optional<DesktopCalculator> calculatorOf(
    const Entry &entry, const QString &file, const QProcessEnvironment &environment)
{
    const QString path = environment.value(QStringLiteral("PATH"));
    if (entry.value(QStringLiteral("Type")) != QLatin1String("Application")
        || isTrue(entry, QStringLiteral("NoDisplay")) || isTrue(entry, QStringLiteral("Terminal"))
        || !listValue(entry, QStringLiteral("Categories")).contains(QStringLiteral("Calculator"))
        || !shownIn(entry,
            environment.value(QStringLiteral("XDG_CURRENT_DESKTOP"))
                .split(u':', Qt::SkipEmptyParts)))
        return std::nullopt;
    if (const QString tryExec = entry.value(QStringLiteral("TryExec"));
        !tryExec.isEmpty() && executable(tryExec, path).isEmpty())
        return std::nullopt;
    std::optional<QStringList> command = exec_arguments(entry.value(QStringLiteral("Exec")),
        {entry.value(QStringLiteral("Icon")), localised(entry, QStringLiteral("Name")), file});
    if (!command)
        return std::nullopt;
    const QString program = executable(command->front(), path);
    if (program.isEmpty())
        return std::nullopt;
    command->front() = program;
    return DesktopCalculator{file, *command, entry.value(QStringLiteral("Path"))};
}

} // namespace

std::optional<DesktopCalculator> find_desktop_calculator(const QProcessEnvironment &environment)
{
    // A desktop file id names one application however many folders hold it: the first wins,
    // even when it is Hidden, which is how a user deletes a system entry.
    QSet<QString> seen;
    for (const QString &dir : xdg_data_dirs(environment)) {
        const QString applications = dir + QStringLiteral("/applications");
        QStringList files;
        QDirIterator it(applications, {QStringLiteral("*.desktop")}, QDir::Files,
            QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext())
            files << QDir(applications).relativeFilePath(it.next());
        files.sort();
        for (const QString &relative : files) {
            const QString id = QString(relative).replace(u'/', u'-');
            if (seen.contains(id))
                continue;
            seen.insert(id);
            const QString file = applications + u'/' + relative;
            const std::optional<Entry> entry = readEntry(file);
            if (!entry || isTrue(*entry, QStringLiteral("Hidden")))
                continue;
            if (auto calculator = calculatorOf(*entry, file, environment))
                return calculator;
        }
    }
    return std::nullopt;
}

bool start_calculator()
{
    const QProcessEnvironment environment = desktop_environment();
    QProcess process;
    process.setProcessEnvironment(environment);
    // Started straight from its argument list: nothing in an entry reaches a shell.
    if (const std::optional<DesktopCalculator> calculator = find_desktop_calculator(environment)) {
        process.setProgram(calculator->command.front());
        process.setArguments(calculator->command.mid(1));
        if (QFileInfo(calculator->workingDirectory).isDir())
            process.setWorkingDirectory(calculator->workingDirectory);
        if (process.startDetached())
            return true;
        process.setWorkingDirectory({});
    }
    for (const QString &name : calculator_candidates()) {
        const QString program = QStandardPaths::findExecutable(name);
        if (program.isEmpty())
            continue;
        process.setProgram(program);
        process.setArguments({});
        if (process.startDetached())
            return true;
    }
    return false;
}

} // namespace lab::platform
