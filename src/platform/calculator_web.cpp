// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/calculator.h"

namespace lab::platform {

// A page cannot start a program on the pupil's device.
QStringList calculator_candidates()
{
    return {};
}

bool start_calculator()
{
    return false;
}

bool starts_programs()
{
    return false;
}

} // namespace lab::platform
