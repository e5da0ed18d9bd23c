// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "render/picture_sources.h"
#include "render/picture_words.h"
#include "render/pictures.h"

#include <QResource>
#include <QTest>
#include <QTranslator>
#include <array>
#include <cstdlib>
#include <memory>
#include <span>

namespace {

// Knows one text of the given context, and answers it with `answer`.
class OneWordTranslator : public QTranslator
{
    Q_OBJECT

public:
    OneWordTranslator(QByteArray context, QByteArray source, QString answer)
        : m_context(std::move(context))
        , m_source(std::move(source))
        , m_answer(std::move(answer))
    {
    }
    // Answers when both the context and the source text match, ignoring the disambiguation and the
    // number. Otherwise the null QString tells Qt that this translator has no answer, so the
    // lookup goes on and ends with the source text if nobody knows better.
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
        int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        return m_context == context && m_source == sourceText ? m_answer : QString();
    }
    // The base class has loaded no file and would call itself empty. This tells Qt that there is
    // something to ask for.
    bool isEmpty() const override { return false; }

private:
    QByteArray m_context;
    QByteArray m_source;
    QString m_answer;
};

// Counts the pictures a set had to make without a baked raster.
int unbaked_made = 0;

// Has the signature of lab::render_translated_picture and passes the work on to it, so a
// PictureSet can be given this function in its place. Direct calls to render_translated_picture in
// the tests do not pass through here and leave the count alone.
QImage counted_unbaked(const lab::PictureInfo &info, qreal devicePixelRatio)
{
    ++unbaked_made;
    return lab::render_translated_picture(info, devicePixelRatio);
}

// The lab's own translation into `language`, installed while it lives; Russian installs none.
class Language
{
public:
    // Must stand before the PictureSet in a test, because the set settles its pictures while it is
    // built. A failed QVERIFY returns from this constructor alone: the failure is recorded,
    // nothing is installed, and the calling test runs on without the translation.
    explicit Language(const QString &language)
    {
        if (language == QLatin1String("ru"))
            return;
        m_translator = std::make_unique<QTranslator>();
        QVERIFY(m_translator->load(QStringLiteral(":/i18n/ampermetr_%1.qm").arg(language)));
        QCoreApplication::installTranslator(m_translator.get());
    }

private:
    // Null for Russian. When it is destroyed, QTranslator takes itself off the application, so the
    // next row starts without it.
    std::unique_ptr<QTranslator> m_translator;
};

// Loops over the size of `a` and reads `b` at the same places, so `b` must be at least as large;
// the caller compares the sizes first. Both are brought to ARGB32 so that a scan line can be read
// as an array of QRgb. Alpha is compared like the colours: 255 against 250 leaves 5.
QImage differenceOf(const QImage &a, const QImage &b)
{
    QImage difference = a.convertToFormat(QImage::Format_ARGB32);
    const QImage other = b.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < difference.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(difference.scanLine(y));
        const auto *otherLine = reinterpret_cast<const QRgb *>(other.constScanLine(y));
        for (int x = 0; x < difference.width(); ++x) {
            const QRgb p = line[x];
            const QRgb q = otherLine[x];
            line[x] = qRgba(std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)));
        }
    }
    return difference;
}

// The mean of every channel's difference, 0 to 255.
double meanDifference(const QImage &a, const QImage &b)
{
    // Sums four channels a pixel and divides by their number. In an image of 2 x 1 pixels, one
    // channel that is off by 80 gives 80 / (4 * 2 * 1) = 10.
    const QImage difference = differenceOf(a, b);
    double sum = 0;
    for (int y = 0; y < difference.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(difference.constScanLine(y));
        for (int x = 0; x < difference.width(); ++x)
            sum += qRed(line[x]) + qGreen(line[x]) + qBlue(line[x]) + qAlpha(line[x]);
    }
    return sum / (4.0 * difference.width() * difference.height());
}

// A row for each of the lab's languages at each ratio.
void addLanguageRows(std::span<const qreal> ratios)
{
    // Row names join the language and the ratio, as in "en x1.4". QString::number keeps the ratio
    // short in the name, while the row itself carries the exact value.
    QTest::addColumn<QString>("language");
    QTest::addColumn<qreal>("ratio");
    for (const char *language : {"ru", "en"}) {
        for (const qreal ratio : ratios)
            QTest::addRow("%s x%s", language, qPrintable(QString::number(ratio)))
                << QString::fromLatin1(language) << ratio;
    }
}

} // namespace

// Builds picture sets under various translators and ratios and compares their pictures with fresh
// renderings or with the stored rasters. A set takes the function for pictures it has no raster
// for as an argument, so the tests can count those calls or swap rendering for scaling.
class TstBakedPictures : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row as well as each plain test, so a count left by one row does not
    // leak into the next.
    void init()
    {
        lab::test::fail_on_warnings();
        unbaked_made = 0;
    }
    void everyLanguageComesBuilt_data();
    void everyLanguageComesBuilt();
    void samePixelsAreStoredOnce_data();
    void samePixelsAreStoredOnce();
    void untranslatedPicturesAreTheBuiltOnes_data();
    void untranslatedPicturesAreTheBuiltOnes();
    void wordsNoSetHasAreRendered();
    void otherRatiosAreRenderedFromSvg();
    void withoutSvgOtherRatiosAreScaled_data();
    void withoutSvgOtherRatiosAreScaled();
    void damagedRasterIsRefused_data();
    void damagedRasterIsRefused();
};

