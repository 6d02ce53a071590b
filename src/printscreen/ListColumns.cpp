#include "printscreen/ListColumns.h"

#include "platform/ui/DropDown.h"
#include "platform/ui/Resizer.h"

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

std::vector<qreal> TextAdvances(const QFont &font, const std::vector<QString> &texts)
{
    // Thousands of rows are too many to lay out one by one: each text is estimated from the
    // advances of its characters (kerning moves a text's width by far less than a pixel or two).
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
    }
    return estimates;
}

int WidestText(const QFont &font, const std::vector<QString> &texts)
{
    // The few texts that could be the widest by their estimates are measured whole.
    const std::vector<qreal> estimates = TextAdvances(font, texts);
    const qreal best = estimates.empty() ? 0 : *std::max_element(estimates.begin(), estimates.end());
    const QFontMetricsF fm(font);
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

// The widths of its face a list tries, in hundredths: a substituted face wider than the one
// the list was designed in narrows this far at most, keeping its size.
constexpr int kStretches[] = {100, 97, 94, 91, 88, 86, 84, 82, 80};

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
        // Its widths follow the list's width and face here, the window maximised or not.
        header->setProperty(ui::kFitsItsColumns, true);
        // The view fits a column to the rows it shows; here it is fitted to all of them.
        QObject::disconnect(header, &QHeaderView::sectionHandleDoubleClicked, view, nullptr);
        QObject::connect(header, &QHeaderView::sectionHandleDoubleClicked, this,
                         [this](int column) { fitToTexts(column); });
        // A divider dragged sets its column's width: kept through every refill and new width
        // of the list while the screen is loaded.
        header->viewport()->installEventFilter(this);
        QObject::connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
            if (m_dragging && !m_applying) {
                setByUser(column, width);
                // The list keeps it too, so a width set on another column puts none back.
                m_applying = true;
                m_list->setColumnWidth(column, width);
                m_applying = false;
            }
        });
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
        if (m_applying)
            return;
        m_applying = true;
        QTreeView *view = m_list->view();
        m_width = view->width();
        const int columns = std::min({int(m_designed.size()), int(m_texts.size()), m_list->Columns()});
        // Room for the scroll bar is kept whether it shows or not, so the columns stay where
        // they are as the list grows.
        const int room = view->width() - 2 * view->frameWidth() - view->verticalScrollBar()->sizeHint().width();
        // The marks and the cities whole and all but one name in twenty, in the list's face or
        // as little narrower as that takes; failing that, at the narrowest, the city up to its
        // share and the rest to the names. Once the user has set a width, the face stays.
        QFont face = m_list->font();
        const auto faceAt = [&face](std::size_t step) {
            QFont f = face;
            f.setStretch(kStretches[step] == 100 ? int(QFont::AnyStretch) : kStretches[step]);
            return f;
        };
        const auto reads = [](const Layout &l) { return l.cut * 20 <= l.names; };
        constexpr std::size_t last = std::size(kStretches) - 1;
        Layout chosen;
        if (std::any_of(m_user.begin(), m_user.end(), [](double w) { return w >= 0; })) {
            chosen = layout(face, columns, room, true);
        } else {
            // From the face the list took last, which a refill mostly keeps.
            std::size_t step = std::min(m_step, last);
            chosen = layout(faceAt(step), columns, room, true);
            if (reads(chosen)) {
                while (step > 0) {
                    Layout wider = layout(faceAt(step - 1), columns, room, true);
                    if (!reads(wider))
                        break;
                    chosen = std::move(wider);
                    --step;
                }
            } else {
                while (step < last && !reads(chosen))
                    chosen = layout(faceAt(++step), columns, room, true);
                if (!reads(chosen))
                    chosen = layout(faceAt(step), columns, room, false);
            }
            m_step = step;
            face = faceAt(step);
        }
        if (m_list->font().stretch() != face.stretch())
            m_list->setFont(face);
        for (int c = 0; c < columns; ++c)
            m_list->setColumnWidth(c, m_designed[c] > 0 ? chosen.widths[std::size_t(c)] : 0);
        m_applying = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_list->view()->header()->viewport()) {
            if (event->type() == QEvent::MouseButtonPress)
                m_dragging = true;
            else if (event->type() == QEvent::MouseButtonRelease)
                m_dragging = false;
        }
        if (watched == m_list->view() &&
            ((event->type() == QEvent::Resize && m_list->view()->width() != m_width) ||
             event->type() == QEvent::FontChange))
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    // The columns' widths in a face, and how many of the names they cut.
    struct Layout {
        std::vector<int> widths;
        int cut = 0;
        int names = 0;
    };

    Layout layout(const QFont &face, int columns, int room, bool cityWhole) const
    {
        Layout l;
        l.widths.assign(std::size_t(std::max(columns, 0)), 0);
        const bool named = m_name >= 0 && m_name < columns && m_designed[m_name] > 0;
        int others = 0;
        for (int c = 0; c < columns; ++c) {
            if (m_designed[c] <= 0 || (named && c == m_name))
                continue;
            int &w = l.widths[std::size_t(c)];
            if (const int set = userWidth(c); set >= 0)
                w = set;
            else if (c == m_city && !cityWhole)
                // The city what it needs, up to its share; a longer one ends in "…".
                w = std::min(need(c, face), std::max(heading(c, face), int(room * kCityShare)));
            else
                w = need(c, face);
            others += w;
        }
        if (!named)
            return l;
        int &w = l.widths[std::size_t(m_name)];
        w = userWidth(m_name);
        if (w < 0)
            w = std::max(heading(m_name, face), room - others);
        const std::vector<qreal> advances = TextAdvances(face, m_texts[std::size_t(m_name)]);
        l.names = int(advances.size());
        const int margin = cellMargin();
        for (const qreal a : advances)
            l.cut += a + margin > w;
        return l;
    }

    int heading(int c, const QFont &face) const { return headingWidth(m_list->view()->header(), c, face); }
    int cellMargin() const
    {
        // A cell's text stands inside the focus frame's margin and one pixel more, on each side.
        const QTreeView *view = m_list->view();
        return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    }
    int need(int c, const QFont &face) const
    {
        return std::max(heading(c, face), WidestText(face, m_texts[std::size_t(c)]) + cellMargin());
    }
    void fitToTexts(int c)
    {
        if (c >= 0 && c < int(m_texts.size()) && c < int(m_designed.size()) && m_designed[c] > 0) {
            const int w = need(c, m_list->font());
            m_list->setColumnWidth(c, w);
            setByUser(c, w);
        }
    }
    // A width the user set, in the faces' scale of the window then, so a window maximised or
    // restored since scales it with the rest.
    void setByUser(int c, int width)
    {
        if (c < 0)
            return;
        if (int(m_user.size()) <= c)
            m_user.resize(std::size_t(c) + 1, -1);
        m_user[std::size_t(c)] = width / ui::FaceScale(m_list);
    }
    int userWidth(int c) const
    {
        if (c < 0 || c >= int(m_user.size()) || m_user[std::size_t(c)] < 0)
            return -1;
        return int(std::lround(m_user[std::size_t(c)] * ui::FaceScale(m_list)));
    }

    ui::ColumnList *m_list;
    std::vector<int> m_designed;
    std::vector<std::vector<QString>> m_texts;
    int m_name = -1;
    int m_city = -1;
    int m_width = -1;
    bool m_dragging = false;
    bool m_applying = false;
    std::size_t m_step = 0; // of kStretches, the face taken last
    std::vector<double> m_user; // per column, -1 where the user set none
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
