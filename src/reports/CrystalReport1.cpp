/*
 * Lays out the phone list with addresses as three headed columns. A 30-high household band puts
 * the name above the first names, the street above the city line, and the phone beside them. The
 * totals and page footer follow from the base layout.
 */
#include "reports/CrystalReport1.h"

CrystalReport1::CrystalReport1()
    : ReportLayout(QStringLiteral("Phone List with Address"), QStringLiteral("Phones"), QStringLiteral("Section4"), QStringLiteral("Section5"))
{
    addHeadings({{QStringLiteral("Household"), 0, 200},
                 {QStringLiteral("Address"), 208, 200},
                 {QStringLiteral("Phone"), 416, 124}});
    addHouseholdSection(30, {
        fieldItem(QStringLiteral("HouseHoldName"), QRectF(0, 2, 200, 13), 9, true),
        textItem(QStringLiteral("txtFirstNames"), QRectF(0, 15, 200, 13)),
        fieldItem(QStringLiteral("HomeStreetAddress"), QRectF(208, 2, 200, 13)),
        fieldItem(QStringLiteral("CityStateZip"), QRectF(208, 15, 200, 13)),
        textItem(QStringLiteral("txtPhone"), QRectF(416, 2, 124, 13)),
    });
    addTotals();
    addPageFooter();
}
