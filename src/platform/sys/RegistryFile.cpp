/*
 * Looks up one value in a single pass from the top of the file. Each section header decides
 * whether the lines after it belong to the wanted key, and the first line in such a section whose
 * name matches decides the result. Both sides of a key comparison go through normalKey first, so
 * slashes and stray outer separators do not spoil a match.
 */
#include "platform/sys/RegistryFile.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace sys
{

namespace
{
constexpr int kBufferBytes = 1024;

// Makes key spellings comparable, so "/SOFTWARE/Vendor/" becomes "SOFTWARE\Vendor"; case is kept,
// and callers compare without regard to it.
QString normalKey(QString key)
{
    key.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    while (key.startsWith(QLatin1Char('\\')))
        key.remove(0, 1);
    return key;
}
} // namespace

RegistryFile::RegistryFile(const QString &path, const QString &appFolder)
    : m_path(path), m_appFolder(appFolder)
{
}

RegistryFile::Type RegistryFile::read(const QString &root, const QString &subKey, const QString &valueName,
                                      QString *text) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Type::Missing;
    // With an empty subKey the joined text ends in a separator, which normalKey strips, so the
    // root alone is matched.
    const QString wanted = normalKey(root + QLatin1Char('\\') + subKey);
    QTextStream in(&file);
    bool inKey = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Every header resets inKey, so another section's header ends the match, and a
            // repeated header of the wanted key matches again.
            inKey = normalKey(line.mid(1, line.size() - 2)).compare(wanted, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inKey)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Only the first line whose name matches is looked at: whatever its type, it returns.
        if (eq < 0 || line.left(eq).trimmed().compare(valueName, Qt::CaseInsensitive) != 0)
            continue;
        const QString typed = line.mid(eq + 1).trimmed();
        if (typed.startsWith(QLatin1String("sz:"), Qt::CaseInsensitive)) {
            QString value = typed.mid(3);
            // 12 is the length of "${AppFolder}"; only a marker at the very start is replaced.
            if (value.startsWith(QLatin1String("${AppFolder}")))
                value = m_appFolder + value.mid(12);
            // The +1 counts a terminating zero in the local 8-bit encoding: a 1023-byte text fits,
            // while a 1024-byte text gives Missing.
            if (value.toLocal8Bit().size() + 1 > kBufferBytes)
                return Type::Missing;
            *text = value;
            return Type::Text;
        }
        if (typed.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
            const QString digits = typed.mid(6).trimmed();
            bool ok = false;
            const qulonglong n = digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                                     ? digits.mid(2).toULongLong(&ok, 16)
                                     : digits.toULongLong(&ok, 10);
            // Unparsable digits or a value above 0xFFFFFFFF give Other, not Missing; "dword:0x10"
            // gives the text "16".
            if (!ok || n > 0xFFFFFFFFull)
                return Type::Other;
            *text = QString::number(n);
            return Type::Number;
        }
        return Type::Other;
    }
    return Type::Missing;
}

} // namespace sys
