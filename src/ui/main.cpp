#include "mainUnit.h"
#include "platform.h"
#include "screen_fit.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const std::unique_ptr<QApplication> application = lab::screen::make_application(argc, argv);
    lab::platform::install_qt_russian(*application);
    application->setStyle(QStringLiteral("Fusion"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(LAB_APP_ID));
    TForm1 Form1;
    Form1.show();
    return application->exec();
}
