// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Build step: rasterises every picture of the catalogue at the pixel ratios the program embeds,
// so that start-up reads pixels instead of rendering SVG.
//   lab_bake_pictures OUTPUT_DIR
#include "render/pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lab_bake_pictures OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const lab::PictureInfo &info : lab::picture_catalogue()) {
        for (const int ratio : lab::PictureSet::baked_ratios) {
            const QImage image = lab::PictureSet::render(info, ratio);
            const QString name = QFileInfo(lab::PictureSet::bakedPath(info, ratio)).fileName();
            QFile file(out.filePath(name));
            if (image.isNull() || !file.open(QIODevice::WriteOnly)
                || file.write(lab::PictureSet::toBaked(image)) < 0) {
                std::fprintf(stderr, "lab_bake_pictures: cannot write %s\n", qPrintable(name));
                return 1;
            }
        }
    }
    return 0;
}
