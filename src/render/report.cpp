// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/report.h"

#include "render/bench_drawing.h"
#include "render/pictures.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>
#include <algorithm>

namespace lab {

namespace {

// What the pupil or the procedure page wrote, as text: no markup gets through.
QString plain(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br/>"));
}

// A number and its unit never part at a line's end.
QString withUnit(const QString &number, const QString &unit)
{
    return number + QChar(0x00A0) + unit;
}

// A one-line field as typed, but for what no page can show (a tab, a pasted line break); a line
// left to fill in by hand where nothing was typed.
QString typedOrBlank(const QString &text, int blankLength)
{
    QString shown;
    for (const QChar c : text)
        shown += c.category() == QChar::Other_Control ? QLatin1Char(' ') : c;
    shown = shown.simplified();
    return shown.isEmpty() ? QString(blankLength, QLatin1Char('_')) : plain(shown);
}

QUrl diagramUrl(std::size_t task)
{
    return QUrl(QStringLiteral("lab-report:/diagram%1.png").arg(task + 1));
}

// Pixels the document is laid out in, as Qt's rich text counts them: 96 to the inch.
constexpr qreal css_dpi = 96;
// The reading's uncertainty: half the ammeter's scale division of 0.05 A.
constexpr double uncertainty_amperes = 0.025;

QString heading(const QString &text)
{
    return QStringLiteral("<h3 style=\"margin-top: 12px; margin-bottom: 4px\">%1</h3>").arg(text);
}

QString diagramsHtml(const ReportContent &content, qreal contentWidth)
{
    constexpr int gap = 16;
    QString cells;
    for (std::size_t i = 0; i < task_count; ++i) {
        const QImage &image = content.diagrams[i];
        QString picture;
        if (!image.isNull()) {
            const QSizeF natural = image.deviceIndependentSize();
            const qreal width = std::min(natural.width(),
                (contentWidth - gap * static_cast<qreal>(task_count - 1)) / task_count);
            const qreal height = natural.height() * width / natural.width();
            picture = QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"/><br/>")
                          .arg(diagramUrl(i).toString())
                          .arg(qRound(width))
                          .arg(qRound(height));
        }
        cells += QStringLiteral("<td align=\"center\">%1%2</td>")
                     .arg(picture,
                         plain(QCoreApplication::translate("Report", "Задание %1")
                                 .arg(task_number(all_tasks[i]))));
    }
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>%1"
                          "</tr></table>")
        .arg(cells);
}

QString readingsHtml(const ReportContent &content)
{
    const QString amperes = QCoreApplication::translate("Report", "А");
    const QString cell = QStringLiteral("<td align=\"center\">%1</td>");
    QString head
        = QStringLiteral("<th>%1</th>").arg(plain(QCoreApplication::translate("Report", "R, Ом")));
    for (const Task task : all_tasks) {
        head += QStringLiteral("<th>I<sub>%1</sub>, %2</th>")
                    .arg(task_number(task))
                    .arg(plain(amperes));
    }
    QString rows;
    for (const ReportRow &row : content.rows) {
        QString cells = cell.arg(content.locale.toString(row.ohms));
        for (const QString &current : row.currents)
            cells += cell.arg(current.trimmed().isEmpty() ? QStringLiteral("—") : plain(current));
        rows += QStringLiteral("<tr>%1</tr>").arg(cells);
    }
    const QString uncertainty
        = withUnit(QStringLiteral("±") + content.locale.toString(uncertainty_amperes), amperes);
    return QStringLiteral("<p style=\"margin-bottom: 4px\">%1</p>"
                          "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"70%\""
                          " style=\"border-collapse: collapse; border-color: black\">"
                          "<tr>%2</tr>%3</table>")
        .arg(plain(QCoreApplication::translate(
                 "Report", "Показания амперметра; погрешность %1 (половина цены деления)")
                     .arg(uncertainty)),
            head, rows);
}

QString conclusionHtml(const ReportContent &content)
{
    if (content.conclusion.trimmed().isEmpty())
        return QStringLiteral("<p style=\"margin-top: 16px\"><b>%1</b></p>")
            .arg(plain(QCoreApplication::translate("Report", "Вывод не сделан.")));
    const QString verdict = content.conclusionRight
        ? QCoreApplication::translate("Report", "верно")
        : QCoreApplication::translate("Report", "неверно");
    return QStringLiteral("<p style=\"margin-top: 16px\"><b>%1</b> %2</p><p>%3</p>")
        .arg(plain(QCoreApplication::translate("Report", "Вывод:")),
            plain(content.conclusion.trimmed()),
            plain(QCoreApplication::translate("Report", "Проверка вывода: %1, попыток: %2.")
                    .arg(verdict)
                    .arg(content.conclusionAttempts)));
}

QString talliesHtml(const ReportContent &content)
{
    QString lines;
    for (std::size_t i = 0; i < task_count; ++i) {
        const ReportTally &tally = content.tallies[i];
        lines += QStringLiteral("<p style=\"margin: 0\">%1</p>")
                     .arg(plain(QCoreApplication::translate(
                         "Report", "Задание %1: проверок: %2, из них неверных: %3.")
                             .arg(task_number(all_tasks[i]))
                             .arg(tally.checks)
                             .arg(tally.wrong)));
    }
    return lines;
}

