// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/filtered_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <memory>
#include <utility>

namespace lab {

namespace {

constexpr QChar comma = u',';

} // namespace

FilteredEdit::FilteredEdit(KeyFilter filter, QWidget *parent)
    : QLineEdit(parent)
    , m_filter(std::move(filter))
{
}

bool FilteredEdit::insertWhole(const QString &text)
{
    const std::optional<QString> taken = admitted(text, textOutsideSelection());
    if (!taken)
        return false;
    insertAsOneStep(*taken);
    return true;
}

// One pass with one filter call per character: a long paste costs no more than its length.
std::optional<QString> FilteredEdit::admitted(const QString &pasted, const QString &kept) const
{
    // Beyond the maximum length QLineEdit would cut the number short.
    if (pasted.isEmpty() || isReadOnly() || kept.size() + pasted.size() > maxLength())
        return std::nullopt;
    const QString empty;
    qsizetype commas = kept.count(comma);
    QString taken;
    taken.reserve(pasted.size());
    for (const QChar typed : pasted) {
        // Swallowed (null) and control characters such as backspace are not printable.
        const QChar key = m_filter(typed, empty);
        if (!key.isPrint() || (key == comma && ++commas > 1))
            return std::nullopt;
        taken.append(key);
    }
    return taken;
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
    const std::optional<QString> taken = admitted(text, this->text());
    if (!taken)
        return false;
    deselect();
    setCursorPosition(cursorPositionAt(point));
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
        const QChar key = m_filter(typed, this->text());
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
        // Qt 6.4 leaves the actions unnamed: its Paste is known by its text before the shortcut,
        // in Qt's own catalogue (a text of Qt's, not the lab's: kept away from our translations).
        static const char *const qtPaste = "&Paste";
        if (action->objectName() == QLatin1String("edit-paste")
            || action->text().section(u'\t', 0, 0)
                == QCoreApplication::translate("QLineEdit", qtPaste)) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                [this] { insertWhole(QGuiApplication::clipboard()->text()); });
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
    if (committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // A commit replaces the selection, then the range the input method names around the cursor,
    // which QLineEdit leaves alone when it runs past the end.
    QString kept = textOutsideSelection();
    const qsizetype from = qMax(
        0, (hasSelectedText() ? selectionStart() : cursorPosition()) + event->replacementStart());
    if (from + event->replacementLength() <= kept.size())
        kept.remove(from, event->replacementLength());
    const std::optional<QString> taken = admitted(committed, kept);
    // The composition goes on either way; a refused commit changes no text.
    QInputMethodEvent passed(event->preeditString(), event->attributes());
    if (taken)
        passed.setCommitString(*taken, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&passed);
    event->setAccepted(passed.isAccepted());
}

} // namespace lab
