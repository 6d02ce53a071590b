#pragma once

#include <QString>

// The registry reader, over the program folder's registry file "registry.ini".
namespace basRegistery
{

inline const QString HKEY_LOCAL_MACHINE = QStringLiteral("HKEY_LOCAL_MACHINE");

// True when the value was read: a text value as its text, a number as its decimal text; a
// value of another type leaves value as it was. Otherwise value becomes empty and the answer
// is false.
bool GetKeyValue(const QString &root, const QString &subKey, const QString &valueName, QString &value);

} // namespace basRegistery
