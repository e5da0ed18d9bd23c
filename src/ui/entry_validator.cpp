// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/entry_validator.h"

#include <algorithm>
#include <utility>

namespace lab {

namespace {

constexpr QChar comma = u',';
constexpr QChar point = u'.';

bool separator(QChar c)
{
    return c == comma || c == point;
}

QChar key_with_separator(QChar key, const QString &text, QChar written)
{
    if (key == QLatin1Char('\b') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return key;
    // Either separator counts as the one a number has: a text set from outside may hold the
    // other.
    if (separator(key))
        return std::any_of(text.begin(), text.end(), separator) ? QChar() : written;
    return {};
}

} // namespace

QChar decimal_comma_key(QChar key, const QString &text)
{
    return key_with_separator(key, text, comma);
}

QChar decimal_point_key(QChar key, const QString &text)
{
    return key_with_separator(key, text, point);
}

EntryValidator::KeyRule decimal_key(QChar separator)
{
    return separator == point ? &decimal_point_key : &decimal_comma_key;
}

EntryValidator::EntryValidator(KeyRule rule, QObject *parent)
    : QValidator(parent)
    , m_rule(rule)
{
}

QValidator::State EntryValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos) // each character keeps its place
    // Each character against an empty text, so that a long text costs no more than its length;
    // the separators are counted here instead.
    const QString empty;
    qsizetype separators = 0;
    QString taken;
    taken.reserve(input.size());
    for (const QChar typed : std::as_const(input)) {
        // Swallowed (null) and control characters such as backspace are not printable.
        const QChar key = m_rule(typed, empty);
        if (!key.isPrint() || (separator(key) && ++separators > 1))
            return Invalid;
        taken.append(key);
    }
    input = taken;
    return Acceptable;
}

} // namespace lab
