// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The answer key of the teachers' guide against the lab itself: a key that is wrong is worse
// than none. Each row of the guide's table, plugs to box resistance, needle and accepted band,
// is read from docs/teacher.ru.md and put to the model and the answer check.
#include "lab_test.h"
#include "model/answer_check.h"
#include "model/circuit.h"
#include "model/decimal_text.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace lab;

namespace {

QString guide()
{
    const QString guidePath = QStringLiteral(LAB_SOURCE_DIR "/docs/teacher.ru.md");
    QFile file(guidePath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(guidePath));
    return QString::fromUtf8(file.readAll());
}

// The table's rows after the key's marker, each split into its cells; the header and the
// rule left out.
QList<QStringList> keyRows()
{
    const QStringList lines = guide().split(QLatin1Char('\n'));
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].startsWith(QLatin1String("<!-- answer-key")))
        ++at;
    QList<QStringList> rows;
    for (at += 3; at < lines.size() && lines[at].startsWith(QLatin1Char('|')); ++at) {
        QStringList cells = lines[at].split(QLatin1Char('|'));
        cells = cells.mid(1, cells.size() - 2);
        for (QString &cell : cells)
            cell = cell.trimmed();
        rows << cells;
    }
    return rows;
}

// "0,67" as hundredths; -1 for anything else.
int hundredths(const QString &text)
{
    static const QRegularExpression money(QStringLiteral("^(\\d+),(\\d\\d)$"));
    const QRegularExpressionMatch m = money.match(text);
    return m.hasMatch() ? m.captured(1).toInt() * 100 + m.captured(2).toInt() : -1;
}

QString asText(int hundredths)
{
    return QStringLiteral("%1,%2")
        .arg(hundredths / 100)
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

Plugs plugsOf(const QString &cell)
{
    Plugs plugs{};
    if (cell == QStringLiteral("нет"))
        return plugs;
    const QStringList numbers = cell.split(QStringLiteral(", "));
    for (const QString &number : numbers) {
        const int plug = number.toInt();
        if (plug < 1 || plug > int(plug_count))
            qFatal("no plug %s in the key", qPrintable(number));
        plugs[std::size_t(plug - 1)] = true;
    }
    return plugs;
}

Verdict verdictFor(const QString &reading, int ohms)
{
    const QByteArray division = asText(division_hundredths).toUtf8();
    const QByteArray limit = QByteArray::number(limit_hundredths / 100);
    const QByteArray typed = reading.toUtf8();
    return check_answer(
        {division.constData(), typed.constData(), limit.constData()}, ohms, Meter::steady)
        .verdict;
}

} // namespace

class TstAnswerKey : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void everySettingOnce();
    void row_data();
    void row();
    void scaleAndBand();
};

// Fifteen settings, each once: all but the four plugs together, which the box refuses.
void TstAnswerKey::everySettingOnce()
{
    const QList<QStringList> rows = keyRows();
    QCOMPARE(rows.size(), 15);
    QSet<int> codes;
    for (const QStringList &cells : rows) {
        QCOMPARE(cells.size(), 5);
        const int code = key_code(plugsOf(cells[0]));
        QVERIFY2(!codes.contains(code), qPrintable(cells[0]));
        codes.insert(code);
    }
    QVERIFY(!codes.contains(key_code({true, true, true, true})));
    QVERIFY(!resistance_for_key(key_code({true, true, true, true})));
}

void TstAnswerKey::row_data()
{
    QTest::addColumn<QStringList>("cells");
    const auto rows = keyRows();
    for (const QStringList &cells : rows)
        QTest::newRow(qPrintable(QStringLiteral("plugs ") + cells.value(0))) << cells;
}

void TstAnswerKey::row()
{
    QFETCH(QStringList, cells);
    QCOMPARE(cells.size(), 5);
    // The box's resistance for the plugs.
    const std::optional<int> ohms = resistance_for_key(key_code(plugsOf(cells[0])));
    QVERIFY(ohms.has_value());
    QCOMPARE(cells[1], QString::number(*ohms));
    // Where the needle comes to rest, a hundredth of an ampere a pixel, is the current the check
    // expects: 2 V / R to hundredths.
    const int needle = deflection_for(*ohms);
    QCOMPARE(hundredths(cells[2]), needle);
    QCOMPARE(cells[2].toStdString(), format_fixed(double(source_volts) / *ohms, 3, 2));
    QCOMPARE(verdictFor(cells[2], *ohms), Verdict::correct);
    // Divisions from zero, to a tenth, as a screen reader tells them.
    QCOMPARE(cells[3],
        QString::number(
            needle / double(division_hundredths), 'f', needle % division_hundredths ? 1 : 0)
            .replace(QLatin1Char('.'), QLatin1Char(',')));
    // The band the check accepts, its ends included, and not a hundredth beyond either.
    static const QRegularExpression band(QStringLiteral("^от (\\d+,\\d\\d) до (\\d+,\\d\\d)$"));
    const QRegularExpressionMatch ends = band.match(cells[4]);
    QVERIFY2(ends.hasMatch(), qPrintable(cells[4]));
    const int low = hundredths(ends.captured(1));
    const int high = hundredths(ends.captured(2));
    QCOMPARE(low, needle - reading_tolerance_hundredths);
    QCOMPARE(high, needle + reading_tolerance_hundredths);
    QCOMPARE(verdictFor(asText(low), *ohms), Verdict::correct);
    QCOMPARE(verdictFor(asText(high), *ohms), Verdict::correct);
    QCOMPARE(verdictFor(asText(low - 1), *ohms), Verdict::wrong);
    QCOMPARE(verdictFor(asText(high + 1), *ohms), Verdict::wrong);
}

// The answers the key states in words: the scale, the resistors and the band.
void TstAnswerKey::scaleAndBand()
{
    const QChar nbsp(0x00A0);
    // Lines joined, the no-break spaces kept.
    const QString text = guide().replace(QLatin1Char('\n'), QLatin1Char(' '));
    const auto says
        = [&](const QString &words) { QVERIFY2(text.contains(words), qPrintable(words)); };
    says(QStringLiteral("Цена деления амперметра — %1%2А/дел")
            .arg(asText(division_hundredths))
            .arg(nbsp));
    says(QStringLiteral("предел измерения — %1%2А").arg(limit_hundredths / 100).arg(nbsp));
    says(QStringLiteral("(%1 делений до %2%3А)")
            .arg(limit_hundredths / division_hundredths)
            .arg(limit_hundredths / 100)
            .arg(nbsp));
    says(QStringLiteral("в пределах ±%1%2А").arg(asText(reading_tolerance_hundredths)).arg(nbsp));
    says(QStringLiteral("%1%2В%2/%2R").arg(source_volts).arg(nbsp));
    QStringList resistors;
    for (const Plug plug : all_plugs)
        resistors << QString::number(shorted_ohms(plug));
    const QString last = resistors.takeLast();
    // The needle's pixels read as hundredths, as the rows take them: full scale at 1 ohm.
    QCOMPARE(deflection_for(1), limit_hundredths);
    says(QStringLiteral("резисторы %1 и %2%3Ом")
            .arg(resistors.join(QStringLiteral(", ")), last)
            .arg(nbsp));
}

QTEST_GUILESS_MAIN(TstAnswerKey)
#include "tst_answer_key.moc"
