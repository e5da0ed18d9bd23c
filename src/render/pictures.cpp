// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/pictures.h"

#include "platform/build_mistake.h"
#include "render/picture_words.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QResource>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace lab {

namespace {

// Finds, reads and writes the rasters embedded under :/baked, and falls back to a callback for
// pictures that have none. A raster is matched by picture name, translated words and pixel ratio,
// so the word lists are read before a path is chosen. PictureSet settles on a path or a finished
// image for each picture when it is constructed, and picture() later turns a path into an image
// and keeps it. scaled_from_baked has the signature of that callback and resizes an embedded
// raster instead of drawing one.
constexpr auto transparent = PictureKind::transparent;
constexpr auto opaque = PictureKind::opaque;

using enum Picture;

// clang-format off
constexpr std::array catalogue{
    PictureInfo{ammeter,   "Img_amp",   {248, 159}, opaque},
    PictureInfo{needle,   "Img_str",   {10, 42},   transparent},
    PictureInfo{resistance_box,    "Img_Rm",    {228, 137}, opaque},
    PictureInfo{plug, "Img_kluch", {17, 37},   transparent},
    PictureInfo{battery,  "Img_akum",  {166, 146}, transparent},
    PictureInfo{switch_off,   "Img_vk0",   {103, 103}, opaque},
    PictureInfo{switch_on,   "Img_vk1",   {103, 103}, opaque},
    PictureInfo{diagram_task1,   "Img_sh1",   {293, 165}, transparent},
    PictureInfo{diagram_task2,   "Img_sh2",   {293, 165}, transparent},
    PictureInfo{diagram_task3,   "Img_sh3",   {293, 165}, transparent},
    PictureInfo{diagram_task1_closed, "Img_sh1_on", {293, 165}, transparent},
    PictureInfo{diagram_task2_closed, "Img_sh2_on", {293, 165}, transparent},
    PictureInfo{diagram_task3_closed, "Img_sh3_on", {293, 165}, transparent},
    PictureInfo{title,    "Image1",    {340, 81},  transparent},
    PictureInfo{photograph,    "Image2",    {234, 236}, opaque},
    PictureInfo{icon,      "icon",      {48, 48},   transparent},
};
// clang-format on

constexpr bool in_enumeration_order()
{
    for (size_t i = 0; i < catalogue.size(); ++i) {
        // The position in the array must equal the enumerator's value, because picture_info()
        // indexes with it directly.
        if (static_cast<size_t>(catalogue[i].id) != i)
            return false;
    }
    // The loop alone would accept a catalogue cut short at its end; comparing with picture_count
    // rules that out.
    return catalogue.size() == picture_count;
}
static_assert(in_enumeration_order(), "one catalogue entry for every picture, in order");

} // namespace

std::span<const PictureInfo> picture_catalogue()
{
    return catalogue;
}

const PictureInfo &picture_info(Picture picture)
{
    return catalogue[static_cast<size_t>(picture)];
}

namespace {

constexpr char baked_magic[4] = {'L', 'A', 'B', 'P'};
// Four bytes of magic and three 32-bit integers make the 16; the pixels start right after them.
constexpr qsizetype baked_header = 16; // magic, width, height, format

QSize pixel_size(const PictureInfo &info, qreal devicePixelRatio)
{
    // Each side is rounded on its own, halves away from zero: 10 by 42 at ratio 1.25 is 12.5 by
    // 52.5 and becomes 13 by 53.
    return {static_cast<int>(std::lround(info.size.width() * devicePixelRatio)),
        static_cast<int>(std::lround(info.size.height() * devicePixelRatio))};
}

// Gives back the table's own value rather than the caller's, so that a ratio off by a rounding
// error still forms the exact resource name.
std::optional<qreal> baked_ratio(qreal devicePixelRatio)
{
    for (const qreal ratio : PictureSet::baked_ratios) {
        if (qFuzzyCompare(ratio, devicePixelRatio))
            return ratio;
    }
    return std::nullopt;
}

// The words each picture of a baked language was drawn with, by picture name: one line a
// picture, its name and then its words, separated by tabs.
QHash<QString, QStringList> baked_words(const QString &language)
{
    QHash<QString, QStringList> words;
    QFile file(PictureSet::bakedWordsPath(language));
    // A list that cannot be opened leaves the hash empty, and then no picture matches this
    // language.
    if (!file.open(QIODevice::ReadOnly))
        return words;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        QStringList fields = line.split(QLatin1Char('\t'));
        // Splitting always yields at least one field, so takeFirst is valid even on the empty
        // piece after a final line break; that piece has an empty name and is skipped. A picture
        // without words keeps an empty list.
        const QString name = fields.takeFirst();
        if (!name.isEmpty())
            words.insert(name, fields);
    }
    return words;
}

