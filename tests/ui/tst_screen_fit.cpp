// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The display scale the lab window runs at, so that all of it lies on the screen, chosen before
// the one application is made. Qt's offscreen platform stands in for the X server here: its
// screens' DPI plays Xft.dpi, and Qt turns either into a scale by the same rules.
#include "lab_test.h"
#include "ui/desktop_environment.h"
#include "ui/screen_fit.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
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
    void fittingScaleInSteps_data();
    void fittingScaleInSteps();
    void qtsOwnScale_data();
    void qtsOwnScale();
    void labScale_data();
    void labScale();
    void programsKeepTheDesktopsSettings();
};

namespace {

// The frame Openbox draws, as it answers under Xvfb: thin borders and a 20 px title bar.
const QMargins openbox(1, 20, 1, 1);

// The variables through which a scale reaches Qt.
constexpr std::array scaleVariables = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
    "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI", "QT_SCALE_FACTOR_ROUNDING_POLICY"};

// Starts from an empty environment, so the variables of the test run do not leak in. The name ends
// at the first equals sign and the rest is the value: "QT_SCREEN_SCALE_FACTORS=lab=1.75" gives the
// value "lab=1.75".
QProcessEnvironment environmentOf(const QStringList &settings)
{
    QProcessEnvironment environment;
    for (const QString &setting : settings)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    return environment;
}

// Sets the scale variables as `settings` ("NAME=VALUE" each, the others unset) until it goes.
class ScaleEnvironment
{
public:
    explicit ScaleEnvironment(const QStringList &settings)
    {
        // Saves every variable before unsetting it, in the order of scaleVariables, so that the
        // same index finds it again in the destructor. The optional tells a variable that was
        // unset from one set to an empty value.
        for (const char *name : scaleVariables) {
            m_saved.push_back(qEnvironmentVariableIsSet(name)
                    ? std::optional<QByteArray>(qgetenv(name))
                    : std::nullopt);
            qunsetenv(name);
        }
        // Only the names in scaleVariables are put back later, so a setting for another variable
        // would outlast this object.
        for (const QString &setting : settings)
            qputenv(setting.section(u'=', 0, 0).toLatin1().constData(),
                setting.section(u'=', 1).toLatin1());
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
    // A copy would restore the saved values a second time, perhaps in the middle of another test.
    ScaleEnvironment(const ScaleEnvironment &) = delete;
    ScaleEnvironment &operator=(const ScaleEnvironment &) = delete;

private:
    std::vector<std::optional<QByteArray>> m_saved;
};

// Qt takes a platform's options as far as each ':', so the path of the screens' file has none:
// the folder is made in the test's own, which keeps Windows' drive letters out.
constexpr QLatin1String screens_folder("screens-XXXXXX");

// Offscreen screens of `size` side by side, named as given, the first the primary, each of
// `dpi`; written to a file in `dir` (made from screens_folder), for Qt's -platform option.
QByteArray offscreenPlatform(
    const QTemporaryDir &dir, const QStringList &names, QSize size, int dpi)
{
    QStringList screens;
    for (qsizetype i = 0; i < names.size(); ++i)
        screens << QStringLiteral(R"({"name": "%1", "x": %2, "y": 0, "width": %3, "height": %4,
            "logicalDpi": %5, "logicalBaseDpi": 96})")
                       .arg(names[i])
                       .arg(i * size.width())
                       .arg(size.width())
                       .arg(size.height())
                       .arg(dpi);
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    if (!config.open(QIODevice::WriteOnly))
        return {};
    config.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [%1]})")
            .arg(screens.join(u','))
            .toUtf8());
    return "offscreen:configfile=" + QDir::current().relativeFilePath(config.fileName()).toUtf8();
}

// What Qt makes of a screen, from a process of its own started with `environment` (the scale
// variables as "NAME=VALUE", the others unset) and then `changes`, on `platform`.
struct QtScreen
{
    QString name;
    qreal scale = 0;
    qreal logicalDpi = 0;
    // Stays false when the process prints no fourth field, so it has a meaning only for a call
    // that asks for the window.
    bool windowFits = false;
    // What went wrong, with what the process printed; empty when it ran.
    QString failure;
};

