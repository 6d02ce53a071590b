#pragma once

#include <QString>

namespace basErrors {

// Adds one row to the error log. Shows nothing and never fails towards the caller.
void LogError(const QString &routine, const QString &formOrModule, const QString &errorNumber,
              const QString &errorDescription, const QString &lineNumber);

// The current local date and time as the file stores it ("yyyy-MM-dd HH:mm:ss").
QString NowText();

} // namespace basErrors
