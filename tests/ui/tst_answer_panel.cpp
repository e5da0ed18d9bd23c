// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "ui/controls.h"
#include "ui/filtered_edit.h"
#include "ui/lab_window.h"
#include "ui/window_layout.h"
#include "window_test.h"

#include <QAccessible>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <limits>
#include <optional>

using lab::test::answerField;
using lab::test::answerMark;
using lab::test::control;
using lab::test::taskButton;

namespace {

// Types like a keyboard, letters of any alphabet included.
void type(QWidget *field, const QString &text)
{
    // Walks the text character by character, so a test can send a mixed string such as "a1Бe2E" in
    // one call and each character meets the field's filter by itself, with the text the earlier
    // ones left behind.
    for (const QChar c : text) {
        // The char form of keyClick() works out a key code from an ASCII character. A letter such
        // as Б has no such code, so it travels as Key_unknown with the letter as the event's text,
        // which is what a line edit inserts from. Sending it through the first branch would lose
        // the letter, as toLatin1() cannot hold it.
        if (c.unicode() < 128)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Reads the WindowText role of the label's palette, the colour QLabel draws plain text in. The
// colour checks below therefore depend on the verdict being coloured through that role; colour put
// into the text as rich text markup would not show up here.
QColor verdictColour(const LabWindow &form)
{
    return control<QLabel>(form, "Lbl_prav")->palette().color(QPalette::WindowText);
}

// The ways text can reach a field without single key presses. The data tables carry a value as an
// int and paste() turns it back, so a new way needs a case in paste() and a place in the path
// lists of pasting_data() and, where undo applies, pasteIsOneUndoStep_data(). Shortcut,
// ShiftInsert and the menus go through the clipboard, the rest hand the text over directly.
enum class PastePath { Shortcut, ShiftInsert, Menu, RussianMenu, Drop, InputMethod, ScreenReader };

// Qt's accessibility cache owns the interface that comes back, so no caller deletes it. It belongs
// to this one field and must not be kept past the field's life, for example over a replacement of
// m_form.
QAccessibleInterface *accessible(lab::FilteredEdit *field)
{
    return QAccessible::queryAccessibleInterface(field);
}

// Chooses Paste in the field's open context menu.
void pasteFromMenu(lab::FilteredEdit *field, const QString &text)
{
    // The clipboard is filled before the menu is opened, because Paste is enabled or disabled
    // according to what the clipboard holds when the menu is made.
    QGuiApplication::clipboard()->setText(text);
    // Queued before the event is sent, though it runs after: the zero timer waits for the event
    // loop, which first turns inside QTRY_VERIFY below, when the menu is already open. The QVERIFY
    // in the lambda leaves only the lambda; the failure is still recorded for the test.
    QTimer::singleShot(0, field, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QList<QAction *> actions = menu->actions();
        // Separators are actions too. With them gone the positions are Undo 0, Redo 1, Cut 2, Copy
        // 3 and Paste 4, which is the index used below.
        actions.removeIf([](const QAction *action) { return action->isSeparator(); });
        // Qt 6.4 leaves the actions unnamed, in any language: Paste comes after Undo, Redo, Cut
        // and Copy. While the clipboard is empty it is disabled and choosing it does nothing.
        if (actions.size() > 4)
            actions.at(4)->trigger();
        // trigger() runs the action but leaves the popup open, so it is closed by hand. Without
        // this the wait at the end of the function would run into its timeout.
        menu->close();
    });
    // The headless platform's notes on showing a popup.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    // ignoreMessage() does more than silence a warning: Qt Test fails a test in which an announced
    // message does not come. These two lines therefore also state that the platform prints both
    // notes each time the menu opens, and they must come before the event that opens it.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
    const QPoint at = field->rect().center();
    // The event carries the same point twice, in the field's own coordinates and on the screen. It
    // is sent directly to the field, without a right click, so the field's context menu handler
    // runs before sendEvent() returns.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &event);
    // The menu pops up and the event returns; the choice comes from the event loop.
    QVERIFY(QApplication::activePopupWidget() != nullptr);
    // Runs the event loop until the popup is gone. This is where the queued choice happens, so
    // after it the text has been pasted or refused and the caller can compare at once.
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

// Pastes as a pupil would along the path.
void paste(PastePath path, lab::FilteredEdit *field, const QString &text)
{
    // Each case leaves the field's selection and cursor as the caller set them until the paste
    // itself, since what is replaced and where the text lands is part of what the callers check. A
    // failing QVERIFY in here returns to the caller, which then goes on to its own comparisons.
    switch (path) {
    case PastePath::Shortcut:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case PastePath::ShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case PastePath::Menu: pasteFromMenu(field, text); break;
    case PastePath::RussianMenu: {
        // Qt's own texts in Russian, as the program shows them; removed again on destruction.
        QTranslator russian;
        // load() reports a missing translation file by returning false. Without the check the menu
        // would open with its untranslated texts and the row would pass without having tried a
        // Russian menu.
        QVERIFY2(russian.load(QStringLiteral("qtbase_ru"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
            "qtbase_ru.qm is missing (Debian: qt6-translations-l10n)");
        // Installed before the menu is made, because the menu's texts are looked up when it opens.
        // The translator lives on the stack of this case and so outlasts the whole of
        // pasteFromMenu(), which ends with the menu closed.
        QCoreApplication::installTranslator(&russian);
        pasteFromMenu(field, text);
        break;
    }
    case PastePath::Drop: {
        QMimeData data;
        data.setText(text);
        // A drop lands where the mouse is, the other ways at the cursor. Aiming at the middle of
        // the cursor's rectangle makes the two the same place, so that one table of expected
        // results can serve every path.
        const QPointF at = field->inputMethodQuery(Qt::ImCursorRectangle).toRectF().center();
        // The event only points at the mime data, which must outlive it; both live until the end
        // of this case. The call below goes through QObject, where event() is public, and being
        // virtual it still reaches the field's own handling.
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the field: the application passes drops on only while a drag is running.
        static_cast<QObject *>(field)->event(&drop);
        break;
    }
    case PastePath::InputMethod: {
        // Commits without a replacement range, so the text goes in at the cursor or over the
        // selection. Ranges counted from the cursor are the matter of inputMethodReplacement().
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
        break;
    }
    case PastePath::ScreenReader: {
        // What a screen reader's "paste" does: the selection, or nothing at the cursor, replaced.
        QAccessibleEditableTextInterface *editable = accessible(field)->editableTextInterface();
        QVERIFY(editable);
        // Offsets in the accessible interface are a start and an end, the end being the position
        // after the last character, and selectionEnd() gives just that. For "0,5" with ",5"
        // selected the call is replaceText(1, 3, text).
        if (field->hasSelectedText())
            editable->replaceText(field->selectionStart(), field->selectionEnd(), text);
        else
            editable->insertText(field->cursorPosition(), text);
        break;
    }
    }
}

// What a screen reader hears after an answer field's name: its unit, and whether the answer was
// judged wrong.
QString spokenDescription(lab::Answer answer, bool wrong)
{
    // The division is measured in amperes per division and the two other answers in amperes. A
    // wrong mark adds a sentence after the unit, as in "в амперах. Неверно", so a right or
    // unjudged answer is spoken with its unit alone.
    const QString unit = answer == lab::Answer::division ? QStringLiteral("в амперах на деление")
                                                         : QStringLiteral("в амперах");
    return wrong ? unit + QStringLiteral(". Неверно") : unit;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, taking rows from the slot of the
// same name with _data. init() and cleanup() run around every row, not only around every function,
// so each row starts with a window of its own: fields holding "0", no verdict and an empty table.
class TstAnswerPanel : public QObject
{
    Q_OBJECT

private slots:
    // cleanup() destroys the window after each row. With Qt's default setting the closing of the
    // last window asks the application to quit, which could end the event loops that later tests
    // wait in.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init();
    // Ends the window here instead of leaving it to the next init(), so whatever its destruction
    // prints or does still belongs to the test that used it.
    void cleanup() { m_form.reset(); }
    void layout_data();
    void layout();
    void marksAndConclusionBesideTheAnswers();
    void tableFitsBelowTheDiagram();
    void initialState();
    void typing_data();
    void typing();
    void typingOverASelection();
    void pasting_data();
    void pasting();
    void dragShowsWhetherItIsTaken_data();
    void dragShowsWhetherItIsTaken();
    void pasteIsOneUndoStep_data();
    void pasteIsOneUndoStep();
    void inputMethodReplacement_data();
    void inputMethodReplacement();
    void screenReaderEdits_data();
    void screenReaderEdits();
    void screenReaderReadsTheField();
    void verdicts_data();
    void verdicts();
    void noVerdictBeforeTheNeedleRests_data();
    void noVerdictBeforeTheNeedleRests();
    void unreadableFieldsAreNamed_data();
    void unreadableFieldsAreNamed();
    void aReadingFinerThanTheScaleIsNotJudged_data();
    void aReadingFinerThanTheScaleIsNotJudged();
    void verdictGoesWhenAFieldChanges_data();
    void verdictGoesWhenAFieldChanges();
    void resetThenCorrectCheck();
    void rightReadingsFillTheTable();
    void tableIsReadByAScreenReader();
    void tableLivesAsLongAsTheWindow();
    void tabOrderInsideTheFrame();
    void returnInAFieldChecks_data();
    void returnInAFieldChecks();
    void returnHeldDownChecksOnce();
    void currentTaskPressedAgainChangesNothing_data();
    void currentTaskPressedAgainChangesNothing();
    void windowGoesWithAFieldFocused();

private:
    // Switches the power on and waits for the needle, as a pupil does before reading.
    bool switchOnAndWait();
    // Replaces all three texts and clicks «Проверить». A test that fetches a column called answer,
    // or loops with a variable of that name, hides this method in that scope;
    // returnInAFieldChecks() fills the fields itself for that reason.
    void answer(const QString &division, const QString &reading, const QString &limit);
    // Owns the window and with it every control the tests look up. Assigning a new window builds
    // it first and then destroys the old one, unless the test resets the pointer before. Either
    // way all fields, labels and bench references taken from the old window are dead afterwards
    // and must be looked up again.
    std::unique_ptr<LabWindow> m_form;
};

// Can be called several times in one test: when the switch is closed already it just waits for the
// needle, which is what is needed after a plug or a task has changed. The result joins both
// conditions, so a click that failed to close the switch is reported even though the needle is at
// rest.
bool TstAnswerPanel::switchOnAndWait()
{
    if (!m_form->bench().switch_on())
        QTest::mouseClick(control<lab::SwitchZone>(*m_form, "Img_vkl"), Qt::LeftButton);
    return m_form->bench().switch_on() && lab::test::needleComesToRest(*m_form);
}

// Uses setText(), which replaces what stands in a field and passes by the filtering of typed keys.
// All three fields are set before the click because a change in any of them takes a verdict away.
// When the check is expected to end in a message box, a ModalCatcher has to be armed before this
// is called.
void TstAnswerPanel::answer(const QString &division, const QString &reading, const QString &limit)
{
    answerField(*m_form, lab::Answer::division)->setText(division);
    answerField(*m_form, lab::Answer::reading)->setText(reading);
    answerField(*m_form, lab::Answer::limit)->setText(limit);
    QTest::mouseClick(control<QPushButton>(*m_form, "Button6"), Qt::LeftButton);
}

void TstAnswerPanel::init()
{
    // Comes before the window is built so that it covers the building as well. When the QVERIFY
    // below fails, Qt Test skips the test itself, so the tests need not check m_form again unless
    // they replace it.
    lab::test::fail_on_warnings();
    m_form = lab::test::experimentPage();
    QVERIFY(m_form);
}

void TstAnswerPanel::layout_data()
{
    // Positions are relative to the group box GroupBox4, the parent that layout() demands of each
    // control. For labels the width is a lower bound, for fields and buttons the exact value.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addRow("Ed_cen") << "Ed_cen" << QRect(304, 7, 49, 26) << "0";
    QTest::addRow("Ed_pok") << "Ed_pok" << QRect(304, 39, 49, 26) << "0";
    QTest::addRow("Ed_pred") << "Ed_pred" << QRect(304, 71, 49, 26) << "0";
    QTest::addRow("Button6") << "Button6" << QRect(568, 14, 120, 26) << "Проверить";
    QTest::addRow("Button7") << "Button7" << QRect(568, 46, 120, 26) << "Сброс";
    // The escape is the Cyrillic capital А, which looks like the Latin A but compares as
    // different. The same letter stands in the units of Label22 and Label6.
    QTest::addRow("Label5") << "Label5" << QRect(365, 12, 45, 18) << "\u0410/дел";
    QTest::addRow("Label22") << "Label22" << QRect(365, 44, 12, 18) << "\u0410";
    QTest::addRow("Label6") << "Label6" << QRect(365, 76, 12, 18) << "\u0410";
    QTest::addRow("Label13") << "Label13" << QRect(6, 12, 222, 18) << "Цена деления амперметра:";
    QTest::addRow("Label2") << "Label2" << QRect(6, 44, 267, 18) << "Текущее показание амперметра:";
    QTest::addRow("Label4") << "Label4" << QRect(6, 76, 260, 18) << "Предел измерения амперметра:";
    // Empty until an answer is judged.
    QTest::addRow("Lbl_prav") << "Lbl_prav" << QRect(445, 12, 89, 18) << "";
}

void TstAnswerPanel::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    const LabWindow &f = *m_form;
    const QGroupBox *frame = control<QGroupBox>(f, "GroupBox4");
    QVERIFY(frame);
    // The variable takes the name of the helper and hides it from here on, hence the full name
    // lab::test::control in its own initialiser. GroupBox4 is looked up above while the short name
    // still means the function.
    QWidget *control = lab::test::control(f, qPrintable(name));
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), frame);
    QCOMPARE(control->pos(), geometry.topLeft());
    QCOMPARE(control->height(), geometry.height());
    // Labels are as wide as their text needs, at least their place, and reach no other control
    // (the text's width is the platform's: Arial's on Windows, Liberation's here).
    if (qobject_cast<QLabel *>(control)) {
        QVERIFY(control->width() >= geometry.width());
        QVERIFY(control->width() >= control->sizeHint().width());
        // Compares only with siblings, whose geometries share the group box's coordinates. Label2,
        // for example, covers at least x 6 up to 273 and the field to its right begins at 304, so
        // its text may grow by about 30 pixels on a platform with a wider font before this fails.
        const QList<QWidget *> others
            = frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (const QWidget *other : others) {
            QVERIFY2(other == control || !other->geometry().intersects(control->geometry()),
                qPrintable(other->objectName()));
        }
    } else
        QCOMPARE(control->width(), geometry.width());
    // pixelSize() is -1 for a font that was sized in points, so this also demands that the size is
    // set in pixels, which keeps the text in step with the fixed geometry at any screen DPI.
    QCOMPARE(control->font().pixelSize(), 16);
    QVERIFY(control->font().bold() && control->font().italic());
    // Picks the text by the control's kind. The last branch takes what is neither a label nor a
    // line edit for a push button, which holds for the rows of layout_data(); a row with another
    // kind of control needs a branch of its own.
    const QString shown = qobject_cast<QLabel *>(control) ? qobject_cast<QLabel *>(control)->text()
        : qobject_cast<QLineEdit *>(control) ? qobject_cast<QLineEdit *>(control)->text()
                                             : qobject_cast<QPushButton *>(control)->text();
    QCOMPARE(shown, text);
    QCOMPARE(frame->geometry(), QRect(8, 504, 977, 105));
}

void TstAnswerPanel::marksAndConclusionBesideTheAnswers()
{
    const LabWindow &f = *m_form;
    const QGroupBox *frame = control<QGroupBox>(f, "GroupBox4");
    const QLabel *conclusion = control<QLabel>(f, "Lbl_vyvod");
    QVERIFY(frame && conclusion);
    // A mark beside each field's unit, on its row, hidden until its answer is judged wrong.
    for (const lab::Answer answer : lab::all_answers) {
        const lab::WrongMark *mark = answerMark(f, answer);
        const lab::FilteredEdit *field = answerField(f, answer);
        QCOMPARE(mark->parentWidget(), frame);
        QCOMPARE(mark->size(), QSize(18, 18));
        // QRect::center() rounds down. The first field covers the rows 7 to 32 and has its centre
        // at 19; a mark 18 pixels high gives 19 only when it starts at 11 and covers 11 to 28. One
        // pixel up or down gives 18 or 20.
        QCOMPARE(mark->geometry().center().y(), field->geometry().center().y());
        QVERIFY(mark->x() > field->geometry().right());
        // isHidden() asks whether the mark itself has been hidden or not yet shown, whatever its
        // parents do. With isVisible() the check would also be satisfied by a page that is not on
        // show.
        QVERIFY(mark->isHidden());
    }
    QCOMPARE(conclusion->parentWidget(), frame);
    // The conclusion covers x 704 to 969 inside a frame 977 wide and y 8 to 97 inside a frame 105
    // high. «Проверить» ends at 687, which leaves 16 pixels between them.
    QCOMPARE(conclusion->geometry(), QRect(704, 8, 266, 90));
    QCOMPARE(conclusion->text(), QString());
    // Right of the buttons, and no new control lies over another one, whatever the text widths.
    QVERIFY(conclusion->x() > control<QPushButton>(f, "Button6")->geometry().right());
    QVERIFY(frame->rect().contains(conclusion->geometry()));
    const QList<QWidget *> children
        = frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // The casts give the list one element type; the marks and the label would otherwise be
    // pointers to different classes and no common type could be deduced.
    for (const QWidget *added :
        {static_cast<const QWidget *>(control<lab::WrongMark>(f, "Mrk_cen")),
            static_cast<const QWidget *>(control<lab::WrongMark>(f, "Mrk_pok")),
            static_cast<const QWidget *>(control<lab::WrongMark>(f, "Mrk_pred")),
            static_cast<const QWidget *>(conclusion)}) {
        // Hidden children are compared as well, since a hidden widget keeps its geometry. That is
        // what counts for the marks, which are hidden now but would lie over a neighbour once an
        // answer is judged wrong.
        for (const QWidget *other : children) {
            QVERIFY2(other == added || !other->geometry().intersects(added->geometry()),
                qPrintable(added->objectName() + QStringLiteral(" over ") + other->objectName()));
        }
    }
}

void TstAnswerPanel::tableFitsBelowTheDiagram()
{
    const LabWindow &f = *m_form;
    const lab::ReadingsView *table = control<lab::ReadingsView>(f, "Tbl_izm");
    const QFrame *page = control<QFrame>(f, "P3");
    QVERIFY(table && page);
    QCOMPARE(table->parentWidget(), page);
    // The last row of the table is 426 + 74 - 1 = 499, and the group box with the answers begins
    // at 504, as layout() checks. Making the table taller by more than 4 pixels runs into the
    // frame.
    QCOMPARE(table->geometry(), QRect(672, 426, 313, 74));
    QVERIFY(table->geometry().top()
        > control<lab::PictureControl>(f, "Img_shema")->geometry().bottom());
    QVERIFY(table->geometry().bottom() < control<QGroupBox>(f, "GroupBox4")->geometry().top());
    QVERIFY(page->rect().contains(table->geometry()));
    for (const auto children = page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        const QWidget *other : children)
        QVERIFY2(other == table || !other->geometry().intersects(table->geometry()),
            qPrintable(other->objectName()));
    // The captions' row and three rows show without scrolling; the columns fill the width.
    QHeaderView *header = table->horizontalHeader();
    // One column for the resistance and one for each task. tableIsReadByAScreenReader() finds 4
    // columns, so there are three tasks.
    QCOMPARE(header->count(), 1 + int(lab::task_count));
    // Measured against the viewport, which is what remains under the header, so a taller header
    // can break this as well as taller rows. The first column has a fixed width, and the header's
    // length equal to the viewport's width means that the others share the rest with neither a gap
    // nor a need to scroll sideways.
    QVERIFY(3 * table->verticalHeader()->defaultSectionSize() <= table->viewport()->height());
    QCOMPARE(header->sectionSize(0), 61);
    QCOMPARE(header->length(), table->viewport()->width());
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The captions are drawn, subscripts and all, in every column.
    const QImage shown = header->grab().toImage();
    // Counts dark pixels in each caption, leaving out 2 pixels at every edge so that the lines
    // between the sections do not count as text. More than 20 of them means that something was
    // drawn, not that it is the right caption. Section positions are used directly as pixel
    // columns of the grabbed image, which fits a device pixel ratio of 1.
    for (int section = 0; section < header->count(); ++section) {
        int dark = 0;
        for (int x = header->sectionPosition(section) + 2;
            x < header->sectionPosition(section) + header->sectionSize(section) - 2; ++x) {
            for (int y = 2; y < shown.height() - 2; ++y)
                dark += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
        }
        QVERIFY2(dark > 20, qPrintable(QString::number(section)));
    }
}

void TstAnswerPanel::initialState()
{
    // Nothing judged yet: no verdict, no marks, no readings.
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QString());
    // The loop and the comparisons around it state what init() leaves behind, and other tests rely
    // on it, such as those that expect a table with exactly one row after one right check.
    for (const lab::Answer answer : lab::all_answers)
        QVERIFY(answerMark(*m_form, answer)->isHidden());
    QCOMPARE(m_form->readings()->rowCount(), 0);
    QCOMPARE(control<QLabel>(*m_form, "Lbl_vyvod")->text(), QString());

    // With the power on and the initial "0"s every answer is wrong, and each is marked.
    QVERIFY(switchOnAndWait());
    // Checks the zeros the fields start with. A zero can be read as a number, so this ends in a
    // verdict; empty fields would bring up the message of unreadableFieldsAreNamed() instead.
    QTest::mouseClick(control<QPushButton>(*m_form, "Button6"), Qt::LeftButton);
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QStringLiteral("Неправильно"));
    QCOMPARE(verdictColour(*m_form), QColor(0xFF, 0x00, 0x00));
    for (const lab::Answer answer : lab::all_answers) {
        QVERIFY(!answerMark(*m_form, answer)->isHidden());
        QCOMPARE(
            answerField(*m_form, answer)->accessibleDescription(), spokenDescription(answer, true));
    }
}

// Each row types keys one after another into a field that holds start, with the cursor at its end.
// A refused key drops out and the following ones still count, unlike a paste, which is taken or
// refused as a whole.
void TstAnswerPanel::typing_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("result");
    QTest::addRow("full stop becomes comma") << ""
                                             << "0.2"
                                             << "0,2";
    QTest::addRow("comma passes") << ""
                                  << "0,05"
                                  << "0,05";
    QTest::addRow("second comma swallowed") << "0,2"
                                            << ","
                                            << "0,2";
    QTest::addRow("second full stop swallowed") << "0,2"
                                                << "."
                                                << "0,2";
    // The keys go in as "5", then "5,". The full stop would be a second comma and is swallowed,
    // and so is the comma after it, and the 3 completes "5,3".
    QTest::addRow("comma after digits") << ""
                                        << "5,.,3"
                                        << "5,3";
    QTest::addRow("signs swallowed") << ""
                                     << "-1+2"
                                     << "12";
    QTest::addRow("space swallowed") << ""
                                     << "1 5"
                                     << "15";
    // The letters e and E are among the keys because a number may be written with an exponent, and
    // a filter that asked only whether the text can still become a number might let them in. Б
    // goes through the branch of type() for characters outside ASCII.
    QTest::addRow("letters swallowed") << ""
                                       << "a1Бe2E"
                                       << "12";
    QTest::addRow("appended to the initial zero") << "0"
                                                  << ".25"
                                                  << "0,25";
}