QtScreen qtScreen(const QStringList &environment, const lab::platform::EnvironmentChanges &changes,
    const QByteArray &platform, bool window = false)
{
    // The order of the layers matters: the system's environment, then without its scale variables,
    // then the test's settings, and the changes last so that they win over the settings.
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    for (const char *name : scaleVariables)
        processEnvironment.remove(QLatin1String(name));
    for (const QString &setting : environment)
        processEnvironment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    // A change without a value removes the variable, which is not the same to Qt as setting it to
    // an empty text.
    for (const auto &[name, value] : changes) {
        if (value)
            processEnvironment.insert(QString::fromLatin1(name), QString::fromLatin1(*value));
        else
            processEnvironment.remove(QString::fromLatin1(name));
    }
    QProcess probe;
    probe.setProcessEnvironment(processEnvironment);
    QStringList arguments;
    if (window)
        arguments << QStringLiteral("--window");
    probe.start(QStringLiteral(LAB_SCALE_PROBE),
        arguments << QStringLiteral("-platform") << QString::fromUtf8(platform));
    // Waits up to a minute; running out of time is reported as a failure below, with whatever was
    // printed until then.
    const bool finished = probe.waitForFinished(60000);
    const QString output = QString::fromUtf8(probe.readAllStandardOutput());
    // The probe answers on one line, parted by single spaces: name, scale, logical DPI and, as an
    // optional fourth, whether the window fits. A space in a screen's name would shift the fields.
    const QStringList fields = output.split(u' ');
    if (!finished || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0
        || fields.size() < 3)
        return {{}, 0, 0, false,
            QStringLiteral("the probe failed: ") + output
                + QString::fromUtf8(probe.readAllStandardError())};
    // value(3) gives an empty string where there is no fourth field, and trimmed() takes off the
    // line end that would spoil the comparison with "1".
    return {fields[0], fields[1].toDouble(), fields[2].toDouble(),
        fields.value(3).trimmed() == QLatin1String("1"), {}};
}

// The application made as the lab makes it, on `platform`.
class LabApplication
{
public:
    LabApplication(const QByteArray &platform, bool x11)
        : m_platform(platform)
    {
#if defined(Q_OS_WIN)
        // Windows is always asked.
        Q_UNUSED(x11);
        m_application = lab::screen::make_application(m_argc, m_argv.data());
#else
        m_application = lab::screen::make_application(m_argc, m_argv.data(), x11);
#endif
    }

private:
    // The order of these members matters. m_argv takes pointers into the three byte arrays, so
    // they must be initialised before it. QApplication keeps referring to argc and argv for as
    // long as it lives, so it is declared last and thus destroyed first.
    QByteArray m_program = "tst_screen_fit";
    QByteArray m_option = "-platform";
    QByteArray m_platform;
    std::array<char *, 4> m_argv{m_program.data(), m_option.data(), m_platform.data(), nullptr};
    // Counts the three arguments but not the null pointer that ends m_argv.
    int m_argc = 3;
    std::unique_ptr<QApplication> m_application;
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
        {{1280, 1024}, 1.5, 1.25, 1.25},
        {{1280, 1024}, 2, 1.25, 1.25},
        {{1366, 768}, 1, 1, 1},
        {{1366, 768}, 1.25, 1, 1},
        {{1366, 768}, 1.5, 1, 1},
        {{1366, 768}, 2, 1, 1},
        // 837 px of client area and Openbox's 21 px fit in 900 when centred; a 45 px title
        // bar does not.
        {{1600, 900}, 1, 1, 1},
        {{1600, 900}, 1.25, 1.25, 1},
        {{1600, 900}, 1.5, 1.25, 1},
        {{1600, 900}, 2, 1.25, 1},
        {{1920, 1080}, 1, 1, 1},
        {{1920, 1080}, 1.25, 1.25, 1.25},
        {{1920, 1080}, 1.5, 1.5, 1.25},
        {{1920, 1080}, 2, 1.5, 1.25},
        // Larger screens: a scale that fits stays, one that does not falls a quarter at a time.
        {{2560, 1440}, 2, 2, 1.75},
        {{2560, 1440}, 2.5, 2, 1.75},
        {{3840, 2160}, 2.5, 2.5, 2.5},
        {{3840, 2160}, 3, 3, 2.75},
        // Below 1 nothing is made larger.
        {{1024, 768}, 0.75, 0.75, 0.75},
        // An Xft.dpi of 100000 asks for this.
        {{1920, 1080}, 100000.0 / 96, 1.5, 1},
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

