// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The lab speaks Russian, its source language, unless the desktop asks for a language it has a
// translation for. It keeps no setting of its own: the desktop's UI languages decide.
namespace lab::i18n {

// The languages the lab has translations for besides Russian, as built into the program.
QStringList translated_languages();

// The first of the desktop's UI languages ("en-GB", "uk", "ru-RU") that the lab speaks, as a
// language code; "ru" when none of them is one. `available` lists the translated languages.
QString chosen_language(const QStringList &ui_languages, const QStringList &available);

// Installs the lab's translation for the desktop's language and Qt's own for the same language
// (Qt's Russian texts for the Russian lab). Returns the language chosen. A translation of the
// lab's that does not load stops the start; Qt's own, the desktop's, may be missing.
QString install(QCoreApplication &application);

// The language the lab speaks in `application`: that of the lab's translation installed last,
// "ru" when none is.
QString spoken_language(const QCoreApplication &application);

} // namespace lab::i18n
