#include "printout/frmPrintOut.h"

#include "platform/sys/Repaint.h"
#include "platform/ui/Notice.h"
#include "platform/ui/Painted.h"
#include "platform/ui/ScreenManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QTimer>

namespace
{
// The caption's strip above the designed face.
constexpr int kCaption = ui::kNoticeCaptionTwips;
} // namespace

frmPrintOut::frmPrintOut() : ui::Form(QStringLiteral("frmPrintOut"))
{
    // A caption but no control box: the run cannot be cancelled.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblCaption = place(ui::MakeNotice(this, QStringLiteral("Printing")), 0, 0, 4680, kCaption);
    setDesignSize(4680, kCaption + 1095);
    m_stepAside = new ui::StepAside(this);

    lblStatus = place(new QLabel(this), 120, kCaption + 120, 4440, 375);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    lblStatus->setFont(f);

    ProgressBar1 = place(new QProgressBar(this), 120, kCaption + 600, 4440, 300);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Empty until the run advances it (a range of none would draw the busy stripes).
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(false); // stopped by its handler, so it fires once
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &frmPrintOut::Timer1_Timer);

    txtEnvelopeType = new QLineEdit(this);
    txtEnvelopeType->setObjectName(QStringLiteral("txtEnvelopeType"));
    txtEnvelopeType->hide();
    chkReturnOnly = new QCheckBox(this);
    chkReturnOnly->setObjectName(QStringLiteral("chkReturnOnly"));
    chkReturnOnly->hide();
    txtReturnCopies = new QLineEdit(QStringLiteral("1"), this);
    txtReturnCopies->setObjectName(QStringLiteral("txtReturnCopies"));
    txtReturnCopies->hide();
}

void frmPrintOut::setVisible(bool visible)
{
    if (!visible)
        m_stepAside->hidden();
    // Centred on the window it prints for, before it is mapped: a move while the window
    // manager maps it can leave the program believing the window stands elsewhere.
    if (visible && !isVisible()) {
        QWidget *owner = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible() && w->isActiveWindow())
                owner = w;
        if (owner)
            move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
        else
            centreOnScreen();
    }
    ui::Form::setVisible(visible);
}

void frmPrintOut::Form_Load()
{
    Timer1->start();
}

void frmPrintOut::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    // The first frame shows what the run shows first, not an empty status.
    if (!m_running && lblStatus->text().isEmpty())
        lblStatus->setText(basPrintOut::FirstStatus(txtEnvelopeType->text(), chkReturnOnly->isChecked()));
}

int frmPrintOut::CopiesOf(const QString &text)
{
    bool ok = false;
    const int n = QLocale::c().toInt(text.trimmed(), &ok);
    return ok ? n : 0;
}

void frmPrintOut::Timer1_Timer()
{
    Timer1->stop();
    if (m_running)
        return;
    m_running = true;
    // The run holds the event loop but for its yields: it starts once the window is painted.
    ui::WaitUntilPainted(this);
    basPrintOut::PrintOut(*this, txtEnvelopeType->text(), chkReturnOnly->isChecked(),
                          CopiesOf(txtReturnCopies->text()), &m_outcome);
}

void frmPrintOut::setStatus(const QString &text)
{
    lblStatus->setText(text);
    m_showNow = true;
}

void frmPrintOut::setProgressMaximum(int maximum)
{
    // A run with no envelopes to count (reply cards, return addresses) keeps an empty bar.
    ProgressBar1->setRange(0, std::max(1, maximum));
    ProgressBar1->setValue(0);
}

void frmPrintOut::setProgress(int value)
{
    ProgressBar1->setValue(value);
}

void frmPrintOut::setProgressVisible(bool visible)
{
    ProgressBar1->setVisible(visible);
    m_showNow = true;
}

void frmPrintOut::yield()
{
    // A new status shows at once; the progress of thousands of envelopes is painted as often
    // as the eye follows it, not at every envelope.
    if (m_showNow) {
        m_showNow = false;
        QCoreApplication::processEvents();
        return;
    }
    sys::LetWindowsRepaint();
}

void frmPrintOut::finished()
{
    m_running = false;
    Q_EMIT RunOver(m_outcome);
    ui::ScreenManager::instance().unload(this);
    QCoreApplication::processEvents();
    QApplication::beep();
}

void frmPrintOut::closeEvent(QCloseEvent *event)
{
    // The window closes itself when the run is over; the user cannot close it.
    if (m_running) {
        event->ignore();
        return;
    }
    ui::Form::closeEvent(event);
}
