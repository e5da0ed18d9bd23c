// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told: the ammeter's scale and the needle's place, the announcements of
// the verdict, the box's resistance and the switch opened by a plug, and a plug box worked
// through its accessible actions.

#include "lab_test.h"
#include "plugs.h"
#include "ui/announcer.h"
#include "ui/meter_description.h"
#include "window_test.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

using lab::test::control;
using lab::test::taskButton;

namespace {

// What the window's screen-reader notification says while it lives: each text it is shown
// with, checked as the screen reader finds it then (a shown notification of that name).
class HeardAnnouncements
{
public:
    // Make one only after the setup, just before the action under test. The constructor runs the
    // pending events first, so announcements the setup caused are delivered before the connection
    // exists.
    explicit HeardAnnouncements(QWidget *window)
    {
        // What was said before is not heard here.
        QCoreApplication::processEvents();
        lab::Announcer *announcer = lab::Announcer::of(window);
        // m_context is the receiver, so the connection ends with this object and the lambda, which
        // holds `this`, cannot run after it even if the announcer lives on. The QObject member
        // also makes the class non-copyable, which keeps the captured `this` valid.
        QObject::connect(announcer, &lab::Announcer::announced, &m_context,
            [this, announcer](const QString &text) {
                // Asked for while the signal is being handled, because the notification's text and
                // visibility may have changed by the time take() is called.
                QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(announcer);
                // A notification in the wrong state is recorded with a prefix instead of being
                // checked by a macro here: QCOMPARE would return from the lambda only. The
                // caller's comparison of the list then fails and prints the marked text.
                if (shown->role() != QAccessible::Notification || shown->state().invisible
                    || shown->text(QAccessible::Name) != text)
                    m_heard << QStringLiteral("(not shown as a notification) ") + text;
                else
                    m_heard << text;
            });
    }

    // What was said once the handlers and the announcer's pass have run; taken away.
    QStringList take()
    {
        // Announcements arrive through the event loop, so this pass must come before the list is
        // read. One string in the result means one announcement, however many sentences it has.
        QCoreApplication::processEvents();
        // Leaves an empty list behind, so the next take() gives only what was said since this one.
        return std::exchange(m_heard, {});
    }

private:
    QObject m_context;
    QStringList m_heard;
};

// Every action a plug box offers, with whether it toggles the box: the test fails when one comes
// or goes, so no new action can pass the plug's handler by.
const QList<std::pair<QString, bool>> &plugActionTable()
{
    // The names come from Qt's own functions, so they match what actionNames() returns.
    // plugActions() walks all the rows, and plugActionsRefuseTheFourth() only those marked true,
    // so a new row reaches the right tests by its flag.
    static const QList<std::pair<QString, bool>> table{
        {QAccessibleActionInterface::pressAction(), true},
        {QAccessibleActionInterface::toggleAction(), true},
        {QAccessibleActionInterface::setFocusAction(), false},
    };
    return table;
}

// The interface belongs to Qt's accessibility cache and goes with its object: callers neither
// delete it nor keep it beyond the widget's life.
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

// The tests share no fields: those that need a page or a window build their own and drop it at the
// end, so they can run in any order or singly. Qt Test calls a slot named with _data first, then
// runs its partner once for each row.
class TstScreenReader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function and again before every data row, so this is
    // set up afresh each time.
    void init() { lab::test::fail_on_warnings(); }
    void divisions_data();
    void divisions();
    void needleAtRest_data();
    void needleAtRest();
    void needleMovingAndAtZero();
    void needleTakesTheFocusAfterTheSwitch();
    void announcementsOfOneHandlerAreOne();
    void verdicts_data();
    void verdicts();
    void plugChanges_data();
    void plugChanges();
    void taskChosen();
    void plugActions_data();
    void plugActions();
    void plugActionsRefuseTheFourth_data();
    void plugActionsRefuseTheFourth();
    void unitsAndPlugsDescribed();

private:
};

