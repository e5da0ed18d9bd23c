// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/readings.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <string>

namespace lab {

// The bench's table of readings judged right as Qt's views read them: the box resistance, then
// one column a task. It follows the table as the bench's listener.
class ReadingsModel : public QAbstractTableModel, public ReadingTable::Listener
{
    Q_OBJECT

public:
    // `captions`: the resistance column's, then each task's in the order of the tasks;
    // `unmeasured`: what a screen reader says of a reading not taken yet; `separator`: the
    // language's decimal separator, which the readings are shown with.
    ReadingsModel(const ReadingTable &table, QStringList captions, QString unmeasured,
        QChar separator, QObject *parent);

    const ReadingTable &table() const { return m_table; }
    // The cell of a reading kept, or an invalid index.
    QModelIndex cell(int ohms, Task task) const;

    void row_about_to_be_added(std::size_t row) override;
    void row_added(std::size_t row) override;
    void reading_changed(std::size_t row, Task task) override;
    void about_to_clear() override;
    void cleared() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ReadingTable &m_table;
    const QStringList m_captions;
    const QString m_unmeasured;
    const QChar m_separator;
};

// The column captions, with their subscript digits drawn by us: the lab's faces have none.
class CaptionHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit CaptionHeader(QWidget *parent);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

// The table of readings on the experiment page: read only, Tab passes through it, and its
// columns share the width left of the resistance column.
class ReadingsView : public QTableView
{
    Q_OBJECT

public:
    ReadingsView(QWidget *parent, int resistanceWidth, int rowHeight);

    void setModel(QAbstractItemModel *model) override;

private:
    const int m_resistanceWidth;
};

// Draws a text whose subscript digits (U+2080 to U+2089) are set smaller and lower, centred in
// `rect` in the painter's font.
void draw_with_subscripts(QPainter &painter, QRect rect, const QString &text);

} // namespace lab
