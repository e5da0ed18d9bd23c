// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

class QFileDialog;
class QPagedPaintDevice;
class QPrintDialog;
class QWidget;

// Where the pupil's report goes: a PDF file the desktop's dialog names, or a printer its print
// dialog sets up. Both dialogs open and return at once, application modal, as the lab's message
// boxes do; the answer comes back through the callback, and nothing comes when the pupil cancels.
namespace lab::platform {

// The desktop's save dialog in the Documents folder, `suggestedName` filled in, PDF files shown.
// `chosen` gets the path, with ".pdf" added where the pupil left it out. In a browser there is
// no dialog and no result: `chosen` gets a file of the page's own, which hand_over_report()
// then gives to the browser.
QFileDialog *choose_report_file(
    QWidget *window, const QString &suggestedName, std::function<void(const QString &)> chosen);

// The report written at the path choose_report_file() gave, handed to the pupil: on a desktop it
// is where they chose; a browser downloads it, as it downloads any file, and the page's copy
// goes. Returns where the pupil finds it, as they would name it.
QString hand_over_report(const QString &path);

// Whether the lab offers printing: a desktop does, through its print dialog; a page leaves
// printing to the browser, which prints the saved PDF.
bool printing_offered();

// The print dialog on a printer of its own, its job named `documentName` (which also names
// the file where the dialog prints to one); `print` is called with it, set up as the pupil chose,
// when they press Print. The printer lives as long as the dialog. Nothing opens, and the result
// is null, where the desktop has no printer to offer.
QPrintDialog *choose_printer(
    QWidget *window, const QString &documentName, std::function<void(QPagedPaintDevice &)> print);

} // namespace lab::platform
