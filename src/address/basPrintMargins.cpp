/*
 * Measures the default printer's unprintable margins in inches and stores them in the
 * SystemDefaults row whose DefaultID is 1. GetMargins reads device capabilities on the portrait
 * page, derives the four margins and passes them to SaveMargins. The printer's own orientation is
 * put back on both the success and the failure path. In each function, line records the last step
 * reached, and a failure is logged with that step.
 */
#include "address/basPrintMargins.h"

#include "address/basPrintingSettings.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include "platform/msg/MessageService.h"

#include <cmath>
#include <limits>

namespace basPrintMargins
{

namespace
{

const QString kModule = QStringLiteral("PrintMargins");

// Works in long long, so a result outside int's range throws PrintError 6 instead of wrapping. For
// example, width 5100 less horzRes 4800 less offX 150 gives 150.
int Difference(int a, int b, int c)
{
    const long long r = static_cast<long long>(a) - b - c;
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        throw print::PrintError(6, QStringLiteral("Overflow"));
    return static_cast<int>(r);
}

// A zero resolution throws PrintError 11. The absolute value makes a negative unit count still
// give a positive margin: offX 150 at 600 per inch gives 0.25 inches.
double Ratio(int units, int perInch)
{
    if (perInch == 0)
        throw print::PrintError(11, QStringLiteral("Division by zero"));
    return std::abs(static_cast<double>(units) / perInch);
}

} // namespace

void GetMargins()
{
    int line = 0;
    print::Printer &printer = basPrinting::PrinterObject();
    // Measured on the portrait page, which the placement turns for landscape itself; the
    // printer object may still be landscape from the last run.
    const int orientation = printer.orientation();
    try {
        printer.setOrientation(print::Portrait);
        line = 1000;
        const int dpiX = printer.deviceCaps(88);
        line = 1100;
        const int dpiY = printer.deviceCaps(90);
        line = 1200;
        const int width = printer.deviceCaps(110);
        line = 1300;
        const int height = printer.deviceCaps(111);
        line = 1400;
        const int horzRes = printer.deviceCaps(8);
        line = 1500;
        const int vertRes = printer.deviceCaps(10);
        line = 1600;
        const int offX = printer.deviceCaps(112);
        line = 1700;
        const int offY = printer.deviceCaps(113);
        line = 1800;
        // The right margin is the page width left over after the printable width and the left
        // offset. The bottom margin below is the same sum with the vertical values.
        const int rightUnits = Difference(width, horzRes, offX);
        line = 1900;
        const int bottomUnits = Difference(height, vertRes, offY);
        line = 2000;
        const double left = Ratio(offX, dpiX);
        line = 2100;
        const double right = Ratio(rightUnits, dpiX);
        line = 2200;
        const double top = Ratio(offY, dpiY);
        line = 2300;
        const double bottom = Ratio(bottomUnits, dpiY);
        // The orientation is restored before saving, so the orientation change never reaches the
        // save, even when the save fails.
        printer.setOrientation(orientation);
        line = 2400;
        SaveMargins(left, right, top, bottom);
    } catch (...) {
        printer.setOrientation(orientation);
        // Nothing is shown to the user here. The step reached goes to the log only.
        basErrors::LogCurrentError(QStringLiteral("GetMargins"), kModule, QString::number(line));
    }
}

bool SaveMargins(double left, double right, double top, double bottom)
{
    int line = 0;
    QString number;
    QString description;
    try {
        line = 1200;
        basUtilities::OpenDataDb();
        line = 1300;
        db::Recordset rs =
            basGlobal::DataDb->openTable(QStringLiteral("SystemDefaults"), QStringLiteral("DefaultID = 1"));
        line = 1400;
        // All four margins are written in one edit of the same row and kept only by update().
        rs.edit();
        line = 1500;
        rs.setField(QStringLiteral("TopMargin"), top);
        line = 1600;
        rs.setField(QStringLiteral("BottomMargin"), bottom);
        line = 1700;
        rs.setField(QStringLiteral("LeftMargin"), left);
        line = 1800;
        rs.setField(QStringLiteral("RightMargin"), right);
        line = 1900;
        rs.update();
        line = 2000;
        rs.close();
        return true;
    } catch (...) {
        // Fills number and description from the caught error, for both the message and the log.
        basErrors::CurrentError(number, description);
    }
    // The message lines are joined with CR LF and end with the error number and its description.
    const QString text =
        QStringList{
            QStringLiteral("There was an error automatically detecting your printer's default margins."),
            QStringLiteral(
                "This error could be caused by not having a default printer installed on your computer "),
            QStringLiteral("or because your printer does not support this function."),
            QStringLiteral("You can manually set the margins from the print screen. (see User Guide for more "
                           "information)"),
            QStringLiteral("Error: ") + number + QStringLiteral("  ") + description}
            .join(QStringLiteral("\r\n"));
    ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Error Encountered"));
    basErrors::LogError(QStringLiteral("SaveMargins"), kModule, number, description, QString::number(line));
    return false;
}

} // namespace basPrintMargins
