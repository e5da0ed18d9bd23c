// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/translations.h"

#include "platform/build_mistake.h"
#include "platform/qt_translations.h"
#if defined(Q_OS_WASM)
#include "platform/web_page.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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

// "en" of "ampermetr_en.qm".
QString language_of_catalogue(const QString &file)
{
    return file.mid(catalogue_prefix.size()).section(QLatin1Char('.'), 0, 0);
}

} // namespace

QStringList translated_languages()
{
    QStringList languages;
    // Every file of the folder is looked at: a name filter would compile a regular expression,
    // which costs a browser's start more than the folder's few names do.
    const QStringList files = QDir(translations_folder).entryList(QDir::Files);
    for (const QString &file : files) {
        if (file.startsWith(catalogue_prefix) && file.endsWith(QLatin1String(".qm")))
            languages << language_of_catalogue(file);
    }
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
    QStringList asked = QLocale::system().uiLanguages();
#if defined(Q_OS_WASM)
    // The page's address comes before the browser's languages, as a desktop's own setting would.
    if (const QString language = web::address_language(); !language.isEmpty())
        asked.prepend(language);
#endif
    QString language = chosen_language(asked, translated_languages());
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

QString spoken_language(const QCoreApplication &application)
{
    // The lab's translations are the ones loaded from its own folder; Qt asks the one installed
    // last first.
    const QList<QTranslator *> translators
        = application.findChildren<QTranslator *>(Qt::FindDirectChildrenOnly);
    for (auto at = translators.crbegin(); at != translators.crend(); ++at) {
        const QFileInfo file((*at)->filePath());
        if (file.path() == translations_folder && file.fileName().startsWith(catalogue_prefix))
            return language_of_catalogue(file.fileName());
    }
    return QStringLiteral("ru");
}

} // namespace lab::i18n
