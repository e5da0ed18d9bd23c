// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "render/picture_sources.h"
#include "render/picture_words.h"
#include "render/pictures.h"

#include <QHash>
#include <QRegion>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <array>
#include <map>
#include <memory>
#include <set>

using lab::Picture;
using lab::PictureInfo;
using lab::PictureSet;
using lab::WordLine;

namespace {

// The built ratios and one rendered at start-up.
constexpr std::array<qreal, 3> ratios{1.0, 1.5, 2.0};

// Answers for the pictures' words only, as a .qm file would; every other text passes through.
class FakeTranslator : public QTranslator
{
    Q_OBJECT

public:
    // The keys are the Russian words as they stand in the SVGs, the values their translations.
    explicit FakeTranslator(QHash<QString, QString> words)
        : m_words(std::move(words))
    {
    }
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
        int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // A null string tells Qt that this translator has no answer, so the lookup goes on and
        // ends with the source text. A word that isn't in the hash gives a null string as well,
        // which is how a partial translation leaves the other words in Russian.
        if (qstrcmp(context, lab::picture_words_context) != 0)
            return {};
        return m_words.value(QString::fromUtf8(sourceText));
    }
    // The base class has no .qm data loaded here and would call itself empty, although m_words
    // holds answers.
    bool isEmpty() const override { return false; }

private:
    QHash<QString, QString> m_words;
};

// Keeps a translator installed for the length of a scope. It holds only a reference, so declare it
// after the translator: it is then destroyed first and removes the translator while that still
// exists.
class Installed
{
public:
    explicit Installed(QTranslator &translator)
        : m_translator(translator)
    {
        QCoreApplication::installTranslator(&m_translator);
    }
    // QVERIFY and QCOMPARE return from the test function when they fail. Removing the translator
    // in the destructor keeps it from reaching the next test on that path too.
    ~Installed() { QCoreApplication::removeTranslator(&m_translator); }
    Installed(const Installed &) = delete;
    Installed &operator=(const Installed &) = delete;

private:
    QTranslator &m_translator;
};

// As a teacher would letter English lab equipment.
const QHash<QString, QString> &english()
{
    // The keys are Cyrillic even where they look Latin: "А" to "A" and "М42300" to "M42300" change
    // the code points but hardly the look.
    static const QHash<QString, QString> words{
        {QStringLiteral("А"), QStringLiteral("A")},
        {QStringLiteral("АМПЕРМЕТР"), QStringLiteral("AMMETER")},
        {QStringLiteral("МАГАЗИН"), QStringLiteral("RESISTANCE")},
        {QStringLiteral("СОПРОТИВЛЕНИЙ"), QStringLiteral("BOX")},
        {QStringLiteral("АККУМУЛЯТОР"), QStringLiteral("BATTERY")},
        {QStringLiteral("В"), QStringLiteral("V")},
        {QStringLiteral("А·ч"), QStringLiteral("A·h")},
        {QStringLiteral("выкл"), QStringLiteral("OFF")},
        {QStringLiteral("вкл"), QStringLiteral("ON")},
        {QStringLiteral("Измерение силы тока"), QStringLiteral("Measuring current")},
        {QStringLiteral("амперметром"), QStringLiteral("with an ammeter")},
        {QStringLiteral("М42300"), QStringLiteral("M42300")},
    };
    return words;
}

// Every word far wider than any place it has, reaching above the capitals and below the line.
QHash<QString, QString> overlong()
{
    // Starting from the English table gives the same keys, so no word is left at its Russian
    // length. The loop goes over the values only.
    QHash<QString, QString> words = english();
    for (QString &word : words)
        word = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWgjÅ");
    return words;
}

