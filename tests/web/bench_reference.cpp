// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop build's window after the clicks the browser test makes, as a PNG, for the browser
// test to compare pixels with:
//   lab_bench_reference OUT.png X,Y...
// Each X,Y is a click at that point of the window; the needle is given time to settle after
// each, as the browser test gives it.
//   lab_bench_reference --report-layout
// prints where the report page's Qt layout puts its controls, as lab_layout_dump prints the
// window's table: the same fonts lay them out the same in the browser.
#include "ui/lab_window.h"
#include "ui/look.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    lab::use_lab_style(application);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: lab_bench_reference OUT.png X,Y...\n");
        return 2;
    }
    LabWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    if (arguments.at(1) == QLatin1String("--report-layout")) {
        window.findChild<QPushButton *>(QStringLiteral("reportButton"))->click();
        for (const char *name : {"pupilName", "pupilForm", "checkConclusionButton", "savePdfButton",
                 "newPupilButton", "reportPreview"}) {
            const QWidget *control = window.findChild<QWidget *>(QLatin1String(name));
            if (control == nullptr)
                return 1;
            const QRect r(control->mapTo(&window, QPoint()), control->size());
            std::printf("lay_%s=\"%d %d %d %d\"\n", name, r.x(), r.y(), r.width(), r.height());
        }
        return 0;
    }
    const QStringList clicks = arguments.mid(2);
    for (const QString &click : clicks) {
        const QStringList xy = click.split(QLatin1Char(','));
        const QPoint point(xy.value(0).toInt(), xy.value(1).toInt());
        QWidget *target = window.childAt(point);
        if (target == nullptr)
            target = &window;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, point));
        QTest::qWait(3000);
    }
    return window.grab().save(arguments.at(1)) ? 0 : 1;
}
