#include "controls.h"
#include "filtered_edit.h"
#include "lab_test.h"
#include "mainUnit.h"
#include "window_test.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

namespace {

// Types like a keyboard, letters of any alphabet included.
void type(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QColor verdictColour(const TForm1 &form)
{
    return form.Lbl_prav->palette().color(QPalette::WindowText);
}

} // namespace

class TstAnswerPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init();
    void cleanup() { m_form.reset(); }
    void layout_data();
    void layout();
    void initialState();
    void typing_data();
    void typing();
    void typingOverASelection();
    void pasteGoesThroughTheFilter_data();
    void pasteGoesThroughTheFilter();
    void dropGoesThroughTheFilter();
    void verdicts_data();
    void verdicts();
    void conversionFailureReportsAndKeepsVerdict_data();
    void conversionFailureReportsAndKeepsVerdict();
    void resetThenCorrectCheck();
    void tabOrderInsideTheFrame();

private:
    lab::TStend m_bench;
    std::unique_ptr<TForm1> m_form;
};

void TstAnswerPanel::init()
{
    lab::test::fail_on_warnings();
    m_bench = lab::TStend{};
    m_form = lab::test::experimentPage(m_bench);
    QVERIFY(m_form);
}

void TstAnswerPanel::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addRow("Ed_cen") << "Ed_cen" << QRect(304, 7, 49, 26) << "0";
    QTest::addRow("Ed_pok") << "Ed_pok" << QRect(304, 39, 49, 26) << "0";
    QTest::addRow("Ed_pred") << "Ed_pred" << QRect(304, 71, 49, 26) << "0";
    QTest::addRow("Button6") << "Button6" << QRect(568, 14, 120, 26) << "Проверить";
    QTest::addRow("Button7") << "Button7" << QRect(568, 46, 120, 26) << "Сброс";
    QTest::addRow("Label5") << "Label5" << QRect(365, 12, 45, 18) << "\u0410/дел";
    QTest::addRow("Label22") << "Label22" << QRect(365, 44, 12, 18) << "\u0410";
    QTest::addRow("Label6") << "Label6" << QRect(365, 76, 12, 18) << "\u0410";
    QTest::addRow("Label13") << "Label13" << QRect(6, 12, 222, 18) << "Цена деления амперметра:";
    QTest::addRow("Label2") << "Label2" << QRect(6, 44, 267, 18) << "Текущее показание амперметра:";
    QTest::addRow("Label4") << "Label4" << QRect(6, 76, 260, 18) << "Предел измерения амперметра:";
    QTest::addRow("Lbl_prav") << "Lbl_prav" << QRect(445, 12, 89, 18) << "Правильно";
}

void TstAnswerPanel::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    const TForm1 &f = *m_form;
    const QHash<QString, QWidget *> controls{{"Ed_cen", f.Ed_cen}, {"Ed_pok", f.Ed_pok},
        {"Ed_pred", f.Ed_pred}, {"Button6", f.Button6}, {"Button7", f.Button7},
        {"Label5", f.Label5}, {"Label22", f.Label22}, {"Label6", f.Label6}, {"Label13", f.Label13},
        {"Label2", f.Label2}, {"Label4", f.Label4}, {"Lbl_prav", f.Lbl_prav}};
    QWidget *control = controls.value(name);
    QCOMPARE(control->parentWidget(), f.GroupBox4);
    QCOMPARE(control->pos(), geometry.topLeft());
    QCOMPARE(control->height(), geometry.height());
    // Labels are as wide as their text needs, at least their place.
    if (qobject_cast<QLabel *>(control))
        QVERIFY(control->width() >= geometry.width() && control->width() <= geometry.width() + 4);
    else
        QCOMPARE(control->width(), geometry.width());
    QCOMPARE(control->font().pixelSize(), 16);
    QVERIFY(control->font().bold() && control->font().italic());
    const QString shown = qobject_cast<QLabel *>(control) ? qobject_cast<QLabel *>(control)->text()
        : qobject_cast<QLineEdit *>(control) ? qobject_cast<QLineEdit *>(control)->text()
                                             : qobject_cast<QPushButton *>(control)->text();
    QCOMPARE(shown, text);
    QCOMPARE(f.GroupBox4->geometry(), QRect(8, 504, 977, 105));
}

