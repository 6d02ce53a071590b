#include "ShellScreensTest.h"

#include "reports/ReportsScreens.h"
#include "shell/ShellScreens.h"
#include "shell/basOpenDocument.h"
#include "store/basGlobal.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>

void ShellScreensTest::SetUp()
{
    folder = std::make_unique<TempAppFolder>();
    msgs = std::make_unique<ui::ScriptedMessages>();
    basGlobal::ListsChangedFlag = QStringLiteral("OK");
    basGlobal::LastTipKey.clear();
    basGlobal::LastTipForm.clear();
    basGlobal::MouseDownX = 0;
    basGlobal::MouseDownY = 0;
    auto &sm = ui::ScreenManager::instance();
    sm.resetForTests();
    sm.setEndHandler([this] { ++ended; });
    shell::RegisterScreens(sm);
    reports::RegisterScreens(sm);
    // The task screens of the other subsystems are stand-ins the tests can look into.
    for (const char *n : {"EnterAddresses", "MailLists", "PrintEnvelopes", "CityMaint"})
        sm.registerScreen(QString::fromLatin1(n), [n] { return new TaskScreen(QString::fromLatin1(n)); });
    sm.registerScreen(QStringLiteral("PrinterSetup"), [this] { return new SetupStandIn(&setupShown); });
    basOpenDocument::SetOpenerForTests([this](const QUrl &url) {
        opened << url;
        // openerAnswer is read at each call, so a case can make later opens report failure.
        return openerAnswer;
    });
    basOpenDocument::SetStarterForTests([this](const QString &program) {
        started << program;
        return true;
    });
}

void ShellScreensTest::TearDown()
{
    // Unloads every screen while the opener and starter hooks, which capture this fixture, are
    // still set.
    ui::ScreenManager::instance().resetForTests();
    // Runs the events that are still pending while the folder and the message service exist.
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
    // Null for a name that is not loaded and for any screen that is not a TaskScreen.
    return dynamic_cast<TaskScreen *>(find(name));
}

void ShellScreensTest::writePicture(const QString &name, Qt::GlobalColor color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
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
    // sendEvent delivers the event at once, so the move has been handled before the helper
    // returns.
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
    send(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}
