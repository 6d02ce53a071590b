#pragma once

#include "platform/ui/Twips.h"

#include <QString>
#include <QWidget>
#include <functional>

class QEventLoop;

namespace ui
{

class FocusGuard;
class Resizer;

// The base of every screen: a borderless window of a fixed designed size whose controls are
// placed in twips. Screens are created, loaded, shown and unloaded by the ScreenManager only.
class Form : public QWidget
{
    Q_OBJECT
public:
    explicit Form(const QString &name, QWidget *parent = nullptr);
    ~Form() override;

    QString name() const { return objectName(); }

    // Runs when the screen is loaded, and again when a loaded screen's load is re-run.
    virtual void Form_Load() {}
    // Asked before the screen is unloaded: false keeps it loaded (what it holds could not be
    // kept, and it has said why).
    virtual bool Form_QueryUnload() { return true; }
    // Runs once when the screen is unloaded.
    virtual void Form_Unload() {}

    // Where the user goes from the record on the screen: elsewhere (the screen's unload, a
    // navigation picture, a picture that opens another screen), or to another record of the
    // same screen (one chosen in its chooser or grid, a new one).
    enum class WayOn { LeaveScreen, OtherRecord, NewRecord };

    // Every way out of the screen comes here first: its unload (the close box, the window
    // manager's close, Quit, the backup), a navigation picture, a picture that opens another
    // screen; and every way from its record to another. The box being edited is left as a
    // Tab would leave it, with its own checks and tidying, then the screen keeps what else it
    // holds (keepPending). False when the user stays: the screen is then in front, having
    // said why.
    bool leaveEditing(WayOn way = WayOn::LeaveScreen);
    // The way being taken while keepPending runs.
    WayOn wayOn() const { return m_wayOn; }

    // Fixes the window to its designed size (the least size, with a window resizer).
    void setDesignSize(int widthTwips, int heightTwips);
    QSize designSize() const { return m_designSize; }
    // The window resizer the screen opted into, if any.
    Resizer *resizer() const { return m_resizer; }
    // Places a control of this screen at a designed place and size (a size of -1 keeps the
    // control's own size).
    template <class W> W *place(W *widget, int left, int top, int width = -1, int height = -1)
    {
        placeWidget(widget, left, top, width, height);
        return widget;
    }
    void placeWidget(QWidget *widget, int left, int top, int width, int height);
    void centreOnScreen();

    // The window this one belongs to: the window manager keeps this one above it. nullptr
    // makes it a window of its own. Place and visibility are kept.
    void setOwner(QWidget *owner);

    // The screen's face (its designed size) maximised to the work area, standing whole in
    // the middle of it (rescaled to it, with a window resizer), or back at its designed size
    // and place.
    void setMaximised(bool maximised);

Q_SIGNALS:
    // Maximised or restored, by the screen's own buttons or by the window manager.
    void maximisedChanged(bool maximised);

public:

    // The focus guard of this window, made at first use.
    FocusGuard &focusGuard();

    bool isUnloading() const { return m_unloading; }

protected:
    // What the screen holds beyond the box being edited (a record typed and not saved) is
    // kept, or the user is asked; false keeps the user on the screen.
    virtual bool keepPending() { return true; }
    // Leaves the box being edited as a Tab would, then runs the action; false when the box's
    // check refused (the action did not run). The focus guard's leaving by default.
    virtual bool leaveBoxFor(const std::function<void()> &action);

    // The window manager's close: by default the screen is unloaded; a screen whose own
    // close does more overrides it. Whatever it does, a screen is shown afterwards.
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class ScreenManager;
    friend class Resizer;
    QList<QWidget *> tabChain() const;
    void takeOpeningFocus();
    void setResizer(Resizer *resizer);
    void applySizeLimits();
    FocusGuard *m_guard = nullptr;
    QEventLoop *m_modalLoop = nullptr;
    bool m_unloading = false;
    bool m_querying = false;
    bool m_leaving = false;
    WayOn m_wayOn = WayOn::LeaveScreen;
    QSize m_designSize;      // pixels; empty when the screen has no designed size
    QPoint m_faceOffset;     // where the designed face stands in the window
    QPoint m_normalPos;      // the place before maximising
    bool m_maximised = false;
    bool m_shownMaximised = false; // as the window state last said
    bool m_withdrawn = false;        // hidden, in m_hiddenState, and given no state since
    Qt::WindowStates m_hiddenState;  // the state it was hidden in
    bool m_reparenting = false;
    Resizer *m_resizer = nullptr;
};

} // namespace ui
