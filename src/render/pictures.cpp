#include "pictures.h"

#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <cmath>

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

PictureSet::PictureSet(qreal devicePixelRatio)
    : m_dpr(devicePixelRatio)
{
    for (const PictureInfo &info : catalogue)
        m_images.insert(QLatin1String(info.name), render(info, devicePixelRatio));
}

const QImage &PictureSet::picture(const QString &name) const
{
    static const QImage none;
    const auto it = m_images.constFind(name);
    return it == m_images.cend() ? none : *it;
}

} // namespace lab
