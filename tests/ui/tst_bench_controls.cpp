// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "render/bench_drawing.h"
#include "render/needle_motion.h"
#include "tasks.h"
#include "ui/controls.h"
#include "ui/filtered_edit.h"
#include "ui/mainUnit.h"
#include "window_test.h"

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

// Records every position the needle control is moved to, with where it had to come to rest at
// that moment, and every position it is painted at.
class NeedleWatch : public QObject
{
    Q_OBJECT

public:
    NeedleWatch(lab::PictureControl *needle, const lab::TStend &bench)
        : QObject(needle)
        , m_needle(needle)
        , m_bench(bench)
        , m_start(needle->x())
    {
        needle->installEventFilter(this);
        connect(needle, &lab::PictureControl::painted, this, [this] { painted << m_needle->x(); });
    }

    QList<int> moves;
    QList<int> rests;
    QList<int> painted;

    // Every move went toward the rest of its moment, overshooting it by a step at most.
    QString strayMove() const
    {
        int before = m_start;
        for (qsizetype i = 0; i < moves.size(); ++i) {
            if (!lab::test::towardRest(before, moves[i], rests[i]))
                return QStringLiteral("move %1: %2 -> %3 while the rest was %4")
                    .arg(i)
                    .arg(before)
                    .arg(moves[i])
                    .arg(rests[i]);
            before = moves[i];
        }
        return {};
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move) {
            moves << m_needle->x();
            rests << lab::rest_left(m_bench);
        }
        return false;
    }

private:
    lab::PictureControl *m_needle;
    const lab::TStend &m_bench;
    int m_start;
};

// Records the rectangles a widget is asked to repaint.
class PaintWatch : public QObject
{
    Q_OBJECT

public:
    explicit PaintWatch(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

    QList<QRect> rects;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects << static_cast<QPaintEvent *>(event)->rect();
        return false;
    }
};

QList<int> offsets(const QList<int> &lefts, int x0)
{
    QList<int> result;
    for (const int left : lefts)
        result << left - x0;
    return result;
}

} // namespace

using lab::test::range;

// The window agrees with the bench; a disagreement ends the test.
// The needle comes to rest; a needle that never does ends the test.
#define VERIFY_COMES_TO_REST() QVERIFY(lab::test::needleComesToRest(*m_form))

#define VERIFY_SETTLED()                                                                           \
    do {                                                                                           \
        const QString wrong = lab::test::disagreement(*m_form, m_bench);                           \
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));                                              \
    } while (false)

class TstBenchControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init();
    void cleanup() { m_form.reset(); }

    void layout();
    void stackingInTheBenchFrame();
    void switchingOnAtStart();
    void needleSequences_data();
    void needleSequences();
    void plugFourWithPowerOn();
    void fourthPlugIsRefused();
    void taskSelection_data();
    void taskSelection();
    void plugToggledAnywhereInItsRectangle_data();
    void plugToggledAnywhereInItsRectangle();
    void rightClickOnPlugSwitchesPowerOffOnly();
    void pressOnPlugReleasedOutside_data();
    void pressOnPlugReleasedOutside();
    void doubleClickSwitchesOnce_data();
    void doubleClickSwitchesOnce();
    void keyboardWorksTheBench();
    void interruptedSwingTurnsAtOnce_data();
    void interruptedSwingTurnsAtOnce();
    void clicksDuringASwingEndConsistent();
    void handlersDuringAFallKeepOneSwing_data();
    void handlersDuringAFallKeepOneSwing();
    void aStepRepaintsOnlyTheNeedlesPlace();
    void switchedOnAgainWhileAPlugChangeLowersTheNeedle_data();
    void switchedOnAgainWhileAPlugChangeLowersTheNeedle();
    void switchAnswersAClickAnywhereOnIt_data();
    void switchAnswersAClickAnywhereOnIt();

private:
    void click(lab::PlugBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 8)); }
    // The answers of 10 ohm, and with `check` a verdict on them.
    void typeAnswers(bool check = true);

    lab::TStend m_bench;
    std::unique_ptr<TForm1> m_form;
};

void TstBenchControls::init()
{
    lab::test::fail_on_warnings();
    m_bench = lab::TStend{};
    m_form = lab::test::experimentPage(m_bench);
    QVERIFY(m_form);
}

void TstBenchControls::typeAnswers(bool check)
{
    m_form->Ed_cen->setText(QStringLiteral("0,05"));
    m_form->Ed_pok->setText(QStringLiteral("0,2"));
    m_form->Ed_pred->setText(QStringLiteral("2"));
    if (check)
        QTest::mouseClick(m_form->Button6, Qt::LeftButton);
}