void TstAnswerPanel::typing()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, result);

    for (const lab::Answer answer : lab::all_answers) {
        QLineEdit *field = answerField(*m_form, answer);
        // The text is set without the filter, then the cursor is put at the end with nothing
        // selected. A selection left over would be replaced by the first key, and the row that
        // turns "0" into "0,25" would lose its zero.
        field->setText(start);
        field->setFocus();
        field->end(false);
        type(field, keys);
        QCOMPARE(field->text(), result);
    }
}

void TstAnswerPanel::typingOverASelection()
{
    // A single key is judged against the whole text, the selection included, so a full stop over
    // the selected "0,5" is refused. A paste is judged by what would come of it: pasting_data()
    // has ",25" pasted over ",5" in the same text, and it is taken.
    QLineEdit *field = answerField(*m_form, lab::Answer::reading);
    field->setText(QStringLiteral("0,5"));
    field->setFocus();
    field->selectAll();
    // The existing comma counts even though the key would replace it.
    QTest::keyClick(field, Qt::Key_Period, Qt::NoModifier);
    // The text alone shows the refusal, and the next key shows that the selection survived it: 7
    // replaces all of "0,5" and leaves "7".
    QCOMPARE(field->text(), QStringLiteral("0,5"));
    QTest::keyClick(field, Qt::Key_7);
    QCOMPARE(field->text(), QStringLiteral("7"));
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QString());
    // Moving about and deleting still work.
    field->setText(QStringLiteral("123"));
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    QCOMPARE(field->text(), QStringLiteral("23"));
}

