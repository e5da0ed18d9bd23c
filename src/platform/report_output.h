// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

class QFileDialog;
class QPrintDialog;
class QPrinter;
class QWidget;

// Where the pupil's report goes: a PDF file the desktop's dialog names, or a printer its print
// dialog sets up. Both dialogs open and return at once, application modal, as the lab's message
// boxes do; the answer comes back through the callback, and nothing comes when the pupil cancels.
namespace lab::platform {

// The desktop's save dialog in the Documents folder, `suggestedName` filled in, PDF files shown.
// `chosen` gets the path, with ".pdf" added where the pupil left it out.
QFileDialog *choose_report_file(
    QWidget *window, const QString &suggestedName, std::function<void(const QString &)> chosen);

// The print dialog on a printer of its own, its job named `documentName` (which also names
// the file where the dialog prints to one); `print` is called with it, set up as the pupil chose,
// when they press Print. The printer lives as long as the dialog. Nothing opens, and the result
// is null, where the desktop has no printer to offer.
QPrintDialog *choose_printer(
    QWidget *window, const QString &documentName, std::function<void(QPrinter &)> print);

} // namespace lab::platform
