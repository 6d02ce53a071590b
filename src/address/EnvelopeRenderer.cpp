#include "address/EnvelopeRenderer.h"

#include "platform/print/FontMetrics.h"

namespace EnvelopeRenderer
{

void DrawEnvelope(print::Printer &printer, const EnvelopeLayout &layout)
{
    printer.setOrientation(layout.orientation);
    printer.setScaleMode(print::Printer::Inches);
    for (const EnvelopeBlock &block : layout.blocks) {
        printer.setCurrentX(block.left);
        printer.setCurrentY(block.top);
        if (block.font) {
            printer.setForeColor(block.color);
            printer.setFontSize(block.font->size);
            printer.setFontName(block.font->name);
            printer.setFontItalic(block.font->italic);
            printer.setFontBold(block.font->bold);
        }
        for (const QString &line : block.lines)
            for (const QString &part : line.split(QStringLiteral("\r\n"))) {
                const double shift = block.alignment == EnvelopeBlock::Alignment::Centre
                                         ? print::textWidthInches(printer.font(), part) / 2
                                         : 0;
                printer.setCurrentX(block.left - shift);
                printer.printLine(part);
            }
    }
}

} // namespace EnvelopeRenderer
