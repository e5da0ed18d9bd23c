#include "mainUnit.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    application.setStyle(QStringLiteral("Fusion"));
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