void TstBakedPictures::everyLanguageComesBuilt_data()
{
    addLanguageRows(lab::PictureSet::baked_ratios);
}

void TstBakedPictures::everyLanguageComesBuilt()
{
    QFETCH(QString, language);
    QFETCH(qreal, ratio);
    const Language installed(language);
    // A start in any of the lab's languages at a ratio desktops offer parses no SVG, and gets
    // what the SVG with that language's words renders to now.
    const lab::PictureSet set(ratio, counted_unbaked);
    // Checked right after construction, before a picture is asked for: the set has already decided
    // by then which pictures need rendering.
    QCOMPARE(unbaked_made, 0);
    for (const lab::PictureInfo &info : lab::picture_catalogue()) {
        // The raster must exist under this very language's path. Without this check, a set that
        // fell back to another language's equal-looking raster would pass too.
        QVERIFY2(QResource(lab::PictureSet::bakedPath(language, info, ratio)).isValid(), info.name);
        const QImage &baked = set.picture(info.id);
        const QImage rendered = lab::render_translated_picture(info, ratio);
        QCOMPARE(baked.devicePixelRatio(), ratio);
        QCOMPARE(baked.format(), rendered.format());
        QVERIFY2(baked == rendered, info.name);
    }
}

void TstBakedPictures::samePixelsAreStoredOnce_data()
{
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : lab::PictureSet::baked_ratios)
        QTest::addRow("x%s", qPrintable(QString::number(ratio))) << ratio;
}

void TstBakedPictures::samePixelsAreStoredOnce()
{
    QFETCH(qreal, ratio);
    // English draws most pictures as Russian does (a Latin A looks like a Cyrillic А): those are
    // kept once, and the English set still gets every one of them, its own words' pixels.
    const Language installed(QStringLiteral("en"));
    // Built while English is installed; the renderings in the loop below need that translation as
    // well.
    const lab::PictureSet set(ratio, counted_unbaked);
    QCOMPARE(unbaked_made, 0);
    int shared = 0;
    for (const lab::PictureInfo &info : lab::picture_catalogue()) {
        // The stored bytes are read directly, past the set, to see whether this entry holds pixels
        // or only a pointer to another language's entry.
        const QByteArray english
            = QResource(lab::PictureSet::bakedPath(QStringLiteral("en"), info, ratio))
                  .uncompressedData();
        const QByteArray russian
            = QResource(lab::PictureSet::bakedPath(QStringLiteral("ru"), info, ratio))
                  .uncompressedData();
        const QImage rendered = lab::render_translated_picture(info, ratio);
        QVERIFY2(set.picture(info.id) == rendered, info.name);
        // A shared entry is the magic followed by the language code that holds the pixels, here
        // "ru", and nothing else. The Russian raster must then equal the rendering with English
        // words, or the sharing would show a wrong picture.
        if (english.startsWith(lab::PictureSet::same_as_magic)) {
            ++shared;
            QCOMPARE(english, QByteArray(lab::PictureSet::same_as_magic) + "ru");
            QVERIFY2(lab::PictureSet::fromBaked(russian, ratio) == rendered, info.name);
        } else {
            // An entry with its own pixels must differ from the Russian one; equal bytes would
            // mean that the same raster is stored twice.
            QVERIFY2(english != russian, info.name);
        }
    }
    // The switch and the wires have no words at all.
    QVERIFY2(shared >= 2, qPrintable(QString::number(shared)));
}

void TstBakedPictures::untranslatedPicturesAreTheBuiltOnes_data()
{
    // An empty context stands for a run with no translator at all. The other rows install one that
    // must make no difference to the pictures.
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("answer");
    QTest::addRow("no translator") << QByteArray() << QByteArray() << QString();
    // Another engineer's window texts share the words but not the context.
    QTest::addRow("window texts only")
        << QByteArray("LabWindow") << QByteArray("АККУМУЛЯТОР") << QStringLiteral("BATTERY");
    // An answer equal to the source text changes no pixel, so it must not send the picture to the
    // renderer.
    QTest::addRow("the Russian word given back")
        << QByteArray(lab::picture_words_context) << QByteArray("АККУМУЛЯТОР")
        << QStringLiteral("АККУМУЛЯТОР");
}

