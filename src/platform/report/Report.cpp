#include "platform/report/Report.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/print/FontMetrics.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/LongText.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <deque>
#include <limits>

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

// Texts measured in points, alike for every device: fonts taken at a fine resolution.
class TextMeasure
{
public:
    static constexpr double kDpi = 1200.0;

    double lineHeight(const print::Font &font) { return metrics(font).lineSpacing() * 72.0 / kDpi; }

    // The number of lines of a text broken to a width in points: at its own line breaks, then
    // between words, and inside a word longer than the width; an empty text has none. The
    // lines are given only where there are more than one.
    int lineCount(const QString &text, const print::Font &font, double width, QStringList &lines)
    {
        if (text.isEmpty())
            return 0;
        const double widthPx = width * kDpi / 72.0;
        if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) &&
            ui::AdvanceUpTo(metrics(font), text, widthPx) <= widthPx)
            return 1;
        QString plain = text;
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        plain.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QChar::LineSeparator);
        plain = ui::BreakableRuns(plain);
        QTextLayout layout(plain, fontFor(font));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList out;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            QString part = plain.mid(line.textStart(), line.textLength()).remove(ui::kRunBreak);
            while (!part.isEmpty() && (part.back() == QChar::LineSeparator || part.back().isSpace()))
                part.chop(1);
            out << part;
        }
        layout.endLayout();
        const int count = int(out.size());
        if (count > 1)
            lines = std::move(out);
        return count;
    }

    // A one-line text fitted into an item's box (Item::fitLines): its lines, face size and line
    // height. False when it fits one line at the item's own face.
    struct Fitted {
        QStringList lines;
        double size = 0;
        double lineHeight = 0;
    };
    bool fit(const QString &text, const Item &item, Fitted &out)
    {
        QString plain = text;
        for (QChar &c : plain)
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
                c = QLatin1Char(' ');
        const double widthPx = item.box.width() * kDpi / 72.0;
        print::Font face = item.font;
        if (plain.isEmpty() || ui::AdvanceUpTo(metrics(face), plain, widthPx) <= widthPx)
            return false;
        const double smallest = item.minSize > 0 ? std::min(item.minSize, face.size) : face.size;
        for (double size = face.size;; size = std::max(smallest, size - 0.5)) {
            face.size = size;
            const double height = lineHeight(face);
            const int room = std::clamp(int((item.box.height() + 0.01) / height), 1, item.fitLines);
            // Only a start that takes more lines than the box holds is broken (blanks hanging
            // at the lines' ends aside), and no more of its lines than one past the box's.
            const QString start = ui::StartWiderThan(metrics(face), plain, (room + 2) * widthPx);
            std::vector<std::pair<int, int>> ranges = breakLines(start, face, widthPx, room + 1);
            if (int(ranges.size()) <= room || size <= smallest) {
                out.lines.clear();
                for (int i = 0; i < int(ranges.size()) && i < room; ++i)
                    out.lines << plain.mid(ranges[i].first, ranges[i].second).trimmed();
                if (int(ranges.size()) > room)
                    // Too long even so: the last line takes the rest, cut.
                    out.lines.back() = ui::ElidedRight(
                        metrics(face), plain.mid(ranges[std::size_t(room - 1)].first).trimmed(), widthPx);
                out.size = size;
                out.lineHeight = height;
                return true;
            }
        }
    }

private:
    // Where the first `most` lines of a text broken to a width start and how long they are.
    std::vector<std::pair<int, int>> breakLines(const QString &text, const print::Font &font, double widthPx,
                                                int most)
    {
        QTextLayout layout(text, fontFor(font));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<std::pair<int, int>> out;
        for (QTextLine line = layout.createLine(); line.isValid() && int(out.size()) < most;
             line = layout.createLine()) {
            line.setLineWidth(widthPx);
            out.emplace_back(line.textStart(), line.textLength());
        }
        layout.endLayout();
        return out;
    }

    struct Entry {
        print::Font font;
        QFont qfont;
        QFontMetricsF metrics;
    };
    const Entry &entry(const print::Font &font)
    {
        for (const Entry &e : m_fonts)
            if (e.font == font)
                return e;
        const QFont f = print::toQFont(font, kDpi);
        m_fonts.push_back({font, f, QFontMetricsF(f)});
        return m_fonts.back();
    }
    const QFontMetricsF &metrics(const print::Font &font) { return entry(font).metrics; }
    const QFont &fontFor(const print::Font &font) { return entry(font).qfont; }

    std::deque<Entry> m_fonts;
};

// What stays the same from row to row of a band: its items top to bottom, and for each the
// items above it in its column, which move it down when they grow.
struct BandShape {
    std::vector<std::size_t> order;
    std::vector<std::vector<std::size_t>> above;
    double bottomPad = 0; // below the lowest item
    bool wraps = false;   // it has wrapped texts and grows with them

