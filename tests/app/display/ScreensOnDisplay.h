#pragma once

// The program's screens on a real X display, with a hand on its pointer and keyboard.

#include "platform/ui/Form.h"
#include "platform/ui/ScreenManager.h"
#include "support/Patience.h"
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

    // Shows a screen as the navigation does, active and holding the keyboard: it is shown first
    // and then the screens shown before stand aside, as the navigation hides the one it leaves.
    // One left shown could take the activation it asked for late (once the display showed it);
    // one hidden before this shows would leave the window manager to pass the focus on.
    template <class S> S *showActive(const char *name)
    {
        auto *s = dynamic_cast<S *>(ui::ScreenManager::instance().show(QString::fromLatin1(name)));
        EXPECT_NE(s, nullptr) << name;
        if (!s)
            return nullptr;
        hideAllBut(name);
        s->activateWindow();
        EXPECT_TRUE(patience::active(s));
        EXPECT_TRUE(display.waitForFocus(s));
        return s;
    }
    static void hideAllBut(const char *name)
    {
        for (ui::Form *f : ui::ScreenManager::instance().loadedScreens())
            if (f->name() != QLatin1String(name))
                f->hide();
    }

    realinput::Display display;
};
