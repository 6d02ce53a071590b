#pragma once

// Waits, as a user does, until what a step changed is on the screen: the events are handled
// until each watched widget has been painted since the watch began and nothing is left
// waiting to be handled.
#include <QCoreApplication>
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

    // False when a watched widget was not painted in a thousand turns of the event loop.
    bool wait()
    {
        for (int turn = 0; turn < 1000; ++turn) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            if (allPainted()) {
                QCoreApplication::processEvents();
                return true;
            }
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
