#pragma once

#include "address/EnvelopeLayout.h"

#include <QString>
#include <cstdint>

// Reply envelopes printed directly: the installation's reply address in the list's reply
// font, size and nudges.
namespace basPrintRSVP
{

// Prints count reply envelopes of the current list and answers how many were printed: a
// failure ends the run (and is logged), and only envelopes handed to the printer count.
// told: set when the run printed nothing and has told the user why; reason: why it fell
// short otherwise, as the user reads it.
int PrintRSVPs(std::int16_t count, bool *told = nullptr, QString *reason = nullptr);

void LoadRSVPVariables();
void LoadRSVPFont();
void LoadRSVPAddress();
// A reply envelope of the current list, from the settings cache.
EnvelopeLayout ReplyEnvelopeLayout();
// Places one reply envelope as a page of the document in progress.
void PrintRSVPEnvelope();

} // namespace basPrintRSVP
