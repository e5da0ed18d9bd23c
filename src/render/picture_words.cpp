// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/picture_words.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <iterator>

namespace lab {

namespace {

using enum Picture;

struct PictureWord
{
    Picture picture;
    const char *word;
};

// Grouped by picture, in the order of the enumeration. The //: lines are for the translator.
constexpr PictureWord words_table[] = {
    //: The unit on the ammeter's dial (ampere) and the letter in the ammeter's circle in the
    //: circuit diagrams; English "A".
    {ammeter, QT_TRANSLATE_NOOP("Pictures", "А")},
    //: The name on the ammeter's body.
    {ammeter, QT_TRANSLATE_NOOP("Pictures", "АМПЕРМЕТР")},
    //: First line of the plate on the resistance box ("resistance box"): in English the
    //: first line is RESISTANCE.
    {resistance_box, QT_TRANSLATE_NOOP("Pictures", "МАГАЗИН")},
    //: Second line of the plate on the resistance box: in English BOX.
    {resistance_box, QT_TRANSLATE_NOOP("Pictures", "СОПРОТИВЛЕНИЙ")},
    //: The battery's label (a single lead-acid cell).
    {battery, QT_TRANSLATE_NOOP("Pictures", "АККУМУЛЯТОР")},
    //: The symbol of the volt in the battery's rating "2 В".
    {battery, QT_TRANSLATE_NOOP("Pictures", "В")},
    //: The symbol of the ampere-hour in the battery's capacity "10 А·ч".
    {battery, QT_TRANSLATE_NOOP("Pictures", "А·ч")},
    //: On the switch, lamp dark.
    {switch_off, QT_TRANSLATE_NOOP("Pictures", "выкл")},
    //: On the switch, lamp lit.
    {switch_on, QT_TRANSLATE_NOOP("Pictures", "вкл")},
    {diagram_task1, QT_TRANSLATE_NOOP("Pictures", "А")},
    {diagram_task2, QT_TRANSLATE_NOOP("Pictures", "А")},
    {diagram_task3, QT_TRANSLATE_NOOP("Pictures", "А")},
    {diagram_task1_closed, QT_TRANSLATE_NOOP("Pictures", "А")},
    {diagram_task2_closed, QT_TRANSLATE_NOOP("Pictures", "А")},
    {diagram_task3_closed, QT_TRANSLATE_NOOP("Pictures", "А")},
    //: First line of the title lettering on the opening page ("Measuring current").
    {title, QT_TRANSLATE_NOOP("Pictures", "Измерение силы тока")},
    //: Second line of the title lettering ("with an ammeter").
    {title, QT_TRANSLATE_NOOP("Pictures", "амперметром")},
    {photograph, QT_TRANSLATE_NOOP("Pictures", "А")},
    //: Type designation of the panel ammeter on the opening page; kept, in the letters of the
    //: language (Latin M in English).
    {photograph, QT_TRANSLATE_NOOP("Pictures", "М42300")},
    {icon, QT_TRANSLATE_NOOP("Pictures", "А")},
};

constexpr bool grouped_in_enumeration_order()
{
    return std::is_sorted(std::begin(words_table), std::end(words_table),
        [](PictureWord a, PictureWord b) { return a.picture < b.picture; });
}
static_assert(grouped_in_enumeration_order(), "the words of one picture stand together");

// The words as one array, so that a picture's words are a slice of it.
constexpr auto word_texts = [] {
    std::array<const char *, std::size(words_table)> texts{};
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = words_table[i].word;
    return texts;
}();

} // namespace

std::span<const char *const> picture_words(Picture picture)
{
    const auto [first, last] = std::equal_range(std::begin(words_table), std::end(words_table),
        PictureWord{picture, nullptr},
        [](PictureWord a, PictureWord b) { return a.picture < b.picture; });
    return std::span(word_texts)
        .subspan(size_t(first - std::begin(words_table)), size_t(last - first));
}

QString translated_word(const QString &word)
{
    return QCoreApplication::translate(picture_words_context, word.toUtf8().constData());
}

QStringList translated_words(Picture picture)
{
    QStringList words;
    for (const char *word : picture_words(picture))
        words << translated_word(QString::fromUtf8(word));
    return words;
}

} // namespace lab
