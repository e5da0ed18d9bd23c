// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How a start ends when what it needs is not there, each start a process of its own: a mistake
// of the build stops it with a message naming the mistake; what only the desktop lacks, it does
// without, silently. Besides the lab's own translations this program has two of its own built in
// (see CMakeLists.txt): Latin, a file that is no catalogue, and Esperanto, a language Qt itself
// has no translation of.
#include "lab_test.h"
#include "quiet_platform.h"
#include "render/bench_drawing.h"
#include "render/build_mistake.h"
#include "ui/translations.h"
#include "ui/window_layout.h"

#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>

#if !defined(Q_OS_WIN)
#include <sys/resource.h>
#endif

namespace {

constexpr char start_variable[] = "LAB_TEST_START";

// The starts the tests below run, by name; each prints what it got to on standard output.
int startAs(const QByteArray &start, int argc, char *argv[])
{
#if !defined(Q_OS_WIN)
    // A stopped start must not leave a core file behind in the build folder.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#endif
    QCoreApplication application(argc, argv);
    if (start == "tables") {
        const std::size_t rows = lab::layout::window().size() + lab::task_table().size()
            + lab::layout::task_controls().size();
        std::printf("%zu rows\n", rows);
    } else if (start == "misspelled parent") {
        QList<lab::layout::Control> controls(
            lab::layout::window().begin(), lab::layout::window().end());
        const auto label = std::find_if(controls.begin(), controls.end(),
            [](const lab::layout::Control &c) { return std::strcmp(c.name, "Label1") == 0; });
        label->parent = "P11";
        lab::stop_on_mistakes("the window's layout", lab::layout::layout_mistakes(controls));
        std::printf("went on\n");
    } else if (start == "translation") {
        std::printf("%s\n", qPrintable(lab::i18n::install(application)));
    } else {
        return 2;
    }
    return 0;
}

} // namespace

class TstStartStops : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void start_data();
    void start();
};

void TstStartStops::start_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<bool>("stops");
    QTest::addColumn<QString>("said");

    QTest::addRow("the lab's tables") << QByteArray("tables") << QByteArray() << false << QString();
    QTest::addRow("a table with a misspelled parent")
        << QByteArray("misspelled parent") << QByteArray() << true
        << "mistakes in the window's layout: Label1: its parent P11 is no control made before it";
#if !defined(Q_OS_WIN)
    // Windows takes the language from its display language, which no environment changes.
    QTest::addRow("the lab's translation does not load")
        << QByteArray("translation") << QByteArray("la") << true
        << "the lab's translation ampermetr_la.qm in :/i18n does not load";
    QTest::addRow("Qt has no translation for the language")
        << QByteArray("translation") << QByteArray("eo") << false << QString();
#endif
}

void TstStartStops::start()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, language);
    QFETCH(bool, stops);
    QFETCH(QString, said);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(start_variable), QString::fromLatin1(start));
    // The desktop's language; the locale stays one the machine has, so Qt has nothing to say
    // about it.
    if (!language.isEmpty())
        environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(language));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));

    QStringList errors;
    // Windows ends a line with CR LF.
    for (const auto lines
        = QString::fromUtf8(child.readAllStandardError()).remove(u'\r').split(u'\n');
        const QString &line : lines) {
        if (!line.isEmpty() && !platform_noise(line))
            errors << line;
    }
    const QString output = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    if (stops) {
        // Stopped by Qt's fatal path, saying only what the mistake is, before going any further.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(errors, QStringList{said});
        QVERIFY2(output.isEmpty(), qPrintable(output));
    } else {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(errors, QStringList{});
        QVERIFY(!output.isEmpty());
        if (!language.isEmpty())
            QCOMPARE(output, QString::fromLatin1(language));
    }
}

int main(int argc, char *argv[])
{
    if (const QByteArray start = qgetenv(start_variable); !start.isEmpty())
        return startAs(start, argc, argv);
    QCoreApplication application(argc, argv);
    TstStartStops test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_start_stops.moc"
