// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/filtered_edit.h"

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
#include <algorithm>
#include <memory>
#include <utility>

namespace lab {

FilteredEdit::FilteredEdit(KeyFilter filter, QWidget *parent)
    : QLineEdit(parent)
    , m_validator(new EntryValidator(std::move(filter), this))
{
    setValidator(m_validator);
}

bool FilteredEdit::insertWhole(const QString &text)
{
    if (text.isEmpty())
        return false;
    const std::optional<QString> taken = admitted(
        textOutsideSelection(), hasSelectedText() ? selectionStart() : cursorPosition(), text);
    if (!taken)
        return false;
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

bool FilteredEdit::insertWholeAt(const QString &text, const QPoint &point)
{
    // Inserted as a copy: nothing is replaced and the text dragged from stays where it was.
    if (text.isEmpty())
        return false;
    const int at = cursorPositionAt(point);
    const std::optional<QString> taken = admitted(this->text(), at, text);
    if (!taken)
        return false;
    deselect();
    setCursorPosition(at);
    insertAsOneStep(*taken);
    return true;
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
        const QChar key = m_validator->typed(typed, this->text());
        if (key.isNull() || key == QLatin1Char('\b'))
            continue;
        insert(QString(key));
    }
}

void FilteredEdit::keyPressEvent(QKeyEvent *event)
{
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
    const QChar key = m_validator->typed(typed.front(), text());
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
    // Qt's Paste is the action Qt connected to paste(), whatever language its text is in: by
    // pointer to member in newer Qt, by the slot's signature in Qt 6.4.
    static const QMetaMethod qtPaste
        = staticMetaObject.method(staticMetaObject.indexOfSlot("paste()"));
    for (QAction *action : menu->actions()) {
        if (disconnect(action, &QAction::triggered, this, &QLineEdit::paste)
            || (qtPaste.isValid() && disconnect(action, QMetaMethod(), this, qtPaste)))
            connect(action, &QAction::triggered, this,
                [this] { insertWhole(QGuiApplication::clipboard()->text()); });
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
    // A refused drop tells the source that nothing was dropped.
    if (!insertWholeAt(event->mimeData()->text(), event->position().toPoint())) {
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
