/*
 * Builds the return-address tab, wires its focus behaviour and runs its five command pictures
 * through the shared CommandRunner. The save picture stores the typed address under
 * "ReturnAddress", the same key the print path checks. Printing requires, in order, documents, a
 * count from Max Envelopes and a stored return address. A successful run adds to the session count
 * in Printed. Every run that passes those checks ends by asking the screen to save, whatever the
 * outcome.
 */
#include "printscreen/ReturnAddressTab.h"

#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "printout/basPrintOut.h"
#include "printscreen/CommandRunner.h"
#include "printscreen/PrintContext.h"
#include "printscreen/TabControls.h"
#include "printscreen/basPrintCommands.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

using namespace TabControls;
namespace es = basEnvelopeSettings;

ReturnAddressTab::ReturnAddressTab(PrintContext &context, CommandRunner &commands, QWidget *parent)
    : PrintTab(4, context, parent), m_commands(commands)
{
    cboJustifiedReturn = justifiedList("cboJustifiedReturn", es::JustifiedReturn);
    place(label(this, QStringLiteral("Max Envelopes")), 240, 1480, 1800, 240);
    txtMaxEnvelopes2 = place(new QLineEdit(this), 240, 1720, 1200, 330);
    txtMaxEnvelopes2->setObjectName(QStringLiteral("txtMaxEnvelopes2"));
    // Below the type options, which stand over this tab's top right.
    place(label(this, QStringLiteral("Return Address")), 4440, 1000, 3600, 240);
    // A plain-text box in which Tab moves the focus instead of inserting a tab.
    txtSetReturnAddress = place(addressBox(this, "txtSetReturnAddress"), 4440, 1240, 3960, 2400);

    place(label(this, QStringLiteral("Printed")), 2100, 1480, 1200, 240);
    txtReturnsPrinted = place(new QLineEdit(this), 2100, 1720, 1200, 330);
    txtReturnsPrinted->setObjectName(QStringLiteral("txtReturnsPrinted"));
    // Right-aligned and unfocusable: the count only grows through printReturnAddresses.
    txtReturnsPrinted->setAlignment(Qt::AlignRight);
    txtReturnsPrinted->setReadOnly(true);
    txtReturnsPrinted->setFocusPolicy(Qt::NoFocus);

    // Top to bottom on the left: font, nudge, reset the counter, print; the save button under
    // the return address. No tips but the font's.
    const CommandButton buttons[5] = {{"btnChangeFont", "cmdShowReturnFont", 240, 2400, 1200, 600},
                                      {"btnSave", "", 4440, 3720, 1110, 450},
                                      {"btnPrintEnvelopes", "", 240, 4560, 2535, 705},
                                      {"btnResetCounter", "", 240, 3840, 1200, 600},
                                      {"btnNudge", "", 240, 3120, 1200, 600}};
    commandRow("imgReturnAddress", buttons, imgReturnAddress, m_commands,
               [this](int i) { imgReturnAddress_Click(i); });
}

void ReturnAddressTab::watchFocus(ui::FocusGuard &guard)
{
    watchJustified(guard, cboJustifiedReturn, es::JustifiedReturn);
    // Watched directly, with no label made bold: on leaving, the box is passed to
    // maxEnvelopesLeft; its tip key is the one the reply tab's Max Envelopes box uses.
    guard.watch(txtMaxEnvelopes2, {{},
                                   [this] { Q_EMIT tipRequested(QStringLiteral("MaxEnvelopes")); },
                                   [this] { Q_EMIT maxEnvelopesLeft(txtMaxEnvelopes2); }});
    // Stored under "ReturnAddress", the key the print path checks with AddressSet.
    watchAddress(guard, txtSetReturnAddress, QStringLiteral("ReturnAddress"),
                 QStringLiteral("txtSetReturnAddress"));
}

void ReturnAddressTab::imgReturnAddress_Click(int index)
{
    m_commands.run(QStringLiteral("imgReturnAddress_Click"), [this, index](int &line) {
        switch (index) {
        case 0:
            Q_EMIT fontRequested(basListFonts::Return);
            break;
        case 1:
            // Set before the store so a failure while saving is tied to this step.
            line = 1100;
            storeAddress(txtSetReturnAddress, QStringLiteral("ReturnAddress"));
            break;
        case 2:
            line = 1200;
            printReturnAddresses();
            break;
        case 4:
            // Unlike the reply tab's fixed nudge, this one passes the type option currently chosen
            // on the screen.
            Q_EMIT nudgeRequested(m_context.typeOption(), 1);
            break;
        default:
            break; // the reset-counter picture only swaps its pictures
        }
    });
}

void ReturnAddressTab::printReturnAddresses()
{
    // Return-address envelopes print only as a document; without one nothing is printed.
    if (!basPrintOut::HasWord(false)) {
        ui::MsgBox(basPrintCommands::ReturnsNeedDocumentsText(), ui::Buttons::OK, ui::Icon::Exclamation);
        return;
    }
    CommandRunner &commands = m_commands;
    // The count is read only after the document check, so without documents the Max Envelopes box
    // is not examined.
    const std::optional<int> count = commands.printCount(txtMaxEnvelopes2);
    if (!count)
        return;
    // An address being typed is printed as the box shows it, as leaving the box stores it.
    if (txtSetReturnAddress->hasFocus())
        storeAddress(txtSetReturnAddress, QStringLiteral("ReturnAddress"));
    if (!basPrintCommands::AddressSet(QStringLiteral("ReturnAddress"))) {
        ui::MsgBox(QStringLiteral("No return address is set, so no return-address envelopes were printed.\r\n"
                                  "Type your return address in the box on this tab, then print again."),
                   ui::Buttons::OK, ui::Icon::Exclamation);
        return;
    }
    basGlobal::CurrentMailListID = m_context.CurrentList();
    // The current envelope type names the print-out, where the reply tab passes the fixed name
    // "RSVP".
    const basPrintOut::Outcome o = commands.runPrintOut(m_context.GetEnvelopeType(), true, count);
    if (o.status == basPrintOut::Outcome::Status::Succeeded) {
        // Only a success changes the box: ReturnsPrinted takes the box's current text and this
        // run's envelopes and gives the new text.
        txtReturnsPrinted->setText(basPrintCommands::ReturnsPrinted(txtReturnsPrinted->text(), o.envelopes));
        commands.tellPrinted(o.envelopes, QStringLiteral("return-address envelope"),
                             QStringLiteral("return-address envelopes"));
    }
    else if (o.status == basPrintOut::Outcome::Status::Failed && !o.told)
        commands.tellUnprinted(QStringLiteral("return-address envelopes"), 0, *count, o.reason);
    // Emitted after every outcome of the print-out.
    Q_EMIT saveRequested();
}
