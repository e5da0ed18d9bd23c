// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's own calculator: found through the desktop entries of the XDG data folders and
// started by GIO, as the desktop starts it, in the desktop's own environment; the fixed list of
// programs when there is none. CMake builds this test without Qt's keywords, for GLib's headers.
#include "lab_test.h"
#include "ui/calculator.h"
#include "ui/desktop_environment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gio/gio.h>
#include <memory>
#include <sys/stat.h>

// Runs the calculator lookup and launch of lab::platform against throwaway folder trees, with
// small shell scripts in the place of real calculators. A typical test writes recorder scripts and
// desktop entries into a temporary root, aims the process environment at it with SearchPlaces,
// calls the function under test, then waits for the record a script leaves behind. The record's
// arguments, working folder and environment show which program was started and how. The private
// session bus is set up once before the tests and shared by them, and its state tells the bus test
// whether it can run. Environment variables are process-wide, so the tests depend on running one
// after another and on SearchPlaces putting the values back.
class TstDesktopCalculator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this before each test function, and again before each data row of one.
    void init() { lab::test::fail_on_warnings(); }
    void dataDirs_data();
    void dataDirs();
    void choice_data();
    void choice();
    void startsTheEntryWithoutAShell();
    void startsOverTheBusWhenTheEntryAsks();
    void fallsBackToTheProgramList();
    void anEntryThatCannotStartSaysSo();
    void programsGetTheDesktopsEnvironment_data();
    void programsGetTheDesktopsEnvironment();

private:
    // Holds the bus configuration, its socket and the service files. It is declared before m_bus,
    // so it is destroyed after the process that uses it.
    QTemporaryDir m_busDir;
    // Stays in the NotRunning state when dbus-daemon is not found, which is what cleanupTestCase
    // and the bus test look at.
    QProcess m_bus;
};