void TstAnswerPanel::pasting_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");

    // One paste, written once and run along several paths. With selectLength above 0 the given
    // part is selected first. A result equal to start stands for a refusal, and pasting() then
    // checks that the field was left completely alone.
    struct Case
    {
        const char *name;
        QString start;
        int selectFrom; // with selectLength 0: the cursor at the end, nothing selected
        int selectLength;
        QString pasted;
        QString result;
        // What a paste or a drop makes of it, when not the same: they come from another document
        // and leave out the white space around a value.
        std::optional<QString> transferred = std::nullopt;
    };
    // A field holds any value read off the scale, and not a character more: a longer paste is
    // refused whole, never cut short to another number.
    const QString full(lab::layout::answer_length, u'7');
    // Fits into a plain QLineEdit, whose default maximum is 32767 characters, so the refusal has
    // to come from the field's own limit. The row that ends in a letter has the same length, with
    // its one bad character at the very end.
    const QString digits(30000, u'7');
    // An example of the two results: ",25" with a line break goes over the selected ",5" of "0,5".
    // Pasted or dropped it loses the break and gives "0,25"; from an input method or a screen
    // reader the break counts as a character and the field stays "0,5". Length is judged on the
    // text that would come out, so a full field's worth is taken over a selected "0,5" but refused
    // after a "0".
    const QList<Case> cases{
        {"comma", "", 0, 0, "0,25", "0,25"},
        {"full stop", "", 0, 0, "0.25", "0,25"},
        {"after the initial zero", "0", 0, 0, ".25", "0,25"},
        {"minus", "", 0, 0, "-0,5", ""},
        {"plus", "", 0, 0, "+2", ""},
        {"exponent", "", 0, 0, "6,7E-1", ""},
        {"small exponent", "", 0, 0, "22e-2", ""},
        {"exponent after a number", "1,23", 0, 0, "-7e2", "1,23"},
        {"letter", "", 0, 0, "0,2A", ""},
        {"Cyrillic letter", "", 0, 0, "0,2\u0410", ""},
        {"number with its unit", "", 0, 0, "0.05 \u0410/дел", ""},
        {"text around a number", "", 0, 0, "I = 0.4 A", ""},
        {"space", "", 0, 0, "0 25", ""},
        {"line break after a number", "", 0, 0, "0,5\n", "", "0,5"},
        {"copied from a document", "", 0, 0, " 0,05\n", "", "0,05"},
        {"copied from a terminal", "", 0, 0, "\t2\r\n", "", "2"},
        {"full stop between spaces", "", 0, 0, "  0.25  ", "", "0,25"},
        {"between no-break spaces", "", 0, 0, "\u00A00,25\u00A0", "", "0,25"},
        {"over the field's comma, with a line break", "0,5", 1, 2, ",25\n", "0,5", "0,25"},
        {"line breaks alone", "", 0, 0, "\n\r\n", ""},
        {"space inside and around", "", 0, 0, " 0 25\n", ""},
        {"line break inside", "", 0, 0, "0,5\n1", ""},
        {"tab inside", "", 0, 0, "0,\t5", ""},
        {"sign with a line break", "", 0, 0, "-0,5\n", ""},
        {"second comma with a line break", "1,5", 0, 0, ",2\n", "1,5"},
        {"backspace", "12", 0, 0, "3\b", "12"},
        {"comma over the field's comma", "0,5", 1, 2, ",25", "0,25"},
        {"over the whole field", "0,5", 0, 3, "0.3", "0,3"},
        {"comma over a selection without the comma", "0,5", 2, 1, ",2", "0,5"},
        {"second comma", "1,5", 0, 0, ",2", "1,5"},
        {"two commas", "", 0, 0, "1,2.5", ""},
        {"full stop into a field with a comma", "1,5", 0, 0, ".", "1,5"},
        {"nothing over a selection", "0,5", 0, 3, "", "0,5"},
        {"as many digits as a field holds", "", 0, 0, full, full},
        {"a digit more than a field holds", "", 0, 0, full + u'7', ""},
        {"a field's worth after its zero", "0", 0, 0, full, "0"},
        {"a field's worth over its whole text", "0,5", 0, 3, full, full},
        {"a field's worth between spaces", "", 0, 0, u' ' + full + u'\n', "", full},
        {"30,000 digits", "", 0, 0, digits, ""},
        {"30,000 characters ending in a letter", "", 0, 0, digits.left(29999) + u'x', ""},
        {"as many as a plain line edit holds", "0", 0, 0, QString(QLineEdit().maxLength(), u'1'),
            "0"},
    };
    const std::pair<PastePath, const char *> paths[]{{PastePath::Shortcut, "Ctrl+V"},
        {PastePath::ShiftInsert, "Shift+Insert"}, {PastePath::Menu, "menu"},
        {PastePath::RussianMenu, "Russian menu"}, {PastePath::Drop, "drop"},
        {PastePath::InputMethod, "input method"}, {PastePath::ScreenReader, "screen reader"}};
    // Clipboard and drop bring text from another document, so white space around the value is left
    // out. An input method or a screen reader edits the field itself, and there the same white
    // space makes the edit a refused one.
    const auto transfers = [](PastePath path) {
        return path != PastePath::InputMethod && path != PastePath::ScreenReader;
    };
    // Builds a row for every path with every case, except for those skipped below, and names it by
    // both, as in "drop: minus". The expected text is chosen here: transferred where the path
    // trims and the case gives one, result otherwise.
    for (const auto &[path, pathName] : paths) {
        for (const Case &c : cases) {
            // A drop lands at its point as a copy and replaces nothing.
            if (path == PastePath::Drop && c.selectLength > 0)
                continue;
            // A screen reader that replaces a selection by nothing deletes it (screenReaderEdits).
            if (path == PastePath::ScreenReader && c.selectLength > 0 && c.pasted.isEmpty())
                continue;
            QTest::addRow("%s: %s", pathName, c.name)
                << static_cast<int>(path) << c.start << c.selectFrom << c.selectLength << c.pasted
                << (transfers(path) ? c.transferred.value_or(c.result) : c.result);
        }
    }
}

void TstAnswerPanel::pasting()
{
    QFETCH(int, path);
    QFETCH(QString, start);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(QString, pasted);
    QFETCH(QString, result);

    for (const lab::Answer answer : lab::all_answers) {
        lab::FilteredEdit *field = answerField(*m_form, answer);
        QCOMPARE(field->maxLength(), lab::layout::answer_length);
        field->setText(start);
        field->setFocus();
        if (selectLength > 0)
            field->setSelection(selectFrom, selectLength);
        else
            field->end(false);
        // Cursor and selection are noted before the paste, because a refusal must leave both as
        // they were: the pupil can then paste something else over the same selection.
        const int cursor = field->cursorPosition();
        const QString selected = field->selectedText();
        // Made after setText() and the selection, so it counts only changes that the paste causes.
        const QSignalSpy changes(field, &QLineEdit::textChanged);

        paste(static_cast<PastePath>(path), field, pasted);

        QCOMPARE(field->text(), result);
        if (result == start) {
            QCOMPARE(changes.count(), 0);
            QCOMPARE(field->cursorPosition(), cursor);
            QCOMPARE(field->selectedText(), selected);
        } else {
            // Exactly one signal, even when the paste replaces a selection. Removing the old part
            // and inserting the new one as two edits would emit twice, and whoever listens would
            // see a text in between that was not asked for.
            QCOMPARE(changes.count(), 1);
            const int insertedAt = selectLength > 0 ? selectFrom : int(start.size());
            // The inserted length is worked out from the result and not from the pasted text,
            // which may have lost white space. For ",25" over ",5" in "0,5" it is 4 - (3 - 2) = 3,
            // and from position 1 the cursor must come to 4, right after the new text.
            const qsizetype inserted = result.size() - (start.size() - selectLength);
            QCOMPARE(field->cursorPosition(), insertedAt + inserted);
        }
    }
}

