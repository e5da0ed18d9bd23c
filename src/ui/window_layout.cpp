// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/window_layout.h"

#include "platform/build_mistake.h"
#include "render/bench_drawing.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <array>
#include <cstring>

namespace lab::layout {

namespace {

// The aim asks what the pupil investigates; what is found is the pupil's own conclusion.
const char *const text_a = QT_TRANSLATE_NOOP("LabWindow",
    "Измерить силу тока в разных точках цепи с последовательным соединением элементов и "
    "выяснить, зависит ли она от места включения амперметра.");

// What the bench holds, as the model has it (tested against it). The ammeter's scale is left
// out: its division and limit are what the pupil finds.
const char *const equipment = QT_TRANSLATE_NOOP("LabWindow",
    "Аккумулятор 2 В, ключ, штепсельный магазин сопротивлений (резисторы 1, 2, 2 и 5 Ом), "
    "амперметр, соединительные провода.");

// «Эксперимент», «Отчёт» and «Проверить» repeat the captions of Button2, reportButton and Button6
// in the table below, so a caption that changes there has to change here too. The half division of
// step 7 and the ±0,025 А in the captions of the readings agree for a division of 0.05 А. The
// whole text is also the key of its translation: after any edit the catalogues no longer find it
// and the Russian source is shown until they are updated.
const char *const text_b = QT_TRANSLATE_NOOP("LabWindow",
    "1. На странице «Эксперимент» выберите задание 1 и вставьте в магазин сопротивлений "
    "штепсели, например 1 и 4: вставленный штепсель замыкает свой резистор. Сопротивление "
    "магазина R показано на стенде.\n"
    "2. Замкните ключ (щёлкните по нему на стенде) и дождитесь, когда стрелка амперметра "
    "остановится.\n"
    "3. Определите цену деления и предел измерения амперметра и снимите его показание.\n"
    "4. Введите цену деления, показание и предел измерения и нажмите «Проверить». Показание, "
    "признанное правильным, записывается в таблицу, в строку сопротивления R.\n"
    "5. Не меняя штепселей, выполните задания 2 и 3: в строке таблицы появятся I₁, I₂ и I₃.\n"
    "6. Повторите опыт с другими штепселями: всего два-три разных сопротивления.\n"
    "7. Сделайте вывод: сравните I₁, I₂ и I₃ в заполненной строке с учётом погрешности "
    "амперметра (половина цены деления) и выберите вывод на странице «Отчёт».\n"
    "8. На странице «Отчёт» впишите фамилию, имя и класс, сохраните отчёт в PDF или напечатайте "
    "его.");

// QRgb is 0xAARRGGBB. The opaque FF on top matters twice: it paints without transparency, and it
// keeps each colour different from 0, which in Control::colour means "the window's own". Even
// black would have to be written 0xFF000000.
constexpr QRgb blue = 0xFF0000FF;
constexpr QRgb red = 0xFFFF0000;
constexpr QRgb green = 0xFF008000;
constexpr QRgb title_bar_blue = 0xFF0054E3; // an active title bar's

// clang-format off
constexpr VerdictShown right_answer{QT_TRANSLATE_NOOP("LabWindow", "Правильно"),   green};
// The same red as the crosses of the Mrk_ rows, so the verdict and the marks beside the fields
// match. The text is just marked for translation here; it has to pass through translated() before
// it is shown.
constexpr VerdictShown wrong_answer{QT_TRANSLATE_NOOP("LabWindow", "Неправильно"), red};
// clang-format on

using enum Kind;
using enum Face;

// Made on first use: the needle's and the value label's places come from the bench's tables, for
// the task the bench starts in.
const auto &table()
{
    // The task a newly made bench has. The static array below reads these places once, when it is
    // first built, so the rows keep the starting places whatever task is chosen later.
    const Task start = Bench{}.task();
    // An empty size, because a needle is a picture and takes its size from the image; what counts
    // here is the top left corner.
    const QRect needle_place(needle_zero(start), QSize(0, 0));
    const QRect value_place(value_label_position(start), QSize(26, 29));
    const QRect bench_place(bench_surface_origin, bench_surface_size);
    // Qualified on purpose: "using enum Kind" above brings an enumerator switch_zone into this
    // namespace, and it would hide the function of the same name in lab.
    const QRect switch_place = lab::switch_zone(start);

    // The tables read like the layout they come from: kept out of automatic formatting.
    // clang-format off
    static const std::array controls{
    //  name         parent       kind           left, top, width, height  font    text
        // The button row and the pages.
        Control{"Button1",   "Form1",     button,        {141, 632, 120, 25},  row,    QT_TRANSLATE_NOOP("LabWindow", "Ход работы")},
        Control{"P1",        "Form1",     page,          {0, 0, 992, 617},     none,   nullptr},
        // Splash page
        Control{"Label1",    "P1",        line_label,    {144, 16, 215, 24},   title,  QT_TRANSLATE_NOOP("LabWindow", "Лабораторная работа")},
        Control{"GroupBox2", "P1",        frame,         {8, 104, 977, 385},   none,   nullptr},
        Control{"Shape1",    "GroupBox2", shape,         {80, 8, 244, 246},    none,   nullptr, title_bar_blue},
        Control{"Image1",    "GroupBox2", picture,       {352, 18, 0, 0},      none,   nullptr, 0,
                QT_TRANSLATE_NOOP("LabWindow", "Измерение силы тока амперметром"), Picture::title},
        Control{"Image2",    "GroupBox2", picture,       {85, 13, 0, 0},       none,   nullptr, 0,
                QT_TRANSLATE_NOOP("LabWindow", "Фотография щитового амперметра"), Picture::photograph},
        Control{"Button2",   "Form1",     button,        {277, 632, 120, 25},  row,    QT_TRANSLATE_NOOP("LabWindow", "Эксперимент")},
        Control{"Button3",   "Form1",     button,        {413, 632, 120, 25},  row,    QT_TRANSLATE_NOOP("LabWindow", "Калькулятор")},
        Control{"Button4",   "Form1",     button,        {5, 632, 120, 25},    row,    QT_TRANSLATE_NOOP("LabWindow", "Заставка")},
        Control{"reportButton", "Form1",  button,        {549, 632, 120, 25},  row,    QT_TRANSLATE_NOOP("LabWindow", "Отчёт")},
        Control{"Button5",   "Form1",     button,        {840, 632, 120, 25},  row,    QT_TRANSLATE_NOOP("LabWindow", "Закрыть")},
        // Procedure page; the diagrams lie inside the first text's area, over it.
        Control{"P2",        "Form1",     page,          {0, 0, 992, 617},     none,   nullptr},
        Control{"GroupBox1", "P2",        frame,         {8, 8, 977, 601},     none,   nullptr},
        // The aim and the equipment, each beside its heading, above the diagrams; the procedure
        // under its heading below them.
        Control{"Label7",    "GroupBox1", line_label,    {16, 16, 130, 24},    italic, QT_TRANSLATE_NOOP("LabWindow", "Цель работы:"), blue},
        Control{"Label9",    "GroupBox1", wrapped_label, {166, 18, 803, 46},   text,   text_a},
        Control{"equipmentCaption", "GroupBox1", line_label, {16, 68, 240, 24}, italic, QT_TRANSLATE_NOOP("LabWindow", "Приборы и материалы:"), blue},
        Control{"equipmentText", "GroupBox1", wrapped_label, {262, 70, 707, 46}, text, equipment},
        Control{"Label3",    "GroupBox1", line_label,    {16, 290, 130, 24},   italic, QT_TRANSLATE_NOOP("LabWindow", "Ход работы:"), blue},
        Control{"Label10",   "GroupBox1", wrapped_label, {8, 314, 953, 280},   text,   text_b},
        // Named by the window after their tasks.
        Control{"Image3",    "GroupBox1", picture,       {16, 120, 0, 0},      none,   nullptr, 0, nullptr, Picture::diagram_task1},
        Control{"Image4",    "GroupBox1", picture,       {320, 120, 0, 0},     none,   nullptr, 0, nullptr, Picture::diagram_task2},
        Control{"Image5",    "GroupBox1", picture,       {624, 120, 0, 0},     none,   nullptr, 0, nullptr, Picture::diagram_task3},
        // Experiment page: the bench, bottom to top.
        Control{"P3",        "Form1",     raised_page,   {0, 0, 992, 617},     none,   nullptr},
        Control{"GroupBox3", "P3",        frame,         {8, 8, 657, 490},     none,   nullptr},
        Control{"Img_osn",   "GroupBox3", bench,         bench_place,          none,   nullptr, 0,
                QT_TRANSLATE_NOOP("LabWindow", "Лабораторный стенд: источник тока, ключ, магазин сопротивлений и амперметр")},
        Control{"Img_vkl",   "GroupBox3", switch_zone,   switch_place,         none,   nullptr, 0,
                QT_TRANSLATE_NOOP("LabWindow", "Выключатель питания")},
        Control{"Img_str",   "GroupBox3", needle,        needle_place,         none,   nullptr, 0,
                QT_TRANSLATE_NOOP("LabWindow", "Стрелка амперметра"), Picture::needle},
        Control{"Lbl_Rm",    "GroupBox3", value_label,   value_place,          value,  "10", red},
        // Raised from the layout's 256 to make room for the table's caption.
        Control{"Img_shema", "P3",        surface,       {680, 240, 293, 165}, none,   nullptr},
        // Experiment page: the answers.
        Control{"GroupBox4", "P3",        frame,         {8, 504, 977, 105},   none,   nullptr},
        Control{"Button6",   "GroupBox4", button,        {568, 14, 120, 26},   answer, QT_TRANSLATE_NOOP("LabWindow", "Проверить")},
        Control{"Button7",   "GroupBox4", button,        {568, 46, 120, 26},   answer, QT_TRANSLATE_NOOP("LabWindow", "Сброс")},
        Control{"Ed_cen",    "GroupBox4", field,         {304, 7, 49, 26},     answer, "0", 0,
                QT_TRANSLATE_NOOP("LabWindow", "Цена деления амперметра, А/дел")},
        Control{"Ed_pok",    "GroupBox4", field,         {304, 39, 49, 26},    answer, "0", 0,
                QT_TRANSLATE_NOOP("LabWindow", "Текущее показание амперметра, А")},
        Control{"Ed_pred",   "GroupBox4", field,         {304, 71, 49, 26},    answer, "0", 0,
                QT_TRANSLATE_NOOP("LabWindow", "Предел измерения амперметра, А")},
        Control{"Label13",   "GroupBox4", line_label,    {6, 12, 222, 18},     answer, QT_TRANSLATE_NOOP("LabWindow", "Цена деления амперметра:")},
        Control{"Label2",    "GroupBox4", line_label,    {6, 44, 267, 18},     answer, QT_TRANSLATE_NOOP("LabWindow", "Текущее показание амперметра:")},
        Control{"Label4",    "GroupBox4", line_label,    {6, 76, 260, 18},     answer, QT_TRANSLATE_NOOP("LabWindow", "Предел измерения амперметра:")},
        // The units in the Cyrillic А.
        Control{"Label5",    "GroupBox4", line_label,    {365, 12, 45, 18},    answer, QT_TRANSLATE_NOOP("LabWindow", "А/дел")},
        Control{"Label22",   "GroupBox4", line_label,    {365, 44, 12, 18},    answer, QT_TRANSLATE_NOOP("LabWindow", "А")},
        Control{"Label6",    "GroupBox4", line_label,    {365, 76, 12, 18},    answer, QT_TRANSLATE_NOOP("LabWindow", "А")},
        // Empty until an answer is judged.
        Control{"Lbl_prav",  "GroupBox4", line_label,    {445, 12, 89, 18},    answer, nullptr},
        // Beside each field's unit, shown while its answer is judged wrong.
        Control{"Mrk_cen",   "GroupBox4", mark,          {416, 11, 18, 18},    none,   nullptr, red,
                QT_TRANSLATE_NOOP("LabWindow", "Неверно: цена деления")},
        Control{"Mrk_pok",   "GroupBox4", mark,          {416, 43, 18, 18},    none,   nullptr, red,
                QT_TRANSLATE_NOOP("LabWindow", "Неверно: показание")},
        Control{"Mrk_pred",  "GroupBox4", mark,          {416, 75, 18, 18},    none,   nullptr, red,
                QT_TRANSLATE_NOOP("LabWindow", "Неверно: предел измерения")},
        // The table's conclusion, once a row holds every task.
        Control{"Lbl_vyvod", "GroupBox4", wrapped_label, {704, 8, 266, 90},    answer, nullptr, blue},
        // Experiment page: plugs, then tasks.
        Control{"Label8",    "P3",        wrapped_label, {669, 116, 300, 29},  answer, QT_TRANSLATE_NOOP("LabWindow", "Установка сопротивления")},
        Control{"CheckBox1", "P3",        plug_box,      {672, 144, 121, 17},  answer, QT_TRANSLATE_NOOP("LabWindow", "штепсель 1")},
        Control{"CheckBox2", "P3",        plug_box,      {672, 168, 121, 17},  answer, QT_TRANSLATE_NOOP("LabWindow", "штепсель 2")},
        Control{"CheckBox3", "P3",        plug_box,      {672, 192, 121, 17},  answer, QT_TRANSLATE_NOOP("LabWindow", "штепсель 3")},
        Control{"CheckBox4", "P3",        plug_box,      {672, 216, 121, 17},  answer, QT_TRANSLATE_NOOP("LabWindow", "штепсель 4")},
        Control{"Button8",   "P3",        button,        {672, 16, 121, 25},   answer, QT_TRANSLATE_NOOP("LabWindow", "задание 1")},
        Control{"Button9",   "P3",        button,        {672, 48, 121, 25},   answer, QT_TRANSLATE_NOOP("LabWindow", "задание 2")},
        Control{"Button10",  "P3",        button,        {672, 80, 121, 25},   answer, QT_TRANSLATE_NOOP("LabWindow", "задание 3")},
        // Experiment page: the readings judged right, below the diagram.
        Control{"readingsCaption", "P3",  line_label,    {672, 406, 313, 18},  grid_head, QT_TRANSLATE_NOOP("LabWindow", "Погрешность показаний ±0,025 А")},
        Control{"Tbl_izm",   "P3",        readings,      {672, 426, 313, 74},  grid,   nullptr, 0,
                QT_TRANSLATE_NOOP("LabWindow", "Таблица показаний амперметра, погрешность ±0,025 А")},
    };
    // clang-format on
    return controls;
}

// clang-format off
constexpr std::array task_rows{
//  task                        button      diagram   column
    TaskControls{Task::first,   "Button8",  "Image3", QT_TRANSLATE_NOOP("LabWindow", "I₁, А")},
    TaskControls{Task::second,  "Button9",  "Image4", QT_TRANSLATE_NOOP("LabWindow", "I₂, А")},
    TaskControls{Task::third,   "Button10", "Image5", QT_TRANSLATE_NOOP("LabWindow", "I₃, А")},
};

// The rows follow all_answers, which answer_controls_mistakes() compares index by index. The three
// controls of a row stand on one line of GroupBox4: Ed_pok has its top at 39, Mrk_pok at 43 and
// Label2 at 44, with 32 pixels from one line to the next. The label numbers do not follow that
// order, so match them by place and text.
constexpr std::array answer_rows{
//  answer                           field      mark        named in a message, spoken unit, named in a verdict, prompt
    AnswerControls{Answer::division, "Ed_cen",  "Mrk_cen",  QT_TRANSLATE_NOOP("LabWindow", "Цена деления амперметра"),
                   QT_TRANSLATE_NOOP("LabWindow", "в амперах на деление"), QT_TRANSLATE_NOOP("LabWindow", "цена деления"), "Label13"},
    AnswerControls{Answer::reading,  "Ed_pok",  "Mrk_pok",  QT_TRANSLATE_NOOP("LabWindow", "Текущее показание амперметра"),
                   QT_TRANSLATE_NOOP("LabWindow", "в амперах"), QT_TRANSLATE_NOOP("LabWindow", "показание"), "Label2"},
    AnswerControls{Answer::limit,    "Ed_pred", "Mrk_pred", QT_TRANSLATE_NOOP("LabWindow", "Предел измерения амперметра"),
                   QT_TRANSLATE_NOOP("LabWindow", "в амперах"), QT_TRANSLATE_NOOP("LabWindow", "предел измерения"), "Label4"},
};

// In the order of all_plugs; a row moved or left out is reported by plug_controls_mistakes() on
// the first call of plug_controls().
constexpr std::array plug_rows{
    PlugControls{Plug::first,  "CheckBox1"},
    PlugControls{Plug::second, "CheckBox2"},
    PlugControls{Plug::third,  "CheckBox3"},
    PlugControls{Plug::fourth, "CheckBox4"},
};
// clang-format on

// clang-format off
constexpr std::array tab_rows{
    // Experiment page: choose the task, set the box and switch on, read and answer.
    "Button8", "Button9", "Button10",
    "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
    "Img_vkl", "Img_str",
    "Ed_cen", "Ed_pok", "Ed_pred",
    "Button6", "Button7",
    "Tbl_izm",
    // The report page's own stops come here (ReportPage::tabStops()).
    // The button row, left to right.
    "Button4", "Button1", "Button2", "Button3", "reportButton", "Button5",
};
// clang-format on

const Control *named(std::span<const Control> controls, const char *name)
{
    // Compares the characters, since equal literals need not share an address. Rows without a name
    // are passed over, because strcmp must not get a null; for the same reason the caller's name
    // must not be null. Of two controls with one name the first is found.
    const auto found = std::find_if(controls.begin(), controls.end(),
        [name](const Control &c) { return c.name != nullptr && std::strcmp(c.name, name) == 0; });
    // The pointer leads into the caller's span and lives as long as the table behind it; for
    // table() that is the whole run of the program.
    return found == controls.end() ? nullptr : &*found;
}

// The task as the mistake messages name it.
QString task_text(Task task)
{
    return QString::fromStdString(task_name(task));
}

} // namespace

// Gathers every mistake instead of ending at the first, so one failed start shows them all. Rows
// and controls are parameters, so it can judge any pair of tables, not just the ones of this file.
// The column of tasks is judged as a whole first, then each row's button and diagram.
QStringList task_controls_mistakes(
    std::span<const TaskControls> rows, std::span<const Control> controls)
{
    // The tasks alone, in row order: task_column_mistakes() judges them without knowing anything
    // of buttons or diagrams.
    std::vector<Task> column;
    for (const TaskControls &row : rows)
        column.push_back(row.task);
    QStringList mistakes;
    for (const std::string &mistake : task_column_mistakes(column))
        mistakes << QString::fromStdString(mistake);

    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TaskControls &row = rows[r];
        const QString task = task_text(row.task);
        const Control *button = named(controls, row.button);
        // A name that is missing from the layout and a name that belongs to another kind of
        // control give the same message.
        if (button == nullptr || button->kind != Kind::button)
            mistakes << QStringLiteral("%1: its button %2 is no button of the layout")
                            .arg(task, QString::fromUtf8(row.button));
        // Looks back at the earlier rows alone, so a pair is reported once: if the first and third
        // rows shared a button, nothing would be said at r = 0 and one message would come at r =
        // 2.
        for (std::size_t other = 0; other < r; ++other) {
            if (std::strcmp(rows[other].button, row.button) == 0)
                mistakes << QStringLiteral("%1 and %2 share the button %3")
                                .arg(task_text(rows[other].task), task,
                                    QString::fromUtf8(row.button));
        }
        // task_layout() is asked just for tasks in all_tasks. The button of an unlisted task has
        // been checked by now, so nothing but the diagram check is skipped.
        if (std::find(all_tasks.begin(), all_tasks.end(), row.task) == all_tasks.end())
            continue;
        const Picture shown = task_layout(row.task).diagram;
        const Control *diagram = named(controls, row.diagram);
        // image is an optional, and an empty one compares unequal to any picture, so a picture row
        // without an image is reported here as well. With task_rows, the first task needs Image3
        // to show the diagram that task_layout() gives for it.
        if (diagram == nullptr || diagram->kind != Kind::picture || diagram->image != shown)
            mistakes << QStringLiteral("%1: its diagram %2 is no picture of %3 in the layout")
                            .arg(task, QString::fromUtf8(row.diagram),
                                QString::fromUtf8(picture_info(shown).name));
    }
    return mistakes;
}

