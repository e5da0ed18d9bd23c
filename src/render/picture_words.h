// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "render/pictures.h"

#include <QString>
#include <QStringList>
#include <span>

namespace lab {

// The translation context of every word drawn into the pictures.
inline constexpr char picture_words_context[] = "Pictures";

// The words a picture's SVG marks, in Russian, the source language. Listed in C++ because
// lupdate cannot read SVG.
std::span<const char *const> picture_words(Picture picture);

// A word under the installed translators, or the word itself.
QString translated_word(const QString &word);

// The picture's words as the installed translators give them, in the order of the table.
QStringList translated_words(Picture picture);

} // namespace lab
