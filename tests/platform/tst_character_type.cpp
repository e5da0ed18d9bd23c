// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The C library's character type, chosen before the application is made: C.UTF-8 where the
// environment chose no locale, as Qt would switch to with a warning; every other category, and
// every locale the environment did choose, as it was.
#include "lab_test.h"
#include "platform/character_type.h"

#include <QTest>

namespace {

// Every category of the C library's locale (locale(7)), LC_CTYPE first.
const QStringList &categories()
{
    static const QStringList names{
        QStringLiteral("LC_CTYPE"),
        QStringLiteral("LC_COLLATE"),
        QStringLiteral("LC_MESSAGES"),
        QStringLiteral("LC_MONETARY"),
        QStringLiteral("LC_NUMERIC"),
        QStringLiteral("LC_TIME"),
        QStringLiteral("LC_ADDRESS"),
        QStringLiteral("LC_IDENTIFICATION"),
        QStringLiteral("LC_MEASUREMENT"),
        QStringLiteral("LC_NAME"),
        QStringLiteral("LC_PAPER"),
        QStringLiteral("LC_TELEPHONE"),
    };
    return names;
}

// A category's locale as the C library reads the environment; "C" when nothing names one.
QString in_effect(const QProcessEnvironment &environment, const QString &category)
{
    for (const QString &name : {QStringLiteral("LC_ALL"), category, QStringLiteral("LANG")}) {
        if (QString value = environment.value(name); !value.isEmpty())
            return value;
    }
    return QStringLiteral("C");
}

QProcessEnvironment environment_of(const QStringList &variables)
{
    QProcessEnvironment environment;
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return environment;
}

QProcessEnvironment changed(
    QProcessEnvironment environment, const lab::platform::EnvironmentChanges &changes)
{
    for (const auto &[name, value] : changes) {
        if (value)
            environment.insert(QString::fromLatin1(name), QString::fromLatin1(*value));
        else
            environment.remove(QString::fromLatin1(name));
    }
    return environment;
}

} // namespace

class TstCharacterType : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void choice_data();
    void choice();
    void preparedLocaleStaysTheLabs();
};

void TstCharacterType::choice_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<bool>("switched");

    const auto row = [](const char *name, const QStringList &variables, bool switched) {
        QTest::newRow(name) << variables << switched;
    };
    row("nothing at all", {}, true);
    row("empty values count as unset", {"LC_ALL=", "LC_CTYPE=", "LANG="}, true);
    row("LANG=C", {"LANG=C"}, true);
    row("LANG=POSIX", {"LANG=POSIX"}, true);
    row("languages alone choose no character type",
        {"LANGUAGE=en", "LC_MESSAGES=en_GB.UTF-8", "LC_NUMERIC=uk_UA.UTF-8"}, true);
    row("LC_CTYPE=C over a chosen LANG", {"LC_CTYPE=C", "LANG=ru_RU.UTF-8"}, true);
    row("LC_ALL=C over everything",
        {"LC_ALL=C", "LANG=ru_RU.UTF-8", "LC_CTYPE=ru_RU.UTF-8", "LC_MESSAGES=en_GB.UTF-8",
            "LANGUAGE=en"},
        true);
    row("LC_ALL=POSIX, nothing else", {"LC_ALL=POSIX"}, true);

    row("a UTF-8 LANG", {"LANG=ru_RU.UTF-8"}, false);
    row("C.UTF-8", {"LANG=C.UTF-8"}, false);
    row("a LANG of another character set", {"LANG=ru_RU.KOI8-R"}, false);
    row("a locale not installed", {"LANG=xx_YY.UTF-8"}, false);
    row("LC_CTYPE chosen, LANG=C", {"LC_CTYPE=uk_UA.UTF-8", "LANG=C"}, false);
    row("LC_ALL chosen over LC_CTYPE=C", {"LC_ALL=en_GB.UTF-8", "LC_CTYPE=C"}, false);
}

void TstCharacterType::choice()
{
    QFETCH(QStringList, variables);
    QFETCH(bool, switched);
    const QProcessEnvironment before = environment_of(variables);
    const lab::platform::EnvironmentChanges changes = lab::platform::utf8_character_type(before);
    if (!switched) {
        QVERIFY(changes.empty());
        return;
    }
    const QProcessEnvironment after = changed(before, changes);
    QCOMPARE(in_effect(after, QStringLiteral("LC_CTYPE")), QStringLiteral("C.UTF-8"));
    for (const auto others = categories().mid(1); const QString &category : others)
        QCOMPARE(in_effect(after, category), in_effect(before, category));
    // Qt takes the desktop's languages from LANGUAGE, then from LC_MESSAGES as read above.
    QCOMPARE(after.value(QStringLiteral("LANGUAGE")), before.value(QStringLiteral("LANGUAGE")));
}

void TstCharacterType::preparedLocaleStaysTheLabs()
{
    // One process, one locale: the variables are the test's for its whole run.
    qputenv("LC_ALL", "C");
    qputenv("LANG", "ru_RU.UTF-8");
    qunsetenv("LC_CTYPE");
    qunsetenv("LC_NUMERIC");

    lab::platform::prepare_locale();
    QVERIFY(!qEnvironmentVariableIsSet("LC_ALL"));
    QCOMPARE(qgetenv("LC_CTYPE"), QByteArray("C.UTF-8"));
    QCOMPARE(qgetenv("LC_NUMERIC"), QByteArray("C"));
    // What the lab starts sees the locale the desktop chose.
    const QProcessEnvironment desktop = lab::platform::desktop_environment();
    QCOMPARE(desktop.value(QStringLiteral("LC_ALL")), QStringLiteral("C"));
    QVERIFY(!desktop.contains(QStringLiteral("LC_CTYPE")));
    QVERIFY(!desktop.contains(QStringLiteral("LC_NUMERIC")));
    QCOMPARE(desktop.value(QStringLiteral("LANG")), QStringLiteral("ru_RU.UTF-8"));

    // The lab's own choice is not undone by a second look.
    lab::platform::prepare_locale();
    QCOMPARE(qgetenv("LC_CTYPE"), QByteArray("C.UTF-8"));
    QCOMPARE(qgetenv("LC_NUMERIC"), QByteArray("C"));
    QVERIFY(!qEnvironmentVariableIsSet("LC_ALL"));
}

QTEST_MAIN(TstCharacterType)
#include "tst_character_type.moc"
