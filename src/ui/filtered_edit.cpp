// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/filtered_edit.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextLayout>
#include <algorithm>
#include <utility>

namespace lab {

namespace {

// What a screen reader sees of an answer field: the role, state and text Qt shows of a line edit,
// but its edits are taken as a paste is. Qt's own interface edits with setText(), and QLineEdit
// keeps a text set that way even when its validator refuses it.
class AccessibleField : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface
{
public:
    explicit AccessibleField(FilteredEdit *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? field()->displayText() : QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString &text) override
    {
        if (type == QAccessible::Value)
            field()->replaceWhole(0, field()->text().size(), text);
        else
            QAccessibleWidget::setText(type, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !field()->isReadOnly();
        state.readOnly = field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index != 0 || !field()->hasSelectedText())
            return;
        *start = field()->selectionStart();
        *end = field()->selectionEnd();
    }

    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }

    void removeSelection(int index) override
    {
        if (index == 0)
            field()->deselect();
    }

    // Offsets outside the text stand for its ends, where QLineEdit would warn of them.
    void setSelection(int index, int start, int end) override
    {
        const int length = int(field()->text().size());
        const int from = std::clamp(start, 0, length);
        if (index == 0)
            field()->setSelection(from, std::clamp(end, 0, length) - from);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    QString text(int start, int end) const override
    {
        return start > end ? QString() : field()->displayText().mid(start, end - start);
    }

    // -2 is the cursor's offset to some screen readers.
    QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(
            offset == -2 ? cursorPosition() : offset, boundary, start, end);
    }

    QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        return QAccessibleTextInterface::textAfterOffset(
            offset == -2 ? cursorPosition() : offset, boundary, start, end);
    }

    QString textAtOffset(
        int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        return QAccessibleTextInterface::textAtOffset(
            offset == -2 ? cursorPosition() : offset, boundary, start, end);
    }

    int characterCount() const override { return int(field()->displayText().size()); }

    QRect characterRect(int offset) const override
    {
        const QString shown = field()->displayText();
        if (offset < 0 || offset >= shown.size())
            return {};
        // The line as QLineEdit lays it out, placed by the cursor, on which Qt centres its
        // cursor rectangle: so the scrolled text and the field's margins are accounted for.
        QTextLayout layout(shown, field()->font());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QRectF cursor = field()->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
        const qreal origin = cursor.center().x() - line.cursorToX(field()->cursorPosition());
        const qreal left = origin + line.cursorToX(offset);
        const QRectF character(
            left, cursor.top(), origin + line.cursorToX(offset + 1) - left, cursor.height());
        return character.toAlignedRect().translated(field()->mapToGlobal(QPoint(0, 0)));
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }

    void scrollToSubstring(int start, int end) override
    {
        field()->setCursorPosition(end);
        field()->setCursorPosition(start);
    }

    // A line edit's text has no attributes.
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

    void deleteText(int start, int end) override { field()->replaceWhole(start, end, {}); }

    void insertText(int offset, const QString &text) override
    {
        field()->replaceWhole(offset, offset, text);
    }

    void replaceText(int start, int end, const QString &text) override
    {
        field()->replaceWhole(start, end, text);
    }

private:
    FilteredEdit *field() const { return static_cast<FilteredEdit *>(widget()); }
};

// What a copy from a document or a terminal brings around a value: spaces, tabs, a line break.
QString withoutSpaceAround(const QString &text)
{
    return text.trimmed();
}

// Qt asks for the most derived class first, so this comes before its line edit's interface. Qt's
// accessibility cache owns the interface from then on.
QAccessibleInterface *accessibleField(const QString &className, QObject *object)
{
    if (className == QLatin1String(FilteredEdit::staticMetaObject.className())
        && object->isWidgetType())
        return new AccessibleField(static_cast<FilteredEdit *>(object));
    return nullptr;
}

} // namespace

FilteredEdit::FilteredEdit(KeyFilter filter, EntryValidator::KeyRule rule, QWidget *parent)
    : QLineEdit(parent)
    , m_filter(std::move(filter))
    , m_validator(new EntryValidator(rule, this))
{
    setValidator(m_validator);
    // Once, before a screen reader first asks for a field.
    static const bool accessible = [] {
        QAccessible::installFactory(&accessibleField);
        return true;
    }();
    Q_UNUSED(accessible)
}

bool FilteredEdit::insertWhole(const QString &text)
{
    const QString value = withoutSpaceAround(text);
    if (value.isEmpty())
        return false;
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    return replaceWhole(from, hasSelectedText() ? selectionEnd() : from, value);
}

bool FilteredEdit::replaceWhole(qsizetype from, qsizetype to, const QString &text)
{
    const qsizetype length = this->text().size();
    from = std::clamp<qsizetype>(from, 0, length);
    to = std::clamp<qsizetype>(to, from, length);
    if (from == to && text.isEmpty())
        return true;
    QString kept = this->text();
    kept.remove(from, to - from);
    const std::optional<QString> taken = admitted(kept, from, text);
    if (!taken)
        return false;
    if (to > from) {
        setSelection(int(from), int(to - from));
    } else {
        deselect();
        setCursorPosition(int(from));
    }
    insertAsOneStep(*taken);
    return true;
}

