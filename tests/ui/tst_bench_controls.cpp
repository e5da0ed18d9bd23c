// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "render/bench_drawing.h"
#include "render/pictures.h"
#include "tasks.h"
#include "ui/controls.h"
#include "ui/filtered_edit.h"
#include "ui/lab_window.h"
#include "ui/needle_driver.h"
#include "window_test.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Records every position the needle control is moved to, with where it had to come to rest at
// that moment, and every position it is painted at.
class NeedleWatch : public QObject
{
    Q_OBJECT

public:
    NeedleWatch(lab::PictureControl *needle, const lab::Bench &bench)
        : QObject(needle)
        , m_needle(needle)
        , m_bench(bench)
        , m_start(needle->x())
    {
        needle->installEventFilter(this);
        connect(needle, &lab::PictureControl::painted, this, [this] { painted << m_needle->x(); });
    }

    // Positions are the needle's left edge in its parent's coordinates, not offsets from zero;
    // offsets() converts them.
    QList<int> moves;
    // Filled together with moves, so index i describes the same moment in both. A test that calls
    // strayMove() must not clear one list without the other.
    QList<int> rests;
    QList<int> painted;

    // Every move went toward the rest of its moment, overshooting it by a step at most.
    QString strayMove() const
    {
        // The first move is judged from where the needle stood when the watch was built, later
        // ones from the move before.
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
        // An empty string means no stray move; callers test isEmpty() and otherwise print the text
        // as the failure message.
        return {};
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move) {
            moves << m_needle->x();
            rests << lab::test::restLeft(m_bench);
        }
        return false;
    }

private:
    lab::PictureControl *m_needle;
    const lab::Bench &m_bench;
    int m_start;
};

// Records the rectangles a widget is asked to repaint.
class PaintWatch : public QObject
{
    Q_OBJECT

public:
    // Follows the same ownership rule as NeedleWatch: the stack object has to end before the
    // widget it is parented to.
    explicit PaintWatch(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

    QList<QRect> rects;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The rectangle is in the watched widget's own coordinates and bounds the whole repainted
        // region, so separate dirty patches in one event appear as one larger rectangle.
        if (event->type() == QEvent::Paint)
            rects << static_cast<QPaintEvent *>(event)->rect();
        return false;
    }
};

// Turns absolute left edges into distances from the needle's zero: with x0 = 250, a left edge of
// 270 becomes 20 and 246 becomes -4.
QList<int> offsets(const QList<int> &lefts, int x0)
{
    QList<int> result;
    for (const int left : lefts)
        result << left - x0;
    return result;
}

} // namespace

using lab::test::control;
using lab::test::range;
using lab::test::taskButton;

// The window agrees with the bench; a disagreement ends the test.
// The needle comes to rest; a needle that never does ends the test.
#define VERIFY_COMES_TO_REST() QVERIFY(lab::test::needleComesToRest(*m_form))

#define VERIFY_SETTLED()                                                                           \
    do {                                                                                           \
        const QString wrong = lab::test::disagreement(*m_form);                                    \
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));                                              \
    } while (false)

class TstBenchControls : public QObject
{
    Q_OBJECT

private slots:
    // Pages are destroyed between rows; without this, closing the last window could ask the
    // application to quit while later rows still need an event loop.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init();
    // QtTest runs this after each row, failed ones included, so the page is gone before init()
    // overwrites the bench it works on.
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
    void diagramSwitchFollowsTheBench_data();
    void diagramSwitchFollowsTheBench();

private:
    void click(lab::PlugBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 8)); }
    // The answers of 10 ohm, and with `check` a verdict on them.
    void typeAnswers(bool check = true);

    const lab::Bench &bench() const { return m_form->bench(); }
    // The window's controls by their layout names.
    lab::BenchView *benchView() const { return control<lab::BenchView>(*m_form, "Img_osn"); }
    QGroupBox *benchFrame() const { return control<QGroupBox>(*m_form, "GroupBox3"); }
    lab::SwitchZone *power() const { return control<lab::SwitchZone>(*m_form, "Img_vkl"); }
    lab::PictureControl *needle() const { return control<lab::PictureControl>(*m_form, "Img_str"); }
    QLabel *valueLabel() const { return control<QLabel>(*m_form, "Lbl_Rm"); }
    QLabel *verdictLabel() const { return control<QLabel>(*m_form, "Lbl_prav"); }
    // Plugs are numbered from 1, as the pupil sees them.
    lab::PlugBox *plugBox(int plug) const
    {
        return lab::test::plugBox(*m_form, lab::all_plugs[static_cast<std::size_t>(plug - 1)]);
    }
    lab::FilteredEdit *field(lab::Answer answer) const
    {
        return lab::test::answerField(*m_form, answer);
    }
    int zeroLeft() const { return lab::needle_zero(bench().task()).x(); }

    std::unique_ptr<LabWindow> m_form;
};

