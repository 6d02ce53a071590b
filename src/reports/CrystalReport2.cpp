/*
 * Lays out the mail list as nine headed columns in one 15-high household band. Its format runs the
 * base formatting, then fills the Standard and Guests cells that are computed rather than read.
 * The totals band keeps the base totals and then rewrites its text with the reply count and the
 * guest sum.
 */
#include "reports/CrystalReport2.h"

#include "platform/db/Value.h"
#include "store/basUtilities.h"

CrystalReport2::CrystalReport2()
    : ReportLayout(QStringLiteral("Mail List"), QStringLiteral("Mail List"), QStringLiteral("Section2"), QStringLiteral("Section3"))
{
    addHeadings({{QStringLiteral("Household"), 0, 128},
                 {QStringLiteral("First names"), 132, 120},
                 {QStringLiteral("Out"), 256, 22, Qt::AlignHCenter},
                 {QStringLiteral("In"), 278, 22, Qt::AlignHCenter},
                 {QStringLiteral("Thanks"), 300, 34, Qt::AlignHCenter},
                 {QStringLiteral("Std"), 334, 24, Qt::AlignHCenter},
                 {QStringLiteral("Reply"), 358, 28, Qt::AlignHCenter},
                 {QStringLiteral("Guests"), 386, 34, Qt::AlignHCenter},
                 {QStringLiteral("Notes"), 424, 116}});
    // One 8.5-point size for every cell, so all nine columns fit the 540-wide line at a 13-high
    // row.
    const double size = 8.5;
    report::Band &household = addHouseholdSection(15, {
        fieldItem(QStringLiteral("HouseHoldName"), QRectF(0, 1, 128, 13), size, true),
        textItem(QStringLiteral("txtFirstNames"), QRectF(132, 1, 120, 13), size),
        fieldItem(QStringLiteral("OutsidePrinted"), QRectF(256, 1, 22, 13), size, true, Qt::AlignHCenter),
        fieldItem(QStringLiteral("InsidePrinted"), QRectF(278, 1, 22, 13), size, true, Qt::AlignHCenter),
        fieldItem(QStringLiteral("ThankYouPrinted"), QRectF(300, 1, 34, 13), size, true, Qt::AlignHCenter),
        textItem(QStringLiteral("txtStandardPrinted"), QRectF(334, 1, 24, 13), size, true, Qt::AlignHCenter),
        fieldItem(QStringLiteral("RSVP"), QRectF(358, 1, 28, 13), size, true, Qt::AlignHCenter),
        textItem(QStringLiteral("txtGuests"), QRectF(386, 1, 34, 13), size, false, Qt::AlignHCenter),
        fieldItem(QStringLiteral("MailListHouseHoldNotes"), QRectF(424, 1, 116, 13), size),
    });
    // Household_Format runs first so the base's cells are set before the two computed ones are
    // filled.
    household.format = [this](report::Section &s) {
        Household_Format(s);
        // The Standard mark is stored as a flag; it shows like the other marks.
        s.setText(QStringLiteral("txtStandardPrinted"),
                  s.field(QStringLiteral("StandardEnvelopePrinted")).toBool() ? QStringLiteral(".") : QString());
        // A zero or blank RSVPcount leaves the Guests cell empty, so only households bringing
        // people show a number.
        const db::Value guests = s.field(QStringLiteral("RSVPcount"));
        s.setText(QStringLiteral("txtGuests"),
                  guests.toDouble() != 0 ? basUtilities::CountText(guests.toDouble()) : QString());
    };
    report::Band &totals = addTotals();
    // The previous format is captured by value before it is replaced, so the new one can call it
    // without calling itself.
    totals.format = [households = totals.format](report::Section &s) {
        households(s);
        // Replies come from the base's countOf over the RSVP field, guests from the sum of
        // RSVPcount over the report.
        s.setText(QStringLiteral("txtTotals"), QStringLiteral("Replies: %1    Guests attending: %2")
                                                   .arg(s.countOf(QStringLiteral("RSVP"), QStringLiteral("K")))
                                                   .arg(basUtilities::CountText(s.sum(QStringLiteral("RSVPcount")))));
    };
    addPageFooter();
}
