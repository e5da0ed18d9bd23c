// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts Qt draws itself are Russian whatever the locale (CTest runs this under LANG=C);
// the lab's own texts stay as they are.
#include "lab_test.h"
#include "platform/message_boxes.h"
#include "platform/qt_translations.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <memory>

class TstQtTexts : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void missingTranslationsChangeNothing();
    void contextMenuIsRussian_data();
    void contextMenuIsRussian();
    void standardButtonIsRussian();
    void labMessageKeepsItsOwnTexts();
};

namespace {

// Cyrillic letters and no Latin ones.
bool russian(const QString &text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return text.contains(cyrillic) && !text.contains(latin);
}

QStringList contextMenuTexts()
{
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const auto actions = menu->actions(); const QAction *action : actions)
        texts << action->text();
    return texts;
}

// Qt's Russian texts, installed once for the whole run as the program installs them.
bool russian()
{
    static const bool installed = lab::platform::install_qt_russian(*qApp);
    return installed;
}

} // namespace

void TstQtTexts::missingTranslationsChangeNothing()
{
    const QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const QStringList before = contextMenuTexts();
    const qsizetype translators = qApp->findChildren<QTranslator *>().size();
    // Silently: any warning fails this function.
    QVERIFY(!lab::platform::install_qt_russian(*qApp, empty.path()));
    QCOMPARE(qApp->findChildren<QTranslator *>().size(), translators);
    QCOMPARE(contextMenuTexts(), before);
}

void TstQtTexts::contextMenuIsRussian_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("place");
    int place = 0;
    for (const char *name :
        {"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste", "delete", "select-all"})
        QTest::newRow(name) << QString::fromLatin1(name) << place++;
}

void TstQtTexts::contextMenuIsRussian()
{
    QFETCH(QString, name);
    QFETCH(int, place);
    QVERIFY2(russian(), "qtbase_ru.qm is missing (Debian: qt6-translations-l10n)");
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QList<QAction *> actions = menu->actions();
    actions.removeIf([](const QAction *action) { return action->isSeparator(); });
    const auto named = std::find_if(actions.cbegin(), actions.cend(),
        [&name](const QAction *action) { return action->objectName() == name; });
    // Qt 6.4 leaves the actions unnamed; they come in a fixed order.
    QVERIFY(named != actions.cend() || actions.size() == 7);
    const QAction *action = named != actions.cend() ? *named : actions.at(place);
    // The shortcut after the tab stays in Latin letters ("Ctrl+Z").
    const QString text = action->text().section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(russian(text), qPrintable(action->text()));
}

void TstQtTexts::standardButtonIsRussian()
{
    QVERIFY2(russian(), "qtbase_ru.qm is missing (Debian: qt6-translations-l10n)");
    const QMessageBox box(QMessageBox::Critical, QStringLiteral("Ampermetr"),
        QStringLiteral("текст"), QMessageBox::Ok);
    const QString text = box.button(QMessageBox::Ok)->text();
    QVERIFY2(russian(text), qPrintable(text));
}

void TstQtTexts::labMessageKeepsItsOwnTexts()
{
    // Qt's Russian gives the box its button; the title and the text are the lab's, as given.
    QVERIFY2(russian(), "qtbase_ru.qm is missing (Debian: qt6-translations-l10n)");
    QWidget window;
    lab::platform::show_message(&window, QStringLiteral("Измерение силы тока амперметром"),
        QStringLiteral("Не заполнено поле «Цена деления амперметра»."), QMessageBox::Warning);
    auto *box = window.findChild<QMessageBox *>();
    QVERIFY(box != nullptr);
    QCOMPARE(box->windowTitle(), QStringLiteral("Измерение силы тока амперметром"));
    QCOMPARE(box->text(), QStringLiteral("Не заполнено поле «Цена деления амперметра»."));
    QCOMPARE(box->icon(), QMessageBox::Warning);
    const QString ok = box->button(QMessageBox::Ok)->text();
    QVERIFY2(russian(ok), qPrintable(ok));
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(window.findChild<QMessageBox *>() == nullptr);
}

QTEST_MAIN(TstQtTexts)
#include "tst_qt_texts.moc"
