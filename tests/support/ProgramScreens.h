#pragma once

#include "app/AllScreens.h"
#include "platform/ui/ScreenManager.h"
#include "shell/basReadINI.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Every screen registered as the program registers them, on a program folder of its own.
// Unloading the last screen would end the program; here nothing ends. (Tests that link the
// program's screens.)
class ProgramScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        RegisterAllScreens(sm);
        sm.setEndHandler([] {});
        basReadINI::LoadAppSettings();
    }
    void TearDown() override
    {
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TempAppFolder folder;
};
