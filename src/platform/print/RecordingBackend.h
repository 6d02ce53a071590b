#pragma once

#include "platform/print/PrinterBackend.h"

#include <QString>
#include <vector>

namespace print
{

// Keeps every placed text instead of printing it, for tests; can be told to fail.
class RecordingBackend : public PrinterBackend
{
public:
    struct Placed {
        int job = 0;  // documents finished before this one
        int page = 0; // pages of the document before this one
        Orientation orientation = Portrait;
        QString text;
        Font font;
        std::uint32_t color = 0;
        double x = 0; // inches from the top-left corner of the printable area
        double y = 0;
    };
    struct PlacedShape {
        int job = 0;
        int page = 0;
        Shape shape;
    };
    struct Page {
        int job = 0;
        Orientation orientation = Portrait;
    };

    RecordingBackend();

    QString deviceName() const override { return m_name; }
    DeviceCaps capabilities(Orientation orientation) override;
    void beginJob(Orientation firstPage) override;
    void beginPage(Orientation orientation) override;
    void drawText(const QString &text, const Font &font, std::uint32_t color, double x, double y) override;
    void drawShape(const Shape &shape) override;
    // Like a device, a page not ended is kept when the next begins or the document ends.
    void endPage() override;
    void discardPage() override;
    void endJob() override;
    void abortJob() override;

    const std::vector<Placed> &texts() const { return m_texts; }
    const std::vector<PlacedShape> &shapes() const { return m_shapes; }
    // Texts of finished documents only, in order.
    std::vector<Placed> finishedTexts() const;
    // Pages begun and not dropped, in order.
    const std::vector<Page> &pages() const { return m_pages; }
    int discardedPages() const { return m_discarded; }
    int finishedJobs() const { return m_finished; }
    int abortedJobs() const { return m_aborted; }
    void clear();

    void setDeviceName(const QString &name) { m_name = name; }
    // The page reported for portrait; landscape swaps the two directions.
    void setCapabilities(const DeviceCaps &portrait) { m_caps = portrait; }
    // Failures on demand: no device at all, the n-th text placed from now (1 the next), the
    // end of the n-th page from now, the end of the next document.
    void setNoDevice(bool none) { m_noDevice = none; }
    void failAtText(int n) { m_failAt = n; }
    void failAtEndPage(int n) { m_failPageAt = n; }
    void failAtEndJob(bool fail) { m_failEnd = fail; }

private:
    QString m_name = QStringLiteral("Recorder");
    DeviceCaps m_caps;
    std::vector<Placed> m_texts;
    std::vector<PlacedShape> m_shapes;
    std::vector<Page> m_pages;
    int m_job = 0;
    void openPage(Orientation orientation);

    int m_page = 0; // pages of the document kept before the one in progress
    bool m_pageOpen = false;
    std::size_t m_pageTexts = 0; // texts and shapes before the page in progress
    std::size_t m_pageShapes = 0;
    int m_discarded = 0;
    int m_failPageAt = 0;
    int m_finished = 0;
    int m_aborted = 0;
    bool m_open = false;
    bool m_noDevice = false;
    int m_failAt = 0;
    bool m_failEnd = false;
    bool m_endFailing = false;
    std::vector<int> m_abortedJobs;
};

} // namespace print