std::span<const TaskControls> task_controls()
{
    // The static's initialiser is the point, not its value: the language runs it once, on the
    // first call, even when several threads arrive together. It reads table() and not window(), so
    // the layout's own check is not part of this one.
    [[maybe_unused]] static const bool checked = [] {
        stop_on_mistakes("the window's task controls", task_controls_mistakes(task_rows, table()));
        return true;
    }();
    // The span views a constexpr array at namespace scope, so callers may keep it.
    return task_rows;
}

// tab_order_mistakes() relies on this in both directions: a kind listed here must have each of its
// named controls in the tab order, and a kind not listed must have none there.
bool takes_focus(Kind kind)
{
    switch (kind) {
    case Kind::button:
    case Kind::plug_box:
    case Kind::switch_zone:
    case Kind::needle:
    case Kind::field:
    case Kind::readings: return true;
    // A new kind lands here and counts as taking no focus. If its controls should be reached with
    // Tab, add it above, or the start stops as soon as one of them is put into tab_rows.
    default: return false;
    }
}

// Two passes, one for each direction. The first goes through the order and looks for unknown,
// unfocusable and repeated names; the second goes through the layout and looks for focusable
// controls that were forgotten. With the present tables both sides come to 21 names.
QStringList tab_order_mistakes(
    std::span<const char *const> order, std::span<const Control> controls)
{
    QStringList mistakes;
    // Searches the first "before" entries of the order. Given the current position it finds
    // earlier repeats; given order.size() it searches the whole order.
    const auto listed = [&](const char *name, std::size_t before) {
        return std::any_of(order.begin(), order.begin() + std::ptrdiff_t(before),
            [name](const char *n) { return std::strcmp(n, name) == 0; });
    };
    for (std::size_t at = 0; at < order.size(); ++at) {
        const QString name = QString::fromUtf8(order[at]);
        const Control *control = named(controls, order[at]);
        if (control == nullptr)
            mistakes << QStringLiteral("%1 in the tab order is no control of the layout").arg(name);
        else if (!takes_focus(control->kind))
            mistakes << QStringLiteral("%1 in the tab order takes no focus").arg(name);
        // A name is compared with the entries ahead of it, so its first place is accepted and each
        // further one reported: a name at positions 3 and 7 gives one message, at 7.
        if (listed(order[at], at))
            mistakes << QStringLiteral("%1 twice in the tab order").arg(name);
    }
    for (const Control &c : controls) {
        // The name is tested before listed() uses it, since that hands it to strcmp. Nameless rows
        // are reported by layout_mistakes().
        if (c.name != nullptr && takes_focus(c.kind) && !listed(c.name, order.size()))
            mistakes << QStringLiteral("%1 takes the focus and has no place in the tab order")
                            .arg(QString::fromUtf8(c.name));
    }
    return mistakes;
}

