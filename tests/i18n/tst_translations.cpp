// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The lab in the desktop's language: which language it chooses, the English lab end to end, the
// Russian lab unchanged, and numbers written as the lab's language writes them. The English and the
// Russian runs are separate processes, each with the locale of its desktop (see CMakeLists.txt).
#include "lab_test.h"
#include "platform/translations.h"
#include "ui/controls.h"
#include "ui/filtered_edit.h"
#include "ui/lab_window.h"
#include "ui/plugs.h"
#include "ui/readings_view.h"
#include "ui/window_test.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>
#include <functional>
#include <memory>
#include <optional>

using lab::test::control;
using lab::test::taskButton;

namespace {

const QRegularExpression &cyrillic()
{
    static const QRegularExpression letters(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return letters;
}

// Every text a pupil sees or hears, with where it is.
QList<std::pair<QString, QString>> textsOf(const LabWindow &form)
{
    QList<std::pair<QString, QString>> texts;
    for (const auto widgets = form.findChildren<QWidget *>(); const QWidget *w : widgets) {
        const QString where = w->objectName();
        if (const auto *label = qobject_cast<const QLabel *>(w))
            texts << std::pair(where, label->text());
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            texts << std::pair(where, button->text());
        if (const auto *field = qobject_cast<const QLineEdit *>(w))
            texts << std::pair(where, field->text());
        texts << std::pair(where + QStringLiteral(" (name)"), w->accessibleName());
        texts << std::pair(where + QStringLiteral(" (description)"), w->accessibleDescription());
    }
    return texts;
}

// Types like a keyboard.
void type(QWidget *field, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(field, c.toLatin1());
}

void paste(QWidget *field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class TstTranslations : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void chosenLanguage_data();
    void chosenLanguage();
    void englishLab();
    void russianLabUnchanged();
    void numbersInTheLanguage_data();
    void numbersInTheLanguage();
    void needleInTheLanguage();

private:
    // The separator the lab's language writes, once the desktop's language is installed: each
    // process installs it once.
    QChar languageSeparator();

    std::optional<QString> m_language;
};

QChar TstTranslations::languageSeparator()
{
    if (!m_language)
        m_language = lab::i18n::install(*QCoreApplication::instance());
    // Written here, not asked of Qt's locales: English writes a point, Russian a comma.
    if (*m_language == QLatin1String("en"))
        return u'.';
    if (*m_language != QLatin1String("ru"))
        QTest::qFail(qPrintable(QStringLiteral("no separator known for ") + *m_language), __FILE__,
            __LINE__);
    return u',';
}

void TstTranslations::chosenLanguage_data()
{
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("chosen");
    QTest::addRow("English") << QStringList{"en-US", "en"} << "en";
    QTest::addRow("British English") << QStringList{"en-GB"} << "en";
    QTest::addRow("underscore") << QStringList{"en_US"} << "en";
    QTest::addRow("Russian") << QStringList{"ru-RU", "ru"} << "ru";
    QTest::addRow("Russian before English") << QStringList{"ru-RU", "en-US"} << "ru";
    QTest::addRow("no translation, then English") << QStringList{"uk-UA", "en-GB"} << "en";
    QTest::addRow("no translation at all") << QStringList{"de-DE", "fr"} << "ru";
    QTest::addRow("nothing said") << QStringList{} << "ru";
    QTest::addRow("C locale") << QStringList{"C"} << "ru";
}

void TstTranslations::chosenLanguage()
{
    QFETCH(QStringList, desktop);
    QFETCH(QString, chosen);
    QCOMPARE(lab::i18n::chosen_language(desktop, {QStringLiteral("en")}), chosen);
    // The English translation is built into the program.
    QVERIFY(lab::i18n::translated_languages().contains(QStringLiteral("en")));
}

void TstTranslations::englishLab()
{
    QCOMPARE(lab::i18n::install(*QCoreApplication::instance()), QStringLiteral("en"));
    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Every page in turn, every message, a verdict with its marks and a row of readings with its
    // conclusion, so every text has been put up once.
    control<QPushButton>(form, "Button1")->click();
    control<QPushButton>(form, "Button2")->click();
    QStringList messages;
    const auto message = [&](const std::function<void()> &action) {
        lab::test::ModalCatcher catcher;
        catcher.arm();
        action();
        QTRY_VERIFY(catcher.seen);
        messages << catcher.title << catcher.text;
    };
    message([&] { control<QPushButton>(form, "Button6")->click(); });
    control<lab::SwitchZone>(form, "Img_vkl")->click();
    message([&] { control<QPushButton>(form, "Button6")->click(); });
    QVERIFY(lab::test::needleComesToRest(form));
    control<QPushButton>(form, "Button7")->click();
    message([&] { control<QPushButton>(form, "Button6")->click(); });
    for (const lab::Task task : lab::all_tasks) {
        if (task != form.bench().task()) {
            taskButton(form, task)->click();
            control<lab::SwitchZone>(form, "Img_vkl")->click();
            QVERIFY(lab::test::needleComesToRest(form));
        }
        control<lab::FilteredEdit>(form, "Ed_cen")->setText(QStringLiteral("0,05"));
        control<lab::FilteredEdit>(form, "Ed_pok")->setText(QStringLiteral("0,2"));
        control<lab::FilteredEdit>(form, "Ed_pred")->setText(QStringLiteral("2"));
        control<QPushButton>(form, "Button6")->click();
        QCOMPARE(control<QLabel>(form, "Lbl_prav")->text(), QStringLiteral("Correct"));
    }
    QVERIFY(!control<QLabel>(form, "Lbl_vyvod")->text().isEmpty());
    control<lab::FilteredEdit>(form, "Ed_pok")->setText(QStringLiteral("0,5"));
    control<QPushButton>(form, "Button6")->click();
    QCOMPARE(control<QLabel>(form, "Lbl_prav")->text(), QStringLiteral("Incorrect"));
    lab::test::insertPlugs(form, {1, 2, 3});
    message([&] { lab::test::insertPlugs(form, {4}); });
    QCOMPARE(messages.size(), 8);
    for (const QString &text : std::as_const(messages))
        QVERIFY2(!text.isEmpty() && !text.contains(cyrillic()), qPrintable(text));
    for (const auto entries = textsOf(form); const auto &[where, text] : entries)
        QVERIFY2(!text.contains(cyrillic()), qPrintable(where + QStringLiteral(": ") + text));
    // The caption's credits too, when the build keeps the default ones.
    QVERIFY2(!form.windowTitle().contains(cyrillic()), qPrintable(form.windowTitle()));
    QVERIFY(
        form.windowTitle().startsWith(QStringLiteral("  Measuring current with an ammeter  (")));
    // The table's captions and cells.
    const QAbstractItemModel *readings = control<lab::ReadingsView>(form, "Tbl_izm")->model();
    for (int column = 0; column < readings->columnCount(); ++column) {
        const QString caption = readings->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(!caption.contains(cyrillic()), qPrintable(caption));
        for (int row = 0; row < readings->rowCount(); ++row) {
            const QString spoken
                = readings->index(row, column).data(Qt::AccessibleTextRole).toString();
            QVERIFY2(!spoken.contains(cyrillic()), qPrintable(spoken));
        }
    }
    QCOMPARE(control<QLabel>(form, "Label5")->text(), QStringLiteral("A/div"));

    // The report page too, as the pupil sees it.
    control<QPushButton>(form, "reportButton")->click();
    // Its layout follows the texts the full row gave it once the posted layout requests run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QString report = control<QTextBrowser>(form, "reportPreview")->toPlainText();
    QVERIFY2(!report.contains(cyrillic()), qPrintable(report));
    // No text clipped: one-line texts within their width, wrapped ones within their height.
    for (const auto labels = form.findChildren<QLabel *>(); const QLabel *label : labels) {
        if (label->text().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        if (label->wordWrap()) {
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                qPrintable(label->objectName()));
        } else {
            // A mnemonic's ampersand is not drawn.
            QString shown = label->text();
            if (label->buddy() != nullptr)
                shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                    .remove(QLatin1Char('&'))
                    .replace(QLatin1Char('\x01'), QLatin1Char('&'));
            for (const auto lines = shown.split(QLatin1Char('\n')); const QString &line : lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= label->width(),
                    qPrintable(label->objectName() + QStringLiteral(": ") + line));
        }
    }
    for (const auto buttons = form.findChildren<QAbstractButton *>();
        const QAbstractButton *button : buttons) {
        if (button->text().isEmpty())
            continue;
        // Room for the text: beside a check box's mark, or inside a button's frame.
        const QStyle *style = button->style();
        const int room = qobject_cast<const QCheckBox *>(button) != nullptr
            ? button->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
                - style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button)
            : button->width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) <= room,
            qPrintable(button->objectName() + QStringLiteral(": ") + button->text()));
    }
}

