// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu entry and the AppStream file filled from the translation files: every language a
// .ts file has, English as AppStream's untranslated text, nothing made up for a missing text.
#include "lab_test.h"
#include "packaging/catalogue.h"

#include <QTest>

using lab::catalogue::Kind;
using lab::catalogue::Languages;

namespace {

// Feeds small templates and a small .ts document to the catalogue code and compares the complete
// result. The Russian texts returned by the first two helpers are the keys under which
// translations are looked up, and they also appear in the output as the Russian text itself.
// fill() replaces a placeholder line with one line per available language and returns either a
// text or an error. read_ts() is tested apart from it, on the same kind of translation table that
// fill() takes.
QString name()
{
    return QStringLiteral("Измерение силы тока амперметром");
}

QString summary()
{
    return QStringLiteral("Лабораторная работа по физике: сила тока в последовательной цепи");
}

// Languages maps a language code to its translations, which are keyed by the Russian text. The
// summary holds & and angle brackets so that the rows can tell escaped output from plain.
Languages english_and_ukrainian()
{
    return {
        {QStringLiteral("en"),
            {{name(), QStringLiteral("Measuring current with an ammeter")},
                {summary(), QStringLiteral("Physics lab: current & <series> circuits")}}},
        // Ukrainian lacks the summary.
        {QStringLiteral("uk"), {{name(), QStringLiteral("Вимірювання сили струму амперметром")}}},
    };
}

} // namespace

class TstCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void fill_data();
    void fill();
    void refusesWhatItCannotFill_data();
    void refusesWhatItCannotFill();
    void readsOnlyFinishedCatalogueTexts();
};

void TstCatalogue::fill_data()
{
    // Kind travels as an int and is cast back in the tests.
    QTest::addColumn<int>("kind");
    QTest::addColumn<Languages>("languages");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    const int desktop = int(Kind::DesktopEntry);
    const int metainfo = int(Kind::Metainfo);
    QTest::newRow("desktop: every language, Russian untranslated")
        << desktop << english_and_ukrainian() << "[Desktop Entry]\nName=@text:name@\nExec=x\n"
        << "[Desktop Entry]\nName=" + name()
            + "\nName[en]=Measuring current with an ammeter"
              "\nName[uk]=Вимірювання сили струму амперметром\nExec=x\n";
    // Ukrainian has no summary, so no Comment[uk] line appears, not even one with a Russian or
    // empty value. The & and angle brackets stay as they are in a desktop entry.
    QTest::newRow("desktop: a language without the text is left out")
        << desktop << english_and_ukrainian() << "Comment=@text:summary@"
        << "Comment=" + summary() + "\nComment[en]=Physics lab: current & <series> circuits";
    QTest::newRow("desktop: no translations") << desktop << Languages() << "Name=@text:name@"
                                              << "Name=" + name();
    // The template line's indent is repeated on each line made from it.
    QTest::newRow("metainfo: English untranslated, then Russian, then the rest")
        << metainfo << english_and_ukrainian() << "  <name>@text:name@</name>"
        << "  <name>Measuring current with an ammeter</name>\n  <name xml:lang=\"ru\">" + name()
            + "</name>\n  <name xml:lang=\"uk\">Вимірювання сили струму амперметром</name>";
    // AppStream 1.0's <developer> block: the opening line passes, the name inside keeps its indent.
    QTest::newRow("metainfo: a text inside a block")
        << metainfo << english_and_ukrainian()
        << "  <developer id=\"x.y\">\n    <name>@text:name@</name>\n  </developer>"
        << "  <developer id=\"x.y\">\n    <name>Measuring current with an ammeter</name>\n"
           "    <name xml:lang=\"ru\">"
            + name()
            + "</name>\n    <name xml:lang=\"uk\">Вимірювання сили струму амперметром</name>\n"
              "  </developer>";
    QTest::newRow("metainfo: text is escaped for XML")
        << metainfo << english_and_ukrainian() << "<summary>@text:summary@</summary>"
        << "<summary>Physics lab: current &amp; &lt;series&gt; circuits</summary>\n"
           "<summary xml:lang=\"ru\">"
            + summary() + "</summary>";
    // Without English the Russian text takes the untagged place, and a second line tagged ru would
    // only repeat it.
    QTest::newRow("metainfo: no English, Russian untranslated and not twice")
        << metainfo << Languages() << "<name>@text:name@</name>"
        << "<name>" + name() + "</name>";
    // The line looks like a placeholder but stands in an XML comment, so it has to pass without
    // the unknown-text error.
    QTest::newRow("other lines pass unchanged")
        << metainfo << english_and_ukrainian() << "<!-- @text:KEY@ -->\n<id>x</id>"
        << "<!-- @text:KEY@ -->\n<id>x</id>";
}

