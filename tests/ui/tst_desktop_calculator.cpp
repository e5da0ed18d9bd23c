// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's own calculator: found through the desktop entries of the XDG data folders,
// started from its Exec line without a shell; the fixed list of programs when there is none.
#include "lab_test.h"
#include "ui/calculator.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

using lab::platform::ExecContext;

class TstDesktopCalculator : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void execArguments_data();
    void execArguments();
    void dataDirs_data();
    void dataDirs();
    void choice_data();
    void choice();
    void startsTheEntryWithoutAShell();
    void fallsBackToTheProgramList();
};

namespace {

const ExecContext context{QStringLiteral("accessories-calculator"), QStringLiteral("Калькулятор"),
    QStringLiteral("/usr/share/applications/calc.desktop")};

// An executable script at `path` that writes each of its arguments, then its working folder, to
// `record`, one per NUL-terminated field: it never looks into them.
bool writeRecorder(const QString &path, const QString &record)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done "
                                "> '%1.part'\npwd >> '%1.part'\n/bin/mv '%1.part' '%1'\n")
                     .arg(record)
                     .toUtf8());
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The arguments a recorder wrote, and the folder it ran in.
QStringList readRecord(const QString &record)
{
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList fields;
    for (const QByteArray &field : file.readAll().split('\0'))
        fields << QString::fromUtf8(field);
    return fields;
}

// A desktop entry of a calculator that runs `exec`.
QByteArray calculatorEntry(const QByteArray &exec, const QByteArray &extra = {})
{
    return "[Desktop Entry]\nType=Application\nName=Calc\nName[ru]=Калькулятор\n"
           "Icon=accessories-calculator\nCategories=Utility;Calculator;\nExec="
        + exec + "\n" + extra;
}

} // namespace

void TstDesktopCalculator::execArguments_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("arguments");

    const auto row = [](const char *name, const QString &exec, const QStringList &arguments) {
        QTest::newRow(name) << exec << true << arguments;
    };
    const auto invalid = [](const char *name, const QString &exec) {
        QTest::newRow(name) << exec << false << QStringList();
    };
    row("program alone", "gnome-calculator", {"gnome-calculator"});
    row("spaces and tabs split", "calc  -a\t-b ", {"calc", "-a", "-b"});
    row("file and URL codes go", "calc %f %F %u %U", {"calc"});
    row("deprecated codes go", "calc %d %D %n %N %v %m", {"calc"});
    row("icon code makes two arguments", "calc %i --x",
        {"calc", "--icon", "accessories-calculator", "--x"});
    row("name and entry codes", "calc --title=%c %k",
        {"calc", "--title=Калькулятор", "/usr/share/applications/calc.desktop"});
    row("a code inside an argument", "calc --file=%f", {"calc", "--file="});
    row("percent sign", "calc 100%%", {"calc", "100%"});
    row("quoted program with a space", "\"/opt/my calc/calc\" -x", {"/opt/my calc/calc", "-x"});
    row("escapes inside quotes", R"(calc "say \"hi\"" "\$HOME" "\`id\`" "a\\b")",
        {"calc", "say \"hi\"", "$HOME", "`id`", "a\\b"});
    row("empty quoted argument", "calc \"\" x", {"calc", "", "x"});
    row("quotes join with the letters around", "calc a\"b c\"d", {"calc", "ab cd"});
    row("shell syntax is plain text", "calc ; touch pwned && $(id) | `id` > out &",
        {"calc", ";", "touch", "pwned", "&&", "$(id)", "|", "`id`", ">", "out", "&"});
    row("single quotes quote nothing", "calc 'a b'", {"calc", "'a", "b'"});
    row("a field code inside quotes stays", "calc \"%f\"", {"calc", "%f"});

    invalid("empty", "");
    invalid("only a field code", "%U");
    invalid("unclosed quote", "calc \"abc");
    invalid("bad escape inside quotes", "calc \"\\a\"");
    invalid("unknown field code", "calc %z");
    invalid("lone percent at the end", "calc %");
    invalid("empty program", "\"\" -x");
}

void TstDesktopCalculator::execArguments()
{
    QFETCH(QString, exec);
    QFETCH(bool, valid);
    QFETCH(QStringList, arguments);
    const std::optional<QStringList> parsed = lab::platform::exec_arguments(exec, context);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, arguments);
}

