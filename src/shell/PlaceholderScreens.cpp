#include "shell/PlaceholderScreens.h"

#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "shell/NavigationBar.h"
#include "store/basGlobal.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"

#include <QLabel>
#include <QPushButton>

PlaceholderScreen::PlaceholderScreen(const QString &name, const QString &captionSuffix)
    : ui::Form(name), m_captionSuffix(captionSuffix), m_caption(new QLabel(this))
{
    setDesignSize(9000, 6000);
    auto *background = place(new ui::Picture(this), 0, 0, 9000, 6000);
    background->setObjectName(QStringLiteral("imgBackGround0"));
    place(m_caption, 240, 240, 5500, 400);
    m_caption->setFont(ui::designFont(QStringLiteral("Arial"), 14, true));
    // The task screens' navigation bar, so the stand-ins lead back to the menu.
    auto *bar = new NavigationBar(this, NavigationBar::rightEdge(9000));
    bar->attachBackground(background);
}

void PlaceholderScreen::Form_Load()
{
    setWindowTitle(basGlobal::AppTitle + m_captionSuffix);
    // This reads the title just set, so setWindowTitle must run first.
    m_caption->setText(windowTitle());
}

PlaceholderPrintEnvelopes::PlaceholderPrintEnvelopes()
    : PlaceholderScreen(QStringLiteral("PrintEnvelopes"), QStringLiteral(" - Print Envelopes"))
{
}

void PlaceholderPrintEnvelopes::Form_Load()
{
    // The base load runs first, so the title is in place before the flag changes.
    PlaceholderScreen::Form_Load();
    basGlobal::ListsChangedFlag = QStringLiteral("OK");
}

PlaceholderPrinterSetup::PlaceholderPrinterSetup() : ui::Form(QStringLiteral("PrinterSetup"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
    setDesignSize(6000, 2400);
    auto *text =
        place(new QLabel(QStringLiteral("Set up your printer for envelopes."), this), 240, 240, 5500, 600);
    text->setWordWrap(true);
    cmdFinish = place(new QPushButton(QStringLiteral("Finish"), this), 2760, 1680, 1440, 420);
    cmdFinish->setObjectName(QStringLiteral("cmdFinish"));
    cmdCancel = place(new QPushButton(QStringLiteral("Cancel"), this), 4320, 1680, 1440, 420);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdFinish, &QPushButton::clicked, this, &PlaceholderPrinterSetup::cmdFinish_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &PlaceholderPrinterSetup::cmdCancel_Click);
}

void PlaceholderPrinterSetup::Form_Load()
{
    setWindowTitle(QStringLiteral("Printer Setup"));
    // The value is kept from load time so Cancel can restore it, whatever changed while the dialog
    // was open.
    m_savedLayoutCode = basSystemDefaults::GetSystemDefault(QStringLiteral("Report")).toString();
    centreOnScreen();
}

void PlaceholderPrinterSetup::cmdFinish_Click()
{
    basUtilities::SetSystemDefault(true, QStringLiteral("PrintWizardWasRun"));
    basUtilities::SetSystemDefault(basUtilities::GetPrinterShortName(), QStringLiteral("PrinterName"));
    ui::ScreenManager::instance().unload(this);
}

void PlaceholderPrinterSetup::cmdCancel_Click()
{
    basUtilities::SetSystemDefault(m_savedLayoutCode, QStringLiteral("Report"));
    ui::ScreenManager::instance().unload(this);
}

void PlaceholderPrinterSetup::Form_Unload()
{
    // Nothing happens when no Menu screen is found or when it is hidden.
    if (ui::Form *menu = ui::ScreenManager::instance().find(QStringLiteral("Menu")))
        if (menu->isVisible())
            menu->activateWindow();
}
