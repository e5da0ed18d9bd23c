// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/screen_fit.h"

#if defined(Q_OS_WIN)
#include "platform/windows_screen.h"
#elif defined(Q_OS_WASM)
#include "platform/web_page.h"
#else
#include "platform/x_screen.h"
#endif

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lab::screen {

namespace {

// From half to eight times: what desktops offer (100 % to 400 %, some 50 % or 500 %), with room.
constexpr qreal smallest_scale = 0.5;
constexpr qreal largest_scale = 8;

bool fits(QRect area, qreal scale, QMargins frame, QSize client)
{
    // The window puts its frame's top-left corner where a centred client area would have its
    // own, so the frame reaches past the centre by half the client area plus the whole frame.
    // Two pixels more for the rounding of logical to device pixels.
    const int width = int(std::ceil(client.width() * scale)) + 2 * (frame.left() + frame.right());
    const int height = int(std::ceil(client.height() * scale)) + 2 * (frame.top() + frame.bottom());
    return width + 2 <= area.width() && height + 2 <= area.height();
}

bool usableScale(qreal scale)
{
    return std::isfinite(scale) && scale >= smallest_scale && scale <= largest_scale;
}

// The rounding Qt applies to a screen's factor, never below 1.
qreal rounded(qreal factor, const QByteArray &policy)
{
    qreal result = factor;
    if (qstricmp(policy.constData(), "Round") == 0)
        result = qRound(factor);
    else if (qstricmp(policy.constData(), "Ceil") == 0)
        result = std::ceil(factor);
    else if (qstricmp(policy.constData(), "Floor") == 0)
        result = std::floor(factor);
    else if (qstricmp(policy.constData(), "RoundPreferFloor") == 0)
        result = factor - std::floor(factor) < 0.75 ? std::floor(factor) : std::ceil(factor);
    return std::max(result, qreal(1));
}

QByteArray value(const QProcessEnvironment &environment, const char *name)
{
    return environment.value(QLatin1String(name)).toLocal8Bit();
}

// The factor QT_SCREEN_SCALE_FACTORS gives the first screen, read as Qt reads it: the entries
// it can read are numbered in order, "name=factor" or a factor for the screen of that number;
// the last entry for a screen counts. A factor of 1 counts only when some screen has another.
std::optional<qreal> listedFactor(
    const QByteArray &list, const QStringList &screens, const QByteArray &policy)
{
    std::optional<qreal> first;
    bool anyOther = false;
    int number = 0;
    for (const auto entries = list.split(';'); const QByteArray &entry : entries) {
        const qsizetype equals = entry.lastIndexOf('=');
        bool ok = false;
        const qreal factor = entry.mid(equals + 1).toDouble(&ok);
        if (!ok || factor <= 0)
            continue;
        const QString name = equals < 0 ? QString() : QString::fromLocal8Bit(entry.left(equals));
        const qsizetype screen = equals < 0 ? number : screens.indexOf(name);
        ++number;
        if (screen < 0 || screen >= screens.size())
            continue;
        const qreal value = rounded(factor, policy);
        anyOther = anyOther || value != 1;
        if (screen == 0)
            first = value;
    }
    return anyOther ? first : std::nullopt;
}

// A value as it can stand in one line.
QString shown(const QByteArray &value)
{
    const QString text = QString::fromLocal8Bit(value).simplified();
    return text.size() > 40 ? text.left(40) + QStringLiteral("…") : text;
}

QString note(
    const char *name, const QByteArray &value, const QString &russian, const QString &english)
{
    const QString setting = QLatin1String(name) + u'=' + shown(value);
    return QStringLiteral("Измерение силы тока амперметром: %1 %2. %1 %3.")
        .arg(setting, russian, english);
}

// Qt then takes the scale from QT_SCALE_FACTOR alone, exactly, and lays text out at 96 dpi at
// it, as it does at every scale it makes itself.
platform::EnvironmentChanges pinned(qreal scale)
{
    return {{"QT_SCALE_FACTOR", QByteArray::number(scale, 'g', 17)},
        {"QT_SCREEN_SCALE_FACTORS", std::nullopt}, {"QT_ENABLE_HIGHDPI_SCALING", "0"},
        {"QT_FONT_DPI", "96"}};
}

QProcessEnvironment changed(
    QProcessEnvironment environment, const platform::EnvironmentChanges &changes)
{
    for (const auto &[name, value] : changes) {
        if (value)
            environment.insert(QString::fromLatin1(name), QString::fromLocal8Bit(*value));
        else
            environment.remove(QString::fromLatin1(name));
    }
    return environment;
}

} // namespace

qreal fitting_scale(
    QRect screen, QRect available, qreal requested, QMargins frame, QSize client, qreal step)
{
    QRect area = available.intersected(screen);
    if (area.isEmpty())
        area = screen;
    if (!std::isfinite(requested))
        return 1;
    if (requested <= 1 || fits(area, requested, frame, client))
        return requested;
    // No scale above the screen's own size over the window's can fit.
    const qreal largest
        = std::min(qreal(area.width()) / client.width(), qreal(area.height()) / client.height());
    // The steps below `requested`, counted so that no rounding adds one.
    for (int steps = int(std::ceil(requested / step - 1e-9)) - 1; steps * step > 1; --steps) {
        const qreal scale = steps * step;
        if (scale <= largest && fits(area, scale, frame, client))
            return scale;
    }
    return 1;
}

QMargins assumed_frame(qreal scale)
{
    // A title bar as tall as the tallest common desktops draw theirs, and thin borders.
    const int border = qRound(4 * scale);
    return {border, qRound(36 * scale), border, border};
}

qreal requested_scale(
    const QProcessEnvironment &environment, const QStringList &screens, int screenDpi)
{
    bool ok = false;
    qreal global = value(environment, "QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok)
        global = 1;
    const QByteArray policy = value(environment, "QT_SCALE_FACTOR_ROUNDING_POLICY");
    if (const std::optional<qreal> listed
        = listedFactor(value(environment, "QT_SCREEN_SCALE_FACTORS"), screens, policy))
        return global * *listed;
    const int enabled = value(environment, "QT_ENABLE_HIGHDPI_SCALING").toInt(&ok, 0);
    if (ok && enabled <= 0)
        return global;
    const int fontDpi = value(environment, "QT_FONT_DPI").toInt(&ok, 0);
    const int dpi = ok && fontDpi > 0 ? fontDpi : screenDpi > 0 ? screenDpi : 96;
    return global * rounded(qreal(dpi) / 96, policy);
}

ScaleChoice choose_scale(
    const QProcessEnvironment &environment, const std::optional<ScreenFacts> &screen, QSize client)
{
    ScaleChoice choice;
    const auto drop = [&](const char *name, const QString &russian, const QString &english) {
        choice.changes.emplace_back(name, std::nullopt);
        choice.notes << note(name, value(environment, name), russian, english);
    };
    const QString scaleRussian = QStringLiteral("— не масштаб экрана (от 0,5 до 8), взят 1");
    const QString scaleEnglish
        = QStringLiteral("is not a display scale (0.5 to 8); the lab takes 1");

    // What Qt cannot read it reads as 0, which is no scale either.
    if (const QByteArray global = value(environment, "QT_SCALE_FACTOR");
        !global.isEmpty() && !usableScale(global.toDouble()))
        drop("QT_SCALE_FACTOR", scaleRussian, scaleEnglish);
    const QByteArray list = value(environment, "QT_SCREEN_SCALE_FACTORS");
    const QList<QByteArray> entries = list.split(';');
    if (std::any_of(entries.begin(), entries.end(), [](const QByteArray &entry) {
            return !entry.isEmpty()
                && !usableScale(entry.mid(entry.lastIndexOf('=') + 1).toDouble());
        }))
        drop("QT_SCREEN_SCALE_FACTORS",
            QStringLiteral("— не масштабы экранов (от 0,5 до 8), взят 1"),
            QStringLiteral("are not display scales (0.5 to 8); the lab takes 1"));
    if (const QByteArray fontDpi = value(environment, "QT_FONT_DPI"); !fontDpi.isEmpty()) {
        if (!usableScale(qreal(fontDpi.toInt(nullptr, 0)) / 96))
            drop("QT_FONT_DPI",
                QStringLiteral("— не разрешение экрана (от 48 до 768 точек на дюйм), не учтено"),
                QStringLiteral("is not a screen resolution (48 to 768 dpi); the lab ignores it"));
    }
    if (!screen)
        return choice;

    const qreal requested
        = requested_scale(changed(environment, choice.changes), screen->names, screen->dpi);
    const qreal scale = fitting_scale(screen->geometry, screen->workArea, requested,
        screen->frame.value_or(assumed_frame(requested)), client, screen->scaleStep);
    if (scale != requested) {
        const platform::EnvironmentChanges pin = pinned(scale);
        choice.changes.insert(choice.changes.end(), pin.begin(), pin.end());
    }
    return choice;
}

namespace {

std::unique_ptr<QApplication> made_at(const ScaleChoice &choice, int &argc, char **argv)
{
    for (const QString &line : choice.notes)
        std::fprintf(stderr, "%s\n", qPrintable(line));
    platform::change_for_the_lab(choice.changes);
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

#if defined(Q_OS_WIN)
std::unique_ptr<QApplication> make_application(int &argc, char **argv, QSize client)
{
    return made_at(choose_scale(QProcessEnvironment::systemEnvironment(), windows_screen(), client),
        argc, argv);
}
#elif defined(Q_OS_WASM)
std::unique_ptr<QApplication> make_application(int &argc, char **argv, QSize client)
{
    const ScreenFacts page = web::page_facts();
    ScaleChoice choice = choose_scale(QProcessEnvironment::systemEnvironment(), page, client);
    // The browser draws at its own pixel ratio beneath the factor Qt is given.
    const qreal ratio = web::page_pixel_ratio();
    qreal scale = ratio;
    for (auto &[name, value] : choice.changes) {
        if (name == "QT_SCALE_FACTOR" && value) {
            scale = value->toDouble();
            value = QByteArray::number(scale / ratio, 'g', 17);
        }
    }
    web::reserve_page(QSize(int(std::ceil(client.width() * scale / ratio)),
        int(std::ceil(client.height() * scale / ratio))));
    return made_at(choice, argc, argv);
}
#else
std::unique_ptr<QApplication> make_application(int &argc, char **argv, bool x11, QSize client)
{
    // Goes only after the application has connected: see XServer.
    const std::unique_ptr<XServer> server = x11 ? std::make_unique<XServer>() : nullptr;
    return made_at(choose_scale(QProcessEnvironment::systemEnvironment(),
                       server ? server->screen() : std::nullopt, client),
        argc, argv);
}
#endif

} // namespace lab::screen
