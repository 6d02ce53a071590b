#pragma once

#include <QString>

namespace sys
{

// The read-only registry stand-in: a text file of sections named by the full key
// ("[HKEY_LOCAL_MACHINE\SOFTWARE\...]") holding typed values, one a line:
//   Name=sz:text       a text value; "${AppFolder}" at its start stands for the program folder
//   Name=dword:123     a 32-bit number (decimal, or hexadecimal after "0x")
// Keys and value names are matched without regard to case, as the registry does; lines that
// begin with ";" or "#" are comments.
class RegistryFile
{
public:
    enum class Type { Missing, Text, Number, Other };

    RegistryFile(const QString &path, const QString &appFolder);

    // Reads one value as the registry query does: a text as its text, a number as the decimal
    // text of the unsigned 32-bit number. Missing key, value or file, and a value longer than
    // the 1024-byte buffer, give Missing.
    Type read(const QString &root, const QString &subKey, const QString &valueName, QString *text) const;

private:
    QString m_path;
    QString m_appFolder;
};

} // namespace sys
