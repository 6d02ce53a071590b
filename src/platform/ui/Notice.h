#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

namespace ui
{

// A notice the user cannot close: it goes away when the work it tells of is done (a print run,
// a wait for the data file). The window manager is told it is a splash window, for which window
// managers draw no title bar and offer no close, Alt+F4 included (openbox too, which keeps its
// close button whatever a window's functions say), so no close box is shown that could not
// act. The notice draws its caption in a strip along its top and a line round its edge.
// Call before the window is first shown; answers the strip, which the caller places along the
// window's top, kNoticeCaptionTwips high.
QLabel *MakeNotice(QWidget *window, const QString &caption);
bool IsNotice(const QWidget *window);
constexpr int kNoticeCaptionTwips = 300;

// While a box asks the user something (ui::Asking), the window steps aside (is hidden), so it
// is never left half covered behind the box; it comes back, painted, when the work it tells of
// goes on (control passes through the event loop again), and stays away when the work ends
// first. For windows shown while work holds the event loop (the printing notices); such a
// window tells its stepper of its own hiding (setVisible(false)) through hidden().
class StepAside : public QObject
{
public:
    explicit StepAside(QWidget *window);
    ~StepAside() override;
    // The window hid itself, or was hidden: it does not come back.
    void hidden();
    bool aside() const { return m_aside; }

private:
    void box(bool up);
    void comeBack();
    QWidget *m_window;
    int m_watch = 0;
    int m_depth = 0;
    bool m_aside = false;
    bool m_hiding = false;
};

} // namespace ui
