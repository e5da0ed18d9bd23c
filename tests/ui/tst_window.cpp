// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "platform/calculator.h"
#include "render/bench_drawing.h"
#include "ui/controls.h"
#include "ui/filtered_edit.h"
#include "ui/lab_window.h"
#include "ui/needle_driver.h"
#include "ui/report_page.h"
#include "ui/window_layout.h"
#include "window_test.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <tuple>

using lab::test::control;
using lab::test::taskButton;

namespace {

// The report page's stops in order; with `all`, the conclusion's too, which wait for a full row.
QList<QWidget *> reportStops(const LabWindow &form, bool all)
{
    // The names stand in the order Tab is expected to visit them, so a control added to the report
    // page needs its place here, not at the end. The window's later pages must be built already,
    // since these controls are looked up by name in the form.
    QList<QWidget *> stops;
    for (const char *name :
        {"pupilName", "pupilForm", "conclusionUsedUp", "conclusionLargestAtCell", "conclusionEqual",
            "conclusionLessAfterBox", "checkConclusionButton", "savePdfButton", "printButton",
            "newPupilButton", "reportPreview"}) {
        QWidget *stop = control<QWidget>(form, name);
        // Tab passes over a disabled widget, but the widget keeps its place in Qt's focus chain.
        // So a test that presses Tab asks for the enabled stops, and one that follows
        // nextInFocusChain() asks for all of them.
        if (all || stop->isEnabled())
            stops << stop;
    }
    return stops;
}

// A dark desktop colour scheme, as qt6ct's "darker" gives Qt programs.
QPalette darkScheme()
{
    // The constructor derives a value for every role from this one colour; the roles a text or its
    // background uses are then set outright below.
    QPalette dark(QColor(0x35, 0x35, 0x35));
    // Active and Inactive get the same colours, so the look does not depend on whether the window
    // under test holds the desktop's activation.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(group, QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
        dark.setColor(group, QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        dark.setColor(group, QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
        dark.setColor(group, QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(group, QPalette::ButtonText, QColor(0xE0, 0xE0, 0xE0));
        dark.setColor(group, QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
        dark.setColor(group, QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
        dark.setColor(group, QPalette::ToolTipText, QColor(0xE0, 0xE0, 0xE0));
    }
    // The loop above leaves the Disabled group alone. Its texts get a middle grey of their own, so
    // a disabled control is still dimmer than an enabled one.
    for (const QPalette::ColorRole role :
        {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return dark;
}

// The text a control shows, if it shows one.
QString shownText(const QWidget *w)
{
    // A label that holds a picture has an empty text, just as a widget of no kind named here gives
    // an empty string; the caller passes over both.
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (const auto *field = qobject_cast<const QLineEdit *>(w))
        return field->text();
    return {};
}

// A button of the window by its layout name, as a column of a test's table.
using ButtonOf = QByteArray;

// Taking the name as a QByteArray lets a test's table carry buttons as plain data: the rows are
// made before any window exists, so they could hold no pointer to a button.
QPushButton *buttonNamed(const QWidget &form, const ButtonOf &name)
{
    return control<QPushButton>(form, name.constData());
}

} // namespace

// Each test builds its own LabWindow, finds controls by their layout names and drives them as a
// pupil would; nothing of a window carries over to the next test. What is shared is the process
// itself: the PATH, the application's palette and the loaded libraries. Tests that change the PATH
// or the palette put it back, and Qt Test runs the slots in the order declared here, on which
// startLoadsNoGio() depends.
class TstWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each row of a test's table, not once for the program, so the
    // call is repeated for all of them.
    void init() { lab::test::fail_on_warnings(); }
    // First: it looks at what the process has loaded so far.
    void startLoadsNoGio();
    void fixedSizeAndFlags();
    void captionAndIcon();
    void startsOnSplashWithBenchDrawn();
    void pageButtons_data();
    void pageButtons();
    void pageSwitchingKeepsTheExperiment();
    void buttonRowLayout_data();
    void buttonRowLayout();
    void procedureTexts();
    void tabOrderOfTheWindow_data();
    void tabOrderOfTheWindow();
    void tabWalksTheWorkInOrder_data();
    void tabWalksTheWorkInOrder();
    void startsWithTheFocusOnTheProcedure();
    void laterPagesAreThoseBuiltWithTheWindow();
    void aPageShownFirstIsBuiltAtOnce();
    void textsStandOutUnderADarkScheme();
    void returnAndEnterPressTheFocusedButton_data();
    void returnAndEnterPressTheFocusedButton();
    void taskButtonKeepsTheFocus_data();
    void taskButtonKeepsTheFocus();
    void currentTaskIsChecked_data();
    void currentTaskIsChecked();
    void arrowsMoveTheFocusWithoutChoosing_data();
    void arrowsMoveTheFocusWithoutChoosing();
    void switchIsAToggleButtonForScreenReaders();
    void picturesAndValuesAreNamed();
    void calculatorStartsWithoutArguments();
    void calculatorMissingIsTold();
    void closeButtonClosesTheWindow();

private:
};

// The process's memory map tells which libraries are in it. A library loaded by an earlier test
// would still be listed, so this test means something only while no other has run before it.
void TstWindow::startLoadsNoGio()
{
#if defined(Q_OS_WIN)
    QSKIP("GIO and desktop entries are Linux's");
#else
    // The map is read anew at each call. If it cannot be opened the answer is false, which would
    // satisfy the first check but not the last one, so an unreadable map does not pass unnoticed.
    const auto loaded = [](const char *library) {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
    };
    {
        // The window is started with its later pages left unbuilt and must have been exposed
        // before the map is read, so that whatever showing it loads is counted.
        LabWindow form({.pages = lab::LaterPages::when_first_shown});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!loaded("libgio-2.0"));
    }
    // Asking for the desktop's calculator loads it.
    lab::platform::desktop_calculator_entry();
    // This is the other half of the proof: the same search does find the library once it is
    // loaded, so its absence above was not merely a misspelled name.
    QVERIFY(loaded("libgio-2.0"));
#endif
}

// The size is held by equal minimum and maximum sizes, and the missing maximize button keeps the
// title bar from offering what the window would refuse.
void TstWindow::fixedSizeAndFlags()
{
    LabWindow form;
    QCOMPARE(form.size(), QSize(992, 669));
    QCOMPARE(form.minimumSize(), QSize(992, 669));
    QCOMPARE(form.maximumSize(), QSize(992, 669));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Qt bounds a resize by the minimum and maximum sizes, so a request for 1200 x 800 must leave
    // 992 x 669.
    form.resize(1200, 800);
    QCOMPARE(form.size(), QSize(992, 669));
    QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::white));
    // The window's font, which controls without a face of their own keep.
    QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
    // A font sized in points reports a pixel size of -1, so this also proves that the size was
    // given in pixels and does not grow with the screen's resolution.
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(control<QLabel>(form, "Lbl_prav")->font().family(), QStringLiteral("Arial"));
    QCOMPARE(control<QGroupBox>(form, "GroupBox4")->font(), form.font());
}

// The two leading spaces belong to the title. What stands in the brackets is left open; the test
// asks just that they are there.
void TstWindow::captionAndIcon()
{
    LabWindow form;
    QVERIFY(form.windowTitle().startsWith(QStringLiteral("  Измерение силы тока амперметром  (")));
    QVERIFY(form.windowTitle().endsWith(QLatin1Char(')')));
    QVERIFY(!form.windowIcon().isNull());
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(48, 48)));
}

