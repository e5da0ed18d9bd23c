// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "ui/decimal_separator.h"
#include "ui/entry_validator.h"

#include <QTest>
#include <algorithm>
#include <initializer_list>

namespace {

// A key rule that counts how it is asked.
struct Asked
{
    qsizetype calls = 0;
    qsizetype longestText = 0;
};
Asked asked;

QChar countedKey(QChar key, const QString &text)
{
    ++asked.calls;
    asked.longestText = std::max(asked.longestText, text.size());
    return lab::decimal_comma_key(key, text);
}

} // namespace

// The answer fields' rule on its own, as every way in meets it: the key rule of the window and
// the whole text a paste, drop, input method or screen reader would leave in a field, for a
// language that writes a comma and one that writes a point.
class TstEntryValidator : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void keyRule_data();
    void keyRule();
    void wholeText_data();
    void wholeText();
    void onePassOverTheText();
    void separatorOfLanguage_data();
    void separatorOfLanguage();
};

namespace {

constexpr std::initializer_list<QChar> separators{u',', u'.'};

const char *separatorName(QChar separator)
{
    return separator == u',' ? "comma" : "point";
}

} // namespace

void TstEntryValidator::keyRule_data()
{
    QTest::addColumn<QChar>("separator"); // the language's, which the rule writes
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("inserted"); // null: swallowed
    for (const QChar s : separators) {
        const auto row = [s](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", name, separatorName(s)) << s;
        };
        // A number as the field would hold it in the language.
        const auto number = [s](const char *whole, const char *fraction) {
            return QLatin1String(whole) + QString(s) + QLatin1String(fraction);
        };
        row("digit") << QChar(u'7') << number("0", "") << QChar(u'7');
        row("backspace") << QChar(u'\b') << number("0", "5") << QChar(u'\b');
        row("comma") << QChar(u',') << "0" << s;
        row("full stop") << QChar(u'.') << "" << s;
        row("second comma") << QChar(u',') << number("0", "5") << QChar();
        // Judged by the text as it is, a selection about to be replaced included.
        row("full stop after a separator") << QChar(u'.') << number("0", "5") << QChar();
        // A text set from outside may hold the other language's separator: still one a number.
        row("full stop after a comma") << QChar(u'.') << "0,5" << QChar();
        row("comma after a full stop") << QChar(u',') << "0.5" << QChar();
        row("minus") << QChar(u'-') << "" << QChar();
        row("plus") << QChar(u'+') << "1" << QChar();
        row("space") << QChar(u' ') << "1" << QChar();
        row("exponent") << QChar(u'E') << number("6", "7") << QChar();
        row("Cyrillic letter") << QChar(u'\u0410') << "" << QChar();
        row("Arabic-Indic digit") << QChar(u'\u0663') << "" << QChar();
        row("full-width digit") << QChar(u'\uFF11') << "" << QChar();
        row("Arabic decimal separator") << QChar(u'\u066B') << "" << QChar();
    }
}

void TstEntryValidator::keyRule()
{
    QFETCH(QChar, separator);
    QFETCH(QChar, key);
    QFETCH(QString, text);
    QFETCH(QChar, inserted);
    QCOMPARE(lab::decimal_key(separator)(key, text), inserted);
}

