#include "platform/ui/FocusGuard.h"

#include "platform/ui/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace ui
{

FocusGuard::FocusGuard(QWidget *window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &FocusGuard::onFocusChanged);
}

FocusGuard::~FocusGuard()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void FocusGuard::watch(QWidget *control, Handlers handlers)
{
    m_controls.insert(control, std::move(handlers));
    connect(control, &QObject::destroyed, this, [this, control] { m_controls.remove(control); });
    if (QWidget *f = QApplication::focusWidget(); f && controlOf(f) == control)
        m_current = control;
}

void FocusGuard::unwatch(QWidget *control)
{
    m_controls.remove(control);
    if (m_current == control)
        m_current = nullptr;
}

QWidget *FocusGuard::controlOf(QWidget *w) const
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (m_controls.contains(p))
            return p;
        if (p == m_window)
            break;
    }
    return nullptr;
}

QWidget *FocusGuard::focusTargetOf(QWidget *w) const
{
    for (QWidget *p = w; p && p != m_window; p = p->parentWidget()) {
        if (!p->isEnabled())
            return nullptr;
        if (p->focusPolicy() & Qt::ClickFocus)
            return p;
    }
    return nullptr;
}

bool FocusGuard::leaveFor(const std::function<void()> &action)
{
    const QPointer<QWidget> left = m_current;
    if (left) {
        if (!validate(left))
            return false;
        m_current = nullptr;
        m_validated = nullptr;
        // Not a Tab: no leaving rule may follow the user's way on from this control.
        m_lastReason = Qt::OtherFocusReason;
        if (auto it = m_controls.constFind(left); it != m_controls.constEnd() && it->lostFocus) {
            const auto h = it->lostFocus;
            h();
        }
    }
    if (action)
        action();
    if (left && !m_current && controlOf(QApplication::focusWidget()) == left) {
        m_current = left;
        if (auto it = m_controls.constFind(left); it != m_controls.constEnd() && it->gotFocus) {
            const auto h = it->gotFocus;
            h();
        }
    }
    return true;
}

void FocusGuard::markRefused()
{
    // One refusal answers every event of the same user action (the focus change and the
    // press or key that caused it).
    if (!m_refused)
        QTimer::singleShot(0, this, [this] { m_refused = false; });
    m_refused = true;
}

bool FocusGuard::validate(QWidget *control, QWidget *target)
{
    auto it = m_controls.constFind(control);
    if (it == m_controls.constEnd() || !it->validate)
        return true;
    bool cancel = false;
    const auto handler = it->validate;
    const QPointer<QWidget> before = std::exchange(m_leavingFor, target);
    handler(cancel);
    m_leavingFor = before;
    return !cancel;
}

void FocusGuard::forgetValidated()
{
    // A box the check showed took the activation: the move validated waits until the window
    // has it back, and is the one then made, so it is not checked (nor asked about) again.
    if (m_validated && !m_window->isActiveWindow()) {
        m_forgetOnActivate = true;
        return;
    }
    m_validated = nullptr;
}

void FocusGuard::watchRelease(std::unique_ptr<QMouseEvent> release, unsigned long long boxesBefore)
{
    m_pressTarget = m_window->childAt(release->position().toPoint());
    m_press = std::move(release);
    m_pressBoxes = boxesBefore;
    m_releaseCame = false;
    QTimer::singleShot(0, this, &FocusGuard::giveLostRelease);
}

void FocusGuard::giveLostRelease()
{
    if (!m_press || m_releaseCame) {
        m_press.reset();
        return;
    }
    // The boxes still up hold the handling of the press: it is looked at again once they are gone.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(20, this, &FocusGuard::giveLostRelease);
        return;
    }
    std::unique_ptr<QMouseEvent> release = std::move(m_press);
    QWindow *window = m_window->windowHandle();
    if (BoxesShown() == m_pressBoxes || !window)
        return;
    // A button no longer holds its press once the focus came and went with the boxes: it is
    // clicked, as the hand did.
    for (QWidget *w = m_pressTarget; w && w != m_window; w = w->parentWidget()) {
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->isEnabled() && button->isVisible())
                button->click();
            return;
        }
    }
    m_replayed = release.get();
    QCoreApplication::postEvent(window, release.release());
}

QWidget *FocusGuard::disabledControlAt(const QPoint &p) const
{
    for (QWidget *w = m_window->childAt(p); w && w != m_window; w = w->parentWidget())
        if (!w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus))
            return w;
    return nullptr;
}

bool FocusGuard::pressOnDisabled()
{
    // The user is in the disabled box now, where no key does anything: the control being
    // edited is left as a click elsewhere leaves it (a refusal keeps it there, and the press
    // does nothing), and the window keeps no focus, so what is typed next changes nothing.
    if (m_current) {
        if (m_refused || !validate(m_current)) {
            markRefused();
            return true;
        }
        const QPointer<QWidget> left = m_current;
        m_current = nullptr;
        m_validated = nullptr;
        m_lastReason = Qt::MouseFocusReason;
        if (auto it = m_controls.constFind(left); it != m_controls.constEnd() && it->lostFocus) {
            const auto h = it->lostFocus;
            h();
        }
    }
    if (QWidget *f = QApplication::focusWidget(); f && f->window() == m_window)
        f->clearFocus();
    return false;
}

