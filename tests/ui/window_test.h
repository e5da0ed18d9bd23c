// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/answer_check.h"
#include "model/readings.h"
#include "render/bench_drawing.h"
#include "render/needle_motion.h"
#include "tasks.h"
#include "ui/controls.h"
#include "ui/filtered_edit.h"
#include "ui/mainUnit.h"
#include "ui/readings_view.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <array>
#include <memory>
#include <string>

namespace lab::test {

// The lab window on its experiment page, as a pupil finds it after "Эксперимент".
inline std::unique_ptr<TForm1> experimentPage(lab::TStend &bench, int stepMs = 2)
{
    auto form = std::make_unique<TForm1>(bench, nullptr, stepMs);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    return form;
}

// Waits, as the pupil would, until the needle has come to rest; false if it never does. The event
// loop runs meanwhile, so the swing keeps its own pace.
inline bool needleComesToRest(const TForm1 &form)
{
    QSignalSpy stopped(form.needleDriver(), &lab::NeedleDriver::stopped);
    return !form.needleMoving() || stopped.wait(10000);
}

// Where the window and the bench disagree once nothing moves any more, or nothing: the needle
// where the switch says, plugs, value, task buttons and drawn switch as the bench has them.
inline QString disagreement(const TForm1 &f, const lab::TStend &bench)
{
    if (f.needleMoving())
        return QStringLiteral("the needle still moves");
    if (!lab::needle_settled(bench, f.Img_str->x())
        || f.Img_str->y() != lab::needle_zero(bench.zadanie).y())
        return QStringLiteral("needle at %1,%2, rest %3 with the power %4")
            .arg(f.Img_str->x())
            .arg(f.Img_str->y())
            .arg(lab::rest_left(bench))
            .arg(bench.vkl);
    const int plugs[] = {bench.kl1, bench.kl2, bench.kl3, bench.kl4};
    const lab::PlugBox *boxes[] = {f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox4};
    for (int k = 0; k < 4; ++k) {
        if (boxes[k]->isChecked() != (plugs[k] == 1))
            return QStringLiteral("box %1 checked %2, plug %3")
                .arg(k + 1)
                .arg(boxes[k]->isChecked())
                .arg(plugs[k]);
    }
    if (plugs[0] + plugs[1] + plugs[2] + plugs[3] > 3)
        return QStringLiteral("all four plugs in");
    lab::TStend recomputed = bench;
    lab::reostat(recomputed);
    if (recomputed.Rm != bench.Rm || recomputed.str_dx != bench.str_dx)
        return QStringLiteral("resistance %1 and deflection %2 do not follow the plugs")
            .arg(bench.Rm)
            .arg(bench.str_dx);
    if (f.Lbl_Rm->text() != QString::number(bench.Rm))
        return QStringLiteral("the label shows %1 for %2 ohm").arg(f.Lbl_Rm->text()).arg(bench.Rm);
    if (bench.str_x0 != lab::needle_zero(bench.zadanie).x())
        return QStringLiteral("needle zero %1 in task %2")
            .arg(bench.str_x0)
            .arg(lab::task_number(bench.zadanie));
    for (const lab::Task task : lab::all_tasks) {
        const QPushButton *button = f.taskButton(task);
        if (!button->isEnabled() || button->isChecked() != (bench.zadanie == task))
            return QStringLiteral("task button %1 enabled %2, checked %3 in task %4")
                .arg(lab::task_number(task))
                .arg(button->isEnabled())
                .arg(button->isChecked())
                .arg(lab::task_number(bench.zadanie));
    }
    // The drawn switch follows the power.
    const QImage &drawn = f.Img_osn->image();
    const QImage &shown
        = f.pictures().picture(bench.vkl == 1 ? lab::Picture::Img_vk1 : lab::Picture::Img_vk0);
    const QPoint lamp
        = lab::placement(bench.zadanie, lab::BenchItem::power_switch) + QPoint(51, 45);
    if (drawn.pixel(lamp) != shown.pixel(51, 45))
        return QStringLiteral("the drawn switch does not show the power %1").arg(bench.vkl);
    for (const lab::FilteredEdit *field : {f.Ed_cen, f.Ed_pok, f.Ed_pred}) {
        if (field->text().count(QLatin1Char(',')) > 1)
            return QStringLiteral("a field holds %1").arg(field->text());
    }
    // A verdict speaks of the answers as they stand, on a current at rest, with a mark beside
    // each wrong one; without a verdict nothing is marked.
    lab::AnswerTexts texts;
    std::array<QByteArray, lab::answer_count> typed;
    for (const lab::Answer answer : lab::all_answers) {
        const auto i = static_cast<std::size_t>(answer);
        typed[i] = f.answerField(answer)->text().toUtf8();
        texts[i] = {typed[i].constData(), static_cast<std::size_t>(typed[i].size())};
    }
    const QString verdict = f.Lbl_prav->text();
    lab::Judgement judged;
    if (!verdict.isEmpty()) {
        if (bench.vkl != 1)
            return QStringLiteral("the verdict %1 with the power off").arg(verdict);
        judged = lab::check_answer(texts, bench.Rm, lab::Meter::steady);
        const bool right = judged.verdict == lab::Verdict::correct;
        if ((verdict == QStringLiteral("Правильно")) != right)
            return QStringLiteral("the verdict %1 for answers judged %2")
                .arg(verdict)
                .arg(static_cast<int>(judged.verdict));
    }
    for (const lab::Answer answer : lab::all_answers) {
        const bool marked = !f.answerMark(answer)->isHidden();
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
                && lab::check_answer({"0,05", reading, "2"}, row.Rm, lab::Meter::steady).verdict
                    != lab::Verdict::correct)
                return QStringLiteral("the table keeps %1 for %2 ohm")
                    .arg(QString::fromStdString(reading))
                    .arg(row.Rm);
        }
    }
    if (f.Lbl_vyvod->text().isEmpty() == table.any_complete())
        return QStringLiteral("the conclusion \"%1\" beside a table %2")
            .arg(f.Lbl_vyvod->text(), table.any_complete() ? "with a full row" : "without one");
    return {};
}

// What the window says when the pupil tries to insert the fourth plug.
inline QString fourthPlugMessage()
{
    return QStringLiteral("Все четыре штепселя вставить нельзя: сопротивление магазина стало бы "
                          "0 Ом. Это короткое замыкание, и ток был бы слишком велик для "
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
