/*
 * Exercises the main menu through the shared screen test fixture. Each test loads the menu with
 * show, then drives its picture buttons, background and caption button with mouse helpers. It then
 * checks the window, the tips box, which screens are loaded or visible, and the fixture's records
 * of ended and started programs, shown messages and set-up wizards. Pictures and the backup
 * program are written into the fixture's folder only by the tests that need them.
 */
#include "ShellScreensTest.h"

#include "platform/ui/Picture.h"
#include "shell/About.h"
#include "shell/Menu.h"
#include "shell/TipsBox.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace
{
// Text the tips box shows over the background: four blank lines, three lines of guidance and an
// arrow toward the right-hand buttons, each ended by a carriage return and line feed, which the
// exact comparisons require.
const QString kBackgroundText =
    QStringLiteral("\r\n\r\n\r\n\r\nSelect a button to the right\r\nto navigate to other "
                   "areas\r\nof the program\r\n\r\n---->>>");
}

class MenuTest : public ShellScreensTest
{
protected:
    // EXPECT_NE only records a failure, so callers still receive null when the screen is missing
    // or not a Menu.
    Menu *menu()
    {
        auto *m = dynamic_cast<Menu *>(show(QStringLiteral("Menu")));
        EXPECT_NE(m, nullptr);
        return m;
    }
};

TEST_F(MenuTest, LoadSetsCaptionTitleAndTheDesignedButtons)
{
    // The title is read when the menu loads, so it is set first and put back at once; the caption
    // still shows the wedding title, and later tests such as the About title see "Vowlist" again.
    basGlobal::AppTitle = QStringLiteral("Our Wedding");
    Menu *m = menu();
    basGlobal::AppTitle = QStringLiteral("Vowlist");
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Our Wedding - Main Menu"));
    EXPECT_EQ(m->lblMenuTitle->text(), QStringLiteral("Our Wedding\nMain Menu"));
    EXPECT_TRUE(m->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(m->txtTips->text(), QStringLiteral("This is a test"));
    // The menu has no button 4; tasks use 0 to 3, the city look-up 5, set-up 6, backup 7 and quit
    // 8.
    EXPECT_EQ(m->picButton[4], nullptr);
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) {
        ASSERT_NE(m->picButton[i], nullptr) << i;
        EXPECT_EQ(m->picButton[i]->focusPolicy(), Qt::NoFocus) << i;
    }
    // The set-up button stands above the look-up button in the right column.
    EXPECT_LT(m->picButton[6]->y(), m->picButton[5]->y());
    // Set-up and quit share the right-hand column, which lies right of the first task button.
    EXPECT_EQ(m->picButton[6]->x(), m->picButton[8]->x());
    EXPECT_GT(m->picButton[6]->x(), m->picButton[0]->x());
}

TEST_F(MenuTest, TheBackgroundShowsItsFixedTextAndButtonTipsReplaceIt)
{
    Menu *m = menu();
    MoveOver(m->imgBackGround0);
    EXPECT_EQ(m->txtTips->text(), kBackgroundText);
    EXPECT_EQ(m->txtTips->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    // A button's tip replaces it; the background brings it back.
    MoveOver(m->picButton[0]);
    EXPECT_NE(m->txtTips->text(), kBackgroundText);
    MoveOver(m->imgBackGround0);
    EXPECT_EQ(m->txtTips->text(), kBackgroundText);
}

TEST_F(MenuTest, BackToTheSameButtonAfterTheBackgroundShowsItsTipWithoutALookUp)
{
    basUtilities::OpenTipsDb();
    basGlobal::TipsDb->execute(
        QStringLiteral("UPDATE tblHelp SET Description = 'to the guests' WHERE FieldName = "
                       "'EnterAddresses'"));
    Menu *m = menu();
    MoveOver(m->picButton[0]);
    EXPECT_EQ(m->txtTips->text(), QStringLiteral("to the guests"));
    MoveOver(m->imgBackGround0);
    basGlobal::TipsDb->execute(QStringLiteral("UPDATE tblHelp SET Description = 'changed' WHERE FieldName = "
                                              "'EnterAddresses'"));
    // Hovering the background shows the fixed text but keeps the remembered tip key, so returning
    // to button 0 reuses the earlier tip instead of reading the changed row.
    MoveOver(m->picButton[0]);
    EXPECT_EQ(m->txtTips->text(), QStringLiteral("to the guests"));
}

TEST_F(MenuTest, TheCaptionButtonOpensTheAboutBox)
{
    Menu *m = menu();
    // Only the caption button at index 4 exists on the menu.
    ASSERT_NE(m->cmdSize[4], nullptr);
    for (int i : {0, 1, 2, 3})
        EXPECT_EQ(m->cmdSize[i], nullptr);
    QTest::mouseClick(m->cmdSize[4], Qt::LeftButton);
    auto *about = dynamic_cast<About *>(find(QStringLiteral("About")));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(m->isVisible()); // modeless: the menu stays
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Vowlist"));
}

TEST_F(MenuTest, QuitEndsTheProgram)
{
    Menu *m = menu();
    // Loading an About box and a task screen first shows that Quit unloads every screen, not just
    // the menu, and ends the program once.
    show(QStringLiteral("About"));
    ui::ScreenManager::instance().load(QStringLiteral("EnterAddresses"));
    Click(m->picButton[8]);
    EXPECT_TRUE(ui::ScreenManager::instance().loadedNames().isEmpty());
    EXPECT_EQ(ended, 1);
}

TEST_F(MenuTest, BackupStartsTheBackupProgramAndEndsTheProgram)
{
    // The backup program must be the one recorded as started, the program must end and no message
    // may appear.
    writeBackupProgram();
    Menu *m = menu();
    Click(m->picButton[7]);
    EXPECT_EQ(started, QStringList{folder->file(QStringLiteral("BackupData"))});
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(msgs->shown.empty());
}

TEST_F(MenuTest, AMissingBackupProgramIsToldAndTheProgramStays)
{
    // Without the backup program, one exclamation message names its expected path in native
    // separators, and nothing starts or ends.
    Menu *m = menu();
    Click(m->picButton[7]);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].icon, ui::Icon::Exclamation);
    EXPECT_TRUE(msgs->shown[0].text.contains(QStringLiteral("backup program")));
    EXPECT_TRUE(
        msgs->shown[0].text.contains(QDir::toNativeSeparators(folder->file(QStringLiteral("BackupData")))));
    EXPECT_TRUE(m->isVisible());
}

