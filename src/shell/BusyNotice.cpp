#include "shell/BusyNotice.h"

#include "platform/sys/Clock.h"
#include "platform/sys/Repaint.h"
#include "platform/ui/Form.h"
#include "platform/ui/Notice.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowKind.h"
#include "platform/ui/Painted.h"
#include "platform/ui/ScreenManager.h"
#include "store/basGlobal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace
{
BusyNotice *g_notice = nullptr;
int g_startingUp = 0;
int g_backingUp = 0;
int g_limitMs = BusyNotice::kLimitMs;
// Between two tries the windows take their repaints, and nothing else.
constexpr int kPauseMs = 100;
constexpr int kTextWidth = 420;

QString fileName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

BusyNotice &BusyNotice::Install()
{
    if (!g_notice)
        g_notice = new BusyNotice;
    db::setBusyWatcher(g_notice);
    return *g_notice;
}

void BusyNotice::Uninstall()
{
    if (db::busyWatcher() == g_notice)
        db::setBusyWatcher(nullptr);
    delete g_notice;
    g_notice = nullptr;
}

BusyNotice *BusyNotice::instance()
{
    return g_notice;
}

BusyNotice::StartingUp::StartingUp()
{
    ++g_startingUp;
}

BusyNotice::StartingUp::~StartingUp()
{
    --g_startingUp;
}

bool BusyNotice::startingUp()
{
    return g_startingUp > 0;
}

BusyNotice::BackingUp::BackingUp()
{
    ++g_backingUp;
}

BusyNotice::BackingUp::~BackingUp()
{
    --g_backingUp;
}

bool BusyNotice::backingUp()
{
    return g_backingUp > 0;
}

void BusyNotice::setLimitForTests(int ms)
{
    g_limitMs = ms;
}

BusyNotice::BusyNotice() : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("BusyNotice"));
    ui::InstallWindowKinds();
    // While it is up, the program's other windows take no input.
    setWindowModality(Qt::ApplicationModal);
    setFocusPolicy(Qt::NoFocus);

    // No close box: closing it would answer a question it has not asked yet. It asks when
    // the wait is long, and only its buttons (or their keys) answer.
    auto *frame = new QVBoxLayout(this);
    // One size, which the window manager is told: nothing to resize, minimise or maximise.
    frame->setSizeConstraint(QLayout::SetFixedSize);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    lblCaption = ui::MakeNotice(this, QStringLiteral("Guest data in use"));
    lblCaption->setFixedHeight(ui::twips(ui::kNoticeCaptionTwips));
    frame->addWidget(lblCaption);
    auto *layout = new QVBoxLayout;
    frame->addLayout(layout);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(14);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setFixedWidth(kTextWidth);
    lblMessage->setTextFormat(Qt::PlainText);
    layout->addWidget(lblMessage);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdRetry = new QPushButton(QStringLiteral("Retry"), this);
    cmdRetry->setObjectName(QStringLiteral("cmdRetry"));
    cmdStop = new QPushButton(QStringLiteral("Cancel"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    buttons->addWidget(cmdRetry);
    buttons->addWidget(cmdStop);
    layout->addLayout(buttons);
    cmdRetry->hide();
    cmdStop->hide();
    connect(cmdRetry, &QPushButton::clicked, this, [this] { m_answer = Answer::Retry; });
    connect(cmdStop, &QPushButton::clicked, this, [this] { m_answer = Answer::Stop; });
}

bool BusyNotice::asking() const
{
    return isVisible() && cmdRetry->isVisible();
}

void BusyNotice::fit()
{
    adjustSize();
    const QWidget *owner = nullptr;
    if (QWindow *handle = windowHandle(); handle && handle->transientParent())
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == handle->transientParent())
                owner = w;
    const QRect area = owner && owner->isVisible() ? owner->frameGeometry()
                                                   : QGuiApplication::primaryScreen()->availableGeometry();
    move(area.center() - rect().center());
}