void TstScreenReader::divisions_data()
{
    // Counts are given in tenths of a division, so 134 stands for 13,4 and 10 for exactly one.
    QTest::addColumn<int>("tenths");
    // Column types must match both the values streamed in and the types in QFETCH. The separator
    // is therefore wrapped in QChar, while the plain string literals are turned into QString by Qt
    // Test.
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addRow("zero") << 0 << QChar(u',') << "0 делений";
    QTest::addRow("one") << 10 << QChar(u',') << "1 деление";
    QTest::addRow("two") << 20 << QChar(u',') << "2 деления";
    QTest::addRow("four") << 40 << QChar(u',') << "4 деления";
    QTest::addRow("five") << 50 << QChar(u',') << "5 делений";
    // In Russian the noun's form follows the last digit, except for 11 to 14: 11, 12 and 14 take
    // "делений" although 1, 21, 2, 22 and 4 do not.
    QTest::addRow("eleven") << 110 << QChar(u',') << "11 делений";
    QTest::addRow("twelve") << 120 << QChar(u',') << "12 делений";
    QTest::addRow("fourteen") << 140 << QChar(u',') << "14 делений";
    QTest::addRow("twenty-one") << 210 << QChar(u',') << "21 деление";
    QTest::addRow("twenty-two") << 220 << QChar(u',') << "22 деления";
    QTest::addRow("forty") << 400 << QChar(u',') << "40 делений";
    // Any fraction takes "деления", whatever its digits: 0,5 has it although 5 takes "делений",
    // and 1,1 has it although 1 takes "деление".
    QTest::addRow("a half") << 5 << QChar(u',') << "0,5 деления";
    QTest::addRow("a tenth past one") << 11 << QChar(u',') << "1,1 деления";
    QTest::addRow("13.4") << 134 << QChar(u',') << "13,4 деления";
    // A language that writes a point; a whole count has none to write.
    QTest::addRow("a half, point") << 5 << QChar(u'.') << "0.5 деления";
    QTest::addRow("13.4, point") << 134 << QChar(u'.') << "13.4 деления";
    QTest::addRow("forty, point") << 400 << QChar(u'.') << "40 делений";
}

void TstScreenReader::divisions()
{
    QFETCH(int, tenths);
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QCOMPARE(lab::divisions_text(tenths, separator), text);
}

void TstScreenReader::needleAtRest_data()
{
    // Each resistance the box can give, by a set of plugs that gives it: the needle rests 200 / R
    // pixels right of its zero, 5 pixels a division.
    QTest::addColumn<QList<int>>("plugs");
    QTest::addColumn<QString>("position");
    // The box has 10 ohms with no plug in, and plugs 1 to 4 take away 1, 2, 2 and 5 of them. All
    // four together are left out, since the box refuses the fourth.
    QTest::addRow("10 ohm") << QList<int>{} << "Стрелка на 4 деления от нуля.";
    QTest::addRow("9 ohm") << QList<int>{1} << "Стрелка на 4,4 деления от нуля.";
    QTest::addRow("8 ohm") << QList<int>{2} << "Стрелка на 5 делений от нуля.";
    // The pixel is rounded to a whole one before it is turned into divisions: 200 / 7 is 28.57, so
    // the needle stands at 29, and 29 / 5 gives 5,8. Likewise 200 / 3 becomes 67 pixels and 13,4
    // divisions.
    QTest::addRow("7 ohm") << QList<int>{1, 2} << "Стрелка на 5,8 деления от нуля.";
    QTest::addRow("6 ohm") << QList<int>{2, 3} << "Стрелка на 6,6 деления от нуля.";
    QTest::addRow("5 ohm") << QList<int>{4} << "Стрелка на 8 делений от нуля.";
    QTest::addRow("4 ohm") << QList<int>{1, 4} << "Стрелка на 10 делений от нуля.";
    QTest::addRow("3 ohm") << QList<int>{2, 4} << "Стрелка на 13,4 деления от нуля.";
    QTest::addRow("2 ohm") << QList<int>{1, 2, 4} << "Стрелка на 20 делений от нуля.";
    QTest::addRow("1 ohm") << QList<int>{2, 3, 4} << "Стрелка на 40 делений от нуля.";
}

void TstScreenReader::needleAtRest()
{
    QFETCH(QList<int>, plugs);
    QFETCH(QString, position);
    // The reading must not depend on the task, so every row is repeated on a new page for each
    // one.
    for (const lab::Task task : lab::all_tasks) {
        const auto form = lab::test::experimentPage();
        QVERIFY(form != nullptr);
        for (const int plug : plugs)
            lab::test::insertPlugs(*form, {plug});
        // The plugs are already in, so this also requires them to stay in when the task changes.
        // The button is clicked only when the page does not already show that task.
        if (task != form->bench().task())
            taskButton(*form, task)->click();
        // The switch is closed last: inserting a plug or choosing a task opens it, and the needle
        // would then rest at zero.
        control<lab::SwitchZone>(*form, "Img_vkl")->click();
        // The description names a position only once the needle has stopped; until then it says
        // that the needle is moving.
        QVERIFY(lab::test::needleComesToRest(*form));
        QCOMPARE(accessible(control<lab::PictureControl>(*form, "Img_str"))
                     ->text(QAccessible::Description),
            QStringLiteral("Шкала от 0 до 2 А: 40 делений, числа 0, 1 и 2. ") + position);
    }
}

