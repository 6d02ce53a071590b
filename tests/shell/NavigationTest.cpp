/*
 * Tests navigation between the menu and the four task screens through each screen's navigation
 * bar, along with the bar's caption buttons, dragging and tips. Tests show screens by registered
 * name and click bar buttons whose indexes 0 to 3 follow kTasks, while 4 returns to the menu. They
 * then check visibility, the screen manager's loaded names, per-screen load counters and the tips
 * box. The ListsChangedFlag, LastTipKey and LastTipForm globals are set or read directly to check
 * the print-screen rebuild and the tip cache.
 */
#include "ShellScreensTest.h"

#include "platform/ui/Picture.h"
#include "reports/PrintReports.h"
#include "shell/Menu.h"
#include "support/PlaceholderScreen.h"
#include "shell/TipsBox.h"
#include "shell/basNavigation.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QPushButton>
#include <QTest>

namespace
{
// Screen names in button order: kTasks[i] is what picButton[i] opens on the menu and on every bar.
const char *const kTasks[] = {"EnterAddresses", "MailLists", "PrintEnvelopes", "PrintReports"};

// Task screens are either TaskScreen or PrintReports, both holding a bar; any other form yields
// null, which callers assert against.
NavigationBar *barOf(ui::Form *f)
{
    if (auto *t = dynamic_cast<TaskScreen *>(f))
        return t->bar;
    if (auto *r = dynamic_cast<PrintReports *>(f))
        return r->bar;
    return nullptr;
}

// Deleting first leaves one row for the key, so a repeated call replaces the text instead of
// adding a second row.
void setTip(const QString &key, const QString &text)
{
    basUtilities::OpenTipsDb();
    basGlobal::TipsDb->execute(QStringLiteral("DELETE FROM tblHelp WHERE FieldName = ?"), {key});
    basGlobal::TipsDb->execute(
        QStringLiteral(
            "INSERT INTO tblHelp (FormName, FieldName, Title, Description) VALUES ('Menu', ?, '', ?)"),
        {key, text});
}
} // namespace

class NavigationTest : public ShellScreensTest
{
};

TEST_F(NavigationTest, FromTheMenuToEachTaskScreenAndBack)
{
    auto *menu = dynamic_cast<Menu *>(show(QStringLiteral("Menu")));
    ASSERT_NE(menu, nullptr);
    // Each round trip leaves from the menu and comes back through bar button 4.
    for (int i = 0; i < 4; ++i) {
        const QString name = QString::fromLatin1(kTasks[i]);
        Click(menu->picButton[i]);
        ui::Form *screen = find(name);
        ASSERT_NE(screen, nullptr) << kTasks[i];
        EXPECT_TRUE(screen->isVisible()) << kTasks[i];
        EXPECT_FALSE(menu->isVisible()) << kTasks[i];
        NavigationBar *bar = barOf(screen);
        ASSERT_NE(bar, nullptr);
        Click(bar->picButton[4]);
        EXPECT_TRUE(menu->isVisible()) << kTasks[i];
        EXPECT_FALSE(screen->isVisible()) << kTasks[i];
        // Hidden, not unloaded: the screen keeps its state.
        EXPECT_EQ(find(name), screen);
    }
}

TEST_F(NavigationTest, EachBarLeadsToEveryOtherScreen)
{
    show(QStringLiteral("Menu"));
    // Tries all twelve ordered pairs of distinct screens, showing the source afresh each time.
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            if (to == from)
                continue;
            ui::Form *source = show(QString::fromLatin1(kTasks[from]));
            ASSERT_NE(source, nullptr);
            Click(barOf(source)->picButton[to]);
            ui::Form *target = find(QString::fromLatin1(kTasks[to]));
            ASSERT_NE(target, nullptr);
            EXPECT_TRUE(target->isVisible()) << kTasks[from] << " -> " << kTasks[to];
            EXPECT_FALSE(source->isVisible()) << kTasks[from] << " -> " << kTasks[to];
            // A target left visible would pass a later visibility check without the click that
            // should show it.
            target->hide();
        }
    }
}