QString reportHtml(const ReportContent &content, qreal contentWidth)
{
    QString html;
    html += QStringLiteral("<h2 align=\"center\">%1</h2>").arg(plain(content.title));
    html += QStringLiteral("<p>%1</p>")
                .arg(QCoreApplication::translate("Report", "Ученик: %1, класс: %2")
                        .toHtmlEscaped()
                        .arg(typedOrBlank(content.pupil, 30), typedOrBlank(content.form, 6)));
    html += QStringLiteral("<p>%1</p>")
                .arg(plain(QCoreApplication::translate("Report", "Дата: %1")
                        .arg(content.locale.toString(content.date, QLocale::LongFormat))));
    html += heading(plain(QCoreApplication::translate("Report", "Цель работы")));
    html += QStringLiteral("<p>%1</p>").arg(plain(content.goal.trimmed()));
    html += heading(plain(QCoreApplication::translate("Report", "Приборы и материалы")));
    html += QStringLiteral("<p>%1</p>").arg(plain(content.equipment.trimmed()));
    html += heading(plain(QCoreApplication::translate("Report", "Схемы цепей")));
    html += diagramsHtml(content, contentWidth);
    html += heading(plain(QCoreApplication::translate("Report", "Результаты измерений")));
    html += readingsHtml(content);
    html += conclusionHtml(content);
    html += heading(plain(QCoreApplication::translate("Report", "Проверка ответов")));
    html += talliesHtml(content);
    return html;
}

} // namespace

std::array<QImage, task_count> report_diagrams(const PictureSet &pictures)
{
    std::array<QImage, task_count> diagrams;
    for (std::size_t i = 0; i < task_count; ++i)
        diagrams[i] = pictures.picture(task_layout(all_tasks[i]).diagram);
    return diagrams;
}

std::unique_ptr<QTextDocument> report_document(
    const ReportContent &content, QPagedPaintDevice &device)
{
    auto document = std::make_unique<QTextDocument>();
    // Laid out for the device itself: fonts in points and lengths in Qt's pixels come out at
    // their size on paper, whatever the screen.
    document->documentLayout()->setPaintDevice(&device);
    document->setPageSize(QSizeF(device.width(), device.height()));
    document->setDocumentMargin(0);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11);
    document->setDefaultFont(font);
    // A name typed as one long word still stays on the page.
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    for (std::size_t i = 0; i < task_count; ++i) {
        if (!content.diagrams[i].isNull()) {
            document->addResource(QTextDocument::ImageResource, diagramUrl(i), content.diagrams[i]);
        }
    }
    const qreal contentWidth = device.width() * css_dpi / device.logicalDpiX();
    document->setHtml(reportHtml(content, contentWidth));
    document->setMetaInformation(QTextDocument::DocumentTitle, content.title);
    return document;
}

void show_report(QTextDocument &document, const ReportContent &content, qreal width)
{
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    for (std::size_t i = 0; i < task_count; ++i) {
        if (!content.diagrams[i].isNull())
            document.addResource(QTextDocument::ImageResource, diagramUrl(i), content.diagrams[i]);
    }
    document.setHtml(reportHtml(content, width));
}

bool print_report(const ReportContent &content, QPagedPaintDevice &device)
{
    const auto document = report_document(content, device);
    // Page by page here rather than by QTextDocument::print, which says nothing when the device
    // will not start.
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QSizeF page = document->pageSize();
    for (int i = 0; i < document->pageCount(); ++i) {
        if (i > 0)
            device.newPage();
        const QRectF shown(QPointF(0, i * page.height()), page);
        painter.save();
        painter.translate(-shown.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

bool write_report_pdf(const ReportContent &content, const QString &path, QString *error)
{
    // Written whole in memory first, then saved in one step: a folder that takes no file or a
    // full disk leaves no half a report behind, and says so.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter));
        writer.setResolution(600);
        writer.setTitle(content.title);
        writer.setCreator(content.title);
        // Nothing stops a PDF in memory.
        print_report(content, writer);
    }
    QSaveFile file(path);
    const bool saved
        = file.open(QIODevice::WriteOnly) && file.write(pdf.data()) == pdf.size() && file.commit();
    if (!saved && error) {
        *error = QCoreApplication::translate("Report",
            "Не удалось сохранить отчёт в файл «%1»: %2. Выберите другую папку или "
            "освободите место на диске.")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return saved;
}

QString report_file_name(const ReportContent &content)
{
    // What no file system of a school's computers takes: Windows' reserved characters, the
    // path separators and control characters.
    const auto sane = [](const QString &typed) {
        QString name;
        for (const QChar c : typed) {
            const bool refused
                = c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c);
            name += refused ? QLatin1Char(' ') : c;
        }
        name = name.simplified();
        // A name that long is no one's; it ends before the date is lost to the file system's
        // limit of 255 bytes (Cyrillic takes two in UTF-8).
        constexpr int longest = 60;
        if (name.size() > longest) {
            name.truncate(longest);
            // Never half a surrogate pair (an emoji).
            if (name.back().isHighSurrogate())
                name.chop(1);
            name = name.trimmed();
        }
        // A leading dot hides a file; "../" left as dots would too.
        while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
            name.remove(0, 1);
        return name;
    };
    QStringList parts;
    const QString pupil = sane(content.pupil);
    parts << (pupil.isEmpty() ? QCoreApplication::translate("Report", "Отчёт") : pupil);
    const QString form = sane(content.form);
    if (!form.isEmpty())
        parts << form;
    if (content.date.isValid())
        parts << content.date.toString(Qt::ISODate);
    return parts.join(QStringLiteral(", ")) + QStringLiteral(".pdf");
}

} // namespace lab
