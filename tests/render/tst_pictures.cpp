// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "model/answer_check.h"
#include "model/bench.h"
#include "model/decimal_text.h"
#include "render/bench_drawing.h"
#include "render/picture_sources.h"
#include "render/pictures.h"
#include "tasks.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <numeric>
#include <optional>
#include <set>

using lab::Picture;
using lab::PictureKind;
using lab::PictureSet;

namespace {

// The alpha test comes first because qGray() looks at colour only: a fully transparent pixel
// stored as black has grey 0 and would pass for ink. A half-transparent edge pixel is not dark
// either.
bool dark(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qGray(pixel) < 80;
}

// Each channel is tested by itself, since a grey average hides a tint: red 255, green 255, blue
// 200 gives qGray() 246, yet the blue channel fails here.
bool white(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245;
}

// Alpha must be exactly 0, so even a faint antialiased trace counts as drawn.
bool clear(QRgb pixel)
{
    return qAlpha(pixel) == 0;
}

struct SvgText
{
    QPointF at; // anchor point
    QString anchor;
    QString text;
};

// The lettering of a picture as written in its SVG (none of it sits under a transform).
QList<SvgText> svg_texts(const char *name)
{
    // A resource that can't be opened gives an empty list. The callers compare what they found
    // with a fixed expectation before using it, so this ends as a failed comparison and not as a
    // read from an empty list.
    QFile file(QStringLiteral(":/assets/%1.svg").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<SvgText> texts;
    QXmlStreamReader svg(&file);
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement || svg.name() != u"text")
            continue;
        // The attributes are copied before readElementText(), which moves the reader on to the
        // closing tag. Text in nested tspans is joined into one string, so a number and its unit
        // come back together.
        const QXmlStreamAttributes attributes = svg.attributes();
        const QPointF at(attributes.value(QLatin1String("x")).toDouble(),
            attributes.value(QLatin1String("y")).toDouble());
        const QString anchor = attributes.value(QLatin1String("text-anchor")).toString();
        texts << SvgText{at, anchor, svg.readElementText(QXmlStreamReader::IncludeChildElements)};
    }
    return texts;
}

// Only bare numbers with an optional decimal comma get through: "2" and "0,5" do, while "2 В",
// "0.5" and "-1" give an empty optional. The pattern is tested first so that parse_decimal() sees
// nothing else.
std::optional<double> number(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^\\d+(,\\d+)?$"));
    if (!plain.match(text).hasMatch())
        return {};
    return lab::parse_decimal(text.toStdString());
}

// Every plug setting the box allows, with the bench it gives.
QList<lab::Bench> plug_settings()
{
    QList<lab::Bench> settings;
    // Bit k of the mask puts in plug k, so mask 5 (binary 0101) sets the first and third. The loop
    // stops at 14: mask 15 would short every coil, leaving 0 ohms for the callers to divide by.
    for (int mask = 0; mask < 15; ++mask) {
        lab::Bench bench;
        for (size_t k = 0; k < lab::all_plugs.size(); ++k)
            bench.set_plug(lab::all_plugs[k], ((mask >> k) & 1) != 0);
        settings << bench;
    }
    return settings;
}

} // namespace

class TstPictures : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void initTestCase();
    void sizes_data();
    void sizes();
    void surroundings_data();
    void surroundings();
    void ammeterScale();
    void ammeterScaleAgreesWithTheLab();
    void needleTip();
    void plugShape();
    void plugColours();
    void batteryPosts();
    void batteryIsTheSource();
    void boxFixedPoints();
    void boxDigitsAreTheShortedResistances();
    void diagramsHaveBlackLines_data();
    void diagramsHaveBlackLines();
    void switchLamps();

private:
    // Built once in initTestCase() and only read afterwards, so the tests don't depend on each
    // other's order.
    std::unique_ptr<PictureSet> m_pictures;
    QImage image(Picture picture) const { return m_pictures->picture(picture); }
};

// At ratio 1.0 one image pixel is one unit of the picture. The fixed pixel positions in the tests
// below, and their comparison with SVG coordinates, hold only at this ratio.
void TstPictures::initTestCase()
{
    m_pictures = std::make_unique<PictureSet>(1.0, lab::render_translated_picture);
}

