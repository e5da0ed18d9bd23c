// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Closes the lab window while the needle swings to full scale, then lets the program end as it
// would. Exits with the program's own exit code, or 3 when the window closed with no swing
// under way, 4 when Qt printed any warning on the way, or 5 when the closed window still swings
// or shows its needle anywhere but on the rest the bench gives.
#include "quiet_platform.h"
#include "render/bench_drawing.h"
#include "ui/controls.h"
#include "ui/lab_window.h"
#include "ui/window_layout.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#if !defined(Q_OS_WIN)
#include "platform/character_type.h"
#endif

namespace {
int warnings = 0;

void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !platform_noise(message)) {
        ++warnings;
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

// A control by its layout name. This process runs as the program does, without Qt Test, so it
// finds the window's controls itself.
template<typename Widget>
Widget *control(const QWidget &window, const char *name)
{
    Widget *found = window.findChild<Widget *>(QLatin1String(name));
    if (found == nullptr)
        qFatal("the window has no %s of the kind asked for", name);
    return found;
}

// Plugs 2, 3 and 4 leave 1 ohm: the full-scale swing, long enough to be interrupted. Each box
// is checked, then operated, as the pupil's click does.
void fullScale(const LabWindow &form)
{
    for (const lab::Plug plug : {lab::Plug::second, lab::Plug::third, lab::Plug::fourth}) {
        auto *box = control<lab::PlugBox>(
            form, lab::layout::plug_controls()[static_cast<std::size_t>(plug)].box);
        box->setChecked(true);
        emit box->operated();
    }
}
} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(countWarnings);
#if !defined(Q_OS_WIN)
    // As the program starts: from an environment with no locale, Qt would warn.
    lab::platform::prepare_locale();
#endif
    QApplication application(argc, argv);
    LabWindow form;
    form.show();
    control<QPushButton>(form, "Button2")->click();
    fullScale(form);

    bool closedDuringSwing = false;
    QTimer::singleShot(0, &form, [&] { control<lab::SwitchZone>(form, "Img_vkl")->click(); });
    QTimer::singleShot(300, &form, [&] {
        closedDuringSwing = form.needleMoving();
        control<QPushButton>(form, "Button5")->click();
    });
    const int code = application.exec();
    if (!closedDuringSwing)
        return 3;
    // Closing ends the swing with the needle on its rest: no timer is left to move it.
    const lab::Bench &bench = form.bench();
    if (form.needleMoving() || bench.needle_moving()
        || control<lab::PictureControl>(form, "Img_str")->x()
            != lab::needle_zero(bench.task()).x() + lab::needle_scale)
        return 5;
    return warnings > 0 ? 4 : code;
}