void TstAnswerPanel::initialState()
{
    QCOMPARE(m_form->Lbl_prav->text(), QStringLiteral("Правильно"));
    QCOMPARE(verdictColour(*m_form), QApplication::palette().color(QPalette::WindowText));
    // With the initial "0"s the division is wrong.
    QTest::mouseClick(m_form->Button6, Qt::LeftButton);
    QCOMPARE(m_form->Lbl_prav->text(), QStringLiteral("Неправильно"));
    QCOMPARE(verdictColour(*m_form), QColor(0xFF, 0x00, 0x00));
}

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
    QTest::addRow("comma after digits") << ""
                                        << "5,.,3"
                                        << "5,3";
    QTest::addRow("signs swallowed") << ""
                                     << "-1+2"
                                     << "12";
    QTest::addRow("space swallowed") << ""
                                     << "1 5"
                                     << "15";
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

    for (QLineEdit *field : {static_cast<QLineEdit *>(m_form->Ed_cen),
             static_cast<QLineEdit *>(m_form->Ed_pok), static_cast<QLineEdit *>(m_form->Ed_pred)}) {
        field->setText(start);
        field->setFocus();
        field->end(false);
        type(field, keys);
        QCOMPARE(field->text(), result);
    }
}

void TstAnswerPanel::typingOverASelection()
{
    QLineEdit *field = m_form->Ed_pok;
    field->setText(QStringLiteral("0,5"));
    field->setFocus();
    field->selectAll();
    // The existing comma counts even though the key would replace it.
    QTest::keyClick(field, Qt::Key_Period, Qt::NoModifier);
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

void TstAnswerPanel::pasteGoesThroughTheFilter_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("result");
    QTest::addRow("full stop") << ""
                               << "0.25"
                               << "0,25";
    QTest::addRow("text around a number") << ""
                                          << "I = 0.4 A"
                                          << "0,4";
    QTest::addRow("second comma") << "1,5"
                                  << "2,5"
                                  << "1,525";
    QTest::addRow("minus and exponent") << ""
                                        << "-2e3"
                                        << "23";
}

void TstAnswerPanel::pasteGoesThroughTheFilter()
{
    QFETCH(QString, start);
    QFETCH(QString, clipboard);
    QFETCH(QString, result);

    lab::FilteredEdit *field = m_form->Ed_pred;
    field->setText(start);
    field->setFocus();
    field->end(false);
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), result);
}

void TstAnswerPanel::dropGoesThroughTheFilter()
{
    lab::FilteredEdit *field = m_form->Ed_cen;
    field->clear();
    QMimeData data;
    data.setText(QStringLiteral("0.05 А/дел"));
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the field: the application passes drops on only while a drag is running.
    static_cast<QObject *>(field)->event(&drop);
    QCOMPARE(field->text(), QStringLiteral("0,05"));
}

void TstAnswerPanel::verdicts_data()
{
    QTest::addColumn<QList<int>>("plugs");
    QTest::addColumn<QString>("division");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("correct");
    QTest::addRow("R 10, 0,2") << QList<int>{} << "0,05"
                               << "0,2"
                               << "2" << true;
    QTest::addRow("R 10, 0,18") << QList<int>{} << "0,05"
                                << "0,18"
                                << "2" << true;
    QTest::addRow("R 10, 0,23") << QList<int>{} << "0,05"
                                << "0,23"
                                << "2" << false;
    QTest::addRow("R 10, lone comma") << QList<int>{} << "0,05"
                                      << ","
                                      << "2" << false;
    QTest::addRow("R 1, 2") << QList<int>{2, 3, 4} << "0,05"
                            << "2"
                            << "2" << true;
    QTest::addRow("R 3, 0,65") << QList<int>{3, 4} << "0,05"
                               << "0,65"
                               << "2" << true;
    QTest::addRow("R 3, 0,7") << QList<int>{3, 4} << "0,05"
                              << "0,7"
                              << "2" << false;
    QTest::addRow("R 5, limit 2,0") << QList<int>{4} << "0,05"
                                    << "0,4"
                                    << "2,0" << false;
    QTest::addRow("R 5, division ,05") << QList<int>{4} << ",05"
                                       << "0,4"
                                       << "2" << false;
}