bool FocusGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    const bool onWindow = m_window->windowHandle() && watched == m_window->windowHandle();
    if (event == m_replayed) {
        // The release given for a press stands in for the user's: only one of them acts.
        m_replayed = nullptr;
        return std::exchange(m_releaseCame, false);
    }
    if (t == QEvent::MouseButtonRelease && onWindow)
        m_releaseCame = true;
    if (t == QEvent::WindowActivate && watched == m_window && std::exchange(m_forgetOnActivate, false))
        QTimer::singleShot(0, this, &FocusGuard::forgetValidated);
    if (t != QEvent::MouseButtonPress || !onWindow)
        return filter(watched, event);
    // A box shown while the press is handled (a check's question, a refusal its leaving rules
    // say) takes the release the hand gave meanwhile: the window never sees it, and the press
    // would not end as a click. It is given once the boxes are gone.
    const unsigned long long boxes = BoxesShown();
    const auto *press = static_cast<QMouseEvent *>(event);
    auto release = std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, press->position(),
                                                 press->scenePosition(), press->globalPosition(), press->button(),
                                                 press->buttons() & ~press->button(), press->modifiers(),
                                                 press->pointingDevice());
    const bool stopped = filter(watched, event);
    if (!stopped)
        watchRelease(std::move(release), boxes);
    return stopped;
}

bool FocusGuard::filter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::FocusIn)
        m_lastReason = static_cast<QFocusEvent *>(event)->reason();
    if (m_refused && (t == QEvent::MouseButtonRelease || t == QEvent::KeyRelease)) {
        // The action that was refused ends here; its release does nothing either.
        m_refused = false;
        return true;
    }
    if (t == QEvent::MouseButtonPress && !m_restoring && watched == m_window->windowHandle()) {
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (disabledControlAt(p)) {
            if (pressOnDisabled()) {
                event->accept();
                return true;
            }
            return false;
        }
    }
    if (!m_current || m_restoring)
        return false;
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::KeyPress)
        return false;
    QWidget *w = nullptr;
    if (auto *win = qobject_cast<QWindow *>(watched)) {
        // A press from the window system gives the focus before the widget sees it, so it
        // is stopped at the window.
        if (t == QEvent::KeyPress || win != m_window->windowHandle())
            return false;
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        w = m_window->childAt(p);
        if (!w)
            return false;
    } else {
        w = qobject_cast<QWidget *>(watched);
    }
    if (!w || w->window() != m_window)
        return false;
    if (t == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
            return false;
        if (controlOf(QApplication::focusWidget()) != m_current)
            return false;
    } else {
        QWidget *target = focusTargetOf(w);
        if (!target || controlOf(target) == m_current)
            return false;
    }
    if (m_validated == m_current)
        return false;
    const unsigned long long boxes = BoxesShown();
    QWidget *target = t == QEvent::KeyPress ? nullptr : focusTargetOf(w);
    if (m_refused || !validate(m_current, target)) {
        markRefused();
        event->accept();
        return true;
    }
    // The Tab was pressed before the questions its check asked: the box it brings the user to
    // waits without its text selected, so the next key replaces nothing the questions filled.
    if (t == QEvent::KeyPress && BoxesShown() != boxes)
        m_enterUnselected = true;
    m_validated = m_current;
    QTimer::singleShot(0, this, &FocusGuard::forgetValidated);
    return false;
}

void FocusGuard::onFocusChanged(QWidget *old, QWidget *now)
{
    Q_UNUSED(old);
    if (m_restoring || !now || now->window() != m_window)
        return;
    ++m_moves;
    QWidget *next = controlOf(now);
    QWidget *leaving = m_current;
    if (next == leaving)
        return;
    if (leaving) {
        if (m_refused || (m_validated != leaving && !validate(leaving, next ? next : now))) {
            // A refused click or key must not act afterwards either; a move by code ends here.
            if (m_lastReason == Qt::MouseFocusReason || m_lastReason == Qt::TabFocusReason ||
                m_lastReason == Qt::BacktabFocusReason)
                markRefused();
            m_restoring = true;
            leaving->setFocus(Qt::OtherFocusReason);
            m_restoring = false;
            return;
        }
        m_validated = nullptr;
        m_current = nullptr;
        const quint64 move = m_moves;
        auto it = m_controls.constFind(leaving);
        if (it != m_controls.constEnd() && it->lostFocus) {
            const auto h = it->lostFocus;
            h();
        }
        // The leaving rules sent the focus on themselves: that move has taken effect as the
        // user's would, and the control this one was left for never had the focus.
        if (m_moves != move)
            return;
    }
    m_current = next;
    m_validated = nullptr;
    if (next) {
        auto it = m_controls.constFind(next);
        if (it != m_controls.constEnd() && it->gotFocus) {
            const auto h = it->gotFocus;
            h();
        }
    }
    if (std::exchange(m_enterUnselected, false))
        if (auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget()); box && box->window() == m_window)
            box->deselect();
}

} // namespace ui
