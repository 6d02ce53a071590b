#pragma once

#include "platform/docengine/Renderer.h"

#include <QString>
#include <vector>

namespace docengine
{

// Keeps what printing and saving would produce, for tests: every sheet with its paper and
// every line with its place and format. It can be told to fail.
class RecordingEngine : public Canvas
{
public:
    struct Line {
        int sheet = 0; // of its job, from 0
        bool header = false;
        QString text;
        CharFormat format;
        double x = 0, top = 0, baseline = 0; // inches from the paper's top-left corner
    };
    struct Job {
        int copies = 0;
        std::vector<PageSetup> sheets;
        std::vector<Line> lines;
        // The lines of one sheet, header and body.
        std::vector<Line> linesOf(int sheet, bool header) const;
    };
    struct Save {
        QString file;
        int pages = 0;
    };

    QString deviceName() const { return m_name; }
    void setDeviceName(const QString &name) { m_name = name; }
    // Printing throws DocError (PrinterFailed) while set.
    void failPrinting(bool fail) { m_failPrint = fail; }

    const std::vector<Job> &jobs() const { return m_jobs; }
    const std::vector<Save> &saves() const { return m_saves; }

    // Called by the destinations.
    void print(const Document &document, int copies);
    void saved(const QString &file, const Document &document);

    void beginSheet(const PageSetup &page) override;
    void drawLine(const PlacedLine &line) override;

private:
    QString m_name = QStringLiteral("Recorder");
    bool m_failPrint = false;
    std::vector<Job> m_jobs;
    std::vector<Save> m_saves;
};

} // namespace docengine
