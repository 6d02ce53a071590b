/*
 * Reads one value from the program folder's registry.ini, which is opened anew on each call.
 */
#include "store/basRegistery.h"

#include "platform/sys/RegistryFile.h"
#include "store/basUtilities.h"

namespace basRegistery
{

bool GetKeyValue(const QString &root, const QString &subKey, const QString &valueName, QString &value)
{
    const sys::RegistryFile registry(basUtilities::AppFile(QStringLiteral("registry.ini")),
                                     basUtilities::AppFolder());
    QString read = value;
    switch (registry.read(root, subKey, valueName, &read)) {
    case sys::RegistryFile::Type::Text:
    case sys::RegistryFile::Type::Number:
        value = read;
        return true;
    // A value of another type counts as read but leaves value as the caller gave it, since read is
    // not copied back.
    case sys::RegistryFile::Type::Other:
        return true;
    case sys::RegistryFile::Type::Missing:
        break;
    }
    value.clear();
    return false;
}

} // namespace basRegistery