struct BakedLanguage
{
    QString language;
    QHash<QString, QStringList> words;
};

std::vector<BakedLanguage> baked_languages()
{
    std::vector<BakedLanguage> languages;
    const QStringList names = QDir(QStringLiteral(":/baked")).entryList(QDir::Dirs);
    for (const QString &language : names)
        languages.push_back({language, baked_words(language)});
    return languages;
}

// The resource that holds the raster for these words at this ratio, or nothing. The pixels
// depend on the words alone, so any language drawn with the same ones will do.
QString baked_path(const std::vector<BakedLanguage> &languages, const PictureInfo &info,
    const QStringList &words, qreal ratio)
{
    const std::optional<qreal> built = baked_ratio(ratio);
    if (!built)
        return {};
    for (const BakedLanguage &baked : languages) {
        const auto found = baked.words.constFind(QLatin1String(info.name));
        // Words must agree in number and order. A picture without words matches the first language
        // that lists it, while one absent from the list is passed over even when no words are
        // asked for.
        if (found == baked.words.constEnd() || *found != words)
            continue;
        QString path = PictureSet::bakedPath(baked.language, info, *built);
        // A language may list the picture and yet have no raster at this ratio; the search then
        // goes on to the next language.
        if (QResource(path).isValid())
            return path;
    }
    return {};
}

// A reference to another language is followed one step only: if that leads to a second reference,
// fromBaked finds no magic and the result is null.
QImage read_baked(const QString &path, const PictureInfo &info, qreal ratio)
{
    QByteArray data = QResource(path).uncompressedData();
    // Pixels another language's words drew the same are stored once, under that language.
    if (data.startsWith(PictureSet::same_as_magic))
        data = QResource(
            PictureSet::bakedPath(
                QString::fromLatin1(data.mid(qstrlen(PictureSet::same_as_magic))), info, ratio))
                   .uncompressedData();
    const QImage image = PictureSet::fromBaked(data, ratio);
    // Both sizes are in device pixels, so a raster built for another picture size or ratio is
    // refused: Img_amp at ratio 2 must be 496 by 318.
    return image.size() == pixel_size(info, ratio) ? image : QImage();
}

} // namespace

QString PictureSet::bakedPath(const QString &language, const PictureInfo &info, qreal ratio)
{
    return QStringLiteral(":/baked/%1/%2@%3x.raw")
        .arg(language, QLatin1String(info.name), QString::number(ratio));
}

QString PictureSet::bakedWordsPath(const QString &language)
{
    return QStringLiteral(":/baked/%1/words").arg(language);
}

QImage PictureSet::baked(const PictureInfo &info, const QStringList &words, qreal ratio)
{
    const QString path = baked_path(baked_languages(), info, words, ratio);
    return path.isEmpty() ? QImage() : read_baked(path, info, ratio);
}

QByteArray PictureSet::toBaked(const QImage &image)
{
    // RGB32 stays as it is and anything else becomes premultiplied ARGB. Both take four bytes a
    // pixel, so fromBaked needs to know only these two.
    const QImage::Format format = image.format() == QImage::Format_RGB32
        ? QImage::Format_RGB32
        : QImage::Format_ARGB32_Premultiplied;
    const QImage pixels = image.convertToFormat(format);
    const qsizetype row = qsizetype(pixels.width()) * 4;
    // A 10 by 42 raster takes 16 + 40 * 42 = 1696 bytes. The buffer starts uninitialised, and the
    // header and rows below fill all of it.
    QByteArray data(baked_header + row * pixels.height(), Qt::Uninitialized);
    char *out = data.data();
    std::memcpy(out, baked_magic, 4);
    qToLittleEndian<qint32>(pixels.width(), out + 4);
    qToLittleEndian<qint32>(pixels.height(), out + 8);
    qToLittleEndian<qint32>(static_cast<qint32>(format), out + 12);
    // Copied row by row, as the image's own rows may be further apart than the packed ones written
    // here.
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(out + baked_header + y * row, pixels.constScanLine(y), size_t(row));
    return data;
}

