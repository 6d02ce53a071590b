/*
 * Lays out the plain phone list: three headed columns and a single 15-high line per household with
 * name, first names and phone, followed by the base layout's totals and page footer.
 */
#include "reports/CrystalReport3.h"

CrystalReport3::CrystalReport3()
    : ReportLayout(QStringLiteral("Phone List"), QStringLiteral("Phones"), QStringLiteral("Section4"), QStringLiteral("Section5"))
{
    addHeadings({{QStringLiteral("Household"), 0, 200},
                 {QStringLiteral("First names"), 208, 200},
                 {QStringLiteral("Phone"), 416, 124}});
    addHouseholdSection(15, {
        fieldItem(QStringLiteral("HouseHoldName"), QRectF(0, 1, 200, 13), 9, true),
        textItem(QStringLiteral("txtFirstNames"), QRectF(208, 1, 200, 13)),
        textItem(QStringLiteral("txtPhone"), QRectF(416, 1, 124, 13)),
    });
    addTotals();
    addPageFooter();
}