// The area a line may letter: its width from the anchor, and the height of the font it is
// written in, with a pixel for antialiasing.
QRectF allowed_box(const WordLine &line, qreal ratio)
{
    // The anchor says which point of the line x stands for. With x 120 and a width of 40, a middle
    // anchor gives 100 to 140, an end anchor 80 to 120, and a start anchor 120 to 160.
    const qreal left = line.anchor == u"middle" ? line.at.x() - line.maxWidth / 2
        : line.anchor == u"end"                 ? line.at.x() - line.maxWidth
                                                : line.at.x();
    // SVG places text by its baseline. For a font size of 10 at y 20 the box runs from 10.5 to 23,
    // which leaves room above for accents and below for descenders.
    const QRectF box(left, line.at.y() - 0.95 * line.fontSize, line.maxWidth, 1.25 * line.fontSize);
    // The margin is added after scaling, so it stays one device pixel at every ratio.
    return QRectF(box.topLeft() * ratio, box.size() * ratio).adjusted(-1, -1, 1, 1);
}

// The boxes come from the shipped source and not from a translated one, so new words are held to
// the places of the old. Rounding goes outward to whole pixels. A picture without words gives an
// empty region, in which no change is allowed.
QRegion allowed_region(const PictureInfo &info, qreal ratio)
{
    QRegion region;
    for (const auto lines = lab::word_lines(lab::picture_source(info));
        const WordLine &line : lines)
        region += allowed_box(line, ratio).toAlignedRect();
    return region;
}

// Walks the size of the first image and reads the second at the same points, so both must be
// equally large. The points are in device pixels, like those of allowed_region().
QList<QPoint> differing(const QImage &a, const QImage &b)
{
    QList<QPoint> points;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                points << QPoint(x, y);
        }
    }
    return points;
}

QList<QPoint> outside_of(const QList<QPoint> &points, const QRegion &allowed)
{
    QList<QPoint> outside;
    for (const QPoint p : points) {
        if (!allowed.contains(p))
            outside << p;
    }
    return outside;
}

QString where(const QList<QPoint> &points)
{
    QStringList text;
    // Eight points are enough to find the spot; a failure can involve thousands.
    for (const auto pixels = points.mid(0, 8); const QPoint p : pixels)
        text << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    return text.join(u' ');
}

// The shipped SVG as it was before its words were marked.
QByteArray unmarked(const QByteArray &svg)
{
    static const QRegularExpression word(QStringLiteral("<tspan class=\"word\">([^<]*)</tspan>"));
    // Takes the marks off elements that stay, such as a text that is itself a word, together with
    // the space before each mark so that the tag closes up as it was.
    static const QRegularExpression marks(
        QStringLiteral(" (class=\"word\"|data-width=\"[^\"]*\")"));
    QString text = QString::fromUtf8(svg);
    // The tspans must be unwrapped before the marks go: without its class a tspan would no longer
    // match and would stay in the text. In this order "2 <tspan class="word">В</tspan>" becomes "2
    // В".
    text.replace(word, QStringLiteral("\\1"));
    text.remove(marks);
    return text.toUtf8();
}

// One letter of another script is enough to reject a word, which catches a Latin A typed in a
// Russian word. Digits and signs are passed over, so "А·ч" and "М42300" are accepted. Without any
// letter the word has to be a plain number such as "2,5".
bool cyrillic_or_number(const QString &word)
{
    static const QRegularExpression number(QStringLiteral("^\\d+([,.]\\d+)?$"));
    bool cyrillic = false;
    for (const QChar c : word) {
        if (c.isLetter() && c.script() != QChar::Script_Cyrillic)
            return false;
        cyrillic = cyrillic || c.isLetter();
    }
    return cyrillic || number.match(word).hasMatch();
}

// A small source of each kind of line the pictures use.
QByteArray fixture(const QString &lines)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
                          "baseProfile=\"tiny\" width=\"200\" height=\"40\" viewBox=\"0 0 200 40\">"
                          "%1</svg>")
        .arg(lines)
        .toUtf8();
}

