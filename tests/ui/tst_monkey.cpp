// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Random clicking and typing, much of it while the needle moves; at every quiet point the window
// must agree with the bench. A failure names its seed: LAB_MONKEY_SEEDS=17 replays it.
#include "lab_test.h"
#include "model/decimal_text.h"
#include "render/bench_drawing.h"
#include "ui/controls.h"
#include "ui/filtered_edit.h"
#include "ui/lab_window.h"
#include "window_test.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <random>

using lab::test::control;

namespace {

// "3", "1-40" or "2,5,9"
QList<int> seedsFrom(const QByteArray &text)
{
    QList<int> seeds;
    for (const auto parts = text.split(','); const QByteArray &part : parts) {
        const QList<QByteArray> bounds = part.split('-');
        const int from = bounds.value(0).toInt();
        const int to = bounds.size() > 1 ? bounds.value(1).toInt() : from;
        for (int s = from; s <= to; ++s)
            seeds << s;
    }
    return seeds;
}

// Checks every move of the needle while it is shown: toward where it must rest at that moment,
// never away from it by more than one step. A hidden needle's moves arrive as one late move when
// its page is shown again, so hiding starts the course afresh.
class NeedleCourse : public QObject
{
    Q_OBJECT

public:
    NeedleCourse(QWidget *needle, const lab::Bench &bench)
        : QObject(needle)
        , m_needle(needle)
        , m_bench(bench)
    {
        needle->installEventFilter(this);
    }

    QString stray;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide) {
            m_known = false;
        } else if (event->type() == QEvent::Move) {
            const int left = m_needle->x();
            const int rest = lab::test::restLeft(m_bench);
            if (m_known && stray.isEmpty() && !lab::test::towardRest(m_last, left, rest))
                stray = QStringLiteral("needle moved %1 -> %2 while its rest was %3")
                            .arg(m_last)
                            .arg(left)
                            .arg(rest);
            m_last = left;
            m_known = true;
        }
        return false;
    }

private:
    QWidget *m_needle;
    const lab::Bench &m_bench;
    int m_last = 0;
    bool m_known = false;
};

} // namespace

class Monkey
{
public:
    Monkey(LabWindow &form, unsigned seed)
        : m_form(form)
        , m_random(seed)
    {
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    void act()
    {
        LabWindow &f = m_form;
        lab::PlugBox *boxes[]
            = {lab::test::plugBox(f, lab::Plug::first), lab::test::plugBox(f, lab::Plug::second),
                lab::test::plugBox(f, lab::Plug::third), lab::test::plugBox(f, lab::Plug::fourth)};
        QPushButton *pages[]
            = {control<QPushButton>(f, "Button1"), control<QPushButton>(f, "Button2"),
                control<QPushButton>(f, "Button4"), control<QPushButton>(f, "reportButton")};
        lab::FilteredEdit *fields[] = {control<lab::FilteredEdit>(f, "Ed_cen"),
            control<lab::FilteredEdit>(f, "Ed_pok"), control<lab::FilteredEdit>(f, "Ed_pred")};
        auto *power = control<lab::SwitchZone>(f, "Img_vkl");
        switch (below(19)) {
        case 0:
        case 1:
        case 2: QTest::mouseClick(power, Qt::LeftButton, {}, QPoint(30, 30)); break;
        case 3:
        case 4:
        case 5: QTest::mouseClick(boxes[below(4)], Qt::LeftButton, {}, QPoint(6, 8)); break;
        case 6: QTest::mouseClick(boxes[below(4)], Qt::RightButton, {}, QPoint(6, 8)); break;
        case 7: {
            lab::PlugBox *box = boxes[below(4)];
            QTest::mousePress(box, Qt::LeftButton, {}, QPoint(6, 8));
            QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(200, 8));
            break;
        }
        case 8: {
            lab::PlugBox *box = boxes[below(4)];
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            break;
        }
        case 9:
            power->setFocus();
            QTest::keyClick(power, below(2) == 0 ? Qt::Key_Space : Qt::Key_Return);
            break;
        case 10:
        case 11:
            QTest::mouseClick(
                lab::test::taskButton(f, lab::all_tasks[size_t(below(int(lab::task_count)))]),
                Qt::LeftButton);
            break;
        case 12: QTest::mouseClick(pages[below(4)], Qt::LeftButton); break;
        case 13:
            QTest::mouseClick(below(3) == 0 ? control<QPushButton>(f, "Button7")
                                            : control<QPushButton>(f, "Button6"),
                Qt::LeftButton);
            break;
        case 14: {
            // The answers the meter shows now, as a pupil who read it well types them, so that
            // readings reach the table; checked whatever the needle does.
            const std::string reading
                = lab::format_fixed(double(lab::source_volts) / f.bench().resistance(), 3, 2);
            fields[0]->setText(QStringLiteral("0,05"));
            fields[1]->setText(QString::fromStdString(reading));
            fields[2]->setText(QStringLiteral("2"));
            QTest::mouseClick(control<QPushButton>(f, "Button6"), Qt::LeftButton);
            break;
        }
        case 17:
        case 18: {
            // A conclusion marked and checked on the report page, whether or not a row is full.
            static const char *const statements[] = {"conclusionUsedUp", "conclusionLargestAtCell",
                "conclusionEqual", "conclusionLessAfterBox"};
            QTest::mouseClick(pages[3], Qt::LeftButton);
            QTest::mouseClick(control<QAbstractButton>(f, statements[below(4)]), Qt::LeftButton, {},
                QPoint(6, 6));
            QTest::mouseClick(control<QPushButton>(f, "checkConclusionButton"), Qt::LeftButton);
            break;
        }
        default: {
            static const char keys[] = "0123456789.,.,-+ aZ";
            lab::FilteredEdit *field = fields[below(3)];
            field->setFocus();
            const int count = 1 + below(4);
            for (int i = 0; i < count; ++i) {
                if (below(8) == 0)
                    QTest::keyClick(field, Qt::Key_Backspace);
                else
                    QTest::keyClick(field, keys[below(sizeof keys - 1)]);
            }
        }
        }
    }

private:
    LabWindow &m_form;
    std::mt19937 m_random;
};

