// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the lab's page is measured against: a bare Qt for WebAssembly window, one label and one
// button, built with the same Qt and options, marking its first frame the same way.
#include "platform/web_first_frame.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Hello"), &window));
    layout->addWidget(new QPushButton(QStringLiteral("OK"), &window));
    new lab::web::FirstFrameMark(window);
    window.show();
    return application.exec();
}