// Each catalogue picture gets a row at both scales. The size column stays in units of the picture,
// and sizes() does the scaling.
void TstPictures::sizes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("scale");
    for (const qreal scale : {1.0, 2.0}) {
        for (const lab::PictureInfo &info : lab::picture_catalogue())
            QTest::addRow("%s x%g", info.name, scale) << int(info.id) << info.size << scale;
    }
}

void TstPictures::sizes()
{
    QFETCH(int, id);
    QFETCH(QSize, size);
    QFETCH(qreal, scale);

    const Picture name = Picture(id);
    const QImage picture = lab::render_picture(lab::picture_info(name), scale);
    // A picture of 100 by 50 units at scale 2 must have 200 by 100 pixels, carry the ratio 2, and
    // so still measure 100 by 50 when laid out. The set was made at ratio 1, so it is compared in
    // that row only.
    QCOMPARE(picture.size(), size * scale);
    QCOMPARE(picture.devicePixelRatio(), scale);
    QCOMPARE(picture.deviceIndependentSize().toSize(), size);
    if (scale == 1.0)
        QCOMPARE(m_pictures->picture(name).size(), size);
}

void TstPictures::surroundings_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("opaque");
    for (const lab::PictureInfo &info : lab::picture_catalogue())
        QTest::addRow("%s", info.name) << int(info.id) << (info.kind == PictureKind::opaque);
}

// An opaque picture must use a format without alpha, and its four corners must be light. The other
// kind must have alpha and clear top corners; its bottom corners may be drawn on.
void TstPictures::surroundings()
{
    QFETCH(int, id);
    QFETCH(bool, opaque);

    const char *name = lab::picture_info(Picture(id)).name;
    const QImage picture = m_pictures->picture(Picture(id));
    const QList<QPoint> corners{{0, 0}, {picture.width() - 1, 0}, {0, picture.height() - 1},
        {picture.width() - 1, picture.height() - 1}};
    if (opaque) {
        // Drawn as rectangles on white surfaces: every pixel opaque, corners light.
        QVERIFY(!picture.hasAlphaChannel());
        for (const QPoint corner : corners)
            QVERIFY2(qGray(picture.pixel(corner)) > 150, qPrintable(name));
    } else {
        QVERIFY(picture.hasAlphaChannel());
        QVERIFY2(clear(picture.pixel(0, 0)) && clear(picture.pixel(picture.width() - 1, 0)),
            qPrintable(name));
    }
}

// The scale runs from column 24 to column 224, so 200 pixels stand for 2 A and a tick every 5
// pixels for 0.05 A. ammeterScaleAgreesWithTheLab() derives the same figures from the picture and
// holds the model to them.
void TstPictures::ammeterScale()
{
    const QImage face = image(Picture::ammeter);
    // Baseline from 0 A to 2 A.
    for (int x = 24; x <= 224; ++x)
        QVERIFY2(dark(face.pixel(x, 45)), qPrintable(QString::number(x)));
    QVERIFY(white(face.pixel(22, 45)));
    QVERIFY(white(face.pixel(226, 45)));

    for (int x = 24; x <= 224; x += 5) {
        const int step = x - 24;
        // Tick length follows the distance from zero: x 74 is 50 away (0.5 A) and reaches row 54,
        // x 34 is 10 away (0.1 A) and reaches row 51, x 29 is 5 away and reaches row 49. The test
        // for 50 must come first, as multiples of 50 are also multiples of 10.
        const int lowest = step % 50 == 0 ? 54 : step % 10 == 0 ? 51 : 49;
        for (int y = 45; y <= lowest; ++y)
            QVERIFY2(
                dark(face.pixel(x, y)), qPrintable(QStringLiteral("tick %1 row %2").arg(x).arg(y)));
        // With the row below also checked, a tick must have exactly its length; one that is too
        // long fails as well.
        QVERIFY2(
            white(face.pixel(x, lowest + 1)), qPrintable(QStringLiteral("below tick %1").arg(x)));
        // One pixel wide: the columns beside a tick are white below the baseline.
        if (x < 224)
            QVERIFY2(
                white(face.pixel(x + 2, 47)), qPrintable(QStringLiteral("gap after %1").arg(x)));
    }

    // The row under the ticks and the needle's band are plain white dial.
    for (int x = 20; x <= 228; ++x) {
        QVERIFY2(white(face.pixel(x, 55)), qPrintable(QString::number(x)));
        QVERIFY2(white(face.pixel(x, 57)), qPrintable(QString::number(x)));
    }

    // Dark numerals 0, 1, 2 above the scale.
    for (const int x : {24, 124, 224}) {
        // One darkish pixel within four columns of the tick is enough here. Which number stands
        // there is read from the SVG in the next test.
        bool numeral = false;
        for (int y = 25; y < 44 && !numeral; ++y) {
            for (int dx = -4; dx <= 4 && !numeral; ++dx)
                numeral = qGray(face.pixel(x + dx, y)) < 128;
        }
        QVERIFY2(numeral, qPrintable(QString::number(x)));
    }
}

