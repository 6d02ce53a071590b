#include "shell/basNavigation.h"

#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "platform/ui/Twips.h"
#include "shell/TipsBox.h"
#include "shell/basHelp.h"
#include "shell/basOpenDocument.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QAbstractButton>
#include <QDir>

namespace basNavigation
{

namespace
{
struct Button {
    const char *target; // screen led to; for 0 to 4 also the screen whose own button this is
    const char *tipKey;
    const char *picture; // file name without ".gif"
};

const Button kButtons[] = {
    {"EnterAddresses", "EnterAddresses", "btnEnterAddresses"},
    {"MailLists", "ManageMailLists", "btnManageMailLists"},
    {"PrintEnvelopes", "PrintEnvelopes", "btnPrintEnvelopes"},
    {"PrintReports", "PrintReports", "btnPrintReports"},
    {"Menu", "MainMenu", "btnMainMenu"},
    {"CityMaint", "CityLookups", "btnCityLookups"},
    {"PrinterSetup", "SetupPrinter", "btnSetupPrinter"},
    {"", "BackUp", "btnBackupRestore"},
    {"", "Quit", "btnQuit"},
};
constexpr int kButtonCount = int(std::size(kButtons));
// The tips box remembers the tip ShowTip wrote into it.
constexpr const char *kShownTip = "shownTip";

bool valid(std::int16_t index)
{
    return index >= 0 && index < kButtonCount;
}

// Index 0 to 4 on the screen the button leads to: that button is the screen's own.
bool isOwnButton(const ui::Form *screen, std::int16_t index)
{
    return index >= 0 && index <= 4 &&
           screen->name().compare(QString::fromLatin1(kButtons[index].target), Qt::CaseInsensitive) == 0;
}

// Shows the target and hides the caller; the caller stays when the target cannot be shown.
void showInstead(ui::Form *screen, const QString &target)
{
    auto &sm = ui::ScreenManager::instance();
    ui::Form *shown = sm.show(target);
    if (shown && shown != screen)
        screen->hide();
}

void startBackup(ui::Form *screen)
{
    // The backup copies the file as the screens leave it: what they hold is kept first.
    if (!ui::ScreenManager::instance().queryUnload(screen))
        return;
    const QString program = basUtilities::AppFile(QStringLiteral("BackupData"));
    if (!basOpenDocument::StartProgram(program)) {
        // Without a backup the program stays open, so the user can still act on the message.
        ui::MsgBox(QStringLiteral("The backup program could not be started.") + QStringLiteral("\r\n") +
                       QDir::toNativeSeparators(program),
                   ui::Buttons::OK, ui::Icon::Exclamation);
        return;
    }
    ui::ScreenManager::instance().unload(screen);
}

template <class W> W *control(ui::Form *screen, const char *array, int index)
{
    return screen->findChild<W *>(ControlName(array, index));
}
} // namespace

QString ControlName(const char *array, int index)
{
    return QString::fromLatin1(array) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QString TargetName(std::int16_t index)
{
    return valid(index) ? QString::fromLatin1(kButtons[index].target) : QString();
}

QString TipKey(std::int16_t index)
{
    return valid(index) ? QString::fromLatin1(kButtons[index].tipKey) : QString();
}

QString NormalPicture(std::int16_t index)
{
    if (!valid(index))
        return QString();
    return basUtilities::AppFile(QString::fromLatin1(kButtons[index].picture) + QStringLiteral(".gif"));
}

QString PressedPicture(std::int16_t index)
{
    if (!valid(index))
        return QString();
    return basUtilities::AppFile(QString::fromLatin1(kButtons[index].picture) + QStringLiteral("_Over.gif"));
}

void NavigateTo(ui::Form *screen, std::int16_t index)
{
    if (!screen)
        return;
    auto &sm = ui::ScreenManager::instance();
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        if (isOwnButton(screen, index))
            return;
        // Every picture that leads elsewhere first leaves the box being edited, as a Tab
        // would; a refusal keeps the user on this screen.
        if (!screen->leaveEditing())
            return;
        if (index == 2 && basGlobal::ListsChangedFlag == QLatin1String("Changed") &&
            sm.isLoaded(QStringLiteral("PrintEnvelopes")))
            sm.reload(QStringLiteral("PrintEnvelopes"));
        showInstead(screen, TargetName(index));
        return;
    case 5:
        if (screen->leaveEditing())
            showInstead(screen, TargetName(index));
        return;
    case 6:
        if (screen->leaveEditing())
            sm.show(TargetName(index), ui::ScreenManager::Mode::Modal);
        return;
    case 7:
        startBackup(screen);
        return;
    case 8:
        sm.unload(screen);
        return;
    default:
        return;
    }
}

void CaptionButton(ui::Form *screen, std::int16_t index)
{
    if (!screen)
        return;
    auto *restore = control<QAbstractButton>(screen, "cmdSize", 1);
    auto *maximise = control<QAbstractButton>(screen, "cmdSize", 2);
    switch (index) {
    case 0:
        screen->showMinimized();
        return;
    case 1:
        screen->setMaximised(false);
        if (maximise) {
            maximise->setVisible(true);
            maximise->setFocus();
        }
        if (restore)
            restore->setVisible(false);
        return;
    case 2:
        screen->setMaximised(true);
        if (restore) {
            restore->setVisible(true);
            restore->setFocus();
        }
        if (maximise)
            maximise->setVisible(false);
        return;
    case 3: {
        auto &sm = ui::ScreenManager::instance();
        // A screen that must stay (an edit it could not keep) stays in front.
        if (!sm.unload(screen))
            return;
        sm.show(QStringLiteral("Menu"));
        return;
    }
    case 4:
        basHelp::ShowFormHelp(screen->name());
        return;
    default:
        return;
    }
}

void ButtonDown(ui::Form *screen, std::int16_t index)
{
    if (!screen || !valid(index) || isOwnButton(screen, index))
        return;
    if (auto *b = control<ui::Picture>(screen, "picButton", index))
        b->LoadPicture(PressedPicture(index));
}

void ButtonUp(ui::Form *screen, std::int16_t index)
{
    if (!screen || !valid(index) || isOwnButton(screen, index))
        return;
    if (auto *b = control<ui::Picture>(screen, "picButton", index))
        b->LoadPicture(NormalPicture(index));
}

void ShowTip(ui::Form *screen, const QString &key)
{
    if (!screen)
        return;
    auto *tips = screen->findChild<TipsBox *>(QStringLiteral("txtTips"));
    if (key == basGlobal::LastTipKey && screen->name() == basGlobal::LastTipForm) {
        // Same tip: no look-up; only put it back when another text took the box meanwhile.
        if (tips && tips->text() != tips->property(kShownTip).toString())
            tips->setText(tips->property(kShownTip).toString());
        return;
    }
    if (tips) {
        const QString tip = basErrors::GetTip(key);
        tips->setText(tip);
        tips->setProperty(kShownTip, tips->text());
    }
    basGlobal::LastTipKey = key;
    basGlobal::LastTipForm = screen->name();
}

void SetDeleteImage(bool pressed, ui::Form *screen, std::int16_t index)
{
    if (!screen)
        return;
    if (auto *img = control<ui::Picture>(screen, "imgDelete", index))
        img->LoadPicture(basUtilities::AppFile(pressed ? QStringLiteral("btnDelete_Over.gif")
                                                       : QStringLiteral("btnDelete.gif")));
}

void DragForm(ui::Form *screen, float x, float y)
{
    if (!screen)
        return;
    const int dx = qRound(x - basGlobal::MouseDownX);
    const int dy = qRound(y - basGlobal::MouseDownY);
    screen->move(screen->pos() + QPoint(ui::twips(dx), ui::twips(dy)));
}

} // namespace basNavigation