    explicit BandShape(const Band &band)
    {
        const std::size_t n = band.items.size();
        for (std::size_t k = 0; k < n; ++k)
            order.push_back(k);
        std::stable_sort(order.begin(), order.end(), [&band](std::size_t a, std::size_t b) {
            return band.items[a].box.top() < band.items[b].box.top();
        });
        above.resize(n);
        double lowest = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const QRectF &box = band.items[k].box;
            lowest = std::max(lowest, box.bottom());
            wraps = wraps || band.items[k].wraps();
            for (std::size_t j = 0; j < n; ++j) {
                const QRectF &over = band.items[j].box;
                if (j != k && over.bottom() <= box.top() + 0.01 && over.top() < box.top() &&
                    over.left() < box.right() && box.left() < over.right())
                    above[k].push_back(j);
            }
        }
        bottomPad = std::max(0.0, band.height - lowest);
        wraps = wraps && band.kind != Band::Kind::PageFooter;
    }
};

// A band's texts grown for one row: each item's cell and the band's height. As designed when
// every text fits one line of its box; the cells then are not kept.
struct Growth {
    std::vector<ReportDocument::Cell> cells;
    std::vector<double> grow;
    std::vector<int> lines;
    double height = 0;
    bool asDesigned = true;
};

// Reuses the growth's room from row to row.
void Grow(const Band &band, const BandShape &shape, const std::vector<QString> &texts, TextMeasure &measure,
          Growth &g)
{
    const std::size_t n = band.items.size();
    g.cells.assign(n, {});
    g.grow.assign(n, 0.0);
    g.lines.assign(n, 0);
    g.height = band.height;
    g.asDesigned = true;
    for (std::size_t k : shape.order) {
        const Item &item = band.items[k];
        ReportDocument::Cell &cell = g.cells[k];
        // Moved down by the most that an item above it in its column moved and grew.
        for (std::size_t j : shape.above[k])
            cell.dy = std::max(cell.dy, g.cells[j].dy + g.grow[j]);
        if (item.wraps()) {
            const int count = measure.lineCount(texts[k], item.font, item.box.width(), cell.lines);
            g.lines[k] = count;
            cell.lineHeight = measure.lineHeight(item.font);
            const double needed = count * cell.lineHeight;
            const double h = item.box.height();
            double offset = 0;
            if (needed <= h) {
                if (item.align & Qt::AlignVCenter)
                    offset = (h - needed) / 2;
                else if (item.align & Qt::AlignBottom)
                    offset = h - needed;
            } else {
                // The first line stays where a single line stands; the rest go below.
                const double pad =
                    (item.align & Qt::AlignVCenter) ? std::max(0.0, (h - cell.lineHeight) / 2) : 0.0;
                offset = pad;
                g.grow[k] = 2 * pad + needed - h;
            }
            cell.linesTop = item.box.top() + cell.dy + offset;
            g.asDesigned = g.asDesigned && count <= 1;
        }
        g.asDesigned = g.asDesigned && cell.dy == 0;
        g.height = std::max(g.height, item.box.bottom() + cell.dy + g.grow[k] + shape.bottomPad);
    }
    g.asDesigned = g.asDesigned && g.height <= band.height;
    if (g.asDesigned)
        return;
    // The texts of one line are kept as lines too, so a band that goes on over pages has them.
    for (std::size_t k = 0; k < n; ++k)
        if (g.lines[k] == 1) {
            QString line = texts[k];
            for (QChar &c : line)
                if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
                    c = QLatin1Char(' ');
            g.cells[k].lines = {line};
        }
}

// A piece of a grown band that a page break may not cut: one line of a wrapped text, or an
// item that does not wrap.
struct Piece {
    std::size_t item;
    int line; // -1: the whole item
    double top, height;
};

std::vector<Piece> Pieces(const Band &band, const std::vector<ReportDocument::Cell> &cells)
{
    std::vector<Piece> pieces;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Item &item = band.items[k];
        const ReportDocument::Cell &c = cells[k];
        if (item.wraps()) {
            for (int i = 0; i < c.lines.size(); ++i)
                pieces.push_back({k, i, c.linesTop + i * c.lineHeight, c.lineHeight});
        } else {
            pieces.push_back({k, -1, item.box.top() + c.dy, item.box.height()});
        }
    }
    return pieces;
}

