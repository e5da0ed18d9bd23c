#include "mainUnit.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    application.setStyle(QStringLiteral("Fusion"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(LAB_APP_ID));
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
