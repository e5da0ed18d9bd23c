// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/translations.h"

#include "render/build_mistake.h"
#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lab::i18n {

namespace {

constexpr QLatin1String translations_folder(":/i18n");
constexpr QLatin1String catalogue_prefix("ampermetr_");

QString language_of(const QString &ui_language)
{
    return ui_language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

} // namespace

QStringList translated_languages()
{
    QStringList languages;
    const QStringList catalogues
        = QDir(translations_folder).entryList({catalogue_prefix + QLatin1String("*.qm")});
    for (const QString &file : catalogues)
        languages << file.mid(catalogue_prefix.size()).section(QLatin1Char('.'), 0, 0);
    return languages;
}

QString chosen_language(const QStringList &ui_languages, const QStringList &available)
{
    for (const QString &ui_language : ui_languages) {
        QString language = language_of(ui_language);
        if (language == QLatin1String("ru") || available.contains(language))
            return language;
    }
    return QStringLiteral("ru");
}

QString install(QCoreApplication &application)
{
    QString language = chosen_language(QLocale::system().uiLanguages(), translated_languages());
    if (language == QLatin1String("ru")) {
        platform::install_qt_russian(application);
        return language;
    }
    // Qt's own texts come with the desktop (qt6-translations-l10n); without them they stay English.
    auto *qt = new QTranslator(&application);
    if (qt->load(QStringLiteral("qtbase_") + language,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // The lab's own is built into the program and was found there: one that does not load is a
    // mistake of the build.
    const QString catalogue = catalogue_prefix + language + QStringLiteral(".qm");
    auto *lab = new QTranslator(&application);
    if (!lab->load(catalogue, QString(translations_folder)))
        stop_on_build_mistake(QStringLiteral("the lab's translation %1 in %2 does not load")
                .arg(catalogue, QString(translations_folder)));
    QCoreApplication::installTranslator(lab);
    return language;
}

} // namespace lab::i18n
