// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/meter_description.h"

#include <QCoreApplication>
#include <cmath>

namespace lab {

int division_tenths(int offset)
{
    // Pixels per ampere are the needle's scale over the source's volts; a division is the full
    // scale's amperes over the divisions.
    const double pixels_per_division = static_cast<double>(needle_scale) / source_volts
        * meter_full_scale_amperes / meter_divisions;
    return static_cast<int>(std::lround(10.0 * offset / pixels_per_division));
}

QString divisions_text(int tenths, QChar separator)
{
    if (tenths % 10 != 0) {
        // A fraction takes the genitive singular in Russian: 13,2 деления, 0,5 деления.
        return QCoreApplication::translate("LabWindow", "%1 деления")
            .arg(QStringLiteral("%1%2%3").arg(tenths / 10).arg(separator).arg(tenths % 10));
    }
    // Russian chooses among three forms by the last digits; the translations choose by the
    // plural forms of their own language.
    const int whole = tenths / 10;
    const int last = whole % 10;
    const int lastTwo = whole % 100;
    if (last == 1 && lastTwo != 11)
        return QCoreApplication::translate("LabWindow", "%n деление", nullptr, whole);
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return QCoreApplication::translate("LabWindow", "%n деления", nullptr, whole);
    return QCoreApplication::translate("LabWindow", "%n делений", nullptr, whole);
}

QString meter_scale_text(QChar separator)
{
    return QCoreApplication::translate("LabWindow", "Шкала от 0 до %1 А: %2, числа 0, 1 и 2.")
        .arg(meter_full_scale_amperes)
        .arg(divisions_text(10 * meter_divisions, separator));
}

QString needle_position_text(bool moving, int tenths, QChar separator)
{
    if (moving)
        return QCoreApplication::translate("LabWindow", "Стрелка движется.");
    if (tenths == 0)
        return QCoreApplication::translate("LabWindow", "Стрелка на нуле.");
    return QCoreApplication::translate("LabWindow", "Стрелка на %1 от нуля.")
        .arg(divisions_text(tenths, separator));
}

} // namespace lab
