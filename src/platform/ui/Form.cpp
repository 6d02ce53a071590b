#include "platform/ui/Form.h"

#include "platform/ui/CaptionButton.h"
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
#include <utility>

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
    // Taken off the screen, the window is withdrawn by the window manager, which reads as a
    // restore: the screen keeps the state it was hidden in, and shows in it again. A state
    // the program gives a hidden screen holds.
    if (!isVisible() && event->spontaneous()) {
        if (!std::exchange(m_withdrawn, true))
            m_hiddenState = static_cast<QWindowStateChangeEvent *>(event)->oldState();
        return;
    }
    if (!isVisible())
        m_withdrawn = false;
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

QList<QWidget *> Form::tabChain() const
{
    QList<QWidget *> chain;
    const int most = int(findChildren<QWidget *>().size());
    for (QWidget *w = nextInFocusChain(); w && w != this && chain.size() <= most; w = w->nextInFocusChain())
        if (w->window() == this)
            chain.append(w);
    return chain;
}

void Form::takeOpeningFocus()
{
    const QList<QWidget *> chain = tabChain();
    // The caption buttons follow the last control in the tab order, so a Tab goes through
    // every box before it reaches them.
    QWidget *lastControl = nullptr;
    QList<QWidget *> captions;
    for (QWidget *w : chain) {
        if (qobject_cast<CaptionButton *>(w))
            captions.append(w);
        else if (w->focusPolicy() & Qt::TabFocus)
            lastControl = w;
    }
    if (lastControl && !captions.isEmpty()) {
        QWidget *before = lastControl;
        for (QWidget *c : std::as_const(captions)) {
            setTabOrder(before, c);
            before = c;
        }
    }
    QWidget *current = focusWidget();
    if (current && current != this && current->window() == this && !qobject_cast<CaptionButton *>(current) &&
        current->isEnabled() && current->isVisibleTo(this))
        return;
    // Opened with the focus on its first box in tab order (a command button where it has no
    // box), or on none: the window holds it, so its activation picks no control either.
    QWidget *firstButton = nullptr;
    for (QWidget *w : tabChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isEnabled() || !w->isVisibleTo(this) ||
            qobject_cast<CaptionButton *>(w))
            continue;
        if (!qobject_cast<QPushButton *>(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!firstButton)
            firstButton = w;
    }
    if (firstButton)
        firstButton->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

bool Form::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        // Boxes the screen fills show their texts from the start.
        ShowStartOfBoxes(this);
        if (!event->spontaneous()) {
            constexpr Qt::WindowStates kept = Qt::WindowMaximized | Qt::WindowFullScreen;
            if (std::exchange(m_withdrawn, false) && ((windowState() ^ m_hiddenState) & kept))
                setWindowState((windowState() & ~kept) | (m_hiddenState & kept));
            takeOpeningFocus();
        }
    }
    // The window comes back with no control focused when none was: the activation would
    // otherwise give the focus to the first control in the tab order, whatever it is.
    if (event->type() == QEvent::WindowActivate && !focusWidget() && isEnabled())
        setFocus(Qt::ActiveWindowFocusReason);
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
    // The state it is hidden in is the one it shows in again: taken now, so a change the window
    // manager reports late (a restore just before) or its withdrawing cannot stand for it.
    if (!event->spontaneous()) {
        m_hiddenState = windowState();
        m_withdrawn = true;
    }
    // Hidden by code ends a modal showing; minimised by the user (a spontaneous hide) does not.
    if (m_modalLoop && !event->spontaneous() && !m_reparenting)
        m_modalLoop->quit();
}

} // namespace ui
