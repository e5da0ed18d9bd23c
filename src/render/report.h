// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/circuit.h"

#include <QDate>
#include <QImage>
#include <QLocale>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QTextDocument;

// The report the pupil hands in: what the lab was, who did it, the readings, the conclusion and
// how the checks went, as a printed page or a PDF. Filled by the caller; nothing here reads the
// window or the bench.
namespace lab {

class PictureSet;

struct ReportTally
{
    int checks = 0; // answers judged
    int wrong = 0;  // of them, judged wrong
};

struct ReportRow
{
    int ohms = 0;
    std::array<QString, task_count> currents; // as the table shows them; empty: not measured
};

struct ReportContent
{
    QString title;
    QString goal, equipment; // the procedure page's texts; a line break starts a new line
    QString pupil, form;     // name and class as typed: anything, or nothing
    QDate date;
    QLocale locale; // the language's: the date and the decimal separator
    std::vector<ReportRow> rows;
    std::array<QImage, task_count> diagrams; // each task's circuit diagram, by task
    QString conclusion;                      // the statement the pupil chose; empty: none yet
    bool conclusionRight = false;
    int conclusionAttempts = 0; // how many times a conclusion was chosen and judged
    std::array<ReportTally, task_count> tallies;
};

// Each task's circuit diagram from `pictures`, as the bench shows it: a set at the largest
// baked ratio prints sharp on paper.
std::array<QImage, task_count> report_diagrams(const PictureSet &pictures);

// The report laid out for the device's pages, as its page layout has them.
std::unique_ptr<QTextDocument> report_document(
    const ReportContent &content, QPagedPaintDevice &device);

// Fills `document`, a viewer's, with the report as it shows on a screen `width` pixels wide.
void show_report(QTextDocument &document, const ReportContent &content, qreal width);

// Prints the report on the device's pages, as its page layout has them; false when the device
// cannot be painted on (a printer's output file that cannot be written).
bool print_report(const ReportContent &content, QPagedPaintDevice &device);

// Writes the report as an A4 PDF to `path`. On failure the file is left as it was and `error`
// (if given) says in the UI's language what went wrong, for the pupil to read.
bool write_report_pdf(const ReportContent &content, const QString &path, QString *error);

// "Иванов Пётр, 8Б, 2027-01-03.pdf": a name every file system takes, whatever was typed.
QString report_file_name(const ReportContent &content);

} // namespace lab
