/*
 * Shows modal boxes titled after the running program's file, starts a calculator and puts Qt's own
 * texts into Russian. Both boxes take their title from application_title(), which shortens the
 * program path through title_from_file_name(). The translators are installed on an existing
 * application object, which owns them, so they last as long as it does.
 */
#include "platform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTranslator>

namespace lab::platform {

QString title_from_file_name(const QString &fileName)
{
    QString title = QFileInfo(fileName).fileName();
    // Only the first full stop counts: "LAB.V2.EXE" is cut to "LAB", which the next step turns
    // into "Lab".
    if (const qsizetype dot = title.indexOf(QLatin1Char('.')); dot >= 0)
        title.truncate(dot);
    if (title.size() > 1)
        title = title.front() + title.mid(1).toLower();
    return title;
}

QString application_title()
{
    return title_from_file_name(QCoreApplication::applicationFilePath());
}

void show_message(const QString &text)
{
    // No parent: the box centres itself on the screen rather than on the window.
    QMessageBox box(QMessageBox::NoIcon, application_title(), text, QMessageBox::Ok);
    box.exec();
}

void report_error(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, application_title(), text + QLatin1Char('.'),
        QMessageBox::Ok, parent);
    box.exec();
}

QString conversion_error(const QString &text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

QStringList calculator_candidates()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("calc.exe")};
#else
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
        QStringLiteral("qalculate-qt"), QStringLiteral("qalculate-gtk"),
        QStringLiteral("galculator"), QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
#endif
}

bool start_calculator()
{
    for (const QString &name : calculator_candidates()) {
        const QString program = QStandardPaths::findExecutable(name);
        // A name that is not found gives an empty path. That, or a program that fails to start,
        // moves the loop on to the next candidate.
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return true;
    }
    return false;
}

namespace {

// Qt's Russian catalogue leaves the standard button's "OK" in Latin letters; Russian desktops
// write it in Cyrillic.
class CyrillicOk : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
        int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QPlatformTheme") == 0 && qstrcmp(sourceText, "OK") == 0)
            return QStringLiteral("ОК");
        // A null string means "no translation here", so Qt goes on to the catalogue installed
        // before this one.
        return {};
    }
    // No file is ever loaded, so the base class would report this translator as empty, and Qt
    // sends no language change event for an empty one.
    bool isEmpty() const override { return false; }
};

} // namespace

bool install_qt_russian(QCoreApplication &application, const QString &directory)
{
    auto *catalogue = new QTranslator(&application);
    if (!catalogue->load(QStringLiteral("qtbase_ru"),
            directory.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : directory)) {
        // Without the catalogue the override is not installed either, so a failed call leaves the
        // texts as they were.
        delete catalogue;
        return false;
    }
    QCoreApplication::installTranslator(catalogue);
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new CyrillicOk(&application));
    return true;
}

} // namespace lab::platform
