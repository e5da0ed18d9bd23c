// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/screen_fit.h"
#include "platform/translations.h"
#include "ui/lab_window.h"
#include "ui/look.h"
#include "ui/window_layout.h"

#include <QApplication>

#if defined(Q_OS_WASM)
#include "platform/web_first_frame.h"
#include "platform/web_page.h"
#elif !defined(Q_OS_WIN)
#include "platform/character_type.h"
#include "platform/desktop_choice.h"

#include <cstdio>
#endif

namespace {

#if defined(Q_OS_WASM)
// The browser's page is the desktop; it brings neither fonts nor a style the lab can count on.
std::unique_ptr<QApplication> make_application(int &argc, char **argv)
{
    std::unique_ptr<QApplication> application
        = lab::screen::make_application(argc, argv, lab::layout::window_size);
    lab::web::install_fonts();
    lab::use_lab_style(*application);
    return application;
}
#elif defined(Q_OS_WIN)
// Windows has one desktop, always there, and Windows' own style.
std::unique_ptr<QApplication> make_application(int &argc, char **argv)
{
    std::unique_ptr<QApplication> application
        = lab::screen::make_application(argc, argv, lab::layout::window_size);
    lab::use_lab_style(*application);
    return application;
}
#else
// Nothing when there is no desktop to draw on; the reason is printed.
std::unique_ptr<QApplication> make_application(int &argc, char **argv)
{
    namespace platform = lab::platform;
    const platform::Desktop desktop = platform::choose_desktop(
        QProcessEnvironment::systemEnvironment(), [] { return platform::look_at_wayland(); });
    // Qt would abort and leave a core dump for what is only a missing desktop.
    if (desktop == platform::Desktop::None) {
        std::fprintf(stderr, "%s\n", qPrintable(platform::no_desktop_message()));
        return nullptr;
    }
    platform::prepare_desktop(desktop);
    platform::prepare_locale();
    std::unique_ptr<QApplication> application;
    {
        const platform::FatalPlatformGuard guard;
        application = lab::screen::make_application(argc, argv,
            platform::draws_on_x11(desktop, QProcessEnvironment::systemEnvironment()),
            lab::layout::window_size);
    }
    // The same look under every desktop theme.
    lab::use_lab_style(*application);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(LAB_APP_ID));
    return application;
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QApplication> application = make_application(argc, argv);
    if (!application)
        return 1;
    lab::i18n::install(*application);
    LabWindow window({.pages = lab::LaterPages::when_first_shown});
#if defined(Q_OS_WASM)
    lab::web::place_window(window);
    new lab::web::FirstFrameMark(window);
    QObject::connect(application.get(), &QGuiApplication::lastWindowClosed, application.get(),
        &lab::web::show_end_page);
#endif
    window.show();
    return application->exec();
}
