// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the application as its environment and command line say, each run a process of its own
// as the lab's start is (Qt reads some of the scale settings once per process), and prints on
// one line the primary screen's name, device pixel ratio and logical DPI. With --window it then
// shows the lab's window and adds whether the window, frame included, lies in the work area.
#include "ui/lab_window.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    const QApplication application(argc, argv);
    const QScreen *primary = QGuiApplication::primaryScreen();
    std::printf("%s %s %g", qPrintable(primary->name()),
        QByteArray::number(primary->devicePixelRatio(), 'g', 17).constData(),
        primary->logicalDotsPerInch());
    if (argc > 1 && std::strcmp(argv[1], "--window") == 0) {
        LabWindow form;
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return 2;
        std::printf(" %d", primary->availableGeometry().contains(form.frameGeometry()) ? 1 : 0);
    }
    std::printf("\n");
    return 0;
}