void TstBenchControls::layout()
{
    const TForm1 &f = *m_form;
    QCOMPARE(f.GroupBox3->geometry(), QRect(8, 8, 657, 490));
    QCOMPARE(f.Img_osn->geometry(), QRect(8, 16, 641, 473));
    QCOMPARE(f.Img_shema->geometry(), QRect(680, 256, 293, 165));
    // The click zone is the whole drawn switch, in every task.
    QCOMPARE(f.Img_vkl->geometry(), QRect(38, 196, 103, 103));
    QCOMPARE(f.Img_vkl->geometry(),
        QRect(lab::placement(m_bench.zadanie, lab::BenchItem::power_switch) + f.Img_osn->pos(),
            lab::picture_info(lab::Picture::Img_vk0).size));
    QCOMPARE(f.Img_vkl->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(f.Img_str->geometry(),
        QRect(lab::needle_zero(m_bench.zadanie), lab::picture_info(lab::Picture::Img_str).size));
    QCOMPARE(f.Lbl_Rm->pos(), lab::value_label_position(m_bench.zadanie));
    QCOMPARE(f.Lbl_Rm->text(), QStringLiteral("10"));
    QCOMPARE(f.Lbl_Rm->font().pixelSize(), 24);
    QVERIFY(f.Lbl_Rm->font().bold());
    QCOMPARE(f.Lbl_Rm->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    QVERIFY(!f.Lbl_Rm->autoFillBackground());

    const QList<std::pair<QWidget *, QRect>> page{{f.Button8, {672, 16, 121, 25}},
        {f.Button9, {672, 48, 121, 25}}, {f.Button10, {672, 80, 121, 25}},
        {f.Label8, {669, 116, 300, 29}}, {f.CheckBox1, {672, 144, 121, 17}},
        {f.CheckBox2, {672, 168, 121, 17}}, {f.CheckBox3, {672, 192, 121, 17}},
        {f.CheckBox4, {672, 216, 121, 17}}};
    for (const auto &[control, geometry] : page) {
        QCOMPARE(control->parentWidget(), f.P3);
        QCOMPARE(control->geometry(), geometry);
        QVERIFY(control->font().bold() && control->font().italic());
    }
    // The plugs are called plugs, and each caption has room beside its mark.
    int plug = 0;
    for (const lab::PlugBox *box : {f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox4}) {
        QCOMPARE(box->text(), QStringLiteral("штепсель %1").arg(++plug));
        const QStyle *style = box->style();
        const int room = box->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box)
            - style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        QVERIFY2(
            box->fontMetrics().horizontalAdvance(box->text()) <= room, qPrintable(box->text()));
        QVERIFY(box->accessibleDescription().contains(QStringLiteral("штепсель")));
    }
    // Every task button can be pressed; the one of the task the bench starts in is checked.
    for (const lab::Task task : lab::all_tasks) {
        QVERIFY(f.taskButton(task)->isEnabled());
        QVERIFY(f.taskButton(task)->isCheckable());
        QCOMPARE(f.taskButton(task)->isChecked(), task == m_bench.zadanie);
    }
}

void TstBenchControls::stackingInTheBenchFrame()
{
    const QObjectList children = m_form->GroupBox3->children();
    const auto index = [&](QObject *o) { return children.indexOf(o); };
    QVERIFY(index(m_form->Img_osn) < index(m_form->Img_vkl));
    QVERIFY(index(m_form->Img_vkl) < index(m_form->Img_str));
    QVERIFY(index(m_form->Img_str) < index(m_form->Lbl_Rm));
    // The needle lets clicks through to the switch zone and the bench below.
    QVERIFY(m_form->Img_str->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The value label's red digits stand on the box picture, left of its ohm sign.
    const QPoint boxOnFrame
        = lab::placement(m_bench.zadanie, lab::BenchItem::box) + m_form->Img_osn->pos();
    QCOMPARE(m_form->Lbl_Rm->pos() - boxOnFrame, lab::label_from_box);
}

void TstBenchControls::switchingOnAtStart()
{
    typeAnswers(false);
    NeedleWatch watch(m_form->Img_str, m_bench);
    QTest::mouseClick(m_form->Img_vkl, Qt::LeftButton);
    QCOMPARE(m_bench.vkl, 1);
    VERIFY_COMES_TO_REST();
    QCOMPARE(m_form->Img_str->x(), 270);
    VERIFY_SETTLED();
    // Switching on keeps the answers, and judges nothing of itself.
    QCOMPARE(m_form->Ed_pok->text(), QStringLiteral("0,2"));
    QCOMPARE(m_form->Lbl_prav->text(), QString());
    // The needle's tip stands over the 0,20 A mark: ammeter column 24 + 20.
    const QPoint tip = m_form->Img_str->pos() + QPoint(4, 0) - m_form->Img_osn->pos();
    QCOMPARE(tip.x() - 222, 44);
}

void TstBenchControls::needleSequences_data()
{
    QTest::addColumn<QList<int>>("plugs");
    QTest::addColumn<QList<int>>("rise");
    QTest::addColumn<QList<int>>("fall");
    QTest::addRow("R 10") << QList<int>{} << QList<int>{4, 8, 12, 16, 20, 24, 20}
                          << QList<int>{16, 12, 8, 4, 0, -4, 0};
    QTest::addRow("R 1") << QList<int>{2, 3, 4} << range(4, 204, 4) + QList<int>{200}
                         << range(196, -4, -4) + QList<int>{0};
    QTest::addRow("R 3") << QList<int>{3, 4} << range(4, 68, 4) + QList<int>{67}
                         << range(63, -1, -4) + QList<int>{0};
    QTest::addRow("R 9") << QList<int>{1} << range(4, 24, 4) + QList<int>{22}
                         << QList<int>{18, 14, 10, 6, 2, -2, 0};
}

// Every place the needle stood on its way was painted. Windows queues a timer's ticks while the
// program is held up (a busy machine), and two ticks in a row move the needle on before it is
// painted; there the steps alone are checked.
namespace {
void expectEveryStepPainted(const NeedleWatch &watch)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(watch);
#else
    for (const auto lefts = watch.moves.mid(0, watch.moves.size() - 1); const int left : lefts)
        QVERIFY2(watch.painted.contains(left), qPrintable(QString::number(left - 250)));
#endif
}
} // namespace

void TstBenchControls::needleSequences()
{
    QFETCH(QList<int>, plugs);
    QFETCH(QList<int>, rise);
    QFETCH(QList<int>, fall);

    m_form = lab::test::experimentPage(m_bench, lab::NeedleDriver::default_step_ms);
    QVERIFY(m_form);
    lab::PlugBox *boxes[]
        = {m_form->CheckBox1, m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4};
    for (const int k : plugs)
        click(boxes[k - 1]);

    // The first step, offset 0, is where the needle already rests: no move to see.
    NeedleWatch watch(m_form->Img_str, m_bench);
    QTest::mouseClick(m_form->Img_vkl, Qt::LeftButton);
    VERIFY_COMES_TO_REST();
    QCOMPARE(offsets(watch.moves, 250), rise);
    expectEveryStepPainted(watch);

    watch.moves.clear();
    watch.painted.clear();
    QTest::mouseClick(m_form->Img_vkl, Qt::LeftButton);
    VERIFY_COMES_TO_REST();
    QCOMPARE(offsets(watch.moves, 250), fall);
    expectEveryStepPainted(watch);
    VERIFY_SETTLED();
}

void TstBenchControls::plugFourWithPowerOn()
{
    QTest::mouseClick(m_form->Img_vkl, Qt::LeftButton);
    VERIFY_COMES_TO_REST();
    typeAnswers();
    NeedleWatch watch(m_form->Img_str, m_bench);
    click(m_form->CheckBox4);
    QCOMPARE(m_bench.vkl, 0);
    QCOMPARE(m_bench.Rm, 5);
    QCOMPARE(m_form->Lbl_Rm->text(), QStringLiteral("5"));
    VERIFY_COMES_TO_REST();
    // The needle fell from the old deflection of 20 px.
    QCOMPARE(offsets(watch.moves, 250), (QList<int>{16, 12, 8, 4, 0, -4, 0}));
    for (const QLineEdit *field : {static_cast<QLineEdit *>(m_form->Ed_cen),
             static_cast<QLineEdit *>(m_form->Ed_pok), static_cast<QLineEdit *>(m_form->Ed_pred)})
        QVERIFY(field->text().isEmpty());
    QVERIFY(m_form->Lbl_prav->text().isEmpty());
    VERIFY_SETTLED();
}

void TstBenchControls::fourthPlugIsRefused()
{
    for (lab::PlugBox *box : {m_form->CheckBox1, m_form->CheckBox2, m_form->CheckBox3})
        click(box);
    QCOMPARE(m_bench.Rm, 5);
    lab::test::ModalCatcher box;
    box.arm();
    click(m_form->CheckBox4);
    // The click returns with the message open: no loop of its own, and the window behind it
    // already shows the plug refused.
    QVERIFY(!box.seen);
    QVERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr);
    QVERIFY(!m_form->CheckBox4->isChecked());
    QTRY_VERIFY(box.seen);
    // Answered, it goes away with nothing left behind.
    QTRY_VERIFY(m_form->findChildren<QMessageBox *>().isEmpty());
    // It says why: with every plug in, the box would short the circuit.
    QCOMPARE(box.text, lab::test::fourthPlugMessage());
    for (const char *reason : {"0 Ом", "короткое замыкание", "слишком велик для амперметра"})
        QVERIFY2(box.text.contains(QString::fromUtf8(reason)), reason);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.title, QStringLiteral("Измерение силы тока амперметром"));
    QVERIFY(!m_form->CheckBox4->isChecked());
    QCOMPARE(m_bench.kl4, 0);
    QCOMPARE(m_bench.Rm, 5);
    QCOMPARE(m_form->Lbl_Rm->text(), QStringLiteral("5"));
    VERIFY_SETTLED();
}

