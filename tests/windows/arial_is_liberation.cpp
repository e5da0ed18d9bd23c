// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into the Windows build's test programs that draw. Under Wine, Qt's offscreen platform
// knows only the fonts of the folder QT_QPA_FONTDIR names, Liberation's, and none of them is
// called Arial: Liberation Sans has Arial's metrics, as fontconfig says on Linux and Windows'
// own Arial gives the program itself.

#include <QCoreApplication>
#include <QFont>

namespace {

void arialIsLiberationSans()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(arialIsLiberationSans)