// Lays the bands out on pages, formatting each band as it is placed.
class Paginator
{
public:
    Paginator(const std::vector<Band> &bands, db::Recordset &rows, std::vector<ReportDocument::Page> &pages,
              double bodyHeight)
        : m_bands(bands), m_rows(rows), m_pages(pages), m_bodyHeight(bodyHeight)
    {
        for (const Band &b : bands) {
            if (b.kind == Band::Kind::PageFooter)
                m_footerHeight += b.height;
            m_shapes.emplace_back(b);
        }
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
    double room() const { return m_bodyHeight - m_footerHeight - m_y; }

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
            ReportDocument::PlacedBand placed = format(int(i), row);
            const bool wraps = m_shapes[i].wraps;
            if (wraps) {
                Grow(m_bands[i], m_shapes[i], placed.texts, m_measure, m_growth);
                placed.height = m_growth.height;
            }
            // A band that does not fit goes to the next page, unless the page holds nothing of
            // the body yet.
            if (placed.height > room() && m_placedOnPage > 0) {
                endPage();
                beginPage(false);
            }
            if (wraps && !m_growth.asDesigned)
                placed.cells = m_growth.cells;
            // A grown band taller than the page's room goes on over the next pages; one taller
            // as designed is cut rather than repeated forever.
            if (placed.height > room() && !placed.cells.empty())
                addOverPages(std::move(placed));
            else
                add(std::move(placed));
            ++m_placedOnPage;
        }
    }

    // A band taller than the room left on an empty page: on this page what fits whole, the
    // rest on the next pages, each beginning with its page headers.
    void addOverPages(ReportDocument::PlacedBand whole)
    {
        const Band &band = m_bands[std::size_t(whole.band)];
        const std::vector<Piece> pieces = Pieces(band, whole.cells);
        std::vector<bool> done(pieces.size(), false);
        std::size_t left = pieces.size();
        double start = 0;
        for (;;) {
            const double end = start + room();
            ReportDocument::PlacedBand part = whole;
            for (ReportDocument::Cell &c : part.cells) {
                c.lines.clear();
                c.shown = false;
            }
            // What fits whole on this page; on a page where nothing does, the topmost piece
            // shows all the same, so every page moves on.
            std::vector<std::size_t> here;
            std::size_t topmost = pieces.size();
            for (std::size_t p = 0; p < pieces.size(); ++p) {
                if (done[p])
                    continue;
                if (pieces[p].top + pieces[p].height <= end + 0.01)
                    here.push_back(p);
                if (topmost == pieces.size() || pieces[p].top < pieces[topmost].top)
                    topmost = p;
            }
            if (here.empty())
                here.push_back(topmost);
            std::vector<bool> begun(part.cells.size(), false);
            for (std::size_t p : here) {
                done[p] = true;
                --left;
                const Piece &piece = pieces[p];
                ReportDocument::Cell &c = part.cells[piece.item];
                c.shown = true;
                if (piece.line < 0) {
                    c.dy = whole.cells[piece.item].dy - start;
                    continue;
                }
                if (!begun[piece.item]) {
                    begun[piece.item] = true;
                    c.linesTop = piece.top - start;
                }
                c.lines << whole.cells[piece.item].lines[piece.line];
            }
            if (left == 0) {
                part.height = whole.height - start;
                add(std::move(part));
                return;
            }
            part.height = room();
            add(std::move(part));
            endPage();
            beginPage(false);
            start = std::numeric_limits<double>::max();
            for (std::size_t p = 0; p < pieces.size(); ++p)
                if (!done[p])
                    start = std::min(start, pieces[p].top);
        }
    }

    // The texts that take more lines or a smaller face to fit their boxes, in bands that keep
    // their height.
    void fitTexts(ReportDocument::PlacedBand &placed)
    {
        const Band &band = m_bands[std::size_t(placed.band)];
        if (m_shapes[std::size_t(placed.band)].wraps)
            return;
        for (std::size_t k = 0; k < band.items.size(); ++k) {
            const Item &item = band.items[k];
            if (item.fitLines <= 1 || (item.kind != Item::Kind::Text && item.kind != Item::Kind::Field))
                continue;
            TextMeasure::Fitted fitted;
            if (!m_measure.fit(placed.texts[k], item, fitted))
                continue;
            if (placed.cells.empty())
                placed.cells.assign(band.items.size(), {});
            ReportDocument::Cell &cell = placed.cells[k];
            const double needed = fitted.lines.size() * fitted.lineHeight;
            const double h = item.box.height();
            double offset = 0;
            if (item.align & Qt::AlignVCenter)
                offset = std::max(0.0, (h - needed) / 2);
            else if (item.align & Qt::AlignBottom)
                offset = std::max(0.0, h - needed);
            cell.lines = std::move(fitted.lines);
            cell.fontSize = fitted.size;
            cell.lineHeight = fitted.lineHeight;
            cell.linesTop = item.box.top() + cell.dy + offset;
        }
    }

    // Puts the band at the current place of the page.
    void add(ReportDocument::PlacedBand placed)
    {
        fitTexts(placed);
        placed.top = m_y;
        m_y += placed.height;
        if (placed.row >= 0)
            m_lastPlaced = placed.row;
        m_pages.back().bands.push_back(std::move(placed));
    }

    void place(int index, int row)
    {
        ReportDocument::PlacedBand placed = format(index, row);
        if (m_shapes[std::size_t(index)].wraps) {
            Grow(m_bands[std::size_t(index)], m_shapes[std::size_t(index)], placed.texts, m_measure, m_growth);
            placed.height = m_growth.height;
            if (!m_growth.asDesigned)
                placed.cells = m_growth.cells;
        }
        add(std::move(placed));
    }

    // The band's texts and pictures for the row, its format hook run.
    ReportDocument::PlacedBand format(int index, int row)
    {
        const Band &band = m_bands[std::size_t(index)];
        ReportDocument::PlacedBand placed;
        placed.band = index;
        placed.row = row;
        placed.height = band.height;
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
        return placed;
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
    std::vector<BandShape> m_shapes;
    TextMeasure m_measure;
    Growth m_growth; // of the band being placed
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
    document->m_documentName = documentName();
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