void TstScreenReader::needleMovingAndAtZero()
{
    const auto form = lab::test::experimentPage(16);
    QVERIFY(form != nullptr);
    // One interface serves the whole test. The description has to follow the needle each time it
    // is asked for, not be fixed when the interface is made.
    QAccessibleInterface *needle = accessible(control<lab::PictureControl>(*form, "Img_str"));
    QCOMPARE(needle->role(), QAccessible::Graphic);
    QCOMPARE(needle->text(QAccessible::Name), QStringLiteral("Стрелка амперметра"));
    const QString scale = QStringLiteral("Шкала от 0 до 2 А: 40 делений, числа 0, 1 и 2. ");
    QCOMPARE(needle->text(QAccessible::Description), scale + QStringLiteral("Стрелка на нуле."));
    lab::test::fullScale(*form);
    control<lab::SwitchZone>(*form, "Img_vkl")->click();
    // Makes sure the swing is still under way, so that the next comparison really reads the text
    // of a moving needle.
    QVERIFY(form->needleMoving());
    QCOMPARE(needle->text(QAccessible::Description), scale + QStringLiteral("Стрелка движется."));
    QVERIFY(lab::test::needleComesToRest(*form));
    QCOMPARE(needle->text(QAccessible::Description),
        scale + QStringLiteral("Стрелка на 40 делений от нуля."));
    // Off again: the fall is a movement too, and it ends at zero.
    control<lab::SwitchZone>(*form, "Img_vkl")->click();
    QCOMPARE(needle->text(QAccessible::Description), scale + QStringLiteral("Стрелка движется."));
    QVERIFY(lab::test::needleComesToRest(*form));
    QCOMPARE(needle->text(QAccessible::Description), scale + QStringLiteral("Стрелка на нуле."));
    // A task chosen mid-swing puts the needle on the new zero at once.
    control<lab::SwitchZone>(*form, "Img_vkl")->click();
    // Button9 chooses task 2 before the swing has ended. The description must then go to zero and
    // not be left saying that the needle moves.
    control<QPushButton>(*form, "Button9")->click();
    QVERIFY(lab::test::needleComesToRest(*form));
    QCOMPARE(needle->text(QAccessible::Description), scale + QStringLiteral("Стрелка на нуле."));
}

void TstScreenReader::needleTakesTheFocusAfterTheSwitch()
{
    const auto form = lab::test::experimentPage();
    QVERIFY(form != nullptr);
    // The focus is placed on the switch by hand, so the test covers just the step from there to
    // the needle and not the whole tab order of the page.
    control<lab::SwitchZone>(*form, "Img_vkl")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control<lab::SwitchZone>(*form, "Img_vkl"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<lab::PictureControl>(*form, "Img_str"));
    QVERIFY(accessible(control<lab::PictureControl>(*form, "Img_str"))->state().focusable);

    // Waiting on the needle, the pupil hears where it came to rest.
    HeardAnnouncements heard(form.get());
    // Shift+Tab has to lead back the same way. The focus is then on the switch when the needle
    // stops, so the resting place is told there too.
    QTest::keyClick(control<lab::PictureControl>(*form, "Img_str"), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), control<lab::SwitchZone>(*form, "Img_vkl"));
    QTest::keyClick(control<lab::SwitchZone>(*form, "Img_vkl"), Qt::Key_Space);
    QVERIFY(lab::test::needleComesToRest(*form));
    // Only the position is announced; the sentence about the scale stays in the description. With
    // no plug in, 200 / 10 is 20 pixels, which is 4 divisions.
    QCOMPARE(heard.take(), QStringList{QStringLiteral("Стрелка на 4 деления от нуля.")});
    // Elsewhere the swing's end is not told: it would cut into what the pupil is doing.
    control<lab::FilteredEdit>(*form, "Ed_pok")->setFocus(Qt::TabFocusReason);
    // This click opens the switch and the needle falls back, with the focus still in Ed_pok. The
    // empty list below shows that opening the switch by hand is not announced either.
    control<lab::SwitchZone>(*form, "Img_vkl")->click();
    QVERIFY(lab::test::needleComesToRest(*form));
    QCOMPARE(heard.take(), QStringList{});
}