namespace {

// An executable script at `path` that writes each of its arguments, then its working folder, to
// `record`, one per NUL-terminated field, and its environment to `record`.env: it never looks
// into them.
bool writeRecorder(const QString &path, const QString &record)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    // The record is written under a .part name and renamed last, after the environment file is
    // finished, so a test that sees `record` exist can read both files whole. env and mv are given
    // by absolute path because several tests leave only their own bin/ on PATH. Every %1 takes the
    // record's path, while %s is left for printf.
    script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done "
                                "> '%1.part'\npwd >> '%1.part'\n/usr/bin/env -0 > '%1.env'\n"
                                "/bin/mv '%1.part' '%1'\n")
            .arg(record)
            .toUtf8());
    // Closed before it is made executable: the text must be on disk, and Linux refuses to execute
    // a file that is still open for writing.
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool writeFile(const QString &path, const QByteArray &text)
{
    // Creates the missing parent folders, so callers can name a path such as
    // home/applications/calc.desktop in an empty root.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write counts as a failure too; the file is closed when the function returns.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The arguments a recorder wrote, and the folder it ran in.
QStringList readRecord(const QString &record)
{
    QFile file(record);
    // A missing record gives an empty list, which differs from a program started without
    // arguments: that one gives a single field, the folder.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList fields;
    // Each argument ends with NUL but the folder ends with the newline of pwd, so "a\0b\0/work\n"
    // splits into "a", "b" and "/work\n". The last field keeps its newline, and comparisons have
    // to include it.
    for (const auto recorded = file.readAll().split('\0'); const QByteArray &field : recorded)
        fields << QString::fromUtf8(field);
    return fields;
}

// The environment a recorder ran in.
QProcessEnvironment readRecordedEnvironment(const QString &record)
{
    QFile file(record + QStringLiteral(".env"));
    QProcessEnvironment environment;
    if (!file.open(QIODevice::ReadOnly))
        return environment;
    for (const auto variables = file.readAll().split('\0');
        const QByteArray &variable : variables) {
        // Splits at the first equals sign only, so "A=b=c" gives A the value "b=c". The empty
        // piece after the last NUL has no equals sign and is dropped.
        if (const qsizetype equals = variable.indexOf('='); equals > 0)
            environment.insert(QString::fromUtf8(variable.left(equals)),
                QString::fromUtf8(variable.mid(equals + 1)));
    }
    return environment;
}

// A desktop entry of a calculator that runs `exec`.
QByteArray calculatorEntry(const QByteArray &exec, const QByteArray &extra = {})
{
    // `extra` lands in the same [Desktop Entry] group, after Exec, and has to bring its own
    // newlines. It may also be a line that is deliberately no valid key.
    return "[Desktop Entry]\nType=Application\nName=Calc\nName[ru]=Калькулятор\n"
           "Icon=accessories-calculator\nCategories=Utility;Calculator;\nExec="
        + exec + "\n" + extra;
}

// The name GIO gives %c: the Russian one when the user's languages reach Russian first.
QString translatedName()
{
    // The whole NULL-terminated list is searched, not only its first name: with the languages de,
    // ru, C the entry has no German name, so the Russian one is still used. A locale like
    // ru_RU.UTF-8 matches by its "ru_" prefix.
    for (const gchar *const *language = g_get_language_names(); *language; ++language) {
        const QByteArray name(*language);
        if (name == "ru" || name.startsWith("ru_") || name.startsWith("ru."))
            return QStringLiteral("Калькулятор");
    }
    return QStringLiteral("Calc");
}

// Points the calculator search at `root`: its home/ as the user's data folder, `dataDirs` (by
// default none that exist) as the system's, its bin/ (then `morePath`) as PATH; the process's
// own values come back afterwards.
class SearchPlaces
{
public:
    // `morePath` is appended as it stands, so it must begin with a colon: ":/usr/bin:/bin" gives
    // root/bin:/usr/bin:/bin, with the test's programs found first. Left empty, it keeps the
    // machine's own calculators out of reach.
    explicit SearchPlaces(
        const QTemporaryDir &root, const QString &morePath = {}, const QString &dataDirs = {})
    {
        // The old values are taken before the first change, in the order of `names`, because the
        // destructor pairs the two lists by index.
        for (const char *name : names)
            saved << qgetenv(name);
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_DIRS",
            (dataDirs.isEmpty() ? root.filePath(QStringLiteral("none")) : dataDirs).toUtf8());
        qputenv("PATH", (root.filePath(QStringLiteral("bin")) + morePath).toUtf8());
    }
    // Tests create this object after their QTemporaryDir, so it goes first and the environment no
    // longer points at the folder when that is deleted.
    ~SearchPlaces()
    {
        for (std::size_t i = 0; i < std::size(names); ++i)
            qputenv(names[i], saved.value(qsizetype(i)));
    }
    // A copy would put the saved values back a second time, at the end of its own life.
    SearchPlaces(const SearchPlaces &) = delete;
    SearchPlaces &operator=(const SearchPlaces &) = delete;

private:
    static constexpr const char *names[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "PATH"};
    QList<QByteArray> saved;
};

} // namespace

void TstDesktopCalculator::initTestCase()
{
    // GIO reads the desktop's name once per process.
    qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    // A session bus of the test's own, so that nothing reaches the desktop's; without
    // dbus-daemon, one nobody serves.
    QVERIFY(m_busDir.isValid());
    // Set before anything here asks GIO for the session bus, because GIO keeps one shared
    // connection per process and takes the address when it makes it.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
        "unix:path=" + QFile::encodeName(m_busDir.filePath(QStringLiteral("nobody"))));
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    // Leaves m_bus unstarted, and the tests that need no bus go on as usual.
    if (daemon.isEmpty())
        return;
    const QString config = m_busDir.filePath(QStringLiteral("bus.conf"));
    QVERIFY(writeFile(config,
        QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                       "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
                       "busconfig.dtd\">\n<busconfig><type>session</type>"
                       "<listen>unix:dir=%1</listen><servicedir>%1/services</servicedir>"
                       "<policy context=\"default\"><allow send_destination=\"*\"/>"
                       "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy>"
                       "</busconfig>\n")
            .arg(m_busDir.path())
            .toUtf8()));
    // The folder named by servicedir is there before the daemon starts; the bus test puts its
    // service file into it later.
    QVERIFY(QDir().mkpath(m_busDir.filePath(QStringLiteral("services"))));
    // Without forking, the daemon stays the child that m_bus watches and can terminate. It picks
    // its own socket name inside the folder, so the real address is only known from the line it
    // prints on standard output.
    m_bus.start(daemon,
        {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
            QStringLiteral("--print-address=1")});
    QVERIFY(m_bus.waitForStarted());
    // A started process may not have its socket yet; the printed address line shows that the bus
    // is listening.
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 10000);
    // Replaces the unserved address set above; trimmed() removes the newline, which is not part of
    // the address.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.readLine().trimmed());
}