void TstBenchControls::taskSelection_data()
{
    QTest::addColumn<lab::Task>("task");
    QTest::addColumn<QPoint>("needle");
    QTest::addColumn<QPoint>("label");
    for (const lab::Task task : lab::all_tasks)
        lab::test::taskRow(task) << lab::needle_zero(task) << lab::value_label_position(task);
}

void TstBenchControls::taskSelection()
{
    QFETCH(lab::Task, task);
    QFETCH(QPoint, needle);
    QFETCH(QPoint, label);

    // The task the bench starts in is chosen from another one.
    if (task == m_bench.zadanie)
        QTest::mouseClick(m_form->taskButton(lab::all_tasks.back()), Qt::LeftButton);
    click(m_form->CheckBox2);
    QTest::mouseClick(m_form->Img_vkl, Qt::LeftButton);
    VERIFY_COMES_TO_REST();
    typeAnswers();
    NeedleWatch watch(m_form->Img_str, m_bench);

    QTest::mouseClick(m_form->taskButton(task), Qt::LeftButton);
    QCOMPARE(m_bench.zadanie, task);
    QCOMPARE(m_bench.vkl, 0);
    // Straight to zero, without motion.
    QCOMPARE(watch.moves, QList<int>{needle.x()});
    QCOMPARE(m_form->Img_str->pos(), needle);
    QCOMPARE(m_form->Lbl_Rm->pos(), label);
    for (const lab::Task other : lab::all_tasks)
        QCOMPARE(m_form->taskButton(other)->isChecked(), other == task);
    QVERIFY(m_form->Ed_pok->text().isEmpty());
    QVERIFY(m_form->Lbl_prav->text().isEmpty());
    QCOMPARE(m_bench.kl2, 1);
    QCOMPARE(m_bench.Rm, 8);
    QCOMPARE(m_form->Lbl_Rm->text(), QStringLiteral("8"));
    VERIFY_SETTLED();
    // The needle stands on the new ammeter's zero: its tip over ammeter column 24.
    const QPoint ammeter = lab::placement(task, lab::BenchItem::ammeter) + m_form->Img_osn->pos();
    QCOMPARE(m_form->Img_str->pos() - ammeter, lab::needle_from_ammeter);
}

