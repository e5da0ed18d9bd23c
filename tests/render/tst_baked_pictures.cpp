// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "render/picture_words.h"
#include "render/pictures.h"

#include <QResource>
#include <QTest>
#include <QTranslator>
#include <memory>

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
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
        int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        return m_context == context && m_source == sourceText ? m_answer : QString();
    }
    bool isEmpty() const override { return false; }

private:
    QByteArray m_context;
    QByteArray m_source;
    QString m_answer;
};

} // namespace

class TstBakedPictures : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void sameAsTheSvg_data();
    void sameAsTheSvg();
    void untranslatedPicturesAreTheBuiltOnes_data();
    void untranslatedPicturesAreTheBuiltOnes();
    void otherRatiosAreRenderedFromSvg();
    void damagedRasterIsRefused_data();
    void damagedRasterIsRefused();
};

void TstBakedPictures::sameAsTheSvg_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("ratio");
    const auto catalogue = lab::picture_catalogue();
    for (int i = 0; i < int(catalogue.size()); ++i) {
        for (const int ratio : lab::PictureSet::baked_ratios)
            QTest::addRow("%s x%d", catalogue[size_t(i)].name, ratio) << i << ratio;
    }
}

void TstBakedPictures::sameAsTheSvg()
{
    QFETCH(int, index);
    QFETCH(int, ratio);
    const lab::PictureInfo &info = lab::picture_catalogue()[size_t(index)];
    // Built with the program, and identical to what the SVG renders to now.
    QVERIFY(QResource(lab::PictureSet::bakedPath(info, ratio)).isValid());
    const lab::PictureSet set(ratio);
    const QImage &baked = set.picture(info.id);
    const QImage rendered = lab::PictureSet::render(info, ratio);
    QCOMPARE(baked.devicePixelRatio(), qreal(ratio));
    QCOMPARE(baked.format(), rendered.format());
    QCOMPARE(baked, rendered);
}

void TstBakedPictures::untranslatedPicturesAreTheBuiltOnes_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("answer");
    QTest::addRow("no translator") << QByteArray() << QByteArray() << QString();
    // Another engineer's window texts share the words but not the context.
    QTest::addRow("window texts only")
        << QByteArray("TForm1") << QByteArray("АККУМУЛЯТОР") << QStringLiteral("BATTERY");
    QTest::addRow("the Russian word given back")
        << QByteArray(lab::picture_words_context) << QByteArray("АККУМУЛЯТОР")
        << QStringLiteral("АККУМУЛЯТОР");
}

void TstBakedPictures::untranslatedPicturesAreTheBuiltOnes()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, answer);
    std::unique_ptr<OneWordTranslator> translator;
    if (!context.isEmpty()) {
        translator = std::make_unique<OneWordTranslator>(context, source, answer);
        QCoreApplication::installTranslator(translator.get());
    }
    for (const int ratio : lab::PictureSet::baked_ratios) {
        const lab::PictureSet set(ratio);
        for (const lab::PictureInfo &info : lab::picture_catalogue()) {
            const QResource built(lab::PictureSet::bakedPath(info, ratio));
            QVERIFY2(
                set.picture(info.id) == lab::PictureSet::fromBaked(built.uncompressedData(), ratio),
                info.name);
        }
    }
}

void TstBakedPictures::otherRatiosAreRenderedFromSvg()
{
    const lab::PictureSet set(1.5);
    const lab::PictureInfo &ammeter = lab::picture_catalogue().front();
    const QImage &picture = set.picture(ammeter.id);
    QCOMPARE(picture.size(), QSize(372, 239));
    QCOMPARE(picture, lab::PictureSet::render(ammeter, 1.5));
}

void TstBakedPictures::damagedRasterIsRefused_data()
{
    const QImage good = lab::PictureSet::render(lab::picture_catalogue().front(), 1);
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
    QVERIFY(lab::PictureSet::fromBaked(data, 1).isNull());
}

QTEST_MAIN(TstBakedPictures)
#include "tst_baked_pictures.moc"
