#include "printout/basPrintOut.h"

#include "shell/basRegistery.h"
#include "store/basErrors.h"
#include "store/basUtilities.h"

#include <exception>

namespace basPrintOut
{

bool WordFound()
{
    try {
        for (const char *version : {"10.0", "9.0", "8.0", "11.0", "12.0", "13.0"}) {
            QString path;
            basRegistery::GetKeyValue(basRegistery::HKEY_LOCAL_MACHINE,
                                      QStringLiteral("SOFTWARE\\Microsoft\\Office\\%1\\Word\\InstallRoot")
                                          .arg(QString::fromLatin1(version)),
                                      QStringLiteral("Path"), path);
            if (!path.isEmpty())
                return true;
        }
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("WordFound"), QStringLiteral("PrintOut"), QStringLiteral("0"),
                            QString::fromLocal8Bit(e.what()), QStringLiteral("XXX"));
    }
    return false;
}

bool HasWord(bool force)
{
    try {
        if (!force && basUtilities::GetDefault(QStringLiteral("HasWord")) == QLatin1String("True"))
            return true;
        if (WordFound()) {
            basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("True"));
            basUtilities::SetSystemDefault(true, QStringLiteral("PrintWizardWasRun"));
            return true;
        }
        basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("False"));
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("HasWord"), QStringLiteral("PrintOut"), QStringLiteral("0"),
                            QString::fromLocal8Bit(e.what()), QStringLiteral("XXX"));
    }
    return false;
}

} // namespace basPrintOut