void TstAnswerPanel::dragShowsWhetherItIsTaken_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("result"); // the start when the drag is refused
    QTest::addRow("a number") << "" << true << "0,25"
                              << "0,25";
    QTest::addRow("a full stop") << "1" << true << ".5"
                                 << "1,5";
    QTest::addRow("from a document") << "" << true << " 0,05\n"
                                     << "0,05";
    QTest::addRow("from a terminal") << "" << true << "\t2\r\n"
                                     << "2";
    QTest::addRow("a sign") << "" << true << "-0,5"
                            << "";
    QTest::addRow("a space inside") << "" << true << "0 25"
                                    << "";
    QTest::addRow("a unit") << "" << true << "0,05 \u0410"
                            << "";
    QTest::addRow("a second comma") << "1,5" << true << ",2"
                                    << "1,5";
    // With the white space left out nothing remains, and the drag is refused instead of being
    // taken as an empty drop. The field holds "7" so that a text wiped out by mistake would be
    // noticed.
    QTest::addRow("white space alone") << "7" << true << " \n"
                                       << "7";
    QTest::addRow("no text") << "7" << false << ""
                             << "7";
}

void TstAnswerPanel::dragShowsWhetherItIsTaken()
{
    QFETCH(QString, start);
    QFETCH(bool, hasText);
    QFETCH(QString, dragged);
    QFETCH(QString, result);
    // The table marks a refusal by a result equal to start, and all expectations for the three
    // events follow from this one value.
    const bool taken = result != start;

    for (const lab::Answer answer : lab::all_answers) {
        lab::FilteredEdit *field = answerField(*m_form, answer);
        field->setText(start);
        // Made anew for each field. The row without text carries an image instead, so the drag
        // does bring data, just of a kind the field has no use for. It is declared before the
        // events because they only point at it.
        QMimeData data;
        if (hasText)
            data.setText(dragged);
        else
            data.setImageData(QImage(4, 4, QImage::Format_RGB32));
        // The middle of the field has to lie behind the text for the row that drops ".5" on "1"
        // and expects "1,5"; a wider text or another alignment in that row would move the place
        // where the drop lands.
        const QPoint at = field->rect().center();
        // A source that offers a move: it deletes its text when told the move was done.
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        // Straight to the field: the application passes drags on only while one is running.
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        // Enter, move and drop are sent in the order of a real drag, and each must give the same
        // answer. The text is compared between move and drop to make sure that hovering alone
        // changes nothing.
        static_cast<QObject *>(field)->event(&enter);
        QCOMPARE(enter.isAccepted(), taken);
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        static_cast<QObject *>(field)->event(&move);
        // Not accepted, the drag shows the forbidden cursor over the field.
        QCOMPARE(move.isAccepted(), taken);
        QCOMPARE(move.dropAction(), taken ? Qt::CopyAction : Qt::IgnoreAction);
        QCOMPARE(field->text(), start);

        QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        static_cast<QObject *>(field)->event(&drop);
        QCOMPARE(drop.isAccepted(), taken);
        // A copy when taken, nothing when refused: never a move, so the source keeps its text.
        QCOMPARE(drop.dropAction(), taken ? Qt::CopyAction : Qt::IgnoreAction);
        QCOMPARE(field->text(), result);
    }

    // A read-only field takes no drag at all.
    lab::FilteredEdit *reading = answerField(*m_form, lab::Answer::reading);
    reading->setText(start);
    reading->setReadOnly(true);
    QMimeData data;
    // A lone digit is something the field would take, so a refusal here can come only from its
    // being read-only.
    data.setText(QStringLiteral("5"));
    QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject *>(reading)->event(&move);
    QVERIFY(!move.isAccepted());
    reading->setReadOnly(false);
}

void TstAnswerPanel::pasteIsOneUndoStep_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<QString>("start");
    // Keys to press before and after the paste, each with its modifiers, so that a row can select
    // all or cut as well as type.
    QTest::addColumn<QList<QKeyCombination>>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QList<QKeyCombination>>("after");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QStringList>("undone");

    struct Case
    {
        const char *name;
        QString start;
        QList<QKeyCombination> before;
        QString pasted;
        QList<QKeyCombination> after;
        QStringList undone;
        // Marks the rows that still have a selection when the paste comes. They are left out for
        // drops, which replace nothing. The row that cuts the text needs no mark: its selection is
        // gone by then and the field is empty.
        bool overSelection = false;
        bool reset = false; // «Сброс» after the typing
    };
    // In the first row "0" becomes "05", the paste makes it "05,25" and the 7 makes it "05,257".
    // Three undo steps must lead back through "05,25" and "05" to "0", so the paste joins neither
    // the digit before it nor the one after. After a cut, the first undo gives the empty field and
    // the second the text that was cut.
    const QList<Case> cases{
        {"between typed digits", "0", {Qt::Key_5}, ".25", {Qt::Key_7}, {"05,25", "05", "0"}},
        {"over a selection", "0,5", {Qt::CTRL | Qt::Key_A}, "2", {}, {"0,5"}, true},
        {"into a field emptied by a cut", "0,5", {Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_X}, "3",
            {}, {"", "0,5"}},
        // A reset keeps no history: undo brings back nothing typed or pasted before it.
        {"then a reset", "0", {Qt::Key_5}, ".25", {Qt::Key_7}, {""}, false, true},
        {"over a selection, then a reset", "0,5", {Qt::CTRL | Qt::Key_A}, "2", {}, {""}, true,
            true},
    };
    // The menu's Paste must be the field's own: Qt's would take the full stop through the
    // validator, which sets the text anew and forgets every undo step.
    const std::pair<PastePath, const char *> paths[]{{PastePath::Shortcut, "Ctrl+V"},
        {PastePath::Menu, "menu"}, {PastePath::RussianMenu, "Russian menu"},
        {PastePath::Drop, "drop"}, {PastePath::ScreenReader, "screen reader"}};
    // Shift+Insert and the input method are not among the paths. The rows that end in a reset keep
    // the pasted text and the expected undo in one table with the others, so every path is also
    // tried with its history thrown away.
    for (const auto &[path, pathName] : paths) {
        for (const Case &c : cases) {
            if (path == PastePath::Drop && c.overSelection)
                continue;
            QTest::addRow("%s: %s", pathName, c.name)
                << static_cast<int>(path) << c.start << c.before << c.pasted << c.after << c.reset
                << c.undone;
        }
    }
}

void TstAnswerPanel::pasteIsOneUndoStep()
{
    QFETCH(int, path);
    QFETCH(QString, start);
    QFETCH(QList<QKeyCombination>, before);
    QFETCH(QString, pasted);
    QFETCH(QList<QKeyCombination>, after);
    QFETCH(bool, reset);
    QFETCH(QStringList, undone);

    // One field stands for all three here, unlike in pasting(). setText() also clears the undo
    // history, so the steps counted below begin with the first key of the row.
    lab::FilteredEdit *field = answerField(*m_form, lab::Answer::reading);
    field->setText(start);
    field->setFocus();
    field->end(false);
    for (const QKeyCombination key : before)
        QTest::keyClick(field, key.key(), key.keyboardModifiers());
    paste(static_cast<PastePath>(path), field, pasted);
    for (const QKeyCombination key : after)
        QTest::keyClick(field, key.key(), key.keyboardModifiers());
    QVERIFY(field->isUndoAvailable());
    if (reset) {
        QTest::mouseClick(control<QPushButton>(*m_form, "Button7"), Qt::LeftButton);
        // Clearing a line edit does not do this by itself: QLineEdit::clear() can be undone, while
        // setText() forgets the history. The reset has to leave nothing to undo, or Ctrl+Z would
        // bring a former answer back.
        QVERIFY(!field->isUndoAvailable());
        field->setFocus();
    }
    // Each entry is the text after one more Ctrl+Z, in order. After a reset the list is a single
    // empty string: the key is pressed and the field must stay empty.
    for (const QString &text : undone) {
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), text);
    }
}

void TstAnswerPanel::inputMethodReplacement_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<int>("replacementStart");
    QTest::addColumn<int>("replacementLength");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("edited");

    // The extremes of int make sums such as cursor 3 + most, or start + length, larger than an int
    // can hold. The field has to limit the range to its text without relying on such a sum in
    // plain int arithmetic.
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    // With selectLength 0 the cursor stands at selectFrom. The range the input method names is
    // counted from the cursor, once a selection is gone; only its part inside the text counts.
    QTest::addRow("at the cursor") << "0,5" << 1 << 0 << "7" << 0 << 0 << "07,5" << 2 << true;
    QTest::addRow("over the digit before")
        << "0,5" << 3 << 0 << "7" << -1 << 1 << "0,7" << 3 << true;
    // From the cursor at 3, a start of -2 and a length of 1 mean the character at position 1, the
    // comma. A second comma would be refused, but this one takes the place of the first and is
    // taken. The text comes out as it was and the change is still announced once.
    QTest::addRow("over the comma with a comma")
        << "0,5" << 3 << 0 << "," << -2 << 1 << "0,5" << 2 << true;
    QTest::addRow("over the comma with a full stop")
        << "0,5" << 3 << 0 << "." << -2 << 1 << "0,5" << 2 << true;
    QTest::addRow("past the end") << "0,5" << 3 << 0 << "7" << 3 << 0 << "0,57" << 4 << true;
    QTest::addRow("far past the end") << "0,5" << 1 << 0 << "7" << 1000 << 0 << "0,57" << 4 << true;
    // The range begins at 3 + 2 = 5, behind the text of 3 characters, so nothing of it lies inside
    // and the 7 is simply added at the end.
    QTest::addRow("past the end with a length")
        << "0,5" << 3 << 0 << "7" << 2 << 5 << "0,57" << 4 << true;
    QTest::addRow("the most it can say")
        << "0,5" << 3 << 0 << "7" << most << most << "0,57" << 4 << true;
    QTest::addRow("before the start") << "0,5" << 1 << 0 << "7" << -10 << 0 << "70,5" << 1 << true;
    QTest::addRow("the least it can say")
        << "0,5" << 1 << 0 << "7" << least << 0 << "70,5" << 1 << true;
    // From the cursor at 1 the range runs from -2 to 1. Only 0 to 1 lies in the text, so the zero
    // is replaced and the result is "7,5" with the cursor behind the 7. Cutting the start alone
    // and keeping the length of 3 would wipe out the whole text.
    QTest::addRow("from before the start into the text")
        << "0,5" << 1 << 0 << "7" << -3 << 3 << "7,5" << 1 << true;
    // The range 2 to 11 is cut at the end of the text, leaving the 5 to be replaced.
    QTest::addRow("from inside past the end")
        << "0,5" << 3 << 0 << "7" << -1 << 9 << "0,7" << 3 << true;
    QTest::addRow("over a selection, past the end")
        << "0,5" << 1 << 2 << "9" << 5 << 0 << "09" << 2 << true;
    // The selection ",5" goes first and leaves "10" with the cursor at 2. Counted from there, -1
    // with a length of 1 is the 0, and the 3 takes its place: "13". Counting from the cursor
    // before the removal could hit a different character.
    QTest::addRow("over a selection, the digit before")
        << "10,5" << 2 << 2 << "3" << -1 << 1 << "13" << 2 << true;
    // An empty commit with a range is a deletion, and it counts as an edit. The next row has an
    // empty commit whose range holds nothing of the text, so nothing is announced.
    QTest::addRow("nothing, over the digit before")
        << "0,5" << 3 << 0 << "" << -1 << 1 << "0," << 2 << true;
    QTest::addRow("nothing, past the end")
        << "0,5" << 3 << 0 << "" << 2 << 3 << "0,5" << 3 << false;
    QTest::addRow("letter past the end") << "0,5" << 3 << 0 << "a" << 3 << 0 << "0,5" << 3 << false;
    QTest::addRow("second comma past the end")
        << "0,5" << 3 << 0 << ",2" << 4 << 0 << "0,5" << 3 << false;
    QTest::addRow("space past the end") << "0,5" << 3 << 0 << " " << 1 << 0 << "0,5" << 3 << false;
}