std::span<const char *const> tab_order()
{
    // Runs once, on the first call. A button added to table() without a place in tab_rows stops
    // the program here, not when the layout itself is checked.
    [[maybe_unused]] static const bool checked = [] {
        stop_on_mistakes("the window's tab order", tab_order_mistakes(tab_rows, table()));
        return true;
    }();
    return tab_rows;
}

// A const at namespace scope would be private to this source; the extern declaration in the header
// is what lets other sources link to it. The text is the untranslated source, so whoever shows it
// passes it through translated().
const char *const default_credits = QT_TRANSLATE_NOOP("LabWindow", "школьный физический практикум");

// Heads the first column alone; the captions of the other columns come from the column member of
// task_rows. Untranslated, like those.
const char *const readings_resistance_caption = QT_TRANSLATE_NOOP("LabWindow", "R, Ом");

// Judges each row by its place, its field, its mark and its prompt, and goes on after a mistake,
// so one row can give several messages.
QStringList answer_controls_mistakes(
    std::span<const AnswerControls> rows, std::span<const Control> controls)
{
    QStringList mistakes;
    // A wrong number of rows does not end the check: the rows that are there are still examined.
    if (rows.size() != answer_count)
        mistakes << QStringLiteral("%1 rows for %2 answers").arg(rows.size()).arg(answer_count);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const AnswerControls &row = rows[r];
        const QString name = QString::fromUtf8(row.field);
        // The bound comes first because all_answers must not be read past its end when there are
        // too many rows; the count above has reported those already.
        if (r < answer_count && row.answer != all_answers[r])
            mistakes << QStringLiteral("the row of %1 is out of the answers' order").arg(name);
        const Control *field = named(controls, row.field);
        if (field == nullptr || field->kind != Kind::field)
            mistakes << QStringLiteral("%1 is no answer field of the layout").arg(name);
        const Control *mark = named(controls, row.mark);
        // The order of the tests matters: both pointers are known to be set before the parents are
        // compared. A missing field therefore brings a second message about its mark, as there is
        // nothing for the mark to be beside. "Beside" means having the same parent, as Ed_cen and
        // Mrk_cen both have GroupBox4; the distance is not checked.
        if (mark == nullptr || mark->kind != Kind::mark || field == nullptr
            || std::strcmp(mark->parent, field->parent) != 0)
            mistakes << QStringLiteral("%1: its mark %2 is no mark beside it in the layout")
                            .arg(name, QString::fromUtf8(row.mark));
        // named() must not be given a null name, so a row without a prompt skips the search.
        const Control *prompt = row.prompt ? named(controls, row.prompt) : nullptr;
        // The member defaults to null, so a row that leaves the prompt out still compiles; this is
        // where it is noticed.
        if (row.prompt == nullptr)
            mistakes << QStringLiteral("%1 has no prompt").arg(name);
        else if (prompt == nullptr || prompt->kind != Kind::line_label)
            mistakes << QStringLiteral("%1: its prompt %2 is no label of the layout")
                            .arg(name, QString::fromUtf8(row.prompt));
    }
    return mistakes;
}

