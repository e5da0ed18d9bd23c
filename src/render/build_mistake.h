// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the program brings with it (its tables, pictures and translations) is made by its build:
// a mistake there is no state to run the lab in, so the start stops by Qt's fatal path with a
// message that names it. What the desktop brings, such as Qt's own translations, may be
// missing; the lab then does without it, silently. Nothing is thrown into the event loop.
namespace lab {

[[noreturn]] inline void stop_on_build_mistake(const QString &what)
{
    qFatal("%s", qUtf8Printable(what));
}

// Stops the start when a table has mistakes, naming the table and each of them.
inline void stop_on_mistakes(const char *table, const QStringList &mistakes)
{
    if (!mistakes.isEmpty())
        stop_on_build_mistake(QStringLiteral("mistakes in %1: %2")
                .arg(QString::fromUtf8(table), mistakes.join(QStringLiteral("; "))));
}

} // namespace lab
