// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiet_platform.h"

#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <unistd.h>

namespace lab::test {

// Any warning Qt prints during a test function fails it: a QPainter misuse or a bad connection
// cannot pass unseen. Only the notes of a headless session without a desktop are let through.
// Call in init(): the patterns last for one test function.
inline void fail_on_warnings()
{
    QStringList notes;
    for (const QString &note : platform_notes())
        notes << QRegularExpression::escape(note);
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!.*(%1)).*$").arg(notes.join(QLatin1Char('|'))),
            QRegularExpression::DotMatchesEverythingOption));
}

// What this process writes to its standard error while the object lives, up to lines().
class StandardError
{
public:
    StandardError()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardError() { restore(); }
    StandardError(const StandardError &) = delete;
    StandardError &operator=(const StandardError &) = delete;

    QStringList lines()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

// from, from + step, ... up to and including `to`.
inline QList<int> range(int from, int to, int step)
{
    QList<int> values;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step)
        values << v;
    return values;
}

// A needle move from `before` to `after` while it must come to rest at `rest`: it either comes
// closer, or overshoots by at most one step of 4 px. Never a swing away from the rest.
inline bool towardRest(int before, int after, int rest)
{
    return qAbs(after - rest) < qAbs(before - rest) || qAbs(after - rest) <= 4;
}

} // namespace lab::test
