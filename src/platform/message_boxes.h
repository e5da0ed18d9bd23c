// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// The lab's message boxes.
namespace lab::platform {

// A modal message under `title` with one OK button, centred on the window. It opens and returns
// at once; the window takes no input until the pupil closes it.
void show_message(QWidget *window, const QString &title, const QString &text,
    QMessageBox::Icon icon = QMessageBox::NoIcon);

// A modal question with two buttons, the safe answer (`keep`) the default one, which Escape and
// closing the box give too. It opens and returns at once; `confirmed` runs only after the pupil
// presses `proceed`.
void ask(QWidget *window, const QString &title, const QString &text, const QString &proceed,
    const QString &keep, std::function<void()> confirmed);

} // namespace lab::platform