// isVisible() is true for a child only when its window is shown as well, so the page checks have
// to come after the window is exposed.
void TstWindow::startsOnSplashWithBenchDrawn()
{
    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(control<QFrame>(form, "P1")->isVisible());
    QVERIFY(!control<QFrame>(form, "P2")->isVisible());
    QVERIFY(!control<QFrame>(form, "P3")->isVisible());
    // The bench is drawn before the experiment page is ever shown.
    QCOMPARE(control<lab::BenchView>(form, "Img_osn")->image().pixel(5, 5), 0xFFFFFFFFu);
    // The sample is at (364, 390) in the bench picture. Opaque white there would mean a blank
    // surface, while the corner sampled before it must stay white: together they tell a drawn
    // bench from an empty or a filled one.
    QVERIFY(control<lab::BenchView>(form, "Img_osn")->image().pixel(250 + 114, 330 + 60)
        != 0xFFFFFFFFu);
    QCOMPARE(control<lab::PictureControl>(form, "Image1")->geometry(), QRect(352, 18, 340, 81));
    QCOMPARE(control<lab::PictureControl>(form, "Image2")->geometry(), QRect(85, 13, 234, 236));
    // The margin in numbers: 80 + 5 = 85 and 8 + 5 = 13 give the photograph's corner, and 244 - 10
    // = 234 and 246 - 10 = 236 its size.
    QCOMPARE(control<QFrame>(form, "Shape1")->geometry(), QRect(80, 8, 244, 246));
    // The photograph sits inside its frame with a 5 px margin.
    QCOMPARE(control<lab::PictureControl>(form, "Image2")->geometry(),
        control<QFrame>(form, "Shape1")->geometry().adjusted(5, 5, -5, -5));
}

// Three starting pages by three buttons make nine rows. They include pressing the button of the
// page already shown, such as Button4 on page 1, which must leave that page in place.
void TstWindow::pageButtons_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("page");
    // Buttons: 1 procedure, 2 experiment, 4 splash.
    for (int from = 1; from <= 3; ++from) {
        QTest::addRow("page %d, Button1", from) << from << 1 << 2;
        QTest::addRow("page %d, Button2", from) << from << 2 << 3;
        QTest::addRow("page %d, Button4", from) << from << 4 << 1;
    }
}

void TstWindow::pageButtons()
{
    QFETCH(int, from);
    QFETCH(int, button);
    QFETCH(int, page);

    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The list is ordered by the page each button opens, not by the buttons' numbers: from = 1
    // takes Button4 for the splash, 2 takes Button1 for the procedure and 3 takes Button2 for the
    // experiment.
    const QList<QPushButton *> buttons{control<QPushButton>(form, "Button4"),
        control<QPushButton>(form, "Button1"), control<QPushButton>(form, "Button2")};
    QTest::mouseClick(buttons[from - 1], Qt::LeftButton);
    QPushButton *pressed = button == 1 ? control<QPushButton>(form, "Button1")
        : button == 2                  ? control<QPushButton>(form, "Button2")
                                       : control<QPushButton>(form, "Button4");
    // Where the row starts on the button's own page, this is a second press of the same button.
    QTest::mouseClick(pressed, Qt::LeftButton);
    // All three pages are checked, so a page left visible under the new one fails the test too.
    QCOMPARE(control<QFrame>(form, "P1")->isVisible(), page == 1);
    QCOMPARE(control<QFrame>(form, "P2")->isVisible(), page == 2);
    QCOMPARE(control<QFrame>(form, "P3")->isVisible(), page == 3);
}

