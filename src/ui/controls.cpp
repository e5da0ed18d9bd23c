#include "controls.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <memory>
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

FilteredEdit::FilteredEdit(KeyFilter filter, QWidget *parent)
    : QLineEdit(parent)
    , m_filter(std::move(filter))
{
}

void FilteredEdit::insertFiltered(const QString &text)
{
    for (const QChar typed : text) {
        const QChar key = m_filter(typed, this->text());
        if (key.isNull() || key == QLatin1Char('\b'))
            continue;
        insert(QString(key));
    }
}

void FilteredEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        insertFiltered(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Keys that type nothing (arrows, Home, Delete) and the editing shortcuts keep their use.
    const bool editingShortcut = event->matches(QKeySequence::Copy)
        || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::SelectAll)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo);
    if (typed.isEmpty() || editingShortcut || typed == QLatin1String("\x7f")) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (typed.size() > 1) {
        insertFiltered(typed);
        event->accept();
        return;
    }
    const QChar key = m_filter(typed.front(), text());
    if (key.isNull()) {
        event->accept();
        return;
    }
    if (key == typed.front()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent replaced(event->type(), key.unicode(), event->modifiers(), QString(key),
        event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

void FilteredEdit::contextMenuEvent(QContextMenuEvent *event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                [this] { insertFiltered(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->exec(event->globalPos());
}

void FilteredEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText() && !isReadOnly()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void FilteredEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText() && !isReadOnly()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void FilteredEdit::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText() || isReadOnly())
        return;
    // Dropped as a copy: the text dragged from stays where it was.
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    insertFiltered(event->mimeData()->text());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void FilteredEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        insertFiltered(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void FilteredEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    composing.setCommitString(QString(), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&composing);
    insertFiltered(committed);
}

} // namespace lab