// Built like answer_controls_mistakes(), with one check more: two plugs must not share a box.
QStringList plug_controls_mistakes(
    std::span<const PlugControls> rows, std::span<const Control> controls)
{
    QStringList mistakes;
    if (rows.size() != plug_count)
        mistakes << QStringLiteral("%1 rows for %2 plugs").arg(rows.size()).arg(plug_count);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QString name = QString::fromUtf8(rows[r].box);
        // Compared by index, so swapping two rows gives two messages, one for each row out of
        // place. The bound keeps surplus rows from reading past all_plugs.
        if (r < plug_count && rows[r].plug != all_plugs[r])
            mistakes << QStringLiteral("the row of %1 is out of the plugs' order").arg(name);
        const Control *box = named(controls, rows[r].box);
        if (box == nullptr || box->kind != Kind::plug_box)
            mistakes << QStringLiteral("%1 is no plug box of the layout").arg(name);
        // Each pair is reported once, at its later row, and the numbers in the message count from
        // 1: indices 0 and 3 read "rows 1 and 4".
        for (std::size_t before = 0; before < r; ++before) {
            if (std::strcmp(rows[before].box, rows[r].box) == 0)
                mistakes << QStringLiteral("rows %1 and %2 share the box %3")
                                .arg(before + 1)
                                .arg(r + 1)
                                .arg(name);
        }
    }
    return mistakes;
}