void TstAnswerPanel::inputMethodReplacement()
{
    QFETCH(QString, start);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(QString, committed);
    QFETCH(int, replacementStart);
    QFETCH(int, replacementLength);
    QFETCH(QString, result);
    QFETCH(int, cursor);
    QFETCH(bool, edited);

    lab::FilteredEdit *field = answerField(*m_form, lab::Answer::reading);
    field->setText(start);
    field->setFocus();
    // One column serves for two things: the start of the selection, or the cursor's place when
    // there is none. Cursor positions matter here because the replacement range is counted from
    // them.
    if (selectLength > 0)
        field->setSelection(selectFrom, selectLength);
    else
        field->setCursorPosition(selectFrom);
    const QSignalSpy changes(field, &QLineEdit::textChanged);

    QInputMethodEvent commit;
    commit.setCommitString(committed, replacementStart, replacementLength);
    QApplication::sendEvent(field, &commit);

    QCOMPARE(field->text(), result);
    QCOMPARE(field->cursorPosition(), cursor);
    // Once, even when the text comes out the same.
    QCOMPARE(changes.count(), int(edited));
}

void TstAnswerPanel::screenReaderEdits_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("edited");

    // "value" sets the whole text, as AT-SPI's SetTextContents and a value change do; offsets
    // outside the text stand for its ends.
    QTest::addRow("value, full stop") << "0"
                                      << "value" << 0 << 0 << "0.2"
                                      << "0,2" << true;
    QTest::addRow("value, letters") << "0"
                                    << "value" << 0 << 0 << "abc"
                                    << "0" << false;
    QTest::addRow("value, minus") << "0"
                                  << "value" << 0 << 0 << "-0,2"
                                  << "0" << false;
    // Setting an empty value is taken and empties the field, although a paste of nothing over a
    // selection does nothing in pasting_data().
    QTest::addRow("value, nothing") << "0,2"
                                    << "value" << 0 << 0 << ""
                                    << "" << true;
    QTest::addRow("value, two commas") << "0"
                                       << "value" << 0 << 0 << "0,2.5"
                                       << "0" << false;
    QTest::addRow("insert, full stop") << "12"
                                       << "insert" << 1 << 1 << "."
                                       << "1,2" << true;
    QTest::addRow("insert, second comma") << "0,2"
                                          << "insert" << 0 << 0 << ","
                                          << "0,2" << false;
    // The offset 99 is brought back to the end of the text, position 3, and the 5 is added there.
    // In the next row -5 becomes 0 in the same way.
    QTest::addRow("insert past the end") << "0,2"
                                         << "insert" << 99 << 99 << "5"
                                         << "0,25" << true;
    QTest::addRow("insert before the start") << "0,2"
                                             << "insert" << -5 << -5 << "1"
                                             << "10,2" << true;
    QTest::addRow("insert, space") << "0,2"
                                   << "insert" << 3 << 3 << " "
                                   << "0,2" << false;
    // As with the input method, the new separator may come in because the old one goes out in the
    // same edit. The full stop turns into a comma, so the text is the same and the signal still
    // comes once.
    QTest::addRow("replace, comma by a comma") << "0,25"
                                               << "replace" << 1 << 2 << "."
                                               << "0,25" << true;
    QTest::addRow("replace, past the end") << "0,25"
                                           << "replace" << 2 << 99 << "7"
                                           << "0,7" << true;
    QTest::addRow("replace, letters") << "0,25"
                                      << "replace" << 2 << 99 << "abc"
                                      << "0,25" << false;
    // With the end before the start there is nothing to replace, and the 7 is inserted at the
    // start offset 3: "0,2", "7", "5". A deletion with the same offsets, further down, removes
    // nothing.
    QTest::addRow("replace, backwards") << "0,25"
                                        << "replace" << 3 << 1 << "7"
                                        << "0,275" << true;
    QTest::addRow("delete the comma") << "0,25"
                                      << "delete" << 1 << 2 << ""
                                      << "025" << true;
    QTest::addRow("delete past the end") << "0,25"
                                         << "delete" << 2 << 99 << ""
                                         << "0," << true;
    QTest::addRow("delete backwards") << "0,25"
                                      << "delete" << 3 << 1 << ""
                                      << "0,25" << false;
    // The start -3 stands for 0, so the part from 0 to 1 goes and ",25" remains. A text that
    // begins with its comma is allowed, and verdicts() reads ",05" as a number.
    QTest::addRow("delete before the start") << "0,25"
                                             << "delete" << -3 << 1 << ""
                                             << ",25" << true;
}

void TstAnswerPanel::screenReaderEdits()
{
    QFETCH(QString, start);
    QFETCH(QString, edit);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(bool, edited);

    lab::FilteredEdit *field = answerField(*m_form, lab::Answer::reading);
    field->setText(start);
    field->setFocus();
    const QSignalSpy changes(field, &QLineEdit::textChanged);
    QAccessibleInterface *reader = accessible(field);
    QVERIFY(reader);
    QAccessibleEditableTextInterface *editable = reader->editableTextInterface();
    QVERIFY(editable);
    // An insertion uses from alone; the table repeats the number in to for it. Whatever is not one
    // of the three named words is treated as a deletion, so a misspelt word in the table would
    // delete.
    if (edit == QLatin1String("value"))
        reader->setText(QAccessible::Value, text);
    else if (edit == QLatin1String("insert"))
        editable->insertText(from, text);
    else if (edit == QLatin1String("replace"))
        editable->replaceText(from, to, text);
    else
        editable->deleteText(from, to);

    QCOMPARE(field->text(), result);
    QCOMPARE(reader->text(QAccessible::Value), result);
    QCOMPARE(changes.count(), int(edited));
    // One undo step, as a paste.
    if (edited) {
        // One undo must lead back to the start, which would fail if a replacement were recorded as
        // a removal and an insertion.
        field->undo();
        QCOMPARE(field->text(), start);
    }
}

void TstAnswerPanel::screenReaderReadsTheField()
{
    lab::FilteredEdit *field = answerField(*m_form, lab::Answer::reading);
    field->setText(QStringLiteral("0,25"));
    // setSelection() takes a start and a length, the accessible interface gives a start and an
    // end. The 2 characters from 1 are therefore read back as the pair 1 and 3.
    field->setSelection(1, 2);
    QAccessibleInterface *reader = accessible(field);
    QVERIFY(reader);
    QCOMPARE(reader->role(), QAccessible::EditableText);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Текущее показание амперметра, А"));
    QVERIFY(reader->state().editable && reader->state().selectableText);
    QVERIFY(!reader->state().readOnly);
    QAccessibleTextInterface *text = reader->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 4);
    QCOMPARE(text->text(1, 3), QStringLiteral(",2"));
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(1, 3));
    text->setCursorPosition(4);
    QCOMPARE(field->cursorPosition(), 4);
    QCOMPARE(text->selectionCount(), 0);
    text->setSelection(0, 0, 2);
    QCOMPARE(field->selectedText(), QStringLiteral("0,"));
    // Silently, though the offsets lie outside the text.
    text->setSelection(0, -5, 99);
    QCOMPARE(field->selectedText(), QStringLiteral("0,25"));
    // The start 99 is cut to 4 and the end is 2, so the selection runs backwards over "25". A
    // reversed range is allowed for a selection, while a replacement or deletion takes it as
    // empty.
    text->setSelection(0, 99, 2);
    QCOMPARE(field->selectedText(), QStringLiteral("25"));
    text->removeSelection(0);
    QVERIFY(!field->hasSelectedText());
    QCOMPARE(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), QStringLiteral(","));
    // Each character lies right of the one before, where Qt's own hit test finds it.
    int right = std::numeric_limits<int>::min();
    // Character rectangles are in screen coordinates, which is why they are mapped back before the
    // field's own rectangle is asked. right holds the last pixel of the character before, so each
    // one may start on that pixel but not before it.
    for (int offset = 0; offset < 4; ++offset) {
        const QRect character = text->characterRect(offset);
        QVERIFY2(character.width() > 2 && character.left() >= right,
            qPrintable(QStringLiteral("character %1 at %2..%3")
                    .arg(offset)
                    .arg(character.left())
                    .arg(character.right())));
        QVERIFY(field->rect().contains(field->mapFromGlobal(character.center())));
        // Asks one pixel in from the left edge and not in the middle: a hit test that chooses the
        // nearest gap between characters gives the following offset for points in a character's
        // right half.
        QCOMPARE(text->offsetAtPoint(QPoint(character.left() + 1, character.center().y())), offset);
        right = character.right();
    }
    // The offset 4 is a valid place for the cursor but has no character, so its rectangle is
    // empty, as is the one for an offset before the text.
    QVERIFY(text->characterRect(4).isEmpty());
    QVERIFY(text->characterRect(-1).isEmpty());
}

