#pragma once

#include "address/EnvelopeLayout.h"
#include "address/basPrintingPlacement.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// How far the lines of an envelope reach: inside the envelope, past its edge but still on the
// paper (printed, but off the envelope), or past the paper's edge, where the printer cuts them.
// Widths come from the printer's own font metrics, so a line measures as it prints.
namespace basPrinting
{

enum class LineReach { Fits, CrossesEnvelope, CrossesPaper };

// What a layout's lines are measured against, in the layout's inches (from the printable
// area's corner).
struct Edges {
    EnvelopeBox paper;
    std::optional<EnvelopeBox> envelope; // none when the feed position is unknown
};

// A printed line that does not fit: where its ink stands, and the part of it that stands on
// the envelope (characters [inFrom, inTo) of text; empty when none does).
struct LineCrossing {
    int block = 0;
    int line = 0; // the printed line within its block, a line holding CR LF counting as several
    QString text;
    double left = 0, right = 0, top = 0, bottom = 0;
    int inFrom = 0, inTo = 0;
    LineReach reach = LineReach::CrossesEnvelope;
};

// The paper as oriented and the envelope laid on it by its feed ("Left", "Middle", "Right"
// across; "TOP", "MIDDLE", "BOTTOM" down).
Edges EdgesOf(const Sheet &sheet, const QString &feedAcross, const QString &feedDown);
// The same for the current list and type, from the settings cache. Throws what a getter throws.
Edges CachedEdges();

// Every line of the layout that does not fit, in the order printed; none when all fit. Blocks
// without a font of their own and blank lines are not measured.
std::vector<LineCrossing> MeasureLines(const EnvelopeLayout &layout, const Edges &edges);
// The farthest reach of those lines; given a part, of the lines of that part's blocks only.
LineReach ReachOf(const std::vector<LineCrossing> &crossings);
LineReach ReachOf(const std::vector<LineCrossing> &crossings, const EnvelopeLayout &layout,
                  EnvelopeBlock::Part part);
// The crossings of a part's lines.
std::vector<LineCrossing> CrossingsOf(const std::vector<LineCrossing> &crossings,
                                      const EnvelopeLayout &layout, EnvelopeBlock::Part part);

// A household's envelope as a direct run prints it, with the edges it is measured against and
// the lines that do not fit.
struct EnvelopeFit {
    EnvelopeLayout layout;
    Edges edges;
    std::vector<LineCrossing> crossings;
};
// The household's envelope of a list and type from freshly loaded settings (the preview's);
// none when they cannot be loaded or placed (nothing is logged: a run logs what it cannot
// print with). The current list, type and household are left as they were.
std::optional<EnvelopeFit> MeasureEnvelope(std::int32_t mailListID, const QString &envelopeType,
                                           std::int32_t householdID);

// The message before a run: the envelopes (by name) whose lines cross the envelope's edge and
// those the paper would cut, at most a few names of each, with what to do. Empty when both
// are empty. With envelope crossings the message asks whether to print them anyway.
QString EdgesText(const QStringList &pastEnvelope, const QStringList &pastPaper, bool othersPrint);

// Before a run whose envelopes each carry their own address, of the households of the print
// queue whose address runs past the envelope's edge or the paper's: tells the user (by name)
// and asks whether those past the envelope print. Answers whether they do; those the paper
// would cut never print. Nothing is asked when both are empty.
bool AddressesFit(const std::vector<std::int32_t> &pastEnvelope, const std::vector<std::int32_t> &pastPaper,
                  bool othersPrint);

// Before a run whose envelopes all carry the same lines (reply cards, the test envelope, the
// return address of every envelope), named by what ("reply address"): a line the paper would
// cut prints nothing and says so; a line past the envelope's edge asks whether to print
// anyway, naming the line and the advice. True when the run goes on. A setting that is no
// number is left to the run.
bool FixedLinesFit(const std::function<EnvelopeLayout()> &layout, const QString &what, const QString &advice);
// The same for lines measured already.
bool FixedLinesFit(const std::vector<LineCrossing> &crossings, const QString &what, const QString &advice);
// What makes a return address fit, for the messages of the runs.
QString ReturnAddressAdvice();
// What makes a reply card's address fit.
QString ReplyAddressAdvice();

} // namespace basPrinting
