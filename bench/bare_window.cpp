// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for start-up: a window of the lab's size with one label and one button, in the same
// style, ending at the same point as the lab probe.
#include "first_frame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication application(argc, argv);
    application.setStyle(QStringLiteral("Fusion"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(992, 669);
    auto *label = new QLabel(QStringLiteral("Лабораторная работа"), &window);
    label->setGeometry(144, 16, 215, 24);
    auto *button = new QPushButton(QStringLiteral("Закрыть"), &window);
    button->setGeometry(840, 632, 120, 25);
    window.show();
    const probe::FirstFrameExit frame(window, sinceMain);
    const int code = application.exec();
    probe::report(frame);
    return code;
}
