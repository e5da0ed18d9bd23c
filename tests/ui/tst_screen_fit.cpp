// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The display scale the lab window runs at, so that all of it lies on the screen.
#include "lab_test.h"
#include "ui/mainUnit.h"
#include "ui/screen_fit.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

class TstScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void fittingScale_data();
    void fittingScale();
    void exactScaleFactor_data();
    void exactScaleFactor();
    void applicationAtFittingScale_data();
    void applicationAtFittingScale();
};

namespace {

// The frame Openbox draws, as it answers under Xvfb: thin borders and a 20 px title bar.
const QMargins openbox(1, 20, 1, 1);

// The variables through which a scale reaches Qt.
constexpr std::array scaleVariables
    = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"};

// Sets the scale variables to `settings` ("NAME=VALUE" each, the others unset) until it goes.
class ScaleEnvironment
{
public:
    explicit ScaleEnvironment(const QStringList &settings)
    {
        for (const char *name : scaleVariables) {
            m_saved.push_back(qEnvironmentVariableIsSet(name)
                    ? std::optional<QByteArray>(qgetenv(name))
                    : std::nullopt);
            qunsetenv(name);
        }
        for (const QString &setting : settings) {
            const qsizetype equals = setting.indexOf(QLatin1Char('='));
            qputenv(
                setting.left(equals).toLatin1().constData(), setting.mid(equals + 1).toLatin1());
        }
    }
    ~ScaleEnvironment()
    {
        for (std::size_t i = 0; i < scaleVariables.size(); ++i) {
            if (m_saved[i])
                qputenv(scaleVariables[i], *m_saved[i]);
            else
                qunsetenv(scaleVariables[i]);
        }
    }
    ScaleEnvironment(const ScaleEnvironment &) = delete;
    ScaleEnvironment &operator=(const ScaleEnvironment &) = delete;

private:
    std::vector<std::optional<QByteArray>> m_saved;
};

} // namespace

void TstScreenFit::fittingScale_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<qreal>("requested");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<qreal>("expected");

    // The screens schools use, without a panel, as under Xvfb: every requested scale and what
    // the window runs at with Openbox's frame and with the frame assumed when the window manager
    // cannot tell.
    struct Row
    {
        QSize screen;
        qreal requested;
        qreal withOpenbox;
        qreal withAssumed;
    };
    const Row rows[] = {
        {{1024, 768}, 1, 1, 1},
        {{1024, 768}, 1.25, 1, 1},
        {{1024, 768}, 1.5, 1, 1},
        {{1024, 768}, 2, 1, 1},
        {{1280, 1024}, 1, 1, 1},
        {{1280, 1024}, 1.25, 1.25, 1.25},
        {{1280, 1024}, 1.5, 1, 1},
        {{1280, 1024}, 2, 1, 1},
        {{1366, 768}, 1, 1, 1},
        {{1366, 768}, 1.25, 1, 1},
        {{1366, 768}, 1.5, 1, 1},
        {{1366, 768}, 2, 1, 1},
        // 837 px of client area and Openbox's 21 px fit in 900 when centred; a 45 px title
        // bar does not.
        {{1600, 900}, 1, 1, 1},
        {{1600, 900}, 1.25, 1.25, 1},
        {{1600, 900}, 1.5, 1, 1},
        {{1600, 900}, 2, 1, 1},
        {{1920, 1080}, 1, 1, 1},
        {{1920, 1080}, 1.25, 1.25, 1.25},
        {{1920, 1080}, 1.5, 1.5, 1},
        {{1920, 1080}, 2, 1, 1},
        // Larger screens: a scale that fits stays, one that does not falls to a whole one.
        {{2560, 1440}, 2, 2, 1},
        {{2560, 1440}, 2.5, 2, 1},
        {{3840, 2160}, 2.5, 2.5, 2.5},
        {{3840, 2160}, 3, 3, 2},
        // Below 1 nothing is made larger.
        {{1024, 768}, 0.75, 0.75, 0.75},
    };
    for (const Row &row : rows) {
        const QRect screen({0, 0}, row.screen);
        const QString name = QStringLiteral("%1x%2 at %3 %, ")
                                 .arg(row.screen.width())
                                 .arg(row.screen.height())
                                 .arg(row.requested * 100);
        QTest::newRow(qPrintable(name + QStringLiteral("Openbox")))
            << screen << screen << row.requested << openbox << row.withOpenbox;
        QTest::newRow(qPrintable(name + QStringLiteral("assumed frame")))
            << screen << screen << row.requested << lab::screen::assumed_frame(row.requested)
            << row.withAssumed;
    }

    // A panel takes the room the window needs.
    QTest::newRow("1920x1080 at 150 % with a 66 px panel")
        << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1014) << 1.5 << openbox << 1.0;
    QTest::newRow("1920x1080 at 125 % with a 55 px panel")
        << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1025) << 1.25
        << lab::screen::assumed_frame(1.25) << 1.25;
    QTest::newRow("1600x900 at 125 % with a side panel")
        << QRect(0, 0, 1600, 900) << QRect(360, 0, 1240, 900) << 1.25 << openbox << 1.0;
    // A second screen to the right of the first; a work area spanning both counts on this one.
    QTest::newRow("1366x768 right of a 1920 screen at 125 %")
        << QRect(1920, 0, 1366, 768) << QRect(1920, 0, 1366, 768) << 1.25 << openbox << 1.0;
    QTest::newRow("1920x1080 right of a 1366 screen, work area over both, at 150 %")
        << QRect(1366, 0, 1920, 1080) << QRect(0, 0, 3286, 1080) << 1.5 << openbox << 1.5;
    QTest::newRow("no work area known")
        << QRect(0, 0, 1920, 1080) << QRect() << 1.5 << openbox << 1.5;
}

