// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/answer_check.h"
#include "model/circuit.h"
#include "render/pictures.h"

#include <QFont>
#include <QRect>
#include <QRgb>
#include <QStringList>
#include <optional>
#include <span>

// The window's layout as data: every control with its parent, kind, place, font and text, in the
// order the controls are made, and the order Tab walks them.
namespace lab::layout {

// The window's client area; the controls below lie in it.
inline constexpr QSize window_size{992, 669};
// The window's own name, the parent of the controls that lie on it directly.
inline constexpr char window_name[] = "Form1";

enum class Kind {
    page,          // a flat panel filling the window above the button row
    raised_page,   // the same with a raised bevel
    frame,         // a frame without caption
    shape,         // a white rectangle with a thin outline
    picture,       // a picture of the set, at its own size
    needle,        // the ammeter's needle: a picture that takes the focus, for screen readers
    bench,         // the bench, painted from its state
    surface,       // a drawing surface, redrawn by the window
    switch_zone,   // the invisible click zone over the drawn switch
    label,         // a label at its place and size
    line_label,    // a one-line label, widened when its text needs it
    wrapped_label, // a label whose text wraps inside its place
    value_label,   // a label sized to its text
    button,
    plug_box,
    field,    // an answer field with the decimal entry filter
    mark,     // the cross beside an answer judged wrong, in the row's colour
    readings, // the table of readings judged right
};

enum class Face {
    none,      // the window's font
    row,       // Arial 16
    title,     // Arial 21
    italic,    // Arial 21 italic
    text,      // Arial 19
    answer,    // Arial 16 bold italic
    value,     // Arial 24 bold
    grid,      // Arial 14, the table of readings
    grid_head, // Arial 14 bold, its column captions
};

struct Control
{
    const char *name;   // the layout's name, also the object name
    const char *parent; // the window or a control made before it
    Kind kind;
    QRect geometry; // left, top, width, height in the parent; a picture's size is its own
    Face face;
    const char *text;             // caption, text or picture name, UTF-8; may be null
    QRgb colour = 0;              // text colour other than the window's, or 0; a shape's outline
                                  // and a mark's cross take it too
    const char *spoken = nullptr; // the name a screen reader says, when the text is not it
    std::optional<Picture> image = std::nullopt; // what a picture shows
};

// Every control of the window, in creation order. Checked on first use: a mistake stops the start
// (platform/build_mistake.h).
std::span<const Control> window();

// What is wrong with a layout, each mistake naming its control: two controls of one name, a
// parent that is not the window or a control made before, a picture that names no picture.
// Nothing when the layout is sound.
QStringList layout_mistakes(std::span<const Control> controls);

// What the window shows of a task, by the layout's names: its button on the experiment page, its
// circuit diagram on the procedure page and its column in the table of readings.
struct TaskControls
{
    Task task;
    const char *button;
    const char *diagram;
    const char *column; // the task's column caption in the table of readings, UTF-8
};

// One row for each task, in the order of the tasks. Checked on first use, against the layout and
// the bench drawing's task table: a mistake stops the start.
std::span<const TaskControls> task_controls();

// What is wrong with the task controls for a layout, each mistake naming its task: a task without
// its row, a button that is no button of the layout or is another task's, a diagram that is not
// the picture of the task's diagram. Nothing when they are sound.
QStringList task_controls_mistakes(
    std::span<const TaskControls> rows, std::span<const Control> controls);

// The controls that take the focus, by the layout's names, in the order Tab walks them (Shift+Tab
// the other way, round again from either end): on the experiment page as the pupil works it,
// task, plugs, switch, answers, the check and the table, then the button row as it stands on the
// screen, left to right. Checked on first use against the layout: a mistake stops the start.
std::span<const char *const> tab_order();

// What is wrong with a tab order for a layout, each mistake naming its control: a name that is
// no control of the layout or one that takes no focus, a control named twice, a control that
// takes the focus (a button, a plug box, the switch zone, a field, the table) and is not named.
// Nothing when it is sound.
QStringList tab_order_mistakes(
    std::span<const char *const> order, std::span<const Control> controls);

// Whether a control of that kind takes the focus, with Tab and with a click.
bool takes_focus(Kind kind);

// The control of that name; a name not in the table stops the start.
const Control &control(const char *name);

// The page the window shows first. The others are built after the first frame.
inline constexpr char first_page[] = "P1";

// Whether a row lies on a page other than the first one (a page itself lies on none).
bool on_later_page(const Control &control);

QFont font(Face face);

// The credits in the window's caption when the build gives none of its own, UTF-8.
extern const char *const default_credits;

// The table of readings: its first column, the box resistance, is this wide; the tasks' columns
// share the rest. Rows are this high.
// How far the needle's focus ring stands off the needle, which it must not hide.
inline constexpr int needle_focus_margin = 3;
inline constexpr int readings_resistance_width = 61;
inline constexpr int readings_row_height = 17;
// The first column's caption, UTF-8.
extern const char *const readings_resistance_caption;

// The answer fields with their prompts and wrong-answer marks, by the layout's names, in the
// order of the answers.
struct AnswerControls
{
    Answer answer;
    const char *field;
    const char *mark;
    const char *named;            // how a message names the field, UTF-8
    const char *unit;             // the unit after the field as a screen reader says it, UTF-8
    const char *wrong;            // how a verdict names the answer when it is wrong, UTF-8
    const char *prompt = nullptr; // the label before the field
};
// One row for each answer, in their order, checked on first use against the layout.
std::span<const AnswerControls> answer_controls();
// What is wrong with the answer controls for a layout: a row out of the answers' order, a field
// that is no answer field, a mark that is no mark beside its field. Nothing when they are sound.
QStringList answer_controls_mistakes(
    std::span<const AnswerControls> rows, std::span<const Control> controls);

// How many characters an answer field holds: any value read off the scale, with room to spare,
// and no more, so that the field's undo history stays small.
inline constexpr int answer_length = 16;

// The plug boxes by the layout's names, in the order of the plugs.
struct PlugControls
{
    Plug plug;
    const char *box;
};
// One row for each plug, in their order, checked on first use against the layout.
std::span<const PlugControls> plug_controls();
// What is wrong with the plug controls for a layout: a row out of the plugs' order, a box that
// is no plug box of the layout. Nothing when they are sound.
QStringList plug_controls_mistakes(
    std::span<const PlugControls> rows, std::span<const Control> controls);

// What the verdict label shows for an answer judged right, or wrong.
struct VerdictShown
{
    const char *text; // UTF-8, translated as the table's texts are
    QRgb colour;
};
const VerdictShown &verdict_shown(bool correct);

// A text of the table in the language of the installed translation (the window's context).
QString translated(const char *text);

// The procedure page's aim and its list of equipment, translated, for the report to print.
QString goal_text();
QString equipment_text();

// Where a control lies in the window's client area.
QRect in_window(const Control &control);

} // namespace lab::layout
