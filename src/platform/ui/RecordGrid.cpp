/*
 * Presents records as a read-only QTableWidget that selects one whole row at a time. Column widths
 * are kept in twips in m_widths, which may hold entries for columns not yet created, and are
 * converted to pixels as they are applied. fillWidth stretches the fill column whenever a width,
 * the column set or the viewport size changes. Row changes by mouse or key first pass through
 * mayChangeRow. A refused press is swallowed up to its release. fillFrom sizes the grid from a
 * recordset and copies the named fields in, row by row.
 */
#include "platform/ui/RecordGrid.h"

#include "platform/db/Recordset.h"
#include "platform/ui/ItemRows.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <stdexcept>
#include <utility>

namespace ui
{

namespace
{
// Used for any column given no width, and as ColWidth's answer for a column outside m_widths.
constexpr int kDefaultWidthTwips = 960;
}

RecordGrid::RecordGrid(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With tab navigation off, Tab moves focus out of the grid rather than from cell to cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    // Rows keep one height, which changeEvent sets from the font.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ShowRowsWhole(this);
    setMouseTracking(true);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (row != previousRow)
                    Q_EMIT RowColChange();
            });
}

void RecordGrid::setRows(int n)
{
    n = std::max(0, n);
    const bool wasEmpty = rowCount() == 0;
    setRowCount(n);
    // Growing from 0 to 5 rows selects row 0, and so does shrinking a grid whose current row is
    // gone (-1).
    if (n > 0 && (wasEmpty || currentRow() < 0))
        setRow(0);
}

void RecordGrid::setCols(int n)
{
    n = std::max(0, n);
    // Remembered so that the selection can be applied again across the new set of columns.
    const int current = currentRow();
    setColumnCount(n);
    // m_widths only grows, so a removed column's width is kept if the column comes back.
    while (m_widths.size() < n)
        m_widths.append(kDefaultWidthTwips);
    // Each column's width and hidden state is applied again, the new columns included.
    for (int c = 0; c < n; ++c)
        setColWidth(c, m_widths[c]);
    if (current >= 0 && current < rowCount())
        setRow(current);
}

void RecordGrid::checkCell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        throw std::out_of_range("grid cell out of range");
}

