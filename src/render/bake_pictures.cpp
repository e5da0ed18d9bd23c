// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Build step: rasterises every picture of the catalogue in Russian and in every language whose
// compiled translation is given, at each pixel ratio the program embeds, so that a start reads
// pixels and parses no SVG.
//   lab_bake_pictures OUTPUT_DIR [ampermetr_LANGUAGE.qm ...]
// Writes OUTPUT_DIR/LANGUAGE/NAME@RATIOx.raw and OUTPUT_DIR/LANGUAGE/words. Pixels that a
// language baked before drew the same (a Latin A and a Cyrillic А look alike) are written as a
// reference to it: the program is downloaded, on the web by every pupil, with each raster once.
#include "render/picture_sources.h"
#include "render/picture_words.h"
#include "render/pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QTranslator>
#include <cstdio>
#include <utility>

namespace {

bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
        return true;
    std::fprintf(stderr, "lab_bake_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

// Each raster baked so far, by file name, and the language it was baked for.
using Baked = QHash<QString, std::pair<QByteArray, QString>>;

// Every picture under the translators installed now, into OUT/LANGUAGE.
bool bake(const QDir &out, const QString &language, Baked &baked)
{
    if (!out.mkpath(language)) {
        std::fprintf(
            stderr, "lab_bake_pictures: cannot make %s\n", qPrintable(out.filePath(language)));
        return false;
    }
    QByteArray words;
    for (const lab::PictureInfo &info : lab::picture_catalogue()) {
        const QStringList line
            = QStringList(QLatin1String(info.name)) + lab::translated_words(info.id);
        words += line.join(QLatin1Char('\t')).toUtf8() + '\n';
        for (const qreal ratio : lab::PictureSet::baked_ratios) {
            const QImage image = lab::render_translated_picture(info, ratio);
            const QString path = out.filePath(language + QLatin1Char('/')
                + QFileInfo(lab::PictureSet::bakedPath(language, info, ratio)).fileName());
            if (image.isNull()) {
                std::fprintf(stderr, "lab_bake_pictures: %s cannot be drawn\n", info.name);
                return false;
            }
            QByteArray data = lab::PictureSet::toBaked(image);
            const QString name = QFileInfo(path).fileName();
            if (const auto earlier = baked.constFind(name);
                earlier != baked.constEnd() && earlier->first == data)
                data = lab::PictureSet::same_as_magic + earlier->second.toLatin1();
            else
                baked.insert(name, {data, language});
            if (!write(path, data))
                return false;
        }
    }
    return write(out.filePath(language + QStringLiteral("/words")), words);
}

} // namespace

int main(int argc, char *argv[])
{
    const QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lab_bake_pictures OUTPUT_DIR [ampermetr_LANGUAGE.qm ...]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    Baked baked;
    if (!bake(out, QStringLiteral("ru"), baked))
        return 1;
    for (int i = 2; i < argc; ++i) {
        const QString catalogue = QString::fromLocal8Bit(argv[i]);
        QTranslator translator;
        if (!translator.load(catalogue)) {
            std::fprintf(stderr, "lab_bake_pictures: %s does not load\n", argv[i]);
            return 1;
        }
        QCoreApplication::installTranslator(&translator);
        const QString language
            = QFileInfo(catalogue).completeBaseName().section(QLatin1Char('_'), 1);
        const bool made = bake(out, language, baked);
        QCoreApplication::removeTranslator(&translator);
        if (!made)
            return 1;
    }
    return 0;
}