std::span<const PlugControls> plug_controls()
{
    // Checked once, before the first caller gets the rows, so callers can look up the boxes by
    // name without testing for a missing one.
    [[maybe_unused]] static const bool checked = [] {
        stop_on_mistakes("the window's plug controls", plug_controls_mistakes(plug_rows, table()));
        return true;
    }();
    return plug_rows;
}

std::span<const AnswerControls> answer_controls()
{
    // As for the plugs: the first call pays for the check, and later calls just return the rows.
    [[maybe_unused]] static const bool checked = [] {
        stop_on_mistakes(
            "the window's answer controls", answer_controls_mistakes(answer_rows, table()));
        return true;
    }();
    return answer_rows;
}

// The context has to be the "LabWindow" of the QT_TRANSLATE_NOOP marks, or no entry is found.
// Without an entry Qt gives back the source text, which is how the Russian interface gets its
// words. A null text, such as that of Lbl_prav, becomes an empty string. The lookup happens at
// each call, so a string fetched before a translator is installed stays in Russian.
QString translated(const char *text)
{
    return text == nullptr ? QString() : QCoreApplication::translate("LabWindow", text);
}

// Uses the same constant as Label9, so the report and the procedure page cannot come to state
// different aims.
QString goal_text()
{
    return translated(text_a);
}

