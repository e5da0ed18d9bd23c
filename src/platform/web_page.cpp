// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/web_page.h"

#include "platform/translations.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <emscripten/val.h>

namespace lab::web {

namespace {

emscripten::val page_element()
{
    return emscripten::val::global("document")
        .call<emscripten::val>("getElementById", std::string("screen"));
}

} // namespace

QString address_language()
{
    const emscripten::val search = emscripten::val::global("location")["search"];
    const emscripten::val asked = emscripten::val::global("URLSearchParams")
                                      .new_(search)
                                      .call<emscripten::val>("get", std::string("lang"));
    if (!asked.isString())
        return {};
    const QString code = QString::fromStdString(asked.as<std::string>()).toLower();
    const bool letters
        = std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
    return letters && code.size() >= 2 && code.size() <= 3 ? code : QString();
}

qreal page_pixel_ratio()
{
    const double ratio = emscripten::val::global("window")["devicePixelRatio"].as<double>();
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1;
}

screen::ScreenFacts page_facts()
{
    const emscripten::val window = emscripten::val::global("window");
    const qreal ratio = page_pixel_ratio();
    screen::ScreenFacts facts;
    facts.geometry = QRect(0, 0, int(std::floor(window["innerWidth"].as<double>() * ratio)),
        int(std::floor(window["innerHeight"].as<double>() * ratio)));
    facts.frame = QMargins();
    facts.names = {QStringLiteral("screen")};
    facts.dpi = qRound(96 * ratio);
    return facts;
}

void reserve_page(QSize cssPixels)
{
    emscripten::val style = page_element()["style"];
    style.set("width", std::to_string(cssPixels.width()) + "px");
    style.set("height", std::to_string(cssPixels.height()) + "px");
}

void install_fonts()
{
    // Named, not searched for: a name filter compiles a regular expression at every start.
    for (const char *face : {"LiberationSans-Regular", "LiberationSans-Bold",
             "LiberationSans-Italic", "LiberationSans-BoldItalic", "DejaVuSans", "DejaVuSans-Bold"})
        QFontDatabase::addApplicationFont(
            QStringLiteral(":/fonts/%1.ttf").arg(QLatin1String(face)));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QGuiApplication::setFont(QFont(QStringLiteral("Liberation Sans")));
}

void place_window(QWidget &window)
{
    // The drawing element is the window's own size, and the page centres it: no title bar of
    // Qt's over the lab's own caption, and nothing of Qt's desktop around it.
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.move(QGuiApplication::primaryScreen()->geometry().topLeft());
}

void show_end_page()
{
    // The page's own script shows it; a page without one (a test's) shows nothing.
    const emscripten::val ended = emscripten::val::global("labEnded");
    if (ended.typeOf().as<std::string>() == "function")
        ended(i18n::spoken_language(*QCoreApplication::instance()).toStdString());
}

} // namespace lab::web
