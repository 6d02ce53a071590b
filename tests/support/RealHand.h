#pragma once

// A hand on the real display (RealInput.h) whose clicks and keys are each waited for until the
// program has read them, so what a test checks next follows them as it follows a user's.

#include "support/RealInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace realinput
{

// Counts the releases the program's windows get while it lives: of a mouse button, or of a
// key other than a modifier.
struct ReleasesSeen : QObject {
    ReleasesSeen() { qApp->installEventFilter(this); }
    ~ReleasesSeen() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!qobject_cast<QWindow *>(o))
            return false;
        if (e->type() == QEvent::MouseButtonRelease)
            ++buttons;
        if (e->type() == QEvent::KeyRelease) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta)
                ++keys;
        }
        return false;
    }
    int buttons = 0;
    int keys = 0;
};

class Hand
{
public:
    explicit Hand(Display &display) : m_display(display) {}

    // A click on the widget (its middle, or a point of it), read by the program. The window
    // manager may hold a click on a window it has just framed and hand it on after what was
    // given next: the click counts as read once its release has reached the program.
    void press(QWidget *w, QPoint at = QPoint(-1, -1))
    {
        ReleasesSeen seen;
        m_display.click(w, at);
        EXPECT_TRUE(m_display.waitUntilRead(w));
        EXPECT_TRUE(QTest::qWaitFor([&seen] { return seen.buttons > 0; }));
    }
    // Keys typed, read once each has reached the program (a key may come to it only after
    // what was given later, through the input method). `window` is any window of the program.
    void type(QWidget *window, const QString &text)
    {
        ReleasesSeen seen;
        m_display.type(text);
        EXPECT_TRUE(m_display.waitUntilRead(window));
        EXPECT_TRUE(QTest::qWaitFor([&seen, &text] { return seen.keys >= int(text.size()); }));
    }
    void key(QWidget *window, xcb_keysym_t sym, std::initializer_list<xcb_keysym_t> held = {})
    {
        ReleasesSeen seen;
        m_display.key(sym, held);
        EXPECT_TRUE(m_display.waitUntilRead(window));
        EXPECT_TRUE(QTest::qWaitFor([&seen] { return seen.keys >= 1; }));
    }
    // A key the window manager takes for itself: read by it, not by the program.
    void keyToWindowManager(QWidget *window, xcb_keysym_t sym, std::initializer_list<xcb_keysym_t> held)
    {
        m_display.key(sym, held);
        EXPECT_TRUE(m_display.waitUntilRead(window));
    }

private:
    Display &m_display;
};

} // namespace realinput
