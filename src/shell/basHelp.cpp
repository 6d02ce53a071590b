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
    // A page typed in and not left yet is saved, as leaving its text would, before a page
    // replaces it.
    try {
        if (help->isVisible())
            help->leaveEditing(ui::Form::WayOn::OtherRecord);
    } catch (...) {
    }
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
