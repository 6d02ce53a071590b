#pragma once

#include "address/EnvelopeLayout.h"
#include "platform/print/Printer.h"

namespace EnvelopeRenderer
{

// Places the face (when there is one) and every block of the layout on the printer object's
// current page, in inches. The page is left open: the caller ends it or the document. Throws
// PrintError when the printer refuses a value (an orientation, font or colour it does not take).
void DrawEnvelope(print::Printer &printer, const EnvelopeLayout &layout);

} // namespace EnvelopeRenderer
