#pragma once

#include "platform/db/Value.h"
#include "platform/print/PrinterBackend.h"

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace db
{
class Recordset;
}

namespace report
{

class ReportDocument;
class Section;

// One thing a band shows. Boxes are in points from the band's top-left corner.
struct Item {
    enum class Kind {
        Text,       // the text as given, unless a format hook sets another
        Field,      // the value of the column named by text in the current row
        Picture,    // a picture set by a format hook; none shows nothing
        Line,       // a rule along the top of the box
        PageNumber, // text with %1 for the page and %2 for the page count
    };
    Kind kind = Kind::Text;
    QString name;
    QRectF box;
    QString text;
    print::Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    // A wrapped text breaks into as many lines as it needs, between words where it can: its
    // band grows to hold it and the items below it in its column move down by as much. A
    // single-line text shows line breaks as blanks and is cut with an ellipsis where it does
    // not fit its box. Page footers keep their height, so their texts are single-line.
    bool wrap = false;
    // A single-line text too long for its box may instead take up to this many lines of the
    // box, between words where it can, and where even those are too few a face stepped down
    // in half points to minSize; only a text too long for that ends in an ellipsis. For bands
    // without wrapped texts, whose height stays.
    int fitLines = 1;
    double minSize = 0;
    QColor color = Qt::black;

    bool wraps() const { return wrap && (kind == Kind::Text || kind == Kind::Field); }
};

// A horizontal strip of the page. Report header: once at the top of the first page; page
// header: at the top of every page; detail: once per row; report footer: after the last row;
// page footer: at the bottom of every page. A band is as tall as its height or its tallest
// wrapped text. A detail or report footer that does not fit the rest of a page starts the
// next one; only one taller than a whole page goes on over the pages after it, its lines
// whole.
struct Band {
    enum class Kind { ReportHeader, PageHeader, Detail, ReportFooter, PageFooter };
    Kind kind = Kind::Detail;
    QString name;
    double height = 0; // points
    std::vector<Item> items;
    // Every second detail row gets this background (none when invalid).
    QColor alternateFill;
    // Runs every time the band is formatted, before its items take their texts.
    std::function<void(Section &)> format;
};

struct PageSetup {
    QPageSize::PageSizeId size = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{36, 36, 36, 36}; // points
    QPageLayout layout() const;
    // The area inside the margins, points.
    QSizeF body() const;
};

// A report layout: its page, its bands and where its rows come from (a query of a data file).
// Producing it reads the rows into memory, runs the format hooks and paginates.
class Report
{
public:
    Report();
    virtual ~Report();

    PageSetup page;
    QString title; // the document's name on a printer

    // The data file and the statement whose rows the report shows.
    void setDataLocation(const QString &dataFile) { m_dataFile = dataFile; }
    const QString &dataLocation() const { return m_dataFile; }
    void setQuery(const QString &sql) { m_query = sql; }
    const QString &query() const { return m_query; }

    Band &addBand(Band band);
    const std::vector<Band> &bands() const { return m_bands; }
    Band *band(const QString &name);

    // Reads the rows afresh from the data file. Throws db::Error when it cannot be read.
    std::shared_ptr<ReportDocument> produce();
    // The same from rows already read (tests, benchmarks).
    std::shared_ptr<ReportDocument> produce(const db::Recordset &rows);

protected:
    // Around every production: a layout sets up and releases what its hooks share.
    virtual void beginProduce() {}
    virtual void endProduce() {}
    // What a produced report holds, for the name of its printout (print::PrintoutName); asked
    // once its bands are formatted. The title unless a layout says more.
    virtual QString documentName() const { return title; }

private:
    QString m_dataFile;
    QString m_query;
    std::vector<Band> m_bands;
};

// What a format hook sees of the band being formatted.
class Section
{
public:
    const QString &name() const;
    // The current row's value of a column: in headers the first row still to come, in
    // footers the last row placed. Null without rows or without such a column.
    db::Value field(const QString &column) const;
    // Index of the current row, -1 outside the detail rows.
    int row() const { return m_row; }
    int rowCount() const;
    // The sum of a column over all rows, as numbers.
    double sum(const QString &column) const;
    // The number of rows whose column holds that text.
    int countOf(const QString &column, const QString &text) const;

    void setText(const QString &item, const QString &text);
    void setPicture(const QString &item, const QImage &picture);

    // Made by the engine for each band it formats.
    Section(const Band &band, db::Recordset &rows, int row, int contextRow, std::vector<QString> &texts,
            std::vector<QImage> &pictures);

private:
    int itemIndex(const QString &item) const;
    // Each row's value of a column; nothing without rows or without such a column.
    void forEach(const QString &column, const std::function<void(const db::Value &)> &use) const;

    const Band &m_band;
    db::Recordset &m_rows;
    int m_row;
    int m_contextRow;
    std::vector<QString> &m_texts;
    std::vector<QImage> &m_pictures;
};

} // namespace report
