// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMap>
#include <QString>
#include <optional>

// The menu entry and the AppStream file in every language the lab speaks, from the same
// translation files as the program. Their texts live in catalogue.cpp, where lupdate finds them
// (context "Catalogue"); the templates name them as @text:KEY@.
namespace lab::catalogue {

// Russian text to translated text, for the context "Catalogue" of one .ts file.
using Translations = QMap<QString, QString>;

// Language code ("en") to its translations.
using Languages = QMap<QString, Translations>;

// The finished translations of a .ts file's "Catalogue" context, with its language; nothing
// when the file cannot be read as a translation file.
struct TsFile
{
    QString language;
    Translations translations;
};
std::optional<TsFile> read_ts(const QByteArray &contents);

enum class Kind { DesktopEntry, Metainfo };

struct Result
{
    QString text;  // the finished file
    QString error; // empty when it worked: an unknown key, a placeholder the format cannot hold
};

// Fills the template. A desktop entry's "Key=@text:KEY@" line gives the Russian value and a
// "Key[lang]=" line for each language. A metainfo line "<tag>@text:KEY@</tag>" gives the English
// text untranslated (AppStream's C locale), the Russian one as xml:lang="ru" and each other
// language's. A text a language lacks is left out for it.
Result fill(Kind kind, const QString &templateText, const Languages &languages);

} // namespace lab::catalogue
