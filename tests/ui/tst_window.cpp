#include "controls.h"
#include "filtered_edit.h"
#include "lab_test.h"
#include "mainUnit.h"
#include "platform.h"
#include "step_pause.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TstWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        lab::test::fail_on_warnings();
        m_bench = lab::TStend{};
    }
    void fixedSizeAndFlags();
    void captionAndIcon();
    void startsOnSplashWithBenchDrawn();
    void pageButtons_data();
    void pageButtons();
    void pageSwitchingKeepsTheExperiment();
    void buttonRowLayout_data();
    void buttonRowLayout();
    void procedureTexts();
    void tabOrderOfTheWindow();
    void applicationTitle_data();
    void applicationTitle();
    void calculatorStartsWithoutArguments();
    void calculatorMissingIsSilent();
    void closeButtonClosesTheWindow();

private:
    lab::TStend m_bench;
};

void TstWindow::fixedSizeAndFlags()
{
    TForm1 form(m_bench);
    QCOMPARE(form.size(), QSize(992, 669));
    QCOMPARE(form.minimumSize(), QSize(992, 669));
    QCOMPARE(form.maximumSize(), QSize(992, 669));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(1200, 800);
    QCOMPARE(form.size(), QSize(992, 669));
    QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::white));
}

void TstWindow::captionAndIcon()
{
    TForm1 form(m_bench);
    QVERIFY(form.windowTitle().startsWith(QStringLiteral("  Измерение силы тока амперметром  (")));
    QVERIFY(form.windowTitle().endsWith(QLatin1Char(')')));
    QVERIFY(!form.windowIcon().isNull());
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(48, 48)));
}

void TstWindow::startsOnSplashWithBenchDrawn()
{
    TForm1 form(m_bench);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.P1->isVisible());
    QVERIFY(!form.P2->isVisible());
    QVERIFY(!form.P3->isVisible());
    // The bench is drawn before the experiment page is ever shown.
    QCOMPARE(form.Img_osn->image().pixel(5, 5), 0xFFFFFFFFu);
    QVERIFY(form.Img_osn->image().pixel(250 + 114, 330 + 60) != 0xFFFFFFFFu);
    QCOMPARE(form.Image1->geometry(), QRect(352, 18, 340, 81));
    QCOMPARE(form.Image2->geometry(), QRect(85, 13, 234, 236));
    QCOMPARE(form.Shape1->geometry(), QRect(80, 8, 244, 246));
    // The photograph sits inside its frame with a 5 px margin.
    QCOMPARE(form.Image2->geometry(), form.Shape1->geometry().adjusted(5, 5, -5, -5));
}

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

    TForm1 form(m_bench);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QList<QPushButton *> buttons{form.Button4, form.Button1, form.Button2};
    QTest::mouseClick(buttons[from - 1], Qt::LeftButton);
    QPushButton *pressed = button == 1 ? form.Button1 : button == 2 ? form.Button2 : form.Button4;
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCOMPARE(form.P1->isVisible(), page == 1);
    QCOMPARE(form.P2->isVisible(), page == 2);
    QCOMPARE(form.P3->isVisible(), page == 3);
}

void TstWindow::pageSwitchingKeepsTheExperiment()
{
    TForm1 form(m_bench, nullptr, 2);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    QTest::mouseClick(form.CheckBox4, Qt::LeftButton, {}, QPoint(6, 8));
    form.Img_vkl->click();
    form.Ed_pok->setText(QStringLiteral("0,4"));
    const QImage bench = form.Img_osn->image();
    const QPoint needle = form.Img_str->pos();

    QTest::mouseClick(form.Button4, Qt::LeftButton);
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    QCOMPARE(m_bench.vkl, 1);
    QCOMPARE(m_bench.kl4, 1);
    QCOMPARE(m_bench.Rm, 5);
    QVERIFY(form.CheckBox4->isChecked());
    QCOMPARE(form.Img_str->pos(), needle);
    QCOMPARE(form.Img_osn->image(), bench);
    QCOMPARE(form.Ed_pok->text(), QStringLiteral("0,4"));
}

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
    TForm1 form(m_bench);
    const QList<QPushButton *> row{
        form.Button1, form.Button2, form.Button3, form.Button4, form.Button5};
    const auto it = std::find_if(
        row.begin(), row.end(), [&](const QPushButton *b) { return b->text() == caption; });
    QVERIFY(it != row.end());
    QCOMPARE((*it)->geometry(), geometry);
    QCOMPARE((*it)->font().pixelSize(), 16);
    QCOMPARE((*it)->font().family(), QStringLiteral("Arial"));
    QCOMPARE((*it)->parentWidget(), &form);
}

