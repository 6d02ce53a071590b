#include "platform/report/Report.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"

namespace report
{

QPageLayout PageSetup::layout() const
{
    // The margins are drawn by the report itself, so the device's page starts at the paper's
    // corner and preview, PDF and printer place everything alike.
    return QPageLayout(QPageSize(size), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QSizeF PageSetup::body() const
{
    QSizeF paper = QPageSize(size).size(QPageSize::Point);
    if (orientation == QPageLayout::Landscape)
        paper.transpose();
    return {paper.width() - margins.left() - margins.right(), paper.height() - margins.top() - margins.bottom()};
}

Report::Report() = default;
Report::~Report() = default;

Band &Report::addBand(Band band)
{
    m_bands.push_back(std::move(band));
    return m_bands.back();
}

Band *Report::band(const QString &name)
{
    for (Band &b : m_bands)
        if (b.name == name)
            return &b;
    return nullptr;
}

std::shared_ptr<ReportDocument> Report::produce()
{
    auto connection = db::Connection::open(m_dataFile, true);
    const db::Recordset rows = connection->openSnapshot(m_query);
    connection->close();
    return produce(rows);
}

namespace
{

// Lays the bands out on pages, formatting each band as it is placed.
class Paginator
{
public:
    Paginator(const std::vector<Band> &bands, db::Recordset &rows, std::vector<ReportDocument::Page> &pages,
              double bodyHeight)
        : m_bands(bands), m_rows(rows), m_pages(pages), m_bodyHeight(bodyHeight)
    {
        for (const Band &b : bands)
            if (b.kind == Band::Kind::PageFooter)
                m_footerHeight += b.height;
    }

    void run()
    {
        beginPage(true);
        const int n = m_rows.isOpen() ? m_rows.recordCount() : 0;
        for (int r = 0; r < n; ++r) {
            m_next = r;
            placeKind(Band::Kind::Detail, r);
        }
        placeKind(Band::Kind::ReportFooter, -1);
        endPage();
    }

private:
    void beginPage(bool first)
    {
        m_pages.emplace_back();
        m_y = 0;
        m_placedOnPage = 0;
        if (first)
            for (std::size_t i = 0; i < m_bands.size(); ++i)
                if (m_bands[i].kind == Band::Kind::ReportHeader)
                    place(int(i), -1);
        for (std::size_t i = 0; i < m_bands.size(); ++i)
            if (m_bands[i].kind == Band::Kind::PageHeader)
                place(int(i), -1);
    }

    void endPage()
    {
        m_y = m_bodyHeight - m_footerHeight;
        for (std::size_t i = 0; i < m_bands.size(); ++i)
            if (m_bands[i].kind == Band::Kind::PageFooter)
                place(int(i), -1);
    }

    void placeKind(Band::Kind kind, int row)
    {
        for (std::size_t i = 0; i < m_bands.size(); ++i) {
            if (m_bands[i].kind != kind)
                continue;
            // A band that does not fit goes to the next page, unless the page holds nothing
            // of the body yet (a band taller than a page is cut rather than repeated forever).
            if (m_y + m_bands[i].height > m_bodyHeight - m_footerHeight && m_placedOnPage > 0) {
                endPage();
                beginPage(false);
            }
            place(int(i), row);
            ++m_placedOnPage;
        }
    }

    void place(int index, int row)
    {
        const Band &band = m_bands[std::size_t(index)];
        ReportDocument::PlacedBand placed;
        placed.band = index;
        placed.top = m_y;
        placed.row = row;
        placed.texts.resize(band.items.size());
        bool pictures = false;
        for (const Item &item : band.items)
            pictures = pictures || item.kind == Item::Kind::Picture;
        if (pictures)
            placed.pictures.resize(band.items.size());
        // Outside the detail rows fields read the row next to be placed (headers) or the
        // last one placed (footers).
        const int count = m_rows.isOpen() ? m_rows.recordCount() : 0;
        const bool footer = band.kind == Band::Kind::PageFooter || band.kind == Band::Kind::ReportFooter;
        int context = row;
        if (row < 0 && count > 0)
            context = footer && m_lastPlaced >= 0 ? m_lastPlaced : std::min(m_next, count - 1);
        for (std::size_t k = 0; k < band.items.size(); ++k) {
            const Item &item = band.items[k];
            if (item.kind == Item::Kind::Field)
                placed.texts[k] = fieldText(item.text, context);
            else if (item.kind != Item::Kind::Picture)
                placed.texts[k] = item.text;
        }
        if (band.format) {
            Section section(band, m_rows, row, context, placed.texts, placed.pictures);
            band.format(section);
        }
        m_y += band.height;
        if (row >= 0)
            m_lastPlaced = row;
        m_pages.back().bands.push_back(std::move(placed));
    }

    QString fieldText(const QString &column, int row)
    {
        if (row < 0)
            return {};
        const int index = m_rows.fieldIndex(column);
        if (index < 0)
            return {};
        m_rows.setAbsolutePosition(row);
        return m_rows.field(index).toString();
    }

    const std::vector<Band> &m_bands;
    db::Recordset &m_rows;
    std::vector<ReportDocument::Page> &m_pages;
    double m_bodyHeight;
    double m_footerHeight = 0;
    double m_y = 0;
    int m_placedOnPage = 0;
    int m_next = 0;        // the detail row being placed
    int m_lastPlaced = -1; // the last detail row placed
};

} // namespace

std::shared_ptr<ReportDocument> Report::produce(const db::Recordset &source)
{
    auto bands = std::make_shared<const std::vector<Band>>(m_bands);
    auto document = std::make_shared<ReportDocument>(page, bands, title);
    db::Recordset rows = source.isOpen() ? source.clone() : db::Recordset();
    struct Ends {
        Report *r;
        ~Ends() { r->endProduce(); }
    };
    beginProduce();
    Ends ends{this};
    Paginator(*bands, rows, document->m_pages, page.body().height()).run();
    document->m_rowCount = rows.isOpen() ? rows.recordCount() : 0;
    return document;
}

Section::Section(const Band &band, db::Recordset &rows, int row, int contextRow, std::vector<QString> &texts,
                 std::vector<QImage> &pictures)
    : m_band(band), m_rows(rows), m_row(row), m_contextRow(contextRow), m_texts(texts), m_pictures(pictures)
{
}

const QString &Section::name() const
{
    return m_band.name;
}

db::Value Section::field(const QString &column) const
{
    if (m_contextRow < 0 || !m_rows.isOpen())
        return db::Value::null();
    const int index = m_rows.fieldIndex(column);
    if (index < 0)
        return db::Value::null();
    m_rows.setAbsolutePosition(m_contextRow);
    return m_rows.field(index);
}

int Section::rowCount() const
{
    return m_rows.isOpen() ? m_rows.recordCount() : 0;
}

void Section::forEach(const QString &column, const std::function<void(const db::Value &)> &use) const
{
    if (!m_rows.isOpen())
        return;
    const int index = m_rows.fieldIndex(column);
    if (index < 0)
        return;
    db::Recordset all = m_rows.clone();
    for (int r = 0; r < all.recordCount(); ++r) {
        all.setAbsolutePosition(r);
        use(all.field(index));
    }
}

double Section::sum(const QString &column) const
{
    double total = 0;
    forEach(column, [&total](const db::Value &v) { total += v.toDouble(); });
    return total;
}

int Section::countOf(const QString &column, const QString &text) const
{
    int n = 0;
    forEach(column, [&n, &text](const db::Value &v) { n += v.toString() == text ? 1 : 0; });
    return n;
}

int Section::itemIndex(const QString &item) const
{
    for (std::size_t k = 0; k < m_band.items.size(); ++k)
        if (m_band.items[k].name == item)
            return int(k);
    return -1;
}

void Section::setText(const QString &item, const QString &text)
{
    const int k = itemIndex(item);
    if (k >= 0)
        m_texts[std::size_t(k)] = text;
}

void Section::setPicture(const QString &item, const QImage &picture)
{
    const int k = itemIndex(item);
    if (k >= 0 && std::size_t(k) < m_pictures.size())
        m_pictures[std::size_t(k)] = picture;
}

} // namespace report