// Shared by the data functions of the tests that run once per picture. A row carries only the
// index, which picture_at() turns back into the catalogue entry.
void add_picture_rows()
{
    QTest::addColumn<int>("index");
    const auto catalogue = lab::picture_catalogue();
    for (int i = 0; i < int(catalogue.size()); ++i)
        QTest::addRow("%s", catalogue[size_t(i)].name) << i;
}

const PictureInfo &picture_at(int index)
{
    return lab::picture_catalogue()[size_t(index)];
}

} // namespace

// Qt Test runs the slots in the order they are declared: first the marks in the shipped SVGs, then
// the reading and replacing of words on small fixtures, and last the rendered pictures in
// translation.
class TstPicturesTranslated : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { lab::test::fail_on_warnings(); }
    void tableIsWhatTheSvgsMark_data() { add_picture_rows(); }
    void tableIsWhatTheSvgsMark();
    void markedWordsAreRussian_data() { add_picture_rows(); }
    void markedWordsAreRussian();
    void noRussianLeftUnmarked_data() { add_picture_rows(); }
    void noRussianLeftUnmarked();
    void russianLinesFitTheirWidth_data() { add_picture_rows(); }
    void russianLinesFitTheirWidth();
    void markingChangesNoPixel_data();
    void markingChangesNoPixel();
    void linesOfEachKindAreFound();
    void wordsAreReplaced_data();
    void wordsAreReplaced();
    void englishWordsAreWritten_data();
    void englishWordsAreWritten();
    void englishDiffersOnlyInTheWords_data();
    void englishDiffersOnlyInTheWords();
    void longWordsShrinkToTheirWidth_data();
    void longWordsShrinkToTheirWidth();
    void onlyTranslatedPicturesAreRendered();

private:
    // Sets made under a translator keep its words; one per ratio, shared by the rows.
    std::map<qreal, std::unique_ptr<PictureSet>> m_english;
    std::map<qreal, std::unique_ptr<PictureSet>> m_overlong;
};

void TstPicturesTranslated::initTestCase()
{
    // The ratios serve as map keys of floating type. Looking them up works because the data rows
    // take the very same values from this array, with no arithmetic in between.
    for (const qreal ratio : ratios) {
        {
            // The inner block ends the English translator before the overlong one is installed, so
            // each set is made with a single translator in place.
            FakeTranslator translator(english());
            const Installed installed(translator);
            m_english[ratio] = std::make_unique<PictureSet>(ratio, lab::render_translated_picture);
        }
        FakeTranslator translator(overlong());
        const Installed installed(translator);
        m_overlong[ratio] = std::make_unique<PictureSet>(ratio, lab::render_translated_picture);
    }
}

