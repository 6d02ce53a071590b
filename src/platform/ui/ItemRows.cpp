#include "platform/ui/ItemRows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QHelpEvent>
#include <QListView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

#include <algorithm>

namespace ui
{

int RowHeight(const QFont &font)
{
    static QHash<QString, int> heights;
    const QString key = font.key();
    if (const auto it = heights.constFind(key); it != heights.constEnd())
        return *it;
    // The accents and descenders as the face draws them (its outlines' boxes miss a row of
    // shading now and then): capitals with their accents, cedillas and ogoneks, and the
    // letters that reach lowest.
    const QString text = QString::fromUtf8("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝŸŠŽĆČĘŁŃŚŹŻgjpqyçşţ,;");
    const QFontMetrics fm(font);
    QImage ink(fm.horizontalAdvance(text) + 8, 4 * fm.height(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    const int baseline = 2 * fm.height();
    {
        QPainter p(&ink);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(4, baseline, text);
    }
    int top = baseline, bottom = baseline;
    for (int y = 0; y < ink.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(ink.constScanLine(y));
        for (int x = 0; x < ink.width(); ++x)
            if (qAlpha(line[x]) > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                break;
            }
    }
    const int over = std::max(0, baseline - top - fm.ascent());
    const int under = std::max(0, bottom + 1 - baseline - fm.descent());
    // Two pixels more each side: the views place the line by the face's fractional ascent, a
    // pixel off its rounded one, and no ink should touch the row's edge or the next row.
    const int height = fm.height() + 2 * (std::max(over, under) + 2);
    heights.insert(key, height);
    return height;
}

ItemRows::ItemRows(QAbstractItemView *view) : QStyledItemDelegate(view), m_view(view) {}

QSize ItemRows::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_height < 0 || option.font != m_font) {
        m_font = option.font;
        m_height = RowHeight(m_font);
    }
    size.setHeight(std::max(size.height(), m_height));
    if (qobject_cast<QListView *>(m_view) && !static_cast<QListView *>(m_view)->isWrapping()) {
        // Room kept for the scroll bar that may come, so the entries never run past the list.
        int room = m_view->viewport()->width();
        if (!m_view->verticalScrollBar()->isVisible())
            room -= m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
        // Entries of one size are as wide as the list, whatever their texts.
        const bool uniform = static_cast<QListView *>(m_view)->uniformItemSizes();
        size.setWidth(std::max(1, uniform ? room : std::min(size.width(), room)));
    }
    return size;
}

bool ItemRows::isCut(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (opt.text.isEmpty())
        return false;
    const QWidget *widget = opt.widget ? opt.widget : m_view;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return QFontMetrics(opt.font).horizontalAdvance(opt.text) > text.width() - 2 * margin;
}

bool ItemRows::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                         const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid() || index.data(Qt::ToolTipRole).isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    if (!isCut(option, index)) {
        QToolTip::showText(event->globalPos(), QString());
        event->ignore();
        return false;
    }
    // The blanks a list puts before its texts say nothing in the tip.
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString().trimmed(), view->viewport(),
                       option.rect);
    event->accept();
    return true;
}

void ShowRowsWhole(QAbstractItemView *view)
{
    view->setItemDelegate(new ItemRows(view));
    view->setTextElideMode(Qt::ElideRight);
    if (auto *table = qobject_cast<QTableView *>(view)) {
        table->verticalHeader()->setMinimumSectionSize(0);
        table->verticalHeader()->setDefaultSectionSize(RowHeight(*table));
    }
}

int RowHeight(const QTableView &table)
{
    // A table's grid line takes the last pixel of each row.
    return RowHeight(table.font()) + (table.showGrid() ? 1 : 0);
}

} // namespace ui
