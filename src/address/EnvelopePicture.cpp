/*
 * Turns an EnvelopeLayout into a QImage by running the same renderer used for paper on a
 * print::Printer whose back end is an ImageBackend the size of the sheet. The first Draw sizes the
 * picture to the face outline's lower-right corner, or to the page when there is no face, and
 * hands off to the second. Crossings takes a measured fit and builds a small portrait layout of
 * its own around one part's lines. The envelope outline, a stroke on each crossed edge and the
 * off-envelope text are set in the warning colour. That layout is then drawn through the second
 * Draw.
 */
#include "address/EnvelopePicture.h"

#include "address/EnvelopeRenderer.h"
#include "platform/print/FontMetrics.h"
#include "platform/print/ImageBackend.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace EnvelopePicture
{

QImage Draw(const EnvelopeLayout &layout, double pixelsPerInch)
{
    double width = layout.pageWidth();
    double height = layout.pageHeight();
    if (layout.face) {
        // Measured from the sheet's corner, an outline at left 1.0 and 9.5 wide gives a picture
        // 10.5 inches wide.
        width = layout.face->outline.left + layout.face->outline.width;
        height = layout.face->outline.top + layout.face->outline.height;
    }
    return Draw(layout, pixelsPerInch, width, height);
}

QImage Draw(const EnvelopeLayout &layout, double pixelsPerInch, double width, double height)
{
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
    // When the renderer produced no page, a white image is returned at the asked size: 8.5 inches
    // at 96 pixels per inch gives 816 pixels.
    if (!images->images().empty())
        return images->images().front();
    QImage blank(int(std::lround(width * pixelsPerInch)), int(std::lround(height * pixelsPerInch)),
                 QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
}

QImage Crossings(const basPrinting::EnvelopeFit &fit, EnvelopeBlock::Part part, double pixelsPerInch,
                 QSizeF box)
{
    // Each printed line of the part's blocks: its font, where the renderer starts it, its top
    // and its ink, and how it crosses.
    struct Line {
        QString text;
        print::Font font;
        std::int64_t color;
        double height, x, top, inkLeft, inkRight;
        const basPrinting::LineCrossing *crossing;
    };
    std::vector<Line> lines;
    bool crosses = false;
    // Sentinels that the first line kept replaces, giving the bounding box of every kept line's
    // ink.
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (int b = 0; b < int(fit.layout.blocks.size()); ++b) {
        const EnvelopeBlock &block = fit.layout.blocks[b];
        // A block with no font is left out, since it prints in the printer's font and cannot be
        // measured here.
        if (block.part != part || !block.font)
            continue;
        const print::Font &font = *block.font;
        const double height = print::lineHeightInches(font);
        const bool centred = block.alignment == EnvelopeBlock::Alignment::Centre;
        // k counts every printed line, blank ones included, so n is the line's row in the block.
        // For the lines {"A\r\nB", "C"}, piece A is row 0, B is row 1 and C is row 2.
        int k = 0;
        for (const QString &whole : block.lines)
            for (const QString &piece : whole.split(QStringLiteral("\r\n"))) {
                const int n = k++;
                if (piece.trimmed().isEmpty())
                    continue;
                const double width = print::textWidthInches(font, piece);
                // A centred line starts half its width left of the block's left value, which holds
                // its centre.
                const double x = block.left - (centred ? width / 2 : 0), y = block.top + n * height;
                Line l{piece, font, block.color, height, x, y, x, x + width, nullptr};
                // A crossing is matched by block index and row, and its own ink extents replace
                // the measured width.
                for (const basPrinting::LineCrossing &c : fit.crossings)
                    if (c.block == b && c.line == n) {
                        l.crossing = &c;
                        l.inkLeft = c.left;
                        l.inkRight = c.right;
                        crosses = true;
                    }
                left = std::min(left, l.inkLeft);
                right = std::max(right, l.inkRight);
                top = std::min(top, l.top);
                bottom = std::max(bottom, l.top + height);
                lines.push_back(l);
            }
    }
    // A null image when no line of the part crosses an edge.
    if (!crosses)
        return QImage();
    // The picture's corner on the layout, a little room around the lines.
    const double pad = 0.15, x0 = left - pad, y0 = top - pad;
    double width = right - left + 2 * pad;
    const double tall = bottom - top + 2 * pad;

    EnvelopeLayout picture;
    picture.orientation = print::Portrait;
    // With no envelope measured, the paper is the edge the lines are shown against.
    const EnvelopeBox env = fit.edges.envelope.value_or(fit.edges.paper);
    EnvelopeFace face;
    face.outline = {env.left - x0, env.top - y0, env.width, env.height};
    const auto edge = [&](double x1, double y1, double x2, double y2) {
        face.guides.push_back({x1 - x0, y1 - y0, x2 - x0, y2 - y0, 0.03, kWarningColor});
    };
    const double envRight = env.left + env.width, envBottom = env.top + env.height;
    // Over the outline, which stands inside the envelope's edge.
    const double in = face.edge / 2;
    for (const Line &l : lines) {
        if (!l.crossing)
            continue;
        const double lineBottom = l.top + l.height;
        // Each edge that the line's ink passes gets its own stroke along that line's height or
        // width.
        if (l.inkRight > envRight)
            edge(envRight - in, l.top, envRight - in, lineBottom);
        if (l.inkLeft < env.left)
            edge(env.left + in, l.top, env.left + in, lineBottom);
        if (lineBottom > envBottom)
            edge(l.inkLeft, envBottom - in, l.inkRight, envBottom - in);
        if (l.top < env.top)
            edge(l.inkLeft, env.top + in, l.inkRight, env.top + in);
    }
    picture.face = face;
    if (box.isValid()) {
        // What must show: the lines up to the farthest crossed edge and an inch past it.
        double needed = 0;
        for (const EnvelopeStroke &g : face.guides)
            needed = std::max(needed, std::max(g.x1, g.x2) + 1.0);
        needed = std::min(width, std::max(needed, 1.0));
        const double scale =
            std::min({1.0, box.width() / (needed * pixelsPerInch), box.height() / (tall * pixelsPerInch)});
        pixelsPerInch *= scale;
        width = std::min(width, box.width() / pixelsPerInch);
    }

    const auto place = [&](const Line &l, const QString &text, double x, std::int64_t color) {
        if (text.isEmpty())
            return;
        EnvelopeBlock piece;
        piece.left = x - x0;
        piece.top = l.top - y0;
        piece.font = l.font;
        piece.color = color;
        piece.lines = {text};
        picture.blocks.push_back(piece);
    };
    for (const Line &l : lines) {
        if (!l.crossing) {
            place(l, l.text, l.x, l.color);
            continue;
        }
        // Off the envelope in the warning colour; a line wholly below or above it, all of it.
        const bool across = l.top >= env.top - 1e-6 && l.top + l.height <= envBottom + 1e-6;
        const int from = across ? l.crossing->inFrom : 0, to = across ? l.crossing->inTo : 0;
        const QString before = l.text.left(from), on = l.text.mid(from, to - from), after = l.text.mid(to);
        place(l, before, l.x, kWarningColor);
        // Each piece starts where the one before it ends, measured in the line's font, so the
        // three pieces join into one line.
        const double onX = l.x + print::textWidthInches(l.font, before);
        place(l, on, onX, l.color);
        place(l, after, onX + print::textWidthInches(l.font, on), kWarningColor);
    }
    return Draw(picture, pixelsPerInch, width, tall);
}

} // namespace EnvelopePicture