void TstBenchControls::init()
{
    lab::test::fail_on_warnings();
    m_form = lab::test::experimentPage();
    QVERIFY(m_form);
}

void TstBenchControls::typeAnswers(bool check)
{
    field(lab::Answer::division)->setText(QStringLiteral("0,05"));
    field(lab::Answer::reading)->setText(QStringLiteral("0,2"));
    field(lab::Answer::limit)->setText(QStringLiteral("2"));
    if (check)
        QTest::mouseClick(control<QPushButton>(*m_form, "Button6"), Qt::LeftButton);
}

void TstBenchControls::layout()
{
    QCOMPARE(benchFrame()->geometry(), QRect(8, 8, 657, 490));
    QCOMPARE(benchView()->geometry(), QRect(8, 16, 641, 473));
    // Raised to leave room for the table's caption below it.
    QCOMPARE(
        control<lab::PictureControl>(*m_form, "Img_shema")->geometry(), QRect(680, 240, 293, 165));
    // The click zone is the whole drawn switch, in every task.
    QCOMPARE(power()->geometry(), QRect(38, 196, 103, 103));
    QCOMPARE(power()->geometry(),
        QRect(lab::placement(bench().task(), lab::BenchItem::power_switch) + benchView()->pos(),
            lab::picture_info(lab::Picture::switch_off).size));
    QCOMPARE(power()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(needle()->geometry(),
        QRect(lab::needle_zero(bench().task()), lab::picture_info(lab::Picture::needle).size));
    QCOMPARE(valueLabel()->pos(), lab::value_label_position(bench().task()));
    QCOMPARE(valueLabel()->text(), QStringLiteral("10"));
    QCOMPARE(valueLabel()->font().pixelSize(), 24);
    QVERIFY(valueLabel()->font().bold());
    QCOMPARE(valueLabel()->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    QVERIFY(!valueLabel()->autoFillBackground());

    const QList<std::pair<QWidget *, QRect>> page{
        {control<QPushButton>(*m_form, "Button8"), {672, 16, 121, 25}},
        {control<QPushButton>(*m_form, "Button9"), {672, 48, 121, 25}},
        {control<QPushButton>(*m_form, "Button10"), {672, 80, 121, 25}},
        {control<QLabel>(*m_form, "Label8"), {669, 116, 300, 29}},
        {plugBox(1), {672, 144, 121, 17}}, {plugBox(2), {672, 168, 121, 17}},
        {plugBox(3), {672, 192, 121, 17}}, {plugBox(4), {672, 216, 121, 17}}};
    const QFrame *experimentPage = control<QFrame>(*m_form, "P3");
    for (const auto &[widget, geometry] : page) {
        QCOMPARE(widget->parentWidget(), experimentPage);
        QCOMPARE(widget->geometry(), geometry);
        QVERIFY(widget->font().bold() && widget->font().italic());
    }
    // The plugs are called plugs, and each caption has room beside its mark.
    int plug = 0;
    for (const lab::PlugBox *box : {plugBox(1), plugBox(2), plugBox(3), plugBox(4)}) {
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
        QVERIFY(taskButton(*m_form, task)->isEnabled());
        QVERIFY(taskButton(*m_form, task)->isCheckable());
        QCOMPARE(taskButton(*m_form, task)->isChecked(), task == bench().task());
    }
}

void TstBenchControls::stackingInTheBenchFrame()
{
    const QObjectList children = benchFrame()->children();
    const auto index = [&](QObject *o) { return children.indexOf(o); };
    QVERIFY(index(benchView()) < index(power()));
    QVERIFY(index(power()) < index(needle()));
    QVERIFY(index(needle()) < index(valueLabel()));
    // The needle lets clicks through to the switch zone and the bench below.
    QVERIFY(needle()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The value label's red digits stand on the box picture, left of its ohm sign.
    const QPoint boxOnFrame
        = lab::placement(bench().task(), lab::BenchItem::box) + benchView()->pos();
    QCOMPARE(valueLabel()->pos() - boxOnFrame, lab::label_from_box);
}

void TstBenchControls::switchingOnAtStart()
{
    typeAnswers(false);
    NeedleWatch watch(needle(), bench());
    QTest::mouseClick(power(), Qt::LeftButton);
    QVERIFY(bench().switch_on());
    VERIFY_COMES_TO_REST();
    QCOMPARE(needle()->x(), 270);
    VERIFY_SETTLED();
    // Switching on keeps the answers, and judges nothing of itself.
    QCOMPARE(field(lab::Answer::reading)->text(), QStringLiteral("0,2"));
    QCOMPARE(verdictLabel()->text(), QString());
    // The needle's tip stands over the 0,20 A mark: ammeter column 24 + 20.
    const QPoint tip = needle()->pos() + QPoint(4, 0) - benchView()->pos();
    QCOMPARE(tip.x() - 222, 44);
}

// Offsets are in pixels from zero. The needle moves 4 px a step until it has passed its rest, then
// is put exactly on it: for a rest of 20 it goes 16, 20, 24, 20. Landing on the rest does not end
// the swing; one step beyond it does.
void TstBenchControls::needleSequences_data()
{
    QTest::addColumn<QList<int>>("plugs");
    QTest::addColumn<QList<int>>("rise");
    QTest::addColumn<QList<int>>("fall");
    QTest::addRow("R 10") << QList<int>{} << QList<int>{4, 8, 12, 16, 20, 24, 20}
                          << QList<int>{16, 12, 8, 4, 0, -4, 0};
    // Plugs 2, 3 and 4 take out 2 + 2 + 5 ohm, leaving 1 of the 10, so the rest is 200; the rise
    // reaches 204 before settling.
    QTest::addRow("R 1") << QList<int>{2, 3, 4} << range(4, 204, 4) + QList<int>{200}
                         << range(196, -4, -4) + QList<int>{0};
    // Here 200 / 3 rounds to 67, which is no multiple of 4: the rise passes it at 68 and settles
    // on 67. The fall then starts from 67, so it runs 63, 59 and so on to -1, then 0.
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

    m_form = lab::test::experimentPage(lab::NeedleDriver::default_step_ms);
    QVERIFY(m_form);
    for (const int k : plugs)
        click(plugBox(k));

    // The first step, offset 0, is where the needle already rests: no move to see.
    NeedleWatch watch(needle(), bench());
    QTest::mouseClick(power(), Qt::LeftButton);
    VERIFY_COMES_TO_REST();
    QCOMPARE(offsets(watch.moves, 250), rise);
    expectEveryStepPainted(watch);

    watch.moves.clear();
    watch.painted.clear();
    QTest::mouseClick(power(), Qt::LeftButton);
    VERIFY_COMES_TO_REST();
    QCOMPARE(offsets(watch.moves, 250), fall);
    expectEveryStepPainted(watch);
    VERIFY_SETTLED();
}

void TstBenchControls::plugFourWithPowerOn()
{
    QTest::mouseClick(power(), Qt::LeftButton);
    VERIFY_COMES_TO_REST();
    typeAnswers();
    NeedleWatch watch(needle(), bench());
    click(plugBox(4));
    QVERIFY(!bench().switch_on());
    QCOMPARE(bench().resistance(), 5);
    QCOMPARE(valueLabel()->text(), QStringLiteral("5"));
    VERIFY_COMES_TO_REST();
    // The needle fell from the old deflection of 20 px.
    QCOMPARE(offsets(watch.moves, 250), (QList<int>{16, 12, 8, 4, 0, -4, 0}));
    for (const lab::Answer answer : lab::all_answers)
        QVERIFY(field(answer)->text().isEmpty());
    QVERIFY(verdictLabel()->text().isEmpty());
    VERIFY_SETTLED();
}

void TstBenchControls::fourthPlugIsRefused()
{
    for (const int plug : {1, 2, 3})
        click(plugBox(plug));
    QCOMPARE(bench().resistance(), 5);
    lab::test::ModalCatcher box;
    box.arm();
    click(plugBox(4));
    // The click returns with the message open: no loop of its own, and the window behind it
    // already shows the plug refused.
    QVERIFY(!box.seen);
    QVERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr);
    QVERIFY(!plugBox(4)->isChecked());
    QTRY_VERIFY(box.seen);
    // Answered, it goes away with nothing left behind.
    QTRY_VERIFY(m_form->findChildren<QMessageBox *>().isEmpty());
    // It says why: with every plug in, the box would short the circuit.
    QCOMPARE(box.text, lab::test::fourthPlugMessage());
    for (const char *reason : {"0 Ом", "короткое замыкание", "слишком велик для амперметра"})
        QVERIFY2(box.text.contains(QString::fromUtf8(reason)), reason);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.title, QStringLiteral("Измерение силы тока амперметром"));
    QVERIFY(!plugBox(4)->isChecked());
    QVERIFY(!bench().plug(lab::Plug::fourth));
    QCOMPARE(bench().resistance(), 5);
    QCOMPARE(valueLabel()->text(), QStringLiteral("5"));
    VERIFY_SETTLED();
}

void TstBenchControls::taskSelection_data()
{
    QTest::addColumn<lab::Task>("task");
    QTest::addColumn<QPoint>("zero");
    QTest::addColumn<QPoint>("label");
    for (const lab::Task task : lab::all_tasks)
        lab::test::taskRow(task) << lab::needle_zero(task) << lab::value_label_position(task);
}

void TstBenchControls::taskSelection()
{
    QFETCH(lab::Task, task);
    QFETCH(QPoint, zero);
    QFETCH(QPoint, label);

    // The task the bench starts in is chosen from another one.
    if (task == bench().task())
        QTest::mouseClick(taskButton(*m_form, lab::all_tasks.back()), Qt::LeftButton);
    click(plugBox(2));
    QTest::mouseClick(power(), Qt::LeftButton);
    VERIFY_COMES_TO_REST();
    typeAnswers();
    NeedleWatch watch(needle(), bench());

    QTest::mouseClick(taskButton(*m_form, task), Qt::LeftButton);
    QCOMPARE(bench().task(), task);
    QVERIFY(!bench().switch_on());
    // Straight to zero, without motion.
    QCOMPARE(watch.moves, QList<int>{zero.x()});
    QCOMPARE(needle()->pos(), zero);
    QCOMPARE(valueLabel()->pos(), label);
    for (const lab::Task other : lab::all_tasks)
        QCOMPARE(taskButton(*m_form, other)->isChecked(), other == task);
    QVERIFY(field(lab::Answer::reading)->text().isEmpty());
    QVERIFY(verdictLabel()->text().isEmpty());
    QVERIFY(bench().plug(lab::Plug::second));
    QCOMPARE(bench().resistance(), 8);
    QCOMPARE(valueLabel()->text(), QStringLiteral("8"));
    VERIFY_SETTLED();
    // The needle stands on the new ammeter's zero: its tip over ammeter column 24.
    const QPoint ammeter = lab::placement(task, lab::BenchItem::ammeter) + benchView()->pos();
    QCOMPARE(needle()->pos() - ammeter, lab::needle_from_ammeter);
}

namespace {

// Points across a box: its corners, the middle of every edge, the mark, the caption and the empty
// stretch right of the caption.
QList<std::pair<const char *, QPoint>> pointsAcross(QSize size)
{
    // The last pixel inside is one less than the size: a box 97 wide reaches from 0 to 96, and a
    // click at 97 would already miss it.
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

    lab::PlugBox *box = plugBox(plug);
    QVERIFY(box->rect().contains(at));
    QTest::mouseClick(power(), Qt::LeftButton);
    VERIFY_COMES_TO_REST();
    typeAnswers();

    // The box toggles, and the handler sees its new state: plug in, power off, new resistance.
    QTest::mouseClick(box, Qt::LeftButton, {}, at);
    QVERIFY(box->isChecked());
    QVERIFY(bench().plug(lab::all_plugs[static_cast<std::size_t>(plug - 1)]));
    QVERIFY(!bench().switch_on());
    const int shorted[] = {1, 2, 2, 5};
    QCOMPARE(bench().resistance(), 10 - shorted[plug - 1]);
    QVERIFY(field(lab::Answer::reading)->text().isEmpty());
    VERIFY_COMES_TO_REST();
    VERIFY_SETTLED();

    QTest::mouseClick(box, Qt::LeftButton, {}, at);
    QVERIFY(!box->isChecked());
    QCOMPARE(bench().resistance(), 10);
    VERIFY_SETTLED();
}

void TstBenchControls::rightClickOnPlugSwitchesPowerOffOnly()
{
    QTest::mouseClick(power(), Qt::LeftButton);
    VERIFY_COMES_TO_REST();
    typeAnswers();
    QTest::mouseClick(plugBox(2), Qt::RightButton, {}, QPoint(6, 8));
    QVERIFY(!plugBox(2)->isChecked());
    QVERIFY(!bench().plug(lab::Plug::second));
    QVERIFY(!bench().switch_on());
    QVERIFY(field(lab::Answer::reading)->text().isEmpty());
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

    QTest::mouseClick(power(), Qt::LeftButton);
    VERIFY_COMES_TO_REST();
    typeAnswers();
    QTest::mousePress(plugBox(3), Qt::LeftButton, {}, press);
    QTest::mouseRelease(plugBox(3), Qt::LeftButton, {}, release);
    QVERIFY(!plugBox(3)->isChecked());
    QVERIFY(!bench().plug(lab::Plug::third));
    QVERIFY(!bench().switch_on());
    QVERIFY(verdictLabel()->text().isEmpty());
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

    lab::SwitchZone *zone = power();
    const QPoint at(30, 30);
    for (const bool expected : {true, false}) {
        QTest::mousePress(zone, Qt::LeftButton, {}, at);
        QTest::mouseRelease(zone, Qt::LeftButton, {}, at);
        if (secondPress)
            QTest::mousePress(zone, Qt::LeftButton, {}, at);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(at),
            QPointF(zone->mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &doubleClick);
        QTest::mouseRelease(zone, Qt::LeftButton, {}, at);
        QCOMPARE(bench().switch_on(), expected);
        VERIFY_COMES_TO_REST();
        VERIFY_SETTLED();
    }
}

void TstBenchControls::keyboardWorksTheBench()
{
    // The switch zone is the stop after the plugs and shows that it has the focus.
    plugBox(4)->setFocus();
    QTest::keyClick(plugBox(4), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), power());
    const QImage focused = power()->grab().toImage();
    bool mark = false;
    for (int x = 0; x < focused.width() && !mark; ++x)
        mark = qAlpha(focused.pixel(x, 0)) == 255
            && qBlue(focused.pixel(x, 0)) > qRed(focused.pixel(x, 0)) + 60;
    QVERIFY(mark);

    QTest::keyClick(power(), Qt::Key_Space);
    QVERIFY(bench().switch_on());
    VERIFY_COMES_TO_REST();
    QCOMPARE(needle()->x(), 270);

    // A plug toggled with Space takes the mouse's path: power off, new resistance, label.
    plugBox(4)->setFocus();
    QTest::keyClick(plugBox(4), Qt::Key_Space);
    QVERIFY(plugBox(4)->isChecked());
    QVERIFY(bench().plug(lab::Plug::fourth));
    QVERIFY(!bench().switch_on());
    QCOMPARE(valueLabel()->text(), QStringLiteral("5"));

    // The fourth plug from the keyboard is refused like a click.
    for (lab::PlugBox *box : {plugBox(1), plugBox(2)}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    lab::test::ModalCatcher box;
    box.arm();
    plugBox(3)->setFocus();
    QTest::keyClick(plugBox(3), Qt::Key_Space);
    QTRY_VERIFY(box.seen);
    QCOMPARE(box.text, lab::test::fourthPlugMessage());
    QVERIFY(!plugBox(3)->isChecked());
    QCOMPARE(bench().resistance(), 2);

    QTest::keyClick(power(), Qt::Key_Return);
    QVERIFY(bench().switch_on());
    VERIFY_COMES_TO_REST();
    QCOMPARE(needle()->x(), 350);
    VERIFY_SETTLED();
}

// The first column says which swing gets interrupted, the second what interrupts it. The test
// compares the action text literally, so a new action needs a matching branch there.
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
    m_form = lab::test::experimentPage(5);
    QVERIFY(m_form);
    for (const int plug : {2, 3, 4})
        click(plugBox(plug));
    if (!rising) {
        power()->click();
        VERIFY_COMES_TO_REST();
    }

    // The task buttons a task action presses, one after the other between two ticks.
    using lab::Task;
    const QHash<QString, QList<Task>> pressed{
        {QStringLiteral("task 2 and back"), {Task::second, Task::first}},
        {QStringLiteral("task 2"), {Task::second}}, {QStringLiteral("task 3"), {Task::third}}};
    QList<QPushButton *> taskButtons;
    const QList<Task> pressedTasks = pressed.value(action);
    for (const Task task : pressedTasks)
        taskButtons << taskButton(*m_form, task);

    NeedleWatch watch(needle(), bench());
    bool duringSwing = false;
    qsizetype movesBefore = -1;
    QTimer::singleShot(60, m_form.get(), [&] {
        duringSwing = m_form->needleMoving();
        movesBefore = watch.moves.size();
        if (action == QLatin1String("switch"))
            QTest::mouseClick(power(), Qt::LeftButton);
        else if (action == QLatin1String("plug 2"))
            click(plugBox(2));
        for (QPushButton *task : std::as_const(taskButtons))
            QTest::mouseClick(task, Qt::LeftButton);
    });
    QTest::mouseClick(power(), Qt::LeftButton);
    QTRY_VERIFY(!m_form->needleMoving());
    QVERIFY(duringSwing);

    QVERIFY2(watch.strayMove().isEmpty(), qPrintable(watch.strayMove()));
    VERIFY_SETTLED();
    if (!taskButtons.isEmpty()) {
        // Straight onto the new ammeter's zero, and no motion after it.
        QCOMPARE(watch.moves.size(), movesBefore + taskButtons.size());
        QCOMPARE(watch.moves.last(), zeroLeft());
    }
}

void TstBenchControls::clicksDuringASwingEndConsistent()
{
    // Full scale, so the swing is long enough to be interrupted.
    for (const int plug : {2, 3, 4})
        click(plugBox(plug));

    struct Case
    {
        const char *name;
        std::function<void(LabWindow &)> during;
    };
    const QList<Case> cases{
        {"switch off during the rise",
            [](LabWindow &f) { control<lab::SwitchZone>(f, "Img_vkl")->click(); }},
        {"switch off and on again",
            [](LabWindow &f) {
                control<lab::SwitchZone>(f, "Img_vkl")->click();
                control<lab::SwitchZone>(f, "Img_vkl")->click();
            }},
        {"plug out during the rise",
            [](LabWindow &f) {
                lab::PlugBox *box = lab::test::plugBox(f, lab::Plug::second);
                box->setChecked(false);
                emit box->operated();
            }},
        {"task 3 during the rise",
            [](LabWindow &f) { control<QPushButton>(f, "Button10")->click(); }},
    };
    for (const Case &c : cases) {
        QTimer::singleShot(30, m_form.get(), [&] { c.during(*m_form); });
        power()->click();
        QTRY_VERIFY(!m_form->needleMoving());
        VERIFY_SETTLED();
        // Back to a full-scale start for the next case.
        if (bench().switch_on())
            power()->click();
        if (!plugBox(2)->isChecked())
            click(plugBox(2));
        VERIFY_COMES_TO_REST();
        QVERIFY2(bench().resistance() == 1, c.name);
    }

    // Switching on during a fall ends at the deflection, with the switch on.
    power()->click();
    VERIFY_COMES_TO_REST();
    QTimer::singleShot(30, m_form.get(), [&] { power()->click(); });
    power()->click();
    QTRY_VERIFY(!m_form->needleMoving());
    QVERIFY(bench().switch_on());
    QCOMPARE(needle()->x(), zeroLeft() + 200);
    VERIFY_SETTLED();
}

void TstBenchControls::handlersDuringAFallKeepOneSwing_data()
{
    QTest::addColumn<bool>("plugClicks");
    // With the power off the rest stays on zero whatever the plugs, and each click, or each
    // call for the driver to follow the bench, aims again.
    QTest::addRow("plug 2 clicked out and in") << true;
    QTest::addRow("the driver told to follow") << false;
}

void TstBenchControls::handlersDuringAFallKeepOneSwing()
{
    QFETCH(bool, plugClicks);

    // The program's own step, and handlers several to a step.
    m_form = lab::test::experimentPage(lab::NeedleDriver::default_step_ms);
    QVERIFY(m_form);
    for (const int plug : {2, 3, 4})
        click(plugBox(plug));
    power()->click();
    VERIFY_COMES_TO_REST();
    const QList<QTimer *> timers = m_form->needleDriver()->findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QSignalSpy ticks(timers.front(), &QTimer::timeout);

    NeedleWatch watch(needle(), bench());
    QTimer handlers;
    connect(&handlers, &QTimer::timeout, m_form.get(), [&] {
        if (plugClicks)
            click(plugBox(2));
        else
            m_form->needleDriver()->follow();
    });
    power()->click();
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
    m_form = lab::test::experimentPage(lab::NeedleDriver::default_step_ms);
    QVERIFY(m_form);
    // Where the needle goes on the bench, from a step below zero to a step beyond the deflection.
    const QRect start = needle()->geometry().translated(-benchView()->pos());
    const QRect course
        = start.adjusted(-lab::needle_step, 0, bench().deflection() + lab::needle_step, 0);
    for (int switching = 0; switching < 2; ++switching) {
        PaintWatch painted(benchView());
        QTest::mouseClick(power(), Qt::LeftButton);
        VERIFY_COMES_TO_REST();
        // The click redraws the bench (the switch); after that only the needle's place.
        const auto whole
            = std::find(painted.rects.rbegin(), painted.rects.rend(), benchView()->rect());
        QVERIFY(whole != painted.rects.rend());
        const QList<QRect> steps(whole.base(), painted.rects.end());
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

    m_form = lab::test::experimentPage(5);
    QVERIFY(m_form);
    for (const int plug : {2, 3, 4})
        click(plugBox(plug));
    power()->click();
    VERIFY_COMES_TO_REST();
    const int start = needle()->x();
    QCOMPARE(start, 250 + 200);

    // A plug out with the power on: the power goes off and the needle falls from 2 A; the pupil
    // switches on again before it is down.
    NeedleWatch watch(needle(), bench());
    bool falling = false;
    QTimer::singleShot(afterMs, m_form.get(), [&] {
        falling = m_form->needleMoving() && !bench().switch_on();
        if (byKey) {
            power()->setFocus();
            QTest::keyClick(power(), Qt::Key_Space);
        } else {
            QTest::mouseClick(power(), Qt::LeftButton);
        }
    });
    click(plugBox(plug));
    QTRY_VERIFY(!m_form->needleMoving());
    QVERIFY(falling);
    QVERIFY(bench().switch_on());
    QCOMPARE(bench().resistance(), Rm);
    QCOMPARE(valueLabel()->text(), QString::number(Rm));
    // Straight on to the new deflection: never back up toward the old one.
    QVERIFY2(watch.strayMove().isEmpty(), qPrintable(watch.strayMove()));
    QVERIFY(std::all_of(
        watch.moves.begin(), watch.moves.end(), [&](int left) { return left < start; }));
    QCOMPARE(needle()->x(), 250 + bench().deflection());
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

    if (task != bench().task())
        QTest::mouseClick(taskButton(*m_form, task), Qt::LeftButton);
    // Where the bench draws the switch, in the frame the zone lies in.
    const QPoint drawn = lab::placement(task, lab::BenchItem::power_switch) + benchView()->pos();
    QWidget *hit = benchFrame()->childAt(drawn + at);
    QVERIFY(hit != nullptr);
    QCOMPARE(hit == power(), switches);
    const QPoint inHit = hit->mapFrom(benchFrame(), drawn + at);
    for (const bool expected : {true, false}) {
        QTest::mouseClick(hit, Qt::LeftButton, {}, inHit);
        QCOMPARE(bench().switch_on(), switches && expected);
        VERIFY_COMES_TO_REST();
        VERIFY_SETTLED();
    }
}

void TstBenchControls::diagramSwitchFollowsTheBench_data()
{
    // What the pupil does, and the diagram shown beside the bench after each step, by the name
    // of its picture.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("diagrams");
    QTest::addRow("switch toggled") << QStringList{"switch", "switch", "switch"}
                                    << QStringList{"Img_sh1_on", "Img_sh1", "Img_sh1_on"};
    QTest::addRow("a plug changed with the switch closed")
        << QStringList{"switch", "plug 3", "switch", "plug 3", "plug 1"}
        << QStringList{"Img_sh1_on", "Img_sh1", "Img_sh1_on", "Img_sh1", "Img_sh1"};
    QTest::addRow("tasks chosen with the switch closed")
        << QStringList{"switch", "task 2", "switch", "task 3", "switch", "task 1"}
        << QStringList{"Img_sh1_on", "Img_sh2", "Img_sh2_on", "Img_sh3", "Img_sh3_on", "Img_sh1"};
    QTest::addRow("a task chosen with the switch open")
        << QStringList{"task 3", "switch", "plug 2", "task 2", "switch"}
        << QStringList{"Img_sh3", "Img_sh3_on", "Img_sh3", "Img_sh2", "Img_sh2_on"};
}

void TstBenchControls::diagramSwitchFollowsTheBench()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, diagrams);
    QCOMPARE(steps.size(), diagrams.size());
    const auto *diagram = control<lab::PictureControl>(*m_form, "Img_shema");
    const auto picture = [this](const QString &name) {
        for (const lab::PictureInfo &info : lab::picture_catalogue()) {
            if (QLatin1String(info.name) == name)
                return m_form->pictures().picture(info.id);
        }
        return QImage();
    };
    QCOMPARE(diagram->image(), picture(QStringLiteral("Img_sh1")));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString &step = steps[i];
        const int number = step.back().digitValue();
        if (step == QLatin1String("switch"))
            QTest::mouseClick(power(), Qt::LeftButton);
        else if (step.startsWith(QLatin1String("plug")))
            click(plugBox(number));
        else
            QTest::mouseClick(
                taskButton(*m_form, lab::all_tasks[static_cast<std::size_t>(number - 1)]),
                Qt::LeftButton);
        // At once, not when the needle has come to rest.
        QVERIFY2(!picture(diagrams[i]).isNull(), qPrintable(diagrams[i]));
        QVERIFY2(diagram->image() == picture(diagrams[i]),
            qPrintable(
                QStringLiteral("after %1, step %2: not %3").arg(step).arg(i + 1).arg(diagrams[i])));
    }
    VERIFY_COMES_TO_REST();
    VERIFY_SETTLED();
}

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(TstBenchControls)
#include "tst_bench_controls.moc"
