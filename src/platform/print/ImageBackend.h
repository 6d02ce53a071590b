#pragma once

#include "platform/print/RecordingBackend.h"

#include <QImage>
#include <QPointF>
#include <vector>

namespace print
{

// Draws every page into an image of the whole sheet, so a screen can show what the printer
// would print; it keeps what it placed as the recorder does. The printable area starts at the
// reported offset, as on the device.
class ImageBackend : public RecordingBackend
{
public:
    // dpi: pixels per inch of the images.
    explicit ImageBackend(double dpi = 96);
    bool prints() const override { return false; }

    void beginJob(Orientation firstPage) override;
    void beginPage(Orientation orientation) override;
    void drawText(const QString &text, const Font &font, std::uint32_t color, double x, double y) override;
    void discardPage() override;
    void drawShape(const Shape &shape) override;

    // One image per page begun and not dropped, in order; white where nothing was drawn.
    const std::vector<QImage> &images() const { return m_images; }
    double dpi() const { return m_dpi; }

private:
    void addImage(Orientation orientation);
    QPointF offsetInches();

    double m_dpi;
    std::vector<QImage> m_images;
};

} // namespace print