void TstDesktopCalculator::cleanupTestCase()
{
    if (m_bus.state() == QProcess::NotRunning)
        return;
    // GIO ends a process whose session bus goes away; this bus goes first.
    if (GDBusConnection *bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        // The shared session connection has exit-on-close turned on by default, so it is turned
        // off before the close and before the daemon ends.
        g_dbus_connection_set_exit_on_close(bus, FALSE);
        g_dbus_connection_close_sync(bus, nullptr, nullptr);
        // Gives back the reference that g_bus_get_sync returned.
        g_object_unref(bus);
    }
    m_bus.terminate();
    QVERIFY(m_bus.waitForFinished());
}

void TstDesktopCalculator::dataDirs_data()
{
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("dataDirs");
    QTest::addColumn<QStringList>("expected");

    // A null QString means that the variable is not set at all; dataDirs() tells it apart from an
    // empty one with isNull().
    QTest::newRow("defaults") << QString() << QString()
                              << QStringList{
                                     "/home/u/.local/share", "/usr/local/share", "/usr/share"};
    QTest::newRow("both set") << "/d/home"
                              << "/d/one:/d/two" << QStringList{"/d/home", "/d/one", "/d/two"};
    // Split at the colons, the list is "rel", "/d/one", an empty piece and "./x", of which only
    // /d/one is absolute. The relative data home gives way to the default under HOME.
    QTest::newRow("relative paths are ignored")
        << "rel/home"
        << "rel:/d/one::./x" << QStringList{"/home/u/.local/share", "/d/one"};
    // With no absolute folder left in the list, the system defaults apply as if it were unset,
    // while the valid data home is kept.
    QTest::newRow("only relative data dirs fall back")
        << "/d/home"
        << "a:b" << QStringList{"/d/home", "/usr/local/share", "/usr/share"};
}

void TstDesktopCalculator::dataDirs()
{
    QFETCH(QString, dataHome);
    QFETCH(QString, dataDirs);
    QFETCH(QStringList, expected);
    // A made-up environment is passed in, so the result does not depend on the user or machine
    // that runs the test.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/u"));
    if (!dataHome.isNull())
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    if (!dataDirs.isNull())
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), dataDirs);
    QCOMPARE(lab::platform::xdg_data_dirs(environment), expected);
}

