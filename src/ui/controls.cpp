// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls.h"

#include "render/bench_drawing.h"
#include "render/pictures.h"
#include "ui/look.h"

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace lab {

namespace {

// Toggle buttons reach screen readers as Qt exposes its own checkable buttons: a check box whose
// checked state is the switch's, with a press action besides the toggle.
class SwitchZoneAccessible : public QAccessibleWidget
{
public:
    explicit SwitchZoneAccessible(SwitchZone *zone)
        : QAccessibleWidget(zone, QAccessible::CheckBox)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = zone()->isChecked();
        return state;
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }

    void doAction(const QString &name) override
    {
        if (name == pressAction() || name == toggleAction())
            zone()->click();
    }

private:
    SwitchZone *zone() const { return static_cast<SwitchZone *>(widget()); }
};

// A plug box as Qt shows its check boxes, but pressed and toggled by a click: Qt's own toggles
// it without one, so the plug's handler would never hear of it.
class PlugBoxAccessible : public QAccessibleWidget
{
public:
    explicit PlugBoxAccessible(PlugBox *box)
        : QAccessibleWidget(box, QAccessible::CheckBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && box()->accessibleName().isEmpty())
            return box()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = box()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() || name == toggleAction())
            box()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    PlugBox *box() const { return static_cast<PlugBox *>(widget()); }
};

// Pictures are graphics to a screen reader, not empty panes.
QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (className == QLatin1String("lab::SwitchZone"))
        return new SwitchZoneAccessible(static_cast<SwitchZone *>(object));
    if (className == QLatin1String("lab::PlugBox"))
        return new PlugBoxAccessible(static_cast<PlugBox *>(object));
    if (className == QLatin1String("lab::PictureControl")
        || className == QLatin1String("lab::BenchView")
        || className == QLatin1String("lab::WrongMark"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

// Return and Enter press a focused button once, however long they are held.
bool pressedByReturn(QAbstractButton *button, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (!event->isAutoRepeat())
        button->click();
    event->accept();
    return true;
}

void installAccessibility()
{
    // Installing twice is harmless: the toolkit keeps one copy of each factory.
    QAccessible::installFactory(accessibleFor);
}

} // namespace

PictureControl::PictureControl(QWidget *parent)
    : QWidget(parent)
{
    installAccessibility();
}

void PictureControl::setImage(QImage image)
{
    m_image = std::move(image);
    update();
}

void PictureControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
    emit painted();
}

BenchView::BenchView(QWidget *parent, const Bench &state, const PictureSet &pictures)
    : QWidget(parent)
    , m_state(state)
    , m_pictures(pictures)
{
    installAccessibility();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage BenchView::image() const
{
    return bench_image(m_state, m_pictures);
}

void BenchView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    paint_bench(painter, m_state, m_pictures);
    emit painted();
}

SwitchZone::SwitchZone(QWidget *parent)
    : QAbstractButton(parent)
{
    installAccessibility();
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void SwitchZone::paintEvent(QPaintEvent *)
{
    // The switch itself is the bench's picture below; the zone draws only its focus ring, along
    // its edge over the white round the switch, clear of the lettering on the switch's face.
    if (!hasFocus())
        return;
    QPainter painter(this);
    draw_focus_ring(painter, rect(), palette());
}

void SwitchZone::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is no click of its own: a double click switches once.
    setDown(false);
    event->accept();
}

void SwitchZone::keyPressEvent(QKeyEvent *event)
{
    if (!pressedByReturn(this, event))
        QAbstractButton::keyPressEvent(event);
}

WrongMark::WrongMark(QWidget *parent, QRgb colour)
    : QWidget(parent)
    , m_colour(colour)
{
    installAccessibility();
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WrongMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const qreal stroke = std::max<qreal>(2, side / 7);
    painter.setPen(QPen(QColor::fromRgba(m_colour), stroke, Qt::SolidLine, Qt::RoundCap));
    const QRectF cross = QRectF(QPointF(0, 0), QSizeF(side, side))
                             .adjusted(stroke, stroke, -stroke, -stroke)
                             .translated((width() - side) / 2, (height() - side) / 2);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

Shape::Shape(QRgb outline, QWidget *parent)
    : QFrame(parent)
    , m_outline(outline)
{
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(QColor::fromRgb(m_outline), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

Frame::Frame(QWidget *parent)
    : QGroupBox(parent)
{
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xB8, 0xBD, 0xC4), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

PushButton::PushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    if (pressedByReturn(this, event))
        return;
    // In a group Qt would move the focus among its buttons only, and press the next one when the
    // focused one is checked, as radio buttons do.
    if (group() != nullptr) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left: focusNextPrevChild(false); return;
        case Qt::Key_Down:
        case Qt::Key_Right: focusNextPrevChild(true); return;
        default: break;
        }
    }
    QPushButton::keyPressEvent(event);
}

void PushButton::focusInEvent(QFocusEvent *event)
{
    QPushButton::focusInEvent(event);
    // Qt leaves only the focused button of a group in the Tab chain, as for radio buttons.
    if (group() != nullptr) {
        const QList<QAbstractButton *> buttons = group()->buttons();
        for (QAbstractButton *button : buttons)
            button->setFocusPolicy(Qt::FocusPolicy(button->focusPolicy() | Qt::TabFocus));
    }
}

FocusOutline::FocusOutline(QWidget *target, int margin)
    : QWidget(margin == 0 ? target : target->parentWidget())
    , m_target(target)
    , m_margin(margin)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    place();
    hide();
    target->installEventFilter(this);
}

void FocusOutline::place()
{
    const QRect inside = m_margin == 0 ? m_target->rect() : m_target->geometry();
    setGeometry(inside.adjusted(-m_margin, -m_margin, m_margin, m_margin));
}

bool FocusOutline::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        setVisible(shows_keyboard_focus(*m_target));
        // Over the viewport and the header, or the bench, which may have been made after this.
        raise();
        break;
    case QEvent::Move:
    case QEvent::Resize: place(); break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusOutline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    draw_focus_ring(painter, rect(), palette());
}

PlugBox::PlugBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    installAccessibility();
    connect(this, &QAbstractButton::clicked, this, &PlugBox::clickedBy);
}

void PlugBox::clickedBy()
{
    // A screen reader's action clicks outside any input handler.
    if (!m_inInput)
        emit operated();
}

bool PlugBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void PlugBox::mousePressEvent(QMouseEvent *event)
{
    QCheckBox::mousePressEvent(event);
    // Keep every button's press, so its release comes back here wherever it happens.
    event->accept();
}

void PlugBox::mouseReleaseEvent(QMouseEvent *event)
{
    m_inInput = true;
    QCheckBox::mouseReleaseEvent(event);
    m_inInput = false;
    emit operated();
}

void PlugBox::keyReleaseEvent(QKeyEvent *event)
{
    const bool before = isChecked();
    m_inInput = true;
    QCheckBox::keyReleaseEvent(event);
    m_inInput = false;
    if (isChecked() != before)
        emit operated();
}

} // namespace lab