void TstTranslations::russianLabUnchanged()
{
    // The same window before any translation is installed and after the desktop's language
    // (Russian, or one the lab has no translation for) has been chosen: pixel for pixel.
    LabWindow untranslated;
    untranslated.show();
    QVERIFY(QTest::qWaitForWindowExposed(&untranslated));
    QList<QImage> pages;
    for (QPushButton *page : {control<QPushButton>(untranslated, "Button4"),
             control<QPushButton>(untranslated, "Button1"),
             control<QPushButton>(untranslated, "Button2")}) {
        page->click();
        pages << untranslated.grab().toImage();
    }

    QCOMPARE(lab::i18n::install(*QCoreApplication::instance()), QStringLiteral("ru"));
    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    int i = 0;
    for (QPushButton *page : {control<QPushButton>(form, "Button4"),
             control<QPushButton>(form, "Button1"), control<QPushButton>(form, "Button2")}) {
        page->click();
        QCOMPARE(form.grab().toImage(), pages[i++]);
    }
    QCOMPARE(control<QLabel>(form, "Label5")->text(), QStringLiteral("\u0410/дел"));
}

void TstTranslations::numbersInTheLanguage_data()
{
    // The shown and kept texts are written with a comma where the lab's language puts its
    // separator.
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("division");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("shownDivision");
    QTest::addColumn<QString>("shownReading");
    QTest::addColumn<QString>("kept"); // the reading in the table
    QTest::addRow("typed with full stops") << false << "0.05" << "0.2" << "0,05" << "0,2" << "0,20";
    QTest::addRow("typed with commas") << false << "0,05" << "0,2" << "0,05" << "0,2" << "0,20";
    QTest::addRow("typed, both kinds") << false << "0.05" << "0,20" << "0,05" << "0,20" << "0,20";
    QTest::addRow("typed, a second separator refused")
        << false << "0.0,5" << "0,.2" << "0,05" << "0,2" << "0,20";
    QTest::addRow("pasted with full stops") << true << "0.05" << "0.2" << "0,05" << "0,2" << "0,20";
    QTest::addRow("pasted with commas") << true << "0,05" << "0,20" << "0,05" << "0,20" << "0,20";
}

