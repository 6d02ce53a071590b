#pragma once

#include <QString>
#include <functional>

// The printer's unprintable margins, measured from the driver and stored in SystemDefaults.
namespace basPrintMargins {

// Measures the default printer's margins and stores them; failures are logged only.
void GetMargins();
// Stores four margins in inches; false after a failure, which is shown and logged.
bool SaveMargins(double left, double right, double top, double bottom);

// Shows the message of a failed store (title, text); the screens put the program's message
// box here, tests a recorder. Without one a failure is only logged.
using MessageHandler = std::function<void(const QString &title, const QString &text)>;
void SetMessageHandler(MessageHandler handler);

} // namespace basPrintMargins
