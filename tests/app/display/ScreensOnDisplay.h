#pragma once

// The program's screens on a real X display, with a hand on its pointer and keyboard.

#include "support/ProgramScreens.h"
#include "support/RealInput.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

class ScreensOnDisplay : public ProgramScreens
{
protected:
    void SetUp() override
    {
        ProgramScreens::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(display.ready()) << "no X display with the test extension";
    }

    realinput::Display display;
};
