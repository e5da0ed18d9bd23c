// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/decimal_separator.h"

#include <QLocale>

namespace lab {

namespace {

constexpr QChar comma = u',';
constexpr QChar point = u'.';

} // namespace

QChar decimal_separator(const QString &language)
{
    // Built from the language's name alone, never QLocale::system(): a Russian lab on a desktop
    // whose numbers are English still writes a comma.
    return QLocale(language).decimalPoint() == QString(point) ? point : comma;
}

QString shown_decimal(const std::string &kept, QChar separator)
{
    return QString::fromStdString(kept).replace(comma, separator);
}

std::string kept_decimal(const QString &shown, QChar separator)
{
    return QString(shown).replace(separator, comma).toStdString();
}

} // namespace lab
