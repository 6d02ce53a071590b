#include "platform/ui/Form.h"

#include "platform/ui/FocusGuard.h"
#include "platform/ui/Resizer.h"
#include "platform/ui/ScreenManager.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/WindowKind.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace ui
{

Form::Form(const QString &name, QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    InstallWindowKinds();
}

Form::~Form()
{
    if (m_modalLoop)
        m_modalLoop->quit();
}

void Form::setDesignSize(int widthTwips, int heightTwips)
{
    m_designSize = twipsSize(widthTwips, heightTwips);
    applySizeLimits();
    resize(m_designSize);
}

void Form::applySizeLimits()
{
    if (!m_resizer) {
        setFixedSize(m_designSize);
        return;
    }
    // A screen with a window resizer takes any size from its design up.
    setMinimumSize(m_designSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Form::setResizer(Resizer *resizer)
{
    m_resizer = resizer;
    if (!m_designSize.isEmpty())
        applySizeLimits();
}

void Form::setOwner(QWidget *owner)
{
    QWidget *top = owner ? owner->window() : nullptr;
    if (top == this || parentWidget() == top)
        return;
    const bool wasShown = isVisible();
    const QPoint at = pos();
    const Qt::WindowFlags flags = windowFlags();
    const Qt::WindowModality modality = windowModality();
    // Taken off the screen for a moment: that is no end of a modal showing.
    m_reparenting = true;
    setParent(top, flags);
    setWindowModality(modality);
    move(at);
    if (wasShown)
        show();
    m_reparenting = false;
}

void Form::setMaximised(bool maximised)
{
    if (m_designSize.isEmpty()) {
        if (maximised)
            showMaximized();
        else
            showNormal();
        return;
    }
    if (maximised) {
        if (!m_maximised)
            m_normalPos = pos();
        m_maximised = true;
        // A fixed size cannot be maximised: the face keeps its size, the window grows.
        setMinimumSize(m_designSize);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showMaximized();
        return;
    }
    const bool was = m_maximised;
    m_maximised = false;
    showNormal();
    applySizeLimits();
    resize(m_designSize);
    if (was)
        move(m_normalPos);
}

void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool maximised = windowState() & Qt::WindowMaximized;
    if (maximised == m_shownMaximised)
        return;
    m_shownMaximised = maximised;
    if (maximised && !m_maximised) {
        // Maximised by the window manager: restore gives back the place it had.
        m_maximised = true;
        m_normalPos = normalGeometry().isValid() ? normalGeometry().topLeft() : pos();
    } else if (!maximised && m_maximised) {
        // Restored by the window manager: the designed size holds again.
        m_maximised = false;
        if (!m_designSize.isEmpty())
            applySizeLimits();
    }
    Q_EMIT maximisedChanged(maximised);
}

void Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_designSize.isEmpty())
        return;
    if (m_resizer) {
        m_resizer->rescale();
        return;
    }
    const QSize room = size() - m_designSize;
    const QPoint offset(std::max(0, room.width() / 2), std::max(0, room.height() / 2));
    const QPoint delta = offset - m_faceOffset;
    if (delta.isNull())
        return;
    m_faceOffset = offset;
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            child->move(child->pos() + delta);
}

void Form::placeWidget(QWidget *widget, int left, int top, int width, int height)
{
    if (widget->parentWidget() == nullptr)
        widget->setParent(this);
    // Designed places are on the face, which a maximised window shows in its middle.
    const QPoint face = widget->parentWidget() == this ? m_faceOffset : QPoint();
    if (width < 0 || height < 0) {
        widget->move(QPoint(twips(left), twips(top)) + face);
        if (width >= 0)
            widget->resize(twips(width), widget->height());
        if (height >= 0)
            widget->resize(widget->width(), twips(height));
    } else {
        widget->setGeometry(twipsRect(left, top, width, height).translated(face));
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

bool Form::leaveBoxFor(const std::function<void()> &action)
{
    if (!m_guard) {
        action();
        return true;
    }
    return m_guard->leaveFor(action);
}

bool Form::leaveEditing(WayOn way)
{
    // A question of its own (a message box) may bring another way out meanwhile: it waits
    // for the first one's answer and goes no further.
    if (m_leaving)
        return false;
    m_leaving = true;
    m_wayOn = way;
    bool kept = false;
    const bool left = leaveBoxFor([this, &kept] { kept = keepPending(); });
    m_leaving = false;
    m_wayOn = WayOn::LeaveScreen;
    if (left && kept)
        return true;
    // The user stays where the message put them, in front.
    if (!m_unloading && !isVisible())
        ScreenManager::instance().show(this);
    return false;
}

bool Form::event(QEvent *event)
{
    // Boxes the screen fills show their texts from the start.
    if (event->type() == QEvent::Show)
        ShowStartOfBoxes(this);
    if (event->type() == QEvent::WindowActivate)
        ScreenManager::instance().noteActivated(this);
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
    if (m_modalLoop && !event->spontaneous() && !m_reparenting)
        m_modalLoop->quit();
}

} // namespace ui
