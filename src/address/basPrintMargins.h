#pragma once

#include <QString>

// The printer's unprintable margins, measured from the driver and stored in SystemDefaults.
namespace basPrintMargins
{

// Measures the default printer's margins and stores them; failures are logged only.
void GetMargins();
// Stores four margins in inches; false after a failure, which is shown and logged.
bool SaveMargins(double left, double right, double top, double bottom);

} // namespace basPrintMargins
