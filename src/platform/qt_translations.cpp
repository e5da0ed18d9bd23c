// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lab::platform {

namespace {

// Qt's Russian catalogue leaves the standard button's "OK" in Latin letters; Russian desktops
// write it in Cyrillic.
class CyrillicOk : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
        int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QPlatformTheme") == 0 && qstrcmp(sourceText, "OK") == 0)
            return QStringLiteral("ОК");
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

bool install_qt_russian(QCoreApplication &application, const QString &directory)
{
    auto *catalogue = new QTranslator(&application);
    if (!catalogue->load(QStringLiteral("qtbase_ru"),
            directory.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : directory)) {
        delete catalogue;
        return false;
    }
    QCoreApplication::installTranslator(catalogue);
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new CyrillicOk(&application));
    return true;
}

} // namespace lab::platform

#include "qt_translations.moc"
