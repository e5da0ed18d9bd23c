// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/picture_sources.h"

#include "render/picture_words.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace lab {

namespace {

// The class attribute is a list split at spaces, so "word big" marks an element and "words" does
// not.
bool marked(const QXmlStreamAttributes &attributes)
{
    return attributes.value(QLatin1String("class"))
        .split(u' ', Qt::SkipEmptyParts)
        .contains(u"word");
}

// A missing attribute or one with a unit, such as "12px", gives 0. For a font size or a
// `data-width` that means the line is never shrunk.
qreal number(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return attributes.value(name).toDouble();
}

// Half open: `to` is one past the last character. Offsets count the QString's UTF-16 units, not
// the bytes of the UTF-8 file.
struct Span
{
    qsizetype from = 0;
    qsizetype to = 0;
};

// A marked line with where its parts stand in the source text.
struct SourceLine
{
    WordLine line;
    Span tag;              // the <text ...> start tag
    QList<Span> wordSpans; // the character content of each word
    QString id;            // its own, if it has one
    // Counted from the tag's '<', so it is 5 for "<text"; an added id attribute goes in there.
    qsizetype nameEnd = 0; // where the element's name ends in its start tag
};

// Marked words hold plain text only, so a word's content runs from the end of its start tag to
// the next '<'; QXmlStreamReader's offsets are exact only at the end of a start tag.
QList<SourceLine> source_lines(const QString &svg)
{
    // Reads the source once, holding one open line at a time. A line such as `<text>Total <tspan
    // class="word">mass</tspan></text>` gives the text "Total mass" with the one word "mass".
    QList<SourceLine> lines;
    std::optional<SourceLine> line;
    int wordDepth = 0; // depth inside the marked element, 0 outside
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const qsizetype end = xml.characterOffset();
            const QXmlStreamAttributes attributes = xml.attributes();
            if (xml.name() == u"text") {
                line = SourceLine{};
                // The reader stands just behind the tag's '>'. XML allows no bare '<' inside an
                // attribute, so the nearest one backwards opens this tag.
                line->tag = {svg.lastIndexOf(u'<', end - 1), end};
                line->nameEnd = 1 + xml.qualifiedName().size();
                line->line.at = {
                    number(attributes, QLatin1String("x")), number(attributes, QLatin1String("y"))};
                line->line.anchor = attributes.hasAttribute(QLatin1String("text-anchor"))
                    ? attributes.value(QLatin1String("text-anchor")).toString()
                    : QStringLiteral("start");
                line->line.fontSize = number(attributes, QLatin1String("font-size"));
                line->line.maxWidth = number(attributes, QLatin1String("data-width"));
                line->id = attributes.value(QLatin1String("id")).toString();
            }
            // An element inside a marked one only deepens the count, so it starts no second word
            // even if it is marked itself. A marked element outside a <text> is ignored, while the
            // <text> may carry the mark itself.
            if (wordDepth > 0) {
                ++wordDepth;
            } else if (line && marked(attributes)) {
                wordDepth = 1;
                const qsizetype close = svg.indexOf(u'<', end);
                line->wordSpans << Span{end, close};
                line->line.words << QString();
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (line) {
                // Appended, because the reader may deliver one run of text in several pieces. The
                // text has its entities decoded, which is why rewrite() escapes the words again.
                line->line.text += xml.text();
                if (wordDepth > 0)
                    line->line.words.back() += xml.text();
            }
            break;
        case QXmlStreamReader::EndElement:
            if (wordDepth > 0)
                --wordDepth;
            if (xml.name() == u"text" && line) {
                // Lines without a marked word are dropped, so they are neither measured nor
                // changed.
                if (!line->wordSpans.isEmpty())
                    lines << std::move(*line);
                line.reset();
            }
            break;
        default: break;
        }
    }
    // Half a list would be useless after a parse error. With an empty one rewrite() makes no edits
    // and gives the source back as it was.
    if (xml.hasError())
        return {};
    return lines;
}

// The index is the line's position in the list; rewrite() and measured_widths() must number the
// lines alike for a width to find its line.
QString line_id(int index)
{
    return QStringLiteral("lab-word-line-%1").arg(index);
}

// The source with the words replaced, and for each line optionally a font size or a temporary
// id by which QtSvg reports its width.
QString rewrite(const QString &svg, const QList<SourceLine> &lines, const QStringList &words,
    const QList<qreal> &fontSizes, bool ids)
{
    // The white space in front keeps names that merely end in "font-size" from matching. The
    // second group is the value alone, without its quotes.
    static const QRegularExpression fontSize(
        QStringLiteral("(\\sfont-size\\s*=\\s*[\"'])([^\"']*)"));
    struct Edit
    {
        Span span;
        QString text;
    };
    QList<Edit> edits;
    // `words` is one flat list over the lines, so this index runs on from line to line.
    qsizetype word = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const SourceLine &line = lines[i];
        QString tag = svg.mid(line.tag.from, line.tag.to - line.tag.from);
        // An unchanged size is an exact copy, so comparing for equality holds. A line without a
        // font size stays at 0 and never gets here.
        if (fontSizes[i] != line.line.fontSize) {
            const QRegularExpressionMatch match = fontSize.match(tag);
            tag.replace(match.capturedStart(2), match.capturedLength(2),
                QString::number(fontSizes[i], 'f', 3));
        }
        // Done after the font size, since inserting first would shift the offsets of the match.
        // `nameEnd` still holds, as attributes come after the element's name.
        if (ids && line.id.isEmpty())
            tag.insert(line.nameEnd, QStringLiteral(" id=\"%1\"").arg(line_id(int(i))));
        edits << Edit{line.tag, tag};
        for (const Span &span : line.wordSpans)
            edits << Edit{span, words[word++].toHtmlEscaped()};
    }
    QString out = svg;
    // The edits were gathered in source order and are applied from the back, so a longer or
    // shorter word moves only text that has already been dealt with.
    for (auto edit = edits.crbegin(); edit != edits.crend(); ++edit)
        out.replace(edit->span.from, edit->span.to - edit->span.from, edit->text);
    return out;
}

