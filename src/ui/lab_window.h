// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/bench.h"
#include "render/pictures.h"
#include "ui/needle_driver.h"

#include <QImage>
#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace lab {
namespace layout {
struct Control;
}
class BenchView;
class FilteredEdit;
class PictureControl;
class PlugBox;
class ReadingsModel;
class ReadingsView;
class ReportPage;
class SwitchZone;
class WrongMark;

// When the pages not shown at start are built: with the window, or when one of them is first
// shown, so that the program starts with what its first frame shows.
enum class LaterPages { with_window, when_first_shown };

struct WindowOptions
{
    int stepMs = NeedleDriver::default_step_ms; // the needle's pace, one step per tick
    LaterPages pages = LaterPages::with_window;
};

} // namespace lab

// The lab window: three pages over a row of buttons. It shows the bench's state and forwards
// the pupil's input to it; the lab's rules are the bench's. Every control has its layout name as
// its object name.
class LabWindow : public QWidget
{
    Q_OBJECT

public:
    explicit LabWindow(lab::WindowOptions options = {}, QWidget *parent = nullptr);
    ~LabWindow() override;

    static QString caption();
    // The lab's own title, which its messages carry.
    static QString labTitle();

    const lab::Bench &bench() const { return m_bench; }
    const lab::PictureSet &pictures() const { return m_pictures; }
    const lab::ReadingsModel *readings() const { return m_readingsModel; }
    QImage benchSurface() const;
    bool needleMoving() const;
    lab::NeedleDriver *needleDriver() const { return m_needle; }
    lab::ReportPage *reportPage() const { return m_reportPage; }
    // Whether every page is built: until then the procedure and experiment pages are empty.
    bool pagesBuilt() const { return m_pagesBuilt; }
    void buildPages();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The first page and the button row, or the rows of the pages built later.
    void createControls(bool laterPages);
    QWidget *makeControl(const lab::layout::Control &control, QWidget *parent);
    template<typename Widget>
    void bind(Widget *&member, const char *name);
    void bindFirstPage();
    void bindLaterPages();
    void describeLaterPages();
    void connectLaterPages();
    // Tells the toolkit the window's tab order, over the controls made so far.
    void orderTabs();

    void showPage(const QFrame *page);
    void onCalculator();
    void onTask(lab::Task task);
    void onPlug(lab::Plug plug);
    void onSwitch();
    void onCheck();
    void onReset();
    void onAnswerEdited(lab::Answer answer);
    void onConclusion(lab::Conclusion conclusion);
    void onNewPupil();

    // Draws what the bench holds now, and says what the pupil's action changed beside it.
    void showBench();
    void tellChanges(lab::Changes changes);
    void showVerdict();
    void showResistance();
    // What the answer panel says of the conclusion: to draw it, or whether it is right.
    QString conclusionText() const;
    void showNeedle();
    void needleStopped();
    // The field's unit for a screen reader, and whether its answer was judged wrong.
    void describeAnswer(lab::Answer answer, bool wrong);
    // The ammeter's scale and where the needle stands, for a screen reader.
    void describeNeedle();
    int needleTenths() const;
    void tellUnreadable(lab::Judgement judgement);

    lab::Bench m_bench;
    lab::PictureSet m_pictures;
    lab::NeedleDriver *m_needle = nullptr;
    bool m_pagesBuilt = false;
    // The decimal separator of the lab's language, which the window writes numbers with.
    const QChar m_separator;

    // The button row and the pages
    QPushButton *m_procedureButton = nullptr;
    QPushButton *m_experimentButton = nullptr;
    QPushButton *m_calculatorButton = nullptr;
    QPushButton *m_reportButton = nullptr;
    QPushButton *m_splashButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QFrame *m_splashPage = nullptr;
    QFrame *m_procedurePage = nullptr;
    QFrame *m_experimentPage = nullptr;
    lab::ReportPage *m_reportPage = nullptr;

    // The bench
    lab::BenchView *m_benchView = nullptr;
    lab::SwitchZone *m_switchZone = nullptr;
    lab::PictureControl *m_needleControl = nullptr;
    QLabel *m_resistanceLabel = nullptr;
    lab::PictureControl *m_diagram = nullptr;
    std::array<QPushButton *, lab::task_count> m_taskButtons{};
    std::array<lab::PlugBox *, lab::plug_count> m_plugBoxes{};

    // The answers and the readings
    std::array<lab::FilteredEdit *, lab::answer_count> m_answerFields{};
    std::array<lab::WrongMark *, lab::answer_count> m_answerMarks{};
    QLabel *m_verdictLabel = nullptr;
    QLabel *m_conclusionLabel = nullptr;
    QPushButton *m_checkButton = nullptr;
    QPushButton *m_resetButton = nullptr;
    lab::ReadingsView *m_readingsView = nullptr;
    lab::ReadingsModel *m_readingsModel = nullptr;
};
