#pragma once

#include "platform/docengine/Document.h"

#include <QString>
#include <memory>

namespace docengine
{

class RecordingEngine;

// Where documents go. Printing uses the system's default printer (CUPS) or, with no printer
// installed, writes a new PDF file per document into the program's printouts folder
// (print::PrintoutFolder), named by the document's title and the date and time, and tells the
// user where it is. Tests
// install a recording engine instead of both.

// nullptr goes back to the real destinations.
void SetRecorder(std::shared_ptr<RecordingEngine> recorder);
// The device print() uses next: the default printer's name, "PDF", or the recorder's name.
QString PrintDeviceName();
// The PDF file of the last document printed without a printer; empty when there is none.
QString LastPrintoutFile();

// Used by Document::save and Document::print. Both throw DocError.
void SaveAsPdf(const Document &document, const QString &file, const PageWatch &watch = {});
void Print(const Document &document, int copies);

} // namespace docengine
