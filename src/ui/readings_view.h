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

// The run's readings judged right as Qt's views read them: the box resistance, then one column a
// task. Lives with the window, so a new run starts empty.
class ReadingsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // `captions`: the resistance column's, then each task's in the order of the tasks;
    // `unmeasured`: what a screen reader says of a reading not taken yet.
    ReadingsModel(QStringList captions, QString unmeasured, QObject *parent);

    // Keeps a reading judged right (see ReadingTable::record); returns its cell.
    QModelIndex record(int Rm, Task task, std::string reading);
    const ReadingTable &table() const { return m_table; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ReadingTable m_table;
    const QStringList m_captions;
    const QString m_unmeasured;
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
