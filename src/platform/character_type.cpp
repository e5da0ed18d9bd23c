// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/character_type.h"

#include <locale.h>

namespace lab::platform {

namespace {

// "C" and "POSIX" are the C library's own default, not a choice.
bool choosesLocale(const QString &value)
{
    return !value.isEmpty() && value != QLatin1String("C") && value != QLatin1String("POSIX");
}

} // namespace

EnvironmentChanges utf8_character_type(const QProcessEnvironment &environment)
{
    // As the C library reads them: LC_ALL over LC_CTYPE over LANG, an empty value unset.
    const QString all = environment.value(QStringLiteral("LC_ALL"));
    QString ctype = all;
    for (const char *name : {"LC_CTYPE", "LANG"}) {
        if (ctype.isEmpty())
            ctype = environment.value(QLatin1String(name));
    }
    if (choosesLocale(ctype))
        return {};
    const QByteArray utf8 = "C.UTF-8";
    if (all.isEmpty())
        return {{"LC_CTYPE", utf8}};
    // LC_ALL would beat LC_CTYPE: it gives way to its own value in every other category.
    EnvironmentChanges changes{{"LC_ALL", std::nullopt}, {"LC_CTYPE", utf8}};
    for (const char *name :
        {"LC_COLLATE", "LC_MESSAGES", "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "LC_ADDRESS",
            "LC_IDENTIFICATION", "LC_MEASUREMENT", "LC_NAME", "LC_PAPER", "LC_TELEPHONE"})
        changes.emplace_back(name, all.toLatin1());
    return changes;
}

void prepare_locale()
{
    // Where the C library has no such locale, Qt finds none either, and rightly says so.
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (utf8 == nullptr)
        return;
    freelocale(utf8);
    change_for_the_lab(utf8_character_type(QProcessEnvironment::systemEnvironment()));
}

} // namespace lab::platform