void TstScreenReader::announcementsOfOneHandlerAreOne()
{
    QWidget window;
    window.show();
    // The window has to be on screen, since HeardAnnouncements marks a notification that is
    // invisible to accessibility.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    HeardAnnouncements heard(&window);
    lab::announce(&window, QStringLiteral("Первое."));
    lab::announce(&window, QStringLiteral("Второе."));
    // Both calls come before the event loop runs, so they are joined in order, with a space, into
    // one announcement. Two separate ones could cut each other off in a screen reader.
    QCOMPARE(heard.take(), QStringList{QStringLiteral("Первое. Второе.")});
    // The same text again is shown again, so it is said again.
    lab::announce(&window, QStringLiteral("Первое."));
    QCOMPARE(heard.take(), QStringList{QStringLiteral("Первое.")});
    // One announcer per window, whatever control speaks.
    QWidget child(&window);
    // The listener is attached to the window's announcer, so hearing this text proves that the
    // child's call was passed up to it. The child is declared after the window and so is destroyed
    // first, before the window would delete it as its own.
    lab::announce(&child, QStringLiteral("Третье."));
    QCOMPARE(heard.take(), QStringList{QStringLiteral("Третье.")});
    QCOMPARE(window.findChildren<lab::Announcer *>().size(), 1);
}

void TstScreenReader::verdicts_data()
{
    QTest::addColumn<QString>("division");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("said");
    // The scale has 40 divisions for 2 A, so one is 0,05 A. With no plug in, the needle rests at 4
    // divisions, and 4 × 0,05 is 0,2 A.
    QTest::addRow("right") << "0,05"
                           << "0,2"
                           << "2"
                           << "Правильно. Показание записано в таблицу.";
    QTest::addRow("reading wrong") << "0,05"
                                   << "0,5"
                                   << "2"
                                   << "Неправильно. Неверно: показание.";
    // The reading is judged by the needle and not by the division entered: 0,2 passes here,
    // although 4 divisions at the pupil's 0,1 would make 0,4. The wrong answers are named in the
    // order division, reading, limit, and right ones are left out.
    QTest::addRow("division and limit wrong")
        << "0,1"
        << "0,2"
        << "1"
        << "Неправильно. Неверно: цена деления, предел измерения.";
    QTest::addRow("all wrong") << "1"
                               << "1"
                               << "1"
                               << "Неправильно. Неверно: цена деления, показание, предел "
                                  "измерения.";
}

void TstScreenReader::verdicts()
{
    QFETCH(QString, division);
    QFETCH(QString, reading);
    QFETCH(QString, limit);
    QFETCH(QString, said);
    const auto form = lab::test::experimentPage();
    QVERIFY(form != nullptr);
    control<lab::SwitchZone>(*form, "Img_vkl")->click();
    QVERIFY(lab::test::needleComesToRest(*form));
    control<lab::FilteredEdit>(*form, "Ed_cen")->setText(division);
    control<lab::FilteredEdit>(*form, "Ed_pok")->setText(reading);
    control<lab::FilteredEdit>(*form, "Ed_pred")->setText(limit);
    // Made only after the needle has stopped and the fields are filled, so that nothing said on
    // the way counts as part of the verdict.
    HeardAnnouncements heard(form.get());
    // The first check goes by the keyboard and the second by click(), so both ways of pressing the
    // button must speak.
    QTest::keyClick(control<QPushButton>(*form, "Button6"), Qt::Key_Return);
    QCOMPARE(heard.take(), QStringList{said});
    // Checked again unchanged, it is said again.
    control<QPushButton>(*form, "Button6")->click();
    QCOMPARE(heard.take(), QStringList{said});
}

