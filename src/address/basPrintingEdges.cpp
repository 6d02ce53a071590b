/*
 * Measures each printed line of an envelope layout against the paper and against the envelope
 * placed by its feed, then turns the lines that do not fit into messages before a run. EdgesOf
 * builds both boxes in the layout's inches. MeasureLines walks each block's lines and records a
 * LineCrossing for each line whose ink leaves a box; ReachOf and CrossingsOf summarise those
 * records. MeasureEnvelope briefly swaps the global current list, type and household to build one
 * household's fit, and AddressesFit and FixedLinesFit show the messages and answer whether the run
 * goes on.
 */
#include "address/basPrintingEdges.h"

#include "address/basPrinting.h"
#include "address/basPrintingSettings.h"
#include "platform/msg/MessageService.h"
#include "platform/print/FontMetrics.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QHash>

namespace G = basGlobal;

namespace basPrinting
{

namespace
{

// A millionth of an inch of slack, so a line ending exactly on an edge still counts as inside.
constexpr double kEps = 1e-6;

bool Inside(const EnvelopeBox &box, double left, double right, double top, double bottom)
{
    // All four sides must lie within the box, each allowed kEps of overhang.
    return left >= box.left - kEps && right <= box.left + box.width + kEps && top >= box.top - kEps &&
           bottom <= box.top + box.height + kEps;
}

// The characters of a crossing line whose ink stands wholly across the envelope.
void PartOnEnvelope(LineCrossing &c, const print::Font &font, double x0, const EnvelopeBox &envelope)
{
    // The envelope's edges are shifted by x0 into the line's own coordinates, so the grapheme
    // window is measured from where the renderer starts the line.
    const auto [from, to] = print::graphemesWithin(font, c.text, envelope.left - kEps - x0,
                                                   envelope.left + envelope.width + kEps - x0);
    c.inFrom = from;
    c.inTo = to;
}

QString Count(int n)
{
    // Exactly one is singular; zero reads "0 envelopes".
    return n == 1 ? QStringLiteral("1 envelope") : QStringLiteral("%1 envelopes").arg(n);
}

// The first names of a list, one a line, and how many more there are.
QString Names(const QStringList &names)
{
    // At most eight names are shown: eleven names give eight lines and "and 3 more". Each name
    // starts with CR LF and four spaces, so the list begins on the line after the heading's colon.
    constexpr int kShown = 8;
    QString text;
    for (int i = 0; i < names.size() && i < kShown; ++i)
        text += QStringLiteral("\r\n    ") + names[i];
    if (names.size() > kShown)
        text += QStringLiteral("\r\n    and %1 more").arg(names.size() - kShown);
    return text;
}

} // namespace

Edges EdgesOf(const Sheet &s, const QString &feedAcross, const QString &feedDown)
{
    // Letter paper in inches, with width and height swapped when landscape.
    const double W = s.landscape ? 11.0 : 8.5, H = s.landscape ? 8.5 : 11.0;
    Edges edges;
    // Layout inches start at the printable area's corner, so the paper's corner lies at minus the
    // margins: a 0.25 inch left margin puts the paper's left edge at -0.25.
    edges.paper = {-s.marginLeft, -s.marginTop, W, H};
    std::optional<double> x, y;
    // An unrecognised feed leaves x unset, and the envelope box is then left out.
    if (feedAcross == QLatin1String("Left"))
        x = 0;
    else if (feedAcross == QLatin1String("Middle"))
        x = (W - s.envelopeWidth) / 2;
    else if (feedAcross == QLatin1String("Right"))
        x = W - s.envelopeWidth;
    // The down feed names are upper case and the across names mixed case; both comparisons are
    // exact.
    if (feedDown == QLatin1String("TOP"))
        y = 0;
    else if (feedDown == QLatin1String("MIDDLE"))
        y = (H - s.envelopeHeight) / 2;
    else if (feedDown == QLatin1String("BOTTOM"))
        y = H - s.envelopeHeight;
    if (x && y)
        edges.envelope = EnvelopeBox{*x - s.marginLeft, *y - s.marginTop, s.envelopeWidth, s.envelopeHeight};
    return edges;
}

Edges CachedEdges()
{
    // false reads the feed across and true the feed down, the same flag CachedPlacement takes as
    // vertical.
    return EdgesOf(CurrentSheet(), GetFeedPosition(false), GetFeedPosition(true));
}

std::vector<LineCrossing> MeasureLines(const EnvelopeLayout &layout, const Edges &edges)
{
    std::vector<LineCrossing> out;
    static const QString crlf = QStringLiteral("\r\n");
    for (int b = 0; b < int(layout.blocks.size()); ++b) {
        const EnvelopeBlock &block = layout.blocks[b];
        if (!block.font)
            continue; // printed in whatever font the printer holds; only the opening blank is
        const print::Font &font = *block.font;
        // k advances by one line height for every split line, blank ones included, so blank lines
        // still take up their space.
        const double height = print::lineHeightInches(font);
        const bool centred = block.alignment == EnvelopeBlock::Alignment::Centre;
        int n = 0;
        for (const QString &whole : block.lines)
            for (const QString &part : whole.split(crlf)) {
                const int k = n++;
                // Trims surrounding whitespace to find where the ink stands; a part that is all
                // whitespace is skipped but keeps its place.
                int first = 0, last = int(part.size());
                while (first < last && part[first].isSpace())
                    ++first;
                while (last > first && part[last - 1].isSpace())
                    --last;
                if (first == last)
                    continue;
                // Most lines stand well inside: the characters' own advances, with room for
                // what shaping changes, show it without laying the line out.
                if (const auto quick = print::characterWidthsInches(font, part)) {
                    // The quick width is padded by 5% and 0.01 inch (3.0 becomes 3.16). If even
                    // that fits both boxes, the exact layout is skipped; when no quick width is
                    // available, the line is measured exactly.
                    const double w = *quick * 1.05 + 0.01;
                    // A centred block is centred on block.left.
                    const double l = block.left - (centred ? w / 2 : 0), r = l + w;
                    const double t = block.top + k * height;
                    if (Inside(edges.paper, l, r, t, t + height) &&
                        (!edges.envelope || Inside(*edges.envelope, l, r, t, t + height)))
                        continue;
                }
                // Where the renderer starts the line, and where its ink begins and ends.
                const double x0 = block.left - (centred ? print::textWidthInches(font, part) / 2 : 0);
                // The ink starts after the leading whitespace's width and ends at the width up to
                // the last visible character, so trailing spaces never count.
                const double left = x0 + (first > 0 ? print::textWidthInches(font, part.left(first)) : 0);
                const double right = x0 + print::textWidthInches(font, part.left(last));
                const double top = block.top + k * height, bottom = top + height;
                LineReach reach = LineReach::Fits;
                // The paper is tested first, so a line past both edges is CrossesPaper.
                if (!Inside(edges.paper, left, right, top, bottom))
                    reach = LineReach::CrossesPaper;
                else if (edges.envelope && !Inside(*edges.envelope, left, right, top, bottom))
                    reach = LineReach::CrossesEnvelope;
                if (reach == LineReach::Fits)
                    continue;
                // inFrom and inTo stay 0 (nothing on the envelope) unless an envelope box exists
                // to fill them.
                LineCrossing c{b, k, part, left, right, top, bottom, 0, 0, reach};
                if (edges.envelope)
                    PartOnEnvelope(c, font, x0, *edges.envelope);
                out.push_back(std::move(c));
            }
    }
    return out;
}

LineReach ReachOf(const std::vector<LineCrossing> &crossings)
{
    // Fits < CrossesEnvelope < CrossesPaper, so max keeps the farthest reach; no crossings gives
    // Fits.
    LineReach reach = LineReach::Fits;
    for (const LineCrossing &c : crossings)
        reach = std::max(reach, c.reach);
    return reach;
}

LineReach ReachOf(const std::vector<LineCrossing> &crossings, const EnvelopeLayout &layout,
                  EnvelopeBlock::Part part)
{
    LineReach reach = LineReach::Fits;
    for (const LineCrossing &c : crossings)
        if (layout.blocks.at(std::size_t(c.block)).part == part)
            reach = std::max(reach, c.reach);
    return reach;
}

std::vector<LineCrossing> CrossingsOf(const std::vector<LineCrossing> &crossings,
                                      const EnvelopeLayout &layout, EnvelopeBlock::Part part)
{
    std::vector<LineCrossing> out;
    for (const LineCrossing &c : crossings)
        if (layout.blocks.at(std::size_t(c.block)).part == part)
            out.push_back(c);
    return out;
}

std::optional<EnvelopeFit> MeasureEnvelope(std::int32_t mailListID, const QString &envelopeType,
                                           std::int32_t householdID)
{
    namespace G = basGlobal;
    // CurrentEnvelopeLayout and CachedEdges read these globals, so they are saved, swapped and
    // restored after the try. The catch takes every exception, so the restore always runs.
    const std::int32_t list = G::CurrentMailListID, household = G::CurrentHouseholdID;
    const QString type = G::CurrentEnvelopeType;
    G::CurrentMailListID = mailListID;
    G::CurrentEnvelopeType = envelopeType;
    G::CurrentHouseholdID = householdID;
    std::optional<EnvelopeFit> fit;
    try {
        // When the settings cannot be loaded, fit stays empty.
        if (LoadVariablesSilently()) {
            int line = 0;
            EnvelopeFit f{CurrentEnvelopeLayout(line), CachedEdges(), {}};
            // Measured after the layout and edges are stored, against those same copies.
            f.crossings = MeasureLines(f.layout, f.edges);
            fit = std::move(f);
        }
    } catch (...) {
        // A setting that is no number: the run logs it where it fails.
    }
    G::CurrentMailListID = list;
    G::CurrentEnvelopeType = type;
    G::CurrentHouseholdID = household;
    return fit;
}

QString EdgesText(const QStringList &pastEnvelope, const QStringList &pastPaper, bool othersPrint)
{
    QString text;
    if (!pastPaper.isEmpty()) {
        // With one envelope this reads "1 envelope, so it is not printed and stays unmarked".
        text = QStringLiteral("The address would be cut at the edge of the paper on %1, so %2 not printed and "
                              "%3 unmarked:")
                   .arg(Count(int(pastPaper.size())),
                        pastPaper.size() == 1 ? QStringLiteral("it is") : QStringLiteral("they are"),
                        pastPaper.size() == 1 ? QStringLiteral("stays") : QStringLiteral("stay")) +
               Names(pastPaper);
    }
    if (!pastEnvelope.isEmpty()) {
        // Paper cuts come first, and the envelope crossings follow after a blank line.
        if (!text.isEmpty())
            text += QStringLiteral("\r\n\r\n");
        text += QStringLiteral("The address runs past the edge of the envelope on %1:")
                    .arg(Count(int(pastEnvelope.size()))) +
                Names(pastEnvelope);
    }
    if (text.isEmpty())
        return text;
    text += QStringLiteral("\r\n\r\nA smaller address font (Change Font on Set Envelope Style), a shorter "
                           "address (Modify This Address) or a smaller nudge (Nudge) makes the lines fit.");
    // The question is asked whenever any envelope crosses the edge, even when others are also cut
    // by the paper.
    if (!pastEnvelope.isEmpty())
        text += QStringLiteral("\r\n\r\nPrint the envelopes that run past the edge anyway?\r\n"
                               "Yes prints them as they are; No leaves them out, unprinted and unmarked.");
    else
        text += othersPrint ? QStringLiteral("\r\nThe other envelopes print.") : QStringLiteral("\r\nNothing was printed.");
    return text;
}

bool AddressesFit(const std::vector<std::int32_t> &pastEnvelope, const std::vector<std::int32_t> &pastPaper,
                  bool othersPrint)
{
    // Nothing to report, so no query is run and no box is shown.
    if (pastEnvelope.empty() && pastPaper.empty())
        return true;
    // The names as the print list shows them, in the queue's order.
    QHash<std::int32_t, QString> names;
    basUtilities::OpenDataDb();
    // Names every household in the print queue, not only the ones listed; the lambda picks out
    // those needed.
    db::Recordset rs =
        G::DataDb->openSnapshot(QStringLiteral("SELECT HouseHoldID, HouseHoldName FROM tblHouseHold "
                                               "WHERE HouseHoldID IN (SELECT HouseholdID FROM tblPrint)"));
    for (; !rs.eof(); rs.moveNext())
        names.insert(std::int32_t(rs.field(0).toInt()), rs.field(1).toString());
    const auto named = [&](const std::vector<std::int32_t> &ids) {
        QStringList out;
        for (const std::int32_t id : ids) {
            // A missing or blank name shows as "household <id>".
            const QString name = names.value(id).trimmed();
            out << (name.isEmpty() ? QStringLiteral("household %1").arg(id) : name);
        }
        return out;
    };
    const QString text = EdgesText(named(pastEnvelope), named(pastPaper), othersPrint);
    // With only paper cuts there is nothing to ask: the message gets OK alone, and the answer is
    // false.
    if (pastEnvelope.empty()) {
        ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Exclamation);
        return false;
    }
    return ui::MsgBox(text, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes;
}

QString ReturnAddressAdvice()
{
    return QStringLiteral(
        "A smaller return address font or a shorter return address (both on Return Address), or a "
        "smaller return address nudge (Nudge), makes the lines fit.");
}

QString ReplyAddressAdvice()
{
    return QStringLiteral("A smaller reply card font (Change Font on Print R.S.V.P.s), a shorter reply address or "
                          "a smaller reply card nudge (Nudge) makes the lines fit.");
}

bool FixedLinesFit(const std::function<EnvelopeLayout()> &layout, const QString &what, const QString &advice)
{
    std::vector<LineCrossing> crossings;
    try {
        // A throw from building the layout or reading the edges returns true, leaving the run to
        // log it.
        crossings = MeasureLines(layout(), CachedEdges());
    } catch (...) {
        return true;
    }
    return FixedLinesFit(crossings, what, advice);
}

bool FixedLinesFit(const std::vector<LineCrossing> &crossings, const QString &what, const QString &advice)
{
    // Only the lines at the farthest reach are named: with one line cut and two past the envelope,
    // only the cut line is shown.
    const LineReach reach = ReachOf(crossings);
    if (reach == LineReach::Fits)
        return true;
    QStringList lines;
    for (const LineCrossing &c : crossings)
        if (c.reach == reach)
            lines << c.text;
    const bool cut = reach == LineReach::CrossesPaper;
    QString text = (cut ? QStringLiteral("The %1 would be cut at the edge of the paper, so nothing was printed:")
                        : QStringLiteral("The %1 runs past the edge of the envelope:"))
                       .arg(what) +
                   Names(lines) + QStringLiteral("\r\n\r\n") + advice;
    // A cut line offers no choice and stops the run.
    if (cut) {
        ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Exclamation);
        return false;
    }
    // Lines past the envelope alone let the user choose, and Yes continues.
    text += QStringLiteral("\r\n\r\nPrint anyway?");
    return ui::MsgBox(text, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes;
}

} // namespace basPrinting