// Shares its constant with the equipmentText row in the same way.
QString equipment_text()
{
    return translated(equipment);
}

// Goes through the rows in creation order and keeps the names made so far, so one list serves both
// the check for repeated names and the check of parents. The first page is looked for separately
// at the end.
QStringList layout_mistakes(std::span<const Control> controls)
{
    QStringList mistakes;
    // Starts with the window itself: that makes "Form1" a valid parent for the first rows, and a
    // control that took this name would be reported as a repeat.
    std::vector<const char *> made{window_name};
    // A null name counts as not made, so a control without a parent is reported below and never
    // reaches strcmp.
    const auto madeBefore = [&](const char *name) {
        return name != nullptr && std::any_of(made.begin(), made.end(), [name](const char *m) {
            return std::strcmp(m, name) == 0;
        });
    };
    for (std::size_t row = 0; row < controls.size(); ++row) {
        const Control &c = controls[row];
        // Such a row can be told by its number alone, counted from 1. It is not added to the made
        // names, and its other members are not examined.
        if (c.name == nullptr || *c.name == '\0') {
            mistakes << QStringLiteral("row %1 has no name").arg(row + 1);
            continue;
        }
        const QString name = QString::fromUtf8(c.name);
        if (madeBefore(c.name))
            mistakes << QStringLiteral("two controls named %1").arg(name);
        // The parent must stand earlier in the table. This is also what lets in_window() and
        // on_later_page() climb from parent to parent without a bound: each step goes to an
        // earlier row, so the chain cannot circle and ends at the window.
        if (!madeBefore(c.parent))
            mistakes << QStringLiteral("%1: its parent %2 is no control made before it")
                            .arg(name, QString::fromUtf8(c.parent ? c.parent : "(none)"));
        if ((c.kind == Kind::picture || c.kind == Kind::needle) && !c.image)
            mistakes << QStringLiteral("%1: a picture that names no picture").arg(name);
        // Added after the checks, not before: otherwise a control would count as a repeat of
        // itself, and one naming itself as its parent would pass.
        made.push_back(c.name);
    }
    // Depends on no order, so it is asked of the whole table. The name alone is not enough: the
    // first page must lie directly on the window and be one of the two page kinds, which is how
    // on_later_page() recognises a page.
    const bool firstPage = std::any_of(controls.begin(), controls.end(), [](const Control &c) {
        return c.name != nullptr && std::strcmp(c.name, first_page) == 0 && c.parent != nullptr
            && std::strcmp(c.parent, window_name) == 0
            && (c.kind == Kind::page || c.kind == Kind::raised_page);
    });
    if (!firstPage)
        mistakes << QStringLiteral("the first page %1 is no page of the window")
                        .arg(QLatin1String(first_page));
    return mistakes;
}

