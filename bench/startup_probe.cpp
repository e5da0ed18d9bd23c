// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the lab window exactly as the program does and ends once its first frame is on screen;
// timed as a whole process by bench/startup.sh.
#include "first_frame.h"
#include "ui/mainUnit.h"

#include <QApplication>
#include <QElapsedTimer>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication application(argc, argv);
    application.setStyle(QStringLiteral("Fusion"));
    TForm1 Form1;
    Form1.show();
    const probe::FirstFrameExit frame(Form1, sinceMain);
    const int code = application.exec();
    probe::report(frame);
    return code;
}
