#pragma once

#include "platform/report/Report.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace report
{

class FontCache;

// A produced report: its pages with every band placed and every text and picture settled.
// It keeps what it showed when it was produced, whatever the data file does afterwards.
// The same drawing serves the preview, the printer and PDF files.
class ReportDocument
{
public:
    // Where an item of a band stands on a page once the texts above it grew.
    struct Cell {
        double dy = 0;     // points added to the item's designed top
        bool shown = true; // false where a band goes on over pages and the item is on another
        // Wrapped texts: the lines on this page, the first one's top (points from the band's
        // top on this page) and the line height.
        QStringList lines;
        double linesTop = 0;
        double lineHeight = 0;
        // A text fitted into its box (Item::fitLines): its lines as above, at this face size;
        // 0 where the item is drawn as designed.
        double fontSize = 0;
    };
    struct PlacedBand {
        int band = 0;      // index into the bands
        double top = 0;    // points from the top of the page's body
        double height = 0; // on this page
        int row = -1;
        std::vector<QString> texts;   // one per item of the band
        std::vector<QImage> pictures; // one per item when the band has pictures, else empty
        std::vector<Cell> cells;      // one per item when the band has wrapped texts, else empty
    };
    struct Page {
        std::vector<PlacedBand> bands;
    };

    ReportDocument(PageSetup page, std::shared_ptr<const std::vector<Band>> bands, QString title);

    const PageSetup &pageSetup() const { return m_page; }
    const QString &title() const { return m_title; }
    // What it holds ("Phone List - Wedding"): its printout's file name and title.
    const QString &documentName() const { return m_documentName; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const std::vector<Page> &pages() const { return m_pages; }
    int rowCount() const { return m_rowCount; }

    // Draws pages first to last (counted from 0; -1: to the end) on a device whose page
    // layout is already the report's; the painter is active on that device. A new page is
    // begun on the device before every page after the first drawn.
    void paint(QPainter &painter, QPagedPaintDevice &device, int first = 0, int last = -1) const;
    // A whole document: begins a painter on the device, draws every page, ends it. False when
    // the device would not take it.
    bool render(QPagedPaintDevice &device) const;
    // Writes the report as a PDF file.
    bool writePdf(const QString &file) const;

private:
    friend class Report;
    void drawPage(QPainter &painter, const Page &page, int number, double dpi, FontCache &fonts) const;
    void paintPages(QPainter &painter, QPagedPaintDevice &device, int first, int last, bool letWindowsRepaint) const;

    PageSetup m_page;
    std::shared_ptr<const std::vector<Band>> m_bands;
    QString m_title;
    QString m_documentName;
    std::vector<Page> m_pages;
    int m_rowCount = 0;
};

// Prints a produced report on the printer object's device: the default printer, or a PDF
// file in the printouts folder when no printer is installed. Throws print::PrintError when it
// could not be printed.
void PrintDocument(const ReportDocument &document);

} // namespace report
