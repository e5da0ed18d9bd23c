// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The house spelling of every text a pupil or a teacher reads: ё always written where the word
// has it, and a number joined to its unit by a no-break space. The program's texts come from
// the translation file, which lupdate keeps complete (ts_complete), the guides from docs/.
#include "lab_test.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Text
{
    QString where;
    QString text;
};

QString sourceFile(const char *path)
{
    return QStringLiteral(LAB_SOURCE_DIR "/") + QLatin1String(path);
}

QString read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

// The Russian sources and the English translations of the translation file.
struct Catalogue
{
    QList<Text> russian;
    QList<Text> english;
};

const Catalogue &catalogue()
{
    static const Catalogue texts = [] {
        Catalogue read_texts;
        const QString path = sourceFile("translations/ampermetr_en.ts");
        QXmlStreamReader xml(read(path));
        QString context;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto name = xml.name();
            if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("source")) {
                const qsizetype line = xml.lineNumber();
                read_texts.russian
                    << Text{QStringLiteral("%1:%2 (%3)").arg(path).arg(line).arg(context),
                           xml.readElementText()};
            } else if (name == QLatin1String("translation")
                || name == QLatin1String("numerusform")) {
                const qsizetype line = xml.lineNumber();
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                read_texts.english << Text{QStringLiteral("%1:%2").arg(path).arg(line), text};
            }
        }
        if (xml.hasError())
            qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
        return read_texts;
    }();
    return texts;
}

// The guides' prose, line by line: code blocks and inline code are commands, not text. The
// README's few Russian lines keep its own typography but not a spelling of their own.
enum class Readme { with, without };

QList<Text> guides(Readme readme = Readme::without)
{
    QList<Text> lines;
    QList<const char *> files{"docs/teacher.ru.md", "docs/teacher-windows.ru.md"};
    if (readme == Readme::with)
        files << "README.md";
    for (const char *guide : std::as_const(files)) {
        const QString path = sourceFile(guide);
        bool code = false;
        const QStringList all = read(path).split(QLatin1Char('\n'));
        static const QRegularExpression inlineCode(QStringLiteral("`[^`]*`"));
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i].trimmed().startsWith(QLatin1String("```"))) {
                code = !code;
                continue;
            }
            if (!code)
                lines << Text{QStringLiteral("%1:%2").arg(path).arg(i + 1),
                    QString(all[i]).remove(inlineCode)};
        }
    }
    return lines;
}

QList<Text> russianTexts(Readme readme = Readme::without)
{
    return catalogue().russian + guides(readme);
}

QStringList offenders(const QList<Text> &texts, const QRegularExpression &wrong)
{
    QStringList found;
    for (const Text &text : texts) {
        if (const QRegularExpressionMatch match = wrong.match(text.text); match.hasMatch())
            found << QStringLiteral("%1: «%2»").arg(text.where, match.captured());
    }
    return found;
}

} // namespace

class TstSpelling : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void textsAreThere();
    void yoWritten_data();
    void yoWritten();
    void unitsJoined_data();
    void unitsJoined();
};

// Every check below passes on nothing: first, that there is something to check.
void TstSpelling::textsAreThere()
{
    QVERIFY(catalogue().russian.size() > 100);
    QCOMPARE(catalogue().english.size() >= catalogue().russian.size(), true);
    QVERIFY(guides().size() > 100);
    const auto hasText = [](const QList<Text> &texts, const char *text) {
        return std::any_of(texts.begin(), texts.end(),
            [&](const Text &t) { return t.text.contains(QString::fromUtf8(text)); });
    };
    QVERIFY(hasText(catalogue().russian, "Ход работы"));
    QVERIFY(hasText(catalogue().english, "Procedure"));
    QVERIFY(hasText(guides(), "Установка на один компьютер"));
}

void TstSpelling::yoWritten_data()
{
    QTest::addColumn<QString>("withYo");
    // Words of the lab and its guides that have ё, in the forms they take there; the е-spelling
    // of none of them is another word.
    for (const char *word : {"ещё", "её", "трёх", "четырёх", "идёт", "щёлкните", "щёлкнуть",
             "соединённых", "соединённые", "соединён", "включён", "включённый", "подключённый",
             "учётом", "учёт", "отчёт", "отчёта", "отчёты", "отчётов", "берёт", "соберёт", "ведёт",
             "живёт", "найдёт", "даёт", "остаётся", "обновлённые", "обновлёнными", "развёртывания",
             "счёт", "пересчёт", "сохранён", "сохранённый", "зелёным", "зелёного"})
        QTest::newRow(word) << QString::fromUtf8(word);
}

void TstSpelling::yoWritten()
{
    QFETCH(QString, withYo);
    QString withE = withYo;
    withE.replace(u'ё', u'е');
    if (withE == withYo)
        QSKIP("a word spelled the same either way");
    const QRegularExpression wrong(
        QStringLiteral("(?<!\\p{L})%1(?!\\p{L})").arg(QRegularExpression::escape(withE)),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QStringList found = offenders(russianTexts(Readme::with), wrong);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void TstSpelling::unitsJoined_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("russian");
    // Longer units first within a language, so that А/дел is not read as А.
    for (const char *unit : {"А/дел", "А·ч", "Ом", "МБ", "ГБ", "В", "А", "%"})
        QTest::addRow("%s", unit) << QString::fromUtf8(unit) << true;
    for (const char *unit : {"A/div", "A·h", "ohms", "ohm", "Ω", "MB", "GB", "V", "A", "%"})
        QTest::addRow("English %s", unit) << QString::fromUtf8(unit) << false;
}

void TstSpelling::unitsJoined()
{
    QFETCH(QString, unit);
    QFETCH(bool, russian);
    // A number, a decimal one, or a placeholder for one; then anything but a no-break space
    // before the unit: a space, a tab or nothing at all ("2В").
    const QString number = QStringLiteral("(?<![\\p{L}\\d.,])(?:\\d+(?:,\\d+)?|%\\d|%n)");
    const QString after = QStringLiteral("(?![\\p{L}\\d/·])");
    const QRegularExpression wrong(
        number + QStringLiteral("[ \\t]*") + QRegularExpression::escape(unit) + after,
        QRegularExpression::UseUnicodePropertiesOption);
    QVERIFY(wrong.isValid());
    const QStringList found = offenders(russian ? russianTexts() : catalogue().english, wrong);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TstSpelling)
#include "tst_spelling.moc"