void TstScreenReader::plugChanges_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("plug");
    QTest::addColumn<bool>("powerOn");
    QTest::addColumn<QStringList>("said");
    QTest::addRow("plug 1 in") << QList<int>{} << 1 << false
                               << QStringList{"Сопротивление магазина: 9 Ом."};
    // The opened switch is told first and the resistance after it, as one announcement: 10 − 5
    // leaves 5 ohms.
    QTest::addRow("plug 4 in, power on")
        << QList<int>{} << 4 << true
        << QStringList{"Ключ разомкнут. Сопротивление магазина: 5 Ом."};
    // Plug 3 stays in and shorts its 2 ohms, so 10 − 2 gives 8.
    QTest::addRow("plug 2 out") << QList<int>{2, 3} << 2 << false
                                << QStringList{"Сопротивление магазина: 8 Ом."};
    // Plugs 2 and 4 stay in: 10 − 2 − 5 gives 3 ohms. Taking a plug out opens the switch just as
    // putting one in does.
    QTest::addRow("plug 3 out, power on") << QList<int>{
        2, 3, 4} << 3 << true << QStringList{"Ключ разомкнут. Сопротивление магазина: 3 Ом."};
}

void TstScreenReader::plugChanges()
{
    QFETCH(QList<int>, before);
    QFETCH(int, plug);
    QFETCH(bool, powerOn);
    QFETCH(QStringList, said);
    const auto form = lab::test::experimentPage();
    QVERIFY(form != nullptr);
    for (const int p : before)
        lab::test::insertPlugs(*form, {p});
    // Comes after the first plugs, because each change of a plug would open the switch again.
    if (powerOn)
        control<lab::SwitchZone>(*form, "Img_vkl")->click();
    // The insertions above speak too; starting to listen here leaves only the change made by the
    // key.
    HeardAnnouncements heard(form.get());
    lab::PlugBox *box = form->findChild<lab::PlugBox *>(QStringLiteral("CheckBox%1").arg(plug));
    box->setFocus(Qt::TabFocusReason);
    // The space bar takes the pupil's keyboard route through the box, where setChecked() would
    // only set its state.
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(heard.take(), said);
}

void TstScreenReader::taskChosen()
{
    const auto form = lab::test::experimentPage();
    QVERIFY(form != nullptr);
    HeardAnnouncements heard(form.get());
    control<QPushButton>(*form, "Button9")->click();
    QCOMPARE(heard.take(), QStringList{QStringLiteral("Задание 2.")});
    // Closing the switch by hand adds nothing to what is heard: the list below holds the task's
    // announcement alone.
    control<lab::SwitchZone>(*form, "Img_vkl")->click();
    control<QPushButton>(*form, "Button10")->click();
    // Here the task comes first and the opened switch second. For task 2 the switch was already
    // open, so only the task was told.
    QCOMPARE(heard.take(), QStringList{QStringLiteral("Задание 3. Ключ разомкнут.")});
}

void TstScreenReader::plugActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("toggles");
    for (const auto &[action, toggles] : plugActionTable())
        QTest::addRow("%s", qPrintable(action)) << action << toggles;
}

void TstScreenReader::plugActions()
{
    QFETCH(QString, action);
    QFETCH(bool, toggles);
    const auto form = lab::test::experimentPage();
    QVERIFY(form != nullptr);
    // The power is on and the needle at rest beforehand, so the test can tell a toggle, which
    // opens the switch, from a mere change of focus, which must leave it closed.
    control<lab::SwitchZone>(*form, "Img_vkl")->click();
    QVERIFY(lab::test::needleComesToRest(*form));
    QAccessibleActionInterface *actions
        = accessible(control<lab::PlugBox>(*form, "CheckBox2"))->actionInterface();
    QVERIFY(actions != nullptr);
    QStringList listed = actions->actionNames();
    QStringList tabled;
    for (const auto &row : plugActionTable())
        tabled << row.first;
    // The order in which a widget lists its actions does not matter here, so both lists are
    // sorted. Comparing them whole catches a missing action as well as an added one.
    listed.sort();
    tabled.sort();
    QCOMPARE(listed, tabled);

    actions->doAction(action);
    if (!toggles) {
        // Waits for the result, because an action may take effect only after doAction() has
        // returned and events have run.
        QTRY_VERIFY(control<lab::PlugBox>(*form, "CheckBox2")->hasFocus());
        QVERIFY(!control<lab::PlugBox>(*form, "CheckBox2")->isChecked());
        // Taking the focus must change neither the bench nor the power.
        QCOMPARE(form->bench().plug(lab::Plug::second), false);
        QCOMPARE(form->bench().switch_on(), true);
        return;
    }
    // Through the plug's handler, as a click: bench, label, drawing and power follow.
    QTRY_VERIFY(control<lab::PlugBox>(*form, "CheckBox2")->isChecked());
    QCOMPARE(form->bench().plug(lab::Plug::second), true);
    // Plug 2 shorts 2 of the 10 ohms.
    QCOMPARE(form->bench().resistance(), 8);
    QCOMPARE(control<QLabel>(*form, "Lbl_Rm")->text(), QStringLiteral("8"));
    QCOMPARE(form->bench().switch_on(), false);
    // The plug opened the switch, so the needle is falling; the page is compared with the bench
    // only after it has landed.
    QVERIFY(lab::test::needleComesToRest(*form));
    QCOMPARE(lab::test::disagreement(*form), QString());
    // And out again.
    actions->doAction(action);
    // The same action works both ways: it has no memory of its own and reverses whatever state the
    // box is in.
    QTRY_VERIFY(!control<lab::PlugBox>(*form, "CheckBox2")->isChecked());
    QCOMPARE(form->bench().plug(lab::Plug::second), false);
    QCOMPARE(form->bench().resistance(), 10);
}

