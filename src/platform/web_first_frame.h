// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <emscripten/val.h>

// Marks in the page's performance timeline ("first-frame") when a widget has been painted for
// the first time, as the browser shows it at its next frame: what a start-up benchmark measures.
namespace lab::web {

class FirstFrameMark : public QObject
{
public:
    explicit FirstFrameMark(QWidget &widget)
        : QObject(&widget)
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            emscripten::val::global("performance").call<void>("mark", std::string("first-frame"));
        }
        return false;
    }
};

} // namespace lab::web