void TstDesktopCalculator::dataDirs_data()
{
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("dataDirs");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("defaults") << QString() << QString()
                              << QStringList{
                                     "/home/u/.local/share", "/usr/local/share", "/usr/share"};
    QTest::newRow("both set") << "/d/home"
                              << "/d/one:/d/two" << QStringList{"/d/home", "/d/one", "/d/two"};
    QTest::newRow("relative paths are ignored")
        << "rel/home"
        << "rel:/d/one::./x" << QStringList{"/home/u/.local/share", "/d/one"};
    QTest::newRow("only relative data dirs fall back")
        << "/d/home"
        << "a:b" << QStringList{"/d/home", "/usr/local/share", "/usr/share"};
}

void TstDesktopCalculator::dataDirs()
{
    QFETCH(QString, dataHome);
    QFETCH(QString, dataDirs);
    QFETCH(QStringList, expected);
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
    // Each file: "home|one|two:relative path:contents"; the entry expected as "folder:path", or
    // empty for none. Programs calc-a, calc-b and calc-c exist on PATH, calc-gone does not.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");

    const QByteArray a = calculatorEntry("calc-a");
    const QByteArray b = calculatorEntry("calc-b");
    const QByteArray c = calculatorEntry("calc-c");
    const auto file = [](const char *where, const char *path, const QByteArray &text) {
        return QString::fromUtf8(where + QByteArray(":") + path + ":" + text);
    };

    QTest::newRow("none") << QStringList{file("one", "editor.desktop",
        "[Desktop Entry]\nType=Application\nName=Ed\nExec=calc-a\nCategories=Utility;\n")}
                          << QString();
    QTest::newRow("the user's folder first") << QStringList{file("two", "a.desktop", a),
        file("one", "b.desktop", b), file("home", "c.desktop", c)}
                                             << "home:c.desktop";
    QTest::newRow("data folders in their order")
        << QStringList{file("two", "a.desktop", a), file("one", "b.desktop", b)} << "one:b.desktop";
    QTest::newRow("within a folder, by name")
        << QStringList{file("one", "z.desktop", a), file("one", "m.desktop", b)} << "one:m.desktop";
    QTest::newRow("Hidden removes the entry of the same id further on") << QStringList{
        file("home", "a.desktop", "[Desktop Entry]\nHidden=true\n"), file("one", "a.desktop", a),
        file("two", "b.desktop", b)} << "two:b.desktop";
    QTest::newRow("subfolders make the id")
        << QStringList{file("home", "kde-calc.desktop", "[Desktop Entry]\nHidden=true\n"),
               file("one", "kde/calc.desktop", a), file("two", "x.desktop", b)}
        << "two:x.desktop";
    QTest::newRow("an entry in a subfolder counts")
        << QStringList{file("one", "kde/calc.desktop", a)} << "one:kde/calc.desktop";
    QTest::newRow("NoDisplay is skipped") << QStringList{
        file("one", "a.desktop", calculatorEntry("calc-a", "NoDisplay=true\n")),
        file("two", "b.desktop", b)} << "two:b.desktop";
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
    QTest::newRow("category must match whole") << QStringList{
        file("one", "a.desktop",
            "[Desktop "
            "Entry]\nType=Application\nExec=calc-a\nCategories=Calculators;X-Calculator;\n"),
        file("one", "b.desktop", b)} << "one:b.desktop";
    QTest::newRow("terminal programs are skipped") << QStringList{
        file("one", "a.desktop", calculatorEntry("calc-a", "Terminal=true\n")),
        file("one", "b.desktop", b)} << "one:b.desktop";
    QTest::newRow("other desktops' entries are skipped")
        << QStringList{file("one", "a.desktop", calculatorEntry("calc-a", "OnlyShowIn=KDE;\n")),
               file("one", "b.desktop", calculatorEntry("calc-b", "NotShowIn=GNOME;\n")),
               file("one", "c.desktop", calculatorEntry("calc-c", "OnlyShowIn=XFCE;GNOME;\n"))}
        << "one:c.desktop";
    QTest::newRow("a malformed Exec line is skipped") << QStringList{
        file("one", "a.desktop", calculatorEntry("calc-a \"open")),
        file("one", "b.desktop", b)} << "one:b.desktop";
    QTest::newRow("keys of other groups do not count") << QStringList{
        file("one", "a.desktop",
            "[Desktop Entry]\nType=Application\nExec=calc-a\nCategories=Utility;\n"
            "[Desktop Action x]\nCategories=Calculator;\n"),
        file("one", "b.desktop", b)} << "one:b.desktop";
}

