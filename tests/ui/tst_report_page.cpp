// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "ui/lab_window.h"
#include "ui/report_page.h"
#include "window_test.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <functional>
#include <memory>

using lab::Conclusion;
using lab::Task;
using lab::test::answerField;
using lab::test::control;

namespace {

// The radio buttons in the order the page offers them.
constexpr std::array conclusion_names{
    "conclusionUsedUp", "conclusionLargestAtCell", "conclusionEqual", "conclusionLessAfterBox"};

// Runs `answer` on the next modal widget of type T once it is up; `seen` tells it was.
template<typename T>
void whenModal(QObject *context, const std::function<void(T *)> &answer, bool *seen)
{
    // The zero timer fires from whichever event loop runs next, including a dialog's own, so this
    // must be called before the click that opens the dialog. `answer` is copied into the lambda,
    // while `seen` is only a pointer and whatever `answer` captures by reference stays a
    // reference: those variables have to outlive the wait.
    QTimer::singleShot(0, context, [context, answer, seen] {
        auto *modal = qobject_cast<T *>(QApplication::activeModalWidget());
        // Null covers both no modal widget and one of another type. Either way it queues itself
        // again, with no limit of its own; the QTRY_ check after the click sets the time limit.
        if (modal == nullptr) {
            whenModal<T>(context, answer, seen);
            return;
        }
        *seen = true;
        // Comes last because the answer usually closes the dialog, so `modal` is not used
        // afterwards.
        answer(modal);
    });
}

// Matches the whole label exactly, in the language shown, and gives null when no button has it;
// the caller then presses nothing.
QAbstractButton *buttonCalled(QMessageBox *box, const QString &text)
{
    const QList<QAbstractButton *> buttons = box->buttons();
    for (QAbstractButton *button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

// Drives the report page through the whole lab window, by mouse clicks on controls found by object
// name. QTest calls each private slot as a test, with init() and cleanup() around every data row,
// so no reading, name or conclusion carries over from one row to the next.
class TstReportPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_form.reset(); }
    void theConclusionWaitsForAFullRow();
    void theChosenConclusionIsJudged_data();
    void theChosenConclusionIsJudged();
    void aRowWithinTheUncertaintyIsNotCalledExactlyEqual();
    void thePreviewFollowsTheWork();
    void aNewPupil_data();
    void aNewPupil();
    void savedThroughTheFileDialog();
    void anUnwritableFolderGivesAMessage();
    void printingOpensThePrintDialog();

private:
    // One reading taken as the pupil takes it, at the box's 1 ohm: task, plugs, switch, answers.
    void measure(Task task, const QString &reading);
    // `readings` holds one entry per task, in the order of the Task values; together they complete
    // a single row of the table at 1 ohm.
    void fillTheRow(const QStringList &readings = {"2", "2", "2"});
    // `statement` is an index into conclusion_names. The same number also indexes
    // lab::all_conclusions in theChosenConclusionIsJudged(), so the two orders must agree.
    void choose(int statement);
    lab::ReportPage *page() const { return m_form->reportPage(); }
    void openReport()
    {
        QTest::mouseClick(control<QPushButton>(*m_form, "reportButton"), Qt::LeftButton);
    }

    // Owns the window; page() and the pointers from control() are valid only until cleanup()
    // resets it.
    std::unique_ptr<LabWindow> m_form;
    // Context of the timers in whenModal(): it belongs to the test object and not to the window,
    // and destroying it drops a timer still pending.
    QObject m_context;
};

void TstReportPage::init()
{
    lab::test::fail_on_warnings();
    m_form = lab::test::experimentPage();
    // A failure in init() makes QTest skip the test function, so the tests can use m_form without
    // checking it for null.
    QVERIFY(m_form);
}

// Leaves the task checked and right. It accepts only readings the lab judges correct, since the
// last line demands that verdict; a wrong answer has to be entered directly, as
// thePreviewFollowsTheWork() does.
void TstReportPage::measure(Task task, const QString &reading)
{
    QTest::mouseClick(lab::test::taskButton(*m_form, task), Qt::LeftButton);
    for (const lab::Plug plug : {lab::Plug::second, lab::Plug::third, lab::Plug::fourth}) {
        // Clicks only a plug that is not in yet, and below only a switch that is off, so repeated
        // calls do not undo what an earlier one set up.
        if (!m_form->bench().plug(plug))
            QTest::mouseClick(lab::test::plugBox(*m_form, plug), Qt::LeftButton, {}, QPoint(6, 8));
    }
    if (!m_form->bench().switch_on())
        QTest::mouseClick(control<lab::SwitchZone>(*m_form, "Img_vkl"), Qt::LeftButton);
    // The answers are entered only once the needle has stopped. A failing QVERIFY here marks the
    // test failed and returns from measure() alone; the caller goes on with its next line.
    QVERIFY(lab::test::needleComesToRest(*m_form));
    // Indexed by the value of lab::Answer, so the order of this list has to follow that enum: the
    // scale division comes first and the reading second. Decimals use a comma.
    const QStringList texts{"0,05", reading, "2"};
    for (const lab::Answer answer : lab::all_answers)
        answerField(*m_form, answer)->setText(texts[static_cast<qsizetype>(answer)]);
    QTest::mouseClick(control<QPushButton>(*m_form, "Button6"), Qt::LeftButton);
    QCOMPARE(control<QLabel>(*m_form, "Lbl_prav")->text(), QStringLiteral("Правильно"));
}

void TstReportPage::fillTheRow(const QStringList &readings)
{
    for (const Task task : lab::all_tasks)
        measure(task, readings[static_cast<qsizetype>(task)]);
}

// Needs a full row first: until then the radio buttons are disabled, the click does nothing and
// the isChecked() test fails. It can be called repeatedly, and each call is one more checked
// conclusion.
void TstReportPage::choose(int statement)
{
    openReport();
    auto *button = control<QRadioButton>(*m_form, conclusion_names.at(std::size_t(statement)));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QTest::mouseClick(control<QPushButton>(*m_form, "checkConclusionButton"), Qt::LeftButton);
}

void TstReportPage::theConclusionWaitsForAFullRow()
{
    // Two tasks at 1 ohm: no row to draw it from yet.
    measure(Task::first, QStringLiteral("2"));
    measure(Task::second, QStringLiteral("2"));
    openReport();
    QVERIFY(page()->isVisible());
    for (const char *name : conclusion_names)
        QVERIFY(!control<QRadioButton>(*m_form, name)->isEnabled());
    QVERIFY(!control<QPushButton>(*m_form, "checkConclusionButton")->isEnabled());
    QVERIFY(control<QLabel>(*m_form, "conclusionPrompt")
            ->text()
            .startsWith(QStringLiteral("Вывод можно сделать")));
    QCOMPARE(control<QLabel>(*m_form, "Lbl_vyvod")->text(), QString());

    // The report was opened above, and measure() works with the experiment's controls, so this
    // click has to come between the two.
    QTest::mouseClick(control<QPushButton>(*m_form, "Button2"), Qt::LeftButton);
    measure(Task::third, QStringLiteral("2"));
    // The third reading completes the row, and the panel that was empty with two readings now
    // points the pupil to the report.
    QVERIFY(control<QLabel>(*m_form, "Lbl_vyvod")->text().contains(QStringLiteral("«Отчёт»")));
    for (const char *name : conclusion_names)
        QVERIFY(control<QRadioButton>(*m_form, name)->isEnabled());
    // Nothing is chosen for the pupil.
    QVERIFY(!control<QPushButton>(*m_form, "checkConclusionButton")->isEnabled());
}

void TstReportPage::theChosenConclusionIsJudged_data()
{
    // Statements to choose and check in turn, as indexes for choose(); `right` is the verdict
    // expected after the last of them.
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<bool>("right");
    QTest::addRow("the current is used up") << QList<int>{0} << false;
    QTest::addRow("largest at the cell") << QList<int>{1} << false;
    QTest::addRow("equal within the uncertainty") << QList<int>{2} << true;
    QTest::addRow("less after the box") << QList<int>{3} << false;
    QTest::addRow("wrong, then right") << QList<int>{1, 2} << true;
}

void TstReportPage::theChosenConclusionIsJudged()
{
    QFETCH(QList<int>, choices);
    QFETCH(bool, right);

    fillTheRow();
    for (const int choice : choices)
        choose(choice);
    QCOMPARE(m_form->bench().conclusion_right(), right);
    // Wrong attempts count too: {1, 2} ends as right with 2 attempts.
    QCOMPARE(m_form->bench().conclusion_attempts(), choices.size());
    const QString verdict = control<QLabel>(*m_form, "conclusionVerdict")->text();
    QVERIFY2(verdict.startsWith(right ? QStringLiteral("Верно") : QStringLiteral("Неверно")),
        qPrintable(verdict));
    const QString panel = control<QLabel>(*m_form, "Lbl_vyvod")->text();
    QVERIFY2(panel.startsWith(
                 right ? QStringLiteral("Ваш вывод верен") : QStringLiteral("Ваш вывод неверен")),
        qPrintable(panel));
    // The report says what was chosen (its plain text has plain spaces).
    QString chosen
        = lab::ReportPage::statement(lab::all_conclusions.at(std::size_t(choices.last())));
    chosen.replace(QChar(0xA0), u' ');
    const QString report = control<QTextBrowser>(*m_form, "reportPreview")->toPlainText();
    QVERIFY2(report.contains(chosen), qPrintable(chosen + QStringLiteral(" in ") + report));
}

void TstReportPage::aRowWithinTheUncertaintyIsNotCalledExactlyEqual()
{
    // With a division of 0,05 the uncertainty is half of it, 0,025. The readings 1,98 and 2,02
    // differ by 0,04, yet each lies only 0,02 from 2, so all three agree within the uncertainty
    // without being equal.
    fillTheRow({"1,98", "2,02", "2"});
    const lab::ReadingsModel *table = m_form->readings();
    QStringList row;
    for (int column = 1; column <= 3; ++column)
        row << table->index(0, column).data().toString();
    // The table shows two decimals, so the "2" typed in comes back as "2,00".
    QCOMPARE(row, (QStringList{"1,98", "2,02", "2,00"}));
    // The table's heading carries the uncertainty; the law is offered and confirmed within it.
    QVERIFY(control<QLabel>(*m_form, "readingsCaption")->text().contains(QStringLiteral("±0,025")));
    QVERIFY(control<QLabel>(*m_form, "readingsCaption")->isVisible());
    choose(2);
    for (const QString &said : {control<QLabel>(*m_form, "Lbl_vyvod")->text(),
             lab::ReportPage::statement(Conclusion::equal)}) {
        QVERIFY2(said.contains(QStringLiteral("в пределах погрешности ±0,025")), qPrintable(said));
    }
}

void TstReportPage::thePreviewFollowsTheWork()
{
    measure(Task::second, QStringLiteral("1,99"));
    // Only the reading changes, from the accepted 1,99 to a wrong 1,5. The button is pressed
    // directly because measure() would insist on a right verdict.
    answerField(*m_form, lab::Answer::reading)->setText(QStringLiteral("1,5"));
    QTest::mouseClick(control<QPushButton>(*m_form, "Button6"), Qt::LeftButton);
    openReport();
    // insert() validates the result against the field's own rules, which setText() does not.
    control<QLineEdit>(*m_form, "pupilName")->insert(QStringLiteral("Иванов Пётр"));
    control<QLineEdit>(*m_form, "pupilForm")->insert(QStringLiteral("8 «Б»"));
    const QString report = control<QTextBrowser>(*m_form, "reportPreview")->toPlainText();
    for (const QString &expected :
        {QStringLiteral("Иванов Пётр"), QStringLiteral("8 «Б»"), QStringLiteral("1,99")})
        QVERIFY2(report.contains(expected), qPrintable(expected + QStringLiteral(" in ") + report));
    // The right check and the wrong one make 2 checks, 1 of them wrong, while the report above
    // still shows 1,99.
    QCOMPARE(m_form->bench().tally(Task::second), (lab::Tally{.checks = 2, .wrong = 1}));
}

void TstReportPage::aNewPupil_data()
{
    QTest::addColumn<QString>("answer"); // the button pressed, or "Escape"
    QTest::addColumn<bool>("cleared");
    QTest::addRow("yes") << "Стереть" << true;
    QTest::addRow("no") << "Отмена" << false;
    QTest::addRow("escape") << "Escape" << false;
}

// Fills every kind of state that clearing should remove, then compares each with `cleared`, so the
// same lines prove that "yes" wipes it all and that "no" and Escape keep it all.
void TstReportPage::aNewPupil()
{
    QFETCH(QString, answer);
    QFETCH(bool, cleared);

    fillTheRow();
    choose(0);
    control<QLineEdit>(*m_form, "pupilName")->insert(QStringLiteral("Иванов"));
    control<QLineEdit>(*m_form, "pupilForm")->insert(QStringLiteral("8Б"));
    // Typed after the last check, so that this field surely holds something to be cleared or kept.
    answerField(*m_form, lab::Answer::division)->setText(QStringLiteral("0,05"));

    bool asked = false;
    QString question;
    whenModal<QMessageBox>(
        &m_context,
        [&](QMessageBox *box) {
            question = box->text();
            if (answer == QLatin1String("Escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (QAbstractButton *button = buttonCalled(box, answer))
                button->click();
        },
        &asked);
    QTest::mouseClick(control<QPushButton>(*m_form, "newPupilButton"), Qt::LeftButton);
    QTRY_VERIFY(asked);
    // The state is read only after the box has gone, whether the click waited for the answer or
    // returned at once.
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(question.contains(QStringLiteral("следующий")));

    const lab::Bench &bench = m_form->bench();
    QCOMPARE(m_form->readings()->rowCount() == 0, cleared);
    QCOMPARE(control<QLineEdit>(*m_form, "pupilName")->text().isEmpty(), cleared);
    QCOMPARE(control<QLineEdit>(*m_form, "pupilForm")->text().isEmpty(), cleared);
    QCOMPARE(bench.conclusion().has_value(), !cleared);
    QCOMPARE(bench.tally(Task::first).checks == 0, cleared);
    QCOMPARE(answerField(*m_form, lab::Answer::division)->text().isEmpty(), cleared);
    bool anyChecked = false;
    for (const char *name : conclusion_names)
        anyChecked = anyChecked || control<QRadioButton>(*m_form, name)->isChecked();
    QCOMPARE(anyChecked, !cleared);
    QCOMPARE(control<QLabel>(*m_form, "Lbl_vyvod")->text().isEmpty(), cleared);
    const QString report = control<QTextBrowser>(*m_form, "reportPreview")->toPlainText();
    QCOMPARE(report.contains(QStringLiteral("Иванов")), !cleared);
    if (cleared)
        QVERIFY(lab::test::disagreement(*m_form).isEmpty());
}

void TstReportPage::savedThroughTheFileDialog()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    fillTheRow();
    choose(2);
    control<QLineEdit>(*m_form, "pupilName")->insert(QStringLiteral("Петрова Анна"));
    control<QLineEdit>(*m_form, "pupilForm")->insert(QStringLiteral("8А"));

    // Given without a suffix on purpose: the file is expected as "отчёт.pdf", so the extension has
    // to be added on saving.
    const QString path = folder.filePath(QStringLiteral("отчёт"));
    bool opened = false;
    QString suggested;
    QString startFolder;
    whenModal<QFileDialog>(
        &m_context,
        [&](QFileDialog *dialog) {
            // Read before selectFile(), which replaces the suggested name. value(0) gives an empty
            // string when nothing is selected.
            suggested = dialog->selectedFiles().value(0);
            startFolder = dialog->directory().absolutePath();
            dialog->selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the
            // call through the base still runs the file dialog's own version.
            static_cast<QDialog *>(dialog)->accept();
        },
        &opened);
    QTest::mouseClick(control<QPushButton>(*m_form, "savePdfButton"), Qt::LeftButton);
    QTRY_VERIFY(opened);
    QTRY_VERIFY(QFile::exists(path + QStringLiteral(".pdf")));
    // In the Documents folder, named by the pupil, class and date.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Both sides go through absolutePath(), so they are compared in the same form.
    QCOMPARE(startFolder, QDir(documents).absolutePath());
    QVERIFY2(suggested.contains(QStringLiteral("Петрова Анна, 8А, ")), qPrintable(suggested));
    QFile pdf(path + QStringLiteral(".pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF starts with these five bytes; the file's existence alone would also be satisfied by an
    // empty one.
    QVERIFY(pdf.read(5) == "%PDF-");
    QTRY_VERIFY(
        control<QLabel>(*m_form, "reportSaved")->text().contains(QStringLiteral("сохранён")));
}

void TstReportPage::anUnwritableFolderGivesAMessage()
{
    fillTheRow();
    openReport();
    control<QLineEdit>(*m_form, "pupilName")->insert(QStringLiteral("Сидоров"));
    bool opened = false;
    whenModal<QFileDialog>(
        &m_context,
        [](QFileDialog *dialog) {
            // A folder that is not there: what a removed stick or a lost share leaves. From the
            // root of a drive on Windows, where "/" alone makes no absolute path.
            dialog->selectFile(
                QDir::rootPath() + QStringLiteral("nonexistent-lab-folder/report.pdf"));
            static_cast<QDialog *>(dialog)->accept();
        },
        &opened);
    lab::test::ModalCatcher catcher;
    QTest::mouseClick(control<QPushButton>(*m_form, "savePdfButton"), Qt::LeftButton);
    QTRY_VERIFY(opened);
    // Armed only after the file dialog has been answered, so that the modal it meets is the
    // message and not that dialog. This needs the click on the save button to return before the
    // message is dealt with.
    catcher.arm();
    QTRY_VERIFY(catcher.seen);
    QCOMPARE(catcher.icon, QMessageBox::Warning);
    QVERIFY(!catcher.text.isEmpty());
    // Nothing of the work is lost.
    QCOMPARE(m_form->readings()->rowCount(), 1);
    QCOMPARE(control<QLineEdit>(*m_form, "pupilName")->text(), QStringLiteral("Сидоров"));
    // The note of a saved report must not appear after a failure.
    QVERIFY(control<QLabel>(*m_form, "reportSaved")->text().isEmpty());
}

void TstReportPage::printingOpensThePrintDialog()
{
#ifdef Q_OS_WIN
    // Windows' print dialog is the system's own, run to its end inside show(), which no Qt test
    // can answer; with no printer (Wine has none) the pupil is told instead.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("Windows' own print dialog cannot be answered from a test");
    fillTheRow();
    openReport();
    lab::test::ModalCatcher catcher;
    // Armed before the click, unlike in anUnwritableFolderGivesAMessage(), because no other dialog
    // comes before the message here.
    catcher.arm();
    QTest::mouseClick(control<QPushButton>(*m_form, "printButton"), Qt::LeftButton);
    QTRY_VERIFY(catcher.seen);
    QVERIFY2(catcher.text.contains(QStringLiteral("принтер")), qPrintable(catcher.text));
    QCOMPARE(m_form->readings()->rowCount(), 1);
    return;
#endif
    fillTheRow();
    openReport();
    bool opened = false;
    // Rejecting the dialog means nothing is sent to a printer; the test covers only that it opens,
    // closes and leaves the table as it was.
    whenModal<QPrintDialog>(&m_context, [](QPrintDialog *dialog) { dialog->reject(); }, &opened);
    QTest::mouseClick(control<QPushButton>(*m_form, "printButton"), Qt::LeftButton);
    QTRY_VERIFY(opened);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(m_form->readings()->rowCount(), 1);
}

// Creates the QApplication that widgets need and runs the private slots. The moc file is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstReportPage)
#include "tst_report_page.moc"