// The experiment is put into a state that differs from the starting one in its plugs, switch,
// needle and typed text, the pages are gone through, and each of these is then compared with what
// it was.
void TstWindow::pageSwitchingKeepsTheExperiment()
{
    LabWindow form({.stepMs = 2});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(control<QPushButton>(form, "Button2"), Qt::LeftButton);
    QTest::mouseClick(control<lab::PlugBox>(form, "CheckBox4"), Qt::LeftButton, {}, QPoint(6, 8));
    // The switch comes after the plug because changing a plug turns the power off; the other way
    // round the bench would be left without current.
    control<lab::SwitchZone>(form, "Img_vkl")->click();
    // The needle has to be at rest before its place is noted, or it would go on moving while the
    // pages change and the comparison below would fail.
    QVERIFY(lab::test::needleComesToRest(form));
    control<lab::FilteredEdit>(form, "Ed_pok")->setText(QStringLiteral("0,4"));
    // A QImage shares its pixels until one of the copies is painted on, so this stays the picture
    // of this moment even if the bench is drawn again.
    const QImage bench = control<lab::BenchView>(form, "Img_osn")->image();
    const QPoint needle = control<lab::PictureControl>(form, "Img_str")->pos();

    QTest::mouseClick(control<QPushButton>(form, "Button4"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(form, "Button3"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(form, "Button1"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(form, "Button2"), Qt::LeftButton);
    // The model is asked first, then the controls that show it, so a failure tells whether the
    // experiment was lost or just its display.
    QCOMPARE(form.bench().switch_on(), true);
    QCOMPARE(form.bench().plug(lab::Plug::fourth), true);
    // The box starts at 10 ohms, and the fourth plug brings it down to 5, so 5 here means the plug
    // still counts.
    QCOMPARE(form.bench().resistance(), 5);
    QVERIFY(control<lab::PlugBox>(form, "CheckBox4")->isChecked());
    QCOMPARE(control<lab::PictureControl>(form, "Img_str")->pos(), needle);
    QCOMPARE(control<lab::BenchView>(form, "Img_osn")->image(), bench);
    QCOMPARE(control<lab::FilteredEdit>(form, "Ed_pok")->text(), QStringLiteral("0,4"));
}

// The first four buttons stand 136 apart from left to right, 120 of width and 16 between them: 5,
// 141, 277, 413. The row's name tells which button is meant but is not used by the test, which
// goes by the caption.
void TstWindow::buttonRowLayout_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addRow("Button1") << "Ход работы" << QRect(141, 632, 120, 25);
    QTest::addRow("Button2") << "Эксперимент" << QRect(277, 632, 120, 25);
    QTest::addRow("Button3") << "Калькулятор" << QRect(413, 632, 120, 25);
    QTest::addRow("Button4") << "Заставка" << QRect(5, 632, 120, 25);
    QTest::addRow("Button5") << "Закрыть" << QRect(840, 632, 120, 25);
}

void TstWindow::buttonRowLayout()
{
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    LabWindow form;
    const QList<QPushButton *> row{control<QPushButton>(form, "Button1"),
        control<QPushButton>(form, "Button2"), control<QPushButton>(form, "Button3"),
        control<QPushButton>(form, "Button4"), control<QPushButton>(form, "Button5")};
    // The search is by caption, the thing a pupil sees, so the geometry is tied to what the button
    // says.
    const auto it = std::find_if(
        row.begin(), row.end(), [&](const QPushButton *b) { return b->text() == caption; });
    // This must stand before the iterator is used: when no button has the caption, it is the end
    // of the list, and QVERIFY leaves the test here.
    QVERIFY(it != row.end());
    QCOMPARE((*it)->geometry(), geometry);
    QCOMPARE((*it)->font().pixelSize(), 16);
    QCOMPARE((*it)->font().family(), QStringLiteral("Arial"));
    // The buttons belong to the window and not to a page, which keeps them in view whichever page
    // is shown and makes the geometry above one in window coordinates.
    QCOMPARE((*it)->parentWidget(), &form);
}

// The texts are checked for what they say, for agreement with the bench's model and the report,
// and for their place on the page. The window is never shown; the layout's geometry is there as
// soon as it is built.
void TstWindow::procedureTexts()
{
    LabWindow form;
    const QLabel *aim = control<QLabel>(form, "Label9");
    const QLabel *equipment = control<QLabel>(form, "equipmentText");
    const QLabel *procedure = control<QLabel>(form, "Label10");
    // The aim and the equipment each beside its heading, the procedure under its heading.
    const std::pair<const char *, const QLabel *> headings[]{
        {"Цель работы:", aim}, {"Приборы и материалы:", equipment}, {"Ход работы:", nullptr}};
    // The names run parallel to the headings above and are matched by index, so a heading added or
    // moved in one list needs the same change in the other.
    const char *const headingNames[]{"Label7", "equipmentCaption", "Label3"};
    for (std::size_t i = 0; i < std::size(headings); ++i) {
        const QLabel *heading = control<QLabel>(form, headingNames[i]);
        QCOMPARE(heading->text(), QString::fromUtf8(headings[i].first));
        QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(heading->font().italic());
        // The procedure has a null text because it stands under its heading, not beside it. For
        // the others the heading's size hint is used, the room its words need, as a label may be
        // wider or narrower than its text.
        if (const QLabel *text = headings[i].second)
            QVERIFY2(heading->x() + heading->sizeHint().width() < text->x(), headingNames[i]);
    }
    QCOMPARE(control<QLabel>(form, "Label7")->geometry().topLeft(), QPoint(16, 16));
    QCOMPARE(aim->geometry(), QRect(166, 18, 803, 46));
    QCOMPARE(control<QLabel>(form, "equipmentCaption")->geometry().topLeft(), QPoint(16, 68));
    QCOMPARE(equipment->geometry(), QRect(262, 70, 707, 46));
    QCOMPARE(control<QLabel>(form, "Label3")->geometry().topLeft(), QPoint(16, 290));
    QCOMPARE(procedure->geometry(), QRect(8, 314, 953, 280));

    // The aim says what is investigated; what is found is left to the pupil, here and in the
    // procedure.
    QVERIFY(aim->text().startsWith(QStringLiteral("Измерить силу тока в разных точках цепи")));
    QVERIFY(aim->text().contains(QStringLiteral("выяснить, зависит ли она от места включения")));
    for (const QLabel *text : {aim, procedure}) {
        // The stem without its ending catches the word in all its forms, so the result the pupil
        // is to find cannot slip in under another gender or number.
        QVERIFY2(!text->text().contains(QStringLiteral("одинаков")), qPrintable(text->text()));
        QVERIFY(!text->text().contains(QStringLiteral("Вывод:")));
    }
    // The same current at every point, not one constant in time.
    QVERIFY(!aim->text().contains(QStringLiteral("постоянн")));
    // The report prints the very texts of the page.
    QCOMPARE(lab::layout::goal_text(), aim->text());
    // The report's text and the label's must be one and the same; a change made to just one of
    // them fails here.
    QCOMPARE(lab::layout::equipment_text(), equipment->text());

    // The bench as the model has it: its source and the resistors the plugs short, in socket
    // order, each number with its unit joined by a no-break space.
    const QChar nbsp(0x00A0);
    // The volts come from the model, not from a number written here, so changing the source
    // without changing the text is noticed.
    QVERIFY2(equipment->text().contains(
                 QStringLiteral("Аккумулятор %1%2В").arg(lab::source_volts).arg(nbsp)),
        qPrintable(equipment->text()));
    QStringList resistors;
    for (const lab::Plug plug : lab::all_plugs)
        resistors << QString::number(lab::shorted_ohms(plug));
    // The last value is taken off because the sentence joins it with «и» and the others with
    // commas: four values a, b, c, d must read "a, b, c и d".
    const QString last = resistors.takeLast();
    QVERIFY2(equipment->text().contains(QStringLiteral("(резисторы %1 и %2%3Ом)")
                     .arg(resistors.join(QStringLiteral(", ")), last)
                     .arg(nbsp)),
        qPrintable(equipment->text()));
    for (const char *thing :
        {"ключ", "штепсельный магазин сопротивлений", "амперметр", "соединительные провода"})
        QVERIFY2(equipment->text().contains(QString::fromUtf8(thing)), thing);

    // Numbered steps, and nothing after them.
    const QStringList lines = procedure->text().split(QLatin1Char('\n'));
    // A line break after the last step would make a ninth, empty line, so this count also rules
    // out trailing text.
    QCOMPARE(lines.size(), 8);
    // The index starts at 0 and the steps at 1: the first line must begin with "1. " and the last
    // with "8. ".
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].startsWith(QStringLiteral("%1. ").arg(i + 1)), qPrintable(lines[i]));
    // What a pupil must do, in that order: the task and which plugs, the resistance where it is
    // shown, the switch, the division and the limit, all three values and «Проверить», the row of
    // the table, other plugs, the conclusion on the report page, the report itself.
    const QStringList steps{QStringLiteral("выберите задание 1"),
        QStringLiteral("штепсели, например 1 и 4"),
        QStringLiteral("Сопротивление магазина R показано на стенде"),
        QStringLiteral("Замкните ключ (щёлкните по нему на стенде)"),
        QStringLiteral("цену деления и предел измерения"),
        QStringLiteral("Введите цену деления, показание и предел измерения и нажмите «Проверить»"),
        QStringLiteral("в строку сопротивления R"), QStringLiteral("выполните задания 2 и 3"),
        QStringLiteral("с другими штепселями"),
        QStringLiteral("Сделайте вывод: сравните I₁, I₂ и I₃"),
        QStringLiteral("с учётом погрешности амперметра"),
        QStringLiteral("выберите вывод на странице «Отчёт»"),
        QStringLiteral("впишите фамилию, имя и класс"),
        QStringLiteral("сохраните отчёт в PDF или напечатайте его")};
    // Each search begins where the phrase before it ended, which turns a list of phrases into a
    // check of their order. A phrase that is missing gives -1, and one that stands too early is
    // not found either, so both fail the same comparison.
    qsizetype from = 0;
    for (const QString &step : steps) {
        const qsizetype at = procedure->text().indexOf(step, from);
        QVERIFY2(at >= from, qPrintable(step));
        from = at + step.size();
    }
    // The plugs are plugs; a key is the switch.
    QVERIFY(!procedure->text().contains(QStringLiteral("ключи")));
    // The plugs the first step names leave a resistance in the box.
    QVERIFY(lab::resistance_for_key(lab::key_code({true, false, false, true})).has_value());

    // Every text within its place, and the diagrams between the texts, over none.
    for (const QLabel *text : {aim, equipment, procedure}) {
        QVERIFY(text->wordWrap());
        // The height the wrapped text needs at the label's own width is compared with the height
        // it has; a text grown by a line would otherwise be cut off at the bottom without any
        // error.
        QVERIFY2(
            text->heightForWidth(text->width()) <= text->height(), qPrintable(text->objectName()));
        // A widget's geometry is given in its parent's coordinates, as the parent's rect() is, so
        // the two can be compared directly.
        QVERIFY(text->parentWidget()->rect().contains(text->geometry()));
    }
    for (const lab::PictureControl *diagram :
        {control<lab::PictureControl>(form, "Image3"), control<lab::PictureControl>(form, "Image4"),
            control<lab::PictureControl>(form, "Image5")}) {
        QCOMPARE(diagram->size(), QSize(293, 165));
        // QRect::bottom() is the last row inside, so the aim ends at 63 and the equipment at 115.
        // With the heading below at 290 and a height of 165, a diagram's top can lie from 116 to
        // 125 and nowhere else.
        QVERIFY(diagram->y() > aim->geometry().bottom());
        QVERIFY(diagram->y() > equipment->geometry().bottom());
        QVERIFY(diagram->geometry().bottom() < control<QLabel>(form, "Label3")->y());
        // In a picture of 293 x 165 this is the centre pixel. It must be fully transparent, so the
        // page shows through the diagram instead of a box of background colour.
        QCOMPARE(qAlpha(diagram->image().pixel(146, 82)), 0);
    }
}

