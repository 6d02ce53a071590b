#pragma once

#include "address/EnvelopeLayout.h"
#include "address/basPrintingEdges.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace docengine
{
class PageLayout;
struct PageSetup;
} // namespace docengine

// The document print-out and the detection of the word processor that it needs.
namespace basPrintOut
{

// True when the document print-out can be used. Unless forced, a remembered "True" answers
// at once; otherwise the registry is searched and the answer remembered, and a positive
// search records the printer set-up as done.
bool HasWord(bool force);
// True when one of the word processor's install-root keys holds a non-empty "Path".
bool WordFound();

// The page settings of a mail list for one envelope type ("RSVP" included); lengths in
// inches, colours RGB with red in the low byte.
struct PageSettings {
    double Height = 0;
    double Width = 0;
    double AddressNudgeTop = 0;
    double AddressNudgeLeft = 0;
    double ReturnNudgeTop = 0;  // the stored nudge plus 0.2
    double ReturnNudgeLeft = 0; // the stored nudge plus 0.2
    QString AddressFontName;
    bool AddressFontBold = false;
    bool AddressFontItalic = false;
    std::int16_t AddressFontSize = 0;
    std::uint32_t AddressColor = 0;
    QString ReturnFontName;
    bool ReturnFontBold = false;
    bool ReturnFontItalic = false;
    std::int16_t ReturnFontSize = 0;
    std::uint32_t ReturnColor = 0;
    bool Centred = false;
    bool ReturnCentred = false;
    bool IncludeReturnAddress = false;
    // False when reading stopped at a failure (logged); the values read before it stay.
    bool Complete = false;
    // Why reading stopped, as the user is told it.
    QString Reason;
};

// Reads the settings; a Null nudge reads as 0 and a Null flag as False. A missing row, or an
// envelope size or font size of 0 or less, is a failure.
PageSettings SetupPage(const QString &envelopeType, std::int32_t mailListID);
// The same, logging nothing: a failure throws.
PageSettings ReadPageSettings(const QString &envelopeType, std::int32_t mailListID);

// The word processor's colour index (1 to 16) of an RGB colour; 1 for any colour it does not
// list. PaletteColor gives the RGB colour an index prints in.
std::int16_t GetWordColorIndex(std::int64_t color);
std::uint32_t PaletteColor(std::int16_t index);

// What the run shows and does on the print-out window.
class PrintOutView
{
public:
    virtual ~PrintOutView() = default;
    virtual void setStatus(const QString &text) = 0;
    virtual void setProgressMaximum(int maximum) = 0;
    virtual void setProgress(int value) = 0;
    virtual void setProgressVisible(bool visible) = 0;
    // Lets the window repaint.
    virtual void yield() = 0;
    // The run is over: the window unloads itself and sounds the beep.
    virtual void finished() = 0;
};

// The status a run shows first: "Setting up envelopes...", or nothing for an envelope run
// whose queue is empty (it ends at once).
QString FirstStatus(const QString &envelopeType, bool returnOnly);

// What a run did, for the command that started it.
struct Outcome {
    enum class Status {
        Succeeded, // the run ended normally; what it printed reached the printer
        Cancelled, // it stopped before printing (the page check) or never started
        Failed,    // a failure ended it (logged) or the copies were refused
    };
    Status status = Status::Cancelled;
    // Envelopes handed to the printer: pages times copies.
    int envelopes = 0;
    // Queued envelopes left out before printing, as the user was told: those whose lines the
    // page would cut.
    int leftOut = 0;
    // The run itself told the user why it stopped.
    bool told = false;
    // Why it failed, as the user reads it, when it did not tell it itself.
    QString reason;
};

// One run: the envelopes of the print queue (envelope type "Outside", "Inside", "ThankYou" or
// "Standard"), one reply card ("RSVP") or one return-address page (returnOnly), laid out on
// pages of the envelope's size, saved as "po.ame" in the program folder, checked for its page
// count and printed copies times (1 to 32767). Households are marked printed only after the
// document reached the printer. False when a failure ended the run or the copies were refused.
// When outcome is given it holds what the run did before the window hears it is finished.
bool PrintOut(PrintOutView &window, const QString &envelopeType, bool returnOnly, int copies,
              Outcome *outcome = nullptr);

// Where a page of a document prints its lines, for measuring them: the lines of its first
// sheet as the document engine lays them out, a block a line, each where its ink starts and
// in its font; the header's lines are the return address, the body's the address. Blank
// lines carry no ink and are left out.
EnvelopeLayout PageEnvelope(const docengine::PageLayout &page);
// What a page's lines are measured against: the page is the envelope, so a line past its
// edge is cut.
basPrinting::Edges PageEdges(const docengine::PageSetup &page);

// Whether the print commands print through the document print-out, as HasWord without
// forcing would answer, remembering nothing.
bool PrintsDocuments();
// The household's envelope of a list and type as the document print-out lays out its page
// (the preview's measure on this path): none when the settings cannot be read; nothing is
// logged or told.
std::optional<basPrinting::EnvelopeFit> MeasurePage(std::int32_t mailListID, const QString &envelopeType,
                                                    std::int32_t householdID);

} // namespace basPrintOut
