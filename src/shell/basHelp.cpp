#include "shell/basHelp.h"

#include "platform/ui/ScreenManager.h"
#include "shell/FormHelp.h"

#include <QLineEdit>

namespace basHelp
{

void ShowFormHelp(const QString &screenName)
{
    FormHelp *help = nullptr;
    try {
        help = qobject_cast<FormHelp *>(ui::ScreenManager::instance().load(QStringLiteral("FormHelp")));
    } catch (...) {
    }
    if (!help)
        return;
    try {
        help->txtFormName->setText(screenName);
    } catch (...) {
    }
    try {
        help->GetHelpFields();
    } catch (...) {
    }
    try {
        ui::ScreenManager::instance().show(help);
    } catch (...) {
    }
}

} // namespace basHelp
