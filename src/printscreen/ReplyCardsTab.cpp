/*
 * Builds the reply-card tab's controls in design twips, wires its focus behaviour and runs its
 * four command pictures. Each click goes through the shared CommandRunner, whose run() hands the
 * case an int by reference that the failing-prone cases set before their work. The reset case
 * clears the list's stored count and shows 0. The print case checks the printer, the count from
 * Max Envelopes and the stored reply address, in that order, then prints either as a document or
 * directly. The read-only Printed box changes only through the reset or through a print that
 * reached the printer.
 */
#include "printscreen/ReplyCardsTab.h"

#include "address/basPrintRSVP.h"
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

ReplyCardsTab::ReplyCardsTab(PrintContext &context, CommandRunner &commands, QWidget *parent)
    : PrintTab(3, context, parent), m_commands(commands)
{
    cboJustifiedRSVP = justifiedList("cboJustifiedRSVP", es::JustifiedRSVP);

    lblRSVPWidth = place(label(this, QStringLiteral("Envelope Size"), "lblRSVPWidth"), 240, 1480, 3600, 240);
    // Width and height share the one label lblRSVPWidth, which the watchers for both boxes make
    // bold.
    sizeBoxes(240, 1720, "txtRSVPWidth", "txtRSVPHeight", txtRSVPWidth, txtRSVPHeight);

    lblMaxEnvelopes1 =
        place(label(this, QStringLiteral("Max Envelopes"), "lblMaxEnvelopes1"), 240, 2120, 1800, 240);
    txtMaxEnvelopes1 = place(new QLineEdit(this), 240, 2360, 1200, 330);
    txtMaxEnvelopes1->setObjectName(QStringLiteral("txtMaxEnvelopes1"));
    place(label(this, QStringLiteral("Printed")), 2100, 2120, 1200, 240);
    txtRSVPsPrinted = place(new QLineEdit(this), 2100, 2360, 1200, 330);
    txtRSVPsPrinted->setObjectName(QStringLiteral("txtRSVPsPrinted"));
    // The count is never typed, and with no focus the box is kept out of the tab order and the
    // focus guard.
    txtRSVPsPrinted->setReadOnly(true);
    txtRSVPsPrinted->setFocusPolicy(Qt::NoFocus);

    txtRSVPAddress = place(addressBox(this, "txtRSVPAddress"), 4440, 840, 3960, 2400);

    // Top to bottom: font, nudge, reset the counter, and the larger print button.
    const CommandButton buttons[4] = {{"btnChangeFont", "cmdchangeRSVPFont", 4440, 3480, 1200, 600},
                                      {"btnNudge", "cmdNudge", 4440, 4200, 1200, 600},
                                      {"btnResetCounter", "cmdResetCounter", 4440, 4920, 1200, 600},
                                      {"btnPrintRSVPs", "cmdPrintRSVPs", 4440, 5640, 2520, 675}};
    // commandRow fills imgPrintRSVPs in the order of the buttons array and passes that index to
    // imgPrintRSVPs_Click, so reordering the array changes which case a picture runs.
    commandRow("imgPrintRSVPs", buttons, imgPrintRSVPs, m_commands, [this](int i) { imgPrintRSVPs_Click(i); });
}

void ReplyCardsTab::watchFocus(ui::FocusGuard &guard)
{
    watchJustified(guard, cboJustifiedRSVP, es::JustifiedRSVP);
    // Leaving either size box emits saveRequested so the screen stores the size at once.
    watchStyled(guard, txtRSVPWidth, lblRSVPWidth, QStringLiteral("txtRSVPWidth"),
                [this] { Q_EMIT saveRequested(); });
    watchStyled(guard, txtRSVPHeight, lblRSVPWidth, QStringLiteral("txtRSVPHeight"),
                [this] { Q_EMIT saveRequested(); });
    // No save on leaving here (the validate slot is empty); the leave handler instead passes the
    // box to maxEnvelopesLeft for the screen to deal with.
    watchStyled(guard, txtMaxEnvelopes1, lblMaxEnvelopes1, QStringLiteral("MaxEnvelopes"), {},
                [this] { Q_EMIT maxEnvelopesLeft(txtMaxEnvelopes1); });
    // The address is stored under "RSVPAddress", the key printReplyCards checks with AddressSet
    // before printing.
    watchAddress(guard, txtRSVPAddress, QStringLiteral("RSVPAddress"), QStringLiteral("txtRSVPAddress"));
}