std::span<const Control> window()
{
    // Once, before any control is made from it.
    [[maybe_unused]] static const bool checked = [] {
        // The check gets table() as an argument and searches it directly. It must not go through
        // control() or window(): that would enter this initialiser again while it is still
        // running, which the language leaves undefined.
        stop_on_mistakes("the window's layout", layout_mistakes(table()));
        return true;
    }();
    return table();
}

// Goes through window(), so even the first lookup by name comes after the layout check. The
// reference is to a row of the static table and stays valid. The search is linear.
const Control &control(const char *name)
{
    if (const Control *found = named(window(), name))
        return *found;
    // No return follows, so this call must not come back: there is no control to refer to.
    stop_on_build_mistake(
        QStringLiteral("no control named %1 in the window's layout").arg(QString::fromUtf8(name)));
}

// Climbs from the row to the page that holds it and compares that page's name with first_page.
// Ed_cen goes to GroupBox4, then to P3, a page on the window other than P1: true. Label1 lies on
// P1: false.
bool on_later_page(const Control &row)
{
    // Stops at a row lying on the window itself. A page or a button of the bottom row is there
    // from the start, so the loop body does not run for it.
    for (const Control *c = &row; std::strcmp(c->parent, window_name) != 0;) {
        const Control &parent = control(c->parent);
        // Both conditions are needed: GroupBox4 is a frame whose parent is P3, so it is climbed
        // past, while P3 has the window as its parent and is a raised page.
        const bool page = std::strcmp(parent.parent, window_name) == 0
            && (parent.kind == Kind::page || parent.kind == Kind::raised_page);
        if (page)
            return std::strcmp(parent.name, first_page) != 0;
        // Keeping the address is sound because control() returns a row of the static table, not a
        // temporary.
        c = &parent;
    }
    return false;
}

