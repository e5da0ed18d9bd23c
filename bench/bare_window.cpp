// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for start-up: a window of the lab's size with one label and one button, in the same
// style. It runs until its window is closed, as the lab does.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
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
    return application.exec();
}
