#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QComboBox;
class QMouseEvent;
class QStandardItemModel;
class QTreeView;

namespace ui
{

// The rows of a multi-column list: texts per row and column, a number kept with each row,
// widths per column (0 hides a column that holds a key). Rows keep the order they were added.
class ColumnRows
{
public:
    explicit ColumnRows(QStandardItemModel *model) : m_model(model) {}

    int count() const;
    int columns() const;
    void setColumns(int n);
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    qint64 itemData(int row) const;
    void setItemData(int row, qint64 value);
    // Adds a row with the text in column 0, at the end or before the given row.
    int add(const QString &text, int row = -1);
    // Adds a row at the end with its cells from column 0 on.
    int add(const QStringList &cells);
    void clear();
    // From the row after start (start -1: from the first row). Exact: the first row with a
    // cell equal to the text, letter case aside (so a hidden key column is found too).
    // Otherwise: the first row whose column 0 begins with the text, letter case aside.
    int search(int start, bool exact, const QString &text) const;
    // The first row whose column 0 equals the text, letter case aside.
    int rowOfText(const QString &text) const;

private:
    QStandardItemModel *m_model;
};

// The multi-column drop-down: a text box with a list of rows of several columns; column 0 is
// the text the box shows. Click comes only from the user's choice of a row; Change comes
// whenever the text or the chosen row changes, by the user or by code.
class DropDown : public QWidget
{
    Q_OBJECT
public:
    explicit DropDown(QWidget *parent = nullptr);

    QString Text() const;
    void setText(const QString &text);
    int ListIndex() const { return m_listIndex; }
    void setListIndex(int row);
    int ListCount() const;

    QString ColumnText(int row, int column) const;
    void setColumnText(int row, int column, const QString &text);
    int ColumnWidth(int column) const;
    void setColumnWidth(int column, int width);
    int Columns() const;
    void setColumns(int n);
    qint64 ItemData(int row) const;
    void setItemData(int row, qint64 value);
    void AddItem(const QString &text, int row = -1);
    void Clear();
    // start -1 searches from the first row; exact 1 for an exact match, 0 otherwise.
    int Search(int start, int exact, const QString &text) const;

    void setBackColor(const QColor &color);
    void setForeColor(const QColor &color);
    void setLocked(bool locked);

    QComboBox *comboBox() const { return m_combo; }
    QTreeView *listView() const { return m_view; }

Q_SIGNALS:
    void Click();
    void Change();
    void MouseMove(int button, int shift, int x, int y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onEditText(const QString &text);
    void onActivated(int row);
    void fitPopup(bool toRows = false);
    void widenOpenList();
    void showStart();
    bool pressOnArrow(QObject *watched, QMouseEvent *press);

    QComboBox *m_combo;
    QTreeView *m_view;
    QStandardItemModel *m_model;
    ColumnRows m_rows;
    QList<int> m_widths;
    int m_listIndex = -1;
    bool m_updating = false;
};

class ColumnModel;

// The multi-column list box over the same rows: column headers, an alignment per column,
// one current row and, when allowed, several selected rows. SelChange comes when another row
// becomes current, by the user or by code; refilling drops the selection.
class ColumnList : public QWidget
{
    Q_OBJECT
public:
    explicit ColumnList(QWidget *parent = nullptr);

    int ListCount() const;
    int ListIndex() const;
    void setListIndex(int row);
    QString Text() const; // column 0 of the current row

    QString ColumnText(int row, int column) const;
    void setColumnText(int row, int column, const QString &text);
    int Columns() const;
    void setColumns(int n);
    int ColumnWidth(int column) const;
    void setColumnWidth(int column, int width);
    QString ColumnHeaderText(int column) const;
    void setColumnHeaderText(int column, const QString &text);
    bool ColumnHeaders() const;
    void setColumnHeaders(bool shown);
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter for every cell of the column.
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment ColumnAlignment(int column) const;

    void AddItem(const QString &text, int row = -1);
    // A row with all its cells at once: what fills a list of thousands of rows quickly.
    void AddRow(const QStringList &cells);
    void Clear();
    int Search(int start, int exact, const QString &text) const;

    bool MultiSelect() const;
    void setMultiSelect(bool on);
    bool Selected(int row) const;
    void setSelected(int row, bool selected);
    // Selects these rows of a multi-select list besides those selected already (one change of
    // the selection, so that thousands of rows stay quick) and brings the first selected row
    // into view; deselects every row.
    void selectRows(const std::vector<int> &rows);
    void deselectAll();
    // Scrolls the first selected row to the top of the view, unless it shows whole already.
    void showFirstSelected();

    QTreeView *view() const { return m_view; }

Q_SIGNALS:
    void DblClick();
    void SelChange(int row);
    void MouseMove(int button, int shift, int x, int y);
    void KeyPress(int keyAscii);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onCurrentChanged();
    void applyWidths();

    QTreeView *m_view;
    ColumnModel *m_model;
    ColumnRows m_rows;
    QList<int> m_widths;
    int m_current = -1;
};

} // namespace ui
