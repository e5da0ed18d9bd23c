// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "render/pictures.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The pictures' SVG sources and what is made from them with Qt Svg: the build's baking, the
// tests, and a run at a pixel ratio no baked set has.
namespace lab {

// A line of lettering holding marked words: a <text class="word"> element, or a <text> with
// <tspan class="word"> parts. Its data-width is the widest the line may be drawn, measured from
// its anchor in the picture's units; an attribute of our own, as QtSvg 6.4 reads neither
// textLength nor letter-spacing.
struct WordLine
{
    QStringList words; // as written
    QString text;      // the whole line as written
    QPointF at;
    QString anchor;     // start, middle or end
    qreal fontSize = 0; // 0: the line gives none
    qreal maxWidth = 0; // 0: the line gives none
    qreal width = 0;    // as QtSvg lays the line out
};

// Every line with marked words in an SVG source, in document order.
QList<WordLine> word_lines(const QByteArray &svg);

// The SVG with each marked word replaced by what `translate` gives for it, and each line that
// would be wider than its data-width set in the font size that fits. Nothing else changes.
QByteArray with_words(
    const QByteArray &svg, const std::function<QString(const QString &)> &translate);

// The picture's SVG with the installed translation's words, or nothing when no word of it is
// translated and the Russian picture stands.
std::optional<QByteArray> translated_source(const PictureInfo &info);

// The picture's SVG as shipped.
QByteArray picture_source(const PictureInfo &info);

// Rasterises one shipped SVG of the catalogue at its exact size times the ratio; a source that
// cannot be read gives a null image.
QImage render_picture(const PictureInfo &info, qreal devicePixelRatio);

// Rasterises an SVG source as the picture `info`, as render_picture does the shipped one.
QImage render_picture_source(
    const PictureInfo &info, const QByteArray &svg, qreal devicePixelRatio);

// The picture with the installed translators' words, rendered from its SVG: what a set made
// at an unbaked ratio uses when Qt Svg is there at run time.
QImage render_translated_picture(const PictureInfo &info, qreal devicePixelRatio);

} // namespace lab
