// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/answer_check.h"
#include "model/readings.h"
#include "render/bench_drawing.h"
#include "tasks.h"
#include "ui/controls.h"
#include "ui/filtered_edit.h"
#include "ui/lab_window.h"
#include "ui/needle_driver.h"
#include "ui/readings_view.h"
#include "ui/report_page.h"
#include "ui/window_layout.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <array>
#include <memory>
#include <string>

namespace lab::test {

// A control of the window by its layout name, which is its object name; a name the window
// lacks fails the test that asks.
template<typename Widget = QWidget>
Widget *control(const QWidget &window, const char *name)
{
    Widget *found = window.findChild<Widget *>(QLatin1String(name));
    if (found == nullptr)
        QTest::qFail(qPrintable(QStringLiteral("the window has no %1 of the kind asked for")
                             .arg(QLatin1String(name))),
            __FILE__, __LINE__);
    return found;
}

inline QPushButton *taskButton(const QWidget &window, Task task)
{
    return control<QPushButton>(
        window, layout::task_controls()[static_cast<std::size_t>(task)].button);
}

inline PlugBox *plugBox(const QWidget &window, Plug plug)
{
    return control<PlugBox>(window, layout::plug_controls()[static_cast<std::size_t>(plug)].box);
}

inline FilteredEdit *answerField(const QWidget &window, Answer answer)
{
    return control<FilteredEdit>(
        window, layout::answer_controls()[static_cast<std::size_t>(answer)].field);
}

inline WrongMark *answerMark(const QWidget &window, Answer answer)
{
    return control<WrongMark>(
        window, layout::answer_controls()[static_cast<std::size_t>(answer)].mark);
}

// Where the needle must come to rest, in the bench frame: its task's zero, plus the deflection
// with the switch closed.
inline int restLeft(const Bench &bench)
{
    return needle_zero(bench.task()).x() + bench.needle_rest();
}

// The lab window on its experiment page, as a pupil finds it after "Эксперимент".
inline std::unique_ptr<LabWindow> experimentPage(int stepMs = 2)
{
    auto form = std::make_unique<LabWindow>(WindowOptions{.stepMs = stepMs});
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    QTest::mouseClick(control<QPushButton>(*form, "Button2"), Qt::LeftButton);
    return form;
}

// Waits, as the pupil would, until the needle has come to rest; false if it never does. The event
// loop runs meanwhile, so the swing keeps its own pace.
inline bool needleComesToRest(const LabWindow &form)
{
    QSignalSpy stopped(form.needleDriver(), &lab::NeedleDriver::stopped);
    return !form.needleMoving() || stopped.wait(10000);
}

// Where the window and its bench disagree once nothing moves any more, or nothing: the needle
// where the switch says, plugs, value, task buttons and drawn switch as the bench has them.
inline QString disagreement(const LabWindow &f)
{
    const Bench &bench = f.bench();
    const QWidget *needle = control<PictureControl>(f, "Img_str");
    if (f.needleMoving() || bench.needle_moving())
        return QStringLiteral("the needle still moves");
    if (needle->x() != restLeft(bench) || needle->y() != needle_zero(bench.task()).y())
        return QStringLiteral("needle at %1,%2, rest %3 with the power %4")
            .arg(needle->x())
            .arg(needle->y())
            .arg(restLeft(bench))
            .arg(bench.switch_on());
    int inserted = 0;
    for (const Plug plug : all_plugs) {
        const bool checked = plugBox(f, plug)->isChecked();
        if (checked != bench.plug(plug))
            return QStringLiteral("box %1 checked %2, plug %3")
                .arg(static_cast<int>(plug) + 1)
                .arg(checked)
                .arg(bench.plug(plug));
        inserted += bench.plug(plug) ? 1 : 0;
    }
    if (inserted > 3)
        return QStringLiteral("all four plugs in");
    if (bench.resistance() != resistance_for_key(key_code(bench.plugs())))
        return QStringLiteral("resistance %1 does not follow the plugs").arg(bench.resistance());
    const QLabel *value = control<QLabel>(f, "Lbl_Rm");
    if (value->text() != QString::number(bench.resistance()))
        return QStringLiteral("the label shows %1 for %2 ohm")
            .arg(value->text())
            .arg(bench.resistance());
    if (value->pos() != value_label_position(bench.task()))
        return QStringLiteral("the value label is not where task %1 has it")
            .arg(task_number(bench.task()));
    for (const lab::Task task : lab::all_tasks) {
        const QPushButton *button = taskButton(f, task);
        if (!button->isEnabled() || button->isChecked() != (bench.task() == task))
            return QStringLiteral("task button %1 enabled %2, checked %3 in task %4")
                .arg(lab::task_number(task))
                .arg(button->isEnabled())
                .arg(button->isChecked())
                .arg(lab::task_number(bench.task()));
    }
    // The drawn switch follows the power.
    const QImage &drawn = control<lab::BenchView>(f, "Img_osn")->image();
    const QImage &shown = f.pictures().picture(
        bench.switch_on() ? lab::Picture::switch_on : lab::Picture::switch_off);
    const QPoint lamp = lab::placement(bench.task(), lab::BenchItem::power_switch) + QPoint(51, 45);
    if (drawn.pixel(lamp) != shown.pixel(51, 45))
        return QStringLiteral("the drawn switch does not show the power %1").arg(bench.switch_on());
    // So does the diagram's switch beside it.
    if (control<PictureControl>(f, "Img_shema")->image()
        != f.pictures().picture(diagram_picture(bench.task(), bench.switch_on())))
        return QStringLiteral("the diagram does not show the power %1").arg(bench.switch_on());
    for (const lab::Answer answer : lab::all_answers) {
        const QString typed = answerField(f, answer)->text();
        if (typed != QString::fromStdString(bench.answer(answer)))
            return QStringLiteral("a field shows %1, the bench holds %2")
                .arg(typed, QString::fromStdString(bench.answer(answer)));
    }
    for (const lab::Answer answer : lab::all_answers) {
        const lab::FilteredEdit *field = answerField(f, answer);
        if (field->text().count(QLatin1Char(',')) > 1)
            return QStringLiteral("a field holds %1").arg(field->text());
    }
    // A verdict speaks of the answers as they stand, on a current at rest, with a mark beside
    // each wrong one; without a verdict nothing is marked.
    lab::AnswerTexts texts;
    std::array<QByteArray, lab::answer_count> typed;
    for (const lab::Answer answer : lab::all_answers) {
        const auto i = static_cast<std::size_t>(answer);
        typed[i] = answerField(f, answer)->text().toUtf8();
        texts[i] = {typed[i].constData(), static_cast<std::size_t>(typed[i].size())};
    }
    const QString verdict = control<QLabel>(f, "Lbl_prav")->text();
    lab::Judgement judged;
    if (!verdict.isEmpty()) {
        if (!bench.switch_on())
            return QStringLiteral("the verdict %1 with the power off").arg(verdict);
        judged = lab::check_answer(texts, bench.resistance(), lab::Meter::steady);
        const bool right = judged.verdict == lab::Verdict::correct;
        if ((verdict == QStringLiteral("Правильно")) != right)
            return QStringLiteral("the verdict %1 for answers judged %2")
                .arg(verdict)
                .arg(static_cast<int>(judged.verdict));
    }
    for (const lab::Answer answer : lab::all_answers) {
        const bool marked = !answerMark(f, answer)->isHidden();
        if (marked != (!verdict.isEmpty() && judged.faulty_at(answer)))
            return QStringLiteral("answer %1 marked %2 beside the verdict \"%3\"")
                .arg(static_cast<int>(answer))
                .arg(marked)
                .arg(verdict);
    }
    // Every reading kept is a right one for its resistance, and the conclusion stands exactly
    // when a row is full.
    const lab::ReadingTable &table = f.readings()->table();
    for (const lab::ReadingTable::Row &row : table.rows()) {
        for (const lab::Task task : lab::all_tasks) {
            const std::string &reading = row.of(task);
            if (!reading.empty()
                && lab::check_answer({"0,05", reading, "2"}, row.ohms, lab::Meter::steady).verdict
                    != lab::Verdict::correct)
                return QStringLiteral("the table keeps %1 for %2 ohm")
                    .arg(QString::fromStdString(reading))
                    .arg(row.ohms);
        }
    }
    if (control<QLabel>(f, "Lbl_vyvod")->text().isEmpty() == table.any_complete())
        return QStringLiteral("the conclusion \"%1\" beside a table %2")
            .arg(control<QLabel>(f, "Lbl_vyvod")->text(),
                table.any_complete() ? "with a full row" : "without one");
    // The report page offers the conclusion exactly when a row is full, marks the bench's choice
    // and judges it as the bench does.
    if (const QWidget *page = f.reportPage()) {
        const QList<QRadioButton *> statements = page->findChildren<QRadioButton *>();
        for (const QRadioButton *statement : statements) {
            if (statement->isEnabled() != bench.conclusion_open())
                return QStringLiteral("the statement %1 enabled %2 with the conclusion open %3")
                    .arg(statement->objectName())
                    .arg(statement->isEnabled())
                    .arg(bench.conclusion_open());
        }
        const QString judged = control<QLabel>(f, "conclusionVerdict")->text();
        const QString expected = !bench.conclusion() ? QString()
            : bench.conclusion_right()               ? QStringLiteral("Верно.")
                                                     : QStringLiteral("Неверно");
        if (!judged.startsWith(expected) || judged.isEmpty() != expected.isEmpty())
            return QStringLiteral("the conclusion judged \"%1\", the bench says %2")
                .arg(judged, expected);
    }
    return {};
}

// What the window says when the pupil tries to insert the fourth plug.
inline QString fourthPlugMessage()
{
    return QStringLiteral("Все четыре штепселя вставить нельзя: сопротивление магазина стало бы "
                          "0 Ом. Это короткое замыкание, и ток был бы слишком велик для "
                          "амперметра. Один из штепселей должен быть вынут.");
}

// Closes the next message box with OK as soon as it is up, remembering what it said. It keeps
// looking only as long as it lives: its checks belong to its own context, so a box that never
// comes cannot leave a check behind that outlives the test.
class ModalCatcher
{
public:
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool seen = false;

    void arm()
    {
        QTimer::singleShot(0, &m_context, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr) {
                arm();
                return;
            }
            seen = true;
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
    }

private:
    QObject m_context;
};

} // namespace lab::test
