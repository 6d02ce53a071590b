#include "ShellScreens.h"

#include "platform/ui/Picture.h"
#include "shell/About.h"
#include "shell/FormHelp.h"
#include "shell/Menu.h"
#include "shell/PlaceholderPrintReports.h"
#include "shell/basOpenDocument.h"
#include "shell/frmHelp.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>

// Sizes are in the form's design units: the background covers the whole 11400 by 7800 area, and
// the navigation bar is placed at the right edge of that width and given the background picture.
TaskScreen::TaskScreen(const QString &name) : ui::Form(name)
{
    setDesignSize(11400, 7800);
    imgBackGround0 = place(new ui::Picture(this), 0, 0, 11400, 7800);
    imgBackGround0->setObjectName(QStringLiteral("imgBackGround0"));
    lstMailLists = place(new QListWidget(this), 300, 300, 3000, 3000);
    bar = new NavigationBar(this, NavigationBar::rightEdge(11400));
    bar->attachBackground(imgBackGround0);
}

void TaskScreen::Form_Load()
{
    ++loads;
    if (name() != QLatin1String("PrintEnvelopes"))
        return;
    lstMailLists->clear();
    // OpenDataDb runs first, so basGlobal::DataDb is open before the snapshot query uses it.
    basUtilities::OpenDataDb();
    db::Recordset rs = basGlobal::DataDb->openSnapshot(
        QStringLiteral("SELECT MailListName FROM tblMailList ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext())
        lstMailLists->addItem(rs.field(0).toString());
    basGlobal::ListsChangedFlag = QStringLiteral("OK");
}

namespace
{
// The printer set-up stand-in: shown modally, it closes itself as soon as it is up.
class SetupStandIn : public ui::Form
{
public:
    // The counter belongs to the fixture and must outlive this screen; each load adds one to it.
    explicit SetupStandIn(int *shown) : ui::Form(QStringLiteral("PrinterSetup")), m_shown(shown)
    {
        setDesignSize(3000, 2000);
    }
    void Form_Load() override
    {
        ++*m_shown;
        // A zero-delay timer with this screen as context defers the unload to the event loop, so
        // it runs after the load and show have finished. If the screen is deleted first, the timer
        // is dropped.
        QTimer::singleShot(0, this, [this] { ui::ScreenManager::instance().unload(this); });
    }

private:
    int *m_shown;
};
} // namespace

// Every hook is set here and undone in TearDown, because the ScreenManager and basGlobal are
// process-wide and would otherwise carry state from one case to the next.
void ShellScreensTest::SetUp()
{
    // A fresh program folder and a fresh scripted message service for each case; TearDown releases
    // them last.
    folder = std::make_unique<TempAppFolder>();
    msgs = std::make_unique<ui::ScriptedMessages>();
    // Globals that screens read or change are reset to known values, since they persist between
    // cases.
    basGlobal::ListsChangedFlag = QStringLiteral("OK");
    basGlobal::LastTipKey.clear();
    basGlobal::LastTipForm.clear();
    basGlobal::MouseDownX = 0;
    basGlobal::MouseDownY = 0;
    auto &sm = ui::ScreenManager::instance();
    // Clears any screens and registrations left by an earlier case before the new factories are
    // added.
    sm.resetForTests();
    // The end handler only counts end requests, so the test process keeps running.
    sm.setEndHandler([this] { ++ended; });
    sm.registerScreen(QStringLiteral("Menu"), [] { return new Menu; });
    sm.registerScreen(QStringLiteral("About"), [] { return new About; });
    sm.registerScreen(QStringLiteral("FormHelp"), [] { return new FormHelp; });
    sm.registerScreen(QStringLiteral("frmHelp"), [] { return new frmHelp; });
    sm.registerScreen(QStringLiteral("PrintReports"), [] { return new PlaceholderPrintReports; });
    // Each lambda captures n, a pointer to a string literal, so the pointer stays valid as long as
    // the manager keeps the factory.
    for (const char *n : {"EnterAddresses", "MailLists", "PrintEnvelopes", "CityMaint"})
        sm.registerScreen(QString::fromLatin1(n), [n] { return new TaskScreen(QString::fromLatin1(n)); });
    // The factory captures this, so the manager must be reset before the fixture is destroyed,
    // which TearDown does first.
    sm.registerScreen(QStringLiteral("PrinterSetup"), [this] { return new SetupStandIn(&setupShown); });
    // Every URL is recorded and answered with openerAnswer, which is read at call time, so a case
    // can set it to false after SetUp.
    basOpenDocument::SetOpenerForTests([this](const QUrl &url) {
        opened << url;
        return openerAnswer;
    });
    // Program starts are only recorded and are always reported as having succeeded.
    basOpenDocument::SetStarterForTests([this](const QString &program) {
        started << program;
        return true;
    });
}

void ShellScreensTest::TearDown()
{
    // Screens are unloaded before the hooks they may still call are cleared. processEvents then
    // runs what is still pending while the folder and the message service still exist.
    ui::ScreenManager::instance().resetForTests();
    QApplication::processEvents();
    basOpenDocument::SetOpenerForTests({});
    basOpenDocument::SetStarterForTests({});
    msgs.reset();
    folder.reset();
}

ui::Form *ShellScreensTest::show(const QString &name)
{
    return ui::ScreenManager::instance().show(name);
}

ui::Form *ShellScreensTest::find(const QString &name) const
{
    return ui::ScreenManager::instance().find(name);
}

TaskScreen *ShellScreensTest::task(const QString &name) const
{
    // Null when no screen of that name is loaded, or when the screen is not a TaskScreen.
    return dynamic_cast<TaskScreen *>(find(name));
}

void ShellScreensTest::writePicture(const QString &name, Qt::GlobalColor color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    // The ASSERT ends only this helper; the bytes are PNG whatever extension the name has.
    ASSERT_TRUE(image.save(folder->file(name), "PNG"));
}

void ShellScreensTest::writeBackupProgram()
{
    QFile f(folder->file(QStringLiteral("BackupData")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // Owner read, write and execute only, so the file counts as a program that may be started.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

namespace
{
void send(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // Carries both the local point and its global mapping. sendEvent delivers the event at once,
    // so the widget has handled it before the helper returns.
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

void Press(QWidget *w, QPoint at)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
}

void Release(QWidget *w, QPoint at)
{
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
}

void Click(QWidget *w, QPoint at)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

void MoveOver(QWidget *w, QPoint at)
{
    // No button is pressed or held, so the widget sees a plain hover move.
    send(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}
