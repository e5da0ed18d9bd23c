#include "controls.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <utility>

namespace lab {

PictureControl::PictureControl(QWidget *parent)
    : QWidget(parent)
{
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

SwitchZone::SwitchZone(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void SwitchZone::click()
{
    emit clicked();
}

void SwitchZone::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(1, 1, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    // The style's mark alone is faint over the metal frame of the switch.
    painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SwitchZone::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void SwitchZone::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasPressed = std::exchange(m_pressed, false);
    if (wasPressed && rect().contains(event->position().toPoint()))
        click();
}

void SwitchZone::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is no click of its own: a double click switches once.
    m_pressed = false;
    event->accept();
}

void SwitchZone::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            click();
        break;
    default: QWidget::keyPressEvent(event);
    }
}

PlugBox::PlugBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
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
    QCheckBox::mouseReleaseEvent(event);
    emit mouseUp();
}

void PlugBox::keyReleaseEvent(QKeyEvent *event)
{
    const bool before = isChecked();
    QCheckBox::keyReleaseEvent(event);
    if (isChecked() != before)
        emit mouseUp();
}

} // namespace lab
