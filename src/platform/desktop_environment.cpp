// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop_environment.h"

#include <map>

namespace lab::platform {

namespace {

// The environment is the process's, so the record of its desktop values is too.
std::map<QByteArray, std::optional<QByteArray>> &desktopValues()
{
    static std::map<QByteArray, std::optional<QByteArray>> values;
    return values;
}

} // namespace

void change_for_the_lab(const EnvironmentChanges &changes)
{
    for (const auto &[name, value] : changes) {
        // Recorded before the change below, and only once: try_emplace keeps the first entry. If
        // QT_QPA_PLATFORM starts unset and becomes "xcb", its record stays nullopt through later
        // changes. A variable set to an empty value is recorded as empty, not as unset.
        desktopValues().try_emplace(name,
            qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                            : std::nullopt);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
}

EnvironmentChanges back_to_the_desktop()
{
    // A copy, sorted by name rather than by time of change; the record itself stays.
    return {desktopValues().begin(), desktopValues().end()};
}

QProcessEnvironment desktop_environment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The snapshot already holds the lab's values, so the recorded ones overwrite them, and
    // nullopt removes the variable.
    for (const auto &[name, value] : desktopValues()) {
        const QString key = QString::fromLatin1(name);
        if (value)
            environment.insert(key, QString::fromLocal8Bit(*value));
        else
            environment.remove(key);
    }
    return environment;
}

} // namespace lab::platform
