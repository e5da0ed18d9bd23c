// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the lab runs on, chosen before the application is made: X11, Wayland without Qt's own
// frame, X11 through XWayland where the compositor frames nothing, or a plain refusal. The
// compositor is asked through the Wayland client library, loaded for the look: here a fixture
// of it, whole, without a call, or not there at all.
#include "lab_test.h"
#include "platform/desktop_choice.h"
#include "platform/desktop_environment.h"

#include <QLibrary>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using lab::platform::Desktop;
using lab::platform::WaylandFacts;

class TstDisplayChoice : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void choice_data();
    void choice();
    void lookAtWayland_data();
    void lookAtWayland();
    void preparedEnvironmentStaysTheLabs();
};

Q_DECLARE_METATYPE(Desktop)

void TstDisplayChoice::choice_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<bool>("frames");
    QTest::addColumn<bool>("plugin");
    QTest::addColumn<Desktop>("expected");
    QTest::addColumn<bool>("looks");
    QTest::addColumn<bool>("x11");

    // x11: Qt draws through an X server, so the screen fit asks it before Qt starts.
    const auto row = [](const char *name, const QStringList &variables, bool frames, bool plugin,
                         Desktop expected, bool looks, bool x11) {
        QTest::newRow(name) << variables << frames << plugin << expected << looks << x11;
    };
    using enum Desktop;
    row("nothing at all", {}, false, true, None, false, false);
    row("a text console", {"XDG_SESSION_TYPE=tty"}, false, true, None, false, false);
    row("empty values count as unset", {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}, false,
        true, None, false, false);
    row("X11", {"DISPLAY=:0"}, false, true, AsQtChooses, false, true);
    row("a platform named, no display", {"QT_QPA_PLATFORM=offscreen"}, false, true, AsQtChooses,
        false, false);
    row("another platform named beside X11", {"QT_QPA_PLATFORM=vnc", "DISPLAY=:0"}, false, true,
        AsQtChooses, false, false);
    row("xcb named on Wayland", {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-0"}, false, true,
        AsQtChooses, false, true);
    row("xcb named with options", {"QT_QPA_PLATFORM=xcb:nograb", "DISPLAY=:0"}, false, true,
        AsQtChooses, false, true);
    row("wayland named", {"QT_QPA_PLATFORM=wayland", "DISPLAY=:0"}, false, true, Wayland, false,
        false);
    row("wayland-egl named", {"QT_QPA_PLATFORM=wayland-egl"}, true, true, Wayland, false, false);
    row("compositor frames nothing, XWayland there", {"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"},
        false, true, XWayland, true, true);
    row("compositor frames windows", {"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}, true, true,
        Wayland, true, false);
    row("no Qt plugin for Wayland", {"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}, true, false,
        XWayland, true, true);
    row("no XWayland", {"WAYLAND_DISPLAY=wayland-0"}, false, true, Wayland, true, false);
    row("Wayland session, default socket", {"XDG_SESSION_TYPE=wayland", "DISPLAY=:0"}, false, true,
        XWayland, true, true);
}

void TstDisplayChoice::choice()
{
    QFETCH(QStringList, variables);
    QFETCH(bool, frames);
    QFETCH(bool, plugin);
    QFETCH(Desktop, expected);
    QFETCH(bool, looks);
    QFETCH(bool, x11);
    QProcessEnvironment environment;
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    int looked = 0;
    const Desktop chosen = lab::platform::choose_desktop(environment, [&] {
        ++looked;
        return WaylandFacts{frames, plugin};
    });
    QCOMPARE(chosen, expected);
    // The compositor is asked only on a Wayland desktop, and once.
    QCOMPARE(looked, looks ? 1 : 0);
    QCOMPARE(lab::platform::draws_on_x11(chosen, environment), x11);
}

namespace {

// What the fixture counts; all zero where there is no library to ask.
struct Asked
{
    int connected = 0;
    int disconnected = 0;
    int registries = 0;
    int registriesDestroyed = 0;
};

Asked asked(const QString &library)
{
    QLibrary fixture(library);
    if (!fixture.load())
        return {};
    const auto count = [&](const char *name) {
        const auto *value = reinterpret_cast<const int *>(fixture.resolve(name));
        return value != nullptr ? *value : 0;
    };
    return {count("lab_fake_wayland_connected"), count("lab_fake_wayland_disconnected"),
        count("lab_fake_wayland_registries"), count("lab_fake_wayland_registries_destroyed")};
}

} // namespace

void TstDisplayChoice::lookAtWayland_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QByteArray>("globals");
    QTest::addColumn<bool>("runtimeFolder");
    QTest::addColumn<bool>("frames");
    QTest::addColumn<int>("connections");

    const QString whole = QStringLiteral(LAB_FAKE_WAYLAND_CLIENT);
    const QByteArray framing = "wl_compositor,xdg_wm_base,zxdg_decoration_manager_v1";
    QTest::newRow("a compositor that frames windows") << whole << framing << true << true << 1;
    QTest::newRow("a compositor that frames nothing")
        << whole << QByteArray("wl_compositor,xdg_wm_base") << true << false << 1;
    // libwayland would only complain; the library is not even loaded.
    QTest::newRow("no runtime folder") << whole << framing << false << false << 0;
    // As if no compositor answered, and what there is of the library is left alone.
    QTest::newRow("libwayland before 1.20, without wl_proxy_marshal_flags")
        << QStringLiteral(LAB_FAKE_WAYLAND_CLIENT_BEFORE_1_20) << framing << true << false << 0;
    QTest::newRow("no Wayland client library")
        << QStringLiteral(LAB_NO_WAYLAND_CLIENT) << framing << true << false << 0;
}

void TstDisplayChoice::lookAtWayland()
{
    QFETCH(QString, library);
    QFETCH(QByteArray, globals);
    QFETCH(bool, runtimeFolder);
    QFETCH(bool, frames);
    QFETCH(int, connections);
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] {
        qputenv("WAYLAND_DISPLAY", display);
        qputenv("XDG_RUNTIME_DIR", runtime);
        qunsetenv("LAB_FAKE_WAYLAND_GLOBALS");
    });
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    qputenv("WAYLAND_DISPLAY", "wayland-lab-test");
    if (runtimeFolder)
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    else
        qunsetenv("XDG_RUNTIME_DIR");
    qputenv("LAB_FAKE_WAYLAND_GLOBALS", globals);

    const Asked before = asked(library);
    const WaylandFacts facts = lab::platform::look_at_wayland(library);
    const Asked after = asked(library);
    QCOMPARE(facts.compositorFramesWindows, frames);
    QCOMPARE(after.connected - before.connected, connections);
    // Every connection and registry it made is closed again.
    QCOMPARE(after.disconnected - before.disconnected, connections);
    QCOMPARE(after.registries - before.registries, connections);
    QCOMPARE(after.registriesDestroyed - before.registriesDestroyed, connections);

    // Beside an X server, the lab goes where the look sends it.
    QProcessEnvironment besideX11;
    besideX11.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-lab-test"));
    besideX11.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    const Desktop chosen = lab::platform::choose_desktop(
        besideX11, [&] { return lab::platform::look_at_wayland(library); });
    QCOMPARE(chosen, frames && facts.qtPluginInstalled ? Desktop::Wayland : Desktop::XWayland);
}

void TstDisplayChoice::preparedEnvironmentStaysTheLabs()
{
    // One process, one desktop: the variables are the test's for its whole run.
    qunsetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");

    lab::platform::prepare_desktop(Desktop::Wayland);
    lab::platform::prepare_desktop(Desktop::XWayland);
    QCOMPARE(qgetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION"), QByteArray("1"));
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));
    // What the lab starts sees the desktop as it was.
    const QProcessEnvironment desktop = lab::platform::desktop_environment();
    QVERIFY(!desktop.contains(QStringLiteral("QT_WAYLAND_DISABLE_WINDOWDECORATION")));
    QCOMPARE(desktop.value(QStringLiteral("QT_QPA_PLATFORM")).toUtf8(), platform);

    // A desktop's own choice of Qt's frame wins.
    qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "0");
    lab::platform::prepare_desktop(Desktop::Wayland);
    QCOMPARE(qgetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION"), QByteArray("0"));
}

QTEST_MAIN(TstDisplayChoice)
#include "tst_display_choice.moc"