    // A scale that does not fit is lowered only as far as the window needs.
    QTest::newRow("1920x1080 at 150 % with a 48 px panel falls to 125 %")
        << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1032) << 1.5
        << lab::screen::assumed_frame(1.5) << 1.25;
    // A panel takes the room the window needs.
    QTest::newRow("1920x1080 at 150 % with a 66 px panel")
        << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1014) << 1.5 << openbox << 1.25;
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
    // QCOMPARE allows doubles a tiny relative difference, which is enough for this rule; labScale
    // checks the exact ratio.
    QCOMPARE(lab::screen::fitting_scale(screen, available, requested, frame), expected);
}

void TstScreenFit::fittingScaleInSteps_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<qreal>("requested");
    QTest::addColumn<qreal>("step");
    QTest::addColumn<qreal>("expected");

    // On Windows, which offers its scale in quarters.
    QTest::newRow("1920x1080 at 200 %") << QSize(1920, 1080) << 2.0 << 0.25 << 1.25;
    QTest::newRow("1920x1080 at 200 %, whole scales") << QSize(1920, 1080) << 2.0 << 1.0 << 1.0;
    QTest::newRow("1920x1080 at 150 %") << QSize(1920, 1080) << 1.5 << 0.25 << 1.25;
    QTest::newRow("1920x1080 at 125 % stays") << QSize(1920, 1080) << 1.25 << 0.25 << 1.25;
    QTest::newRow("2560x1440 at 250 %") << QSize(2560, 1440) << 2.5 << 0.25 << 1.5;
    QTest::newRow("3840x2160 at 300 %") << QSize(3840, 2160) << 3.0 << 0.25 << 2.5;
    QTest::newRow("3840x2160 at 250 % stays") << QSize(3840, 2160) << 2.5 << 0.25 << 2.5;
    QTest::newRow("1366x768 at 125 %") << QSize(1366, 768) << 1.25 << 0.25 << 1.0;
    // A scale between steps falls to a step below it.
    QTest::newRow("1920x1080 at 190 %") << QSize(1920, 1080) << 1.9 << 0.25 << 1.25;
}

void TstScreenFit::fittingScaleInSteps()
{
    QFETCH(QSize, screen);
    QFETCH(qreal, requested);
    QFETCH(qreal, step);
    QFETCH(qreal, expected);
    // Windows 10's frame of a window that may change its size, and its taskbar, 40 px at 100 %,
    // along the bottom.
    const auto scaled = [&](int pixels) { return qRound(pixels * requested); };
    const QMargins frame(scaled(8), scaled(31), scaled(8), scaled(8));
    const QRect whole({0, 0}, screen);
    const QRect available = whole.adjusted(0, 0, 0, -scaled(40));
    QCOMPARE(lab::screen::fitting_scale(
                 whole, available, requested, frame, lab::layout::window_size, step),
        expected);
}

