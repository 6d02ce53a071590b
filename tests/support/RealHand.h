#pragma once

// A hand on the real display (RealInput.h) whose clicks and keys are each waited for until the
// program has read them, so what a test checks next follows them as it follows a user's.

#include "support/RealInput.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace realinput
{

// Counts what the program's windows get while it lives: the releases of a mouse button, and the
// presses of a key other than a modifier. A key is counted at its press, as that is where a box
// takes its Return or Escape and goes: its release then finds no window of the program's to
// reach, though the key was read.
struct InputSeen : QObject {
    InputSeen() { qApp->installEventFilter(this); }
    ~InputSeen() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!qobject_cast<QWindow *>(o))
            return false;
        if (e->type() == QEvent::MouseButtonRelease)
            ++buttons;
        if (e->type() == QEvent::KeyPress) {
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

    // A click on the widget (its middle, or a point of it), read by the program (after the
    // window manager, which may take it first): it counts as read once its release has
    // reached the program.
    void press(QWidget *w, QPoint at = QPoint(-1, -1))
    {
        InputSeen seen;
        m_display.click(w, at);
        EXPECT_TRUE(m_display.waitUntilRead(w));
        EXPECT_TRUE(waitFor([&seen] { return seen.buttons > 0; })) << "the click's release never reached the program";
    }
    // Keys typed, read once each has reached the program. `window` is any window of the
    // program.
    void type(QWidget *window, const QString &text)
    {
        InputSeen seen;
        m_display.type(text);
        EXPECT_TRUE(m_display.waitUntilRead(lasting(window)));
        EXPECT_TRUE(waitFor([&seen, &text] { return seen.keys >= int(text.size()); }))
            << seen.keys << " of " << text.size() << " keys reached the program";
    }
    void key(QWidget *window, xcb_keysym_t sym, std::initializer_list<xcb_keysym_t> held = {})
    {
        InputSeen seen;
        m_display.key(sym, held);
        EXPECT_TRUE(m_display.waitUntilRead(lasting(window)));
        EXPECT_TRUE(waitFor([&seen] { return seen.keys >= 1; })) << "the key never reached the program";
    }
    // The window a read is marked on: not a box or an open list that the keys may answer and
    // close (its window can go before the mark reaches the program), but the one it stands over.
    static QWidget *lasting(QWidget *window)
    {
        QWidget *w = window->window();
        while (w->parentWidget() && (w->windowType() == Qt::Popup || qobject_cast<QDialog *>(w)))
            w = w->parentWidget()->window();
        return w;
    }
    // A key the window manager takes for itself: read by it, and what it does about it (a
    // close it asks of a window) read by the program.
    void keyToWindowManager(QWidget *window, xcb_keysym_t sym, std::initializer_list<xcb_keysym_t> held)
    {
        m_display.key(sym, held);
        EXPECT_TRUE(m_display.waitForWindowManager());
        EXPECT_TRUE(m_display.waitUntilRead(window));
    }

private:
    template <class Done> static bool waitFor(Done done) { return QTest::qWaitFor(done, Display::kPatienceMs); }

    Display &m_display;
};

} // namespace realinput
