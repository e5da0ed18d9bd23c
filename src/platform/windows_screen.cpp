// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windows_screen.h"

// The other Windows headers need the types of windows.h.
// clang-format off
#include <windows.h>
#include <shellscalingapi.h>
// clang-format on

namespace lab::screen {

namespace {

QRect rect(const RECT &r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

BOOL CALLBACK addName(HMONITOR monitor, HDC, LPRECT, LPARAM names)
{
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        // Qt names a screen by its device and puts the primary first.
        const QString name = QString::fromWCharArray(info.szDevice);
        auto *list = reinterpret_cast<QStringList *>(names);
        if (info.dwFlags & MONITORINFOF_PRIMARY)
            list->prepend(name);
        else
            list->append(name);
    }
    return TRUE;
}

} // namespace

std::optional<ScreenFacts> windows_screen()
{
    // Fails when a manifest or Qt has already chosen, which is the same choice.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (primary == nullptr || !GetMonitorInfoW(primary, &info))
        return std::nullopt;
    ScreenFacts screen;
    screen.geometry = rect(info.rcMonitor);
    screen.workArea = rect(info.rcWork);
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (SUCCEEDED(GetDpiForMonitor(primary, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
        screen.dpi = int(dpiX);
    // Qt frames a window that may change its size this way, whatever its buttons.
    RECT framed{0, 0, 0, 0};
    if (AdjustWindowRectExForDpi(
            &framed, WS_OVERLAPPEDWINDOW, FALSE, 0, screen.dpi > 0 ? screen.dpi : 96))
        screen.frame = QMargins(-framed.left, -framed.top, framed.right, framed.bottom);
    EnumDisplayMonitors(nullptr, nullptr, addName, reinterpret_cast<LPARAM>(&screen.names));
    return screen;
}

} // namespace lab::screen
