// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/character_type.h"
#include "ui/desktop_choice.h"
#include "ui/mainUnit.h"
#include "ui/screen_fit.h"
#include "ui/translations.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    namespace platform = lab::platform;
    const platform::Desktop desktop = platform::choose_desktop(
        QProcessEnvironment::systemEnvironment(), platform::look_at_wayland);
    // Qt would abort and leave a core dump for what is only a missing desktop.
    if (desktop == platform::Desktop::None) {
        std::fprintf(stderr, "%s\n", qPrintable(platform::no_desktop_message()));
        return 1;
    }
    platform::prepare_desktop(desktop);
    platform::prepare_locale();
    const std::unique_ptr<QApplication> application = [&] {
        const platform::FatalPlatformGuard guard;
        return lab::screen::make_application(
            argc, argv, platform::draws_on_x11(desktop, QProcessEnvironment::systemEnvironment()));
    }();
    lab::i18n::install(*application);
    application->setStyle(QStringLiteral("Fusion"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(LAB_APP_ID));
    TForm1 Form1(Stend, nullptr, -1, TForm1::Pages::when_first_shown);
    Form1.show();
    return application->exec();
}
