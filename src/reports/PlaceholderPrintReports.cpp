/*
 * Builds the screen named PrintReports with just a full-size background picture, a "Reports" title
 * and the navigation bar. Form_Load applies the form colours, titles the window after the
 * application title and centres it.
 */
#include "reports/PlaceholderPrintReports.h"

#include "platform/ui/Picture.h"
#include "platform/ui/Twips.h"
#include "shell/NavigationBar.h"
#include "shell/basFormColors.h"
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
    lblTitle->setProperty("transparent", true);
    lblTitle->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    // The bar is placed from the right edge of the design width and is given the background
    // picture it sits over.
    bar = new NavigationBar(this, NavigationBar::rightEdge(kWidth));
    bar->attachBackground(imgBackGround0);
}

void PlaceholderPrintReports::Form_Load()
{
    basFormColors::SetFormColors(this);
    setWindowTitle(basGlobal::AppTitle + QStringLiteral(" - Reports"));
    centreOnScreen();
}
