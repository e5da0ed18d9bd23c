// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/entry_validator.h"

#include <QLineEdit>
#include <functional>
#include <optional>

namespace lab {

// A decimal field whose every way in meets its EntryValidator: typing, paste, drop, an input
// method and a screen reader's editable text. A pasted, dropped, composed or screen reader's text
// is taken whole or not at all: a number is never turned into another one by losing characters.
// A pasted or dropped text comes without the white space around it (spaces, tabs, line breaks:
// what a copy from a document or a terminal brings along); a drag the field would refuse shows
// so while it is over the field. Return, held down, asks once (returnPressed()).
class FilteredEdit : public QLineEdit
{
    Q_OBJECT

public:
    // The window's handler of a typed key, asked only as keys come in: gets the character and the
    // field's text as it is; returns the character to insert, or a null QChar to swallow it.
    using KeyFilter = std::function<QChar(QChar key, const QString &text)>;

    // `rule` is the key rule the filter applies, for the validator, which asks it about each
    // character of a whole text whenever QLineEdit validates.
    FilteredEdit(KeyFilter filter, EntryValidator::KeyRule rule, QWidget *parent);

    // Pastes: replaces the selection, or inserts at the cursor, as replaceWhole() does, the text
    // without the white space around it; a paste of nothing, or of white space alone, changes
    // nothing.
    bool insertWhole(const QString &text);

    // Replaces the characters from `from` up to `to` with text as one edit and one undo step, each
    // character as the validator takes it (a full stop becomes a comma), when the field's text is
    // then valid and no longer than the field holds; otherwise leaves the field as it is. Offsets
    // outside the text stand for its ends. Returns whether it took the text.
    bool replaceWhole(qsizetype from, qsizetype to, const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    std::optional<QString> admitted(const QString &kept, qsizetype at, const QString &text) const;
    QString textOutsideSelection() const;
    bool insertWholeAt(const QString &text, QPoint point);
    void judgeDrag(QDragMoveEvent *event);
    void insertAsOneStep(const QString &admittedText);
    void endUndoStep();
    void typeEach(const QString &text);

    const KeyFilter m_filter;
    const EntryValidator *const m_validator;
};

} // namespace lab
