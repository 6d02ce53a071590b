#include "support/TaskScreen.h"

#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "shell/NavigationBar.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QListWidget>
#include <QTimer>

TaskScreen::TaskScreen(const QString &name) : ui::Form(name)
{
    setDesignSize(11400, 7800);
    // Placed at 0,0 with the full 11400 by 7800 design size, so the picture covers the whole form.
    imgBackGround0 = place(new ui::Picture(this), 0, 0, 11400, 7800);
    imgBackGround0->setObjectName(QStringLiteral("imgBackGround0"));
    lstMailLists = place(new QListWidget(this), 300, 300, 3000, 3000);
    bar = new NavigationBar(this, NavigationBar::rightEdge(11400));
    bar->attachBackground(imgBackGround0);
}

void TaskScreen::Form_Load()
{
    // Counted before the name check, so every screen's loads tell how often it was loaded, not
    // only the print screen's.
    ++loads;
    if (name() != QLatin1String("PrintEnvelopes"))
        return;
    // Cleared first, so a second load lists each mail list once rather than twice.
    lstMailLists->clear();
    basUtilities::OpenDataDb();
    db::Recordset rs = basGlobal::DataDb->openSnapshot(
        QStringLiteral("SELECT MailListName FROM tblMailList ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext())
        lstMailLists->addItem(rs.field(0).toString());
    basGlobal::ListsChangedFlag = QStringLiteral("OK");
}

SetupStandIn::SetupStandIn(int *shown) : ui::Form(QStringLiteral("PrinterSetup")), m_shown(shown)
{
    setDesignSize(3000, 2000);
}

void SetupStandIn::Form_Load()
{
    ++*m_shown;
    // Unloaded from a zero timer rather than in Form_Load, so the unload comes once the event loop
    // runs again, after the load has returned.
    QTimer::singleShot(0, this, [this] { ui::ScreenManager::instance().unload(this); });
}