void TstWindow::tabOrderOfTheWindow_data()
{
    QTest::addColumn<lab::LaterPages>("pages");
    QTest::newRow("built with the window") << lab::LaterPages::with_window;
    QTest::newRow("built when first shown") << lab::LaterPages::when_first_shown;
}

// Here the focus chain itself is read, link by link, without pressing a key. Hidden and disabled
// widgets are therefore in it, and one pass gives the order for the whole window, whichever page
// is on view.
void TstWindow::tabOrderOfTheWindow()
{
    QFETCH(lab::LaterPages, pages);
    LabWindow form({.pages = pages});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Showing the procedure page is enough to have all the later pages built, and without them the
    // experiment's and the report's controls would be missing from the chain.
    control<QPushButton>(form, "Button1")->click();
    QVERIFY(form.pagesBuilt());
    // Focus stops of the whole window in order: the row, and the experiment page's controls.
    QList<QWidget *> chain;
    // The focus chain is a ring through all the window's widgets, so the walk starts at the window
    // and ends when it comes back to it.
    QWidget *w = &form;
    do {
        w = w->nextInFocusChain();
        // The policy is a set of bits: a widget that takes focus by click alone lacks the Tab bit
        // and is no stop, while Qt::StrongFocus includes it.
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w;
    } while (w != &form);
    // From the chain's first stop, wherever it begins.
    QVERIFY(!chain.isEmpty());
    // A ring has no first element, so the list is turned until the first task button leads: x, y,
    // Button8, z becomes Button8, z, x, y. The order round the ring stays what it was.
    while (chain.front() != control<QPushButton>(form, "Button8"))
        chain.append(chain.takeFirst());
    QList<QWidget *> expected{control<QPushButton>(form, "Button8"),
        control<QPushButton>(form, "Button9"), control<QPushButton>(form, "Button10"),
        control<lab::PlugBox>(form, "CheckBox1"), control<lab::PlugBox>(form, "CheckBox2"),
        control<lab::PlugBox>(form, "CheckBox3"), control<lab::PlugBox>(form, "CheckBox4"),
        control<lab::SwitchZone>(form, "Img_vkl"), control<lab::PictureControl>(form, "Img_str"),
        control<lab::FilteredEdit>(form, "Ed_cen"), control<lab::FilteredEdit>(form, "Ed_pok"),
        control<lab::FilteredEdit>(form, "Ed_pred"), control<QPushButton>(form, "Button6"),
        control<QPushButton>(form, "Button7"), control<lab::ReadingsView>(form, "Tbl_izm")};
    // The conclusion's controls are disabled while no row is full but still have their places in
    // the chain, so they are asked for as well.
    expected << reportStops(form, true);
    expected << control<QPushButton>(form, "Button4") << control<QPushButton>(form, "Button1")
             << control<QPushButton>(form, "Button2") << control<QPushButton>(form, "Button3")
             << control<QPushButton>(form, "reportButton") << control<QPushButton>(form, "Button5");
    QCOMPARE(chain, expected);
}

// Two ways of building, four pages and two directions make sixteen rows. A page is named by the
// button that opens it, and that button is also where the walk starts.
void TstWindow::tabWalksTheWorkInOrder_data()
{
    QTest::addColumn<lab::LaterPages>("pages");
    QTest::addColumn<ButtonOf>("page");
    QTest::addColumn<bool>("backwards");
    const std::pair<lab::LaterPages, const char *> builds[]{
        {lab::LaterPages::with_window, "built with the window"},
        {lab::LaterPages::when_first_shown, "built when first shown"}};
    const std::pair<ButtonOf, const char *> pages[]{{"Button4", "splash"}, {"Button1", "procedure"},
        {"Button2", "experiment"}, {"reportButton", "report"}};
    for (const auto &[build, buildName] : builds) {
        for (const auto &[page, pageName] : pages) {
            QTest::addRow("%s, %s, Tab", pageName, buildName) << build << page << false;
            QTest::addRow("%s, %s, Shift+Tab", pageName, buildName) << build << page << true;
        }
    }
}

