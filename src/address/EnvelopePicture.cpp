#include "address/EnvelopePicture.h"

#include "address/EnvelopeRenderer.h"
#include "platform/print/ImageBackend.h"

#include <cmath>
#include <memory>

namespace EnvelopePicture
{

QImage Draw(const EnvelopeLayout &layout, double pixelsPerInch)
{
    double width = layout.pageWidth();
    double height = layout.pageHeight();
    if (layout.face) {
        width = layout.face->outline.left + layout.face->outline.width;
        height = layout.face->outline.top + layout.face->outline.height;
    }
    // A device that is all printable area and exactly the sheet's size; the back end reports
    // landscape by turning the portrait figures.
    constexpr int unit = 1000;
    const bool landscape = layout.orientation == print::Landscape;
    print::DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = unit;
    caps.physicalWidth = caps.horzRes = int(std::lround((landscape ? height : width) * unit));
    caps.physicalHeight = caps.vertRes = int(std::lround((landscape ? width : height) * unit));
    auto images = std::make_shared<print::ImageBackend>(pixelsPerInch);
    images->setCapabilities(caps);

    print::Printer printer;
    printer.setBackend(images);
    EnvelopeRenderer::DrawEnvelope(printer, layout);
    printer.endDoc();
    if (!images->images().empty())
        return images->images().front();
    QImage blank(int(std::lround(width * pixelsPerInch)), int(std::lround(height * pixelsPerInch)),
                 QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
}

} // namespace EnvelopePicture
