// The preview of an address that runs past the envelope's edge, as the X server shows it.
#include "PrintScreenOnDisplay.h"

#include "address/EnvelopePicture.h"
#include "printscreen/StyleTab.h"
#include "support/RealInput.h"
#include "support/ShownPixels.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>

namespace
{

class EdgePreview : public PrintScreenOnDisplay
{
};

// Columns of the screen's picture of a widget holding the warning colour.
int WarningColumns(QWidget *w)
{
    const QPoint at = w->mapToGlobal(QPoint());
    const QImage shot =
        QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage();
    // The warning colour's red, smoothed at the letters' edges, and little else.
    const int red = int(EnvelopePicture::kWarningColor & 0xFF);
    int columns = 0;
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > red * 3 / 4 && c.green() < c.red() / 2 && c.blue() < c.red() / 2) {
                ++columns;
                break;
            }
        }
    return columns;
}

} // namespace

TEST_F(EdgePreview, TheScreenShowsWhereTheSecondLineRunsOffTheThankYouEnvelope)
{
    setUpList(2);
    // The second household's street: 48 characters, past the thank-you envelope's edge.
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblHouseHold SET HomeStreetAddress = ? WHERE HouseHoldName = 'Guest 01'"),
                               {QStringLiteral("1234 North Lakeshore Boulevard West, Apartment 5")});
    realinput::Display display;
    ASSERT_TRUE(display.ready());
    PrintEnvelopes *f = showOn(0);
    ASSERT_TRUE(display.waitUntilOnTop(f));
    display.click(f->OptEnvelopeType[2]);
    ASSERT_TRUE(display.waitUntilRead(f));
    ASSERT_TRUE(f->OptEnvelopeType[2]->isChecked());
    StyleTab *style = f->style;
    // Each picture read once the display shows the preview as the program draws it now.
    ASSERT_TRUE(shownpixels::WaitUntilShown(style->lblDisplayFont));
    EXPECT_EQ(WarningColumns(style->lblDisplayFont), 0) << "the first household fits";

    display.click(style->imgMove[1]); // next
    ASSERT_TRUE(display.waitUntilRead(f));
    ASSERT_TRUE(style->lblDisplayFont->text().contains(QStringLiteral("Lakeshore")));
    ASSERT_TRUE(shownpixels::WaitUntilShown(style->lblDisplayFont));
    // The edge and the part past it, on the screen: many columns in the warning colour.
    EXPECT_GT(WarningColumns(style->lblDisplayFont), style->lblDisplayFont->width() / 8);

    display.click(style->imgMove[0]); // back
    ASSERT_TRUE(display.waitUntilRead(f));
    ASSERT_TRUE(shownpixels::WaitUntilShown(style->lblDisplayFont));
    EXPECT_EQ(WarningColumns(style->lblDisplayFont), 0);
}
