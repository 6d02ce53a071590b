/*
 * Records print jobs and saves for tests. print() opens a job and runs the shared renderer on this
 * object, so beginSheet and drawLine fill the newest job with each sheet's paper and each line
 * that has text.
 */
#include "platform/docengine/RecordingEngine.h"

namespace docengine
{

std::vector<RecordingEngine::Line> RecordingEngine::Job::linesOf(int sheet, bool header) const
{
    std::vector<Line> out;
    for (const Line &l : lines)
        if (l.sheet == sheet && l.header == header)
            out.push_back(l);
    return out;
}

void RecordingEngine::print(const Document &document, int copies)
{
    // The failure is thrown before a job is added, so a refused print leaves jobs() unchanged.
    if (m_failPrint)
        throw DocError(DocError::Kind::PrinterFailed, QStringLiteral("The printer refused the document"));
    m_jobs.push_back({copies, {}, {}});
    Render(document, *this, copies);
}

void RecordingEngine::saved(const QString &file, const Document &document)
{
    m_saves.push_back({file, document.pageCount()});
}

void RecordingEngine::beginSheet(const PageSetup &page)
{
    m_jobs.back().sheets.push_back(page);
}

void RecordingEngine::drawLine(const PlacedLine &line)
{
    if (line.text.isEmpty())
        return;
    Job &job = m_jobs.back();
    // The line's sheet is the latest one begun. beginSheet and drawLine both need a job already
    // opened by print().
    job.lines.push_back({static_cast<int>(job.sheets.size()) - 1, line.header, line.text, line.format, line.x,
                         line.top, line.baseline});
}

} // namespace docengine
