// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/look.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtGlobal>

namespace lab {

namespace {

// Gives the lab its look: a fixed light palette, and a style that rings the control the keyboard
// has reached. The style wraps a base style, lets it draw first and then paints the ring over the
// result, so the base's own drawing stays as it is. The ring's painting and colour are free
// functions taking a painter or palette, so code that draws without the style can show the same
// ring.
struct RoleColours
{
    QPalette::ColorRole role;
    QRgb enabled; // active and inactive alike
    QRgb disabled;
};

// Fusion's light colours, with the window and fields white as the pictures' page, tool tips on
// pale yellow and links as the web has them.
constexpr RoleColours light_colours[] = {
    {QPalette::WindowText, 0xFF000000, 0xFFBEBEBE},
    {QPalette::Button, 0xFFEFEFEF, 0xFFEFEFEF},
    {QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Midlight, 0xFFCACACA, 0xFFCACACA},
    {QPalette::Dark, 0xFF9F9F9F, 0xFFBEBEBE},
    {QPalette::Mid, 0xFFB8B8B8, 0xFFB8B8B8},
    {QPalette::Text, 0xFF000000, 0xFFBEBEBE},
    {QPalette::BrightText, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::ButtonText, 0xFF000000, 0xFFBEBEBE},
    {QPalette::Base, 0xFFFFFFFF, 0xFFEFEFEF},
    {QPalette::Window, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Shadow, 0xFF767676, 0xFFB1B1B1},
    {QPalette::Highlight, 0xFF308CC6, 0xFF919191},
    {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Link, 0xFF0000FF, 0xFF0000FF},
    {QPalette::LinkVisited, 0xFF800080, 0xFF800080},
    {QPalette::AlternateBase, 0xFFF7F7F7, 0xFFF7F7F7},
    {QPalette::ToolTipBase, 0xFFFFFFE1, 0xFFFFFFE1},
    {QPalette::ToolTipText, 0xFF000000, 0xFF000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    {QPalette::Accent, 0xFF308CC6, 0xFF919191},
#endif
};

// Both flags are needed: focus alone is also set by a mouse click, which should bring no ring.
bool keyboard_focus(const QStyleOption &option)
{
    return option.state.testFlag(QStyle::State_HasFocus)
        && option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

// A field of its own, not the editor inside a spin box or a combo box.
bool text_field(const QWidget *widget)
{
    // A null widget fails this cast too, so a style call made without a widget gets no ring.
    if (!qobject_cast<const QLineEdit *>(widget))
        return false;
    // A field with no parent passes both casts below as null and counts as a field of its own.
    const QWidget *parent = widget->parentWidget();
    return !qobject_cast<const QAbstractSpinBox *>(parent)
        && !qobject_cast<const QComboBox *>(parent);
}

} // namespace

QPalette light_palette()
{
    QPalette palette;
    for (const RoleColours &colours : light_colours) {
        // Inactive gets the active colours, so nothing changes shade when the window loses focus.
        // fromRgba keeps the alpha byte, which the half-transparent placeholder text (0x80)
        // depends on.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, colours.role, QColor::fromRgba(colours.enabled));
        palette.setColor(QPalette::Disabled, colours.role, QColor::fromRgba(colours.disabled));
    }
    return palette;
}

QColor focus_ring_colour(const QPalette &palette)
{
    // Read from the active group whatever the widget's state, so the ring keeps one colour. On the
    // light palette the button's lightness is about 0.94, so the highlight is darkened: its value
    // of 198 drops to about 124.
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    return palette.color(QPalette::Button).lightnessF() > 0.5 ? highlight.darker(160)
                                                              : highlight.lighter(160);
}

void draw_focus_ring(QPainter &painter, QRect rect, const QPalette &palette)
{
    // The caller goes on using this painter, so its pen, brush and render hints must come back
    // unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(focus_ring_colour(palette), focus_ring_width));
    painter.setBrush(Qt::NoBrush);
    // A pen's stroke is centred on its path, so half the width would fall outside the rectangle
    // and could be clipped. A width of 2 moves each side in by 1.
    const qreal inset = focus_ring_width / 2;
    painter.drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), 3, 3);
    painter.restore();
}

// The same test as keyboard_focus, for code that has a widget and no style option; the attribute
// is kept on the window, not on the widget itself.
bool shows_keyboard_focus(const QWidget &widget)
{
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

FocusRingStyle::FocusRingStyle(QStyle *base, QObject *owner)
    : QProxyStyle(base)
{
    // Ties the style's lifetime to the owner; the proxy itself owns the base style.
    setParent(owner);
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!keyboard_focus(*option))
        return;
    if (element == CE_PushButton)
        draw_focus_ring(*painter, option->rect, option->palette);
    if (element == CE_CheckBox) {
        // Round the caption, clear of the mark, which fills the box's height.
        const QRect mark = subElementRect(SE_CheckBoxIndicator, option, widget);
        // With a mark spanning x 0 to 15, right() is 15 and the ring starts at 18, leaving two
        // pixels clear.
        QRect caption = option->rect;
        caption.setLeft(mark.right() + 3);
        draw_focus_ring(*painter, caption, option->palette);
    }
}

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // An editor inside a spin box or combo box draws this panel as well, hence the text_field
    // test.
    if (element == PE_PanelLineEdit && text_field(widget) && keyboard_focus(*option))
        draw_focus_ring(*painter, option->rect, option->palette);
}

void use_lab_style(QApplication &application)
{
#if defined(Q_OS_WIN)
    // Given a null base, QProxyStyle falls back on the platform's native style.
    QStyle *const base = nullptr;
#else
    QStyle *const base = QStyleFactory::create(QStringLiteral("Fusion"));
#endif
    application.setStyle(new FocusRingStyle(base, &application));
}

} // namespace lab
