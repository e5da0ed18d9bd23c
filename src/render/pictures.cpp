#include "pictures.h"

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

constexpr auto transparent = PictureKind::transparent;
constexpr auto opaque = PictureKind::opaque;

const std::array catalogue{
    PictureInfo{"Img_amp", {248, 159}, opaque},       // ammeter face
    PictureInfo{"Img_str", {10, 42}, transparent},    // needle
    PictureInfo{"Img_Rm", {228, 137}, opaque},        // resistance box
    PictureInfo{"Img_kluch", {17, 37}, transparent},  // plug
    PictureInfo{"Img_akum", {166, 146}, transparent}, // battery
    PictureInfo{"Img_vk0", {103, 103}, opaque},       // switch, off
    PictureInfo{"Img_vk1", {103, 103}, opaque},       // switch, on
    PictureInfo{"Img_sh1", {293, 165}, transparent},  // diagram of task 1
    PictureInfo{"Img_sh2", {293, 165}, transparent},  // diagram of task 2
    PictureInfo{"Img_sh3", {293, 165}, transparent},  // diagram of task 3
    PictureInfo{"Image1", {340, 81}, transparent},    // title lettering
    PictureInfo{"Image2", {234, 236}, opaque},        // panel ammeter, splash page
    PictureInfo{"icon", {48, 48}, transparent},       // window icon
};

} // namespace

std::span<const PictureInfo> picture_catalogue()
{
    return catalogue;
}

QImage PictureSet::render(const PictureInfo &info, qreal devicePixelRatio)
{
    const QSize pixels(static_cast<int>(std::lround(info.size.width() * devicePixelRatio)),
        static_cast<int>(std::lround(info.size.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Opaque pictures stand on white, so a stray transparent pixel in the source cannot show
    // the surface below as a hole.
    image.fill(info.kind == opaque ? Qt::white : Qt::transparent);

    QSvgRenderer svg(QStringLiteral(":/assets/%1.svg").arg(QLatin1String(info.name)));
    if (svg.isValid()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    if (info.kind == opaque)
        image = image.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

namespace {

constexpr char baked_magic[4] = {'L', 'A', 'B', 'P'};
constexpr qsizetype baked_header = 16; // magic, width, height, format

// The raster built with the program for this ratio, if there is one.
QImage bakedPicture(const PictureInfo &info, qreal devicePixelRatio)
{
    const auto ratio = std::find(PictureSet::baked_ratios.begin(), PictureSet::baked_ratios.end(),
        static_cast<int>(devicePixelRatio));
    if (ratio == PictureSet::baked_ratios.end() || *ratio != devicePixelRatio)
        return {};
    const QResource resource(PictureSet::bakedPath(info, *ratio));
    if (!resource.isValid())
        return {};
    const QImage image = PictureSet::fromBaked(resource.uncompressedData(), devicePixelRatio);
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
    const QImage::Format format = image.format() == QImage::Format_RGB32
        ? QImage::Format_RGB32
        : QImage::Format_ARGB32_Premultiplied;
    const QImage pixels = image.convertToFormat(format);
    const qsizetype row = qsizetype(pixels.width()) * 4;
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
    // Rendering every SVG costs tens of milliseconds at start-up; the common ratios come built.
    for (const PictureInfo &info : catalogue) {
        QImage image = bakedPicture(info, devicePixelRatio);
        if (image.isNull())
            image = render(info, devicePixelRatio);
        m_images.insert(QLatin1String(info.name), image);
    }
}

const QImage &PictureSet::picture(const QString &name) const
{
    const auto it = m_images.constFind(name);
    return it == m_images.cend() ? m_none : *it;
}

} // namespace lab
