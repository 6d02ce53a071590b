/*
 * Finds the default printer's short name and searches a named drop-down of a screen for a row.
 */
#include "shell/basScreenUtilities.h"

#include "platform/ui/DropDown.h"
#include "store/basUtilities.h"

#include <QPrinterInfo>

namespace basUtilities
{

QString GetPrinterShortName()
{
    // Any exception yields an empty name.
    try {
        return ShortPrinterName(QPrinterInfo::defaultPrinterName());
    } catch (...) {
        return QString();
    }
}

std::int16_t FindInList(QWidget *screen, const QString &controlName, const QString &text, bool exact)
{
    if (!screen)
        return -1;
    const auto boxes = screen->findChildren<ui::DropDown *>();
    // Only the first box whose name matches is searched; its result is narrowed to 16 bits.
    for (ui::DropDown *box : boxes)
        if (box->objectName().compare(controlName, Qt::CaseInsensitive) == 0)
            return static_cast<std::int16_t>(box->Search(-1, exact ? 1 : 0, text));
    return -1;
}

} // namespace basUtilities
