// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <span>

namespace lab {

// Pictures are either drawn with transparent surroundings (the object only) or as opaque
// rectangles on a light background.
enum class PictureKind { transparent, opaque };

// Every picture of the lab, named as the window and the drawing name them.
enum class Picture {
    Img_amp,   // ammeter face
    Img_str,   // needle
    Img_Rm,    // resistance box
    Img_kluch, // plug
    Img_akum,  // battery
    Img_vk0,   // switch, off
    Img_vk1,   // switch, on
    Img_sh1,   // diagram of task 1
    Img_sh2,   // diagram of task 2
    Img_sh3,   // diagram of task 3
    Image1,    // title lettering
    Image2,    // panel ammeter, splash page
    icon,      // window icon
};
inline constexpr int picture_count = static_cast<int>(Picture::icon) + 1;

struct PictureInfo
{
    Picture id;
    const char *name; // also the name of its SVG source
    QSize size;       // in device-independent pixels
    PictureKind kind;
};

// The catalogue of every picture, in the order of the enumeration.
std::span<const PictureInfo> picture_catalogue();
const PictureInfo &picture_info(Picture picture);

// All pictures, rasterised once from their SVG sources at their exact size times the device
// pixel ratio. Lookups never rasterise again. The words drawn into them come from the translators
// installed when the set is made (picture_words.h).
class PictureSet
{
public:
    explicit PictureSet(qreal devicePixelRatio = 1.0);

    // Every picture exists: one that cannot be made stops the program at start-up, with its name.
    const QImage &picture(Picture picture) const;
    qreal devicePixelRatio() const { return m_dpr; }

    // Rasterises one SVG of the catalogue; used by the set and by tests of single pictures.
    // A source that cannot be read gives a null image.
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
    std::array<QImage, picture_count> m_images;
};

// Rasterises an SVG source as the picture `info`, as PictureSet::render does its shipped one.
QImage render_picture_source(
    const PictureInfo &info, const QByteArray &svg, qreal devicePixelRatio);

} // namespace lab
