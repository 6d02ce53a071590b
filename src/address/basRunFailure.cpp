/*
 * Turns a failed run's exception into the text the user reads, plus the steps they can take.
 * ReasonOf tests the exception's type from most particular to most general. CurrentReason and
 * RethrowTold work on the exception currently being handled. The NotSetText functions name the
 * setting to set again, and PlacementNotSetText reads the cached sizes, nudges and margins through
 * basPrinting's getters to pick the first one that holds no number. UnprintedText and UnmarkedText
 * put a head before a reason for the print screen.
 */
#include "address/basRunFailure.h"

#include "address/basLayoutCode.h"
#include "address/basPrintingSettings.h"
#include "platform/db/Error.h"
#include "platform/print/PrinterBackend.h"
#include "store/Schema.h"
#include "store/basGlobal.h"

namespace basRunFailure
{

namespace
{

const QString kSettings = QStringLiteral(
    "A print setting of the list (an envelope size, a nudge or a font) is empty or holds no number the printer can "
    "use.\r\nSet it again on the print screen (the size on Set Envelope Style, the fonts with Change Font, the "
    "nudges with Nudge), then print again.");

const QString kUnknown = QStringLiteral(
    "An unexpected error stopped it.\r\nTry again; the error report (Gen Errors on the About box) holds the details if "
    "it happens again.");

} // namespace

// Order matters. An unreadable layout code and a PrintError's own userText come before the general
// words. A PrintError without them is sorted by number, and every number other than NoPrinter and
// PrinterFailed gets kSettings.
QString ReasonOf(const std::exception &e)
{
    if (const auto *code = dynamic_cast<const basLayoutCode::Unreadable *>(&e))
        return basLayoutCode::UnreadableText(code->code());
    if (const auto *p = dynamic_cast<const print::PrintError *>(&e)) {
        if (!p->userText().isEmpty())
            return p->userText();
        switch (p->number()) {
        case print::PrintError::NoPrinter:
            return QStringLiteral("No printer is installed.\r\nInstall your printer, then print again.");
        case print::PrintError::PrinterFailed: {
            QString device;
            // Reading the device name may itself fail; the text then leaves the name out instead
            // of failing again. When there is a name, it follows "The printer" after a space.
            try {
                device = basPrinting::PrinterObject().deviceName();
            } catch (...) {
            }
            return QStringLiteral("The printer%1 did not take the print (%2).\r\nMake sure it is turned on, "
                                  "online and has envelopes in it, then print again.")
                .arg(device.isEmpty() ? QString() : QStringLiteral(" ") + device, p->description());
        }
        default:
            return kSettings; // a value the printer refuses: no number, out of range, or none
        }
    }
    if (const auto *d = dynamic_cast<const db::Error *>(&e))
        return QStringLiteral("The guest data could not be read or stored: %1.\r\nIf another program is using the "
                              "data file, close it; then try again.")
            .arg(d->message());
    return QStringLiteral("An unexpected error stopped it (%1).\r\nTry again; the error report (Gen Errors on the About "
                          "box) holds the details if it happens again.")
        .arg(QString::fromUtf8(e.what()));
}

QString CurrentReason()
{
    try {
        // Rethrows the handled exception to learn its type. One not derived from std::exception
        // gets kUnknown.
        throw;
    } catch (const std::exception &e) {
        return ReasonOf(e);
    } catch (...) {
    }
    return kUnknown;
}

void RethrowTold(const QString &userText)
{
    try {
        throw;
    } catch (const print::PrintError &e) {
        // An error that already has user words, or one that refuses the document, keeps its own
        // words. Otherwise a new PrintError keeps the number and description and adds userText.
        // Exceptions of other types leave this function unchanged.
        if (!e.userText().isEmpty() || e.refusesDocument())
            throw;
        throw print::PrintError(e.number(), e.description(), userText);
    }
}

QString EnvelopeWords(const QString &type)
{
    // Other types are lowercased: "Outside" gives "outside envelopes".
    if (type == QLatin1String("RSVP"))
        return QStringLiteral("reply cards");
    if (type == QLatin1String("ThankYou"))
        return QStringLiteral("thank-you envelopes");
    return type.toLower() + QStringLiteral(" envelopes");
}

QString SizeNotSetText(const QString &type)
{
    return QStringLiteral("The envelope size of this list's %1 is not set.\r\nType its width and height on Set "
                          "Envelope Style (for reply cards on Print R.S.V.P.s), then print again.")
        .arg(EnvelopeWords(type));
}

QString NudgeNotSetText(const QString &type)
{
    return QStringLiteral("A nudge of this list's %1 holds no number.\r\nSet it again with Nudge on the print "
                          "screen, then print again.")
        .arg(EnvelopeWords(type));
}

QString PlacementNotSetText()
{
    const QString type = Schema::CanonicalEnvelopeType(basGlobal::CurrentEnvelopeType);
    // Empty passes because NumberOf counts an empty value as 0. Only a value that is set but not
    // numeric is named.
    auto number = [](const db::Value &v) { return v.isEmpty() || v.isNumeric(); };
    try {
        // The checks run in order: the size, then the address and return nudges, then the margins.
        // The first one that fails picks the text.
        if (!number(basPrinting::GetEnvelopeWidth(type)) || !number(basPrinting::GetEnvelopeHeight(type)))
            return SizeNotSetText(type);
        for (const bool isReturn : {false, true})
            if (!number(basPrinting::GetNudgeLeft(isReturn)) || !number(basPrinting::GetNudgeTop(isReturn)))
                return NudgeNotSetText(type);
        if (!number(basPrinting::GetLeftMargin()) || !number(basPrinting::GetTopMargin()))
            return QStringLiteral("The printer's margins are not stored.\r\nRun Setup Printer on the main menu, "
                                  "then print again.");
    } catch (...) {
        // the settings cannot be read again: the general words
    }
    return kSettings;
}

QString UnprintedText(const QString &what, int printed, int asked, const QString &reason)
{
    // Asking for 10 envelopes and printing 3 gives "Only 3 of the 10 envelopes were printed.";
    // with none printed, the head says they could not be printed. An empty reason becomes
    // kUnknown.
    const QString head = printed > 0 ? QStringLiteral("Only %1 of the %2 %3 were printed.").arg(printed).arg(asked).arg(what)
                                     : QStringLiteral("The %1 could not be printed.").arg(what);
    return head + QStringLiteral("\r\n") + (reason.isEmpty() ? kUnknown : reason);
}

QString UnmarkedText(const QString &reason)
{
    return QStringLiteral("The envelopes were printed but could not be marked as printed.\r\n") + reason;
}

} // namespace basRunFailure