namespace {

// Points across a box: its corners, the middle of every edge, the mark, the caption and the empty
// stretch right of the caption.
QList<std::pair<const char *, QPoint>> pointsAcross(QSize size)
{
    const int r = size.width() - 1;
    const int b = size.height() - 1;
    const int mx = size.width() / 2;
    const int my = size.height() / 2;
    return {{"top left", {0, 0}}, {"top right", {r, 0}}, {"bottom left", {0, b}},
        {"bottom right", {r, b}}, {"top middle", {mx, 0}}, {"bottom middle", {mx, b}},
        {"left middle", {0, my}}, {"right middle", {r, my}}, {"mark", {6, 8}}, {"caption", {40, 8}},
        {"right of caption", {r - 8, my}}};
}

} // namespace

void TstBenchControls::plugToggledAnywhereInItsRectangle_data()
{
    QTest::addColumn<int>("plug");
    QTest::addColumn<QPoint>("at");
    const QSize sizes[] = {{121, 17}, {121, 17}, {121, 17}, {121, 17}};
    for (int plug = 1; plug <= 4; ++plug) {
        for (const auto entries = pointsAcross(sizes[plug - 1]);
            const auto &[name, point] : entries)
            QTest::addRow("box %d, %s", plug, name) << plug << point;
    }
}

void TstBenchControls::plugToggledAnywhereInItsRectangle()
{
    QFETCH(int, plug);
    QFETCH(QPoint, at);

    lab::PlugBox *boxes[]
        = {m_form->CheckBox1, m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4};
    lab::PlugBox *box = boxes[plug - 1];
    QVERIFY(box->rect().contains(at));
    QTest::mouseClick(m_form->Img_vkl, Qt::LeftButton);
    VERIFY_COMES_TO_REST();
    typeAnswers();

    // The box toggles, and the handler sees its new state: plug in, power off, new resistance.
    QTest::mouseClick(box, Qt::LeftButton, {}, at);
    QVERIFY(box->isChecked());
    const int inserted[] = {m_bench.kl1, m_bench.kl2, m_bench.kl3, m_bench.kl4};
    QCOMPARE(inserted[plug - 1], 1);
    QCOMPARE(m_bench.vkl, 0);
    const int shorted[] = {1, 2, 2, 5};
    QCOMPARE(m_bench.Rm, 10 - shorted[plug - 1]);
    QVERIFY(m_form->Ed_pok->text().isEmpty());
    VERIFY_COMES_TO_REST();
    VERIFY_SETTLED();

    QTest::mouseClick(box, Qt::LeftButton, {}, at);
    QVERIFY(!box->isChecked());
    QCOMPARE(m_bench.Rm, 10);
    VERIFY_SETTLED();
}