void TstScreenFit::qtsOwnScale_data()
{
    QTest::addColumn<QStringList>("screens");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<qreal>("expected");

    const QStringList one{"lab"};
    const QStringList two{"lab", "side"};
    const auto row
        = [](const char *name, const QStringList &screens, int dpi, const QStringList &environment,
              qreal expected) { QTest::newRow(name) << screens << dpi << environment << expected; };
    row("nothing set", one, 96, {}, 1);
    // The DPI is divided by 96: 120 gives 1.25 and 144 gives 1.5.
    row("the screen's DPI", one, 120, {}, 1.25);
    row("the screen's DPI, 150 %", one, 144, {}, 1.5);
    // 72 / 96 would be 0.75, but a DPI does not bring the scale below 1; QT_SCALE_FACTOR, further
    // down, can.
    row("a DPI under 96 gives no scale under 1", one, 72, {}, 1);
    row("QT_FONT_DPI", one, 96, {"QT_FONT_DPI=144"}, 1.5);
    row("QT_FONT_DPI over the screen's DPI", one, 192, {"QT_FONT_DPI=120"}, 1.25);
    row("QT_SCALE_FACTOR", one, 96, {"QT_SCALE_FACTOR=1.5"}, 1.5);
    row("QT_SCALE_FACTOR under 1", one, 96, {"QT_SCALE_FACTOR=0.75"}, 0.75);
    // The two multiply: 1.25 from the variable times 120 / 96 gives 1.5625.
    row("QT_SCALE_FACTOR times the screen's DPI", one, 120, {"QT_SCALE_FACTOR=1.25"}, 1.5625);
    row("QT_SCREEN_SCALE_FACTORS", one, 96, {"QT_SCREEN_SCALE_FACTORS=1.5"}, 1.5);
    row("QT_SCREEN_SCALE_FACTORS over the screen's DPI", one, 192, {"QT_SCREEN_SCALE_FACTORS=1.5"},
        1.5);
    row("QT_SCREEN_SCALE_FACTORS by name", one, 96, {"QT_SCREEN_SCALE_FACTORS=lab=1.75"}, 1.75);
    // No entry matches the screen "lab", so its DPI counts: 120 / 96 = 1.25.
    row("QT_SCREEN_SCALE_FACTORS naming another screen", one, 120,
        {"QT_SCREEN_SCALE_FACTORS=other=2"}, 1.25);
    row("QT_SCREEN_SCALE_FACTORS of 1 alone gives way to the DPI", one, 120,
        {"QT_SCREEN_SCALE_FACTORS=1"}, 1.25);
    row("QT_SCREEN_SCALE_FACTORS as KDE writes them", one, 96,
        {"QT_SCREEN_SCALE_FACTORS=lab=1.25;"}, 1.25);
    // Here the 1 is kept, although the DPI would give 1.25, because the second screen's factor
    // differs from 1.
    row("a factor of 1 counts beside another screen's", two, 120, {"QT_SCREEN_SCALE_FACTORS=1;2"},
        1);
    // The unnamed 2 goes to the first screen by position, then the entry naming that screen
    // replaces it with 1.25.
    row("the last entry for a screen counts", two, 96, {"QT_SCREEN_SCALE_FACTORS=2;lab=1.25"},
        1.25);
    row("a named entry for the other screen", two, 96, {"QT_SCREEN_SCALE_FACTORS=side=2;lab=1.5"},
        1.5);
    // Switching scaling off silences the DPI, which would give 2; the next two rows show that
    // explicit factors still count.
    row("high-DPI scaling off", one, 192, {"QT_ENABLE_HIGHDPI_SCALING=0"}, 1);
    row("high-DPI scaling off, QT_SCALE_FACTOR", one, 192,
        {"QT_ENABLE_HIGHDPI_SCALING=0", "QT_SCALE_FACTOR=1.5"}, 1.5);
    row("high-DPI scaling off, QT_SCREEN_SCALE_FACTORS", one, 192,
        {"QT_ENABLE_HIGHDPI_SCALING=0", "QT_SCREEN_SCALE_FACTORS=1.25"}, 1.25);
    row("high-DPI scaling on", one, 192, {"QT_ENABLE_HIGHDPI_SCALING=1"}, 2);
    row("high-DPI scaling unreadable, so on", one, 144, {"QT_ENABLE_HIGHDPI_SCALING=yes"}, 1.5);
    row("rounded", one, 120, {"QT_SCALE_FACTOR_ROUNDING_POLICY=Round"}, 1);
    row("rounded up from a half", one, 144, {"QT_SCALE_FACTOR_ROUNDING_POLICY=Round"}, 2);
    row("rounding in lower case", one, 144, {"QT_SCALE_FACTOR_ROUNDING_POLICY=round"}, 2);
    row("ceiling", one, 120, {"QT_SCALE_FACTOR_ROUNDING_POLICY=Ceil"}, 2);
    // 168 / 96 = 1.75 goes up to 2, while 160 / 96, about 1.67, in the next row goes down to 1.
    // Plain rounding would take both to 2.
    row("rounded preferring the floor, above three quarters", one, 168,
        {"QT_SCALE_FACTOR_ROUNDING_POLICY=RoundPreferFloor"}, 2);
    row("rounded preferring the floor, below three quarters", one, 160,
        {"QT_SCALE_FACTOR_ROUNDING_POLICY=RoundPreferFloor"}, 1);
    row("QT_SCALE_FACTOR is never rounded", one, 96,
        {"QT_SCALE_FACTOR_ROUNDING_POLICY=Round", "QT_SCALE_FACTOR=1.25"}, 1.25);
}