void BusyNotice::showWaiting(const QString &path)
{
    lblMessage->setText(QStringLiteral("The guest data (%1) is in use by another program.\n\n"
                                       "%2 is waiting until it is free.")
                            .arg(fileName(path), backingUp() ? QStringLiteral("The backup") : basGlobal::AppTitle));
    cmdRetry->hide();
    cmdStop->hide();
    if (isVisible()) {
        fit();
        repaint();
        return;
    }
    // The notice belongs to the window that was active: the window manager keeps it above it.
    QWidget *owner = QApplication::activeWindow();
    if (!owner || owner == this)
        owner = ui::ScreenManager::instance().lastActivated();
    m_owner = owner && owner->isVisible() ? owner : nullptr;
    // The program waits on the notice as on a box: a notice of its work steps aside.
    m_up = std::make_unique<ui::Asking>();
    create();
    windowHandle()->setTransientParent(m_owner ? m_owner->windowHandle() : nullptr);
    fit();
    show();
    raise();
    // The program holds the event loop while it waits: the notice is on the screen first.
    ui::WaitUntilPainted(this);
}

bool BusyNotice::ask(const QString &path, bool writing)
{
    // What the user pressed or closed while the program waited reached the notice before its
    // question: it answers nothing, so no key or close given then ends the program or the wait.
    sys::DeliverPendingInput();
    QString text;
    if (backingUp())
        text = QStringLiteral("The guest data (%1) is still in use by another program, so it cannot be backed "
                              "up yet.\n\n"
                              "Close that program, then choose Retry to wait for it again, or Cancel to stop "
                              "the backup.")
                   .arg(fileName(path));
    else if (startingUp())
        text = QStringLiteral("The guest data (%1) is still in use by another program.\n\n"
                              "Close that program, then choose Retry to wait for it again, or choose Quit "
                              "to end %2 now.")
                   .arg(fileName(path), basGlobal::AppTitle);
    else if (writing)
        text = QStringLiteral("The guest data (%1) is still in use by another program, so your change cannot "
                              "be saved yet.\n\n"
                              "Close that program, then choose Retry to wait for it again. Cancel stops "
                              "waiting: your change is not saved, and it stays on the screen.")
                   .arg(fileName(path));
    else
        text = QStringLiteral("The guest data (%1) is still in use by another program, so it cannot be read "
                              "yet.\n\n"
                              "Close that program, then choose Retry to wait for it again, or Cancel to stop "
                              "waiting.")
                   .arg(fileName(path));
    lblMessage->setText(text);
    cmdStop->setText(startingUp() ? QStringLiteral("Quit") : QStringLiteral("Cancel"));
    cmdRetry->show();
    cmdStop->show();
    fit();
    cmdRetry->setFocus(Qt::OtherFocusReason);
    m_answer = Answer::None;
    Q_EMIT asked();
    // Only the notice takes input (it is modal): the user's answer ends the wait.
    QEventLoop loop;
    const auto quit = [&loop] { loop.quit(); };
    const auto a = connect(cmdRetry, &QPushButton::clicked, &loop, quit);
    const auto b = connect(cmdStop, &QPushButton::clicked, &loop, quit);
    while (m_answer == Answer::None && isVisible())
        loop.exec();
    disconnect(a);
    disconnect(b);
    cmdRetry->hide();
    cmdStop->hide();
    return m_answer == Answer::Retry;
}

void BusyNotice::pause()
{
    QEventLoop loop;
    QTimer::singleShot(kPauseMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

bool BusyNotice::stillBusy(const QString &path, int attempt, bool writing)
{
    // What runs on after the user stopped waiting (the error log, say) does not ask again.
    if (m_gaveUp)
        return false;
    if (attempt == 0) {
        m_since = sys::clock().nowMs();
        showWaiting(path);
    }
    if (sys::clock().nowMs() - m_since >= g_limitMs) {
        if (!ask(path, writing)) {
            m_gaveUp = true;
            QTimer::singleShot(0, this, [this] { m_gaveUp = false; });
            return false;
        }
        m_since = sys::clock().nowMs();
        showWaiting(path);
        return true;
    }
    Q_EMIT waiting();
    pause();
    return true;
}

void BusyNotice::busyOver(const QString &)
{
    const bool wasActive = isActiveWindow();
    hide();
    m_up.reset();
    cmdRetry->hide();
    cmdStop->hide();
    // The user goes on where the wait began: the keys go to that window again.
    if (wasActive && m_owner && m_owner->isVisible())
        m_owner->activateWindow();
}

void BusyNotice::closeEvent(QCloseEvent *event)
{
    // Only the question's answers end a wait; the notice offers no close (a window manager
    // that closes it all the same is not heard).
    event->ignore();
}

void BusyNotice::keyPressEvent(QKeyEvent *event)
{
    if (!asking()) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape is no Quit: at the start the program ends only by its Quit button.
        if (!startingUp())
            cmdStop->click();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        (cmdStop->hasFocus() ? cmdStop : cmdRetry)->click();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