void TstBenchControls::rightClickOnPlugSwitchesPowerOffOnly()
{
    QTest::mouseClick(m_form->Img_vkl, Qt::LeftButton);
    VERIFY_COMES_TO_REST();
    typeAnswers();
    QTest::mouseClick(m_form->CheckBox2, Qt::RightButton, {}, QPoint(6, 8));
    QVERIFY(!m_form->CheckBox2->isChecked());
    QCOMPARE(m_bench.kl2, 0);
    QCOMPARE(m_bench.vkl, 0);
    QVERIFY(m_form->Ed_pok->text().isEmpty());
    VERIFY_COMES_TO_REST();
    VERIFY_SETTLED();
}

void TstBenchControls::pressOnPlugReleasedOutside_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    // The third box is 121 px wide.
    QTest::addRow("far away") << QPoint(6, 8) << QPoint(-40, 60);
    QTest::addRow("just right of the box") << QPoint(114, 8) << QPoint(121, 8);
    QTest::addRow("just below the box") << QPoint(50, 16) << QPoint(50, 17);
    QTest::addRow("just above the box") << QPoint(6, 0) << QPoint(6, -1);
    QTest::addRow("just left of the box") << QPoint(0, 8) << QPoint(-1, 8);
}

void TstBenchControls::pressOnPlugReleasedOutside()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);

    QTest::mouseClick(m_form->Img_vkl, Qt::LeftButton);
    VERIFY_COMES_TO_REST();
    typeAnswers();
    QTest::mousePress(m_form->CheckBox3, Qt::LeftButton, {}, press);
    QTest::mouseRelease(m_form->CheckBox3, Qt::LeftButton, {}, release);
    QVERIFY(!m_form->CheckBox3->isChecked());
    QCOMPARE(m_bench.kl3, 0);
    QCOMPARE(m_bench.vkl, 0);
    QVERIFY(m_form->Lbl_prav->text().isEmpty());
    VERIFY_COMES_TO_REST();
    VERIFY_SETTLED();
}

void TstBenchControls::doubleClickSwitchesOnce_data()
{
    // How a double click reaches a widget: the second press may come before the double-click
    // event or be replaced by it.
    QTest::addColumn<bool>("secondPress");
    QTest::addRow("press, release, press, double click, release") << true;
    QTest::addRow("press, release, double click, release") << false;
}

void TstBenchControls::doubleClickSwitchesOnce()
{
    QFETCH(bool, secondPress);

    lab::SwitchZone *zone = m_form->Img_vkl;
    const QPoint at(30, 30);
    for (const int expected : {1, 0}) {
        QTest::mousePress(zone, Qt::LeftButton, {}, at);
        QTest::mouseRelease(zone, Qt::LeftButton, {}, at);
        if (secondPress)
            QTest::mousePress(zone, Qt::LeftButton, {}, at);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(at),
            QPointF(zone->mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &doubleClick);
        QTest::mouseRelease(zone, Qt::LeftButton, {}, at);
        QCOMPARE(m_bench.vkl, expected);
        VERIFY_COMES_TO_REST();
        VERIFY_SETTLED();
    }
}