QImage PictureSet::fromBaked(const QByteArray &data, qreal devicePixelRatio)
{
    // The length is tested first, so the magic and the three header fields are read only from data
    // that holds them.
    if (data.size() < baked_header || std::memcmp(data.constData(), baked_magic, 4) != 0)
        return {};
    const char *in = data.constData();
    const int width = qFromLittleEndian<qint32>(in + 4);
    const int height = qFromLittleEndian<qint32>(in + 8);
    const auto format = static_cast<QImage::Format>(qFromLittleEndian<qint32>(in + 12));
    if (width <= 0 || height <= 0
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied))
        return {};
    const qsizetype row = qsizetype(width) * 4;
    // The length must match exactly: both a cut-off raster and one with extra bytes give a null
    // image.
    if (data.size() != baked_header + row * height)
        return {};
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), in + baked_header + y * row, size_t(row));
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

PictureSet::PictureSet(qreal devicePixelRatio, UnbakedPicture unbaked)
    : m_dpr(devicePixelRatio)
{
    // A built raster is only found here, and read when it is first shown: the start reads the
    // first page's. Any other is made now, with the words the translators give now.
    const std::vector<BakedLanguage> languages = baked_languages();
    // After this loop each picture has either a path or an image, which picture() relies on.
    for (const PictureInfo &info : catalogue) {
        const auto i = static_cast<size_t>(info.id);
        m_bakedPaths[i] = baked_path(languages, info, translated_words(info.id), devicePixelRatio);
        if (!m_bakedPaths[i].isEmpty())
            continue;
        m_images[i] = unbaked(info, devicePixelRatio);
        if (m_images[i].isNull())
            stop_on_build_mistake(QStringLiteral("the picture %1 could not be made from its source")
                    .arg(QLatin1String(info.name)));
    }
}

const QImage &PictureSet::picture(Picture picture) const
{
    const auto i = static_cast<size_t>(picture);
    // A null image means not read yet, which happens only where the constructor stored a path. The
    // image read is kept, so later calls return the same reference.
    if (m_images[i].isNull()) {
        m_images[i] = read_baked(m_bakedPaths[i], picture_info(picture), m_dpr);
        if (m_images[i].isNull())
            stop_on_build_mistake(
                QStringLiteral("the built raster %1 cannot be read").arg(m_bakedPaths[i]));
    }
    return m_images[i];
}

QImage scaled_from_baked(const PictureInfo &info, qreal devicePixelRatio)
{
    // The ratios ascend, so the first one not below the request is the nearest above: 1.1 takes
    // 1.25, or 1.5 under WebAssembly. A request of 2.5 finds none and enlarges the raster of 2.0.
    const auto above = std::find_if(PictureSet::baked_ratios.begin(),
        PictureSet::baked_ratios.end(), [&](qreal ratio) { return ratio >= devicePixelRatio; });
    const qreal ratio
        = above != PictureSet::baked_ratios.end() ? *above : PictureSet::baked_ratios.back();
    const QImage built = PictureSet::baked(info, translated_words(info.id), ratio);
    if (built.isNull())
        stop_on_build_mistake(
            QStringLiteral("the picture %1 has no baked raster for its words, and this build "
                           "renders no SVG")
                .arg(QLatin1String(info.name)));
    // The aspect ratio is ignored because the target's sides were rounded separately; keeping it
    // could miss the exact size by a pixel.
    QImage image = built.scaled(
        pixel_size(info, devicePixelRatio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The raster was read with its built ratio; the requested one makes the picture come out at
    // its layout size.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace lab
