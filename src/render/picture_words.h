// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "render/pictures.h"

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>

namespace lab {

// The translation context of every word drawn into the pictures.
inline constexpr char picture_words_context[] = "Pictures";

// The words a picture's SVG marks, in Russian, the source language. Listed in C++ because
// lupdate cannot read SVG.
std::span<const char *const> picture_words(Picture picture);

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

// A word under the installed translators, or the word itself.
QString translated_word(const QString &word);

// The picture's SVG with the installed translation's words, or nothing when no word of it is
// translated and the Russian picture stands.
std::optional<QByteArray> translated_source(const PictureInfo &info);

// The picture's SVG as shipped.
QByteArray picture_source(const PictureInfo &info);

} // namespace lab
