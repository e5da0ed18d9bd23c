// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <string>

// Numbers in the window are written as the lab's language writes them; the bench keeps them with
// a comma. These convert at the window's border.
namespace lab {

// The decimal separator of `language` ("en", "ru"), as Qt's locale of that language has it: the
// point, or else the comma, which the answer fields also write for a language whose numbers take
// another mark. The machine's own locale plays no part: the lab's language decides.
QChar decimal_separator(const QString &language);

// A number as the bench keeps it ("0,05"), written with `separator`.
QString shown_decimal(const std::string &kept, QChar separator);

// A field's text written with `separator`, as the bench takes it: with a comma.
std::string kept_decimal(const QString &shown, QChar separator);

} // namespace lab
