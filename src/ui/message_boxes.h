// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// The lab's message boxes and the report of an error raised inside a handler, under the
// application's title.
namespace lab::platform {

// The title made from a program file's name: up to its first full stop, every letter after
// the first in lower case ("AMPERMETR.EXE" gives "Ampermetr").
QString title_from_file_name(const QString &fileName);

// The title of this process, made from its own program file.
QString application_title();

// A plain modal message: no icon, one OK button, the application's title, centred on the
// window. It opens and returns at once; the window takes no input until the pupil closes it.
void show_message(QWidget *window, const QString &text);

// The report for an error raised inside a handler: error icon, one OK button, the text followed
// by a full stop. It opens like the plain message.
void report_error(QWidget *window, const QString &text);

// The error a reading that is not a number raises.
QString conversion_error(const QString &text);

} // namespace lab::platform
