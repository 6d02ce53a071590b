#pragma once

// Waits, as a user does, until what a step changed is on the screen: the events are handled
// until each watched widget has been painted since the watch began and nothing is left
// waiting to be handled.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <initializer_list>
#include <vector>

class PaintWatch : public QObject
{
public:
    PaintWatch(std::initializer_list<QWidget *> widgets) : m_widgets(widgets), m_painted(widgets.size(), false)
    {
        for (QWidget *w : m_widgets)
            w->installEventFilter(this);
    }

    // False when a watched widget was not painted within five seconds. On a display the
    // paint waits for the window system's expose, so the loop waits for events too.
    bool wait()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (allPainted()) {
                QCoreApplication::processEvents();
                return true;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            for (std::size_t i = 0; i < m_widgets.size(); ++i)
                if (m_widgets[i] == watched)
                    m_painted[i] = true;
        return false;
    }

private:
    bool allPainted() const
    {
        for (bool p : m_painted)
            if (!p)
                return false;
        return true;
    }

    std::vector<QWidget *> m_widgets;
    std::vector<bool> m_painted;
};
