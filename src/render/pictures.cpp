// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/pictures.h"

#include "render/build_mistake.h"
#include "render/picture_words.h"

#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace lab {

namespace {

// Makes a raster for each catalogue entry and keeps them in an array indexed by the Picture value.
// The PictureSet constructor drives it: an entry with translated words is rasterised from that
// source, one without is decoded from its built raster, and where either gives nothing the shipped
// SVG is rendered. A null image is the failure signal between these steps, and the constructor
// turns a last null into a stop of the program. Both SVG routes end in rasterise, which settles
// pixel size and format. toBaked and fromBaked share one byte layout and must change together.
constexpr auto transparent = PictureKind::transparent;
constexpr auto opaque = PictureKind::opaque;

using enum Picture;

// clang-format off
constexpr std::array catalogue{
    PictureInfo{Img_amp,   "Img_amp",   {248, 159}, opaque},
    PictureInfo{Img_str,   "Img_str",   {10, 42},   transparent},
    PictureInfo{Img_Rm,    "Img_Rm",    {228, 137}, opaque},
    PictureInfo{Img_kluch, "Img_kluch", {17, 37},   transparent},
    PictureInfo{Img_akum,  "Img_akum",  {166, 146}, transparent},
    PictureInfo{Img_vk0,   "Img_vk0",   {103, 103}, opaque},
    PictureInfo{Img_vk1,   "Img_vk1",   {103, 103}, opaque},
    PictureInfo{Img_sh1,   "Img_sh1",   {293, 165}, transparent},
    PictureInfo{Img_sh2,   "Img_sh2",   {293, 165}, transparent},
    PictureInfo{Img_sh3,   "Img_sh3",   {293, 165}, transparent},
    PictureInfo{Image1,    "Image1",    {340, 81},  transparent},
    PictureInfo{Image2,    "Image2",    {234, 236}, opaque},
    PictureInfo{icon,      "icon",      {48, 48},   transparent},
};
// clang-format on

constexpr bool in_enumeration_order()
{
    // Lookups use the enumerator's value as an index, so position and value must agree: Img_Rm has
    // the value 2 and must stand at index 2.
    for (size_t i = 0; i < catalogue.size(); ++i) {
        if (static_cast<size_t>(catalogue[i].id) != i)
            return false;
    }
    // The loop alone would accept a catalogue that stops early. picture_count is derived from
    // icon, so icon has to stay the last enumerator.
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
    // The index is not range-checked: the argument must be one of the enumerators.
    return catalogue[static_cast<size_t>(picture)];
}

namespace {

QImage rasterise(const PictureInfo &info, QSvgRenderer &svg, qreal devicePixelRatio)
{
    if (!svg.isValid())
        return {};
    // Rounds to the nearest whole pixel, halves upwards: the 10 by 42 needle at a ratio of 1.25 is
    // 12.5 by 52.5 and becomes 13 by 53.
    const QSize pixels(static_cast<int>(std::lround(info.size.width() * devicePixelRatio)),
        static_cast<int>(std::lround(info.size.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Opaque pictures stand on white, so a stray transparent pixel in the source cannot show
    // the surface below as a hole.
    image.fill(info.kind == opaque ? Qt::white : Qt::transparent);
    {
        // The inner block ends the painter before the image is converted and reassigned below; a
        // painter must not outlive the pixels it draws on.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The target is given in raster pixels, which holds because the image still has a ratio of
        // 1 here. With the ratio set earlier, the painter would scale this rectangle a second
        // time.
        svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    if (info.kind == opaque)
        image = image.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace

QImage PictureSet::render(const PictureInfo &info, qreal devicePixelRatio)
{
    // The entry's name is the file name too: Img_amp is read from :/assets/Img_amp.svg. A source
    // that does not load leaves the renderer invalid, and rasterise answers with a null image.
    QSvgRenderer svg(QStringLiteral(":/assets/%1.svg").arg(QLatin1String(info.name)));
    return rasterise(info, svg, devicePixelRatio);
}

QImage render_picture_source(
    const PictureInfo &info, const QByteArray &source, qreal devicePixelRatio)
{
    QSvgRenderer svg(source);
    return rasterise(info, svg, devicePixelRatio);
}

namespace {

constexpr char baked_magic[4] = {'L', 'A', 'B', 'P'};
// Four bytes of magic and three 32-bit numbers, at offsets 4, 8 and 12; the pixel rows begin at
// 16.
constexpr qsizetype baked_header = 16; // magic, width, height, format

// The raster built with the program for this ratio, if there is one.
QImage bakedPicture(const PictureInfo &info, qreal devicePixelRatio)
{
    // The cast drops the fraction, so 1.5 finds the entry 1. The comparison with the unrounded
    // ratio below then refuses it, and the picture is rendered from its SVG instead.
    const auto ratio = std::find(PictureSet::baked_ratios.begin(), PictureSet::baked_ratios.end(),
        static_cast<int>(devicePixelRatio));
    if (ratio == PictureSet::baked_ratios.end() || *ratio != devicePixelRatio)
        return {};
    const QResource resource(PictureSet::bakedPath(info, *ratio));
    if (!resource.isValid())
        return {};
    const QImage image = PictureSet::fromBaked(resource.uncompressedData(), devicePixelRatio);
    // A raster built for another catalogue size is dropped rather than shown at the wrong size. At
    // ratio 2, Img_amp must be 496 by 318.
    const QSize expected = info.size * devicePixelRatio;
    return image.size() == expected ? image : QImage();
}

} // namespace

QString PictureSet::bakedPath(const PictureInfo &info, int devicePixelRatio)
{
    return QStringLiteral(":/baked/%1@%2x.raw").arg(QLatin1String(info.name)).arg(devicePixelRatio);
}

QByteArray PictureSet::toBaked(const QImage &image)
{
    // RGB32 is kept and any other format becomes premultiplied ARGB. Both take four bytes a pixel,
    // which the row length here and in fromBaked relies on.
    const QImage::Format format = image.format() == QImage::Format_RGB32
        ? QImage::Format_RGB32
        : QImage::Format_ARGB32_Premultiplied;
    const QImage pixels = image.convertToFormat(format);
    const qsizetype row = qsizetype(pixels.width()) * 4;
    // The buffer can start uninitialised because the header and the rows together write each of
    // its bytes.
    QByteArray data(baked_header + row * pixels.height(), Qt::Uninitialized);
    char *out = data.data();
    std::memcpy(out, baked_magic, 4);
    qToLittleEndian<qint32>(pixels.width(), out + 4);
    qToLittleEndian<qint32>(pixels.height(), out + 8);
    qToLittleEndian<qint32>(static_cast<qint32>(format), out + 12);
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(out + baked_header + y * row, pixels.constScanLine(y), size_t(row));
    return data;
}

QImage PictureSet::fromBaked(const QByteArray &data, qreal devicePixelRatio)
{
    // The length test comes first, so neither the magic comparison nor the header reads below go
    // past the end of short data.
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
    // The length must match exactly, which keeps the row copies inside the data. A 10 by 42
    // picture needs 16 + 40 * 42 = 1696 bytes; one byte more or less gives a null image.
    if (data.size() != baked_header + row * height)
        return {};
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), in + baked_header + y * row, size_t(row));
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

PictureSet::PictureSet(qreal devicePixelRatio)
    : m_dpr(devicePixelRatio)
{
    // Rendering every SVG costs tens of milliseconds at start-up; the common ratios come built,
    // with the Russian words; a picture whose words are translated is rendered with them.
    for (const PictureInfo &info : catalogue) {
        QImage image;
        if (const std::optional<QByteArray> translated = translated_source(info))
            image = render_picture_source(info, *translated, devicePixelRatio);
        else
            image = bakedPicture(info, devicePixelRatio);
        // Reached with a null image when there is no usable built raster, as at ratio 1.5, or when
        // the translated source could not be rasterised. In the second case the picture appears
        // with its shipped words.
        if (image.isNull())
            image = render(info, devicePixelRatio);
        if (image.isNull())
            stop_on_build_mistake(QStringLiteral("the picture %1 could not be made from its source")
                                      .arg(QLatin1String(info.name)));
        m_images[static_cast<size_t>(info.id)] = std::move(image);
    }
}

const QImage &PictureSet::picture(Picture picture) const
{
    // The reference points into this set's array, so it must not be used after the set is gone.
    return m_images[static_cast<size_t>(picture)];
}

} // namespace lab
