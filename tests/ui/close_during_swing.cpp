// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Closes the lab window while the needle swings to full scale, then lets the program end as it
// would. Exits with the program's own exit code, or 3 when the window closed with no swing
// under way, 4 when Qt printed any warning on the way, or 5 when the closed window still swings
// or shows its needle anywhere but on the rest the bench gives.
#include "plugs.h"
#include "quiet_platform.h"
#include "ui/controls.h"
#include "ui/mainUnit.h"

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
} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(countWarnings);
#if !defined(Q_OS_WIN)
    // As the program starts: from an environment with no locale, Qt would warn.
    lab::platform::prepare_locale();
#endif
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    form.Button2Click();
    lab::test::fullScale(form);

    bool closedDuringSwing = false;
    QTimer::singleShot(0, &form, [&] { form.Img_vkl->click(); });
    QTimer::singleShot(300, &form, [&] {
        closedDuringSwing = form.needleMoving();
        form.Button5->click();
    });
    const int code = application.exec();
    if (!closedDuringSwing)
        return 3;
    // Closing ends the swing with the needle on its rest: no timer is left to move it.
    if (form.needleMoving() || form.Img_str->x() != Stend.str_x0 + 200)
        return 5;
    return warnings > 0 ? 4 : code;
}
