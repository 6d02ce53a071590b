#include "printscreen/ListColumns.h"

#include "platform/ui/DropDown.h"

#include <QEvent>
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

// What a list's columns were fitted with, kept with the list so that its widths follow the
// list's width and face, and a double-click on a divider fits that column to its texts.
class Fitter : public QObject
{
public:
    Fitter(ui::ColumnList *list) : QObject(list), m_list(list)
    {
        setObjectName(QStringLiteral("ListColumnsFitter"));
        QTreeView *view = list->view();
        view->installEventFilter(this);
        QHeaderView *header = view->header();
        header->setSectionResizeMode(QHeaderView::Interactive);
        // The view fits a column to the rows it shows; here it is fitted to all of them.
        QObject::disconnect(header, &QHeaderView::sectionHandleDoubleClicked, view, nullptr);
        QObject::connect(header, &QHeaderView::sectionHandleDoubleClicked, this,
                         [this](int column) { fitToTexts(column); });
    }

    void set(const std::vector<int> &designed, const std::vector<std::vector<QString>> &texts, int nameColumn,
             int cityColumn)
    {
        m_designed = designed;
        m_texts = texts;
        m_name = nameColumn;
        m_city = cityColumn;
        apply();
    }

    void apply()
    {
        QTreeView *view = m_list->view();
        m_width = view->width();
        const int columns = std::min({int(m_designed.size()), int(m_texts.size()), m_list->Columns()});
        std::vector<int> widths(columns, 0);
        // Room for the scroll bar is kept whether it shows or not, so the columns stay where
        // they are as the list grows.
        const int room = view->width() - 2 * view->frameWidth() - view->verticalScrollBar()->sizeHint().width();
        const bool named = m_name >= 0 && m_name < columns && m_designed[m_name] > 0;
        int others = 0;
        for (int c = 0; c < columns; ++c) {
            if (m_designed[c] <= 0 || (named && c == m_name))
                continue;
            widths[c] = need(c);
            // The city what it needs, up to its share; a longer one ends in "…".
            if (c == m_city)
                widths[c] = std::min(widths[c], std::max(heading(c), int(room * kCityShare)));
            others += widths[c];
        }
        if (named)
            widths[m_name] = std::max(heading(m_name), room - others);
        for (int c = 0; c < columns; ++c)
            m_list->setColumnWidth(c, m_designed[c] > 0 ? widths[c] : 0);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_list->view() &&
            ((event->type() == QEvent::Resize && m_list->view()->width() != m_width) ||
             event->type() == QEvent::FontChange))
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    int heading(int c) const { return headingWidth(m_list->view()->header(), c, m_list->font()); }
    int need(int c) const
    {
        const QTreeView *view = m_list->view();
        // A cell's text stands inside the focus frame's margin and one pixel more, on each side.
        const int cellMargin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        return std::max(heading(c), WidestText(m_list->font(), m_texts[c]) + cellMargin);
    }
    void fitToTexts(int c)
    {
        if (c >= 0 && c < int(m_texts.size()) && c < int(m_designed.size()) && m_designed[c] > 0)
            m_list->setColumnWidth(c, need(c));
    }

    ui::ColumnList *m_list;
    std::vector<int> m_designed;
    std::vector<std::vector<QString>> m_texts;
    int m_name = -1;
    int m_city = -1;
    int m_width = -1;
};
} // namespace

void Fit(ui::ColumnList *list, const std::vector<int> &designed, const std::vector<std::vector<QString>> &texts,
         int nameColumn, int cityColumn)
{
    auto *fitter = list->findChild<Fitter *>(QStringLiteral("ListColumnsFitter"), Qt::FindDirectChildrenOnly);
    if (!fitter)
        fitter = new Fitter(list);
    fitter->set(designed, texts, nameColumn, cityColumn);
}

} // namespace ListColumns
