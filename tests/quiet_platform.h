// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Notes that only the headless test platform or a session without a desktop prints: they say
// nothing about the lab.
inline const QStringList &platform_notes()
{
    static const QStringList notes{
        QStringLiteral("does not support propagateSizeHints"),
        QStringLiteral("XDG_RUNTIME_DIR"),
    };
    return notes;
}

inline bool platform_noise(const QString &message)
{
    for (const QString &note : platform_notes()) {
        if (message.contains(note))
            return true;
    }
    return false;
}
