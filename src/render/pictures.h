// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <span>

namespace lab {

// Pictures are either drawn with transparent surroundings (the object only) or as opaque
// rectangles on a light background.
enum class PictureKind { transparent, opaque };

// Every picture of the lab; each keeps its layout name as the name of its SVG source
// (picture_catalogue()).
enum class Picture {
    ammeter,
    needle,
    resistance_box,
    plug,
    battery,
    switch_off,
    switch_on,
    diagram_task1,
    diagram_task2,
    diagram_task3,
    diagram_task1_closed, // the same diagrams with the switch closed, beside a bench switched on
    diagram_task2_closed,
    diagram_task3_closed,
    title,      // the lab's title lettering, splash page
    photograph, // a panel ammeter, splash page
    icon,       // the window's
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

// Makes a picture for a pixel ratio, or for words, that no baked set has.
using UnbakedPicture = QImage (*)(const PictureInfo &info, qreal devicePixelRatio);

// All pictures at one device pixel ratio, with the words the installed translators give them
// (picture_words.h). Every language's pictures are rasterised from their SVG sources when the
// program is built, at the ratios desktops offer; a set made for one of those reads them and
// parses no SVG. Any other ratio or wording is made by `unbaked`. Lookups never make one again.
class PictureSet
{
public:
    PictureSet(qreal devicePixelRatio, UnbakedPicture unbaked);

    // Every picture exists: one that cannot be made stops the program, with its name.
    const QImage &picture(Picture picture) const;
    qreal devicePixelRatio() const { return m_dpr; }

    // Pixel ratios whose rasters are made when the program is built and embedded with it: the
    // steps desktops offer. A page is downloaded by every pupil: there the steps between are
    // scaled from these.
#if defined(Q_OS_WASM)
    static constexpr std::array<qreal, 3> baked_ratios{1.0, 1.5, 2.0};
#else
    static constexpr std::array<qreal, 5> baked_ratios{1.0, 1.25, 1.5, 1.75, 2.0};
#endif
    // Where the built raster of a picture in a language is found among the resources, and the
    // list of the words each picture of that language was drawn with.
    static QString bakedPath(const QString &language, const PictureInfo &info, qreal ratio);
    static QString bakedWordsPath(const QString &language);
    // The raster built for these words at this ratio, or a null image.
    static QImage baked(const PictureInfo &info, const QStringList &words, qreal ratio);
    // What a language's raster holds instead of pixels when they are those of an earlier
    // language's, followed by that language.
    static constexpr char same_as_magic[] = "LABSAME ";
    // A raster in the embedded form, and back; an unreadable form gives a null image.
    static QByteArray toBaked(const QImage &image);
    static QImage fromBaked(const QByteArray &data, qreal devicePixelRatio);

private:
    qreal m_dpr;
    std::array<QString, picture_count> m_bakedPaths;    // where a built raster is read from
    mutable std::array<QImage, picture_count> m_images; // read on first use
};

// Without SVG at run time: the built raster of the nearest ratio above (or the largest),
// smoothly scaled to the picture's exact pixel size. Words no baked set has stop the start.
QImage scaled_from_baked(const PictureInfo &info, qreal devicePixelRatio);

} // namespace lab
