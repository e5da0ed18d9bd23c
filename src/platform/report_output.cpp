// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/report_output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <memory>
#include <utility>

namespace lab::platform {

namespace {

// Shown, not run: the application's event loop stays the only one, and no input reaches the
// window until the pupil has answered.
void showModal(QDialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

QString documentsFolder()
{
    // A new account may have no Documents folder yet: then the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

QFileDialog *choose_report_file(
    QWidget *window, const QString &suggestedName, std::function<void(const QString &)> chosen)
{
    auto *dialog = new QFileDialog(window, QCoreApplication::translate("Report", "Сохранить отчёт"),
        documentsFolder(), QCoreApplication::translate("Report", "Документ PDF (*.pdf)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->selectFile(suggestedName);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
        [chosen = std::move(chosen)](const QString &path) {
            // A name with a dot of its own ("Иванов П.") gets no default suffix.
            chosen(path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                    ? path
                    : path + QStringLiteral(".pdf"));
        });
    showModal(dialog);
    return dialog;
}

QString hand_over_report(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool printing_offered()
{
    return true;
}

QPrintDialog *choose_printer(
    QWidget *window, const QString &documentName, std::function<void(QPagedPaintDevice &)> print)
{
    // The printer is the dialog's to set up and outlives it only inside this connection, which
    // goes with the dialog.
#ifdef Q_OS_WIN
    // Windows' own dialog offers nothing on a computer with no printer, and Qt opens none: the
    // caller says so instead. Elsewhere Qt's dialog can always print to a PDF file.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return nullptr;
#endif
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setDocName(documentName);
    auto *dialog = new QPrintDialog(printer.get(), window);
    dialog->setWindowTitle(QCoreApplication::translate("Report", "Печать отчёта"));
    QObject::connect(dialog, &QDialog::accepted, dialog,
        [printer, print = std::move(print)] { print(*printer); });
    showModal(dialog);
    return dialog;
}

} // namespace lab::platform
