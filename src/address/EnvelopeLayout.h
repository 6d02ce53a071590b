#pragma once

#include "platform/print/PrinterBackend.h"

#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// One envelope as it is printed: the page, its orientation and the blocks of text on it.
// Positions are inches from the top-left corner of the printable area.
struct EnvelopeBlock {
    enum class Alignment { Left, Centre };

    double left = 0; // the lines' left edge, or their centre when centred
    double top = 0;
    // No font: the block prints in the printer's font and colour as they stand.
    std::optional<print::Font> font;
    std::int64_t color = 0; // red in the low byte; the printer refuses what is no colour
    Alignment alignment = Alignment::Left;
    // One line each; a line that holds CR LF itself prints each part on a line of its own.
    QStringList lines;

    bool operator==(const EnvelopeBlock &) const = default;
};

struct EnvelopeLayout {
    int orientation = print::Portrait;
    // The letter-size page as oriented, in inches.
    double pageWidth() const { return orientation == print::Landscape ? 11.0 : 8.5; }
    double pageHeight() const { return orientation == print::Landscape ? 8.5 : 11.0; }
    std::vector<EnvelopeBlock> blocks;

    bool operator==(const EnvelopeLayout &) const = default;
};
