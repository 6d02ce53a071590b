#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace ui
{

// Raises Validate, GotFocus and LostFocus for the controls of one window. Before the focus
// leaves a watched control for another control of the same window, its validate handler
// runs; a refusal keeps the focus where it is: the click or key that would have moved it is
// swallowed, and a move made by code is undone. Focus moving to another window (a message
// box, a drop-down's list) raises nothing. A handler may move the focus itself: that move takes
// effect as one the user made, with its own events. A press on a disabled control leaves the
// control being edited as a click elsewhere would, and the window keeps no focus: the keys
// typed next change nothing.
class FocusGuard : public QObject
{
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(bool &cancel)> validate;
        std::function<void()> gotFocus;
        std::function<void()> lostFocus;
    };

    explicit FocusGuard(QWidget *window);
    ~FocusGuard() override;

    void watch(QWidget *control, Handlers handlers);
    void unwatch(QWidget *control);
    // The watched control that has the focus, nullptr when none has.
    QWidget *current() const { return m_current; }
    // Why the focus last moved (a click, a Tab, code): a handler may follow the user's way.
    Qt::FocusReason reason() const { return m_lastReason; }
    // Runs the action of a control that takes no focus (a picture) as if the control being
    // edited had been left for it: its validate first (a refusal keeps the focus there, and
    // the action does not run; false), then its leaving rules, then the action. A control
    // that still has the focus afterwards is entered again.
    bool leaveFor(const std::function<void()> &action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onFocusChanged(QWidget *old, QWidget *now);
    QWidget *controlOf(QWidget *w) const;
    QWidget *focusTargetOf(QWidget *w) const;
    QWidget *disabledControlAt(const QPoint &p) const;
    bool pressOnDisabled();
    bool validate(QWidget *control);
    void markRefused();

    QWidget *m_window;
    QHash<QWidget *, Handlers> m_controls;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_validated; // validated already for the focus change under way
    bool m_restoring = false;
    bool m_refused = false;
    bool m_enterUnselected = false; // the box the Tab under way brings the user to
    quint64 m_moves = 0; // focus changes within the window, so a handler's own move is seen
    Qt::FocusReason m_lastReason = Qt::OtherFocusReason;
};

} // namespace ui
