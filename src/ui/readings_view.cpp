// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/readings_view.h"

#include "ui/controls.h"
#include "ui/decimal_separator.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>
#include <utility>

namespace lab {

namespace {

// Shows the table of readings: ReadingsModel turns its rows into cells, ReadingsView lays them
// out, and CaptionHeader draws the captions with real subscripts. Column 0 holds the resistance
// and column 1 + task the reading of that task, a mapping that cell(), reading_changed() and
// data() share. Changes to rows reach the view through paired calls, one before the change and one
// after it. Captions are measured and drawn with subscript characters replaced by plain digits, so
// both paths go through plain_digit().
bool subscript_digit(QChar c)
{
    return c.unicode() >= 0x2080 && c.unicode() <= 0x2089;
}

// Maps one character to one character: U+2083 lies 3 above U+2080 and becomes '3', while anything
// outside the ten subscript digits comes back unchanged.
QChar plain_digit(QChar c)
{
    return subscript_digit(c) ? QChar(char16_t(u'0' + (c.unicode() - 0x2080))) : c;
}

} // namespace

ReadingsModel::ReadingsModel(const ReadingTable &table, QStringList captions, QString unmeasured,
    QChar separator, QObject *parent)
    : QAbstractTableModel(parent)
    , m_table(table)
    , m_captions(std::move(captions))
    , m_unmeasured(std::move(unmeasured))
    , m_separator(separator)
{
}

// Searches by resistance, since a row's position depends on the table's order. A resistance with
// no row gives an invalid index, which callers must expect.
QModelIndex ReadingsModel::cell(int ohms, Task task) const
{
    const auto &rows = m_table.rows();
    const auto at = std::find_if(rows.begin(), rows.end(),
        [ohms](const ReadingTable::Row &row) { return row.ohms == ohms; });
    if (at == rows.end())
        return {};
    return index(static_cast<int>(at - rows.begin()), 1 + static_cast<int>(task));
}

// Must come before the row enters the table, and row_added() after it: Qt's views rely on the row
// count changing between the two calls. First and last are the same number because one row is
// added at a time.
void ReadingsModel::row_about_to_be_added(std::size_t row)
{
    beginInsertRows({}, static_cast<int>(row), static_cast<int>(row));
}

void ReadingsModel::row_added(std::size_t)
{
    endInsertRows();
}

// Opens a model reset that cleared() must close; indexes and view state from before the reset no
// longer hold.
void ReadingsModel::about_to_clear()
{
    beginResetModel();
}

void ReadingsModel::cleared()
{
    endResetModel();
}

void ReadingsModel::reading_changed(std::size_t row, Task task)
{
    const QModelIndex changed = index(static_cast<int>(row), 1 + static_cast<int>(task));
    emit dataChanged(changed, changed);
}

int ReadingsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : static_cast<int>(m_table.rows().size());
}

int ReadingsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_captions.size());
}

