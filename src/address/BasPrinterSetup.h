#pragma once

#include "address/EnvelopeLayout.h"

// The printer test envelope that the printer set-up prints for each layout code it tries:
// fixed settings, the measured margins and the stored layout code.
namespace BasPrinterSetup
{

// What became of a test envelope: printed, not printed because it would start off the paper
// on the stored feed (nothing said: the wizard says it in its own words), or not printed for
// a failure, which is logged.
enum class TestPrint { Printed, OffPaper, Failed };
TestPrint PrintTestEnvelope();
// False when a setting could not be loaded; the test is then not printed.
bool LoadTestEnvelopeVariables();
// The test envelope from the settings cache.
EnvelopeLayout TestEnvelopeLayout();
// False when the envelope could not be printed.
bool PrintEnvelopeTest();

} // namespace BasPrinterSetup
