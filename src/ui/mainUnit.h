// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/answer_check.h"
#include "model/stend.h"
#include "render/pictures.h"

#include <QImage>
#include <QWidget>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace lab {
namespace layout {
struct Control;
}
class FilteredEdit;
class NeedleDriver;
class PictureControl;
class BenchView;
class PlugBox;
class ReadingsModel;
class ReadingsView;
class SwitchZone;
class WrongMark;
} // namespace lab

// The bench of this run; the window's handlers read and write it directly.
extern lab::TStend Stend;

// The lab window: three pages over a row of buttons. Controls carry the names of the layout
// tables; handlers are named after the control and the event.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // When the pages not shown at start are built: with the window, or when one of them is
    // first shown, so that the program starts with what its first frame shows.
    enum class Pages { with_window, when_first_shown };

    // The window works on `bench`; the program passes the run's one record, tests their own.
    explicit TForm1(lab::TStend &bench = Stend, QWidget *parent = nullptr, int stepMs = -1,
        Pages pages = Pages::with_window);
    ~TForm1() override;

    static QString caption();
    // The lab's own title, which its messages carry.
    static QString labTitle();

    // Button row
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;

    // Pages
    QFrame *P1 = nullptr;
    QFrame *P2 = nullptr;
    QFrame *P3 = nullptr;

    // Splash page
    QLabel *Label1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QFrame *Shape1 = nullptr;
    lab::PictureControl *Image1 = nullptr;
    lab::PictureControl *Image2 = nullptr;

    // Procedure page
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    lab::PictureControl *Image3 = nullptr;
    lab::PictureControl *Image4 = nullptr;
    lab::PictureControl *Image5 = nullptr;

    // Experiment page: the bench
    QGroupBox *GroupBox3 = nullptr;
    lab::BenchView *Img_osn = nullptr;
    lab::SwitchZone *Img_vkl = nullptr;
    lab::PictureControl *Img_str = nullptr;
    QLabel *Lbl_Rm = nullptr;
    lab::PictureControl *Img_shema = nullptr;

    // Experiment page: tasks and plugs
    QPushButton *Button8 = nullptr;
    QPushButton *Button9 = nullptr;
    QPushButton *Button10 = nullptr;
    QLabel *Label8 = nullptr;
    lab::PlugBox *CheckBox1 = nullptr;
    lab::PlugBox *CheckBox2 = nullptr;
    lab::PlugBox *CheckBox3 = nullptr;
    lab::PlugBox *CheckBox4 = nullptr;

    // Experiment page: answers
    QGroupBox *GroupBox4 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    lab::FilteredEdit *Ed_cen = nullptr;
    lab::FilteredEdit *Ed_pok = nullptr;
    lab::FilteredEdit *Ed_pred = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label22 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Lbl_prav = nullptr;
    lab::WrongMark *Mrk_cen = nullptr;
    lab::WrongMark *Mrk_pok = nullptr;
    lab::WrongMark *Mrk_pred = nullptr;
    QLabel *Lbl_vyvod = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button7 = nullptr;

    // Experiment page: the readings judged right
    lab::ReadingsView *Tbl_izm = nullptr;

    // The button that chooses a task, on the experiment page.
    QPushButton *taskButton(lab::Task task) const;
    // The field and the mark of an answer.
    lab::FilteredEdit *answerField(lab::Answer answer) const;
    lab::WrongMark *answerMark(lab::Answer answer) const;
    const lab::ReadingsModel *readings() const { return m_readings; }

    const lab::PictureSet &pictures() const { return m_pictures; }
    QImage benchSurface() const;
    bool needleMoving() const;
    // Whether every page is built: the controls of the procedure and experiment pages are null
    // until then.
    bool pagesBuilt() const { return m_pagesBuilt; }
    void buildPages();
    lab::NeedleDriver *needleDriver() const { return m_needle; }

    // Handlers
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void CheckBox1MouseUp();
    void CheckBox2MouseUp();
    void CheckBox3MouseUp();
    void CheckBox4MouseUp();
    void Img_vklClick();
    // The entry filter of each answer field. A typed key is judged against the field's text as it
    // is; a pasted text is judged a character at a time against an empty one.
    void Ed_cenKeyPress(QChar &key, const QString &text);
    void Ed_pokKeyPress(QChar &key, const QString &text);
    void Ed_predKeyPress(QChar &key, const QString &text);

    // Methods
    void paint_st();
    void reostat();
    void tokovik();

    // The entry rule of the three answer fields: digits and backspace pass, a full stop becomes
    // a comma, a second comma and everything else are swallowed (null character).
    static QChar decimalKey(QChar key, const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The first page and the button row, or the rows of the pages built later.
    void createControls(bool laterPages);
    void bindFirstPage();
    // Tells the toolkit the window's tab order, over the controls made so far.
    void orderTabs();
    void bindLaterPages();
    QWidget *makeControl(const lab::layout::Control &control, QWidget *parent);
    template<typename Widget>
    void bind(Widget *&member, const char *name);
    void connectButtonRow();
    void connectHandlers(); // of the pages built later
    void showPage(const QFrame *page);
    void selectTask(lab::Task task);
    // Takes the verdict and the marks away: what they judged has changed.
    void clearVerdict();
    void showVerdict(lab::Judgement judgement);
    // The field's unit for a screen reader, and whether its answer was judged wrong.
    void describeAnswer(lab::Answer answer, bool wrong);
    // The ammeter's scale and where the needle stands, for a screen reader.
    void describeNeedle();
    int needleTenths() const;
    void needleStopped();
    void recordReading();
    lab::Meter meter() const;
    void plugMouseUp(lab::Plug plug, lab::PlugBox *box);
    std::array<lab::PlugBox *, 4> plugBoxes() const;

    lab::TStend &m_stend;
    lab::PictureSet m_pictures;
    lab::NeedleDriver *m_needle = nullptr;
    std::array<QPushButton *, lab::task_count> m_taskButtons{};
    std::array<lab::FilteredEdit *, lab::answer_count> m_answerFields{};
    std::array<lab::WrongMark *, lab::answer_count> m_answerMarks{};
    lab::ReadingsModel *m_readings = nullptr;
    bool m_pagesBuilt = false;
};
