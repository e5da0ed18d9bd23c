// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The lab's message boxes.
namespace lab::platform {

// A modal message under `title` with one OK button, centred on the window. It opens and returns
// at once; the window takes no input until the pupil closes it.
void show_message(QWidget *window, const QString &title, const QString &text,
    QMessageBox::Icon icon = QMessageBox::NoIcon);

} // namespace lab::platform
