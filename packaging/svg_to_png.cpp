// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Rasterises the SVG icon at a fixed size, so the repository holds no PNG and the build needs
// nothing beyond Qt; an .ico (for Windows) holds each size of a list.
// Usage: svg_to_png <in.svg> <out.png> <size> | svg_to_png <in.svg> <out.ico> <size>,<size>…

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "svg_to_png: %s\n", qPrintable(message));
    return 1;
}

bool drawsSomething(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

// An icon file of PNG pictures, as Windows Vista and later read them: one entry a size.
QByteArray iconFile(const QList<QImage> &images)
{
    QByteArray header;
    QByteArray pictures;
    const auto add16 = [](QByteArray &to, int value) {
        to.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
    };
    const auto add32 = [&](QByteArray &to, qsizetype value) {
        add16(to, int(value & 0xffff));
        add16(to, int((value >> 16) & 0xffff));
    };
    add16(header, 0); // reserved
    add16(header, 1); // an icon, not a cursor
    add16(header, int(images.size()));
    const qsizetype offset = 6 + 16 * images.size();
    for (const QImage &image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // 256 is written as 0.
        header.append(char(image.width() & 0xff)).append(char(image.height() & 0xff));
        header.append(char(0)).append(char(0)); // no palette, reserved
        add16(header, 1);                       // colour planes
        add16(header, 32);                      // bits a pixel
        add32(header, png.size());
        add32(header, offset + pictures.size());
        pictures += png;
    }
    return header + pictures;
}

} // namespace

int main(int argc, char *argv[])
{
    // The icon's letter is SVG text: the font database needs an application object.
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return fail(
            QStringLiteral("usage: svg_to_png <in.svg> <out.png|out.ico> <size>[,<size>…]"));
    QList<int> sizes;
    for (const QStringList texts = args.at(3).split(u','); const QString &text : texts) {
        bool ok = false;
        const int size = text.toInt(&ok);
        if (!ok || size <= 0 || size > 1024)
            return fail(QStringLiteral("bad size '%1'").arg(text));
        sizes << size;
    }
    const bool icon = args.at(2).endsWith(QLatin1String(".ico"));
    if (icon ? std::any_of(sizes.begin(), sizes.end(), [](int size) { return size > 256; })
             : sizes.size() != 1)
        return fail(QStringLiteral("a PNG has one size, an icon file sizes up to 256"));

    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read %1").arg(args.at(1)));
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);

    QList<QImage> images;
    for (const int size : std::as_const(sizes)) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }
        // An SVG the renderer reads but cannot draw would otherwise ship as an invisible icon.
        if (!drawsSomething(image))
            return fail(QStringLiteral("%1 rendered as an empty picture").arg(args.at(1)));
        images << image;
    }
    if (!icon) {
        if (!images.front().save(args.at(2), "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(args.at(2)));
        return 0;
    }
    QFile file(args.at(2));
    if (!file.open(QIODevice::WriteOnly) || file.write(iconFile(images)) < 0 || !file.flush())
        return fail(QStringLiteral("cannot write %1").arg(args.at(2)));
    return 0;
}