void TstEntryValidator::wholeText_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("valid");
    // As the field takes it; an invalid input stays as it came.
    QTest::addColumn<QString>("taken");

    const QString digits(30000, u'7');
    for (const QChar s : separators) {
        // `taken` is written with a comma where a valid text gets the language's separator.
        const auto row
            = [s](const char *name, const QString &input, bool valid, const QString &taken) {
                  QTest::addRow("%s, %s", name, separatorName(s))
                      << s << input << valid << (valid ? QString(taken).replace(u',', s) : taken);
              };
        row("nothing", "", true, "");
        row("digits", "25", true, "25");
        row("comma", "0,25", true, "0,25");
        row("full stop", "0.25", true, "0,25");
        row("lone comma", ",", true, ",");
        row("lone full stop", ".", true, ",");
        row("leading full stop", ".05", true, ",05");
        row("trailing comma", "2,", true, "2,");
        row("two commas", "1,2,5", false, "1,2,5");
        row("comma and full stop", "1,2.5", false, "1,2.5");
        row("full stop and comma", "1.2,5", false, "1.2,5");
        row("two full stops", "1.2.5", false, "1.2.5");
        row("minus", "-0,5", false, "-0,5");
        row("plus", "+2", false, "+2");
        row("exponent", "6,7E-1", false, "6,7E-1");
        row("small exponent", "22e-2", false, "22e-2");
        row("letters", "abc", false, "abc");
        row("Cyrillic letter", "0,2\u0410", false, "0,2\u0410");
        row("number with its unit", "0.05 \u0410/дел", false, "0.05 \u0410/дел");
        row("space", "0 25", false, "0 25");
        row("no-break space", "0\u00A025", false, "0\u00A025");
        row("line break", "0,5\n", false, "0,5\n");
        row("tab", "\t5", false, "\t5");
        row("backspace", "3\b", false, "3\b");
        row("null character", QStringLiteral("1") + QChar(u'\0'), false,
            QStringLiteral("1") + QChar(u'\0'));
        row("full-width digits", "\uFF10,\uFF15", false, "\uFF10,\uFF15");
        row("30,000 digits", digits, true, digits);
        row("30,000 digits with a full stop", digits + u'.' + digits, true, digits + u',' + digits);
        row("30,000 digits with a comma", digits + u',' + digits, true, digits + u',' + digits);
        row("30,000 characters ending in a letter", digits.left(29999) + u'x', false,
            digits.left(29999) + u'x');
    }
}

void TstEntryValidator::wholeText()
{
    QFETCH(QChar, separator);
    QFETCH(QString, input);
    QFETCH(bool, valid);
    QFETCH(QString, taken);
    const lab::EntryValidator validator(lab::decimal_key(separator), nullptr);
    int pos = int(input.size()) / 2;
    const int before = pos;
    QCOMPARE(validator.validate(input, pos), valid ? QValidator::Acceptable : QValidator::Invalid);
    QCOMPARE(input, taken);
    QCOMPARE(pos, before);
}

// A long paste costs no more than its length: the key rule is asked once per character, and
// against an empty text, never against the text so far.
void TstEntryValidator::onePassOverTheText()
{
    asked = {};
    const lab::EntryValidator validator(&countedKey, nullptr);
    QString input = QString(20000, u'1') + u'.' + QString(9999, u'2');
    int pos = 0;
    QCOMPARE(validator.validate(input, pos), QValidator::Acceptable);
    QCOMPARE(asked.calls, qsizetype(30000));
    QCOMPARE(asked.longestText, qsizetype(0));
}

// The language decides, as Qt's locale of that language writes its numbers, whatever the
// machine's locale: languages that write a point, and ones that write a comma or another mark.
void TstEntryValidator::separatorOfLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QChar>("separator");
    QTest::addRow("English") << "en" << QChar(u'.');
    QTest::addRow("Russian") << "ru" << QChar(u',');
    QTest::addRow("Ukrainian") << "uk" << QChar(u',');
    QTest::addRow("German") << "de" << QChar(u',');
    QTest::addRow("Japanese") << "ja" << QChar(u'.');
    // The Arabic decimal separator is no key of the fields: the comma stands for it.
    QTest::addRow("Arabic") << "ar" << QChar(u',');
}

void TstEntryValidator::separatorOfLanguage()
{
    QFETCH(QString, language);
    QFETCH(QChar, separator);
    QCOMPARE(lab::decimal_separator(language), separator);
}

QTEST_GUILESS_MAIN(TstEntryValidator)
#include "tst_entry_validator.moc"