void TstScreenFit::qtsOwnScale()
{
    QFETCH(QStringList, screens);
    QFETCH(int, dpi);
    QFETCH(QStringList, environment);
    QFETCH(qreal, expected);

    QCOMPARE(lab::screen::requested_scale(environmentOf(environment), screens, dpi), expected);
    QTemporaryDir dir{QString(screens_folder)};
    QVERIFY(dir.isValid());
    const QtScreen qt
        = qtScreen(environment, {}, offscreenPlatform(dir, screens, {1920, 1080}, dpi));
    QVERIFY2(qt.failure.isEmpty(), qPrintable(qt.failure));
    QCOMPARE(qt.name, screens.front());
    QCOMPARE(qt.scale, expected);
}

void TstScreenFit::labScale_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("x11");
    QTest::addColumn<qreal>("expected");
    QTest::addColumn<QStringList>("noted");

    const QSize laptop(1366, 768);
    const QSize full(1920, 1080);
    const auto row = [](const char *name, QSize screen, int dpi, const QStringList &environment,
                         qreal expected, const QStringList &noted = {}) {
        QTest::newRow(name) << screen << dpi << environment << true << expected << noted;
    };
    const auto offX11 = [](const char *name, QSize screen, const QStringList &environment,
                            qreal expected, const QStringList &noted = {}) {
        QTest::newRow(name) << screen << 96 << environment << false << expected << noted;
    };
    row("laptop, QT_SCALE_FACTOR", laptop, 96, {"QT_SCALE_FACTOR=1.25"}, 1);
    row("laptop, QT_SCREEN_SCALE_FACTORS", laptop, 96, {"QT_SCREEN_SCALE_FACTORS=1.25"}, 1);
    row("laptop, QT_SCREEN_SCALE_FACTORS one over which 1 is inexact", laptop, 96,
        {"QT_SCREEN_SCALE_FACTORS=1.27"}, 1);
    row("laptop, both variables", laptop, 96,
        {"QT_SCALE_FACTOR=1.25", "QT_SCREEN_SCALE_FACTORS=1.2"}, 1);
    row("laptop, the screen's own DPI", laptop, 120, {}, 1);
    row("laptop, QT_FONT_DPI", laptop, 96, {"QT_FONT_DPI=120"}, 1);
    row("laptop at 100 %", laptop, 96, {}, 1);
    row("1280x1024, QT_SCREEN_SCALE_FACTORS that fits", {1280, 1024}, 96,
        {"QT_SCREEN_SCALE_FACTORS=1.25"}, 1.25);
    row("full HD, QT_SCALE_FACTOR that fits", full, 96, {"QT_SCALE_FACTOR=1.25"}, 1.25);
    row("full HD, the screen's own DPI that fits", full, 120, {}, 1.25);
    row("full HD, QT_SCREEN_SCALE_FACTORS", full, 96, {"QT_SCREEN_SCALE_FACTORS=2"}, 1.25);
    row("full HD, QT_SCREEN_SCALE_FACTORS by name", full, 96, {"QT_SCREEN_SCALE_FACTORS=lab=2"},
        1.25);
    row("full HD, high-DPI scaling off, QT_FONT_DPI", full, 96,
        {"QT_ENABLE_HIGHDPI_SCALING=0", "QT_FONT_DPI=192"}, 1);
    row("full HD, high-DPI scaling off, QT_SCALE_FACTOR", full, 96,
        {"QT_ENABLE_HIGHDPI_SCALING=0", "QT_SCALE_FACTOR=1.5"}, 1.25);
    row("full HD, high-DPI scaling on, the screen's own DPI", full, 192,
        {"QT_ENABLE_HIGHDPI_SCALING=1"}, 1.25);
    row("full HD at 150 % rounded to 200 %, which does not fit", full, 144,
        {"QT_SCALE_FACTOR_ROUNDING_POLICY=Round"}, 1.25);
    row("3840x2160, QT_SCALE_FACTOR falls to the quarter below that fits", {3840, 2160}, 96,
        {"QT_SCALE_FACTOR=3"}, 2.75);

    // What no desktop asks for is taken as 1, with a line that says so; the rest still counts.
    for (const char *setting : {"QT_SCALE_FACTOR=0", "QT_SCALE_FACTOR=-1", "QT_SCALE_FACTOR=1e9",
             "QT_SCALE_FACTOR=inf", "QT_SCALE_FACTOR=nan", "QT_SCALE_FACTOR=0.05",
             "QT_SCALE_FACTOR=abc", "QT_SCREEN_SCALE_FACTORS=1e9", "QT_SCREEN_SCALE_FACTORS=inf",
             "QT_SCREEN_SCALE_FACTORS=lab=inf", "QT_SCREEN_SCALE_FACTORS=0;2", "QT_FONT_DPI=100000",
             "QT_FONT_DPI=0"}) {
        const QString variable = QString::fromLatin1(setting).section(u'=', 0, 0);
        QTest::addRow("full HD, %s", setting)
            << full << 96 << QStringList{setting} << true << 1.0 << QStringList{variable};
        QTest::addRow("not on X11, %s", setting)
            << laptop << 96 << QStringList{setting} << false << 1.0 << QStringList{variable};
    }
    row("full HD, QT_SCALE_FACTOR=0 and the screen's own DPI", full, 120, {"QT_SCALE_FACTOR=0"},
        1.25, {"QT_SCALE_FACTOR"});
    row("full HD, two settings no desktop asks for", full, 96,
        {"QT_SCALE_FACTOR=inf", "QT_SCREEN_SCALE_FACTORS=1e9"}, 1,
        {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"});

    // Elsewhere the compositor places windows: the scale stays the desktop's.
    offX11("not on X11, the desktop's scale stays", laptop, {"QT_SCALE_FACTOR=1.25"}, 1.25);
}

void TstScreenFit::labScale()
{
    QFETCH(QSize, screen);
    QFETCH(int, dpi);
    QFETCH(QStringList, environment);
    QFETCH(bool, x11);
    QFETCH(qreal, expected);
    QFETCH(QStringList, noted);

    std::optional<lab::screen::ScreenFacts> xScreen;
    if (x11)
        xScreen = lab::screen::ScreenFacts{QRect({0, 0}, screen), QRect({0, 0}, screen),
            std::nullopt, {QStringLiteral("lab")}, dpi};
    const lab::screen::ScaleChoice choice
        = lab::screen::choose_scale(environmentOf(environment), xScreen);
    QCOMPARE(choice.notes.size(), noted.size());
    for (qsizetype i = 0; i < noted.size(); ++i) {
        QVERIFY2(choice.notes[i].contains(noted[i] + u'=')
                && choice.notes[i].startsWith(QStringLiteral("Измерение силы тока амперметром: ")),
            qPrintable(choice.notes[i]));
    }

    QTemporaryDir dir{QString(screens_folder)};
    QVERIFY(dir.isValid());
    const QtScreen qt = qtScreen(environment, choice.changes,
        offscreenPlatform(dir, {QStringLiteral("lab")}, screen, dpi), true);
    QVERIFY2(qt.failure.isEmpty(), qPrintable(qt.failure));
    // Exactly: the pictures built for each quarter are used only at exactly that ratio.
    QVERIFY2(qt.scale == expected, qPrintable(QString::number(qt.scale, 'g', 17)));
    // A scale the lab sets itself lays text out as Qt does at every scale it makes.
    const bool pinned = std::any_of(choice.changes.begin(), choice.changes.end(),
        [](const auto &change) { return change.first == "QT_SCALE_FACTOR" && change.second; });
    if (pinned)
        QCOMPARE(qt.logicalDpi, 96.0);
    if (x11)
        QVERIFY(qt.windowFits);
}

void TstScreenFit::programsKeepTheDesktopsSettings()
{
    QTemporaryDir dir{QString(screens_folder)};
    QVERIFY(dir.isValid());
    const ScaleEnvironment scaleEnvironment({QStringLiteral("QT_SCALE_FACTOR=0")});
    lab::test::StandardError standardError;
    const LabApplication application(
        offscreenPlatform(dir, {QStringLiteral("lab")}, {1366, 768}, 96), false);
    const QStringList lines = standardError.lines();

    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    // Said once, on one line.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(
        lines.front().contains(QStringLiteral("QT_SCALE_FACTOR=0")), qPrintable(lines.front()));
    QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    QCOMPARE(lab::platform::desktop_environment().value(QStringLiteral("QT_SCALE_FACTOR")),
        QStringLiteral("0"));
}

// No application is made here, since the last test makes its own and a process can hold only one
// at a time. The other tests need none: waitForFinished works without an event loop.
QTEST_APPLESS_MAIN(TstScreenFit)
#include "tst_screen_fit.moc"