void TstDesktopCalculator::choice()
{
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString bin = root.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    for (const char *name : {"calc-a", "calc-b", "calc-c"})
        QVERIFY(
            writeRecorder(bin + u'/' + QLatin1String(name), root.filePath(QStringLiteral("r"))));
    const auto folder = [&](const QString &where) {
        return root.filePath(where) + QStringLiteral("/applications");
    };
    for (const QString &entry : files) {
        const QString where = entry.section(u':', 0, 0);
        const QString path = entry.section(u':', 1, 1);
        QVERIFY(writeFile(folder(where) + u'/' + path, entry.section(u':', 2).toUtf8()));
    }
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
        root.filePath(QStringLiteral("one")) + u':' + root.filePath(QStringLiteral("two")));
    environment.insert(QStringLiteral("PATH"), bin);
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("ubuntu:GNOME"));

    const auto found = lab::platform::find_desktop_calculator(environment);
    if (expected.isEmpty()) {
        QVERIFY2(!found, qPrintable(found ? found->entry : QString()));
        return;
    }
    QVERIFY(found);
    QCOMPARE(found->entry, folder(expected.section(u':', 0, 0)) + u'/' + expected.section(u':', 1));
    // The program found on PATH, as an absolute path.
    QVERIFY(found->command.front().startsWith(bin + u'/'));
}

namespace {

// Points the calculator search at `root`: its home/ as the user's data folder, no system data
// folders, its bin/ (then `morePath`) as PATH; the process's own values come back afterwards.
class SearchPlaces
{
public:
    explicit SearchPlaces(const QTemporaryDir &root, const QString &morePath = {})
    {
        for (const char *name : names)
            saved << qgetenv(name);
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_DIRS", root.filePath(QStringLiteral("none")).toUtf8());
        qputenv("PATH", (root.filePath(QStringLiteral("bin")) + morePath).toUtf8());
    }
    ~SearchPlaces()
    {
        for (qsizetype i = 0; i < saved.size(); ++i)
            qputenv(names[i], saved[i]);
    }
    SearchPlaces(const SearchPlaces &) = delete;
    SearchPlaces &operator=(const SearchPlaces &) = delete;

private:
    static constexpr const char *names[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "PATH"};
    QList<QByteArray> saved;
};

} // namespace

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
    QVERIFY(writeFile(root.filePath(QStringLiteral("home/applications/calc.desktop")),
        calculatorEntry(exec, "Path=" + root.filePath(QStringLiteral("work")).toUtf8() + "\n")));

    const SearchPlaces places(root, QStringLiteral(":/usr/bin:/bin"));

    QVERIFY(lab::platform::start_calculator());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    // %c is the name in the user's language.
    const QString name = QLocale().language() == QLocale::Russian ? QStringLiteral("Калькулятор")
                                                                  : QStringLiteral("Calc");
    const QStringList expected{"two words", "'single'", "--icon", "accessories-calculator",
        "--name=" + name, "$HOME", "quote\"d", "a", "b", ";", "touch", "pwned", "&&", "touch",
        "pwned2", "|", "$(touch", "pwned3)", "`touch", "pwned4`", ">", "pwned5",
        // The working folder the entry's Path names.
        root.filePath(QStringLiteral("work")) + u'\n'};
    QCOMPARE(readRecord(record), expected);
    for (const QString &dir :
        {root.filePath(QStringLiteral("work")), root.path(), QDir::currentPath()}) {
        const QStringList left = QDir(dir).entryList({QStringLiteral("pwned*")});
        QVERIFY2(left.isEmpty(), qPrintable(dir + u':' + left.join(u' ')));
    }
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

    const SearchPlaces places(root);

    QVERIFY(lab::platform::start_calculator());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    // No arguments: only the working folder follows.
    QCOMPARE(readRecord(record).size(), 1);
}

QTEST_MAIN(TstDesktopCalculator)
#include "tst_desktop_calculator.moc"
