#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <span>

namespace lab {

// Pictures are either drawn with transparent surroundings (the object only) or as opaque
// rectangles on a light background.
enum class PictureKind { transparent, opaque };

struct PictureInfo
{
    const char *name;
    QSize size; // in device-independent pixels
    PictureKind kind;
};

// The catalogue of every picture of the lab, by the names the window and the drawing use.
std::span<const PictureInfo> picture_catalogue();

// All pictures, rasterised once from their SVG sources at their exact size times the device
// pixel ratio. Lookups never rasterise again.
class PictureSet
{
public:
    explicit PictureSet(qreal devicePixelRatio = 1.0);

    // The picture by name; an unknown name is a programming error and gives a null image.
    const QImage &picture(const QString &name) const;
    qreal devicePixelRatio() const { return m_dpr; }

    // Rasterises one SVG of the catalogue; used by the set and by tests of single pictures.
    static QImage render(const PictureInfo &info, qreal devicePixelRatio);

    // Pixel ratios whose rasters are made when the program is built and embedded with it.
    static constexpr std::array<int, 2> baked_ratios{1, 2};
    // Where the built raster of a picture is found among the resources.
    static QString bakedPath(const PictureInfo &info, int devicePixelRatio);
    // A raster in the embedded form, and back; an unreadable form gives a null image.
    static QByteArray toBaked(const QImage &image);
    static QImage fromBaked(const QByteArray &data, qreal devicePixelRatio);

private:
    qreal m_dpr;
    QHash<QString, QImage> m_images;
    QImage m_none;
};

} // namespace lab
