// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/report_output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <emscripten/emscripten.h>
#include <utility>

namespace {

// The browser saves the bytes as any download, under `name`, where its settings say.
// clang-format off
EM_JS(void, lab_download, (const char *data, int size, const char *name), {
    const url = URL.createObjectURL(
        new Blob([HEAPU8.slice(data, data + size)], {type: 'application/pdf'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
});
// clang-format on

} // namespace

namespace lab::platform {

QFileDialog *choose_report_file(
    QWidget *window, const QString &suggestedName, std::function<void(const QString &)> chosen)
{
    // The browser asks where to put the download, if it asks at all: the page writes its own
    // copy first, once the button's click is over, as a dialog's answer would come.
    const QString path = QDir::temp().filePath(QFileInfo(suggestedName).fileName());
    QTimer::singleShot(0, window, [path, chosen = std::move(chosen)] { chosen(path); });
    return nullptr;
}

QString hand_over_report(const QString &path)
{
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        lab_download(bytes.constData(), int(bytes.size()), name.toUtf8().constData());
    }
    file.remove();
    return QCoreApplication::translate("Report", "%1, в загрузках браузера").arg(name);
}

bool printing_offered()
{
    return false;
}

QPrintDialog *choose_printer(QWidget *, const QString &, std::function<void(QPagedPaintDevice &)>)
{
    return nullptr;
}

} // namespace lab::platform
