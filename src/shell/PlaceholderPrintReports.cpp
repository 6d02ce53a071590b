/*
 * Builds the PrintReports screen on an 11400 by 7800 twip design: a full-size background, a title
 * label, and a navigation bar at the right edge whose background drags the window. On load it sets
 * the title from AppTitle and centres the window.
 */
#include "shell/PlaceholderPrintReports.h"

#include "platform/ui/Picture.h"
#include "shell/NavigationBar.h"
#include "store/basGlobal.h"

#include <QLabel>

namespace
{
constexpr int kWidth = 11400;
constexpr int kHeight = 7800;
} // namespace

PlaceholderPrintReports::PlaceholderPrintReports() : ui::Form(QStringLiteral("PrintReports"))
{
    setDesignSize(kWidth, kHeight);
    imgBackGround0 = place(new ui::Picture(this), 0, 0, kWidth, kHeight);
    imgBackGround0->setObjectName(QStringLiteral("imgBackGround0"));
    lblTitle = place(new QLabel(this), 600, 600, 6000, 600);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setText(QStringLiteral("Reports"));
    // At 11400 twips rightEdge puts the buttons and tips at 11400 - 2535 - 240 = 8625.
    bar = new NavigationBar(this, NavigationBar::rightEdge(kWidth));
    bar->attachBackground(imgBackGround0);
}

void PlaceholderPrintReports::Form_Load()
{
    setWindowTitle(basGlobal::AppTitle + QStringLiteral(" - Reports"));
    centreOnScreen();
}
