// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/message_boxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace lab::platform {

QString title_from_file_name(const QString &fileName)
{
    QString title = QFileInfo(fileName).fileName();
    // A name without a full stop gives -1 and stays whole, while one that begins with a full stop
    // becomes empty.
    if (const qsizetype dot = title.indexOf(QLatin1Char('.')); dot >= 0)
        title.truncate(dot);
    // The size check keeps front() from being called on an empty string. The first character keeps
    // its case, so "lab" stays "lab".
    if (title.size() > 1)
        title = title.front() + title.mid(1).toLower();
    return title;
}

QString application_title()
{
    return title_from_file_name(QCoreApplication::applicationFilePath());
}

namespace {

// Shown, not run: the handler goes on and the application's event loop stays the only one.
// Application modal, so no input reaches the window until the pupil has answered.
void open_box(QWidget *window, QMessageBox::Icon icon, const QString &text)
{
    auto *box = new QMessageBox(icon, application_title(), text, QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

} // namespace

void show_message(QWidget *window, const QString &text)
{
    open_box(window, QMessageBox::NoIcon, text);
}

void report_error(QWidget *window, const QString &text)
{
    open_box(window, QMessageBox::Critical, text + QLatin1Char('.'));
}

QString conversion_error(const QString &text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

} // namespace lab::platform
