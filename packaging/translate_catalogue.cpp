// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// translate_catalogue desktop|metainfo TEMPLATE OUTPUT [TS_FILE...]
// Writes the menu entry or the AppStream file with the texts of every translation file.

#include "packaging/catalogue.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

// Hands back 1, so main can report and set the exit status in one statement, `return fail(...)`.
int fail(const QString &text)
{
    std::fprintf(stderr, "translate_catalogue: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    using namespace lab::catalogue;
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The size is tested first because arguments[1] may be read only once it is known to exist.
    // Element 0 is the program itself, so TEMPLATE is 2, OUTPUT is 3 and the shortest valid call
    // has four elements.
    if (arguments.size() < 4
        || (arguments[1] != QLatin1String("desktop") && arguments[1] != QLatin1String("metainfo")))
        return fail(QStringLiteral("usage: translate_catalogue desktop|metainfo TEMPLATE OUTPUT "
                                   "[TS_FILE...]"));
    const Kind kind
        = arguments[1] == QLatin1String("desktop") ? Kind::DesktopEntry : Kind::Metainfo;

    Languages languages;
    for (qsizetype i = 4; i < arguments.size(); ++i) {
        QFile ts(arguments[i]);
        if (!ts.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read ") + arguments[i]);
        const std::optional<TsFile> file = read_ts(ts.readAll());
        if (!file)
            return fail(arguments[i] + QStringLiteral(" is not a translation file"));
        // The insert replaces: when two files carry the same language, the later one on the
        // command line wins whole and nothing is merged.
        languages.insert(file->language, file->translations);
    }

    QFile templateFile(arguments[2]);
    if (!templateFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + arguments[2]);
    const Result result = fill(kind, QString::fromUtf8(templateFile.readAll()), languages);
    if (!result.error.isEmpty())
        return fail(arguments[2] + QStringLiteral(": ") + result.error);

    // QSaveFile writes to a temporary file that replaces OUTPUT only in commit(), so a failed
    // write leaves an earlier result in place. It is opened after fill() has succeeded, so a bad
    // template never reaches it.
    QSaveFile output(arguments[3]);
    if (!output.open(QIODevice::WriteOnly) || output.write(result.text.toUtf8()) < 0
        || !output.commit())
        return fail(QStringLiteral("cannot write ") + arguments[3]);
    return 0;
}
