// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "packaging/catalogue.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace lab::catalogue {

namespace {

struct Text
{
    const char *key;
    const char *russian;
};

// The //: lines are for the translator.
constexpr Text texts[] = {
    //: The program's name in the menu and the software centre.
    {"name", QT_TRANSLATE_NOOP("Catalogue", "Измерение силы тока амперметром")},
    //: What kind of program it is, shown under its name in some menus.
    {"generic_name", QT_TRANSLATE_NOOP("Catalogue", "Лабораторная работа по физике")},
    //: One line about the program: the menu's tooltip and the software centre's summary.
    {"summary",
        QT_TRANSLATE_NOOP("Catalogue",
            "Лабораторная работа по физике: сила тока в последовательной "
            "цепи")},
    //: Search words of the menu, each followed by a semicolon; keep the semicolons.
    {"menu_keywords",
        QT_TRANSLATE_NOOP("Catalogue",
            "амперметр;сила тока;электрическая цепь;последовательная "
            "цепь;физика;лабораторная работа;")},
    //: First paragraph of the software centre's description.
    {"description_bench",
        QT_TRANSLATE_NOOP("Catalogue",
            "Школьная лабораторная работа по физике. На экране нарисован "
            "стенд с последовательной цепью: аккумулятор, ключ, "
            "штепсельный магазин сопротивлений и амперметр, который можно "
            "поставить в одну из трёх точек цепи.")},
    //: Second paragraph of the software centre's description.
    {"description_task",
        QT_TRANSLATE_NOOP("Catalogue",
            "Ученик вставляет штепсели, замыкает ключ, следит за стрелкой "
            "амперметра и вводит цену деления, показание прибора и предел "
            "измерения, а программа отвечает, правильно ли это. По "
            "заполненной таблице ученик сам делает вывод и сохраняет отчёт "
            "в PDF или печатает его.")},
    //: Who made the program, as the software centre shows it.
    {"developer", QT_TRANSLATE_NOOP("Catalogue", "Авторы программы «Амперметр»")},
    //: A search word of the software centre.
    {"keyword_ammeter", QT_TRANSLATE_NOOP("Catalogue", "амперметр")},
    //: A search word of the software centre.
    {"keyword_current", QT_TRANSLATE_NOOP("Catalogue", "сила тока")},
    //: A search word of the software centre.
    {"keyword_circuit", QT_TRANSLATE_NOOP("Catalogue", "электрическая цепь")},
    //: Caption of a screenshot in the software centre.
    {"shot_splash", QT_TRANSLATE_NOOP("Catalogue", "Заставка лабораторной работы")},
    //: Caption of a screenshot in the software centre.
    {"shot_procedure", QT_TRANSLATE_NOOP("Catalogue", "Ход работы")},
    //: Caption of a screenshot in the software centre.
    {"shot_task1",
        QT_TRANSLATE_NOOP("Catalogue",
            "Задание 1: амперметр между ключом и магазином сопротивлений, "
            "ответ проверен")},
    //: Caption of a screenshot in the software centre.
    {"shot_task2",
        QT_TRANSLATE_NOOP("Catalogue",
            "Задание 2: амперметр между аккумулятором и магазином "
            "сопротивлений")},
    //: Caption of a screenshot in the software centre.
    {"shot_task3",
        QT_TRANSLATE_NOOP("Catalogue", "Задание 3: амперметр между ключом и аккумулятором")},
    //: Caption of a screenshot in the software centre.
    {"shot_report",
        QT_TRANSLATE_NOOP("Catalogue",
            "Отчёт ученика: вывод выбран и проверен, отчёт готов к сохранению в PDF и печати")},
    //: What the release brought, in the software centre.
    {"release_first", QT_TRANSLATE_NOOP("Catalogue", "Первый выпуск.")},
};

const Text *find(const QString &key)
{
    for (const Text &text : texts)
        if (key == QLatin1String(text.key))
            return &text;
    return nullptr;
}

QString xml_escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

const QRegularExpression &placeholder()
{
    static const QRegularExpression pattern(QStringLiteral("@text:([a-z0-9_]+)@"));
    return pattern;
}

} // namespace

std::optional<TsFile> read_ts(const QByteArray &contents)
{
    QXmlStreamReader xml(contents);
    TsFile file;
    QString context, source, translation;
    bool finished = true;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("TS")) {
                file.language = xml.attributes().value(QLatin1String("language")).toString();
            } else if (name == QLatin1String("context")) {
                context.clear();
            } else if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                source.clear();
                translation.clear();
                finished = true;
            } else if (name == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                finished = type.isEmpty();
                // A message with plural forms holds one element for each.
                translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            if (context == QLatin1String("Catalogue") && finished && !translation.isEmpty())
                file.translations.insert(source, translation);
        }
    }
    if (xml.hasError() || file.language.isEmpty())
        return std::nullopt;
    return file;
}

Result fill(Kind kind, const QString &templateText, const Languages &languages)
{
    const QString russian = QStringLiteral("ru");
    const QString english = QStringLiteral("en");
    // A desktop entry's key and value, or a metainfo element alone on its line.
    static const QRegularExpression desktop_line(
        QStringLiteral("^([A-Za-z0-9-]+)=@text:([a-z0-9_]+)@$"));
    static const QRegularExpression xml_line(
        QStringLiteral("^(\\s*)<([a-z_]+)>@text:([a-z0-9_]+)@</\\2>$"));
    const QRegularExpression &line_form = kind == Kind::DesktopEntry ? desktop_line : xml_line;

    QStringList out;
    const QStringList lines = templateText.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!placeholder().match(line).hasMatch()) {
            out << line;
            continue;
        }
        const QRegularExpressionMatch match = line_form.match(line);
        if (!match.hasMatch())
            return {{}, QStringLiteral("a placeholder must stand alone as a value: ") + line};
        const QString key = match.captured(kind == Kind::DesktopEntry ? 2 : 3);
        const Text *text = find(key);
        if (!text)
            return {{}, QStringLiteral("no text is called ") + key};
        const QString source = QString::fromUtf8(text->russian);
        const auto translated
            = [&](const QString &language) { return languages.value(language).value(source); };

        if (kind == Kind::DesktopEntry) {
            const QString entryKey = match.captured(1);
            out << entryKey + QLatin1Char('=') + source;
            for (auto language = languages.cbegin(); language != languages.cend(); ++language)
                if (const QString value = language->value(source); !value.isEmpty())
                    out << QStringLiteral("%1[%2]=%3").arg(entryKey, language.key(), value);
        } else {
            const QString indent = match.captured(1);
            const QString tag = match.captured(2);
            const auto element = [&](const QString &language, const QString &value) {
                const QString lang = language.isEmpty()
                    ? QString()
                    : QStringLiteral(" xml:lang=\"%1\"").arg(language);
                return QStringLiteral("%1<%2%3>%4</%2>").arg(indent, tag, lang, xml_escaped(value));
            };
            const QString untranslated = translated(english);
            out << element({}, untranslated.isEmpty() ? source : untranslated);
            if (!untranslated.isEmpty())
                out << element(russian, source);
            for (auto language = languages.cbegin(); language != languages.cend(); ++language)
                if (language.key() != english)
                    if (const QString value = language->value(source); !value.isEmpty())
                        out << element(language.key(), value);
        }
    }
    return {out.join(QLatin1Char('\n')), {}};
}

} // namespace lab::catalogue
