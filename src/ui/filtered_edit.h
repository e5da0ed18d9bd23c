#pragma once

#include <QLineEdit>
#include <functional>

namespace lab {

// A field whose typed characters pass a filter first; pasted, dropped or composed text goes
// through the same filter character by character, so the field never holds what could not be
// typed.
class FilteredEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Gets the typed character and the field's whole text; returns the character to insert, or
    // a null QChar to swallow it.
    using KeyFilter = std::function<QChar(QChar key, const QString &text)>;

    FilteredEdit(KeyFilter filter, QWidget *parent);

    // Inserts text as if its characters had been typed one after another.
    void insertFiltered(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    KeyFilter m_filter;
};

} // namespace lab
