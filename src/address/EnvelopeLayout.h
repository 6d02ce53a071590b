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
    // What the block holds, so that a line that does not fit is told by what it belongs to.
    enum class Part { Other, Return, Address };

    double left = 0; // the lines' left edge, or their centre when centred
    double top = 0;
    // No font: the block prints in the printer's font and colour as they stand.
    std::optional<print::Font> font{};
    std::int64_t color = 0; // red in the low byte; the printer refuses what is no colour
    Alignment alignment = Alignment::Left;
    // One line each; a line that holds CR LF itself prints each part on a line of its own.
    QStringList lines{};
    Part part = Part::Other;

    bool operator==(const EnvelopeBlock &) const = default;
};

// A rectangle on the sheet, inches.
struct EnvelopeBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const EnvelopeBox &) const = default;
};

// A straight line on the sheet, inches.
struct EnvelopeStroke {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double width = 0.01;
    std::int64_t color = 0;
    bool operator==(const EnvelopeStroke &) const = default;
};

// The envelope itself, for a picture of it on screen. A printed envelope has none: there the
// paper is the envelope.
struct EnvelopeFace {
    enum class Edge { Top, Right, Bottom, Left };

    // The colour of the envelope's paper on screen, red in the low byte.
    static constexpr std::uint32_t paper = 0xFAFFFF;

    EnvelopeBox outline; // the envelope's outer edge
    double edge = 0.02;  // width of its outline, of the flap's lines and the stamp's border
    // The back: the flap as a V from the two corners of this edge to the middle, with its seal.
    std::optional<Edge> flap{};
    std::optional<EnvelopeBox> stamp{};
    std::vector<EnvelopeStroke> guides{};
    // Lines that stand for the lines of a block where no text is shown.
    std::vector<EnvelopeStroke> placeholders{};

    bool operator==(const EnvelopeFace &) const = default;
};

struct EnvelopeLayout {
    int orientation = print::Portrait;
    // The letter-size page as oriented, in inches.
    double pageWidth() const { return orientation == print::Landscape ? 11.0 : 8.5; }
    double pageHeight() const { return orientation == print::Landscape ? 8.5 : 11.0; }
    std::vector<EnvelopeBlock> blocks{};
    // Drawn under the blocks.
    std::optional<EnvelopeFace> face{};

    bool operator==(const EnvelopeLayout &) const = default;
};