void TstPicturesTranslated::tableIsWhatTheSvgsMark()
{
    QFETCH(int, index);
    const PictureInfo &info = picture_at(index);
    std::set<QString> listed;
    for (const char *word : lab::picture_words(info.id))
        listed.insert(QString::fromUtf8(word));
    // Sets are used because a word may be drawn several times, as in the title with its shadows,
    // but needs listing only once. Both directions are checked: an unlisted word would go
    // unnoticed by translators, and an unmarked one would never be replaced.
    std::set<QString> marked;
    for (const auto lines = lab::word_lines(lab::picture_source(info));
        const WordLine &line : lines)
        marked.insert(line.words.begin(), line.words.end());
    // The differences are collected before the test fails, so one run names them all.
    QStringList missing;
    for (const QString &word : marked) {
        if (!listed.contains(word))
            missing << QStringLiteral("not listed: ") + word;
    }
    for (const QString &word : listed) {
        if (!marked.contains(word))
            missing << QStringLiteral("not marked: ") + word;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
}

void TstPicturesTranslated::markedWordsAreRussian()
{
    QFETCH(int, index);
    for (const auto lines = lab::word_lines(lab::picture_source(picture_at(index)));
        const WordLine &line : lines) {
        for (const QString &word : line.words)
            QVERIFY2(cyrillic_or_number(word), qPrintable(word));
    }
}

void TstPicturesTranslated::noRussianLeftUnmarked()
{
    QFETCH(int, index);
    QXmlStreamReader svg(lab::picture_source(picture_at(index)));
    // One entry for each open element, telling whether it lies inside a marked word. The first
    // entry stands for the space outside the root, so back() has something to return throughout.
    QList<bool> inWord{false};
    while (!svg.atEnd()) {
        switch (svg.readNext()) {
        case QXmlStreamReader::StartElement:
            // A child inherits the mark of its parent. In "2 <tspan class="word">В</tspan>" the
            // digit is read with false on top and the letter with true; the end tag then takes the
            // true off again. The class attribute is split at spaces, so "word" may stand among
            // other classes.
            inWord << (inWord.back()
                || svg.attributes().value(QLatin1String("class")).split(u' ').contains(u"word"));
            break;
        case QXmlStreamReader::EndElement: inWord.removeLast(); break;
        case QXmlStreamReader::Characters: {
            const QString text = svg.text().toString();
            const bool cyrillic = std::any_of(text.begin(), text.end(),
                [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
            QVERIFY2(!cyrillic || inWord.back(), qPrintable(text));
            break;
        }
        default: break;
        }
    }
    // Broken XML also ends the loop, and without this check the part that was never read would
    // count as passed.
    QVERIFY(!svg.hasError());
}

void TstPicturesTranslated::russianLinesFitTheirWidth()
{
    QFETCH(int, index);
    const PictureInfo &info = picture_at(index);
    for (const auto lines = lab::word_lines(lab::picture_source(info));
        const WordLine &line : lines) {
        // A width to shrink to needs a font size to shrink.
        QVERIFY2(line.fontSize > 0 && line.maxWidth > 0, qPrintable(line.text));
        // The shrinking starts from the assumption that the Russian line fits; a line wider than
        // its own limit would be set smaller as soon as it was rewritten.
        QVERIFY2(line.width > 0 && line.width <= line.maxWidth,
            qPrintable(
                QStringLiteral("%1: %2 of %3").arg(line.text).arg(line.width).arg(line.maxWidth)));
        // Takes off the antialiasing pixel that allowed_box() added, so that the place itself is
        // compared with the edges of the picture.
        const QRectF box = allowed_box(line, 1).adjusted(1, 1, -1, -1);
        QVERIFY2(QRectF(QPointF(0, 0), info.size).contains(box), qPrintable(line.text));
    }
}

void TstPicturesTranslated::markingChangesNoPixel_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<qreal>("ratio");
    const auto catalogue = lab::picture_catalogue();
    for (const qreal ratio : ratios) {
        for (int i = 0; i < int(catalogue.size()); ++i)
            QTest::addRow("%s x%g", catalogue[size_t(i)].name, ratio) << i << ratio;
    }
}

void TstPicturesTranslated::markingChangesNoPixel()
{
    QFETCH(int, index);
    QFETCH(qreal, ratio);
    const PictureInfo &info = picture_at(index);
    const QByteArray source = lab::picture_source(info);
    const QImage shipped = lab::render_picture(info, ratio);
    // Two null images compare equal, so without this check a picture that failed to render could
    // pass the comparison below.
    QVERIFY(!shipped.isNull());
    // The Russian pictures are those of the SVGs before their words were marked.
    QCOMPARE(shipped, lab::render_picture_source(info, unmarked(source), ratio));
    // Writing the Russian words back changes not a byte.
    const auto same = [](const QString &word) { return word; };
    // Compared as bytes, so with_words() may not reorder attributes, change white space or touch a
    // font size when nothing has changed.
    QCOMPARE(lab::with_words(source, same), source);
}

void TstPicturesTranslated::linesOfEachKindAreFound()
{
    // Three cases: a text without a marked word, which must be left out, a text that is a word as
    // a whole, and a text with a marked tspan after a number.
    const QByteArray svg = fixture(QStringLiteral(
        "<text x=\"5\" y=\"20\" font-size=\"10\">1,5</text>"
        "<text class=\"word\" data-width=\"50\" x=\"10\" y=\"20\" font-family=\"Arial\" "
        "font-size=\"10\">слово</text>"
        "<text data-width=\"40\" x=\"120\" y=\"30\" font-family=\"Arial\" font-size=\"9\" "
        "text-anchor=\"middle\">2 <tspan class=\"word\">В</tspan></text>"));
    const QList<WordLine> lines = lab::word_lines(svg);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].words, QStringList{QStringLiteral("слово")});
    QCOMPARE(lines[0].text, QStringLiteral("слово"));
    QCOMPARE(lines[0].at, QPointF(10, 20));
    // The first line has no text-anchor, and "start" is what SVG takes in that case.
    QCOMPARE(lines[0].anchor, QStringLiteral("start"));
    QCOMPARE(lines[0].fontSize, 10.0);
    QCOMPARE(lines[0].maxWidth, 50.0);
    // Only a range, because the measured width depends on the font that the system supplies for
    // Arial.
    QVERIFY(lines[0].width > 20 && lines[0].width < 40);
    QCOMPARE(lines[1].words, QStringList{QStringLiteral("В")});
    // The text holds the whole line and the words only its marked part. The width limit applies to
    // the whole line, so the number counts towards it.
    QCOMPARE(lines[1].text, QStringLiteral("2 В"));
    QCOMPARE(lines[1].anchor, QStringLiteral("middle"));
    QCOMPARE(lines[1].maxWidth, 40.0);
}