// This is the walk as the pupil makes it, by key presses. Unlike the chain read link by link, it
// skips what is hidden or disabled, so the expected stops are those of the page on view followed
// by the button row.
void TstWindow::tabWalksTheWorkInOrder()
{
    QFETCH(lab::LaterPages, pages);
    QFETCH(ButtonOf, page);
    QFETCH(bool, backwards);

    LabWindow form({.pages = pages});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The splash page is the one shown at start: with the later pages not built yet, when so.
    QPushButton *pressed = buttonNamed(form, page);
    QTest::mouseClick(pressed, Qt::LeftButton);
    // The walk below starts from whatever has the focus, so the click must have put it on the
    // button pressed.
    QCOMPARE(QApplication::focusWidget(), pressed);

    QList<QWidget *> expected;
    // On the splash and the procedure page the list stays empty at this point: the button row
    // alone is walked there.
    if (control<QFrame>(form, "P3")->isVisible())
        expected = {control<QPushButton>(form, "Button8"), control<QPushButton>(form, "Button9"),
            control<QPushButton>(form, "Button10"), control<lab::PlugBox>(form, "CheckBox1"),
            control<lab::PlugBox>(form, "CheckBox2"), control<lab::PlugBox>(form, "CheckBox3"),
            control<lab::PlugBox>(form, "CheckBox4"), control<lab::SwitchZone>(form, "Img_vkl"),
            control<lab::PictureControl>(form, "Img_str"),
            control<lab::FilteredEdit>(form, "Ed_cen"), control<lab::FilteredEdit>(form, "Ed_pok"),
            control<lab::FilteredEdit>(form, "Ed_pred"), control<QPushButton>(form, "Button6"),
            control<QPushButton>(form, "Button7"), control<lab::ReadingsView>(form, "Tbl_izm")};
    // Before a row is full, the conclusion's choice is no stop.
    if (form.reportPage() != nullptr && form.reportPage()->isVisible())
        expected = reportStops(form, false);
    // The button row as it stands on the screen, left to right.
    expected << control<QPushButton>(form, "Button4") << control<QPushButton>(form, "Button1")
             << control<QPushButton>(form, "Button2") << control<QPushButton>(form, "Button3")
             << control<QPushButton>(form, "reportButton") << control<QPushButton>(form, "Button5");
    // The list is reversed before the pressed button is looked up in it, so its index fits the
    // direction walked.
    if (backwards)
        std::reverse(expected.begin(), expected.end());
    // Once round from the button pressed, and back to it.
    const qsizetype start = expected.indexOf(pressed);
    QList<QWidget *> walked;
    // One stop more than there are is recorded, to see the focus come back to the start: on the
    // splash, six buttons make seven entries.
    for (qsizetype i = 0; i <= expected.size(); ++i) {
        // The stop is noted before the key is pressed, so the first entry is the button the walk
        // began on.
        walked << QApplication::focusWidget();
        // Qt delivers Shift+Tab as a key of its own, Key_Backtab, and the test sends what a
        // keyboard would.
        if (backwards)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The expected list is turned to begin at the pressed button: Button4 is the first of six on
    // the splash and needs no turning, but backwards it is the last, and the other five are put
    // after it.
    QList<QWidget *> round = expected.mid(start) + expected.mid(0, start);
    round << pressed;
    // Names are compared instead of pointers, so a failure tells which control was reached. A
    // missing focus is written as a word of its own.
    const auto names = [](const QList<QWidget *> &widgets) {
        QStringList names;
        for (const QWidget *w : widgets)
            names << (w ? w->objectName() : QStringLiteral("(none)"));
        return names;
    };
    QCOMPARE(names(walked), names(round));
}

void TstWindow::startsWithTheFocusOnTheProcedure()
{
    for (const lab::LaterPages pages :
        {lab::LaterPages::with_window, lab::LaterPages::when_first_shown}) {
        LabWindow form({.pages = pages});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The focus arrives with the window's activation, which may come after its exposure, so
        // the comparison is repeated for a while instead of made once.
        QTRY_COMPARE(QApplication::focusWidget(), control<QPushButton>(form, "Button1"));
    }
}

// Two windows go through the same steps side by side, the one built whole serving as the pattern
// for the one that builds its pages late. They must agree in their pixels after every step and in
// their widgets at the end.
void TstWindow::laterPagesAreThoseBuiltWithTheWindow()
{
    LabWindow whole;
    LabWindow later({.pages = lab::LaterPages::when_first_shown});
    for (LabWindow *form : {&whole, &later}) {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    // Shown, the window holds the first page and the button row alone.
    QVERIFY(!later.pagesBuilt());
    // The frames of the later pages exist from the start but are empty. The bench is looked for
    // with findChild() because here a null answer is the right one.
    QCOMPARE(later.findChild<lab::BenchView *>(QStringLiteral("Img_osn")), nullptr);
    QVERIFY(control<QFrame>(later, "P3")->findChildren<QWidget *>().isEmpty());
    QVERIFY(control<QFrame>(later, "P2")->findChildren<QWidget *>().isEmpty());
    // grab() renders the window with its children whatever covers it on the screen, so the
    // pictures can be compared pixel by pixel.
    QCOMPARE(later.grab().toImage(), whole.grab().toImage());

    // Each page, the first time it is shown, is the one built with the window.
    for (const char *page : {"Button1", "Button2", "Button4"}) {
        // The splash comes last, after the other pages have been built, to show that building them
        // did not disturb the page that was there first.
        buttonNamed(whole, page)->click();
        buttonNamed(later, page)->click();
        QCOMPARE(later.grab().toImage(), whole.grab().toImage());
    }
    QVERIFY(later.pagesBuilt());
    // findChildren() goes through the whole tree in order, so the lists differ not only for a
    // widget missing or misplaced but also for siblings that stand in another order.
    const auto names = [](const QWidget *page) {
        QStringList names;
        for (const auto children = page->findChildren<QWidget *>(); const QWidget *c : children)
            names << QStringLiteral("%1 %2,%3 %4x%5")
                         .arg(c->objectName())
                         .arg(c->x())
                         .arg(c->y())
                         .arg(c->width())
                         .arg(c->height());
        return names;
    };
    QCOMPARE(names(&later), names(&whole));
}

// The window is not shown here at all: a press of the button has to build the page by itself, with
// no show or paint event to help.
void TstWindow::aPageShownFirstIsBuiltAtOnce()
{
    LabWindow form({.pages = lab::LaterPages::when_first_shown});
    QVERIFY(!form.pagesBuilt());
    control<QPushButton>(form, "Button2")->click();
    QVERIFY(form.pagesBuilt());
    // isVisible() would be false for everything in a hidden window; isVisibleTo() asks whether the
    // page would be seen if the window were.
    QVERIFY(control<QFrame>(form, "P3")->isVisibleTo(&form));
    QVERIFY(control<lab::BenchView>(form, "Img_osn") != nullptr);
    // The surface must equal a bench drawn afresh from the same state and pictures, so the late
    // build leaves no blank or outdated picture.
    QCOMPARE(form.benchSurface(), lab::bench_image(form.bench(), form.pictures()));
}

// Each text is judged by the pixels of the rendered window, not by palette entries: its background
// must be light and enough of it must be clearly darker. A dark desktop colour that reaches a
// control shows up either way.
void TstWindow::textsStandOutUnderADarkScheme()
{
    const QPalette desktop = QApplication::palette();
    // The palette belongs to the application and outlives this test. The guard puts it back even
    // when a check below leaves the function early.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
    // The scheme is set before the window is built, as it would be on a desktop that is dark when
    // the program starts.
    QApplication::setPalette(darkScheme());

    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    control<lab::SwitchZone>(form, "Img_vkl")->click();
    QVERIFY(lab::test::needleComesToRest(form));
    // A wrong answer is given on purpose: the verdict's label then has a text, and its colour is
    // judged with the others instead of being passed over as empty.
    control<lab::FilteredEdit>(form, "Ed_cen")->setText(QStringLiteral("0,05"));
    control<lab::FilteredEdit>(form, "Ed_pok")->setText(QStringLiteral("0,3"));
    control<lab::FilteredEdit>(form, "Ed_pred")->setText(QStringLiteral("2"));
    control<QPushButton>(form, "Button6")->click();
    QCOMPARE(control<QLabel>(form, "Lbl_prav")->text(), QStringLiteral("Неправильно"));

    int checked = 0;
    for (QPushButton *page : {control<QPushButton>(form, "Button4"),
             control<QPushButton>(form, "Button1"), control<QPushButton>(form, "Button2")}) {
        page->click();
        // All pixels are brought to one opaque format, so the greys read below do not depend on
        // what format the grab came in.
        const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const auto widgets = form.findChildren<QWidget *>(); const QWidget *w : widgets) {
            // Widgets on the pages not shown are invisible, so each page contributes its own
            // texts, while the button row is examined anew on all three.
            if (!w->isVisible() || shownText(w).isEmpty())
                continue;
            // The widget's place is turned into window coordinates and cut to the picture, which
            // keeps the pixel reads inside it for a control that reaches over the edge.
            const QRect area = QRect(w->mapTo(&form, QPoint(0, 0)), w->size()) & shot.rect();
            // The median grey is the background (text covers far less than half of any
            // control); the text is what differs from it.
            std::array<int, 256> histogram{};
            // QRect::bottom() and right() are the last row and column inside, hence the inclusive
            // comparisons.
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    ++histogram[static_cast<size_t>(qGray(shot.pixel(x, y)))];
            }
            int background = 0;
            // The greys are summed from black upwards until half the area is reached, and the step
            // after the last sum leaves the result one above the median. On plain white that gives
            // 256, so the ink of an enabled control is what is darker than 136, and that of a
            // disabled one what is darker than 221.
            for (int below = 0; below * 2 < area.width() * area.height(); ++background)
                below += histogram[static_cast<size_t>(background)];
            // Dimmed, as a disabled control is, but still legible.
            const int contrast = w->isEnabled() ? 120 : 35;
            int ink = 0;
            for (int grey = 0; grey < background - contrast; ++grey)
                ink += histogram[static_cast<size_t>(grey)];
            const QByteArray what = shownText(w).toUtf8() + " in " + w->metaObject()->className();
            // The message names the text and the widget's class, since the loop goes through many
            // controls and the failing check looks the same for all.
            QVERIFY2(background > 200,
                (what + ": background grey " + QByteArray::number(background)).constData());
            QVERIFY2(
                ink >= 10, (what + ": " + QByteArray::number(ink) + " text pixels").constData());
            // The count proves that the loop did its work: if the controls were not found or not
            // visible, nothing would be compared and nothing would fail.
            ++checked;
        }
    }
    // Splash, procedure and experiment pages with the row below them.
    QVERIFY(checked > 30);
    // The colours the layout gives stay.
    QCOMPARE(control<QLabel>(form, "Label3")->palette().color(QPalette::WindowText),
        QColor(0x00, 0x00, 0xFF));
    QCOMPARE(control<QLabel>(form, "Lbl_Rm")->palette().color(QPalette::WindowText),
        QColor(0xFF, 0x00, 0x00));
    QCOMPARE(control<QLabel>(form, "Lbl_prav")->palette().color(QPalette::WindowText),
        QColor(0xFF, 0x00, 0x00));
    QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::white));
}