void TstAnswerPanel::verdicts()
{
    QFETCH(QList<int>, plugs);
    QFETCH(QString, division);
    QFETCH(QString, reading);
    QFETCH(QString, limit);
    QFETCH(bool, correct);

    lab::PlugBox *boxes[]
        = {m_form->CheckBox1, m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4};
    for (const int k : plugs)
        QTest::mouseClick(boxes[k - 1], Qt::LeftButton, {}, QPoint(6, 8));

    QTest::mouseClick(m_form->Button7, Qt::LeftButton);
    QTest::keyClicks(m_form->Ed_cen, division);
    QTest::keyClicks(m_form->Ed_pok, reading);
    QTest::keyClicks(m_form->Ed_pred, limit);
    QTest::mouseClick(m_form->Button6, Qt::LeftButton);
    QCOMPARE(m_form->Lbl_prav->text(),
        correct ? QStringLiteral("Правильно") : QStringLiteral("Неправильно"));
    QCOMPARE(verdictColour(*m_form), correct ? QColor(0x00, 0x80, 0x00) : QColor(0xFF, 0x00, 0x00));
    // The verdict is never clipped.
    QVERIFY(m_form->Lbl_prav->width()
        >= m_form->Lbl_prav->fontMetrics().horizontalAdvance(m_form->Lbl_prav->text()));
}

void TstAnswerPanel::conversionFailureReportsAndKeepsVerdict_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addRow("empty") << "";
    QTest::addRow("pasted text") << "1,5e";
}

void TstAnswerPanel::conversionFailureReportsAndKeepsVerdict()
{
    QFETCH(QString, reading);
    // A first check leaves a red verdict behind.
    QTest::mouseClick(m_form->Button6, Qt::LeftButton);
    QCOMPARE(m_form->Lbl_prav->text(), QStringLiteral("Неправильно"));

    m_form->Ed_cen->setText(QStringLiteral("oops"));
    m_form->Ed_pok->setText(reading);
    lab::test::ModalCatcher catcher;
    catcher.arm(this);
    QTest::mouseClick(m_form->Button6, Qt::LeftButton);
    QVERIFY(catcher.seen);
    QCOMPARE(
        catcher.text, QStringLiteral("'%1' is not a valid floating point value.").arg(reading));
    QCOMPARE(catcher.title, QStringLiteral("tst_answer_panel"));
    QCOMPARE(catcher.icon, QMessageBox::Critical);
    QCOMPARE(m_form->Lbl_prav->text(), QStringLiteral("Неправильно"));
    QCOMPARE(verdictColour(*m_form), QColor(0xFF, 0x00, 0x00));
    QVERIFY(m_form->isVisible());
}

void TstAnswerPanel::resetThenCorrectCheck()
{
    QTest::mouseClick(m_form->Button6, Qt::LeftButton);
    QTest::mouseClick(m_form->Button7, Qt::LeftButton);
    for (const QLineEdit *field : {static_cast<QLineEdit *>(m_form->Ed_cen),
             static_cast<QLineEdit *>(m_form->Ed_pok), static_cast<QLineEdit *>(m_form->Ed_pred)})
        QCOMPARE(field->text(), QString());
    QCOMPARE(m_form->Lbl_prav->text(), QString());
    // Cleared, not recoloured.
    QCOMPARE(verdictColour(*m_form), QColor(0xFF, 0x00, 0x00));

    // Straight after a reset the empty reading cannot be read.
    lab::test::ModalCatcher catcher;
    catcher.arm(this);
    QTest::mouseClick(m_form->Button6, Qt::LeftButton);
    QVERIFY(catcher.seen);
    QVERIFY(catcher.text.startsWith(QStringLiteral("''")));

    QTest::keyClicks(m_form->Ed_cen, QStringLiteral("0.05"));
    QTest::keyClicks(m_form->Ed_pok, QStringLiteral("0.20"));
    QTest::keyClicks(m_form->Ed_pred, QStringLiteral("2"));
    QTest::mouseClick(m_form->Button6, Qt::LeftButton);
    QCOMPARE(m_form->Lbl_prav->text(), QStringLiteral("Правильно"));
    QCOMPARE(verdictColour(*m_form), QColor(0x00, 0x80, 0x00));
}

void TstAnswerPanel::tabOrderInsideTheFrame()
{
    m_form->Button6->setFocus();
    QList<QWidget *> order{m_form->Button6};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget();
    }
    const QList<QWidget *> expected{
        m_form->Button6, m_form->Button7, m_form->Ed_cen, m_form->Ed_pok, m_form->Ed_pred};
    QCOMPARE(order, expected);
}

QTEST_MAIN(TstAnswerPanel)
#include "tst_answer_panel.moc"