void TstAnswerPanel::verdicts_data()
{
    QTest::addColumn<QList<int>>("plugs");
    QTest::addColumn<QString>("division");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("marked"); // "x" beside a wrong answer: division, reading, limit

    // Keeps the short rows readable by taking plain strings. The two rows whose reading is built
    // from the field's length go to addRow() directly.
    const auto row = [](const char *name, const QList<int> &plugs, const char *division,
                         const char *reading, const char *limit, bool correct, const char *marked) {
        QTest::addRow("%s", name) << plugs << division << reading << limit << correct << marked;
    };
    // With no plug inserted the resistance is 10 and the current 2 / 10 = 0,2. A reading may be
    // off by 0,025, the tolerance given in the table's accessible name: 0,18 is off by 0,02 and
    // right, 0,23 is off by 0,03 and wrong.
    row("R 10, 0,2", {}, "0,05", "0,2", "2", true, "...");
    row("R 10, 0,18", {}, "0,05", "0,18", "2", true, "...");
    row("R 10, 0,23", {}, "0,05", "0,23", "2", false, ".x.");
    // A lone comma is not an empty field. It is judged like a number and found wrong, without the
    // message for a field that has not been filled in.
    row("R 10, lone comma", {}, "0,05", ",", "2", false, ".x.");
    // The longest texts a field holds are read as the numbers they are.
    const int length = lab::layout::answer_length;
    // "0,2" takes 3 characters and the zeros fill the rest of the field. The value is still 0,2,
    // so these extra decimals do not count as a reading finer than the scale.
    QTest::addRow("R 10, 0,2 to the field's length")
        << QList<int>{} << "0,05"
        << "0,2" + QString(length - 3, u'0') << "2" << true << "...";
    QTest::addRow("R 10, digits to the field's length")
        << QList<int>{} << "0,05" << QString(length, u'9') << "2" << false << ".x.";
    row("R 1, 2", {2, 3, 4}, "0,05", "2", "2", true, "...");
    // 2 / 3 is about 0,667. The reading 0,65 is off by 0,017 and right, while 0,7 in the next row
    // is off by 0,033 and wrong.
    row("R 3, 0,65", {3, 4}, "0,05", "0,65", "2", true, "...");
    row("R 3, 0,7", {3, 4}, "0,05", "0,7", "2", false, ".x.");
    // The division and the limit are read as numbers.
    row("R 5, limit 2,0", {4}, "0,05", "0,4", "2,0", true, "...");
    row("R 5, limit 2,", {4}, "0,05", "0,4", "2,", true, "...");
    row("R 5, division ,05", {4}, ",05", "0,4", "2", true, "...");
    row("R 5, division 0,050", {4}, "0,050", "0,4", "2", true, "...");
    row("R 5, division 0,5", {4}, "0,5", "0,4", "2", false, "x..");
    row("R 5, limit 1", {4}, "0,05", "0,4", "1", false, "..x");
    row("R 5, all wrong", {4}, "0,1", "0,2", "1,5", false, "xxx");
    row("R 5, limit as the division", {4}, "0,05", "0,4", "0,05", false, "..x");
}

void TstAnswerPanel::verdicts()
{
    QFETCH(QList<int>, plugs);
    QFETCH(QString, division);
    QFETCH(QString, reading);
    QFETCH(QString, limit);
    QFETCH(bool, correct);
    QFETCH(QString, marked);

    for (const int k : plugs) {
        // Plugs are numbered from 1 in the tables and from 0 in lab::all_plugs. The click goes to
        // a fixed point near the left edge of the box instead of its middle.
        QTest::mouseClick(lab::test::plugBox(*m_form, lab::all_plugs[size_t(k - 1)]),
            Qt::LeftButton, {}, QPoint(6, 8));
    }
    QVERIFY(switchOnAndWait());

    // The reset empties the fields first. keyClicks() adds to what is there, and behind the
    // initial "0" a typed "2" would become "02".
    QTest::mouseClick(control<QPushButton>(*m_form, "Button7"), Qt::LeftButton);
    QTest::keyClicks(answerField(*m_form, lab::Answer::division), division);
    QTest::keyClicks(answerField(*m_form, lab::Answer::reading), reading);
    QTest::keyClicks(answerField(*m_form, lab::Answer::limit), limit);
    QTest::mouseClick(control<QPushButton>(*m_form, "Button6"), Qt::LeftButton);
    const QLabel *verdict = control<QLabel>(*m_form, "Lbl_prav");
    QCOMPARE(
        verdict->text(), correct ? QStringLiteral("Правильно") : QStringLiteral("Неправильно"));
    QCOMPARE(verdictColour(*m_form), correct ? QColor(0x00, 0x80, 0x00) : QColor(0xFF, 0x00, 0x00));
    // The verdict is never clipped.
    QVERIFY(verdict->width() >= verdict->fontMetrics().horizontalAdvance(verdict->text()));
    // Each wrong answer is marked beside its field, and only those.
    QString shown;
    // Builds a string such as ".x." in the order of lab::all_answers, which has to be division,
    // reading, limit to match the column. The accessible description is compared on the same pass,
    // so a mark that is seen but not spoken fails.
    for (const lab::Answer answer : lab::all_answers) {
        const bool mark = !answerMark(*m_form, answer)->isHidden();
        shown += mark ? u'x' : u'.';
        QCOMPARE(
            answerField(*m_form, answer)->accessibleDescription(), spokenDescription(answer, mark));
    }
    QCOMPARE(shown, marked);
    // A verdict is shown on the page alone. An open box here would mean that the check ended in
    // one of the messages.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TstAnswerPanel::noVerdictBeforeTheNeedleRests_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QString>("message");
    QTest::addRow("power off")
        << false
        << "Ток не идёт: ключ разомкнут. Замкните ключ, дождитесь, когда стрелка амперметра "
           "остановится, и снимите показание.";
    QTest::addRow("needle on its way")
        << true
        << "Стрелка амперметра ещё движется. Дождитесь, когда она остановится, и снимите "
           "показание.";
}

void TstAnswerPanel::noVerdictBeforeTheNeedleRests()
{
    QFETCH(bool, switchOn);
    QFETCH(QString, message);

    // The answers 2 / R gives from the box's red digits, at the program's own pace.
    m_form = lab::test::experimentPage(lab::NeedleDriver::default_step_ms);
    // Replaces the window from init(), because the second row needs a needle that is still moving
    // when the check is pressed. Controls are looked up after this line, in the new window.
    QVERIFY(m_form);
    if (switchOn)
        QTest::mouseClick(control<lab::SwitchZone>(*m_form, "Img_vkl"), Qt::LeftButton);
    // Makes sure of the situation the row is named after. If the needle had already come to rest,
    // the click on «Проверить» would give a verdict and the message would not be tested at all.
    QCOMPARE(m_form->needleMoving(), switchOn);
    answerField(*m_form, lab::Answer::division)->setText(QStringLiteral("0,05"));
    answerField(*m_form, lab::Answer::reading)->setText(QStringLiteral("0,2"));
    answerField(*m_form, lab::Answer::limit)->setText(QStringLiteral("2"));

    lab::test::ModalCatcher catcher;
    catcher.arm();
    QTest::mouseClick(control<QPushButton>(*m_form, "Button6"), Qt::LeftButton);
    // No verdict, a message saying what to do, and nothing typed is lost.
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QString());
    QTRY_VERIFY(catcher.seen);
    QCOMPARE(catcher.text, message);
    QCOMPARE(catcher.title, QStringLiteral("Измерение силы тока амперметром"));
    QCOMPARE(catcher.icon, QMessageBox::Information);
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QString());
    for (const lab::Answer answer : lab::all_answers)
        QVERIFY(answerMark(*m_form, answer)->isHidden());
    // The reading is kept through the message, which also lets the last part of the test check the
    // same answers again without typing them.
    QCOMPARE(answerField(*m_form, lab::Answer::reading)->text(), QStringLiteral("0,2"));
    QCOMPARE(m_form->readings()->rowCount(), 0);

    // Once the needle rests on the current, the same answers are judged.
    QVERIFY(switchOnAndWait());
    // switchOnAndWait() has served both rows: it closed the switch in the first and only waited in
    // the second. The answers are the ones set before the message and are judged right now.
    QTest::mouseClick(control<QPushButton>(*m_form, "Button6"), Qt::LeftButton);
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QStringLiteral("Правильно"));
}

void TstAnswerPanel::unreadableFieldsAreNamed_data()
{
    QTest::addColumn<QString>("division");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QStringList>("lines");
    const QString division = QStringLiteral("Не заполнено поле «Цена деления амперметра».");
    const QString reading = QStringLiteral("Не заполнено поле «Текущее показание амперметра».");
    const QString limit = QStringLiteral("Не заполнено поле «Предел измерения амперметра».");
    QTest::addRow("empty division") << ""
                                    << "0,2"
                                    << "2" << QStringList{division};
    QTest::addRow("empty reading") << "0,05"
                                   << ""
                                   << "2" << QStringList{reading};
    QTest::addRow("empty limit") << "0,05"
                                 << "0,2"
                                 << "" << QStringList{limit};
    // The division is wrong as well, but while a field is empty nothing is judged, so the message
    // names the empty reading alone and the test finds no mark beside the division.
    QTest::addRow("empty reading beside a wrong division") << "0,5"
                                                           << ""
                                                           << "2" << QStringList{reading};
    // The lines come in the order of the fields on the page, one for each empty field, joined by
    // line breaks.
    QTest::addRow("every field empty") << ""
                                       << ""
                                       << "" << QStringList{division, reading, limit};
}

void TstAnswerPanel::unreadableFieldsAreNamed()
{
    QFETCH(QString, division);
    QFETCH(QString, reading);
    QFETCH(QString, limit);
    QFETCH(QStringList, lines);

    QVERIFY(switchOnAndWait());
    lab::test::ModalCatcher catcher;
    catcher.arm();
    // The catcher is armed before this call, since the box comes up as a result of the click
    // inside it.
    answer(division, reading, limit);
    QTRY_VERIFY(catcher.seen);
    QCOMPARE(catcher.text.split(QLatin1Char('\n')), lines);
    QCOMPARE(catcher.title, QStringLiteral("Измерение силы тока амперметром"));
    QCOMPARE(catcher.icon, QMessageBox::Warning);
    // No verdict and no marks; the texts stay as typed.
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QString());
    for (const lab::Answer answer : lab::all_answers)
        QVERIFY(answerMark(*m_form, answer)->isHidden());
    QCOMPARE(answerField(*m_form, lab::Answer::division)->text(), division);
    QCOMPARE(answerField(*m_form, lab::Answer::reading)->text(), reading);
    QCOMPARE(answerField(*m_form, lab::Answer::limit)->text(), limit);
    QVERIFY(m_form->isVisible());
}

void TstAnswerPanel::aReadingFinerThanTheScaleIsNotJudged_data()
{
    // At 3 ohms the current is about 0,667, and 0,675 would pass as right within 0,025. At 10 ohms
    // 0,2501 is off by 0,0501 and would be wrong. Both get the same message, so the number of
    // decimals is looked at before the value.
    QTest::addColumn<QList<int>>("plugs");
    QTest::addColumn<QString>("reading");
    QTest::addRow("R 1, inside the band") << QList<int>{1, 2, 3} << "2,0199999";
    QTest::addRow("R 3, inside the band") << QList<int>{3, 4} << "0,675";
    QTest::addRow("R 10, outside the band") << QList<int>{} << "0,2501";
}

void TstAnswerPanel::aReadingFinerThanTheScaleIsNotJudged()
{
    QFETCH(QList<int>, plugs);
    QFETCH(QString, reading);

    for (const int k : plugs)
        QTest::mouseClick(lab::test::plugBox(*m_form, lab::all_plugs[size_t(k - 1)]),
            Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(switchOnAndWait());
    lab::test::ModalCatcher catcher;
    catcher.arm();
    answer(QStringLiteral("0,05"), reading, QStringLiteral("2"));
    QTRY_VERIFY(catcher.seen);
    QCOMPARE(catcher.text,
        QStringLiteral("Показание амперметра записывают с точностью до сотых ампера, например "
                       "0,65: точнее эту шкалу не прочитать."));
    QCOMPARE(catcher.icon, QMessageBox::Information);
    // No verdict, nothing in the table, and the reading stays as typed for the pupil to mend.
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QString());
    QCOMPARE(m_form->readings()->rowCount(), 0);
    QCOMPARE(answerField(*m_form, lab::Answer::reading)->text(), reading);
    // The refused check is not counted for the task either: its tally still equals a freshly made
    // one.
    QCOMPARE(m_form->bench().tally(m_form->bench().task()), lab::Tally{});
}