void TstWindow::procedureTexts()
{
    TForm1 form(m_bench);
    QCOMPARE(form.Label9->text().count(QLatin1Char('\n')), 2);
    QCOMPARE(form.Label10->text().count(QLatin1Char('\n')), 5);
    QVERIFY(form.Label9->text().startsWith(QStringLiteral("Убедиться на опыте")));
    QVERIFY(form.Label10->text().endsWith(
        QStringLiteral("Вывод: сила тока в любой точке цепи при последовательном соединении "
                       "проводников одинакова.")));
    QVERIFY(form.Label9->wordWrap());
    QCOMPARE(form.Label9->geometry(), QRect(8, 40, 961, 273));
    QCOMPARE(form.Label10->geometry(), QRect(8, 320, 953, 201));
    QCOMPARE(form.Label3->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(form.Label3->font().italic());
    // The diagrams stand over the first text and show the page between their lines.
    for (const lab::PictureControl *diagram : {form.Image3, form.Image4, form.Image5}) {
        QCOMPARE(diagram->size(), QSize(293, 165));
        QVERIFY(form.Label9->geometry().contains(diagram->geometry()));
        QCOMPARE(qAlpha(diagram->image().pixel(146, 82)), 0);
    }
}

void TstWindow::tabOrderOfTheWindow()
{
    TForm1 form(m_bench);
    // Focus stops of the whole window in order: the row, and the experiment page's controls.
    QList<QWidget *> chain;
    QWidget *w = &form;
    do {
        w = w->nextInFocusChain();
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w;
    } while (w != &form);
    const QList<QWidget *> expected{form.Button1, form.Button2, form.Button3, form.Button4,
        form.Button5, form.Img_vkl, form.Button6, form.Button7, form.Ed_cen, form.Ed_pok,
        form.Ed_pred, form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4, form.Button8,
        form.Button9, form.Button10};
    QCOMPARE(chain, expected);
}

void TstWindow::applicationTitle_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addRow("windows name") << "C:/Lab/AMPERMETR.EXE"
                                  << "Ampermetr";
    QTest::addRow("first full stop") << "/opt/lab/Lab.v2.exe"
                                     << "Lab";
    QTest::addRow("no extension") << "/usr/bin/ampermetr"
                                  << "ampermetr";
    QTest::addRow("first letter kept") << "/x/aMPER"
                                       << "amper";
    QTest::addRow("cyrillic") << "/x/АМПЕРМЕТР.exe"
                              << "Амперметр";
    QTest::addRow("one letter") << "/x/A.out"
                                << "A";
}

void TstWindow::applicationTitle()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QCOMPARE(lab::platform::title_from_file_name(file), title);
}

void TstWindow::calculatorStartsWithoutArguments()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString marker = dir.filePath(QStringLiteral("ran"));
    // A fake calculator late in the list: the ones before it are not on this PATH.
    const QString fake = dir.filePath(QStringLiteral("galculator"));
    QFile script(fake);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$#\" > '%1'\n").arg(marker).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit());
    TForm1 form(m_bench);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    qputenv("PATH", oldPath);

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker) && QFileInfo(marker).size() > 0, 10000);
    QFile ran(marker);
    QVERIFY(ran.open(QIODevice::ReadOnly));
    QCOMPARE(ran.readAll().trimmed(), QByteArray("0"));
    QVERIFY(form.P1->isVisible());
}

void TstWindow::calculatorMissingIsSilent()
{
    TForm1 form(m_bench);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", "");
    QVERIFY(!lab::platform::start_calculator());
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    qputenv("PATH", oldPath);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(form.P3->isVisible());
    QVERIFY(form.isVisible());
}

void TstWindow::closeButtonClosesTheWindow()
{
    TForm1 form(m_bench);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QVERIFY(form.stepPause()->terminating());
}

QTEST_MAIN(TstWindow)
#include "tst_window.moc"