void TstCatalogue::fill()
{
    QFETCH(int, kind);
    QFETCH(Languages, languages);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const lab::catalogue::Result result = lab::catalogue::fill(Kind(kind), input, languages);
    // Checked before the text, so a refusal shows its message and not just a difference in output.
    QCOMPARE(result.error, QString());
    QCOMPARE(result.text, expected);
}

void TstCatalogue::refusesWhatItCannotFill_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("input");
    QTest::newRow("unknown text") << int(Kind::DesktopEntry) << "Name=@text:nonsense@";
    // The placeholder has to be the whole value; name is a known text, so only its position causes
    // the refusal.
    QTest::newRow("desktop: placeholder inside a value")
        << int(Kind::DesktopEntry) << "Name=The @text:name@";
    QTest::newRow("metainfo: placeholder beside other text")
        << int(Kind::Metainfo) << "<p>See @text:name@</p>";
    // Plain elements are filled, but one with an attribute of its own is refused even when the
    // placeholder is its only content.
    QTest::newRow("metainfo: element with attributes")
        << int(Kind::Metainfo) << "<p class=\"x\">@text:name@</p>";
}

void TstCatalogue::refusesWhatItCannotFill()
{
    QFETCH(int, kind);
    QFETCH(QString, input);
    // Both translations of the name are supplied, so a refusal cannot come from a missing
    // language.
    const lab::catalogue::Result result
        = lab::catalogue::fill(Kind(kind), input, english_and_ukrainian());
    QVERIFY(!result.error.isEmpty());
    // A refusal returns no text at all, so a caller cannot pick up a half-filled file.
    QCOMPARE(result.text, QString());
}

// Of four messages only one may come through. The LabWindow context is not read, though its text
// is finished; in Catalogue, the unfinished and the empty translation are dropped. «Ход работы»
// stands in both contexts, so mixing them up would show as an extra entry.
void TstCatalogue::readsOnlyFinishedCatalogueTexts()
{
    // The raw string starts right at the XML declaration, because XML allows nothing before it,
    // not even a line break.
    const QByteArray ts = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="ru">
<context><name>LabWindow</name>
  <message><source>Ход работы</source><translation>Хід роботи</translation></message>
</context>
<context><name>Catalogue</name>
  <message><source>Измерение силы тока амперметром</source>
    <extracomment>The name.</extracomment>
    <translation>Вимірювання сили струму амперметром</translation></message>
  <message><source>Ход работы</source><translation type="unfinished">Хід</translation></message>
  <message><source>Первый выпуск.</source><translation></translation></message>
</context>
</TS>
)";
    const auto file = lab::catalogue::read_ts(ts);
    // QVERIFY leaves the function on failure, so file is dereferenced below only when it holds a
    // result.
    QVERIFY(file);
    QCOMPARE(file->language, QStringLiteral("uk"));
    const lab::catalogue::Translations expected{
        {name(), QStringLiteral("Вимірювання сили струму амперметром")}};
    QCOMPARE(file->translations, expected);

    // The first input breaks off inside its elements; the second is well-formed but names no
    // language, so its texts could not be assigned to one.
    QVERIFY(!lab::catalogue::read_ts("<TS><context>"));
    QVERIFY(!lab::catalogue::read_ts("<TS version=\"2.1\"></TS>"));
}

// No window is needed, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