void TstDesktopCalculator::choice_data()
{
    // Each file: "home|one|two|root:relative path:contents"; home, one and two are the data
    // folders (applications/ inside them), root the temporary folder itself. Contents "<fifo>"
    // make a FIFO that nobody writes to, "<link:path>" a link to root/path. The entry expected
    // as "folder:path", or empty for none. Programs calc-a, calc-b and calc-c exist on PATH,
    // calc-gone does not.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");

    const QByteArray a = calculatorEntry("calc-a");
    const QByteArray b = calculatorEntry("calc-b");
    const QByteArray c = calculatorEntry("calc-c");
    // The QByteArray in the middle makes each + join strings; two plain C strings could not be
    // added. UTF-8 keeps the entry's Russian name intact.
    const auto file = [](const char *where, const char *path, const QByteArray &text) {
        return QString::fromUtf8(where + QByteArray(":") + path + ":" + text);
    };

    // The entry would be startable, but Utility alone does not make it a calculator.
    QTest::newRow("none") << QStringList{file("one", "editor.desktop",
        "[Desktop Entry]\nType=Application\nName=Ed\nExec=calc-a\nCategories=Utility;\n")}
                          << QString();
    // The files are listed in the reverse of the expected order, so the order in which they are
    // created cannot produce the right answer by chance.
    QTest::newRow("the user's folder first") << QStringList{file("two", "a.desktop", a),
        file("one", "b.desktop", b), file("home", "c.desktop", c)}
                                             << "home:c.desktop";
    QTest::newRow("data folders in their order")
        << QStringList{file("two", "a.desktop", a), file("one", "b.desktop", b)} << "one:b.desktop";
    QTest::newRow("within a folder, by name")
        << QStringList{file("one", "z.desktop", a), file("one", "m.desktop", b)} << "one:m.desktop";
    // The hiding file needs no Type, Exec or category: home/a.desktop takes the id a.desktop, so
    // one/a.desktop is passed over and the search reaches two/b.desktop.
    QTest::newRow("Hidden removes the entry of the same id further on") << QStringList{
        file("home", "a.desktop", "[Desktop Entry]\nHidden=true\n"), file("one", "a.desktop", a),
        file("two", "b.desktop", b)} << "two:b.desktop";
    QTest::newRow("a Hidden calculator is skipped") << QStringList{
        file("one", "a.desktop", calculatorEntry("calc-a", "Hidden=true\n")),
        file("one", "b.desktop", b)} << "one:b.desktop";
    // The id joins the subfolder and the name with a dash, so one/kde/calc.desktop has the id
    // kde-calc.desktop and is hidden by the file of that name in home.
    QTest::newRow("subfolders make the id")
        << QStringList{file("home", "kde-calc.desktop", "[Desktop Entry]\nHidden=true\n"),
               file("one", "kde/calc.desktop", a), file("two", "x.desktop", b)}
        << "two:x.desktop";
    QTest::newRow("an entry in a subfolder counts")
        << QStringList{file("one", "kde/calc.desktop", a)} << "one:kde/calc.desktop";
    QTest::newRow("NoDisplay is skipped") << QStringList{
        file("one", "a.desktop", calculatorEntry("calc-a", "NoDisplay=true\n")),
        file("two", "b.desktop", b)} << "two:b.desktop";
    // calc-a itself exists, so only its TryExec can rule the first entry out; the second names
    // calc-c, which is on PATH, and passes.
    QTest::newRow("TryExec not found is skipped")
        << QStringList{file("one", "a.desktop", calculatorEntry("calc-a", "TryExec=calc-gone\n")),
               file("one", "b.desktop", calculatorEntry("calc-b", "TryExec=calc-c\n"))}
        << "one:b.desktop";
    QTest::newRow("program not found is skipped") << QStringList{
        file("one", "a.desktop", calculatorEntry("calc-gone")),
        file("one", "b.desktop", b)} << "one:b.desktop";
    QTest::newRow("wrong type is skipped") << QStringList{
        file("one", "a.desktop",
            "[Desktop Entry]\nType=Link\nURL=x\nCategories=Calculator;\nExec=calc-a\n"),
        file("one", "b.desktop", b)} << "one:b.desktop";
    // Both categories contain the word Calculator, so a search for a substring would wrongly
    // accept the first entry.
    QTest::newRow("category must match whole") << QStringList{
        file("one", "a.desktop",
            "[Desktop "
            "Entry]\nType=Application\nExec=calc-a\nCategories=Calculators;X-Calculator;\n"),
        file("one", "b.desktop", b)} << "one:b.desktop";
    QTest::newRow("terminal programs are skipped") << QStringList{
        file("one", "a.desktop", calculatorEntry("calc-a", "Terminal=true\n")),
        file("one", "b.desktop", b)} << "one:b.desktop";
    // The test runs as "ubuntu:GNOME". The first entry is for KDE only and the second excludes
    // GNOME; the third is accepted because one name of its list, GNOME, matches.
    QTest::newRow("other desktops' entries are skipped")
        << QStringList{file("one", "a.desktop", calculatorEntry("calc-a", "OnlyShowIn=KDE;\n")),
               file("one", "b.desktop", calculatorEntry("calc-b", "NotShowIn=GNOME;\n")),
               file("one", "c.desktop", calculatorEntry("calc-c", "OnlyShowIn=XFCE;GNOME;\n"))}
        << "one:c.desktop";
    // The double quote before open is never closed, so the line cannot be split into arguments
    // although calc-a exists.
    QTest::newRow("a malformed Exec line is skipped") << QStringList{
        file("one", "a.desktop", calculatorEntry("calc-a \"open")),
        file("one", "b.desktop", b)} << "one:b.desktop";
    QTest::newRow("a file that is not a key file is skipped") << QStringList{
        file("one", "a.desktop", calculatorEntry("calc-a", "a line with no key\n")),
        file("one", "b.desktop", b)} << "one:b.desktop";
    // The Calculator category stands in an action's group; the main group has only Utility.
    QTest::newRow("keys of other groups do not count") << QStringList{
        file("one", "a.desktop",
            "[Desktop Entry]\nType=Application\nExec=calc-a\nCategories=Utility;\n"
            "[Desktop Action x]\nCategories=Calculator;\n"),
        file("one", "b.desktop", b)} << "one:b.desktop";
    QTest::newRow("a FIFO is skipped") << QStringList{file("home", "a.desktop", "<fifo>"),
        file("home", "b.desktop", b)} << "home:b.desktop";
    // The link's own name and type look harmless, so the check has to look at what the link leads
    // to.
    QTest::newRow("a link to a FIFO is skipped") << QStringList{file("root", "pipe", "<fifo>"),
        file("home", "a.desktop", "<link:pipe>"), file("home", "b.desktop", b)}
                                                 << "home:b.desktop";
    QTest::newRow("a link to an entry counts") << QStringList{file("root", "calc.entry", a),
        file("home", "a.desktop", "<link:calc.entry>"), file("home", "b.desktop", b)}
                                               << "home:a.desktop";
}