TEST_F(MenuTest, TheSetupWizardIsModalAndTheMenuStays)
{
    Menu *m = menu();
    Click(m->picButton[6]);
    // The wizard is counted by setupShown, not loaded as a PrinterSetup screen.
    EXPECT_EQ(setupShown, 1);
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(ui::ScreenManager::instance().isLoaded(QStringLiteral("PrinterSetup")));
}

TEST_F(MenuTest, DraggingTheBackgroundMovesTheWindowByTheSameDistance)
{
    Menu *m = menu();
    const QPoint before = m->pos();
    // 300 twips to the left and 150 down: 20 and 10 pixels.
    Press(m->imgBackGround0, QPoint(200, 100));
    Release(m->imgBackGround0, QPoint(180, 110));
    // The move is release minus press: (180,110) - (200,100) = (-20,10).
    EXPECT_EQ(m->pos(), before + QPoint(-20, 10));
    // A press and release at one point leaves it.
    Press(m->imgBackGround0, QPoint(50, 50));
    Release(m->imgBackGround0, QPoint(50, 50));
    EXPECT_EQ(m->pos(), before + QPoint(-20, 10));
}

TEST_F(MenuTest, ButtonsSwapToThePressedPictureAndBack)
{
    // Only the quit button gets a pressed picture; the first task button has just its normal one.
    writePicture(QStringLiteral("btnQuit.gif"), Qt::blue);
    writePicture(QStringLiteral("btnQuit_Over.gif"), Qt::red);
    writePicture(QStringLiteral("btnEnterAddresses.gif"), Qt::blue);
    Menu *m = menu();
    EXPECT_EQ(m->picButton[8]->picturePath(), folder->file(QStringLiteral("btnQuit.gif")));
    Press(m->picButton[8]);
    EXPECT_EQ(m->picButton[8]->picturePath(), folder->file(QStringLiteral("btnQuit_Over.gif")));
    // Releasing at (-50,-50), off the button, restores the normal picture without running quit.
    QTest::mouseRelease(m->picButton[8], Qt::LeftButton, {}, QPoint(-50, -50)); // released off the button
    EXPECT_EQ(m->picButton[8]->picturePath(), folder->file(QStringLiteral("btnQuit.gif")));
    EXPECT_EQ(ended, 0);

    // Without a pressed picture the button keeps the one it shows.
    Press(m->picButton[0]);
    EXPECT_EQ(m->picButton[0]->picturePath(), folder->file(QStringLiteral("btnEnterAddresses.gif")));
}

TEST_F(MenuTest, MissingPicturesLeaveTheMenuWorking)
{
    // With no pictures written, every path is empty, yet pressing and releasing the look-up button
    // still opens CityMaint, hides the menu and shows no message.
    Menu *m = menu();
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
        EXPECT_TRUE(m->picButton[i]->picturePath().isEmpty()) << i;
    Press(m->picButton[5]);
    Release(m->picButton[5]);
    ASSERT_NE(find(QStringLiteral("CityMaint")), nullptr);
    EXPECT_TRUE(find(QStringLiteral("CityMaint"))->isVisible());
    EXPECT_FALSE(m->isVisible());
    EXPECT_TRUE(msgs->shown.empty());
}

TEST_F(MenuTest, PicturesAreFoundRegardlessOfLetterCase)
{
    // Only an upper-case file exists; the reported path keeps that case.
    writePicture(QStringLiteral("BTNQUIT.GIF"), Qt::green);
    Menu *m = menu();
    EXPECT_EQ(m->picButton[8]->picturePath(), folder->file(QStringLiteral("BTNQUIT.GIF")));
}
