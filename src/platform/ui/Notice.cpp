/*
 * Turns a plain window into a notice and hides a window while a box asks the user something.
 * MakeNotice marks the window with a dynamic property, titles it, builds a bold caption strip in
 * the highlight colours and adds an Edge frame that keeps itself fitted to the window; IsNotice
 * reads the property back. StepAside counts the boxes up through the WatchBoxes callback and hides
 * its window when the first one opens. When the last one closes, it shows the window again through
 * a queued call, unless hidden() has cleared m_aside in between.
 */
#include "platform/ui/Notice.h"

#include "platform/msg/Asking.h"
#include "platform/sys/Repaint.h"
#include "platform/ui/Painted.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace ui
{

namespace
{
// A window that never went through MakeNotice has no such property, so IsNotice answers false for
// it.
constexpr const char *kNoticeProperty = "vl_notice";

// A line round the notice's edge, above every control of it: a window manager draws no frame
// round a splash window.
class Edge : public QFrame
{
public:
    explicit Edge(QWidget *window) : QFrame(window)
    {
        setFrameShape(QFrame::Box);
        // The frame covers the whole window, so clicks must pass through it to the controls
        // beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, window->palette().color(QPalette::Highlight).darker(130));
        setPalette(p);
        window->installEventFilter(this);
    }

protected:
    // A child added later would sit above the line, so each resize, show and added child refits
    // the frame to the window and raises it again; returning false lets the window handle every
    // event too.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                                    event->type() == QEvent::ChildAdded)) {
            setGeometry(parentWidget()->rect());
            raise();
        }
        return false;
    }
};
} // namespace

QLabel *MakeNotice(QWidget *window, const QString &caption)
{
    window->setProperty(kNoticeProperty, true);
    window->setWindowTitle(caption);
    auto *strip = new QLabel(caption, window);
    strip->setObjectName(QStringLiteral("lblCaption"));
    strip->setAutoFillBackground(true);
    strip->setIndent(6);
    strip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    strip->setFocusPolicy(Qt::NoFocus);
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, window->palette().color(QPalette::Highlight));
    p.setColor(QPalette::WindowText, window->palette().color(QPalette::HighlightedText));
    strip->setPalette(p);
    QFont bold = strip->font();
    bold.setBold(true);
    strip->setFont(bold);
    // Parented to the window, so the window owns and deletes it.
    new Edge(window);
    return strip;
}

bool IsNotice(const QWidget *window)
{
    return window && window->property(kNoticeProperty).toBool();
}

StepAside::StepAside(QWidget *window) : QObject(window), m_window(window)
{
    // The id is kept so the destructor can stop the watch.
    m_watch = WatchBoxes([this](bool up) { box(up); });
}

StepAside::~StepAside()
{
    StopWatchingBoxes(m_watch);
}

void StepAside::hidden()
{
    // Its own hide below sets m_hiding, so that hide keeps m_aside and the window still comes
    // back.
    if (!m_hiding)
        m_aside = false;
}

void StepAside::box(bool up)
{
    if (up) {
        // Only the outermost box hides the window; a window already hidden is not marked aside, so
        // it stays hidden.
        if (m_depth++ == 0 && m_window->isVisible()) {
            m_aside = true;
            m_hiding = true;
            m_window->hide();
            m_hiding = false;
        }
        return;
    }
    // The m_depth check keeps a close without a matching open from driving the count below zero.
    if (m_depth > 0 && --m_depth == 0 && m_aside) {
        // Back at the work's next step; work that ends first hides the window for good.
        QMetaObject::invokeMethod(this, &StepAside::comeBack, Qt::QueuedConnection);
        sys::RepaintAtNextStep();
    }
}

void StepAside::comeBack()
{
    // By the time the queued call runs, another box may be up or hidden() may have cleared
    // m_aside.
    if (!m_aside || m_depth > 0)
        return;
    m_aside = false;
    m_window->show();
    m_window->raise();
    WaitUntilPainted(m_window);
}

} // namespace ui
