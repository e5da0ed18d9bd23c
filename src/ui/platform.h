#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;
class QWidget;

// The few services the lab asks of the desktop: message boxes, the error report, the
// application's title, the calculator and Qt's own texts in Russian.
namespace lab::platform {

// The title made from a program file's name: up to its first full stop, every letter after
// the first in lower case ("AMPERMETR.EXE" gives "Ampermetr").
QString title_from_file_name(const QString &fileName);

// The title of this process, made from its own program file.
QString application_title();

// A plain modal message: no icon, one OK button, the application's title, centred on the screen.
void show_message(const QString &text);

// The report for an error raised inside a handler: error icon, one OK button, the text followed
// by a full stop. Returns when the pupil has closed it.
void report_error(QWidget *parent, const QString &text);

// The error a reading that is not a number raises.
QString conversion_error(const QString &text);

// Desktop calculators tried in this order.
QStringList calculator_candidates();

// Starts the first calculator found on PATH, detached, with no arguments and no shell.
// Returns false, and does nothing else, when none could start.
bool start_calculator();

// Makes every text Qt draws itself (context menus, standard buttons) Russian, whatever the
// locale, from Qt's translations in `directory` (Qt's own folder when empty). Returns false, and
// leaves Qt's English texts, when they are not there.
bool install_qt_russian(QCoreApplication &application, const QString &directory = {});

} // namespace lab::platform