void TstAnswerPanel::verdictGoesWhenAFieldChanges_data()
{
    QTest::addColumn<int>("field"); // index into lab::all_answers
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("cleared");
    for (const lab::Answer answer : lab::all_answers) {
        // Uses the answer's value as its index in lab::all_answers, which the test turns back into
        // an answer. The order of the array and the values of the enum must therefore stay the
        // same.
        const int i = static_cast<int>(answer);
        QTest::addRow("field %d, a digit typed", i) << i << "digit" << true;
        QTest::addRow("field %d, backspace", i) << i << "backspace" << true;
        QTest::addRow("field %d, a paste", i) << i << "paste" << true;
        QTest::addRow("field %d, a screen reader's edit", i) << i << "reader" << true;
        // A key the field refuses changes nothing, and the verdict still holds.
        QTest::addRow("field %d, a letter refused", i) << i << "letter" << false;
    }
}

void TstAnswerPanel::verdictGoesWhenAFieldChanges()
{
    QFETCH(int, field);
    QFETCH(QString, change);
    QFETCH(bool, cleared);

    QVERIFY(switchOnAndWait());
    // Goes through a right and a wrong verdict in one window. answer() sets all three fields
    // again, so what the first pass did to a field is gone before the second begins. 0,5 is wrong
    // at 10 ohms, where 0,2 is right.
    for (const bool right : {true, false}) {
        answer(QStringLiteral("0,05"), right ? QStringLiteral("0,2") : QStringLiteral("0,5"),
            QStringLiteral("2"));
        const QString verdict = control<QLabel>(*m_form, "Lbl_prav")->text();
        QVERIFY(!verdict.isEmpty());
        QCOMPARE(control<lab::WrongMark>(*m_form, "Mrk_pok")->isHidden(), right);

        lab::FilteredEdit *edit = answerField(*m_form, lab::all_answers[size_t(field)]);
        edit->setFocus();
        edit->end(false);
        if (change == QLatin1String("digit"))
            QTest::keyClick(edit, Qt::Key_5);
        else if (change == QLatin1String("backspace"))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else if (change == QLatin1String("paste"))
            paste(PastePath::Shortcut, edit, QStringLiteral("1"));
        else if (change == QLatin1String("reader"))
            accessible(edit)->setText(QAccessible::Value, QStringLiteral("1,5"));
        else
            QTest::keyClick(edit, Qt::Key_A);

        QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), cleared ? QString() : verdict);
        // A mark may be seen in just one situation: the answers were wrong, the change was
        // refused, and the field is the reading. In every other combination it has to be hidden,
        // so a change in any field clears the mark of the reading too.
        for (const lab::Answer answer : lab::all_answers)
            QCOMPARE(answerMark(*m_form, answer)->isHidden(),
                cleared || right || answer != lab::Answer::reading);
    }
}

void TstAnswerPanel::resetThenCorrectCheck()
{
    QVERIFY(switchOnAndWait());
    QTest::mouseClick(control<QPushButton>(*m_form, "Button6"), Qt::LeftButton);
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QStringLiteral("Неправильно"));
    QTest::mouseClick(control<QPushButton>(*m_form, "Button7"), Qt::LeftButton);
    for (const lab::Answer answer : lab::all_answers)
        QCOMPARE(answerField(*m_form, answer)->text(), QString());
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QString());
    for (const lab::Answer answer : lab::all_answers)
        QVERIFY(answerMark(*m_form, answer)->isHidden());

    // Straight after a reset every field is empty, and the message names all three.
    lab::test::ModalCatcher catcher;
    // The box appears through the click that follows, so the catcher has to be ready before it.
    // The message holds one line for each empty field, which is why counting the repeated words
    // gives 3.
    catcher.arm();
    QTest::mouseClick(control<QPushButton>(*m_form, "Button6"), Qt::LeftButton);
    QTRY_VERIFY(catcher.seen);
    QCOMPARE(catcher.text.count(QStringLiteral("Не заполнено поле")), 3);

    // Typed as keys with full stops, so this goes through the filter as a pupil's typing does and
    // the fields end up with "0,05" and "0,20". It also shows that a reset and an empty check
    // leave the bench as it was: the power is on and the needle at rest.
    QTest::keyClicks(answerField(*m_form, lab::Answer::division), QStringLiteral("0.05"));
    QTest::keyClicks(answerField(*m_form, lab::Answer::reading), QStringLiteral("0.20"));
    QTest::keyClicks(answerField(*m_form, lab::Answer::limit), QStringLiteral("2"));
    QTest::mouseClick(control<QPushButton>(*m_form, "Button6"), Qt::LeftButton);
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QStringLiteral("Правильно"));
    QCOMPARE(verdictColour(*m_form), QColor(0x00, 0x80, 0x00));
}

namespace {

// The table of readings as lines "R: I1 I2 I3", a dash for a reading not taken yet.
QStringList tableRows(const LabWindow &form)
{
    // Reads the model and not the drawn cells, so rows scrolled out of sight are included. A table
    // without readings gives an empty list.
    const QAbstractItemModel *model = control<lab::ReadingsView>(form, "Tbl_izm")->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        // Starts at 1 because column 0 holds the resistance, which is put in front of the colon: a
        // row with just the first task measured comes out as "10: 0,20 - -".
        for (int column = 1; column < model->columnCount(); ++column) {
            const QString cell = model->index(row, column).data().toString();
            cells << (cell.isEmpty() ? QStringLiteral("-") : cell);
        }
        rows << QStringLiteral("%1: %2").arg(
            model->index(row, 0).data().toString(), cells.join(QLatin1Char(' ')));
    }
    return rows;
}

} // namespace

void TstAnswerPanel::rightReadingsFillTheTable()
{
    // Takes the window to the task, waits and checks the reading with a right division and limit,
    // so that the reading alone decides. The QVERIFY leaves only the lambda when it fails; the
    // test then goes on to the comparison of the table.
    const auto checkIn = [&](lab::Task task, const QString &reading) {
        if (task != m_form->bench().task())
            QTest::mouseClick(taskButton(*m_form, task), Qt::LeftButton);
        QVERIFY(switchOnAndWait());
        answer(QStringLiteral("0,05"), reading, QStringLiteral("2"));
    };
    // The pupil is sent to draw the conclusion, not given it.
    const QString conclusion = QStringLiteral("Строка таблицы заполнена. Сравните показания и "
                                              "выберите вывод на странице «Отчёт».");
    // Asks for the label's accessible name, so what is compared is what a screen reader is given
    // for the conclusion.
    const auto concluded = [&] {
        return QAccessible::queryAccessibleInterface(control<QLabel>(*m_form, "Lbl_vyvod"))
            ->text(QAccessible::Name);
    };

    // A wrong reading is not kept; a right one is, as a number with two decimals.
    checkIn(lab::Task::first, QStringLiteral("0,3"));
    QCOMPARE(tableRows(*m_form), QStringList());
    checkIn(lab::Task::first, QStringLiteral("0,2"));
    QCOMPARE(tableRows(*m_form), QStringList{"10: 0,20 - -"});
    QCOMPARE(concluded(), QString());
    // Typed without its zero and kept as "0,19": the table stores the number, not the text. It
    // also differs from the 0,20 of the first task, which shows that the pupil's own reading is
    // kept and not the exact current.
    checkIn(lab::Task::second, QStringLiteral(",19"));
    QCOMPARE(tableRows(*m_form), QStringList{"10: 0,20 0,19 -"});
    QCOMPARE(concluded(), QString());
    // Right answers with a wrong limit keep nothing.
    QTest::mouseClick(taskButton(*m_form, lab::Task::third), Qt::LeftButton);
    // The reading is right and the division too, but the limit is wrong. A reading goes into the
    // table only when all three answers are right together.
    QVERIFY(switchOnAndWait());
    answer(QStringLiteral("0,05"), QStringLiteral("0,2"), QStringLiteral("1"));
    QCOMPARE(tableRows(*m_form), QStringList{"10: 0,20 0,19 -"});
    // The third task fills the row: the pupil may draw the conclusion.
    answer(QStringLiteral("0,05"), QStringLiteral("0,20"), QStringLiteral("2"));
    QCOMPARE(tableRows(*m_form), QStringList{"10: 0,20 0,19 0,20"});
    QCOMPARE(concluded(), conclusion);

    // Another resistance is a row of its own, in the order of the resistances; a task measured
    // again keeps its latest right reading.
    QTest::mouseClick(
        control<lab::PlugBox>(*m_form, "CheckBox4"), Qt::LeftButton, {}, QPoint(6, 8));
    // With plug 4 inserted the resistance is 5 and the current 0,4. The task is still the third,
    // so the new row begins with its last cell filled.
    checkIn(lab::Task::third, QStringLiteral("0,4"));
    checkIn(lab::Task::second, QStringLiteral("0,40"));
    QTest::mouseClick(
        control<lab::PlugBox>(*m_form, "CheckBox4"), Qt::LeftButton, {}, QPoint(6, 8));
    checkIn(lab::Task::second, QStringLiteral("0,2"));
    // The row for 5 stands above the one for 10 although it came later. They are sorted as
    // numbers; as texts "10" would come before "5". The second task's 0,19 has given way to the
    // later 0,20.
    QCOMPARE(tableRows(*m_form), (QStringList{"5: - 0,40 0,40", "10: 0,20 0,20 0,20"}));
    QCOMPARE(concluded(), conclusion);
    // The row just filled is in sight.
    const lab::ReadingsView *table = control<lab::ReadingsView>(*m_form, "Tbl_izm");
    // Row 1 is the one for 10 ohms and column 2 its second task, the cell that was written last.
    QVERIFY(table->viewport()->rect().contains(table->visualRect(table->model()->index(1, 2))));
}

void TstAnswerPanel::tableIsReadByAScreenReader()
{
    QVERIFY(switchOnAndWait());
    answer(QStringLiteral("0,05"), QStringLiteral("0,2"), QStringLiteral("2"));

    lab::ReadingsView *view = control<lab::ReadingsView>(*m_form, "Tbl_izm");
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(view);
    QVERIFY(table != nullptr);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name),
        QStringLiteral("Таблица показаний амперметра, погрешность ±0,025 А"));
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells != nullptr);
    QCOMPARE(cells->columnCount(), 4);
    QCOMPARE(cells->rowCount(), 1);
    const QStringList captions{"R, Ом", "I₁, А", "I₂, А", "I₃, А"};
    // A cell without a reading is empty on the page, which says nothing when read aloud, so its
    // accessible name is a phrase instead. tableRows() sees the same cells as empty and writes a
    // dash.
    const QStringList spoken{"10", "0,20", "не измерено", "не измерено"};
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(cells->columnDescription(column), captions[column]);
        QAccessibleInterface *cell = cells->cellAt(0, column);
        QVERIFY(cell != nullptr);
        QCOMPARE(cell->text(QAccessible::Name), spoken[column]);
        // Where it stands, as a reader says it with its column's caption (asking the cell for
        // its header cells instead hands out interfaces nobody frees, in Qt 6.4).
        QAccessibleTableCellInterface *place = cell->tableCellInterface();
        QVERIFY(place != nullptr);
        QCOMPARE(place->rowIndex(), 0);
        QCOMPARE(place->columnIndex(), column);
    }
    // Tab passes through it, as everywhere on the page.
    QVERIFY(!view->tabKeyNavigation());
    QVERIFY(view->focusPolicy() & Qt::TabFocus);
}