QList<qreal> measured_widths(const QString &svg, const QList<SourceLine> &lines,
    const QStringList &words, const QList<qreal> &fontSizes)
{
    // Works on a throwaway copy: QSvgRenderer gives bounds only by element id, so lines without
    // one get a temporary id there.
    QSvgRenderer renderer(rewrite(svg, lines, words, fontSizes, true).toUtf8());
    QList<qreal> widths;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &own = lines[i].id;
        widths << renderer.boundsOnElement(own.isEmpty() ? line_id(int(i)) : own).width();
    }
    return widths;
}

} // namespace

QList<WordLine> word_lines(const QByteArray &svg)
{
    const QString source = QString::fromUtf8(svg);
    const QList<SourceLine> found = source_lines(source);
    QStringList words;
    QList<qreal> sizes;
    for (const SourceLine &line : found) {
        words << line.line.words;
        sizes << line.line.fontSize;
    }
    // Measured with the source's own words and sizes, so `width` tells how wide the line is before
    // any translation.
    const QList<qreal> widths = measured_widths(source, found, words, sizes);
    QList<WordLine> lines;
    for (qsizetype i = 0; i < found.size(); ++i) {
        lines << found[i].line;
        lines.back().width = widths[i];
    }
    return lines;
}

QByteArray with_words(
    const QByteArray &svg, const std::function<QString(const QString &)> &translate)
{
    const QString source = QString::fromUtf8(svg);
    const QList<SourceLine> lines = source_lines(source);
    QStringList words;
    QList<qreal> sizes;
    for (const SourceLine &line : lines) {
        for (const QString &word : line.line.words)
            words << translate(word);
        sizes << line.line.fontSize;
    }
    // Measured with the translated words at the original sizes; the loop below needs both to work
    // out the new size.
    const QList<qreal> widths = measured_widths(source, lines, words, sizes);
    // For a size of 20, a limit of 100 and a measured 130, 20 * 100 / 130 = 15.3846 is cut to
    // 15.384, which gives a width of 99.996. Three decimals are also what rewrite() writes.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const WordLine &line = lines[i].line;
        // QtSvg lays text out at one size and scales it, so the width goes with the font size;
        // rounding down keeps the line within its width.
        if (line.maxWidth > 0 && line.fontSize > 0 && widths[i] > line.maxWidth)
            sizes[i] = std::floor(line.fontSize * line.maxWidth / widths[i] * 1000) / 1000;
    }
    // Without ids this time, so the temporary ones stay out of the result.
    return rewrite(source, lines, words, sizes, false).toUtf8();
}

QByteArray picture_source(const PictureInfo &info)
{
    QFile file(QStringLiteral(":/assets/%1.svg").arg(QLatin1String(info.name)));
    // A picture whose resource cannot be opened gives an empty array, which rasterise() later
    // turns into a null image.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QByteArray> translated_source(const PictureInfo &info)
{
    const std::span<const char *const> words = picture_words(info.id);
    // One word that differs is enough. A picture without words, or with each word unchanged, gives
    // nothing, and the caller draws the plain source.
    const bool translated = std::any_of(words.begin(), words.end(), [](const char *word) {
        const QString source = QString::fromUtf8(word);
        return translated_word(source) != source;
    });
    if (!translated)
        return std::nullopt;
    return with_words(picture_source(info), translated_word);
}

namespace {

QImage rasterise(const PictureInfo &info, QSvgRenderer &svg, qreal devicePixelRatio)
{
    if (!svg.isValid())
        return {};
    // The drawing is stretched to the rounded pixel size, so it fills the image to its edges: a
    // width of 141 at a ratio of 1.25 is 176.25 and becomes 176.
    const QSize pixels(static_cast<int>(std::lround(info.size.width() * devicePixelRatio)),
        static_cast<int>(std::lround(info.size.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Opaque pictures stand on white, so a stray transparent pixel in the source cannot show
    // the surface below as a hole.
    image.fill(info.kind == PictureKind::opaque ? Qt::white : Qt::transparent);
    {
        // The inner block ends the painter before the image is converted or returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    if (info.kind == PictureKind::opaque)
        image = image.convertToFormat(QImage::Format_RGB32);
    // Set only after painting, because the render rectangle is in device pixels; set earlier, the
    // ratio would scale the drawing a second time.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace

QImage render_picture(const PictureInfo &info, qreal devicePixelRatio)
{
    QSvgRenderer svg(QStringLiteral(":/assets/%1.svg").arg(QLatin1String(info.name)));
    return rasterise(info, svg, devicePixelRatio);
}

QImage render_picture_source(
    const PictureInfo &info, const QByteArray &source, qreal devicePixelRatio)
{
    QSvgRenderer svg(source);
    return rasterise(info, svg, devicePixelRatio);
}

QImage render_translated_picture(const PictureInfo &info, qreal devicePixelRatio)
{
    if (const std::optional<QByteArray> translated = translated_source(info))
        return render_picture_source(info, *translated, devicePixelRatio);
    return render_picture(info, devicePixelRatio);
}

} // namespace lab