void TstDesktopCalculator::choice()
{
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString bin = root.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    // These programs only have to be found on PATH as executables. The test never starts them, so
    // they can share one record path.
    for (const char *name : {"calc-a", "calc-b", "calc-c"})
        QVERIFY(
            writeRecorder(bin + u'/' + QLatin1String(name), root.filePath(QStringLiteral("r"))));
    const auto folder = [&](const QString &where) {
        return where == QLatin1String("root")
            ? root.path()
            : root.filePath(where) + QStringLiteral("/applications");
    };
    // Only the first two colons separate fields: section(u':', 2) returns the rest whole, so
    // "home:a.desktop:<link:pipe>" keeps "<link:pipe>" as its contents. mid(6) then drops "<link:"
    // and chopped(1) the final ">", leaving "pipe".
    for (const QString &entry : files) {
        const QString path = folder(entry.section(u':', 0, 0)) + u'/' + entry.section(u':', 1, 1);
        const QString contents = entry.section(u':', 2);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        if (contents == QLatin1String("<fifo>"))
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (contents.startsWith(QLatin1String("<link:")))
            QVERIFY(QFile::link(root.filePath(contents.mid(6).chopped(1)), path));
        else
            QVERIFY(writeFile(path, contents.toUtf8()));
    }
    // PATH holds the root's bin/ alone, so calc-gone cannot turn up elsewhere.
    const SearchPlaces places(root, {},
        root.filePath(QStringLiteral("one")) + u':' + root.filePath(QStringLiteral("two")));

    // Run here, with nobody writing to the FIFOs: an entry opened for reading would never return.
    const std::optional<QString> found = lab::platform::desktop_calculator_entry();
    // An empty expectation means that no entry may be found; on failure the path found by mistake
    // is printed.
    if (expected.isEmpty()) {
        QVERIFY2(!found, qPrintable(found.value_or(QString())));
        return;
    }
    QVERIFY(found);
    // The expected "one:b.desktop" becomes root/one/applications/b.desktop, through the same
    // lambda that placed the files.
    QCOMPARE(*found, folder(expected.section(u':', 0, 0)) + u'/' + expected.section(u':', 1));
}