QString RecordGrid::TextMatrix(int row, int column) const
{
    checkCell(row, column);
    // A cell never written has no item and reads as empty text.
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

void RecordGrid::setTextMatrix(int row, int column, const QString &text)
{
    checkCell(row, column);
    if (QTableWidgetItem *cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

int RecordGrid::ColWidth(int column) const
{
    // Unlike TextMatrix, an out-of-range column does not throw; it answers the default width.
    return column >= 0 && column < m_widths.size() ? m_widths[column] : kDefaultWidthTwips;
}

void RecordGrid::setColWidth(int column, int widthTwips)
{
    if (column < 0)
        return;
    // A width set before its column exists is stored here and applied later by setCols.
    while (m_widths.size() <= column)
        m_widths.append(kDefaultWidthTwips);
    m_widths[column] = std::max(0, widthTwips);
    if (column >= columnCount())
        return;
    // A zero width hides the column instead of sizing it.
    setColumnHidden(column, m_widths[column] == 0);
    if (m_widths[column] > 0)
        setColumnWidth(column, twips(m_widths[column]));
    fillWidth();
}

void RecordGrid::setFillColumn(int column)
{
    m_fill = column;
    fillWidth();
}

void RecordGrid::fillWidth()
{
    // No fill column, one past the columns, or a hidden one: nothing is stretched.
    if (m_fill < 0 || m_fill >= columnCount() || isColumnHidden(m_fill))
        return;
    int others = 0;
    for (int c = 0; c < columnCount(); ++c)
        if (c != m_fill && !isColumnHidden(c))
            others += columnWidth(c);
    // With a 600-pixel viewport, 450 pixels of other columns and a fill column set to 120 pixels,
    // the fill column gets 150; with 550 pixels of others it keeps 120, and the grid scrolls.
    setColumnWidth(m_fill, std::max(twips(ColWidth(m_fill)), viewport()->width() - others));
}

void RecordGrid::changeEvent(QEvent *event)
{
    QTableWidget::changeEvent(event);
    // Rows as tall as the grid's face needs, whichever face it is given.
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(RowHeight(*this));
}

bool RecordGrid::viewportEvent(QEvent *event)
{
    // The scroll bar coming or going changes the room left.
    if (event->type() == QEvent::Resize)
        fillWidth();
    return QTableWidget::viewportEvent(event);
}

int RecordGrid::Row() const
{
    // currentRow() can be -1 even when the grid has rows.
    return rowCount() > 0 ? currentRow() : -1;
}

void RecordGrid::setRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    int column = 0;
    // The first visible column; with widths {0, 960} the cursor goes to column 1. When every
    // column is hidden, the last one is used.
    while (column < columnCount() - 1 && isColumnHidden(column))
        ++column;
    setCurrentCell(row, column, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RecordGrid::fillFrom(db::Recordset &records, const QStringList &fields)
{
    setCols(int(fields.size()));
    // A closed recordset gives an empty grid.
    const int count = records.isOpen() ? records.recordCount() : 0;
    setRows(count);
    if (count == 0)
        return;
    records.moveFirst();
    // Both limits hold: eof stops early when recordCount overstates the records, and count stops
    // when it understates them.
    for (int r = 0; r < count && !records.eof(); ++r, records.moveNext()) {
        for (int c = 0; c < fields.size(); ++c)
            setTextMatrix(r, c, records.field(fields[c]).toString());
    }
}

void RecordGrid::mousePressEvent(QMouseEvent *event)
{
    if (mayChangeRow) {
        const QModelIndex at = indexAt(event->position().toPoint());
        // A press on the current row, or outside every cell, is never put to mayChangeRow.
        if (at.isValid() && at.row() != currentRow() && !mayChangeRow(at.row())) {
            // Until its release the refused press selects nothing, dragged or not.
            m_pressed = false;
            m_pressRefused = true;
            event->accept();
            return;
        }
    }
    m_pressRefused = false;
    QTableWidget::mousePressEvent(event);
    // Set only after the base class has handled the press, and only for the left button.
    m_pressed = event->button() == Qt::LeftButton;
}

void RecordGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The refusal is cleared here, so the next press starts fresh.
    if (std::exchange(m_pressRefused, false)) {
        event->accept();
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
    // A left release anywhere in the viewport counts, empty area and rowless grid included.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       viewport()->rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT Click();
}

void RecordGrid::mouseMoveEvent(QMouseEvent *event)
{
    // While a refused press is held, moves are swallowed so that dragging selects nothing;
    // MouseMove is still emitted.
    if (m_pressRefused && (event->buttons() & Qt::LeftButton))
        event->accept();
    else
        QTableWidget::mouseMoveEvent(event);
    // Mapped from the viewport to the grid itself, so the twips count from the grid's top-left
    // corner, its frame included.
    const QPoint p = viewport()->mapTo(this, event->position().toPoint());
    Q_EMIT MouseMove(mouseButtonCode(event->buttons()), shiftCode(event->modifiers()),
                     pixelsToTwips(p.x()), pixelsToTwips(p.y()));
}

QModelIndex RecordGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Home and End go to the first and the last record, not along the row.
    if (action == MoveHome || action == MoveEnd)
        modifiers |= Qt::ControlModifier;
    else if (action == MoveLeft || action == MoveRight)
        return currentIndex();
    const QModelIndex target = QTableWidget::moveCursor(action, modifiers);
    // A refused key move leaves the current index where it is.
    if (mayChangeRow && target.isValid() && target.row() != currentRow() && !mayChangeRow(target.row()))
        return currentIndex();
    return target;
}

} // namespace ui
