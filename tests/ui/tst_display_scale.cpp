// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs at the display scale given by QT_SCALE_FACTOR (1, 1.5 or 2, set by CTest).
#include "lab_test.h"
#include "render/bench_drawing.h"
#include "ui/controls.h"
#include "ui/lab_window.h"
#include "window_test.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using lab::test::control;

class TstDisplayScale : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void layoutKeepsItsProportions();
    void picturesFollowThePixelRatio();
    void benchIsShownPixelForPixel();
    void wireAndTickAreSharp();
    void everyControlIsNamed();
};

namespace {

qreal expectedScale()
{
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    return scale.isEmpty() ? 1.0 : scale.toDouble();
}

bool sharpSteps(const QList<QRgb> &line)
{
    // Along a cut across an edge, at most one pixel may lie between the two colours.
    int between = 0;
    for (int i = 1; i + 1 < line.size(); ++i) {
        if (line[i] != line.front() && line[i] != line.back())
            ++between;
    }
    return between <= 1;
}

} // namespace

void TstDisplayScale::layoutKeepsItsProportions()
{
    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatioF(), expectedScale());
    // Logical geometry is the layout's at every scale; the screen gets more pixels.
    QCOMPARE(form.size(), QSize(992, 669));
    QCOMPARE(control<QGroupBox>(form, "GroupBox3")->geometry(), QRect(8, 8, 657, 490));
    QCOMPARE(control<lab::BenchView>(form, "Img_osn")->geometry(), QRect(8, 16, 641, 473));
    const QPoint zero = lab::needle_zero(form.bench().task());
    QCOMPARE(control<lab::PictureControl>(form, "Img_str")->geometry(),
        QRect(zero, lab::picture_info(lab::Picture::needle).size));
    QCOMPARE(control<QPushButton>(form, "Button6")->geometry(), QRect(568, 14, 120, 26));
    QCOMPARE(control<lab::PictureControl>(form, "Image2")->geometry(), QRect(85, 13, 234, 236));
}

void TstDisplayScale::picturesFollowThePixelRatio()
{
    LabWindow form;
    const qreal scale = expectedScale();
    for (const lab::PictureInfo &info : lab::picture_catalogue()) {
        const QImage &picture = form.pictures().picture(info.id);
        QCOMPARE(picture.devicePixelRatio(), scale);
        QCOMPARE(picture.size(),
            QSize(qRound(info.size.width() * scale), qRound(info.size.height() * scale)));
    }
    QCOMPARE(form.benchSurface().size(), QSize(641, 473) * scale);
}

void TstDisplayScale::benchIsShownPixelForPixel()
{
    LabWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(control<QPushButton>(form, "Button2"), Qt::LeftButton);
    if (expectedScale() != qRound(expectedScale()))
        QSKIP("a fractional scale cannot map layout pixels one to one");
    // What the bench control shows is the drawn surface itself, not a resampled copy.
    lab::BenchView *bench = control<lab::BenchView>(form, "Img_osn");
    QVERIFY(bench);
    const QImage shown = bench->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), form.benchSurface().size());
    QCOMPARE(shown, form.benchSurface().convertToFormat(QImage::Format_RGB32));
}

void TstDisplayScale::wireAndTickAreSharp()
{
    if (expectedScale() != qRound(expectedScale()))
        QSKIP("sharp edges are promised at whole scales");
    LabWindow form;
    const QImage &surface = form.benchSurface();
    const int s = qRound(expectedScale());

    // Across wire 2's horizontal run at y 175 (task 1): white, silver, white.
    QList<QRgb> acrossWire;
    for (int y = 170 * s; y <= 180 * s; ++y)
        acrossWire << surface.pixel(150 * s, y);
    const int firstSilver = acrossWire.indexOf(0xFFC0C0C0);
    QVERIFY(firstSilver > 0);
    QVERIFY(sharpSteps(acrossWire.mid(0, firstSilver + 1)));
    QVERIFY(sharpSteps(acrossWire.mid(acrossWire.lastIndexOf(0xFFC0C0C0))));
    QCOMPARE(acrossWire.count(0xFFC0C0C0), 3 * s);

    // Across the ammeter's 1 A tick (ammeter at 222, 10; tick column 124, rows 45..54).
    QList<QRgb> acrossTick;
    for (int x = (222 + 121) * s; x <= (222 + 127) * s; ++x)
        acrossTick << surface.pixel(x, (10 + 50) * s);
    int dark = 0;
    int grey = 0;
    for (const QRgb p : std::as_const(acrossTick)) {
        dark += qGray(p) < 60;
        grey += qGray(p) >= 60 && qGray(p) < 240;
    }
    QCOMPARE(dark, s);
    QVERIFY(grey <= 1);
}

void TstDisplayScale::everyControlIsNamed()
{
    LabWindow form;
    const QList<QWidget *> controls = form.findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (!(control->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible != nullptr);
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(control->metaObject()->className()));
        // Russian: every name carries Cyrillic letters.
        static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
        QVERIFY2(name.contains(cyrillic), qPrintable(name));
    }
    // The bench's own controls also say what they do.
    QVERIFY(!control<lab::SwitchZone>(form, "Img_vkl")->accessibleDescription().isEmpty());
    for (const lab::Plug plug : lab::all_plugs)
        QVERIFY(!lab::test::plugBox(form, plug)->accessibleDescription().isEmpty());
    // The verdict says nothing before a check, but what it is for.
    QAccessibleInterface *verdict
        = QAccessible::queryAccessibleInterface(control<QLabel>(form, "Lbl_prav"));
    QCOMPARE(verdict->text(QAccessible::Name), QString());
    QCOMPARE(verdict->text(QAccessible::Description), QStringLiteral("Результат проверки ответов"));
    // The marks of wrong answers, which show up beside their fields, say which answer they mark.
    for (const lab::Answer answer : lab::all_answers) {
        const QString name
            = QAccessible::queryAccessibleInterface(lab::test::answerMark(form, answer))
                  ->text(QAccessible::Name);
        QVERIFY2(name.startsWith(QStringLiteral("Неверно: ")), qPrintable(name));
    }
}

QTEST_MAIN(TstDisplayScale)
#include "tst_display_scale.moc"
