#pragma once

#include "platform/docengine/Document.h"
#include "platform/docengine/PageLayout.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace docengine
{

// What a document is drawn on: sheets of its page size, one line at a time.
class Canvas
{
public:
    virtual ~Canvas() = default;
    virtual void beginSheet(const PageSetup &page) = 0;
    virtual void drawLine(const PlacedLine &line) = 0;
};

// The one renderer: lays the document out page by page (only one page is held at a time) and
// draws every sheet, the whole document copies times over; watch sees each page of the first
// copy as it is laid out.
void Render(const Document &document, Canvas &canvas, int copies = 1, const PageWatch &watch = {});

// The paper of a page set-up as Qt takes it.
QPageLayout PaperOf(const PageSetup &page);

// Draws on a paged device (a PDF writer or a printer) whose page layout is set to each sheet's
// paper before the sheet begins. The painter starts at the first sheet.
class PainterCanvas : public Canvas
{
public:
    explicit PainterCanvas(QPagedPaintDevice &device) : m_device(device) {}
    ~PainterCanvas() override;
    void beginSheet(const PageSetup &page) override;
    void drawLine(const PlacedLine &line) override;
    // Ends the painter; false when the device could not finish the document.
    bool finish();

private:
    QPagedPaintDevice &m_device;
    QPainter m_painter;
    bool m_started = false;
    bool m_failed = false;
};

} // namespace docengine