// Looks the face up by its number in a table that is checked while compiling, so a face that has
// no row is a compile error instead of a read past the end.
QFont font(Face face)
{
    struct Typeface
    {
        // Read by the static_assert alone, to prove that each row stands at the index of its face.
        Face face;
        const char *family;
        // Pixels rather than points: the places in the layout are in pixels too, so the text keeps
        // its proportion to them whatever the screen's resolution.
        int pixels;
        bool bold;
        bool italic;
    };
    // clang-format off
    static constexpr Typeface faces[]{
    //  face    family           pixels bold   italic
        {none,   "MS Sans Serif", 11,    false, false}, // the window's own
        {row,    "Arial",         16,    false, false},
        {title,  "Arial",         21,    false, false},
        {italic, "Arial",         21,    false, true},
        {text,   "Arial",         19,    false, false},
        {answer, "Arial",         16,    true,  true},
        {value,  "Arial",         24,    true,  false},
        {grid,   "Arial",         14,    false, false},
        {grid_head, "Arial",      14,    true,  false},
    };
    // clang-format on
    static_assert(
        [] {
            // Row i must describe the face numbered i; two rows exchanged would otherwise give two
            // kinds of text each other's font.
            for (std::size_t i = 0; i < std::size(faces); ++i) {
                if (static_cast<std::size_t>(faces[i].face) != i)
                    return false;
            }
            // grid_head is number 8, so nine rows are expected. This counts on grid_head being the
            // last of Face: a face added after it needs this line changed as well, or the missing
            // row goes unnoticed.
            return std::size(faces) == static_cast<std::size_t>(grid_head) + 1;
        }(),
        "every face once, in order");
    // For example, answer is number 5 and gives Arial, 16 pixels, bold and italic.
    const Typeface &typeface = faces[static_cast<std::size_t>(face)];
    // The family is a request: where it is not installed Qt picks a substitute, so the widths of
    // texts can differ between systems.
    QFont font(QString::fromLatin1(typeface.family));
    font.setPixelSize(typeface.pixels);
    font.setBold(typeface.bold);
    font.setItalic(typeface.italic);
    return font;
}

// Returns one of two constants, so the reference can be kept. Its text is still the source text,
// for translated() to turn into the language shown.
const VerdictShown &verdict_shown(bool correct)
{
    return correct ? right_answer : wrong_answer;
}

// Each place in the table is relative to the parent, so the offsets of all the parents are added
// up. Mrk_pok lies at (416, 43) in GroupBox4, which lies at (8, 504) in P3, which lies at (0, 0):
// the result is (424, 547), still 18 by 18.
QRect in_window(const Control &c)
{
    QRect area = c.geometry;
    // A control directly on the window leaves the loop at once and keeps its own place. The window
    // has no row in the table, so the climb has to end before its name is looked up.
    for (const char *parent = c.parent; std::strcmp(parent, window_name) != 0;) {
        const Control &above = control(parent);
        // Moves the rectangle without resizing it. A picture therefore keeps the size 0 by 0 of
        // its row, and its real size has to come from the image.
        area.translate(above.geometry.topLeft());
        parent = above.parent;
    }
    return area;
}

} // namespace lab::layout
