#include "platform/ui/ItemRows.h"

#include "platform/ui/LongText.h"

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

namespace
{
// The style lays out an item's whole text for each of its sizes, rectangles and paints; a long
// single line is handed over only as far as `width` pixels show of it (cut with "…" at its end
// as the whole would be).
void BoundText(QStyleOptionViewItem &opt, int width)
{
    if (opt.textElideMode != Qt::ElideRight || opt.features.testFlag(QStyleOptionViewItem::WrapText))
        return;
    const QString start = StartWiderThan(opt.fontMetrics, opt.text, std::max(0, width));
    if (start.size() < opt.text.size() && !start.contains(QLatin1Char('\n')))
        opt.text = start;
}
} // namespace

ItemRows::ItemRows(QAbstractItemView *view) : QStyledItemDelegate(view), m_view(view) {}

QSize ItemRows::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size;
    if (const QVariant hint = index.data(Qt::SizeHintRole); hint.isValid()) {
        size = hint.toSize();
    } else {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // No row is sized for more of its text than its view is wide.
        BoundText(opt, m_view->viewport()->width());
        const QWidget *widget = opt.widget ? opt.widget : m_view;
        QStyle *style = widget ? widget->style() : QApplication::style();
        size = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), widget);
    }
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

void ItemRows::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // A column wider than the list (fitted to a long text, the list scrolled sideways) shows
    // a left-aligned text only as far as the list's right edge.
    int shows = opt.rect.width();
    if (QStyle::visualAlignment(opt.direction, opt.displayAlignment) & Qt::AlignLeft)
        shows = std::clamp(m_view->viewport()->width() - opt.rect.left(), 0, shows);
    BoundText(opt, shows);
    const QWidget *widget = opt.widget ? opt.widget : m_view;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

bool ItemRows::isCut(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (opt.text.isEmpty())
        return false;
    const QString text = opt.text;
    BoundText(opt, opt.rect.width());
    const QWidget *widget = opt.widget ? opt.widget : m_view;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect shown = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const int room = shown.width() - 2 * margin;
    return AdvanceUpTo(opt.fontMetrics, text, room) > room;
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
    QToolTip::showText(event->globalPos(),
                       TipText(index.data(Qt::DisplayRole).toString().trimmed(), view->screen()), view->viewport(),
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
