#pragma once

#include "address/EnvelopeLayout.h"

#include <QString>

// The printer test envelope that the printer set-up prints for each layout code it tries:
// fixed settings, the measured margins and the stored layout code.
namespace BasPrinterSetup
{

// What became of a test envelope: printed; not printed because it would start off the paper
// on the stored feed (nothing said: the wizard says it in its own words); not printed as the
// user was told or chose (a line past an edge); or not printed for a failure, which is logged
// and whose reason for the user goes to reason when given.
enum class TestPrint { Printed, OffPaper, Stopped, Failed };
TestPrint PrintTestEnvelope(QString *reason = nullptr);
// False when a setting could not be loaded; the test is then not printed.
bool LoadTestEnvelopeVariables(QString *reason = nullptr);
// The test envelope from the settings cache.
EnvelopeLayout TestEnvelopeLayout();
// False when the envelope could not be printed.
bool PrintEnvelopeTest(QString *reason = nullptr);

} // namespace BasPrinterSetup
