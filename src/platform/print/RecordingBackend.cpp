/*
 * Keeps what a document would print in vectors instead of printing it, and can fail on demand, so
 * tests can check placed texts, shapes and pages. A job opens with beginJob, which also opens its
 * first page; each later page opens with beginPage. Each page records how many texts and shapes
 * came before it, which lets discardPage roll them back. endPage, endJob and abortJob move the
 * page and job counters that every placed text is stamped with, and finishedTexts filters by them.
 */
#include "platform/print/RecordingBackend.h"

#include <algorithm>

namespace print
{

namespace
{

[[noreturn]] void noDevice()
{
    // Marked as refusing the document, so no page of it is tried.
    throw PrintError(PrintError::NoPrinter, QStringLiteral("No default printer is installed")).refusingDocument();
}

} // namespace

RecordingBackend::RecordingBackend()
{
    // A laser printer's letter page at 600 dpi with a quarter inch it cannot reach.
    m_caps.logPixelsX = m_caps.logPixelsY = 600;
    // 5100 / 600 is 8.5 inches and 6600 / 600 is 11; the printable 4800 by 6300 leaves 150 device
    // units (a quarter inch) on each side.
    m_caps.physicalWidth = 5100;
    m_caps.physicalHeight = 6600;
    m_caps.horzRes = 4800;
    m_caps.vertRes = 6300;
    m_caps.physicalOffsetX = 150;
    m_caps.physicalOffsetY = 150;
}

DeviceCaps RecordingBackend::capabilities(Orientation orientation)
{
    if (m_noDevice)
        noDevice();
    if (orientation != Landscape)
        return m_caps;
    // Landscape swaps each pair, so 5100 by 6600 portrait becomes 6600 by 5100.
    DeviceCaps c = m_caps;
    std::swap(c.logPixelsX, c.logPixelsY);
    std::swap(c.physicalWidth, c.physicalHeight);
    std::swap(c.horzRes, c.vertRes);
    std::swap(c.physicalOffsetX, c.physicalOffsetY);
    return c;
}

void RecordingBackend::beginJob(Orientation firstPage)
{
    if (m_noDevice)
        noDevice();
    m_open = true;
    m_page = 0;
    openPage(firstPage);
}

void RecordingBackend::beginPage(Orientation orientation)
{
    openPage(orientation);
}

void RecordingBackend::openPage(Orientation orientation)
{
    // A page still open when the next one begins is counted as kept.
    if (m_pageOpen)
        ++m_page;
    m_pageOpen = true;
    // Marks where this page's texts and shapes start, for discardPage.
    m_pageTexts = m_texts.size();
    m_pageShapes = m_shapes.size();
    m_pages.push_back({m_job, orientation});
}

void RecordingBackend::drawText(const QString &text, const Font &font, std::uint32_t color, double x,
                                double y)
{
    if (!m_pageOpen)
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("No page in progress"));
    // Counts down: failAtText(1) throws on the next text, and that text is not recorded.
    if (m_failAt > 0 && --m_failAt == 0)
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("The printer is out of paper"));
    m_texts.push_back({m_job, m_page, m_pages.back().orientation, text, font, color, x, y});
}

void RecordingBackend::drawShape(const Shape &shape)
{
    if (!m_pageOpen)
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("No page in progress"));
    m_shapes.push_back({m_job, m_page, shape});
}

void RecordingBackend::endPage()
{
    if (!m_pageOpen)
        return;
    // Throws with the page still open, so discardPage can still drop it.
    if (m_failPageAt > 0 && --m_failPageAt == 0)
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("The printer jammed"));
    m_pageOpen = false;
    ++m_page;
}

void RecordingBackend::discardPage()
{
    if (!m_pageOpen)
        return;
    m_pageOpen = false;
    m_texts.resize(m_pageTexts);
    m_shapes.resize(m_pageShapes);
    // m_page is not advanced, so the next page takes the dropped page's number.
    m_pages.pop_back();
    ++m_discarded;
}

void RecordingBackend::endJob()
{
    if (m_pageOpen) {
        m_pageOpen = false;
        ++m_page;
    }
    m_open = false;
    // The failure happens once; m_endFailing lets abortJob get past its guard even though m_open
    // is already false, so the job is counted as aborted and gets a new number.
    if (m_failEnd) {
        m_failEnd = false;
        m_endFailing = true;
        abortJob();
        m_endFailing = false;
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("The printer went off line"));
    }
    ++m_finished;
    ++m_job;
}

void RecordingBackend::abortJob()
{
    // The document's texts stay visible to the test, marked by the job number that never
    // finished.
    if (!m_open && !m_endFailing)
        return;
    // The aborted job's number is skipped, so later jobs never share it.
    ++m_aborted;
    m_abortedJobs.push_back(m_job);
    ++m_job;
    m_open = false;
    m_pageOpen = false;
}

std::vector<RecordingBackend::Placed> RecordingBackend::finishedTexts() const
{
    std::vector<Placed> out;
    out.reserve(m_texts.size());
    for (const Placed &p : m_texts)
        if (std::find(m_abortedJobs.begin(), m_abortedJobs.end(), p.job) == m_abortedJobs.end() &&
            p.job < m_job)
            out.push_back(p);
    return out;
}

void RecordingBackend::clear()
{
    // Counters for jobs, pages, discards and failures are kept.
    m_texts.clear();
    m_shapes.clear();
    m_pages.clear();
    m_pageTexts = 0;
    m_pageShapes = 0;
    m_pageOpen = false;
}

} // namespace print