QVariant ReadingsModel::data(const QModelIndex &index, int role) const
{
    // The column count comes from the captions, so a caption beyond the tasks would make a column
    // with no reading behind it. Such a column gives an empty value here instead of running past
    // the end of all_tasks below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || index.column() > static_cast<int>(task_count))
        return {};
    const ReadingTable::Row &row = m_table.rows()[static_cast<std::size_t>(index.row())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (index.column() == 0)
        return QString::number(row.ohms);
    // Column 1 is the task at place 0, the reverse of the 1 + task used in cell().
    const QString reading = shown_decimal(
        row.of(all_tasks[static_cast<std::size_t>(index.column() - 1)]), m_separator);
    // An empty cell is not silence to a screen reader.
    if (role == Qt::AccessibleTextRole && reading.isEmpty())
        return m_unmeasured;
    return reading;
}

QVariant ReadingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_captions[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

CaptionHeader::CaptionHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

void CaptionHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The style draws the section without its caption; the caption follows, with subscripts.
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    // The style leaves its own clip behind, which would hide the caption.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
    // A second save keeps the caption's font and pen from leaking into whatever the header paints
    // next.
    painter->save();
    painter->setFont(font());
    painter->setPen(palette().color(QPalette::ButtonText));
    draw_with_subscripts(
        *painter, rect, model()->headerData(logicalIndex, orientation()).toString());
    painter->restore();
}

QSize CaptionHeader::sectionSizeFromContents(int logicalIndex) const
{
    // Without a model there is no caption to measure.
    if (model() == nullptr)
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    // Measured as drawn, the subscripts in the caption's own font: the subscript characters
    // themselves come from whatever font the machine has for them, which may stand taller and
    // push the table's rows out of sight.
    QString caption = model()->headerData(logicalIndex, orientation()).toString();
    std::transform(caption.begin(), caption.end(), caption.begin(), plain_digit);
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    option.text = caption;
    option.fontMetrics = fontMetrics();
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}

ReadingsView::ReadingsView(QWidget *parent, int resistanceWidth, int rowHeight)
    : QTableView(parent)
    , m_resistanceWidth(resistanceWidth)
{
    setHorizontalHeader(new CaptionHeader(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Later Qt keeps a row no lower than the style's minimum, which the layout's rows are.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Tab goes on to the next control, as everywhere else on the page.
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    new FocusOutline(this);
}

// The base class goes first because the header has no sections to configure until it knows the
// model. The resistance column then keeps its fixed width and the others share what is left.
void ReadingsView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    QHeaderView *header = horizontalHeader();
    // Lets the layout's width for the first column stand even where the style's minimum is larger.
    header->setMinimumSectionSize(1);
    for (int section = 0; section < header->count(); ++section)
        header->setSectionResizeMode(
            section, section == 0 ? QHeaderView::Fixed : QHeaderView::Stretch);
    header->resizeSection(0, m_resistanceWidth);
}

// Centres the text in the rectangle on one line, with subscript digits smaller and lower. It works
// in two passes, since the full width must be known before the first run can be placed.
void draw_with_subscripts(QPainter &painter, QRect rect, const QString &text)
{
    const QFont normal = painter.font();
    QFont small = normal;
    // A font set in points reports a pixel size of -1, so it is scaled by its point size instead.
    // A 20 pixel font gives 14 pixel subscripts.
    if (normal.pixelSize() > 0)
        small.setPixelSize(std::max(1, normal.pixelSize() * 7 / 10));
    else
        small.setPointSizeF(normal.pointSizeF() * 0.7);
    const QFontMetrics normalMetrics(normal);
    const QFontMetrics smallMetrics(small);

    // Runs of plain text and of subscript digits, the latter written as the digits they stand for.
    QList<std::pair<QString, bool>> runs;
    for (const QChar c : text) {
        const bool sub = subscript_digit(c);
        const QChar shown = plain_digit(c);
        // A run ends where the kind of character changes: "R₁₂, Ω" becomes "R", "12" and ", Ω",
        // the middle one marked as subscript.
        if (runs.isEmpty() || runs.back().second != sub)
            runs.append({QString(), sub});
        runs.back().first += shown;
    }
    int width = 0;
    for (const auto &[run, sub] : std::as_const(runs))
        width += (sub ? smallMetrics : normalMetrics).horizontalAdvance(run);

    int x = rect.left() + (rect.width() - width) / 2;
    // Centres the span from ascent to descent: in a height of 30 with ascent 15 and descent 5 the
    // baseline falls 20 below the top, leaving 5 free above and below.
    const int baseline
        = rect.top() + (rect.height() + normalMetrics.ascent() - normalMetrics.descent()) / 2;
    const int drop = normalMetrics.ascent() / 4;
    for (const auto &[run, sub] : std::as_const(runs)) {
        painter.setFont(sub ? small : normal);
        painter.drawText(QPoint(x, sub ? baseline + drop : baseline), run);
        // Advances by the same metrics as the measuring pass, or the text would drift off centre.
        x += (sub ? smallMetrics : normalMetrics).horizontalAdvance(run);
    }
    // The caller gets its painter back with the font it had set.
    painter.setFont(normal);
}

} // namespace lab