void TstScreenFit::fittingScale()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, available);
    QFETCH(qreal, requested);
    QFETCH(QMargins, frame);
    QFETCH(qreal, expected);
    QCOMPARE(lab::screen::fitting_scale(screen, available, requested, frame), expected);
}

void TstScreenFit::exactScaleFactor_data()
{
    QTest::addColumn<qreal>("global");
    QTest::addColumn<qreal>("rest");
    QTest::addColumn<qreal>("wanted");
    QTest::addColumn<bool>("exact");

    // Each rest is what per-screen factors or the font DPI give. Dividing by some of them and
    // multiplying back misses by a unit in the last place (1.27, 1.44, 2.37, 2.49); by 1.99 no
    // factor at all multiplies back to 1 or 2, and the nearest must do.
    for (const qreal rest : {1.25, 1.27, 1.44, 1.5, 1.75, 1.99, 2.0, 2.37, 2.49, 3.0}) {
        for (const qreal global : {1.0, 1.1, 1.25}) {
            for (const qreal wanted : {1.0, 2.0}) {
                QTest::addRow("rest %g, QT_SCALE_FACTOR %g, wanted %g", rest, global, wanted)
                    << global << rest << wanted << (rest != 1.99);
            }
        }
    }
}

void TstScreenFit::exactScaleFactor()
{
    QFETCH(qreal, global);
    QFETCH(qreal, rest);
    QFETCH(qreal, wanted);
    QFETCH(bool, exact);
    const qreal factor = lab::screen::qt_scale_factor(wanted, global * rest, global);
    // Through the environment's text, then multiplied as Qt multiplies.
    const qreal scale = QByteArray::number(factor, 'g', 17).toDouble() * rest;
    const qreal ulp = std::nextafter(wanted, 4.0) - wanted;
    QVERIFY2(exact ? scale == wanted : qAbs(scale - wanted) <= ulp,
        qPrintable(QString::number(scale, 'g', 17)));
}

