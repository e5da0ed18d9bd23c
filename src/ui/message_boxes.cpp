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

void show_message(const QString &text)
{
    // No parent: the box centres itself on the screen rather than on the window.
    QMessageBox box(QMessageBox::NoIcon, application_title(), text, QMessageBox::Ok);
    // exec() runs its own event loop until the box is closed, so the box can live on the stack.
    box.exec();
}

void report_error(QWidget *parent, const QString &text)
{
    // The full stop is added here, so callers pass the text without one.
    QMessageBox box(QMessageBox::Critical, application_title(), text + QLatin1Char('.'),
        QMessageBox::Ok, parent);
    box.exec();
}

QString conversion_error(const QString &text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

} // namespace lab::platform