void TstDesktopCalculator::startsTheEntryWithoutAShell()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString record = root.filePath(QStringLiteral("argv"));
    const QString program = root.filePath(QStringLiteral("bin/recorder"));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("work"))));
    QVERIFY(writeRecorder(program, record));
    // As the file holds it: string escapes (\s, \\) first, then the Exec line's own quoting.
    const QByteArray exec = "recorder \"two words\" 'single' %U %i --name=%c \"\\\\$HOME\" "
                            "\"quote\\\\\"d\" a\\sb ; touch pwned && touch pwned2 | "
                            "$(touch pwned3) `touch pwned4` > pwned5";
    // In the file the quoted variable reads "\\$HOME". The string escapes turn it into "\$HOME"
    // and the quoting into a plain $HOME. In the same way "quote\\"d" ends as quote"d, and a\sb
    // becomes "a b", which is two arguments because it is unquoted.
    QVERIFY(writeFile(root.filePath(QStringLiteral("home/applications/calc.desktop")),
        calculatorEntry(exec, "Path=" + root.filePath(QStringLiteral("work")).toUtf8() + "\n")));

    // With the system's folders on PATH, touch would be found if a shell did read the line, so the
    // check for leftover files below can really fail.
    const SearchPlaces places(root, QStringLiteral(":/usr/bin:/bin"));

    QVERIFY(lab::platform::start_calculator());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    // Quoting undone as a shell would, field codes expanded for a start with no files; nothing
    // else: every operator and substitution arrives as plain text.
    const QStringList expected{"two words", "single", "--icon", "accessories-calculator",
        "--name=" + translatedName(), "$HOME", "quote\"d", "a", "b", ";", "touch", "pwned", "&&",
        "touch", "pwned2", "|", "$(touch", "pwned3)", "`touch", "pwned4`", ">", "pwned5",
        // The working folder the entry's Path names.
        root.filePath(QStringLiteral("work")) + u'\n'};
    QCOMPARE(readRecord(record), expected);
    // A shell would have created the pwned files in its working folder, so the entry's folder, the
    // root and the test's own folder are all searched.
    for (const QString &dir :
        {root.filePath(QStringLiteral("work")), root.path(), QDir::currentPath()}) {
        const QStringList left = QDir(dir).entryList({QStringLiteral("pwned*")});
        QVERIFY2(left.isEmpty(), qPrintable(dir + u':' + left.join(u' ')));
    }
}

void TstDesktopCalculator::startsOverTheBusWhenTheEntryAsks()
{
    if (m_bus.state() != QProcess::Running) {
        // On a CI machine a missing daemon fails the test, so that it cannot be skipped there
        // unnoticed; elsewhere it is only skipped.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL("dbus-daemon is not installed");
        QSKIP("dbus-daemon is not installed");
    }
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
    const QString started = root.filePath(QStringLiteral("started"));
    QVERIFY(writeRecorder(root.filePath(QStringLiteral("bin/calc-a")), started));
    // gnome-calculator's entry asks for this: the desktop asks the session bus to start the
    // program its service names, and the Exec line is not used.
    QVERIFY(writeFile(root.filePath(QStringLiteral("home/applications/org.example.Calc.desktop")),
        calculatorEntry("calc-a --from-the-entry", "DBusActivatable=true\n")));
    // The service name has to equal the desktop file's name without .desktop, as that is the name
    // the desktop asks the bus for. The program is given by its full path because the daemon was
    // started before SearchPlaces changed PATH.
    QVERIFY(writeFile(m_busDir.filePath(QStringLiteral("services/org.example.Calc.service")),
        "[D-BUS Service]\nName=org.example.Calc\nExec="
            + QFile::encodeName(root.filePath(QStringLiteral("bin/calc-a")))
            + " --from-the-bus\n"));

    const SearchPlaces places(root);

    QVERIFY(lab::platform::start_calculator());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 10000);
    // Both routes run the same script, so the argument alone tells which was taken. value(0) gives
    // an empty string, not a crash, when the record has no fields.
    QCOMPARE(readRecord(started).value(0), QStringLiteral("--from-the-bus"));
}

void TstDesktopCalculator::fallsBackToTheProgramList()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString record = root.filePath(QStringLiteral("argv"));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
    // The last of the list, alone on PATH; the only entry names a program that is not there.
    QVERIFY(writeRecorder(root.filePath(QStringLiteral("bin/xcalc")), record));
    QVERIFY(writeFile(root.filePath(QStringLiteral("home/applications/calc.desktop")),
        calculatorEntry("calc-gone %U")));

    // No further folders on PATH: a calculator installed on the machine, listed ahead of xcalc,
    // would otherwise be started instead.
    const SearchPlaces places(root);

    QVERIFY(lab::platform::start_calculator());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    // No arguments: only the working folder follows.
    QCOMPARE(readRecord(record).size(), 1);
}

