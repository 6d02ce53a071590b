/*
 * Shows a short envelope printer prompt with Finish and Cancel, registered under the form name
 * "PrinterSetup". Loading reads the stored "Report" default into m_savedLayoutCode. Finish marks
 * "PrintWizardWasRun" and stores the printer's short name, while Cancel writes the saved "Report"
 * value back. Either button unloads the form, and unloading brings a visible "Menu" form forward.
 */
#include "printout/PlaceholderPrinterSetup.h"

#include "platform/ui/ScreenManager.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"

#include <QLabel>
#include <QPushButton>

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
    // Read at load so Cancel can put back exactly the value held when the form opened, whatever
    // changed it in between.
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
    // A null find result or a hidden menu leaves the focus as it is.
    if (ui::Form *menu = ui::ScreenManager::instance().find(QStringLiteral("Menu")))
        if (menu->isVisible())
            menu->activateWindow();
}
