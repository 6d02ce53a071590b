#pragma once

#include "address/EnvelopeLayout.h"
#include "address/basPrintingPlacement.h"
#include "address/basPrintingSettings.h"

#include <QString>
#include <cstdint>

// Direct printing of envelopes on the printer object: the runs of the print queue. The settings
// cache and the placement are in files of their own; each envelope is drawn from its layout.
namespace basPrinting
{

// What a run did, for the screen that started it: the envelopes queued, those handed to the
// printer, and whether a step of the run failed (logged). A failure with envelopes printed is
// one of storing their marks.
struct RunResult {
    int queued = 0;
    int printed = 0;
    bool failed = false;
    bool told = false; // nothing printed, and the run has told the user why
    // Queued envelopes left out before printing, as the user was told: those whose lines the
    // paper would cut, and those past the envelope's edge the user chose not to print.
    int leftOut = 0;
    // Why the run fell short, as the user reads it (the first failure); empty when nothing
    // failed or the run told it itself.
    QString reason;
};

RunResult GetPrintEnvelopes(bool custom = false);
// Where a block of the current envelope goes (GetAddressLeft and its kin), 0 when the feed
// names no place; an envelope size, nudge or margin it cannot use fails telling the user which.
double BlockPosition(std::optional<double> (*where)());
// The current household's envelope for the current list and type, from the settings cache;
// line follows its steps for the error log. Throws what a step throws.
EnvelopeLayout CurrentEnvelopeLayout(int &line);
// Why an envelope did not print: the reason the user is told, and whether no envelope of the
// run can print (the device cannot begin the document at all).
struct EnvelopeFailure {
    QString reason;
    bool endsRun = false;
};
// Prints the current household's envelope, composed here or, when given, as composed before.
bool PrintEnvelope(const EnvelopeLayout *composed = nullptr, EnvelopeFailure *failure = nullptr);
void SetAddress();
bool IncludeReturnAddress();
// Whether the current list centres the address (or the return address) on envelopes of the
// current type, reply cards too; a Null, or no row, is left-aligned.
bool CenterJustified(bool isReturn);
// The current list's options of the current envelope type in one reading: the return address
// printed (true when the list has no row), the address and the return address centred.
struct EnvelopeOptions {
    bool includeReturn = true;
    bool centred = false;
    bool returnCentred = false;
};
EnvelopeOptions ReadEnvelopeOptions();
void SetEnvelopePrinted(std::int32_t mailListID, std::int32_t householdID, const QString &envelopeType);

// What a print of a list's envelopes holds, for its printout's name and title: the envelope
// type ("Outside envelopes"; "RSVP" the reply cards; returnOnly the return-address envelopes)
// and the list's name, "Outside envelopes - Wedding".
QString DocumentName(const QString &envelopeType, std::int32_t mailListID, bool returnOnly = false);

} // namespace basPrinting