// The ticks come from the rendered pixels and the numerals from the SVG text. Together they give
// the pixels per ampere, and from that the needle position and the pupil's three answers are
// worked out for each plug setting.
void TstPictures::ammeterScaleAgreesWithTheLab()
{
    // The ticks: every column of the white dial on which a mark reaches down past the baseline.
    const QImage face = image(Picture::ammeter);
    QList<int> ticks;
    for (int x = 6; x <= 242; ++x) {
        // Row 45 is the baseline and row 49 the end of the shortest tick. A column of bare
        // baseline is dark only in the first, so it isn't counted.
        if (dark(face.pixel(x, 45)) && dark(face.pixel(x, 49)))
            ticks << x;
    }
    // 40 divisions have 41 ticks, counting both ends.
    QCOMPARE(ticks.size(), 41);

    // The numerals standing over a tick, just above the baseline.
    QList<std::pair<int, double>> numerals; // tick index, amperes
    QString lastNumeral;
    for (const auto texts = svg_texts("Img_amp"); const SvgText &text : texts) {
        const std::optional<double> value = number(text.text);
        // Only centred text has its x in the middle of the numeral, which the match with a tick
        // needs. The band from y 30 to 45 keeps out numbers printed elsewhere on the picture.
        if (!value || text.anchor != u"middle" || text.at.y() < 30 || text.at.y() > 45)
            continue;
        for (int i = 0; i < ticks.size(); ++i) {
            // Pixel column 24 covers 24 to 25, so its centre is 24.5. Ticks stand 5 apart and the
            // tolerance is 1, so a numeral can match one tick at most.
            if (qAbs(text.at.x() - (ticks[i] + 0.5)) <= 1) {
                numerals.push_back({i, *value});
                // Kept as printed, because the limit passed to check_answer() is the text a pupil
                // would copy from the end of the scale.
                if (i == ticks.size() - 1)
                    lastNumeral = text.text;
            }
        }
    }
    // This comparison also guarantees that the list isn't empty, which front() and back() below
    // rely on.
    const QList<std::pair<int, double>> expected{{0, 0.0}, {20, 1.0}, {40, 2.0}};
    QCOMPARE(numerals, expected);

    // What the pupil reads off this scale is what the check expects.
    const auto &[zeroTick, zero] = numerals.front();
    const auto &[fullTick, fullScale] = numerals.back();
    // (224 - 24) pixels over (2 - 0) amperes gives 100 pixels per ampere.
    const double pixelsPerAmpere = (ticks[fullTick] - ticks[zeroTick]) / (fullScale - zero);
    QCOMPARE(pixelsPerAmpere, 100.0);
    // 2 A over 40 divisions is 0.05 A, written with a decimal comma.
    const std::string division = lab::format_fixed(fullScale / (ticks.size() - 1), 3, 2);
    const std::string limit = lastNumeral.toStdString();
    QCOMPARE(division, std::string("0,05"));

    std::set<int> resistances;
    for (const auto benches = plug_settings(); const lab::Bench &bench : benches) {
        resistances.insert(bench.resistance());
        const double amperes = double(lab::source_volts) / bench.resistance();
        // With 2 V and 3 ohms the current is 0.667 A, which rounds to 67 pixels and is read back
        // as 0.67 A. The reading is taken from the rounded deflection, so the check must accept
        // what the needle shows and not only the exact quotient.
        QCOMPARE(bench.deflection(), int(std::lround(amperes * pixelsPerAmpere)));
        QVERIFY(amperes <= fullScale);
        const std::string reading = lab::format_fixed(bench.deflection() / pixelsPerAmpere, 3, 2);
        QVERIFY2(
            lab::check_answer({division, reading, limit}, bench.resistance(), lab::Meter::steady)
                    .verdict
                == lab::Verdict::correct,
            qPrintable(
                QStringLiteral("Rm %1 reading %2").arg(bench.resistance()).arg(reading.c_str())));
    }
    // The 15 settings give just these ten values. Several settings share a resistance, and the set
    // drops the repeats.
    QCOMPARE(resistances, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // The one letter on the dial is the unit, the Cyrillic А.
    QStringList letters;
    for (const auto texts = svg_texts("Img_amp"); const SvgText &text : texts) {
        if (text.at.y() < 105 && std::any_of(text.text.begin(), text.text.end(), [](QChar c) {
                return c.isLetter();
            }))
            letters << text.text;
    }
    // The code point is what counts: a Latin A (U+0041) would look the same on the dial but fail.
    QCOMPARE(letters, QStringList{QString(QChar(0x0410))});
}

// The tip is two columns wide, 4 and 5 of ten, with sharp sides: the neighbouring columns must be
// fully transparent, which rules out antialiased edges there. At the foot any alpha above 0 will
// do.
void TstPictures::needleTip()
{
    const QImage needle = image(Picture::needle);
    for (int y = 0; y <= 4; ++y) {
        QVERIFY(dark(needle.pixel(4, y)));
        QVERIFY(dark(needle.pixel(5, y)));
        for (const int x : {0, 1, 2, 3, 6, 7, 8, 9})
            QVERIFY2(clear(needle.pixel(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
    QVERIFY(clear(needle.pixel(0, 10)));
    QVERIFY(clear(needle.pixel(9, 10)));
    // Full width at the foot.
    QVERIFY(qAlpha(needle.pixel(0, 41)) > 0);
    QVERIFY(qAlpha(needle.pixel(9, 41)) > 0);
}

void TstPictures::plugShape()
{
    const QImage plug = image(Picture::plug);
    // The points come in pairs mirrored about column 8, the middle of the plug. They are clear
    // beside the narrow lower part, while row 8 further up is solid out to both edges.
    for (const QPoint p : {QPoint(0, 20), QPoint(16, 20), QPoint(0, 34), QPoint(16, 34),
             QPoint(1, 36), QPoint(15, 36)})
        QVERIFY2(clear(plug.pixel(p)), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    QCOMPARE(qAlpha(plug.pixel(0, 8)), 255);
    QCOMPARE(qAlpha(plug.pixel(16, 8)), 255);
    QCOMPARE(qAlpha(plug.pixel(8, 24)), 255);
    QCOMPARE(qAlpha(plug.pixel(8, 34)), 255);
}

void TstPictures::plugColours()
{
    const QImage plug = image(Picture::plug);
    // Averages a measure over rows top to bottom, both included. Partly transparent edge pixels
    // are left out so that they don't shift the colour. With no opaque pixel the result is 0,
    // which fails the lower bounds on grey and warmth.
    const auto mean = [&](int top, int bottom, auto measure) {
        double sum = 0;
        int count = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = 0; x < plug.width(); ++x) {
                const QRgb p = plug.pixel(x, y);
                if (qAlpha(p) == 255) {
                    sum += measure(p);
                    ++count;
                }
            }
        }
        return count == 0 ? 0.0 : sum / count;
    };
    // The head: mid-grey and neutral, not black.
    const double grey = mean(0, 15, [](QRgb p) { return qGray(p); });
    // The absolute value is taken per pixel, so reddish and bluish pixels can't cancel out. The
    // warmth below keeps its sign, because there red has to outweigh blue.
    const double tint = mean(0, 15, [](QRgb p) { return qAbs(qRed(p) - qBlue(p)); });
    QVERIFY2(grey > 90 && grey < 200, qPrintable(QString::number(grey)));
    QVERIFY2(tint < 12, qPrintable(QString::number(tint)));
    // The collars brass.
    const double warmth = mean(18, 29, [](QRgb p) { return qRed(p) - qBlue(p); });
    QVERIFY2(warmth > 40, qPrintable(QString::number(warmth)));
}

void TstPictures::batteryPosts()
{
    const QImage battery = image(Picture::battery);
    QVERIFY(clear(battery.pixel(0, 20)));
    QVERIFY(clear(battery.pixel(165, 20)));
    QVERIFY(clear(battery.pixel(83, 5)));
    // The posts are shown to be opaque first, as the colour tests below don't look at alpha.
    QCOMPARE(qAlpha(battery.pixel(22, 44)), 255);
    QCOMPARE(qAlpha(battery.pixel(143, 44)), 255);
    // The negative post light grey, the positive red.
    const QColor minus = battery.pixelColor(22, 44);
    const QColor plus = battery.pixelColor(143, 44);
    QVERIFY(qAbs(minus.red() - minus.blue()) < 40 && minus.lightness() > 100);
    QVERIFY(plus.red() > plus.green() + 60 && plus.red() > plus.blue() + 60);
}

void TstPictures::batteryIsTheSource()
{
    // One voltage printed, the source's (in Cyrillic В or Latin V).
    static const QRegularExpression volts(QStringLiteral("^\\s*(\\d+(?:,\\d+)?)\\s*[ВV]\\s*$"));
    // The pattern must match the whole text, so "2 В" counts and a capacity such as "10 А·ч" does
    // not. A number that can't be parsed becomes -1 and fails the comparison, as does a second
    // voltage.
    QList<double> printed;
    for (const auto texts = svg_texts("Img_akum"); const SvgText &text : texts) {
        if (const QRegularExpressionMatch match = volts.match(text.text); match.hasMatch())
            printed << lab::parse_decimal(match.captured(1).toStdString()).value_or(-1);
    }
    QCOMPARE(printed, QList<double>{double(lab::source_volts)});

    // One cell, so one vent cap: across the lid between the posts, one run of cap.
    const QImage battery = image(Picture::battery);
    int caps = 0;
    // Counts the places where a run begins: a pixel at least half opaque whose left neighbour is
    // not. Alphas 0, 255, 255, 0, 255 would count as two.
    for (int x = 33; x <= 133; ++x)
        caps += qAlpha(battery.pixel(x, 48)) >= 128 && qAlpha(battery.pixel(x - 1, 48)) < 128;
    QVERIFY2(caps <= 1, qPrintable(QString::number(caps)));
}

void TstPictures::boxFixedPoints()
{
    const QImage box = image(Picture::resistance_box);
    // Black screw terminals at both ends of the strip (a bright slot may cross the middle).
    for (const QPoint centre : {QPoint(13, 12), QPoint(213, 12)}) {
        int dark = 0;
        int all = 0;
        for (int y = -6; y <= 6; ++y) {
            for (int x = -6; x <= 6; ++x) {
                // Cuts the 13 by 13 square down to a disc of radius 6, which holds 113 pixels;
                // more than half, so at least 57, must be dark.
                if (x * x + y * y > 36)
                    continue;
                ++all;
                dark += qGray(box.pixel(centre + QPoint(x, y))) < 100;
            }
        }
        QVERIFY2(dark * 2 > all, qPrintable(QStringLiteral("%1 of %2").arg(dark).arg(all)));
    }
    // The ohm sign stands where the value label is placed beside it.
    bool ohm = false;
    for (int y = 82; y <= 94 && !ohm; ++y) {
        for (int x = 124; x <= 137 && !ohm; ++x)
            ohm = qGray(box.pixel(x, y)) < 100;
    }
    QVERIFY(ohm);
    // The label's place is plain enamel, so the red digits stay legible.
    const QRgb enamel = box.pixel(100, 86);
    QVERIFY(qGray(enamel) > 170);
    // The whole area is compared with one sample from its middle. A spread of under 40 grey levels
    // leaves room for shading but not for lettering or a line.
    for (int y = 72; y <= 100; ++y) {
        for (int x = 92; x <= 118; ++x)
            QVERIFY2(qAbs(qGray(box.pixel(x, y)) - qGray(enamel)) < 40,
                qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
}

void TstPictures::boxDigitsAreTheShortedResistances()
{
    // Each plug shorts one coil of the box: the digit under its socket is that coil's ohms.
    const lab::Bench open;
    std::array<int, lab::plug_count> coils{};
    for (size_t k = 0; k < lab::all_plugs.size(); ++k) {
        lab::Bench bench;
        bench.set_plug(lab::all_plugs[k], true);
        // With a single plug in, the drop from the open box is that plug's coil. The array follows
        // the order of all_plugs.
        coils[k] = open.resistance() - bench.resistance();
    }

    QList<SvgText> digits;
    for (const auto texts = svg_texts("Img_Rm"); const SvgText &text : texts) {
        if (text.anchor == u"middle" && number(text.text))
            digits << text;
    }
    QCOMPARE(digits.size(), lab::plug_count);
    const QImage plug = image(Picture::plug);
    using enum lab::BenchItem;
    // Each task places the box and plugs itself, so the sockets are checked in every layout.
    for (const lab::TaskLayout &row : lab::task_table()) {
        const auto placed = [&](lab::BenchItem item) { return lab::placement(row.task, item); };
        // Has to run in the order of all_plugs, because coils[k] is looked up with the same index.
        const std::array<lab::BenchItem, lab::plug_count> plugs{plug1, plug2, plug3, plug4};
        for (size_t k = 0; k < plugs.size(); ++k) {
            // Turns the plug's place on the bench into an x within the box picture. With a plug at
            // 150, the box at 100 and a plug 17 wide, the socket is at 58.5, and a digit centred
            // on 58 matches.
            const double socket = placed(plugs[k]).x() - placed(box).x() + plug.width() / 2.0;
            const auto under = std::find_if(digits.begin(), digits.end(),
                [&](const SvgText &d) { return qAbs(d.at.x() - socket) <= 1; });
            QVERIFY2(under != digits.end(), qPrintable(QStringLiteral("socket %1").arg(k + 1)));
            QCOMPARE(under->text.toInt(), coils[k]);
        }
    }

    // In series: the coils add up to the box with no plug, and any plugs take theirs away.
    QCOMPARE(std::accumulate(coils.begin(), coils.end(), 0), open.resistance());
    for (const auto benches = plug_settings(); const lab::Bench &bench : benches) {
        int shorted = 0;
        for (size_t k = 0; k < lab::all_plugs.size(); ++k)
            shorted += bench.plug(lab::all_plugs[k]) ? coils[k] : 0;
        QCOMPARE(bench.resistance(), open.resistance() - shorted);
    }
}

void TstPictures::diagramsHaveBlackLines_data()
{
    QTest::addColumn<lab::Task>("task");
    QTest::addColumn<bool>("switchOn");
    for (const lab::TaskLayout &row : lab::task_table()) {
        for (const bool on : {false, true}) {
            QTest::addRow("task %d, switch %s", lab::task_number(row.task), on ? "closed" : "open")
                << row.task << on;
        }
    }
}

void TstPictures::diagramsHaveBlackLines()
{
    QFETCH(lab::Task, task);
    QFETCH(bool, switchOn);
    const QImage diagram = m_pictures->picture(lab::diagram_picture(task, switchOn));
    QVERIFY(clear(diagram.pixel(146, 82)));
    QVERIFY(clear(diagram.pixel(292, 164)));
    int black = 0;
    for (int y = 0; y < diagram.height(); ++y) {
        for (int x = 0; x < diagram.width(); ++x) {
            const QRgb p = diagram.pixel(x, y);
            black += qAlpha(p) == 255 && qGray(p) < 30;
            // Pixels may be clear, dark or partly transparent, the last being antialiased edges.
            // An opaque light pixel would mean a painted background, which would hide the surface
            // under the diagram.
            QVERIFY2(qAlpha(p) == 0 || qGray(p) < 128 || qAlpha(p) < 255,
                qPrintable(QStringLiteral("light opaque pixel %1,%2").arg(x).arg(y)));
        }
    }
    QVERIFY(black > 500);
}

void TstPictures::switchLamps()
{
    // Same button, different lamp: the pictures differ, and only in part.
    const QImage off = image(Picture::switch_off);
    const QImage on = image(Picture::switch_on);
    int differing = 0;
    for (int y = 0; y < off.height(); ++y) {
        // Walks the size of the unlit picture and reads the lit one at the same points, so the two
        // must have the same size.
        for (int x = 0; x < off.width(); ++x)
            differing += off.pixel(x, y) != on.pixel(x, y);
    }
    QVERIFY(differing > 100);
    QVERIFY(differing < off.width() * off.height() / 2);
}

// The test class is declared in a .cpp file, so its moc code has to be included by hand after it.
QTEST_MAIN(TstPictures)
#include "tst_pictures.moc"
