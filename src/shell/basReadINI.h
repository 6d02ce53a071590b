#pragma once

#include <QString>

// The settings file "AppInfo.ini" and the program-wide values read from it at start-up.
namespace basReadINI
{

// The value of key in section of the file at path (the settings file of the program folder
// when path is empty): the text after the first "=" of the key's line, unchanged. Sections
// and keys match exactly: the section line is "[" section "]", the key is the whole text
// before the "=". The default when the file, the section or the key is missing.
QString ReadIni(const QString &section, const QString &key, const QString &path, const QString &defaultValue);

// Reads the application title and the colours into basGlobal and makes the title the
// application's display name.
void LoadAppSettings();

} // namespace basReadINI
