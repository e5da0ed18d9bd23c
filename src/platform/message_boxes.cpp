// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/message_boxes.h"

#include <QPushButton>
#include <utility>

namespace lab::platform {

void show_message(
    QWidget *window, const QString &title, const QString &text, QMessageBox::Icon icon)
{
    // Shown, not run: the handler goes on and the application's event loop stays the only one.
    // Application modal, so no input reaches the window until the pupil has answered.
    auto *box = new QMessageBox(icon, title, text, QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

void ask(QWidget *window, const QString &title, const QString &text, const QString &proceed,
    const QString &keep, std::function<void()> confirmed)
{
    auto *box = new QMessageBox(QMessageBox::Question, title, text, QMessageBox::NoButton, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    QPushButton *yes = box->addButton(proceed, QMessageBox::AcceptRole);
    QPushButton *no = box->addButton(keep, QMessageBox::RejectRole);
    box->setDefaultButton(no);
    box->setEscapeButton(no);
    QObject::connect(box, &QMessageBox::buttonClicked, box,
        [yes, confirmed = std::move(confirmed)](QAbstractButton *pressed) {
            if (pressed == yes)
                confirmed();
        });
    box->show();
}

} // namespace lab::platform