void TstScreenFit::applicationAtFittingScale_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("screenDpi");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<qreal>("expected");

    const QSize laptop(1366, 768);
    const QSize full(1920, 1080);
    QTest::newRow("laptop, QT_SCALE_FACTOR")
        << laptop << 96 << QStringList{"QT_SCALE_FACTOR=1.25"} << 1.0;
    QTest::newRow("laptop, QT_SCREEN_SCALE_FACTORS")
        << laptop << 96 << QStringList{"QT_SCREEN_SCALE_FACTORS=1.25"} << 1.0;
    QTest::newRow("laptop, QT_SCREEN_SCALE_FACTORS one over which 1 is inexact")
        << laptop << 96 << QStringList{"QT_SCREEN_SCALE_FACTORS=1.27"} << 1.0;
    QTest::newRow("laptop, both variables")
        << laptop << 96 << QStringList{"QT_SCALE_FACTOR=1.25", "QT_SCREEN_SCALE_FACTORS=1.2"}
        << 1.0;
    QTest::newRow("laptop, the screen's own DPI") << laptop << 120 << QStringList{} << 1.0;
    QTest::newRow("laptop, QT_FONT_DPI") << laptop << 96 << QStringList{"QT_FONT_DPI=120"} << 1.0;
    QTest::newRow("laptop at 100 %") << laptop << 96 << QStringList{} << 1.0;
    QTest::newRow("1280x1024, QT_SCREEN_SCALE_FACTORS that fits")
        << QSize(1280, 1024) << 96 << QStringList{"QT_SCREEN_SCALE_FACTORS=1.25"} << 1.25;
    QTest::newRow("full HD, QT_SCALE_FACTOR that fits")
        << full << 96 << QStringList{"QT_SCALE_FACTOR=1.25"} << 1.25;
    QTest::newRow("full HD, QT_SCREEN_SCALE_FACTORS")
        << full << 96 << QStringList{"QT_SCREEN_SCALE_FACTORS=2"} << 1.0;
    QTest::newRow("full HD, high-DPI scaling off, QT_FONT_DPI")
        << full << 96 << QStringList{"QT_ENABLE_HIGHDPI_SCALING=0", "QT_FONT_DPI=192"} << 1.0;
    QTest::newRow("full HD, high-DPI scaling off, QT_SCALE_FACTOR")
        << full << 96 << QStringList{"QT_ENABLE_HIGHDPI_SCALING=0", "QT_SCALE_FACTOR=1.5"} << 1.0;
    QTest::newRow("full HD, high-DPI scaling on, the screen's own DPI")
        << full << 192 << QStringList{"QT_ENABLE_HIGHDPI_SCALING=1"} << 1.0;
    QTest::newRow("3840x2160, QT_SCALE_FACTOR falls to a whole scale above 1")
        << QSize(3840, 2160) << 96 << QStringList{"QT_SCALE_FACTOR=3"} << 2.0;
}

void TstScreenFit::applicationAtFittingScale()
{
    QFETCH(QSize, screen);
    QFETCH(int, screenDpi);
    QFETCH(QStringList, environment);
    QFETCH(qreal, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "lab",
        "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": %3, "logicalBaseDpi": 96}]})")
                     .arg(screen.width())
                     .arg(screen.height())
                     .arg(screenDpi)
                     .toUtf8());
    config.close();

    const ScaleEnvironment scaleEnvironment(environment);
    const QByteArray before = qgetenv("QT_SCALE_FACTOR");
    // The screen comes through the command line, so a second application made at another scale
    // must have found Qt's options there again.
    QByteArray program("tst_screen_fit");
    QByteArray platformOption("-platform");
    QByteArray platform = "offscreen:configfile=" + config.fileName().toUtf8();
    std::array<char *, 4> argv = {program.data(), platformOption.data(), platform.data(), nullptr};
    int argc = 3;
    const std::unique_ptr<QApplication> application
        = lab::screen::make_application(argc, argv.data());

    const QScreen *primary = QGuiApplication::primaryScreen();
    QVERIFY(primary != nullptr);
    // Exactly: the pictures built for whole scales are used only at exactly that ratio.
    QVERIFY2(primary->devicePixelRatio() == expected,
        qPrintable(QString::number(primary->devicePixelRatio(), 'g', 17)));
    QCOMPARE(primary->geometry().size() * expected, screen);
    QCOMPARE(QCoreApplication::arguments(), QStringList{QStringLiteral("tst_screen_fit")});
    // Programs the lab starts see the desktop's setting, not the lab's.
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), before);

    lab::TStend bench;
    TForm1 form(bench);
    QCOMPARE(form.size(), lab::layout::window_size);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY2(primary->availableGeometry().contains(form.frameGeometry()),
        qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                       .arg(form.frameGeometry().x())
                       .arg(form.frameGeometry().y())
                       .arg(form.frameGeometry().width())
                       .arg(form.frameGeometry().height())));
}

QTEST_APPLESS_MAIN(TstScreenFit)
#include "tst_screen_fit.moc"