void TstBakedPictures::untranslatedPicturesAreTheBuiltOnes()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, answer);
    // Declared outside the branch so that the translator stays installed through the loop over the
    // ratios.
    std::unique_ptr<OneWordTranslator> translator;
    if (!context.isEmpty()) {
        translator = std::make_unique<OneWordTranslator>(context, source, answer);
        QCoreApplication::installTranslator(translator.get());
    }
    for (const qreal ratio : lab::PictureSet::baked_ratios) {
        const lab::PictureSet set(ratio, counted_unbaked);
        // The counter is not reset inside the loop, so zero here covers the ratios already done
        // too.
        QCOMPARE(unbaked_made, 0);
        for (const lab::PictureInfo &info : lab::picture_catalogue()) {
            const QResource built(lab::PictureSet::bakedPath(QStringLiteral("ru"), info, ratio));
            QVERIFY2(
                set.picture(info.id) == lab::PictureSet::fromBaked(built.uncompressedData(), ratio),
                info.name);
        }
    }
}

void TstBakedPictures::wordsNoSetHasAreRendered()
{
    // One word of the battery's that no language of the lab's has: that picture alone is drawn.
    OneWordTranslator translator(lab::picture_words_context, "АККУМУЛЯТОР", QStringLiteral("CELL"));
    // Order matters: the set and the expected picture are both made while the translator is in
    // place. The set's picture is compared after the translator is gone, which shows that the set
    // keeps what it chose when built.
    QCoreApplication::installTranslator(&translator);
    const lab::PictureSet set(1.0, counted_unbaked);
    const QImage cell
        = lab::render_translated_picture(lab::picture_info(lab::Picture::battery), 1.0);
    QCoreApplication::removeTranslator(&translator);
    // The direct rendering of `cell` above bypasses the counter, so the one call counted is the
    // set's own, for the battery.
    QCOMPARE(unbaked_made, 1);
    QCOMPARE(set.picture(lab::Picture::battery), cell);
    QVERIFY(cell != lab::render_picture(lab::picture_info(lab::Picture::battery), 1.0));
}

void TstBakedPictures::otherRatiosAreRenderedFromSvg()
{
    const lab::PictureSet set(1.4, counted_unbaked);
    // No raster is stored for 1.4, so the whole catalogue goes through the renderer.
    QCOMPARE(unbaked_made, lab::picture_count);
    const lab::PictureInfo &ammeter = lab::picture_catalogue().front();
    const QImage &picture = set.picture(ammeter.id);
    // Sizes are whole device pixels: 347 x 223 at 1.4 is about 248 x 159 logical pixels.
    QCOMPARE(picture.size(), QSize(347, 223));
    QCOMPARE(picture, lab::render_picture(ammeter, 1.4));
}

void TstBakedPictures::withoutSvgOtherRatiosAreScaled_data()
{
    // Two languages at six ratios make twelve rows, with ratios below 1 as well as above it.
    addLanguageRows(std::array{0.75, 1.1, 1.4, 1.9, 2.5, 3.0});
}

void TstBakedPictures::withoutSvgOtherRatiosAreScaled()
{
    QFETCH(QString, language);
    QFETCH(qreal, ratio);
    const Language installed(language);
    const lab::PictureSet set(ratio, lab::scaled_from_baked);
    for (const lab::PictureInfo &info : lab::picture_catalogue()) {
        const QImage &scaled = set.picture(info.id);
        const QImage rendered = lab::render_translated_picture(info, ratio);
        // The sizes must agree before meanDifference() walks both images with the same
        // coordinates.
        QCOMPARE(scaled.size(), rendered.size());
        QCOMPARE(scaled.devicePixelRatio(), ratio);
        QCOMPARE(scaled.hasAlphaChannel(), rendered.hasAlphaChannel());
        // Softer than a rendering at that ratio (edges most of all, so the thin needle and plug
        // differ most), but the same picture in the same place.
        const double difference = meanDifference(scaled, rendered);
        // 10 of 255 is about 4 % averaged over the whole picture, transparent parts included, so a
        // blurred edge passes.
        QVERIFY2(difference < 10,
            qPrintable(
                QStringLiteral("%1 differs by %2").arg(QLatin1String(info.name)).arg(difference)));
    }
}

void TstBakedPictures::damagedRasterIsRefused_data()
{
    // Starts from a valid raster and spoils it in one way a row, so a refusal can be traced to
    // that one kind of damage. The wrong magic replaces four bytes by four, which keeps the length
    // right.
    const QImage good = lab::render_picture(lab::picture_catalogue().front(), 1);
    const QByteArray data = lab::PictureSet::toBaked(good);
    QTest::addColumn<QByteArray>("data");
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("truncated") << data.left(data.size() - 1);
    QTest::addRow("too long") << data + "x";
    QTest::addRow("wrong magic") << QByteArray("XXXX") + data.mid(4);
    QTest::addRow("header only") << data.left(16);
}

void TstBakedPictures::damagedRasterIsRefused()
{
    QFETCH(QByteArray, data);
    // A null image is how fromBaked() reports data it refuses.
    QVERIFY(lab::PictureSet::fromBaked(data, 1).isNull());
}

QTEST_MAIN(TstBakedPictures)
#include "tst_baked_pictures.moc"