void TstPicturesTranslated::wordsAreReplaced_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shrunk");
    const QString word = QStringLiteral(
        "<text class=\"word\" data-width=\"60\" x=\"10\" y=\"20\" font-family=\"Arial\" "
        "font-size=\"10\">слово</text>");
    const QString unit = QStringLiteral(
        "<text data-width=\"34\" x=\"100\" y=\"20\" font-family=\"Arial\" font-size=\"10\" "
        "text-anchor=\"middle\">10 <tspan class=\"word\">А·ч</tspan></text>");
    // Without data-width there is no limit, so even the wide word must keep its font size.
    const QString unlimited = QStringLiteral("<text class=\"word\" x=\"0\" y=\"20\" "
                                             "font-family=\"Arial\" font-size=\"10\">слово</text>");
    const QString fits = QStringLiteral("word");
    const QString wide = QStringLiteral("WWWWWWWWWWWWWWWW");
    // Characters that mean something in XML have to be escaped when written. Put in raw, "<B>"
    // would open a tag and the result could not be read back.
    const QString markup = QStringLiteral("A & <B>");
    QTest::addRow("fits") << word << fits << fits << false;
    QTest::addRow("too wide") << word << wide << wide << true;
    QTest::addRow("markup in the translation") << word << markup << markup << false;
    QTest::addRow("unit fits") << unit << QStringLiteral("A·h") << QStringLiteral("10 A·h")
                               << false;
    // Only the unit is translated, but the number belongs to the same line: "10 ampere-hours" has
    // to fit into 34 as a whole, so both parts get smaller together.
    QTest::addRow("unit too wide: the line shrinks")
        << unit << QStringLiteral("ampere-hours") << QStringLiteral("10 ampere-hours") << true;
    QTest::addRow("no width given") << unlimited << wide << wide << false;
}

void TstPicturesTranslated::wordsAreReplaced()
{
    QFETCH(QString, line);
    QFETCH(QString, translation);
    QFETCH(QString, text);
    QFETCH(bool, shrunk);
    const QByteArray source = fixture(line);
    const WordLine before = lab::word_lines(source).constFirst();
    // The same translation is returned whatever the word, which is enough because each fixture
    // holds just one.
    const QByteArray out = lab::with_words(source, [&](const QString &) { return translation; });
    const QList<WordLine> lines = lab::word_lines(out);
    QCOMPARE(lines.size(), 1);
    const WordLine &after = lines.front();
    // The output goes through word_lines() again, so this also shows that the marks survive the
    // rewriting and that escaped characters come back as they were.
    QCOMPARE(after.words, QStringList{translation});
    QCOMPARE(after.text, text);
    QCOMPARE(after.at, before.at);
    QCOMPARE(after.fontSize < before.fontSize, shrunk);
    if (shrunk) {
        // Set just small enough to fit.
        QVERIFY2(after.width <= before.maxWidth && after.width > 0.98 * before.maxWidth,
            qPrintable(QString::number(after.width)));
    } else {
        QCOMPARE(after.fontSize, before.fontSize);
    }
}

