// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPalette>
#include <QProxyStyle>
#include <QRectF>

class QApplication;
class QPainter;
class QWidget;

// How the lab looks whatever the desktop: its own light colours, and a keyboard focus that
// shows plainly on every control.
namespace lab {

// Every colour role in every colour group, written out: Fusion's light colours on a white page.
// The pictures are drawn for white, and a role left unset would come from the desktop's scheme.
QPalette light_palette();

// The mark of the keyboard focus: a ring this wide just inside the control's rectangle, in the
// palette's highlight made darker on light buttons and lighter on dark ones.
constexpr qreal focus_ring_width = 2;
QColor focus_ring_colour(const QPalette &palette);
void draw_focus_ring(QPainter &painter, QRect rect, const QPalette &palette);

// Whether `widget` has the focus and the window's focus was last moved from the keyboard: the
// focus is marked as the style marks it, not after every click.
bool shows_keyboard_focus(const QWidget &widget);

// The application's style with the focus ring drawn over every push button, check box and text
// field that has the keyboard focus. Everything else is drawn by the style below it, unchanged.
class FocusRingStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // `base`: the style to draw with (taken over); none for the platform's own.
    FocusRingStyle(QStyle *base, QObject *owner);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override;
};

// Gives the application the lab's style: Fusion on Linux, whose metrics fit the layout on every
// desktop, Windows' own on Windows; the focus ring over it on both.
void use_lab_style(QApplication &application);

} // namespace lab