// The text as the validator takes it, when inserting it into kept at `at` makes a valid text.
// Linear in the field's length: one pass of the validator.
std::optional<QString> FilteredEdit::admitted(
    const QString &kept, qsizetype at, const QString &text) const
{
    // Beyond the maximum length QLineEdit would cut the number short.
    if (isReadOnly() || kept.size() + text.size() > maxLength())
        return std::nullopt;
    QString whole = kept;
    whole.insert(at, text);
    int cursor = int(at + text.size());
    if (m_validator->validate(whole, cursor) != QValidator::Acceptable)
        return std::nullopt;
    return whole.sliced(at, text.size());
}

QString FilteredEdit::textOutsideSelection() const
{
    QString kept = text();
    if (hasSelectedText())
        kept.remove(selectionStart(), selectionLength());
    return kept;
}

bool FilteredEdit::insertWholeAt(const QString &text, QPoint point)
{
    // Inserted as a copy: nothing is replaced and the text dragged from stays where it was.
    const QString value = withoutSpaceAround(text);
    const int at = cursorPositionAt(point);
    return !value.isEmpty() && replaceWhole(at, at, value);
}

void FilteredEdit::insertAsOneStep(const QString &admittedText)
{
    // Removing a selection ends the step before by itself.
    if (!hasSelectedText())
        endUndoStep();
    insert(admittedText);
    endUndoStep();
}

// QLineEdit ends an undo step when its cursor moves or an empty field is cleared; its own paste()
// ends one on either side of the insertion, so that typing before or after is undone apart.
void FilteredEdit::endUndoStep()
{
    const QSignalBlocker quiet(this);
    if (text().isEmpty()) {
        clear();
        return;
    }
    const int at = cursorPosition();
    setCursorPosition(at > 0 ? at - 1 : at + 1);
    setCursorPosition(at);
}

// A key that carries several characters is typing, not a paste.
void FilteredEdit::typeEach(const QString &text)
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
    // Return is no character of a value but the field's returnPressed(); held down, it asks once,
    // as a button is pressed once.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->isAutoRepeat())
            event->accept();
        else
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        insertWhole(QGuiApplication::clipboard()->text());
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
        typeEach(typed);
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
    // Qt's own menu, opened as QLineEdit opens it: a popup that deletes itself, no loop of its own.
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's Paste is the action Qt connected to paste(), whatever language its text is in: by
    // pointer to member in newer Qt, by the slot's signature in Qt 6.4.
    static const QMetaMethod qtPaste
        = staticMetaObject.method(staticMetaObject.indexOfSlot("paste()"));
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (disconnect(action, &QAction::triggered, this, &QLineEdit::paste)
            || (qtPaste.isValid() && disconnect(action, QMetaMethod(), this, qtPaste)))
            connect(action, &QAction::triggered, this,
                [this] { insertWhole(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

// A drag shows over the field what its drop would do: a copy taken whole, or the forbidden cursor.
void FilteredEdit::judgeDrag(QDragMoveEvent *event)
{
    const QString value
        = event->mimeData()->hasText() ? withoutSpaceAround(event->mimeData()->text()) : QString();
    const int at = cursorPositionAt(event->position().toPoint());
    if (!value.isEmpty() && admitted(text(), at, value)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

void FilteredEdit::dragEnterEvent(QDragEnterEvent *event)
{
    judgeDrag(event);
}

void FilteredEdit::dragMoveEvent(QDragMoveEvent *event)
{
    judgeDrag(event);
}

void FilteredEdit::dropEvent(QDropEvent *event)
{
    // A refused drop tells the source that nothing was dropped: on a move it keeps its text.
    if (!event->mimeData()->hasText() || isReadOnly()
        || !insertWholeAt(event->mimeData()->text(), event->position().toPoint())) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void FilteredEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        insertWholeAt(clipboard->text(QClipboard::Selection), event->position().toPoint());
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void FilteredEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty() && event->replacementLength() == 0) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // A commit replaces the selection, then the range the input method names around the cursor.
    // Only the part of that range inside the text counts: past the end QLineEdit would pad the
    // text with spaces, and a range from before the start it would shift onto the text.
    QString kept = textOutsideSelection();
    const qsizetype at = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype start = at + event->replacementStart();
    const qsizetype from = std::clamp<qsizetype>(start, 0, kept.size());
    const qsizetype to
        = std::clamp<qsizetype>(start + event->replacementLength(), from, kept.size());
    kept.remove(from, to - from);
    const std::optional<QString> taken = admitted(kept, from, committed);
    // The composition goes on either way; a refused commit changes no text.
    QInputMethodEvent passed(event->preeditString(), event->attributes());
    if (taken)
        passed.setCommitString(*taken, int(from - at), int(to - from));
    QLineEdit::inputMethodEvent(&passed);
    event->setAccepted(passed.isAccepted());
}

} // namespace lab
