// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the window's layout for the real-window tests as shell assignments, so a script clicks
// where the layout table puts a control rather than at numbers of its own:
//   lay_window="0 0 992 669"       the client area
//   lay_Button1="141 632 120 25"   a control's rectangle in the window's client area
//   lay_ammeter_2="288 274"        the ammeter picture's top-left in task 2, same coordinates
//   lay_needle_from_ammeter="20 56"
#include "render/bench_drawing.h"
#include "ui/window_layout.h"

#include <cstdio>

int main()
{
    std::printf("lay_window=\"0 0 %d %d\"\n", lab::layout::window_size.width(),
        lab::layout::window_size.height());
    for (const lab::layout::Control &control : lab::layout::window()) {
        const QRect r = lab::layout::in_window(control);
        std::printf("lay_%s=\"%d %d %d %d\"\n", control.name, r.x(), r.y(), r.width(), r.height());
    }
    const QPoint bench = lab::layout::in_window(lab::layout::control("Img_osn")).topLeft();
    for (const lab::TaskLayout &row : lab::task_table()) {
        const QPoint ammeter = bench + lab::placement(row.task, lab::BenchItem::ammeter);
        std::printf(
            "lay_ammeter_%d=\"%d %d\"\n", lab::task_number(row.task), ammeter.x(), ammeter.y());
    }
    std::printf("lay_needle_from_ammeter=\"%d %d\"\n", lab::needle_from_ammeter.x(),
        lab::needle_from_ammeter.y());
    return 0;
}