// Nine buttons by two keys make eighteen rows. Return is the main keyboard's key and Enter the
// number pad's; Qt reports them as different keys, so each is tried.
void TstWindow::returnAndEnterPressTheFocusedButton_data()
{
    QTest::addColumn<ButtonOf>("button");
    QTest::addColumn<int>("key");
    const std::pair<const char *, ButtonOf> buttons[]{{"Проверить", "Button6"},
        {"Сброс", "Button7"}, {"задание 2", "Button9"}, {"задание 3", "Button10"},
        {"Заставка", "Button4"}, {"Ход работы", "Button1"}, {"Эксперимент", "Button2"},
        {"Калькулятор", "Button3"}, {"Закрыть", "Button5"}};
    for (const auto &[name, button] : buttons) {
        QTest::addRow("%s, Return", name) << button << int(Qt::Key_Return);
        QTest::addRow("%s, Enter", name) << button << int(Qt::Key_Enter);
    }
}

void TstWindow::returnAndEnterPressTheFocusedButton()
{
    QFETCH(ButtonOf, button);
    QFETCH(int, key);

    // No calculator on this PATH: its button may be pressed without starting one.
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", "");
    // The PATH is the whole process's, so it is given back however the test ends.
    const auto restore = qScopeGuard([&] { qputenv("PATH", oldPath); });
    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Most of the buttons tried are on the experiment page, and a button on a hidden page could
    // not be reached with Tab.
    control<QPushButton>(form, "Button2")->click();
    QPushButton *target = buttonNamed(form, button);

    // Along the window's focus chain, as the pupil's Tab key goes.
    control<QPushButton>(form, "Button1")->setFocus(Qt::TabFocusReason);
    // Forty presses are more than one round takes. A button that Tab cannot reach thus fails with
    // its caption instead of keeping the loop running.
    for (int tabs = 0; QApplication::focusWidget() != target; ++tabs) {
        QVERIFY2(tabs < 40, qPrintable(target->text()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The spy is set up after the walk, so it counts the presses of the key under test and nothing
    // before them.
    QSignalSpy clicks(target, &QPushButton::clicked);
    // With no calculator, its button says so.
    lab::test::ModalCatcher box;
    // The catcher is armed before the key is sent, to be ready when the box opens, and only for
    // the button that brings one up.
    if (target == control<QPushButton>(form, "Button3"))
        box.arm();
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    // Exactly one click: a key that did nothing and a key handled twice are both mistakes. For the
    // closing button the check still works, as the window is a local object and outlives its
    // closing.
    QCOMPARE(clicks.count(), 1);
#if !defined(Q_OS_WIN)
    // Windows' shell finds calc.exe whatever PATH says, when there is one.
    if (target == control<QPushButton>(form, "Button3"))
        QTRY_VERIFY(box.seen);
#endif
}

void TstWindow::taskButtonKeepsTheFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::addRow("Space") << int(Qt::Key_Space);
    QTest::addRow("Return") << int(Qt::Key_Return);
    QTest::addRow("Enter") << int(Qt::Key_Enter);
}

// A pupil on the keyboard must not lose the place when a task is chosen. The test goes through
// ordinary presses first, then a key held down, which reaches the button as a series of repeated
// events.
void TstWindow::taskButtonKeepsTheFocus()
{
    QFETCH(int, key);

    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    control<QPushButton>(form, "Button2")->click();
    // Each task from another one, twice round, and each pressed again: the focus stays where the
    // pupil pressed, on a button that can be pressed again.
    for (int round = 0; round < 2; ++round) {
        // Starting at 1 and taking the remainder goes 1, 2, 0 for three tasks, so the round ends
        // on the first task and the next one begins with a real change again.
        for (size_t i = 1; i <= lab::task_count; ++i) {
            const lab::Task task = lab::all_tasks[i % lab::task_count];
            QPushButton *button = taskButton(form, task);
            button->setFocus(Qt::TabFocusReason);
            // The second press falls on the task that is already current; it must neither uncheck
            // the button nor send the focus away.
            for (int press = 0; press < 2; ++press) {
                QTest::keyClick(button, static_cast<Qt::Key>(key));
                QCOMPARE(form.bench().task(), task);
                QCOMPARE(QApplication::focusWidget(), button);
                QVERIFY(button->isEnabled());
                QVERIFY(button->isChecked());
            }
        }
    }

    // A key held down chooses one task, once.
    QPushButton *next = taskButton(form, lab::Task::second);
    next->setFocus(Qt::TabFocusReason);
    QSignalSpy clicks(next, &QPushButton::clicked);
    // The events are made by hand because keyClick() sends a press and a release together; the
    // last argument tells a first press from the keyboard's repeat.
    QKeyEvent first(QEvent::KeyPress, key, Qt::NoModifier, QString(), false);
    QApplication::sendEvent(next, &first);
    for (int repeat = 0; repeat < 5; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        // The repeats go to whatever has the focus now, as the keyboard's would. Had the first
        // press moved the focus, they would press another button, and the checks at the end would
        // show it.
        QApplication::sendEvent(QApplication::focusWidget(), &held);
    }
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
    // The clicks are counted after the release because Qt's buttons act on Space when the key
    // comes up, so an earlier count would miss that one.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(form.bench().task(), lab::Task::second);
    QCOMPARE(QApplication::focusWidget(), next);
}

void TstWindow::currentTaskIsChecked_data()
{
    QTest::addColumn<lab::Task>("task");
    for (const lab::Task task : lab::all_tasks)
        lab::test::taskRow(task);
}

// For each task the state is checked in three places: in the buttons and their group, in what
// accessibility reports, and, under one style, in how the button is drawn.
void TstWindow::currentTaskIsChecked()
{
    QFETCH(lab::Task, task);

    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    control<QPushButton>(form, "Button2")->click();
    QTest::mouseClick(taskButton(form, task), Qt::LeftButton);
    QCOMPARE(form.bench().task(), task);
    // One group of checkable buttons, the current task's checked; a screen reader hears it so.
    for (const lab::Task other : lab::all_tasks) {
        QPushButton *button = taskButton(form, other);
        QVERIFY(button->isEnabled());
        QVERIFY(button->isCheckable());
        // This is asked of all the buttons: the chosen one must be checked and the others not, so
        // a check left behind on the former task is found.
        QCOMPARE(button->isChecked(), other == task);
        QVERIFY(button->group() != nullptr);
        QCOMPARE(button->group(), taskButton(form, task)->group());
        QVERIFY(button->group()->exclusive());
        QCOMPARE(button->group()->parent(), &form);
        // Qt takes Tab focus away from the unchecked buttons of an exclusive group by itself, so
        // this holds only if the window gives it back to them.
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(button);
        QVERIFY(spoken != nullptr);
        QVERIFY(spoken->state().checkable);
        // The state is a bit field, and QCOMPARE wants both sides of one type, hence the
        // conversion.
        QCOMPARE(bool(spoken->state().checked), other == task);
        QVERIFY(!spoken->state().disabled);
        QVERIFY(spoken->state().focusable);
        QCOMPARE(spoken->text(QAccessible::Name),
            QStringLiteral("задание %1").arg(lab::task_number(other)));
    }
    // The checked button is drawn pressed, as a button held down, and its caption stays dark. So
    // Fusion draws it, the style of the Linux build; Windows' styles draw their own.
    if (form.style()->name() != QLatin1String("fusion"))
        return;
    const QImage checked = taskButton(form, task)->grab().toImage();
    // The next task's button serves for comparison, the remainder leading from the last task back
    // to the first, so it is never the checked one.
    const lab::Task other = lab::all_tasks[(size_t(task) + 1) % lab::task_count];
    const QImage unchecked = taskButton(form, other)->grab().toImage();
    // The point is near the left edge at half height, and the same one is read on both buttons.
    const QPoint inside(8, checked.height() / 2);
    QVERIFY(qGray(checked.pixel(inside)) < qGray(unchecked.pixel(inside)));
    // The pressed look darkens the whole button, so the caption is told from it by a much darker
    // grey. More than 40 such pixels mean that it did not turn light or fade.
    int dark = 0;
    for (int x = 0; x < checked.width(); ++x) {
        for (int y = 0; y < checked.height(); ++y)
            dark += qGray(checked.pixel(x, y)) < 60 ? 1 : 0;
    }
    QVERIFY(dark > 40);
}

// Three tasks by four keys make twelve rows.
void TstWindow::arrowsMoveTheFocusWithoutChoosing_data()
{
    QTest::addColumn<lab::Task>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // The task buttons' neighbours in the tab order.
    const QStringList order{"Button5", "Button8", "Button9", "Button10", "CheckBox1"};
    for (const lab::Task task : lab::all_tasks) {
        // Task 1 has Button8, at index 1, so Up leads to index 0, Button5, the end of the button
        // row. Task 3 has Button10, at index 3, and Down leads on to CheckBox1. The extra names at
        // both ends keep these steps inside the list.
        const qsizetype at
            = order.indexOf(QStringLiteral("Button%1").arg(7 + lab::task_number(task)));
        for (const auto &[key, name, step] :
            {std::tuple{Qt::Key_Down, "Down", 1}, std::tuple{Qt::Key_Right, "Right", 1},
                std::tuple{Qt::Key_Up, "Up", -1}, std::tuple{Qt::Key_Left, "Left", -1}}) {
            QTest::addRow("task %d, %s", lab::task_number(task), name)
                << task << int(key) << order.at(at + step);
        }
    }
}

void TstWindow::arrowsMoveTheFocusWithoutChoosing()
{
    QFETCH(lab::Task, from);
    QFETCH(int, key);
    QFETCH(QString, to);

    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    control<QPushButton>(form, "Button2")->click();
    // From the checked button and from one that is not: neither chooses a task.
    for (const lab::Task current : lab::all_tasks) {
        // The task is set before the focus is moved, and the arrow is pressed on the button of the
        // row. When the two are the same the key falls on a checked button, otherwise on an
        // unchecked one.
        taskButton(form, current)->click();
        taskButton(form, from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(taskButton(form, from), static_cast<Qt::Key>(key));
        // Both halves matter: the focus must have moved to the neighbour, and the bench must still
        // have the task it had.
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        QCOMPARE(form.bench().task(), current);
    }
}

// The accessible interface is fetched once and asked again after each change, whether the change
// came through the interface, a plug or a task button. Its state must follow the bench in all of
// these cases.
void TstWindow::switchIsAToggleButtonForScreenReaders()
{
    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    control<QPushButton>(form, "Button2")->click();
    // What a screen reader hears when the state changes is checked over AT-SPI by the
    // real-window test: the offscreen platform delivers no accessibility events.

    QAccessibleInterface *zone
        = QAccessible::queryAccessibleInterface(control<lab::SwitchZone>(form, "Img_vkl"));
    QVERIFY(zone != nullptr);
    QCOMPARE(zone->role(), QAccessible::CheckBox);
    QCOMPARE(zone->text(QAccessible::Name), QStringLiteral("Выключатель питания"));
    QVERIFY(zone->state().checkable);
    QVERIFY(!zone->state().checked);
    QAccessibleActionInterface *actions = zone->actionInterface();
    // QFAIL leaves the test, so the pointer is not used below when it is null.
    if (actions == nullptr)
        QFAIL("the switch zone has no actions");
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // Pressed through its action, as a screen reader does: the power goes on.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(form.bench().switch_on(), true);
    QVERIFY(lab::test::needleComesToRest(form));
    // The needle must have moved as well: an action that changed the state but not the instrument
    // would not be a press of the switch.
    QCOMPARE(control<lab::PictureControl>(form, "Img_str")->x(), 270);
    QVERIFY(zone->state().checked);

    // Switched off by a plug change, the state follows too.
    control<lab::PlugBox>(form, "CheckBox1")->click();
    QCOMPARE(form.bench().switch_on(), false);
    QVERIFY(!zone->state().checked);
    // And by choosing a task with the power on.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    // The second action name has to switch the power on just as the first did; this also makes
    // sure that there is something for the next task to switch off.
    QVERIFY(zone->state().checked);
    control<QPushButton>(form, "Button9")->click();
    QVERIFY(!zone->state().checked);
}

// A screen reader has nothing but these names for what is drawn, so they are checked where they
// are fixed and also where they must change with the plugs, the task and the switch.
void TstWindow::picturesAndValuesAreNamed()
{
    LabWindow form;
    const auto name = [](QWidget *w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    QCOMPARE(name(&form), QStringLiteral("Измерение силы тока амперметром"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&form)->role(), QAccessible::Window);
    QCOMPARE(
        name(control<QLabel>(form, "Lbl_Rm")), QStringLiteral("Сопротивление магазина: 10 Ом"));
    // The name carries the value, so it has to change with the plug: 10 ohms without it, 5 with
    // it.
    control<lab::PlugBox>(form, "CheckBox4")->click();
    QCOMPARE(name(control<QLabel>(form, "Lbl_Rm")), QStringLiteral("Сопротивление магазина: 5 Ом"));

    // Each task's diagram on the procedure page, and the one beside the bench as tasks change,
    // which also tells how its switch stands.
    for (const lab::layout::TaskControls &task : lab::layout::task_controls()) {
        const QString diagram
            = QStringLiteral("Схема цепи задания %1").arg(lab::task_number(task.task));
        QCOMPARE(name(form.findChild<QWidget *>(QLatin1String(task.diagram))), diagram);
        // The current task's button is not pressed again; the others are, which also turns off the
        // power left on by the round before. So each round starts with the switch open.
        if (task.task != form.bench().task())
            taskButton(form, task.task)->click();
        QCOMPARE(name(control<lab::PictureControl>(form, "Img_shema")),
            diagram + QStringLiteral(", ключ разомкнут"));
        control<lab::SwitchZone>(form, "Img_vkl")->click();
        QCOMPARE(name(control<lab::PictureControl>(form, "Img_shema")),
            diagram + QStringLiteral(", ключ замкнут"));
        // The procedure page's diagram shows the circuit as such, so its name must not take up the
        // state of the switch on the bench.
        QCOMPARE(name(form.findChild<QWidget *>(QLatin1String(task.diagram))), diagram);
    }
    // The list is given its type because its elements are pointers to different classes, from
    // which the compiler could deduce no common one.
    for (QWidget *picture :
        std::initializer_list<QWidget *>{control<lab::BenchView>(form, "Img_osn"),
            control<lab::PictureControl>(form, "Img_str"),
            control<lab::PictureControl>(form, "Img_shema"),
            control<lab::PictureControl>(form, "Image1"),
            control<lab::PictureControl>(form, "Image2"),
            control<lab::PictureControl>(form, "Image3")}) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(picture);
        QCOMPARE(accessible->role(), QAccessible::Graphic);
        static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-я]"));
        // A Cyrillic letter tells a description meant for the pupil from an empty name or from an
        // object name in Latin letters.
        QVERIFY2(name(picture).contains(cyrillic), qPrintable(name(picture)));
    }
    QVERIFY(name(control<lab::BenchView>(form, "Img_osn")).contains(QStringLiteral("амперметр")));
}

void TstWindow::calculatorStartsWithoutArguments()
{
#if defined(Q_OS_WIN)
    QSKIP("Windows starts calc.exe through its shell: the real-window test under Wine checks it");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString marker = dir.filePath(QStringLiteral("ran"));
    // A fake calculator late in the list: the ones before it are not on this PATH.
    const QString fake = dir.filePath(QStringLiteral("galculator"));
    QFile script(fake);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script stands in for the calculator and writes the number of its arguments to the
    // marker. It needs nothing from the PATH: the shell is given by its full path, and echo is
    // built into it.
    script.write(QStringLiteral("#!/bin/sh\necho \"$#\" > '%1'\n").arg(marker).toUtf8());
    // The file is closed before it is run: its text must have reached the disk, and Linux refuses
    // to execute a file that is still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit());
    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(control<QPushButton>(form, "Button3"), Qt::LeftButton);
    qputenv("PATH", oldPath);

    // The shell creates the marker before echo writes to it, so the test waits for its size as
    // well; a bare check that it exists could read an empty file.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker) && QFileInfo(marker).size() > 0, 10000);
    QFile ran(marker);
    QVERIFY(ran.open(QIODevice::ReadOnly));
    // The script wrote "0" and a line break, which is trimmed away.
    QCOMPARE(ran.readAll().trimmed(), QByteArray("0"));
    QVERIFY(control<QFrame>(form, "P1")->isVisible());
#endif
}

void TstWindow::calculatorMissingIsTold()
{
#if defined(Q_OS_WIN)
    QSKIP("Windows' shell finds calc.exe where Windows keeps it, whatever PATH says");
#else
    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Another page than the first is shown, so that the check at the end can tell a window left as
    // it was from one gone back to its start.
    QTest::mouseClick(control<QPushButton>(form, "Button2"), Qt::LeftButton);
    const QByteArray oldPath = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", oldPath); });
    // Nothing on this PATH: neither a desktop entry's program nor a calculator of the list.
    qputenv("PATH", "");
    // The precondition is checked on its own first: if some calculator could still be started
    // here, the missing box would not be the window's mistake.
    QVERIFY(!lab::platform::start_calculator());

    // Told in a box under the lab's title; the window waits behind it, as it was.
    lab::test::ModalCatcher box;
    box.arm();
    QTest::mouseClick(control<QPushButton>(form, "Button3"), Qt::LeftButton);
    QTRY_VERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("Измерение силы тока амперметром"));
    QCOMPARE(box.text,
        QStringLiteral("Калькулятор на этом компьютере не найден. Посчитайте на бумаге или "
                       "попросите учителя установить калькулятор."));
    QCOMPARE(box.icon, QMessageBox::Information);
    // No modal window may be left once the box has been seen, as it would keep the pupil out of
    // the lab.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(control<QFrame>(form, "P3")->isVisible());
    QVERIFY(form.isVisible());
#endif
}

void TstWindow::closeButtonClosesTheWindow()
{
    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Closed during a swing: nothing moves on behind a closed window, and what it holds agrees
    // with the bench.
    QTest::mouseClick(control<QPushButton>(form, "Button2"), Qt::LeftButton);
    control<lab::SwitchZone>(form, "Img_vkl")->click();
    // Without this check a needle already at rest would let the test pass without having closed
    // the window during a swing.
    QVERIFY(form.needleMoving());
    QTest::mouseClick(control<QPushButton>(form, "Button5"), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QVERIFY(!form.needleMoving());
    // The needle may not be left halfway: closing has to put it where the bench's present state
    // would bring it to rest.
    QCOMPARE(control<lab::PictureControl>(form, "Img_str")->x(), lab::test::restLeft(form.bench()));
}

// The macro writes a main() that makes the application object with widget support before the tests
// run, which the windows here need. The include after it brings in the meta-object code generated
// for a Q_OBJECT class defined in a source file.
QTEST_MAIN(TstWindow)
#include "tst_window.moc"
