#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QMouseEvent;
class QWidget;

namespace ui
{

// A label whose weight shows whether its control has the focus (a step's heading turned bold):
// lighter than its like labels only while another has the focus.
inline constexpr const char *kWeightShowsFocus = "vlWeightShowsFocus";

// Raises Validate, GotFocus and LostFocus for the controls of one window. Before the focus
// leaves a watched control for another control of the same window, its validate handler
// runs; a refusal keeps the focus where it is: the click or key that would have moved it is
// swallowed, and a move made by code is undone. Focus moving to another window (a message
// box, a drop-down's list) raises nothing. A handler may move the focus itself: that move takes
// effect as one the user made, with its own events. A press on a disabled control leaves the
// control being edited as a click elsewhere would, and the window keeps no focus: the keys
// typed next change nothing. A move whose check showed a box is made once the window has the
// activation back, unchecked; a click during whose handling a box was up still ends as a click.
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
    // While a validate handler runs: the control the focus is about to go to, when it is known
    // (a click, a move by code); nullptr for a Tab and for a picture's action.
    QWidget *leavingFor() const { return m_leavingFor; }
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
    bool validate(QWidget *control, QWidget *target = nullptr);
    void markRefused();
    bool filter(QObject *watched, QEvent *event);
    // A press during whose handling a box was up: the release given meanwhile never reached
    // the window, so it is given once the boxes are gone, unless the hand's own came after all.
    void watchRelease(std::unique_ptr<QMouseEvent> release, unsigned long long boxesBefore);
    void giveLostRelease();
    void forgetValidated();

    QWidget *m_window;
    QHash<QWidget *, Handlers> m_controls;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_validated; // validated already for the focus change under way
    bool m_forgetOnActivate = false; // m_validated waits for the window's activation
    bool m_restoring = false;
    bool m_refused = false;
    bool m_enterUnselected = false; // the box the Tab under way brings the user to
    QPointer<QWidget> m_leavingFor;
    std::unique_ptr<QMouseEvent> m_press; // the release of the press watched
    QPointer<QWidget> m_pressTarget;      // the widget pressed
    unsigned long long m_pressBoxes = 0;
    QEvent *m_replayed = nullptr; // the release given for a press, until it arrives
    bool m_releaseCame = false;   // a release reached the window since the press
    quint64 m_moves = 0; // focus changes within the window, so a handler's own move is seen
    Qt::FocusReason m_lastReason = Qt::OtherFocusReason;
};

} // namespace ui
