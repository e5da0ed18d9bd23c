// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QCoreApplication;

// Qt's own texts (context menus, standard buttons) in the lab's Russian.
namespace lab::platform {

// Makes every text Qt draws itself Russian, whatever the locale, from Qt's translations in
// `directory` (Qt's own folder when empty). Returns false, and leaves Qt's English texts, when
// they are not there.
bool install_qt_russian(QCoreApplication &application, const QString &directory = {});

} // namespace lab::platform
