// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/calculator.h"

// The other Windows headers need the types of windows.h.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace lab::platform {

bool starts_programs()
{
    return true;
}

QStringList calculator_candidates()
{
    return {QStringLiteral("calc.exe")};
}

bool start_calculator()
{
    // The shell finds it where Windows keeps it (App Paths, the system folder, PATH). The lab's
    // scale settings in its environment mean nothing to a program that is not Qt's.
    for (const auto names = calculator_candidates(); const QString &name : names) {
        const std::wstring file = name.toStdWString();
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        // No message box of the shell's: the lab answers for itself.
        info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
        info.lpVerb = L"open";
        info.lpFile = file.c_str();
        info.nShow = SW_SHOWNORMAL;
        if (ShellExecuteExW(&info))
            return true;
    }
    return false;
}

} // namespace lab::platform
