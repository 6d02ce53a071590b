/*
 * Draws an envelope layout on the printer's current page. DrawEnvelope first fixes the orientation
 * and the inch scale, so every coordinate in the layout is read in inches. It then draws the
 * optional picture face through drawFace and prints the text blocks last, so the text lands on top
 * of the picture. drawFace paints in a fixed order, so each later shape covers the earlier ones. A
 * centred block is placed around its left value, using the width of each line measured in whatever
 * font the printer holds at that moment.
 */
#include "address/EnvelopeRenderer.h"

#include "platform/print/FontMetrics.h"

namespace EnvelopeRenderer
{

namespace
{
// The envelope of a picture: paper, flap, stamp, guides, placeholder lines, in that order.
void drawFace(print::Printer &printer, const EnvelopeFace &face)
{
    constexpr std::uint32_t paper = EnvelopeFace::paper, ink = 0x282828, stamp = 0x3C3CBE;
    const EnvelopeBox &o = face.outline;
    // For example, an edge of 0.02 inch gives an inset of 0.01, so the outline stroke stays within
    // the outline box.
    const double in = face.edge / 2; // the outline stays inside the envelope's edge
    auto box = [&](print::Shape::Kind kind, double l, double t, double r, double b, std::uint32_t color,
                   double width, std::optional<std::uint32_t> fill) {
        printer.drawShape(
            {.kind = kind, .x1 = l, .y1 = t, .x2 = r, .y2 = b, .color = color, .width = width, .fill = fill});
    };
    auto stroke = [&](const EnvelopeStroke &s) {
        printer.drawShape({.x1 = s.x1,
                           .y1 = s.y1,
                           .x2 = s.x2,
                           .y2 = s.y2,
                           .color = static_cast<std::uint32_t>(s.color),
                           .width = s.width});
    };
    box(print::Shape::Box, o.left + in, o.top + in, o.left + o.width - in, o.top + o.height - in, ink,
        face.edge, paper);
    if (face.flap) {
        const double l = o.left + in, t = o.top + in, r = o.left + o.width - in, b = o.top + o.height - in;
        const double cx = o.left + o.width / 2, cy = o.top + o.height / 2;
        const bool across = *face.flap == EnvelopeFace::Edge::Top || *face.flap == EnvelopeFace::Edge::Bottom;
        // The flap's integer value picks the row, and the rows hold the top, right, bottom and
        // left edges in that order, so the Edge values must keep that order.
        const double ends[4][4] = {{l, t, r, t}, {r, t, r, b}, {l, b, r, b}, {l, t, l, b}};
        const double *e = ends[int(*face.flap)];
        // Two strokes run from the ends of the flap's edge to the centre and draw the flap's
        // triangle.
        stroke({e[0], e[1], cx, cy, face.edge, ink});
        stroke({e[2], e[3], cx, cy, face.edge, ink});
        // The seal: an oval along the flap's edge, a smaller one inside it.
        const double along = across ? o.width : o.height, other = across ? o.height : o.width;
        for (const double f : {1.0, 0.66}) {
            // The radii scale with the envelope's sides. For a 9.5 inch side along the flap, the
            // outer a is 0.0535 × 9.5 ≈ 0.508 inch and the inner one is about 0.335.
            const double a = 0.0535 * f * along, c = 0.0445 * f * other;
            const double rx = across ? a : c, ry = across ? c : a;
            // Both ovals are filled with paper, so the smaller grey oval, drawn second, covers the
            // middle of the inked outer one.
            box(print::Shape::Oval, cx - rx, cy - ry, cx + rx, cy + ry, f == 1.0 ? ink : 0x808080,
                face.edge / 2, paper);
        }
    }
    if (face.stamp)
        box(print::Shape::Box, face.stamp->left, face.stamp->top, face.stamp->left + face.stamp->width,
            face.stamp->top + face.stamp->height, ink, face.edge / 2, stamp);
    for (const EnvelopeStroke &s : face.guides)
        stroke(s);
    for (const EnvelopeStroke &s : face.placeholders)
        stroke(s);
}
} // namespace

void DrawEnvelope(print::Printer &printer, const EnvelopeLayout &layout)
{
    printer.setOrientation(layout.orientation);
    printer.setScaleMode(print::Printer::Inches);
    if (layout.face)
        drawFace(printer, *layout.face);
    for (const EnvelopeBlock &block : layout.blocks) {
        printer.setCurrentX(block.left);
        printer.setCurrentY(block.top);
        // A block without a font keeps the font and colour left on the printer by an earlier
        // block, because nothing here resets them.
        if (block.font) {
            printer.setForeColor(block.color);
            printer.setFontSize(block.font->size);
            printer.setFontName(block.font->name);
            printer.setFontItalic(block.font->italic);
            printer.setFontBold(block.font->bold);
        }
        // Each stored line is split at CR LF, so one line may print as several. A line without CR
        // LF is a single part.
        for (const QString &line : block.lines)
            for (const QString &part : line.split(QStringLiteral("\r\n"))) {
                // For a centred block, left is the centre point. A part 3 inches wide at left 4.75
                // starts at X 3.25.
                const double shift = block.alignment == EnvelopeBlock::Alignment::Centre
                                         ? print::textWidthInches(printer.font(), part) / 2
                                         : 0;
                printer.setCurrentX(block.left - shift);
                printer.printLine(part);
            }
    }
}

} // namespace EnvelopeRenderer
