// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The lab in the desktop's language: which language it chooses, the English lab end to end, and
// the Russian lab unchanged. The English and the Russian runs are separate processes, each with
// the locale of its desktop (see CMakeLists.txt).
#include "lab_test.h"
#include "ui/controls.h"
#include "ui/filtered_edit.h"
#include "ui/mainUnit.h"
#include "ui/plugs.h"
#include "ui/readings_view.h"
#include "ui/translations.h"
#include "ui/window_test.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <functional>

namespace {

const QRegularExpression &cyrillic()
{
    static const QRegularExpression letters(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return letters;
}

// Every text a pupil sees or hears, with where it is.
QList<std::pair<QString, QString>> textsOf(const TForm1 &form)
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
};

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
    lab::TStend bench;
    TForm1 form(bench);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Every page in turn, every message, a verdict with its marks and a row of readings with its
    // conclusion, so every text has been put up once.
    form.Button1->click();
    form.Button2->click();
    QStringList messages;
    const auto message = [&](const std::function<void()> &action) {
        lab::test::ModalCatcher catcher;
        catcher.arm();
        action();
        QTRY_VERIFY(catcher.seen);
        messages << catcher.title << catcher.text;
    };
    message([&] { form.Button6->click(); });
    form.Img_vkl->click();
    message([&] { form.Button6->click(); });
    QVERIFY(lab::test::needleComesToRest(form));
    form.Button7->click();
    message([&] { form.Button6->click(); });
    for (const lab::Task task : lab::all_tasks) {
        if (task != bench.zadanie) {
            form.taskButton(task)->click();
            form.Img_vkl->click();
            QVERIFY(lab::test::needleComesToRest(form));
        }
        form.Ed_cen->setText(QStringLiteral("0,05"));
        form.Ed_pok->setText(QStringLiteral("0,2"));
        form.Ed_pred->setText(QStringLiteral("2"));
        form.Button6->click();
        QCOMPARE(form.Lbl_prav->text(), QStringLiteral("Correct"));
    }
    QVERIFY(!form.Lbl_vyvod->text().isEmpty());
    form.Ed_pok->setText(QStringLiteral("0,5"));
    form.Button6->click();
    QCOMPARE(form.Lbl_prav->text(), QStringLiteral("Incorrect"));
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
    const QAbstractItemModel *readings = form.Tbl_izm->model();
    for (int column = 0; column < readings->columnCount(); ++column) {
        const QString caption = readings->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(!caption.contains(cyrillic()), qPrintable(caption));
        for (int row = 0; row < readings->rowCount(); ++row) {
            const QString spoken
                = readings->index(row, column).data(Qt::AccessibleTextRole).toString();
            QVERIFY2(!spoken.contains(cyrillic()), qPrintable(spoken));
        }
    }
    QCOMPARE(form.Label5->text(), QStringLiteral("A/div"));

    // No text clipped: one-line texts within their width, wrapped ones within their height.
    for (const auto labels = form.findChildren<QLabel *>(); const QLabel *label : labels) {
        if (label->text().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        if (label->wordWrap()) {
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                qPrintable(label->objectName()));
        } else {
            for (const auto lines = label->text().split(QLatin1Char('\n'));
                const QString &line : lines)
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
    lab::TStend before;
    TForm1 untranslated(before);
    untranslated.show();
    QVERIFY(QTest::qWaitForWindowExposed(&untranslated));
    QList<QImage> pages;
    for (QPushButton *page : {untranslated.Button4, untranslated.Button1, untranslated.Button2}) {
        page->click();
        pages << untranslated.grab().toImage();
    }

    QCOMPARE(lab::i18n::install(*QCoreApplication::instance()), QStringLiteral("ru"));
    lab::TStend after;
    TForm1 form(after);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    int i = 0;
    for (QPushButton *page : {form.Button4, form.Button1, form.Button2}) {
        page->click();
        QCOMPARE(form.grab().toImage(), pages[i++]);
    }
    QCOMPARE(form.Label5->text(), QStringLiteral("\u0410/дел"));
}

QTEST_MAIN(TstTranslations)
#include "tst_translations.moc"
