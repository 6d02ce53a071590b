#include "platform/ui/Form.h"

#include "platform/ui/FocusGuard.h"
#include "platform/ui/ScreenManager.h"
#include "platform/ui/TextFit.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

namespace ui
{

Form::Form(const QString &name, QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form()
{
    if (m_modalLoop)
        m_modalLoop->quit();
}

void Form::setDesignSize(int widthTwips, int heightTwips)
{
    setFixedSize(twipsSize(widthTwips, heightTwips));
}

void Form::placeWidget(QWidget *widget, int left, int top, int width, int height)
{
    if (widget->parentWidget() == nullptr)
        widget->setParent(this);
    if (width < 0 || height < 0) {
        widget->move(twips(left), twips(top));
        if (width >= 0)
            widget->resize(twips(width), widget->height());
        if (height >= 0)
            widget->resize(widget->width(), twips(height));
    } else {
        widget->setGeometry(twipsRect(left, top, width, height));
    }
}

void Form::centreOnScreen()
{
    if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

FocusGuard &Form::focusGuard()
{
    if (!m_guard)
        m_guard = new FocusGuard(this);
    return *m_guard;
}

bool Form::event(QEvent *event)
{
    // Boxes the screen fills show their texts from the start.
    if (event->type() == QEvent::Show)
        ShowStartOfBoxes(this);
    if (event->type() != QEvent::Close)
        return QWidget::event(event);
    const bool handled = QWidget::event(event);
    ScreenManager::instance().showHomeWhenNoneShown();
    return handled;
}

void Form::closeEvent(QCloseEvent *event)
{
    // The system's close command unloads the screen.
    event->ignore();
    ScreenManager::instance().unload(this);
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hidden by code ends a modal showing; minimised by the user (a spontaneous hide) does not.
    if (m_modalLoop && !event->spontaneous())
        m_modalLoop->quit();
}

} // namespace ui