void TstPicturesTranslated::englishWordsAreWritten_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<QStringList>("lines");
    using enum Picture;
    const QString a = QStringLiteral("A");
    const QString first = QStringLiteral("Measuring current");
    const QString second = QStringLiteral("with an ammeter");
    QTest::addRow("ammeter") << int(ammeter) << QStringList{a, QStringLiteral("AMMETER")};
    // An empty list stands for a picture without words, for which no translated source is
    // expected.
    QTest::addRow("needle") << int(needle) << QStringList{};
    QTest::addRow("box") << int(resistance_box) << QStringList{"RESISTANCE", "BOX"};
    QTest::addRow("plug") << int(plug) << QStringList{};
    // The numbers stay as drawn; only the unit symbols are words.
    QTest::addRow("battery") << int(battery) << QStringList{"BATTERY", "2 V", "10 A·h"};
    QTest::addRow("switch off") << int(switch_off) << QStringList{"OFF"};
    QTest::addRow("switch on") << int(switch_on) << QStringList{"ON"};
    QTest::addRow("diagram 1") << int(diagram_task1) << QStringList{a};
    QTest::addRow("diagram 2") << int(diagram_task2) << QStringList{a};
    QTest::addRow("diagram 3") << int(diagram_task3) << QStringList{a};
    QTest::addRow("diagram 1, switch closed") << int(diagram_task1_closed) << QStringList{a};
    QTest::addRow("diagram 2, switch closed") << int(diagram_task2_closed) << QStringList{a};
    QTest::addRow("diagram 3, switch closed") << int(diagram_task3_closed) << QStringList{a};
    // Each line in its two shadows and itself.
    QTest::addRow("title") << int(title)
                           << QStringList{first, first, first, second, second, second};
    QTest::addRow("panel ammeter") << int(photograph) << QStringList{a, "M42300"};
    QTest::addRow("icon") << int(icon) << QStringList{a};
}

void TstPicturesTranslated::englishWordsAreWritten()
{
    QFETCH(int, picture);
    QFETCH(QStringList, lines);
    FakeTranslator translator(english());
    const Installed installed(translator);
    const std::optional<QByteArray> source
        = lab::translated_source(lab::picture_info(Picture(picture)));
    // A picture has a translated source exactly when it has lines to write. The return that
    // follows keeps the empty optional from being read.
    QCOMPARE(source.has_value(), !lines.isEmpty());
    if (!source)
        return;
    QStringList written;
    // Inside the loop this name hides the fetched list; the comparison after it uses the fetched
    // one. Order and repeats count, so each line must be written as often as it is drawn.
    for (const auto lines = lab::word_lines(*source); const WordLine &line : lines)
        written << line.text;
    QCOMPARE(written, lines);
}

void TstPicturesTranslated::englishDiffersOnlyInTheWords_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<qreal>("ratio");
    const auto catalogue = lab::picture_catalogue();
    for (const qreal ratio : ratios) {
        for (int i = 0; i < int(catalogue.size()); ++i) {
            // Pictures without words get no row, since there would be nothing to compare.
            // longWordsShrinkToTheirWidth() uses the same rows.
            if (!lab::picture_words(catalogue[size_t(i)].id).empty())
                QTest::addRow("%s x%g", catalogue[size_t(i)].name, ratio) << i << ratio;
        }
    }
}