void TstBenchControls::keyboardWorksTheBench()
{
    // The switch zone is the stop after the plugs and shows that it has the focus.
    m_form->CheckBox4->setFocus();
    QTest::keyClick(m_form->CheckBox4, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->Img_vkl);
    const QImage focused = m_form->Img_vkl->grab().toImage();
    bool mark = false;
    for (int x = 0; x < focused.width() && !mark; ++x)
        mark = qAlpha(focused.pixel(x, 0)) == 255
            && qBlue(focused.pixel(x, 0)) > qRed(focused.pixel(x, 0)) + 60;
    QVERIFY(mark);

    QTest::keyClick(m_form->Img_vkl, Qt::Key_Space);
    QCOMPARE(m_bench.vkl, 1);
    VERIFY_COMES_TO_REST();
    QCOMPARE(m_form->Img_str->x(), 270);

    // A plug toggled with Space takes the mouse's path: power off, new resistance, label.
    m_form->CheckBox4->setFocus();
    QTest::keyClick(m_form->CheckBox4, Qt::Key_Space);
    QVERIFY(m_form->CheckBox4->isChecked());
    QCOMPARE(m_bench.kl4, 1);
    QCOMPARE(m_bench.vkl, 0);
    QCOMPARE(m_form->Lbl_Rm->text(), QStringLiteral("5"));

    // The fourth plug from the keyboard is refused like a click.
    for (lab::PlugBox *box : {m_form->CheckBox1, m_form->CheckBox2}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    lab::test::ModalCatcher box;
    box.arm();
    m_form->CheckBox3->setFocus();
    QTest::keyClick(m_form->CheckBox3, Qt::Key_Space);
    QTRY_VERIFY(box.seen);
    QCOMPARE(box.text, lab::test::fourthPlugMessage());
    QVERIFY(!m_form->CheckBox3->isChecked());
    QCOMPARE(m_bench.Rm, 2);

    QTest::keyClick(m_form->Img_vkl, Qt::Key_Return);
    QCOMPARE(m_bench.vkl, 1);
    VERIFY_COMES_TO_REST();
    QCOMPARE(m_form->Img_str->x(), 350);
    VERIFY_SETTLED();
}

void TstBenchControls::interruptedSwingTurnsAtOnce_data()
{
    QTest::addColumn<bool>("rising");
    QTest::addColumn<QString>("action");
    QTest::addRow("off during rise") << true << "switch";
    QTest::addRow("on during fall") << false << "switch";
    QTest::addRow("task change during rise") << true << "task 3";
    QTest::addRow("task change during fall") << false << "task 2";
    // Put on zero with the rest where the fall was going: no dip below zero and back.
    QTest::addRow("task change and back during fall") << false << "task 2 and back";
    QTest::addRow("plug change during rise") << true << "plug 2";
    QTest::addRow("plug change during fall") << false << "plug 2";
}

void TstBenchControls::interruptedSwingTurnsAtOnce()
{
    QFETCH(bool, rising);
    QFETCH(QString, action);

    // Full scale and a slow enough step that the action lands well inside the swing.
    m_form = lab::test::experimentPage(m_bench, 5);
    QVERIFY(m_form);
    for (lab::PlugBox *box : {m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4})
        click(box);
    if (!rising) {
        m_form->Img_vkl->click();
        VERIFY_COMES_TO_REST();
    }

    // The task buttons a task action presses, one after the other between two ticks.
    const QList<QPushButton *> taskButtons = action == QLatin1String("task 2 and back")
        ? QList<QPushButton *>{m_form->Button9, m_form->Button8}
        : action == QLatin1String("task 2") ? QList<QPushButton *>{m_form->Button9}
        : action == QLatin1String("task 3") ? QList<QPushButton *>{m_form->Button10}
                                            : QList<QPushButton *>{};

    NeedleWatch watch(m_form->Img_str, m_bench);
    bool duringSwing = false;
    qsizetype movesBefore = -1;
    QTimer::singleShot(60, m_form.get(), [&] {
        duringSwing = m_form->needleMoving();
        movesBefore = watch.moves.size();
        if (action == QLatin1String("switch"))
            QTest::mouseClick(m_form->Img_vkl, Qt::LeftButton);
        else if (action == QLatin1String("plug 2"))
            click(m_form->CheckBox2);
        for (QPushButton *task : taskButtons)
            QTest::mouseClick(task, Qt::LeftButton);
    });
    QTest::mouseClick(m_form->Img_vkl, Qt::LeftButton);
    QTRY_VERIFY(!m_form->needleMoving());
    QVERIFY(duringSwing);

    QVERIFY2(watch.strayMove().isEmpty(), qPrintable(watch.strayMove()));
    VERIFY_SETTLED();
    if (!taskButtons.isEmpty()) {
        // Straight onto the new ammeter's zero, and no motion after it.
        QCOMPARE(watch.moves.size(), movesBefore + taskButtons.size());
        QCOMPARE(watch.moves.last(), m_bench.str_x0);
    }
}

void TstBenchControls::clicksDuringASwingEndConsistent()
{
    // Full scale, so the swing is long enough to be interrupted.
    for (lab::PlugBox *box : {m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4})
        click(box);

    struct Case
    {
        const char *name;
        std::function<void(TForm1 &)> during;
    };
    const QList<Case> cases{
        {"switch off during the rise", [](TForm1 &f) { f.Img_vkl->click(); }},
        {"switch off and on again",
            [](TForm1 &f) {
                f.Img_vkl->click();
                f.Img_vkl->click();
            }},
        {"plug out during the rise",
            [](TForm1 &f) {
                f.CheckBox2->setChecked(false);
                emit f.CheckBox2->operated();
            }},
        {"task 3 during the rise", [](TForm1 &f) { f.Button10->click(); }},
    };
    for (const Case &c : cases) {
        QTimer::singleShot(30, m_form.get(), [&] { c.during(*m_form); });
        m_form->Img_vkl->click();
        QTRY_VERIFY(!m_form->needleMoving());
        VERIFY_SETTLED();
        // Back to a full-scale start for the next case.
        if (m_bench.vkl == 1)
            m_form->Img_vkl->click();
        if (!m_form->CheckBox2->isChecked())
            click(m_form->CheckBox2);
        VERIFY_COMES_TO_REST();
        QVERIFY2(m_bench.Rm == 1, c.name);
    }

    // Switching on during a fall ends at the deflection, with the switch on.
    m_form->Img_vkl->click();
    VERIFY_COMES_TO_REST();
    QTimer::singleShot(30, m_form.get(), [&] { m_form->Img_vkl->click(); });
    m_form->Img_vkl->click();
    QTRY_VERIFY(!m_form->needleMoving());
    QCOMPARE(m_bench.vkl, 1);
    QCOMPARE(m_form->Img_str->x(), m_bench.str_x0 + 200);
    VERIFY_SETTLED();
}

void TstBenchControls::handlersDuringAFallKeepOneSwing_data()
{
    QTest::addColumn<bool>("plugClicks");
    // With the power off the rest stays on zero whatever the plugs, and each click aims again.
    QTest::addRow("plug 2 clicked out and in") << true;
    QTest::addRow("tokovik called") << false;
}

void TstBenchControls::handlersDuringAFallKeepOneSwing()
{
    QFETCH(bool, plugClicks);

    // The program's own step, and handlers several to a step.
    m_form = lab::test::experimentPage(m_bench, lab::NeedleDriver::default_step_ms);
    QVERIFY(m_form);
    for (lab::PlugBox *box : {m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4})
        click(box);
    m_form->Img_vkl->click();
    VERIFY_COMES_TO_REST();
    const QList<QTimer *> timers = m_form->needleDriver()->findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QSignalSpy ticks(timers.front(), &QTimer::timeout);

    NeedleWatch watch(m_form->Img_str, m_bench);
    QTimer handlers;
    connect(&handlers, &QTimer::timeout, m_form.get(), [&] {
        if (plugClicks)
            click(m_form->CheckBox2);
        else
            m_form->tokovik();
    });
    m_form->Img_vkl->click();
    handlers.start(3);
    VERIFY_COMES_TO_REST();
    handlers.stop();

    // The one fall, a step at each tick of the one timer.
    QCOMPARE(offsets(watch.moves, 250), range(196, -4, -4) + QList<int>{0});
    QCOMPARE(m_form->needleDriver()->findChildren<QTimer *>(), timers);
    QCOMPARE(timers.front()->interval(), lab::NeedleDriver::default_step_ms);
    QCOMPARE(ticks.size(), watch.moves.size());
    VERIFY_SETTLED();
}

void TstBenchControls::aStepRepaintsOnlyTheNeedlesPlace()
{
    m_form = lab::test::experimentPage(m_bench, lab::NeedleDriver::default_step_ms);
    QVERIFY(m_form);
    // Where the needle goes on the bench, from a step below zero to a step beyond the deflection.
    const QRect needle = m_form->Img_str->geometry().translated(-m_form->Img_osn->pos());
    const QRect course
        = needle.adjusted(-lab::needle_step, 0, m_bench.str_dx + lab::needle_step, 0);
    for (int switching = 0; switching < 2; ++switching) {
        PaintWatch bench(m_form->Img_osn);
        QTest::mouseClick(m_form->Img_vkl, Qt::LeftButton);
        VERIFY_COMES_TO_REST();
        // The click redraws the bench (the switch); after that only the needle's place.
        const auto whole
            = std::find(bench.rects.rbegin(), bench.rects.rend(), m_form->Img_osn->rect());
        QVERIFY(whole != bench.rects.rend());
        const QList<QRect> steps(whole.base(), bench.rects.end());
        QVERIFY(!steps.isEmpty());
        for (const QRect &rect : steps)
            QVERIFY2(course.contains(rect),
                qPrintable(QStringLiteral("%1,%2 %3x%4")
                        .arg(rect.x())
                        .arg(rect.y())
                        .arg(rect.width())
                        .arg(rect.height())));
    }
}

void TstBenchControls::switchedOnAgainWhileAPlugChangeLowersTheNeedle_data()
{
    QTest::addColumn<int>("plug");
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<int>("Rm");
    // From full scale, 1 ohm, at 5 ms a step: the fall to zero takes about a quarter second.
    QTest::addRow("plug 4 out, switched on before the first step") << 4 << 0 << false << 6;
    QTest::addRow("plug 4 out, early in the fall") << 4 << 40 << false << 6;
    QTest::addRow("plug 4 out, late in the fall") << 4 << 150 << false << 6;
    QTest::addRow("plug 4 out, switched on with Space") << 4 << 40 << true << 6;
    QTest::addRow("plug 2 out") << 2 << 40 << false << 3;
    QTest::addRow("plug 3 out, below the new deflection already") << 3 << 230 << false << 3;
}

void TstBenchControls::switchedOnAgainWhileAPlugChangeLowersTheNeedle()
{
    QFETCH(int, plug);
    QFETCH(int, afterMs);
    QFETCH(bool, byKey);
    QFETCH(int, Rm);

    m_form = lab::test::experimentPage(m_bench, 5);
    QVERIFY(m_form);
    lab::PlugBox *boxes[]
        = {m_form->CheckBox1, m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4};
    for (lab::PlugBox *box : {m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4})
        click(box);
    m_form->Img_vkl->click();
    VERIFY_COMES_TO_REST();
    const int start = m_form->Img_str->x();
    QCOMPARE(start, 250 + 200);

    // A plug out with the power on: the power goes off and the needle falls from 2 A; the pupil
    // switches on again before it is down.
    NeedleWatch watch(m_form->Img_str, m_bench);
    bool falling = false;
    QTimer::singleShot(afterMs, m_form.get(), [&] {
        falling = m_form->needleMoving() && m_bench.vkl == 0;
        if (byKey) {
            m_form->Img_vkl->setFocus();
            QTest::keyClick(m_form->Img_vkl, Qt::Key_Space);
        } else {
            QTest::mouseClick(m_form->Img_vkl, Qt::LeftButton);
        }
    });
    click(boxes[plug - 1]);
    QTRY_VERIFY(!m_form->needleMoving());
    QVERIFY(falling);
    QCOMPARE(m_bench.vkl, 1);
    QCOMPARE(m_bench.Rm, Rm);
    QCOMPARE(m_form->Lbl_Rm->text(), QString::number(Rm));
    // Straight on to the new deflection: never back up toward the old one.
    QVERIFY2(watch.strayMove().isEmpty(), qPrintable(watch.strayMove()));
    QVERIFY(std::all_of(
        watch.moves.begin(), watch.moves.end(), [&](int left) { return left < start; }));
    QCOMPARE(m_form->Img_str->x(), 250 + m_bench.str_dx);
    VERIFY_SETTLED();
}

void TstBenchControls::switchAnswersAClickAnywhereOnIt_data()
{
    QTest::addColumn<lab::Task>("task");
    QTest::addColumn<QPoint>("at"); // in the drawn switch, 103 x 103
    QTest::addColumn<bool>("switches");
    const QList<std::tuple<const char *, QPoint, bool>> points{
        {"lamp", {51, 45}, true},
        {"top left corner", {0, 0}, true},
        {"top right corner", {102, 0}, true},
        {"bottom left corner", {0, 102}, true},
        {"bottom right corner", {102, 102}, true},
        {"lower third", {51, 90}, true},
        {"left side of the frame", {3, 51}, true},
        {"right side of the frame", {99, 51}, true},
        {"lug at the bottom", {50, 97}, true},
        {"just left of it", {-1, 51}, false},
        {"just below it", {51, 103}, false},
        {"just right of it", {103, 51}, false},
    };
    for (const lab::Task task : lab::all_tasks) {
        for (const auto &[name, at, switches] : points)
            QTest::addRow("task %d, %s", lab::task_number(task), name) << task << at << switches;
    }
}

void TstBenchControls::switchAnswersAClickAnywhereOnIt()
{
    QFETCH(lab::Task, task);
    QFETCH(QPoint, at);
    QFETCH(bool, switches);

    if (task != m_bench.zadanie)
        QTest::mouseClick(m_form->taskButton(task), Qt::LeftButton);
    // Where the bench draws the switch, in the frame the zone lies in.
    const QPoint drawn
        = lab::placement(task, lab::BenchItem::power_switch) + m_form->Img_osn->pos();
    QWidget *hit = m_form->GroupBox3->childAt(drawn + at);
    QVERIFY(hit != nullptr);
    QCOMPARE(hit == m_form->Img_vkl, switches);
    const QPoint inHit = hit->mapFrom(m_form->GroupBox3, drawn + at);
    for (const int expected : {1, 0}) {
        QTest::mouseClick(hit, Qt::LeftButton, {}, inHit);
        QCOMPARE(m_bench.vkl, switches ? expected : 0);
        VERIFY_COMES_TO_REST();
        VERIFY_SETTLED();
    }
}

QTEST_MAIN(TstBenchControls)
#include "tst_bench_controls.moc"