TEST_F(NavigationTest, ABarsOwnButtonDoesNothing)
{
    // The owning screen's own bar button must neither swap its picture on press, reload the screen
    // (loads unchanged) nor load another screen.
    writePicture(QStringLiteral("btnEnterAddresses.gif"), Qt::blue);
    writePicture(QStringLiteral("btnEnterAddresses_Over.gif"), Qt::red);
    writePicture(QStringLiteral("btnMailLists.gif"), Qt::blue);
    writePicture(QStringLiteral("btnManageMailLists_Over.gif"), Qt::red);
    auto *screen = task(QString());
    screen = dynamic_cast<TaskScreen *>(show(QStringLiteral("EnterAddresses")));
    ASSERT_NE(screen, nullptr);
    const int loads = screen->loads;
    ui::PictureButton *own = screen->bar->picButton[0];
    Press(own);
    EXPECT_EQ(own->picturePath(), folder->file(QStringLiteral("btnEnterAddresses.gif")));
    Release(own);
    EXPECT_EQ(own->picturePath(), folder->file(QStringLiteral("btnEnterAddresses.gif")));
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->loads, loads);
    EXPECT_EQ(ui::ScreenManager::instance().loadedNames(), QStringList{QStringLiteral("EnterAddresses")});

    // Another screen's button of the bar does swap.
    Press(screen->bar->picButton[1]);
    EXPECT_EQ(screen->bar->picButton[1]->picturePath(),
              folder->file(QStringLiteral("btnManageMailLists_Over.gif")));
}

TEST_F(NavigationTest, ThePrintScreenIsRebuiltOnceWhenTheListsChanged)
{
    auto *menu = dynamic_cast<Menu *>(show(QStringLiteral("Menu")));
    // Loading first makes the load count 1, so the unchanged visit below must leave it at 1.
    ui::ScreenManager::instance().load(QStringLiteral("PrintEnvelopes"));
    TaskScreen *print = task(QStringLiteral("PrintEnvelopes"));
    ASSERT_NE(print, nullptr);
    const int lists = print->lstMailLists->count();
    ASSERT_GT(lists, 0);

    // Unchanged: shown as it was.
    Click(menu->picButton[2]);
    EXPECT_EQ(print->loads, 1);
    Click(print->bar->picButton[4]);

    // Changed: rebuilt first, exactly once, and the flag is back to "OK".
    basUtilities::OpenDataDb();
    basGlobal::DataDb->execute(
        QStringLiteral("INSERT INTO tblMailList (MailListName) VALUES ('Rehearsal dinner')"));
    // A new mail list plus the "Changed" flag makes the next visit rebuild: loads becomes 2, the
    // list gains one row and the flag returns to "OK".
    basGlobal::ListsChangedFlag = QStringLiteral("Changed");
    Click(menu->picButton[2]);
    EXPECT_EQ(print->loads, 2);
    EXPECT_EQ(print->lstMailLists->count(), lists + 1);
    EXPECT_EQ(basGlobal::ListsChangedFlag, QStringLiteral("OK"));
    EXPECT_TRUE(print->isVisible());

    // From another task screen's bar as well; the list never holds a list twice.
    basGlobal::ListsChangedFlag = QStringLiteral("Changed");
    // Arriving through the EnterAddresses bar also rebuilds (loads 3), yet the count stays lists +
    // 1, so a rebuild refills the list rather than appending.
    Click(print->bar->picButton[0]);
    Click(task(QStringLiteral("EnterAddresses"))->bar->picButton[2]);
    EXPECT_EQ(print->loads, 3);
    EXPECT_EQ(print->lstMailLists->count(), lists + 1);
}

