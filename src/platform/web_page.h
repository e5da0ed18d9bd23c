// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/screen_facts.h"

#include <QSize>
#include <QString>

class QWidget;

// The lab as a page in a browser: the page is its screen, the browser window's size and pixel
// ratio are the screen's, and the element the page gives Qt (#screen) is what Qt draws on.
namespace lab::web {

// The browser window's inner size in device pixels, as a screen with no work area of its own
// and no window frame, its pixel ratio as a DPI over 96.
screen::ScreenFacts page_facts();

// The language the page's address asks for (?lang=en), or nothing: a code of two or three
// letters, lower-cased.
QString address_language();

// The browser's own pixel ratio, which it applies under whatever scale Qt adds.
qreal page_pixel_ratio();

// Makes the drawing element `cssPixels` large, the window's size at its scale: the page centres
// it, and a page smaller than the window scrolls to every part of it instead of cutting it off.
void reserve_page(QSize cssPixels);

// Liberation Sans, built in, stands for Arial: a browser offers Qt no fonts of its own.
void install_fonts();

// Puts `window`, frameless, over the whole drawing element.
void place_window(QWidget &window);

// What the page shows when the pupil closes the lab: a short page to start again from.
void show_end_page();

} // namespace lab::web
