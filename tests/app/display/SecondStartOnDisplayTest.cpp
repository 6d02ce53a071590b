// A second start whose running program does not answer (busy in a long step of its start)
// tells the user in a box; the running program's main menu, coming up while the box waits for
// its OK, must not cover it. The stacking is read from the X server under openbox.
#include "app/Program.h"
#include "platform/sys/InstanceLock.h"
#include "platform/ui/MessageService.h"
#include "support/TestSupport.h"
#include "support/Patience.h"
#include "support/XServer.h"

#include <QApplication>
#include <QLocalServer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace
{

using xserver::XServer;

TEST(SecondStartOnDisplay, TheBoxStaysAboveTheRunningProgramsMenuThatComesUpAfterIt)
{
    TempAppFolder folder;
    ui::UseDialogBoxes();
    // The running program holds the folder's name and takes a request, but is too busy to
    // answer it.
    QLocalServer busy;
    busy.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    ASSERT_TRUE(busy.listen(sys::InstanceLock::serverName(folder.path())));
    XServer x;
    ASSERT_TRUE(x.ok());

    QWidget menu; // the running program's main menu
    menu.setWindowFlags(Qt::FramelessWindowHint);
    menu.resize(700, 500);
    int boxIndex = -1, menuIndex = -1;
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || x.stackingIndex(box) < 0 || seen)
            return;
        seen = true;
        poll.stop();
        // The menu comes up and takes the activation, as the start-up gives it.
        menu.show();
        menu.raise();
        menu.activateWindow();
        if (!patience::waitFor([&] { return x.stackingIndex(&menu) >= 0; }))
            ADD_FAILURE() << "the window manager did not manage the menu";
        // Time for the window manager to restack, which would put the menu over a box it may cover.
        (void)QTest::qWaitFor([&] { return x.stackingIndex(&menu) > x.stackingIndex(box); }, 1000);
        boxIndex = x.stackingIndex(box);
        menuIndex = x.stackingIndex(&menu);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start();

    sys::InstanceLock second(folder.path());
    EXPECT_FALSE(app::Prepare(second));
    ASSERT_TRUE(seen) << "the box was never shown";
    ASSERT_GE(menuIndex, 0);
    EXPECT_GT(boxIndex, menuIndex) << "the box must stand above the menu that came up after it";
}

} // namespace
