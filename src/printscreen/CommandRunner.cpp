#include "printscreen/CommandRunner.h"

#include "address/basRunFailure.h"
#include "platform/db/Error.h"
#include "platform/print/PrintoutFile.h"
#include "platform/sys/Repaint.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "printout/frmPrintOut.h"
#include "printscreen/TabControls.h"
#include "printscreen/basPrintCommands.h"
#include "store/basErrors.h"
#include "store/basSystemDefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

#include <stdexcept>
#include <utility>

void CommandRunner::addButtons(const std::vector<ui::PictureButton *> &buttons)
{
    m_buttons.insert(m_buttons.end(), buttons.begin(), buttons.end());
}

void CommandRunner::setEnabled(bool on)
{
    for (auto *b : m_buttons)
        b->setEnabled(on);
}

void CommandRunner::run(const QString &routine, const std::function<void(int &line)> &body)
{
    // A second click while a run is under way waits for nothing: it is ignored.
    if (m_running)
        return;
    m_running = true;
    m_printed.reset();
    setEnabled(false);
    int line = 1000;
    std::vector<print::Delivery> went;
    {
        // Where the documents of the command's run went, said below in one message.
        print::Deliveries deliveries;
        try {
            body(line);
        } catch (const std::exception &e) {
            commandFailed(routine, e, line);
        } catch (...) {
            commandFailed(routine, std::runtime_error("Unknown error"), line);
        }
        went = deliveries.list();
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // What the user did while the command held the event loop is handled before the commands
    // are enabled: a click on one of them meanwhile does nothing, as on a disabled button.
    const std::optional<Printed> printed = std::exchange(m_printed, std::nullopt);
    const QPointer<QObject> screen = m_buttons.empty() ? nullptr : m_buttons.front();
    sys::DeliverPendingInput();
    // The end of the run says how many went where, once what the user did meanwhile is done.
    if (printed && printed->count > 0 && !went.empty())
        ui::MsgBox(print::DeliveredText(printed->count, printed->one, printed->many, went), ui::Buttons::OK,
                   ui::Icon::Information);
    else
        for (const print::Delivery &d : went)
            if (!d.file.isEmpty())
                print::TellPrintoutWritten(d.file); // no count to give: the file alone is said
    if (!m_buttons.empty() && !screen)
        return; // that input closed the screen, and this runner with it
    setEnabled(true);
    m_running = false;
}

void CommandRunner::tellPrinted(int count, const QString &one, const QString &many)
{
    m_printed = Printed{count, one, many};
}

void CommandRunner::commandFailed(const QString &routine, const std::exception &e, int line)
{
    if (auto *d = dynamic_cast<const db::Error *>(&e))
        basErrors::LogError(routine, TabControls::kForm, QString::number(d->number()), d->message(),
                            QString::number(line));
    else
        basErrors::LogError(routine, TabControls::kForm, QStringLiteral("0"), TabControls::errorText(e),
                            QString::number(line));
    ui::MsgBox(QStringLiteral("The command could not be completed.\r\n") + basRunFailure::ReasonOf(e),
               ui::Buttons::OK, ui::Icon::Exclamation);
}

bool CommandRunner::printerIsSetUp()
{
    if (basSystemDefaults::GetSystemDefault(QStringLiteral("PrintWizardWasRun")).toBool())
        return true;
    if (ui::MsgBox(QStringLiteral("You have not set up your printer.\r\nWould you like to set it up now?"),
                   ui::Buttons::YesNo, ui::Icon::Exclamation) == ui::Answer::Yes)
        ui::ScreenManager::instance().show(QStringLiteral("PrinterSetup"));
    return false;
}

std::optional<int> CommandRunner::printCount(QLineEdit *box)
{
    const std::optional<int> n = basPrintCommands::PrintCount(box->text());
    if (!n)
        ui::MsgBox(QStringLiteral("Max Envelopes must be a whole number from 1 to 32767."), ui::Buttons::OK,
                   ui::Icon::Exclamation);
    else if (m_keepCount)
        m_keepCount(box);
    return n;
}

basPrintOut::Outcome CommandRunner::runPrintOut(const QString &envelopeType, bool returnOnly,
                                                std::optional<int> copies)
{
    basPrintOut::Outcome outcome; // nothing printed unless the run says so
    auto &sm = ui::ScreenManager::instance();
    auto *out = qobject_cast<frmPrintOut *>(sm.load(QStringLiteral("frmPrintOut")));
    if (!out)
        return outcome;
    out->txtEnvelopeType->setText(envelopeType);
    out->chkReturnOnly->setChecked(returnOnly);
    if (copies)
        out->txtReturnCopies->setText(QString::number(*copies));
    const auto c = QObject::connect(out, &frmPrintOut::RunOver, out,
                                    [&outcome](const basPrintOut::Outcome &o) { outcome = o; });
    sm.show(out, ui::ScreenManager::Mode::Modal);
    QObject::disconnect(c);
    return outcome;
}

void CommandRunner::tellUnprinted(const QString &what, int printed, int asked, const QString &reason)
{
    ui::MsgBox(basRunFailure::UnprintedText(what, printed, asked, reason), ui::Buttons::OK, ui::Icon::Exclamation);
}
