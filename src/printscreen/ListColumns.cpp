#include "printscreen/ListColumns.h"

#include "platform/ui/DropDown.h"

#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace ListColumns
{

int WidestText(const QFont &font, const std::vector<QString> &texts)
{
    // Thousands of rows are too many to lay out one by one: each text is first estimated from
    // the advances of its characters, then the few that could be the widest are measured whole
    // (kerning moves a text's width by far less than the margin taken here).
    const QFontMetricsF fm(font);
    constexpr char16_t kTable = 0x250; // Latin letters with their accents
    std::vector<qreal> table(kTable, -1);
    QHash<char16_t, qreal> others;
    const auto advance = [&](QChar c) {
        const char16_t u = c.unicode();
        if (u < kTable) {
            if (table[u] < 0)
                table[u] = fm.horizontalAdvance(c);
            return table[u];
        }
        auto it = others.constFind(u);
        if (it == others.constEnd())
            it = others.insert(u, fm.horizontalAdvance(c));
        return *it;
    };
    std::vector<qreal> estimates(texts.size(), 0);
    qreal best = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        qreal e = 0;
        for (const QChar c : texts[i]) {
            if (c.isSurrogate()) {
                e = fm.horizontalAdvance(texts[i]);
                break;
            }
            e += advance(c);
        }
        estimates[i] = e;
        best = std::max(best, e);
    }
    QHash<QString, qreal> measured;
    qreal widest = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (estimates[i] < best * 0.98 - 1 || measured.contains(texts[i]))
            continue;
        const qreal w = fm.horizontalAdvance(texts[i]);
        measured.insert(texts[i], w);
        widest = std::max(widest, w);
    }
    return int(std::ceil(widest));
}

namespace
{
// The width a section of the header needs for its heading in the font, as the header sizes a
// section to its contents.
int headingWidth(const QHeaderView *header, int section, const QFont &font)
{
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.fontMetrics = QFontMetrics(font);
    opt.section = section;
    opt.orientation = Qt::Horizontal;
    opt.text = header->model()->headerData(section, Qt::Horizontal).toString();
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width();
}
} // namespace

void Fit(ui::ColumnList *list, const std::vector<int> &designed, const std::vector<std::vector<QString>> &texts,
         int nameColumn)
{
    QTreeView *view = list->view();
    QHeaderView *header = view->header();
    const int columns = std::min({int(designed.size()), int(texts.size()), list->Columns()});
    // A cell's text stands inside the focus frame's margin and one pixel more, on each side.
    const int cellMargin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const QFont font = list->font();
    // Room for the scroll bar is kept whether it shows or not, so the columns stay where they
    // are as the list grows.
    const int room = view->width() - 2 * view->frameWidth() - view->verticalScrollBar()->sizeHint().width();
    const bool named = nameColumn >= 0 && nameColumn < columns && designed[nameColumn] > 0;

    std::vector<int> heading(columns, 0), need(columns, 0);
    for (int c = 0; c < columns; ++c) {
        if (designed[c] <= 0)
            continue;
        heading[c] = headingWidth(header, c, font);
        need[c] = std::max(heading[c], WidestText(font, texts[c]) + cellMargin);
    }
    // Every column but the names' as wide as its texts need, the designed width where there is
    // room; the names take what is left, and a longer name ends in "…".
    std::vector<int> widths = need;
    const auto others = [&] {
        int total = 0;
        for (int c = 0; c < columns; ++c)
            if (c != nameColumn || !named)
                total += widths[c];
        return total;
    };
    if (named) {
        int spare = room - others() - need[nameColumn];
        for (int c = 0; c < columns && spare > 0; ++c) {
            if (c == nameColumn || designed[c] <= 0)
                continue;
            const int grow = std::clamp(designed[c] - widths[c], 0, spare);
            widths[c] += grow;
            spare -= grow;
        }
        widths[nameColumn] = std::max(heading[nameColumn], room - others());
    }
    for (int c = 0; c < columns; ++c)
        list->setColumnWidth(c, designed[c] > 0 ? widths[c] : 0);
}

} // namespace ListColumns
