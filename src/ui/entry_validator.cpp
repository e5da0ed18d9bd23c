// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/entry_validator.h"

#include <utility>

namespace lab {

QChar decimal_key(QChar key, const QString &text)
{
    if (key == QLatin1Char('\b') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return key;
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        return text.contains(QLatin1Char(',')) ? QChar() : QChar(QLatin1Char(','));
    return {};
}

EntryValidator::EntryValidator(KeyRule rule, QObject *parent)
    : QValidator(parent)
    , m_rule(rule)
{
}

QValidator::State EntryValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos) // each character keeps its place
    constexpr QChar comma = u',';
    // Each character against an empty text, so that a long text costs no more than its length;
    // the commas are counted here instead.
    const QString empty;
    qsizetype commas = 0;
    QString taken;
    taken.reserve(input.size());
    for (const QChar typed : std::as_const(input)) {
        // Swallowed (null) and control characters such as backspace are not printable.
        const QChar key = m_rule(typed, empty);
        if (!key.isPrint() || (key == comma && ++commas > 1))
            return Invalid;
        taken.append(key);
    }
    input = taken;
    return Acceptable;
}

} // namespace lab
