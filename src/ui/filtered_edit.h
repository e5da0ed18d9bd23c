// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>

namespace lab {

// A decimal field whose typed characters pass a filter first. A pasted, dropped or composed text
// is taken whole or not at all: a number is never turned into another one by losing characters.
class FilteredEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Gets a typed character and the text it is typed into; returns the character to insert, or
    // a null QChar to swallow it. It must judge by that text alone, not by the field's own: a
    // paste asks it about each of its characters against an empty text.
    using KeyFilter = std::function<QChar(QChar key, const QString &text)>;

    FilteredEdit(KeyFilter filter, QWidget *parent);

    // Replaces the selection with text as one edit and one undo step, each character as the
    // filter makes it (a full stop becomes a comma), when every character could be typed alone
    // and the field then holds at most one comma; otherwise leaves the field as it is. Returns
    // whether it took the text.
    bool insertWhole(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    std::optional<QString> admitted(const QString &pasted, const QString &kept) const;
    QString textOutsideSelection() const;
    bool insertWholeAt(const QString &text, const QPoint &point);
    void insertAsOneStep(const QString &admittedText);
    void endUndoStep();
    void typeEach(const QString &text);

    KeyFilter m_filter;
};

} // namespace lab