TEST_F(NavigationTest, AFirstVisitWhileChangedLoadsThePrintScreenOnce)
{
    auto *menu = dynamic_cast<Menu *>(show(QStringLiteral("Menu")));
    // With the flag set before the first visit, the initial load already brings the lists up to
    // date, so loads is 1, not 2.
    basGlobal::ListsChangedFlag = QStringLiteral("Changed");
    Click(menu->picButton[2]);
    TaskScreen *print = task(QStringLiteral("PrintEnvelopes"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->loads, 1);
    EXPECT_EQ(basGlobal::ListsChangedFlag, QStringLiteral("OK"));
}

TEST_F(NavigationTest, CloseUnloadsTheScreenAndShowsTheMenuAndTheNextVisitLoadsItAgain)
{
    auto *menu = dynamic_cast<Menu *>(show(QStringLiteral("Menu")));
    Click(menu->picButton[3]);
    auto *reports = dynamic_cast<PrintReports *>(find(QStringLiteral("PrintReports")));
    ASSERT_NE(reports, nullptr);
    // Caption button 3 closes: it unloads the screen and shows the menu without ending the
    // program.
    QTest::mouseClick(reports->bar->cmdSize[3], Qt::LeftButton);
    EXPECT_FALSE(ui::ScreenManager::instance().isLoaded(QStringLiteral("PrintReports")));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(ended, 0);

    Click(menu->picButton[0]);
    TaskScreen *entry = task(QStringLiteral("EnterAddresses"));
    // Closing unloads EnterAddresses, so the next click builds a new screen whose count starts at
    // 1.
    QTest::mouseClick(entry->bar->cmdSize[3], Qt::LeftButton);
    Click(menu->picButton[0]);
    TaskScreen *again = task(QStringLiteral("EnterAddresses"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->loads, 1); // a new screen whose load ran
    EXPECT_TRUE(again->isVisible());
}

TEST_F(NavigationTest, MaximiseAndRestoreReplaceEachOther)
{
    auto *screen = dynamic_cast<PrintReports *>(show(QStringLiteral("PrintReports")));
    ASSERT_NE(screen, nullptr);
    // On bars cmdSize 0 minimises, 1 restores, 2 maximises and 3 closes; restore and maximise
    // share one geometry and only one shows at a time.
    auto &b = screen->bar->cmdSize;
    EXPECT_TRUE(b[2]->isVisible());
    EXPECT_FALSE(b[1]->isVisible());
    EXPECT_EQ(b[1]->geometry(), b[2]->geometry());

    QTest::mouseClick(b[2], Qt::LeftButton);
    EXPECT_TRUE(screen->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(b[1]->isVisible());
    EXPECT_FALSE(b[2]->isVisible());
    // Any of three focus views is accepted, since hasFocus also depends on the window being
    // active.
    EXPECT_TRUE(b[1]->hasFocus() || QApplication::focusWidget() == b[1] || screen->focusWidget() == b[1]);

    QTest::mouseClick(b[1], Qt::LeftButton);
    EXPECT_FALSE(screen->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(b[2]->isVisible());
    EXPECT_FALSE(b[1]->isVisible());
    EXPECT_EQ(screen->focusWidget(), b[2]);
}

TEST_F(NavigationTest, MinimiseMinimisesTheWindow)
{
    auto *screen = dynamic_cast<PrintReports *>(show(QStringLiteral("PrintReports")));
    QTest::mouseClick(screen->bar->cmdSize[0], Qt::LeftButton);
    EXPECT_TRUE(screen->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(ui::ScreenManager::instance().isLoaded(QStringLiteral("PrintReports")));
}

TEST_F(NavigationTest, DraggingATaskScreenMovesIt)
{
    auto *screen = dynamic_cast<PrintReports *>(show(QStringLiteral("PrintReports")));
    const QPoint before = screen->pos();
    Press(screen->imgBackGround0, QPoint(100, 100));
    Release(screen->imgBackGround0, QPoint(130, 80));
    // Move is release minus press: (130,80) - (100,100) = (30,-20).
    EXPECT_EQ(screen->pos(), before + QPoint(30, -20));
}

TEST_F(NavigationTest, TipsAreLookedUpOnceWhileTheKeyAndScreenStay)
{
    setTip(QStringLiteral("EnterAddresses"), QStringLiteral("first text"));
    setTip(QStringLiteral("ManageMailLists"), QStringLiteral("lists text"));
    auto *screen = dynamic_cast<PrintReports *>(show(QStringLiteral("PrintReports")));
    TipsBox *tips = screen->bar->txtTips;

    MoveOver(screen->bar->picButton[0]);
    EXPECT_EQ(tips->text(), QStringLiteral("first text"));
    // The stored tip changes; moving on over the same button asks nothing.
    setTip(QStringLiteral("EnterAddresses"), QStringLiteral("second text"));
    // (8,8) is still on the same button, so the key and screen are unchanged and "second text" is
    // not read.
    MoveOver(screen->bar->picButton[0], QPoint(8, 8));
    EXPECT_EQ(tips->text(), QStringLiteral("first text"));
    EXPECT_EQ(basGlobal::LastTipKey, QStringLiteral("EnterAddresses"));
    EXPECT_EQ(basGlobal::LastTipForm, QStringLiteral("PrintReports"));

    // Another key, then back: looked up afresh.
    MoveOver(screen->bar->picButton[1]);
    EXPECT_EQ(tips->text(), QStringLiteral("lists text"));
    // Button 1 replaced the cached key, so button 0 is read again and shows "second text".
    MoveOver(screen->bar->picButton[0]);
    EXPECT_EQ(tips->text(), QStringLiteral("second text"));
}

TEST_F(NavigationTest, TheSameKeyOnAnotherScreenIsLookedUpThere)
{
    setTip(QStringLiteral("MainMenu"), QStringLiteral("back to the menu"));
    auto *reports = dynamic_cast<PrintReports *>(show(QStringLiteral("PrintReports")));
    // This caches the MainMenu key for PrintReports; the same key on EnterAddresses must still be
    // looked up there, since the screen differs.
    MoveOver(reports->bar->picButton[4]);
    auto *entry = dynamic_cast<TaskScreen *>(show(QStringLiteral("EnterAddresses")));
    MoveOver(entry->bar->picButton[4]);
    EXPECT_EQ(entry->bar->txtTips->text(), QStringLiteral("back to the menu"));
}

TEST_F(NavigationTest, AKeyWithoutATipEmptiesTheBoxAndAMissingTipsFileToo)
{
    auto *screen = dynamic_cast<PrintReports *>(show(QStringLiteral("PrintReports")));
    TipsBox *tips = screen->bar->txtTips;
    tips->setText(QStringLiteral("old"));
    basUtilities::OpenTipsDb();
    // With the hovered key's row gone, the box is emptied rather than keeping "old".
    basGlobal::TipsDb->execute(QStringLiteral("DELETE FROM tblHelp WHERE FieldName = 'PrintReports'"));
    MoveOver(screen->bar->picButton[3]);
    EXPECT_EQ(tips->text(), QString());

    tips->setText(QStringLiteral("old"));
    // The tips database is dropped before its file is deleted; the next hover then finds no file,
    // empties the box and leaves the screen shown.
    basGlobal::TipsDb.reset();
    ASSERT_TRUE(QFile::remove(folder->file(QStringLiteral("VLTips.mdb"))));
    MoveOver(screen->bar->picButton[1]);
    EXPECT_EQ(tips->text(), QString());
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(NavigationTest, TheLookupScreensCloseButtonReturnsToTheMenu)
{
    auto *menu = dynamic_cast<Menu *>(show(QStringLiteral("Menu")));
    Click(menu->picButton[5]);
    ui::Form *city = find(QStringLiteral("CityMaint"));
    ASSERT_NE(city, nullptr);
    // Index 4 on the look-up screen returns to the menu as the bar button does.
    basNavigation::NavigateTo(city, 4);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(city->isVisible());
}

TEST_F(NavigationTest, AScreenThatCannotBeShownKeepsTheCallerUp)
{
    auto &sm = ui::ScreenManager::instance();
    // A factory returning null makes MailLists unshowable; the menu must stay visible.
    sm.registerScreen(QStringLiteral("MailLists"), [] { return nullptr; });
    auto *menu = dynamic_cast<Menu *>(show(QStringLiteral("Menu")));
    Click(menu->picButton[1]);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(NavigationTest, DeleteImagesSwapBetweenTheirTwoPictures)
{
    writePicture(QStringLiteral("btnDelete.gif"), Qt::blue);
    writePicture(QStringLiteral("btnDelete_Over.gif"), Qt::red);
    auto *screen = dynamic_cast<TaskScreen *>(show(QStringLiteral("EnterAddresses")));
    auto *img = new ui::Picture(screen);
    // The image is found by object name with its index in brackets; true selects the _Over
    // picture, false the normal one.
    img->setObjectName(QStringLiteral("imgDelete(1)"));
    basNavigation::SetDeleteImage(true, screen, 1);
    EXPECT_EQ(img->picturePath(), folder->file(QStringLiteral("btnDelete_Over.gif")));
    basNavigation::SetDeleteImage(false, screen, 1);
    EXPECT_EQ(img->picturePath(), folder->file(QStringLiteral("btnDelete.gif")));
}

TEST_F(NavigationTest, UnknownIndexesDoNothing)
{
    auto *screen = dynamic_cast<TaskScreen *>(show(QStringLiteral("EnterAddresses")));
    // -1 is below the range and 9 and 42 past it; every handler must ignore them, leaving the
    // screen shown and nothing else loaded.
    for (int i : {-1, 9, 42}) {
        basNavigation::NavigateTo(screen, std::int16_t(i));
        basNavigation::CaptionButton(screen, std::int16_t(i));
        basNavigation::ButtonDown(screen, std::int16_t(i));
        basNavigation::ButtonUp(screen, std::int16_t(i));
    }
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(ui::ScreenManager::instance().loadedNames(), QStringList{QStringLiteral("EnterAddresses")});
}

TEST_F(NavigationTest, TheStandInTaskScreensLeadBackToTheMenu)
{
    auto &sm = ui::ScreenManager::instance();
    // The PlaceholderScreen's return button is found by the object name picButton(4); clicking it
    // must hide the screen and show the menu.
    sm.registerScreen(QStringLiteral("MailLists"), [] {
        return new PlaceholderScreen(QStringLiteral("MailLists"), QStringLiteral(" - Manage Mail Lists"));
    });
    auto *menu = dynamic_cast<Menu *>(show(QStringLiteral("Menu")));
    Click(menu->picButton[1]);
    ui::Form *lists = find(QStringLiteral("MailLists"));
    ASSERT_NE(lists, nullptr);
    auto *back = lists->findChild<ui::PictureButton *>(QStringLiteral("picButton(4)"));
    ASSERT_NE(back, nullptr);
    Click(back);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(lists->isVisible());
}
