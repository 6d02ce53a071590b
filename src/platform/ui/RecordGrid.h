#pragma once

#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <functional>

namespace db
{
class Recordset;
}

namespace ui
{

// A read-only grid of text cells, one row per record, without heading row or column. Column
// widths are set in twips (0 hides a column that holds a key). The current row is chosen by
// a click or the arrow, page and Home/End keys; Click comes from a mouse click anywhere on the
// grid (also on a grid without rows), RowColChange whenever the current row changes.
class RecordGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit RecordGrid(QWidget *parent = nullptr);

    int Rows() const { return rowCount(); }
    // Rows added are empty; the current row stays where it was when it still exists, moves
    // to row 0 when rows appear in an empty grid, and is -1 when no row is left.
    void setRows(int n);
    int Cols() const { return columnCount(); }
    void setCols(int n);

    // A cell's text. A row or column outside the grid throws std::out_of_range.
    QString TextMatrix(int row, int column) const;
    void setTextMatrix(int row, int column, const QString &text);

    int ColWidth(int column) const;
    void setColWidth(int column, int widthTwips);
    // The column takes the width the other columns leave in the grid, never less than its
    // own; -1 for none.
    void setFillColumn(int column);

    // The current row, -1 when the grid has no rows.
    int Row() const;
    void setRow(int row);
    // The selected row; one row is selected at a time, the current one.
    int RowSel() const { return Row(); }

    // One grid row per record of the recordset, from its first record, with the named fields
    // in the columns (Null as empty text). The column count becomes the number of fields.
    void fillFrom(db::Recordset &records, const QStringList &fields);

    // Asked before a press or a key makes another row current, with the row it would make
    // current: false keeps the grid as the answer left it, and the press or key does no more.
    std::function<bool(int row)> mayChangeRow;

Q_SIGNALS:
    void Click();
    void RowColChange();
    void MouseMove(int button, int shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool viewportEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void checkCell(int row, int column) const;
    void fillWidth();
    QList<int> m_widths;
    int m_fill = -1;
    bool m_pressed = false;
    bool m_pressRefused = false;
};

} // namespace ui
