// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Rasterises the SVG icon at a fixed size, so the repository holds no PNG and the build needs
// nothing beyond Qt. Usage: svg_to_png <in.svg> <out.png> <size>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <cstdio>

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

} // namespace

int main(int argc, char *argv[])
{
    // The icon's letter is SVG text: the font database needs an application object.
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: svg_to_png <in.svg> <out.png> <size>"));
    bool ok = false;
    const int size = args.at(3).toInt(&ok);
    if (!ok || size <= 0 || size > 1024)
        return fail(QStringLiteral("bad size '%1'").arg(args.at(3)));

    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read %1").arg(args.at(1)));
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    // An SVG the renderer reads but cannot draw would otherwise ship as an invisible icon.
    if (!drawsSomething(image))
        return fail(QStringLiteral("%1 rendered as an empty picture").arg(args.at(1)));
    if (!image.save(args.at(2), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(args.at(2)));
    return 0;
}