void TstDesktopCalculator::anEntryThatCannotStartSaysSo()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString record = root.filePath(QStringLiteral("argv"));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
    // calc-a records to "argva" and xcalc to "argv", so the files show which of the two ran.
    QVERIFY(writeRecorder(root.filePath(QStringLiteral("bin/calc-a")), record + u'a'));
    QVERIFY(writeRecorder(root.filePath(QStringLiteral("bin/xcalc")), record));
    // GIO cannot start a program in a folder that is not there.
    const QString entry = root.filePath(QStringLiteral("home/applications/calc.desktop"));
    // calc-a is on PATH, so the entry is chosen and fails only when it is started, unlike an entry
    // whose program is missing, which is never chosen.
    QVERIFY(writeFile(entry,
        calculatorEntry(
            "calc-a", "Path=" + root.filePath(QStringLiteral("gone")).toUtf8() + "\n")));

    const SearchPlaces places(root, QStringLiteral(":/usr/bin:/bin"));
    // Only the call itself stands between the start of the capture and the reading of its lines,
    // and the results are checked afterwards.
    lab::test::StandardError standardError;
    const bool started = lab::platform::start_calculator();
    const QStringList lines = standardError.lines();

    // The start still succeeds, through the program list; the failed entry shows only as one line
    // on standard error that names its file.
    QVERIFY(started);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    QVERIFY(!QFile::exists(record + u'a'));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.front().contains(entry), qPrintable(lines.front()));
}

void TstDesktopCalculator::programsGetTheDesktopsEnvironment_data()
{
    QTest::addColumn<bool>("fromAnEntry");
    QTest::newRow("started from its desktop entry") << true;
    QTest::newRow("started from the program list") << false;
}

void TstDesktopCalculator::programsGetTheDesktopsEnvironment()
{
    QFETCH(bool, fromAnEntry);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString record = root.filePath(QStringLiteral("argv"));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
    QVERIFY(writeRecorder(root.filePath(QStringLiteral("bin/xcalc")), record));
    // Both rows end in the same xcalc script. Without the entry the search finds nothing and the
    // program list leads to it.
    if (fromAnEntry)
        QVERIFY(writeFile(root.filePath(QStringLiteral("home/applications/calc.desktop")),
            calculatorEntry("xcalc --from-the-entry")));

    // As the lab changes its own locale, scale and display before the application is made.
    qputenv("LAB_TEST_CHANGED", "the desktop's");
    qputenv("LAB_TEST_REMOVED", "the desktop's");
    // Unset first, so that the lab's change really adds the variable, and the started program must
    // not have it at all.
    qunsetenv("LAB_TEST_ADDED");
    lab::platform::change_for_the_lab({{"LAB_TEST_CHANGED", "the lab's"},
        {"LAB_TEST_REMOVED", std::nullopt}, {"LAB_TEST_ADDED", "the lab's"}});
    // Made after change_for_the_lab, so this PATH is not among the lab's changes and has to reach
    // the program as it is now.
    const SearchPlaces places(root, QStringLiteral(":/usr/bin:/bin"));

    QVERIFY(lab::platform::start_calculator());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    // The entry's argument and the folder make two fields, the program list's bare start only the
    // folder; this confirms that the row took the intended route.
    QCOMPARE(readRecord(record).size(), fromAnEntry ? 2 : 1);
    const QProcessEnvironment started = readRecordedEnvironment(record);
    QCOMPARE(started.value(QStringLiteral("LAB_TEST_CHANGED")), QStringLiteral("the desktop's"));
    QCOMPARE(started.value(QStringLiteral("LAB_TEST_REMOVED")), QStringLiteral("the desktop's"));
    QVERIFY(!started.contains(QStringLiteral("LAB_TEST_ADDED")));
    // And what the lab did not change, as it is.
    QCOMPARE(started.value(QStringLiteral("PATH")), qEnvironmentVariable("PATH"));
}

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TstDesktopCalculator)
#include "tst_desktop_calculator.moc"