void TstAnswerPanel::tableLivesAsLongAsTheWindow()
{
    QVERIFY(switchOnAndWait());
    answer(QStringLiteral("0,05"), QStringLiteral("0,2"), QStringLiteral("2"));
    // Reset, other pages and bench changes clear the answers, not the readings.
    QTest::mouseClick(control<QPushButton>(*m_form, "Button7"), Qt::LeftButton);
    // Goes to another page and comes back, then a plug and the task are changed. The row stays
    // under 10 even though the plug has altered the resistance, because a reading belongs to the
    // resistance it was taken at.
    QTest::mouseClick(control<QPushButton>(*m_form, "Button1"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(*m_form, "Button2"), Qt::LeftButton);
    QTest::mouseClick(
        control<lab::PlugBox>(*m_form, "CheckBox1"), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(taskButton(*m_form, lab::Task::second), Qt::LeftButton);
    QCOMPARE(tableRows(*m_form), QStringList{"10: 0,20 - -"});
    // A new run starts empty.
    m_form = lab::test::experimentPage();
    // The readings belong to the window and not to anything shared by the process: a second window
    // made in the same run has none.
    QVERIFY(m_form);
    QCOMPARE(tableRows(*m_form), QStringList());
}

void TstAnswerPanel::tabOrderInsideTheFrame()
{
    // The answers top to bottom, then the check and the reset.
    lab::FilteredEdit *division = answerField(*m_form, lab::Answer::division);
    division->setFocus();
    QList<QWidget *> order{division};
    // Four presses lead from the first field over five stops. Each press is sent to whatever has
    // the focus at that moment; sending them all to the first field would not follow the chain.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget();
    }
    const QList<QWidget *> expected{division, answerField(*m_form, lab::Answer::reading),
        answerField(*m_form, lab::Answer::limit), control<QPushButton>(*m_form, "Button6"),
        control<QPushButton>(*m_form, "Button7")};
    QCOMPARE(order, expected);
}

void TstAnswerPanel::returnInAFieldChecks_data()
{
    QTest::addColumn<lab::Answer>("answer");
    QTest::addColumn<int>("key");
    // One pair of rows for each entry of the layout table, for the main Return key and for the
    // Enter of the number pad, which have different key codes.
    for (const lab::layout::AnswerControls &row : lab::layout::answer_controls()) {
        QTest::addRow("%s, Return", row.field) << row.answer << int(Qt::Key_Return);
        QTest::addRow("%s, Enter", row.field) << row.answer << int(Qt::Key_Enter);
    }
}

void TstAnswerPanel::returnInAFieldChecks()
{
    QFETCH(lab::Answer, answer);
    QFETCH(int, key);
    lab::FilteredEdit *field = answerField(*m_form, answer);
    // Counts clicks of «Проверить» itself, so the test asks that the key in a field works through
    // the button and not through a check of its own.
    const QSignalSpy checks(control<QPushButton>(*m_form, "Button6"), &QPushButton::clicked);

    // With the power off, the same message as «Проверить» gives, and no verdict.
    answerField(*m_form, lab::Answer::division)->setText(QStringLiteral("0,05"));
    answerField(*m_form, lab::Answer::reading)->setText(QStringLiteral("0,2"));
    answerField(*m_form, lab::Answer::limit)->setText(QStringLiteral("2"));
    field->setFocus();
    lab::test::ModalCatcher box;
    box.arm();
    QTest::keyClick(field, static_cast<Qt::Key>(key));
    // The count after the box is 1: the message was brought up by a single check, and the key did
    // not reach the button a second time after the box had closed.
    QTRY_VERIFY(box.seen);
    QVERIFY(box.text.startsWith(QStringLiteral("Ток не идёт")));
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QString());
    QCOMPARE(checks.count(), 1);
    // The box gone, the desktop gives the window back its activation; the headless one does not.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

    // A right answer is judged right and goes into the table; the focus stays in the field.
    QVERIFY(switchOnAndWait());
    field->setFocus();
    QTest::keyClick(field, static_cast<Qt::Key>(key));
    QCOMPARE(checks.count(), 2);
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QStringLiteral("Правильно"));
    QCOMPARE(tableRows(*m_form), QStringList{"10: 0,20 - -"});
    // The focus has to stay where the pupil typed, so that a correction can follow at once.
    QCOMPARE(QApplication::focusWidget(), field);

    // A wrong one is marked, beside its own field.
    field->setText(QStringLiteral("9"));
    QTest::keyClick(field, static_cast<Qt::Key>(key));
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QStringLiteral("Неправильно"));
    for (const lab::Answer other : lab::all_answers)
        QCOMPARE(!answerMark(*m_form, other)->isHidden(), other == answer);
    QCOMPARE(field->text(), QStringLiteral("9"));
}

void TstAnswerPanel::returnHeldDownChecksOnce()
{
    QVERIFY(switchOnAndWait());
    answer(QStringLiteral("0,05"), QStringLiteral("0,2"), QStringLiteral("2"));
    lab::FilteredEdit *field = answerField(*m_form, lab::Answer::reading);
    field->setFocus();
    // Made after answer(), whose own click on the button must not be counted.
    const QSignalSpy checks(control<QPushButton>(*m_form, "Button6"), &QPushButton::clicked);
    // The events are built by hand because the last argument, the auto-repeat flag, is what a held
    // key differs by: one press without it, then five with it, then the release.
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
    QApplication::sendEvent(field, &first);
    for (int repeat = 0; repeat < 5; ++repeat) {
        QKeyEvent held(
            QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(field, &held);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &release);
    QCOMPARE(checks.count(), 1);
    QCOMPARE(field->text(), QStringLiteral("0,2"));
}

void TstAnswerPanel::currentTaskPressedAgainChangesNothing_data()
{
    QTest::addColumn<lab::Task>("task");
    QTest::addColumn<QString>("how");
    for (const lab::Task task : lab::all_tasks) {
        for (const char *how : {"click", "Space", "Return", "screen reader"})
            QTest::addRow("task %d, %s", lab::task_number(task), how)
                << task << QString::fromLatin1(how);
    }
}

void TstAnswerPanel::currentTaskPressedAgainChangesNothing()
{
    QFETCH(lab::Task, task);
    QFETCH(QString, how);

    // The task under way, its reading judged right and in the table, the answers still there.
    if (task != m_form->bench().task())
        QTest::mouseClick(taskButton(*m_form, task), Qt::LeftButton);
    QTest::mouseClick(
        control<lab::PlugBox>(*m_form, "CheckBox2"), Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(switchOnAndWait());
    // Plug 2 takes 2 ohms from the 10, and the current is 2 / 8 = 0,25, the same for every task.
    answer(QStringLiteral("0,05"), QStringLiteral("0,25"), QStringLiteral("2"));
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QStringLiteral("Правильно"));
    // A reference to the window's own bench, which shows later changes too. The values below are
    // copied before the press for that reason; comparing the bench with itself afterwards would
    // prove nothing.
    const lab::Bench &bench = m_form->bench();
    const bool plugged = bench.plug(lab::Plug::second);
    const int ohms = bench.resistance();
    const int offset = bench.needle_offset();
    const QStringList table = tableRows(*m_form);
    const QPoint needle = control<lab::PictureControl>(*m_form, "Img_str")->pos();
    const QImage drawn = control<lab::BenchView>(*m_form, "Img_osn")->image();

    QPushButton *button = taskButton(*m_form, task);
    const QSignalSpy clicks(button, &QPushButton::clicked);
    if (how == QLatin1String("click")) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (how == QLatin1String("screen reader")) {
        // The press action returns before the click has happened, so this branch waits for the
        // signal. The others have clicked by the time the call returns.
        QAccessibleActionInterface *actions
            = QAccessible::queryAccessibleInterface(button)->actionInterface();
        QVERIFY(actions != nullptr);
        // Qt animates the press and clicks when it ends.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(clicks.count(), 1);
    } else {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, how == QLatin1String("Space") ? Qt::Key_Space : Qt::Key_Return);
    }
    // Without this the comparisons that follow would also pass if the press had not reached the
    // button.
    QCOMPARE(clicks.count(), 1);

    QVERIFY(button->isChecked());
    QCOMPARE(bench.task(), task);
    QVERIFY(bench.switch_on());
    QCOMPARE(bench.plug(lab::Plug::second), plugged);
    QCOMPARE(bench.resistance(), ohms);
    QCOMPARE(bench.needle_offset(), offset);
    QVERIFY(!m_form->needleMoving());
    QCOMPARE(control<lab::PictureControl>(*m_form, "Img_str")->pos(), needle);
    QCOMPARE(control<lab::BenchView>(*m_form, "Img_osn")->image(), drawn);
    QCOMPARE(answerField(*m_form, lab::Answer::division)->text(), QStringLiteral("0,05"));
    QCOMPARE(answerField(*m_form, lab::Answer::reading)->text(), QStringLiteral("0,25"));
    QCOMPARE(answerField(*m_form, lab::Answer::limit)->text(), QStringLiteral("2"));
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QStringLiteral("Правильно"));
    QCOMPARE(tableRows(*m_form), table);
    // Comes back empty when nothing is out of step; otherwise its text becomes the message of the
    // failure.
    const QString wrong = lab::test::disagreement(*m_form);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// QLineEdit validates the focused field once more as the window goes, when nothing of the window
// but its QWidget is left: the sanitizer builds check that the validator asks nothing of it then.
void TstAnswerPanel::windowGoesWithAFieldFocused()
{
    // One text that is a number and one that is not, so that the last validation meets both.
    // setText() puts "oops" in without asking the key filter.
    for (const QString &text : {QStringLiteral("0,25"), QStringLiteral("oops")}) {
        // A field has the focus only in an active window. Without it focusWidget() would not be
        // this field, and the window would go without the validation the test is about.
        QVERIFY(m_form->isActiveWindow());
        lab::FilteredEdit *field = answerField(*m_form, lab::Answer::reading);
        field->setFocus();
        field->setText(text);
        QCOMPARE(QApplication::focusWidget(), field);
        // Destroyed before the new window is made, so the field still has the focus as its window
        // goes. The field is looked up again on each pass because this ends the former one.
        m_form.reset();
        m_form = lab::test::experimentPage();
        QVERIFY(m_form);
    }
}

// Makes a QApplication, which widgets need, and runs the slots of the class. The class is declared
// in a .cpp file, so the meta-object code that its Q_OBJECT calls for has to be included below it.
QTEST_MAIN(TstAnswerPanel)
#include "tst_answer_panel.moc"
