// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

// What poppler's tools (poppler-utils) read in a PDF, as a teacher's PDF viewer would.
namespace lab::test {

inline bool have_poppler()
{
    for (const char *tool : {"pdftotext", "pdftoppm", "pdfimages", "pdffonts"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    }
    return true;
}

// The tool's standard output; a failing tool fails the test that asked.
inline QString poppler(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("%s %s failed: %s", qPrintable(tool), qPrintable(arguments.join(u' ')),
            process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text as pdftotext lays it out.
inline QString pdf_text(const QString &path)
{
    return poppler(QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
            QStringLiteral("-")});
}

// `words` stand in the text in this order, however the layout spaced or wrapped them.
inline bool pdf_has(const QString &text, const QString &words)
{
    const auto squeezed = [](const QString &s) {
        QString out;
        for (const QChar c : s) {
            if (!c.isSpace())
                out += c;
        }
        return out;
    };
    return squeezed(text).contains(squeezed(words));
}

// Every page rendered at `dpi`, as pdftoppm draws it.
inline QList<QImage> pdf_pages(const QString &path, const QString &folder, int dpi = 60)
{
    const QString stem = QDir(folder).filePath(QStringLiteral("page"));
    QDir dir(folder);
    const QStringList olds = dir.entryList({QStringLiteral("page-*.png")});
    for (const QString &old : olds)
        dir.remove(old);
    poppler(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), path, stem});
    QList<QImage> pages;
    const QStringList drawn
        = dir.entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    for (const QString &page : drawn) {
        pages << QImage(dir.filePath(page)).convertToFormat(QImage::Format_RGB32);
    }
    return pages;
}

// The pixel size of every image the PDF holds (their masks apart), in page order.
inline QList<QSize> pdf_image_sizes(const QString &path)
{
    QList<QSize> sizes;
    const QStringList lines = poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                  .split(u'\n', Qt::SkipEmptyParts);
    // page num type width height ...; two heading lines.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].simplified().split(u' ');
        if (fields.size() > 4 && fields[2] == QLatin1String("image"))
            sizes << QSize(fields[3].toInt(), fields[4].toInt());
    }
    return sizes;
}

struct PdfFont
{
    QString name;
    bool embedded = false;
};

inline QList<PdfFont> pdf_fonts(const QString &path)
{
    QList<PdfFont> fonts;
    const QStringList lines
        = poppler(QStringLiteral("pdffonts"), {path}).split(u'\n', Qt::SkipEmptyParts);
    // name type encoding emb sub uni object ID; the type may be two words.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].simplified().split(u' ');
        if (fields.size() >= 7)
            fonts << PdfFont{fields.front(), fields[fields.size() - 5] == QLatin1String("yes")};
    }
    return fonts;
}

} // namespace lab::test