void TstPicturesTranslated::englishDiffersOnlyInTheWords()
{
    QFETCH(int, index);
    QFETCH(qreal, ratio);
    const PictureInfo &info = picture_at(index);
    const QImage russian = lab::render_picture(info, ratio);
    // Taken from the set made in initTestCase(). No translator is installed while this test runs,
    // so the words seen here were fixed when the set was built.
    const QImage &translated = m_english.at(ratio)->picture(info.id);
    // The sizes have to agree before differing() reads both images at the same points.
    QCOMPARE(translated.size(), russian.size());
    QCOMPARE(translated.format(), russian.format());
    QCOMPARE(translated.devicePixelRatio(), ratio);

    const QList<QPoint> changed = differing(russian, translated);
    // Arial draws the Cyrillic А and М as the Latin A and M: pictures with no other words come
    // out alike.
    const std::span<const char *const> words = lab::picture_words(info.id);
    // True only if each word of the picture is one of these two. The ammeter also carries its
    // name, so its picture must change.
    const bool lookAlike = std::all_of(words.begin(), words.end(),
        [](const char *word) { return qstrcmp(word, "А") == 0 || qstrcmp(word, "М42300") == 0; });
    QVERIFY(lookAlike || !changed.isEmpty());
    const QRegion allowed = allowed_region(info, ratio);
    const QList<QPoint> outside = outside_of(changed, allowed);
    QVERIFY2(outside.isEmpty(), qPrintable(where(outside)));
}

void TstPicturesTranslated::longWordsShrinkToTheirWidth_data()
{
    englishDiffersOnlyInTheWords_data();
}

void TstPicturesTranslated::longWordsShrinkToTheirWidth()
{
    QFETCH(int, index);
    QFETCH(qreal, ratio);
    const PictureInfo &info = picture_at(index);
    const QImage russian = lab::render_picture(info, ratio);
    // The changed pixels cover both the new letters and the places where Russian ones disappeared.
    const QList<QPoint> changed = differing(russian, m_overlong.at(ratio)->picture(info.id));

    // No ink outside the places of the words.
    const QRegion allowed = allowed_region(info, ratio);
    const QList<QPoint> outside = outside_of(changed, allowed);
    QVERIFY2(outside.isEmpty(), qPrintable(where(outside)));

    // Each line still fills its place: shrunk to fit, not cut or dropped.
    for (const auto lines = lab::word_lines(lab::picture_source(info));
        const WordLine &line : lines) {
        const QRectF box = allowed_box(line, ratio);
        int left = INT_MAX;
        int right = INT_MIN;
        for (const QPoint p : changed) {
            if (box.contains(p)) {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
            }
        }
        // Both end columns hold ink, hence the + 1. A line with a width of 60 at ratio 1.5 must
        // span at least 81 device pixels, so a line that is cut off early or shrunk too far fails.
        QVERIFY2(right - left + 1 >= 0.9 * line.maxWidth * ratio,
            qPrintable(QStringLiteral("%1: ink %2 to %3").arg(line.text).arg(left).arg(right)));
    }
}

void TstPicturesTranslated::onlyTranslatedPicturesAreRendered()
{
    // Only the lit switch's word is translated: every other picture is the Russian one.
    FakeTranslator translator({{QStringLiteral("вкл"), QStringLiteral("ON")}});
    // Must stand before the set is made, because the words are looked up while it is being built.
    const Installed installed(translator);
    const PictureSet set(1.0, lab::render_translated_picture);
    for (const PictureInfo &info : lab::picture_catalogue()) {
        const bool same = set.picture(info.id) == lab::render_picture(info, 1.0);
        // Works in both directions: the lit switch has to differ from the Russian picture and the
        // others have to equal it. The unlit switch stays Russian too, as words are looked up
        // whole and "выкл" is another key.
        QVERIFY2(same == (info.id != Picture::switch_on), info.name);
    }
}

QTEST_MAIN(TstPicturesTranslated)
#include "tst_pictures_translated.moc"
