#pragma once

#include <QString>

namespace basHelp
{

// Opens the help window on the help page of the named screen; every failure is passed over.
void ShowFormHelp(const QString &screenName);

} // namespace basHelp
