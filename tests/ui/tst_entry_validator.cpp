// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "ui/entry_validator.h"

#include <QTest>
#include <algorithm>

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
    return lab::decimal_key(key, text);
}

} // namespace

// The answer fields' rule on its own, as every way in meets it: the key rule of the window and
// the whole text a paste, drop, input method or screen reader would leave in a field.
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
};

void TstEntryValidator::keyRule_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("inserted"); // null: swallowed
    QTest::addRow("digit") << QChar(u'7') << "0," << QChar(u'7');
    QTest::addRow("backspace") << QChar(u'\b') << "0,5" << QChar(u'\b');
    QTest::addRow("comma") << QChar(u',') << "0" << QChar(u',');
    QTest::addRow("full stop") << QChar(u'.') << "" << QChar(u',');
    QTest::addRow("second comma") << QChar(u',') << "0,5" << QChar();
    // Judged by the text as it is, a selection about to be replaced included.
    QTest::addRow("full stop after a comma") << QChar(u'.') << "0,5" << QChar();
    QTest::addRow("minus") << QChar(u'-') << "" << QChar();
    QTest::addRow("plus") << QChar(u'+') << "1" << QChar();
    QTest::addRow("space") << QChar(u' ') << "1" << QChar();
    QTest::addRow("exponent") << QChar(u'E') << "6,7" << QChar();
    QTest::addRow("Cyrillic letter") << QChar(u'\u0410') << "" << QChar();
    QTest::addRow("Arabic-Indic digit") << QChar(u'\u0663') << "" << QChar();
    QTest::addRow("full-width digit") << QChar(u'\uFF11') << "" << QChar();
    QTest::addRow("Arabic decimal separator") << QChar(u'\u066B') << "" << QChar();
}

void TstEntryValidator::keyRule()
{
    QFETCH(QChar, key);
    QFETCH(QString, text);
    QFETCH(QChar, inserted);
    QCOMPARE(lab::decimal_key(key, text), inserted);
}

void TstEntryValidator::wholeText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("taken"); // as the field takes it; an invalid input stays as it came

    const QString digits(30000, u'7');
    QTest::addRow("nothing") << "" << true << "";
    QTest::addRow("digits") << "25" << true << "25";
    QTest::addRow("comma") << "0,25" << true << "0,25";
    QTest::addRow("full stop") << "0.25" << true << "0,25";
    QTest::addRow("lone comma") << "," << true << ",";
    QTest::addRow("lone full stop") << "." << true << ",";
    QTest::addRow("leading full stop") << ".05" << true << ",05";
    QTest::addRow("trailing comma") << "2," << true << "2,";
    QTest::addRow("two commas") << "1,2,5" << false << "1,2,5";
    QTest::addRow("comma and full stop") << "1,2.5" << false << "1,2.5";
    QTest::addRow("two full stops") << "1.2.5" << false << "1.2.5";
    QTest::addRow("minus") << "-0,5" << false << "-0,5";
    QTest::addRow("plus") << "+2" << false << "+2";
    QTest::addRow("exponent") << "6,7E-1" << false << "6,7E-1";
    QTest::addRow("small exponent") << "22e-2" << false << "22e-2";
    QTest::addRow("letters") << "abc" << false << "abc";
    QTest::addRow("Cyrillic letter") << "0,2\u0410" << false << "0,2\u0410";
    QTest::addRow("number with its unit") << "0.05 \u0410/дел" << false << "0.05 \u0410/дел";
    QTest::addRow("space") << "0 25" << false << "0 25";
    QTest::addRow("no-break space") << "0\u00A025" << false << "0\u00A025";
    QTest::addRow("line break") << "0,5\n" << false << "0,5\n";
    QTest::addRow("tab") << "\t5" << false << "\t5";
    QTest::addRow("backspace") << "3\b" << false << "3\b";
    QTest::addRow("null character")
        << QStringLiteral("1") + QChar(u'\0') << false << QStringLiteral("1") + QChar(u'\0');
    QTest::addRow("full-width digits") << "\uFF10,\uFF15" << false << "\uFF10,\uFF15";
    QTest::addRow("30,000 digits") << digits << true << digits;
    QTest::addRow("30,000 digits with a full stop")
        << digits + u'.' + digits << true << digits + u',' + digits;
    QTest::addRow("30,000 characters ending in a letter")
        << digits.left(29999) + u'x' << false << digits.left(29999) + u'x';
}

void TstEntryValidator::wholeText()
{
    QFETCH(QString, input);
    QFETCH(bool, valid);
    QFETCH(QString, taken);
    const lab::EntryValidator validator(&lab::decimal_key, nullptr);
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

QTEST_GUILESS_MAIN(TstEntryValidator)
#include "tst_entry_validator.moc"
