#pragma once

#include <QFont>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QTableView;

namespace ui
{

// The height a row of one line of item text needs in the font. The views centre a line in its
// row by the face's ascent and descent, and in the faces here the accents above capitals ("Å",
// "Ö") and some descenders reach past them: the row keeps the same room on either side, so
// both stand whole inside it.
int RowHeight(const QFont &font);
// The same for a table's rows in its face, its grid line besides.
int RowHeight(const QTableView &table);

// The delegate of the program's lists, grids and trees: every row at least RowHeight of its
// font, and a text cut at its end (drawn ending in "…") shown whole in a tip while the pointer
// rests on it. In a plain list the entries are no wider than the list, so a long one ends in
// "…" rather than running past the list's edge.
class ItemRows : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ItemRows(QAbstractItemView *view);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Whether the item's text, as drawn in the option's rectangle, is cut.
    bool isCut(const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    QAbstractItemView *m_view;
    mutable QFont m_font;
    mutable int m_height = -1;
};

// Puts the delegate on the view (a table's rows take its height too).
void ShowRowsWhole(QAbstractItemView *view);

} // namespace ui