void ReplyCardsTab::imgPrintRSVPs_Click(int index)
{
    // Cases that can fail set line to 1100 or 1200 before their work, so the runner can tell which
    // step was under way.
    m_commands.run(QStringLiteral("imgPrintRSVPs_Click"), [this, index](int &line) {
        switch (index) {
        case 0:
            Q_EMIT fontRequested(basListFonts::ReplyCard);
            break;
        case 1:
            // Fixed arguments here, where the style and return tabs pass the current type option.
            Q_EMIT nudgeRequested(4, 0);
            break;
        case 2:
            line = 1100;
            // The stored count is cleared first; the box is then set to 0 directly rather than
            // read back.
            basPrintCommands::ResetRepliesPrinted(m_context.CurrentList());
            txtRSVPsPrinted->setText(QStringLiteral("0"));
            break;
        case 3:
            line = 1200;
            printReplyCards();
            break;
        default:
            break;
        }
    });
}

void ReplyCardsTab::printReplyCards()
{
    CommandRunner &commands = m_commands;
    if (!commands.printerIsSetUp())
        return;
    // The reply tab's own box, on either path.
    const std::optional<int> count = commands.printCount(txtMaxEnvelopes1);
    // An empty result means the count was refused; nothing is printed and the address is not
    // checked.
    if (!count)
        return;
    // An address being typed is printed as the box shows it, as leaving the box stores it.
    if (txtRSVPAddress->hasFocus())
        storeAddress(txtRSVPAddress, QStringLiteral("RSVPAddress"));
    // Checked after the store above, so an address typed but not yet left still counts.
    if (!basPrintCommands::AddressSet(QStringLiteral("RSVPAddress"))) {
        ui::MsgBox(QStringLiteral("No reply address is set, so no reply cards were printed.\r\n"
                                  "Type the address the replies go to in the box on this tab, then print "
                                  "again."),
                   ui::Buttons::OK, ui::Icon::Exclamation);
        return;
    }
    // Both print paths below run after the global current list is set to this screen's list.
    basGlobal::CurrentMailListID = m_context.CurrentList();
    const QString what = QStringLiteral("reply cards");
    int printed = 0;
    // On the document path only Succeeded counts envelopes; Failed with nothing said is reported
    // as 0 of the count, and any other status adds nothing and says nothing.
    if (basPrintOut::HasWord(false)) {
        const basPrintOut::Outcome o = commands.runPrintOut(QStringLiteral("RSVP"), false, count);
        if (o.status == basPrintOut::Outcome::Status::Succeeded)
            printed = o.envelopes;
        else if (o.status == basPrintOut::Outcome::Status::Failed && !o.told)
            commands.tellUnprinted(what, 0, *count, o.reason);
    } else {
        bool told = false;
        QString reason;
        // The direct path reports how many it printed; with a count of 50 and 30 printed and
        // nothing told, the tell is 30 of 50 with the reason given.
        printed = basPrintRSVP::PrintRSVPs(static_cast<std::int16_t>(*count), &told, &reason);
        if (printed < *count && !told)
            commands.tellUnprinted(what, printed, *count, reason);
    }
    // Reached on both paths, including when nothing was printed.
    commands.tellPrinted(printed, QStringLiteral("reply card"), QStringLiteral("reply cards"));
    // The counter grows by what reached the printer, nothing else.
    if (printed > 0)
        txtRSVPsPrinted->setText(
            basUtilities::CountText(double(basPrintCommands::AddRepliesPrinted(m_context.CurrentList(), printed))));
}