void TstScreenReader::plugActionsRefuseTheFourth_data()
{
    QTest::addColumn<QString>("action");
    for (const auto &[action, toggles] : plugActionTable()) {
        // A focus action inserts nothing, so there is nothing for the box to refuse.
        if (toggles)
            QTest::addRow("%s", qPrintable(action)) << action;
    }
}

void TstScreenReader::plugActionsRefuseTheFourth()
{
    QFETCH(QString, action);
    const auto form = lab::test::experimentPage();
    QVERIFY(form != nullptr);
    // Three plugs leave 10 − 1 − 2 − 2 = 5 ohms; the fourth would short the last 5 and bring the
    // box to zero.
    lab::test::insertPlugs(*form, {1, 2, 3});
    lab::test::ModalCatcher catcher;
    // Armed before the action, since a modal message can hold doAction() in its own event loop,
    // and then no later line would run to deal with it.
    catcher.arm();
    accessible(control<lab::PlugBox>(*form, "CheckBox4"))->actionInterface()->doAction(action);
    QTRY_VERIFY(catcher.seen);
    QVERIFY(catcher.text.contains(QStringLiteral("четыре штепселя")));
    // A refusal has to leave the box unchecked as well as the bench unchanged; otherwise the
    // picture and the circuit would part.
    QVERIFY(!control<lab::PlugBox>(*form, "CheckBox4")->isChecked());
    QCOMPARE(form->bench().plug(lab::Plug::fourth), false);
    // Still the value from before the attempt, so the refused plug was not counted even in part.
    QCOMPARE(form->bench().resistance(), 5);
    QCOMPARE(lab::test::disagreement(*form), QString());
}

void TstScreenReader::unitsAndPlugsDescribed()
{
    const auto form = lab::test::experimentPage();
    QVERIFY(form != nullptr);
    // Reads the description through the accessibility interface, as a screen reader does, and not
    // from the widget's own property.
    const auto description
        = [](QWidget *w) { return accessible(w)->text(QAccessible::Description); };
    QCOMPARE(description(control<lab::FilteredEdit>(*form, "Ed_cen")),
        QStringLiteral("в амперах на деление"));
    QCOMPARE(description(control<lab::FilteredEdit>(*form, "Ed_pok")), QStringLiteral("в амперах"));
    QCOMPARE(
        description(control<lab::FilteredEdit>(*form, "Ed_pred")), QStringLiteral("в амперах"));
    // Each plug shorts its resistor of the box's 1, 2, 2 and 5 ohms, and says what it does.
    const std::array<lab::PlugBox *, 4> boxes{control<lab::PlugBox>(*form, "CheckBox1"),
        control<lab::PlugBox>(*form, "CheckBox2"), control<lab::PlugBox>(*form, "CheckBox3"),
        control<lab::PlugBox>(*form, "CheckBox4")};
    // Paired with the boxes by index, so both arrays must keep the same order and length. The four
    // values add up to the 10 ohms of the box with no plug in.
    const std::array ohms{1, 2, 2, 5};
    for (size_t i = 0; i < boxes.size(); ++i)
        QCOMPARE(description(boxes[i]),
            QStringLiteral("Вставляет штепсель в магазин сопротивлений или вынимает его. "
                           "Вставленный штепсель замыкает резистор %1 Ом.")
                .arg(ohms[i]));
}

QTEST_MAIN(TstScreenReader)
#include "tst_screen_reader.moc"