// The same answers, in either separator and either language, shown in the language's, judged
// right and kept in the table of readings in it.
void TstTranslations::numbersInTheLanguage()
{
    QFETCH(bool, pasted);
    QFETCH(QString, division);
    QFETCH(QString, reading);
    QFETCH(QString, shownDivision);
    QFETCH(QString, shownReading);
    QFETCH(QString, kept);
    const QChar separator = languageSeparator();
    shownDivision.replace(u',', separator);
    shownReading.replace(u',', separator);
    kept.replace(u',', separator);
    const std::unique_ptr<LabWindow> form = lab::test::experimentPage();
    QVERIFY(form);
    control<lab::SwitchZone>(*form, "Img_vkl")->click();
    QVERIFY(lab::test::needleComesToRest(*form));

    const auto enter = [pasted](lab::FilteredEdit *field, const QString &text) {
        field->clear();
        if (pasted)
            paste(field, text);
        else
            type(field, text);
    };
    lab::FilteredEdit *const divisionField = control<lab::FilteredEdit>(*form, "Ed_cen");
    lab::FilteredEdit *const readingField = control<lab::FilteredEdit>(*form, "Ed_pok");
    enter(divisionField, division);
    enter(readingField, reading);
    enter(control<lab::FilteredEdit>(*form, "Ed_pred"), QStringLiteral("2"));
    QCOMPARE(divisionField->text(), shownDivision);
    QCOMPARE(readingField->text(), shownReading);

    QTest::mouseClick(control<QPushButton>(*form, "Button6"), Qt::LeftButton);
    QVERIFY(form->bench().verdict());
    QCOMPARE(form->bench().verdict()->verdict, lab::Verdict::correct);
    const QModelIndex cell = form->readings()->cell(form->bench().resistance(), lab::Task::first);
    QCOMPARE(cell.data(Qt::DisplayRole).toString(), kept);
    QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), kept);
    // The check leaves the fields as the pupil wrote them.
    QCOMPARE(divisionField->text(), shownDivision);
    QCOMPARE(readingField->text(), shownReading);
}

// Where the needle stands, for a screen reader, in the language's separator: 9 ohm leave it 4.4
// divisions from zero.
void TstTranslations::needleInTheLanguage()
{
    const QChar separator = languageSeparator();
    const std::unique_ptr<LabWindow> form = lab::test::experimentPage();
    QVERIFY(form);
    lab::test::insertPlugs(*form, {1});
    control<lab::SwitchZone>(*form, "Img_vkl")->click();
    QVERIFY(lab::test::needleComesToRest(*form));
    const QString description
        = control<lab::PictureControl>(*form, "Img_str")->accessibleDescription();
    const QString divisions = QStringLiteral("4") + separator + QStringLiteral("4");
    QVERIFY2(description.contains(divisions), qPrintable(description));
}

QTEST_MAIN(TstTranslations)
#include "tst_translations.moc"