class TstMonkey : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void initTestCase();
    void randomInput_data();
    void randomInput();
};

void TstMonkey::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TstMonkey::randomInput_data()
{
    QTest::addColumn<int>("seed");
    const QByteArray chosen = qgetenv("LAB_MONKEY_SEEDS");
    for (const auto seeds = seedsFrom(chosen.isEmpty() ? QByteArray("1-12") : chosen);
        const int seed : seeds)
        QTest::addRow("seed %d", seed) << seed;
}

void TstMonkey::randomInput()
{
    QFETCH(int, seed);
    const int actions = qEnvironmentVariableIntValue("LAB_MONKEY_ACTIONS") > 0
        ? qEnvironmentVariableIntValue("LAB_MONKEY_ACTIONS")
        : 1500;
    const QByteArray where = "seed " + QByteArray::number(seed);

    LabWindow form({.stepMs = 2});
    const lab::Bench &bench = form.bench();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(control<QPushButton>(form, "Button2"), Qt::LeftButton);
    Monkey monkey(form, static_cast<unsigned>(seed));
    const NeedleCourse course(control<lab::PictureControl>(form, "Img_str"), bench);

    // Message boxes are answered as they come, a little later each time.
    QTimer answerer;
    answerer.setInterval(1);
    connect(&answerer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            box != nullptr && monkey.below(3) == 0)
            box->button(QMessageBox::Ok)->click();
    });
    answerer.start();

    int done = 0;
    int duringSwings = 0;
    int maxPlugs = 0;
    while (done < actions) {
        // A burst of input, each action fired from the event loop, so most land between the
        // ticks of a swing that is still running.
        const int burst = 1 + monkey.below(40);
        int left = burst;
        bool finished = false;
        std::function<void()> step = [&] {
            if (left == 0) {
                finished = true;
                return;
            }
            // The next action is due before this one runs, so it lands between the ticks of the
            // swing this one may start.
            QTimer::singleShot(monkey.below(4), &form, step);
            // Behind a message box the window takes no input.
            if (QApplication::activeModalWidget() != nullptr)
                return;
            --left;
            ++done;
            if (form.needleMoving())
                ++duringSwings;
            monkey.act();
            maxPlugs = qMax(maxPlugs, static_cast<int>(std::ranges::count(bench.plugs(), true)));
        };
        QTimer::singleShot(0, &form, step);
        QTRY_VERIFY2_WITH_TIMEOUT(
            finished && !form.needleMoving() && QApplication::activeModalWidget() == nullptr, where,
            30000);

        QVERIFY2(course.stray.isEmpty(), (where + ": " + course.stray.toUtf8()).constData());
        // A quiet point: the window and the bench agree.
        const QString wrong = lab::test::disagreement(form);
        QVERIFY2(wrong.isEmpty(), (where + ": " + wrong.toUtf8()).constData());
    }
    QVERIFY2(maxPlugs <= 3, where);
    // About half land while the needle moves; far fewer, and the run no longer tries what it is
    // for.
    QVERIFY2(duringSwings * 4 >= done,
        (where + ": only " + QByteArray::number(duringSwings) + " actions during a swing")
            .constData());
}

QTEST_MAIN(TstMonkey)
#include "tst_monkey.moc"
