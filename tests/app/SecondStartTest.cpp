#include "app/Program.h"
#include "platform/sys/InstanceLock.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <thread>

namespace
{

// Every file of the folder with its size and time of change.
QStringList filesWithTimes(const QString &folder)
{
    QStringList out;
    for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        out << QStringLiteral("%1 %2 %3").arg(f.fileName()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
    return out;
}

TEST(SecondStart, TouchesNoFileBringsTheRunningProgramForwardAndEndsWithoutWaiting)
{
    TempAppFolder folder;
    ui::ScriptedMessages messages;
    sys::InstanceLock running(folder.path());
    ASSERT_TRUE(running.acquire());
    QSignalSpy forward(&running, &sys::InstanceLock::comeForwardRequested);
    // While the program runs, the user deletes every file of the folder but the guest data.
    for (const QString &name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden)) {
        if (name != QLatin1String("Data.mdb")) {
            ASSERT_TRUE(QFile::remove(folder.file(name)));
        }
    }
    const QStringList before = filesWithTimes(folder.path());

    // The second start waits for the running program's answer, which comes from its event loop.
    sys::InstanceLock second(folder.path());
    bool started = true;
    std::thread start([&] { started = app::Prepare(second); });
    EXPECT_TRUE(forward.wait(5000));
    start.join();

    EXPECT_FALSE(started);
    EXPECT_TRUE(ui::ScreenManager::instance().loadedScreens().isEmpty());
    EXPECT_EQ(filesWithTimes(folder.path()), before);
    // No box waits for an OK that the running program's windows, come forward, would cover.
    EXPECT_TRUE(messages.shown.empty());
}

// A running program that does not answer (busy in a long step of its start) is named in a box
// that stays above its windows, which may come up after the box.
TEST(SecondStart, ARunningProgramThatDoesNotAnswerIsNamedInABoxAboveItsWindows)
{
    TempAppFolder folder;
    ui::ScriptedMessages messages;
    sys::InstanceLock running(folder.path());
    ASSERT_TRUE(running.acquire());
    const QStringList before = filesWithTimes(folder.path());
    sys::InstanceLock second(folder.path());
    bool started = true;
    // This thread's event loop, the running program's, does not run meanwhile: no answer.
    std::thread start([&] { started = app::Prepare(second); });
    start.join();

    EXPECT_FALSE(started);
    EXPECT_EQ(filesWithTimes(folder.path()), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Vowlist is already running from this folder:\r\n%1")
                                          .arg(QDir::toNativeSeparators(folder.path())));
    EXPECT_EQ(messages.shown[0].icon, ui::Icon::Information);
    EXPECT_TRUE(messages.shown[0].staysOnTop);
}

} // namespace
