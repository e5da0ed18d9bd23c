// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What Windows tells about the primary monitor before Qt starts, as the scale rule reads it.

#include "platform/screen_fit.h"
#include "platform/windows_screen.h"
#include "ui/window_layout.h"

#include <QTest>

class TstWindowsScreen : public QObject
{
    Q_OBJECT

private slots:
    void primaryMonitor();
    void scaleRuleTakesIt();
};

void TstWindowsScreen::primaryMonitor()
{
    const std::optional<lab::screen::ScreenFacts> screen = lab::screen::windows_screen();
    QVERIFY(screen);
    QVERIFY(!screen->geometry.isEmpty());
    QVERIFY(screen->workArea.isEmpty() || screen->geometry.contains(screen->workArea));
    QVERIFY(screen->dpi >= 96);
    // A title bar above, thin borders on the other sides.
    QVERIFY(screen->frame);
    QVERIFY(screen->frame->top() > screen->frame->bottom());
    QVERIFY(screen->frame->left() > 0 && screen->frame->left() == screen->frame->right());
    // Qt's names for Windows' screens are the devices', the primary first.
    QVERIFY(!screen->names.isEmpty());
    QVERIFY2(screen->names.front().startsWith(QLatin1String("\\\\.\\DISPLAY")),
        qPrintable(screen->names.front()));
    QCOMPARE(screen->scaleStep, 0.25);
}

void TstWindowsScreen::scaleRuleTakesIt()
{
    const std::optional<lab::screen::ScreenFacts> screen = lab::screen::windows_screen();
    QVERIFY(screen);
    // At Windows' own 100 % nothing is asked of Qt, whatever the screen.
    QProcessEnvironment environment;
    const lab::screen::ScaleChoice choice
        = lab::screen::choose_scale(environment, screen, lab::layout::window_size);
    QVERIFY(choice.notes.isEmpty());
    if (screen->dpi == 96)
        QVERIFY(choice.changes.empty());
}

QTEST_APPLESS_MAIN(TstWindowsScreen)
#include "tst_windows_screen.moc"
