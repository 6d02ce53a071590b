#pragma once

#include "platform/ui/Form.h"
#include "printout/basPrintOut.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;

namespace ui
{
class StepAside;
}

// The print-out window: loaded afresh for each run, given the run in its hidden fields and
// shown modal; its one-shot timer starts the run, which unloads the window at its end. Just
// before it unloads it tells RunOver what the run did; a window closed before its run started
// tells nothing (nothing printed). The run cannot be stopped, so the window shows no close
// box; while the run asks the user something it steps aside.
class frmPrintOut : public ui::Form, public basPrintOut::PrintOutView
{
    Q_OBJECT
public:
    frmPrintOut();

    void Form_Load() override;
    void Timer1_Timer();

    // The run's view of the window.
    void setStatus(const QString &text) override;
    void setProgressMaximum(int maximum) override;
    void setProgress(int value) override;
    void setProgressVisible(bool visible) override;
    void yield() override;
    void finished() override;

    // The copy count as the window reads it: a whole number, else 0 (refused by the run).
    static int CopiesOf(const QString &text);
    void setVisible(bool visible) override;

    QLabel *lblCaption;
    QLabel *lblStatus;
    QProgressBar *ProgressBar1;
    QTimer *Timer1;
    // Hand-over fields.
    QLineEdit *txtEnvelopeType;
    QCheckBox *chkReturnOnly;
    QLineEdit *txtReturnCopies;

Q_SIGNALS:
    void RunOver(const basPrintOut::Outcome &outcome);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    ui::StepAside *m_stepAside;
    bool m_running = false;
    bool m_showNow = false; // the status or the bar's place changed: painted at the next yield
    basPrintOut::Outcome m_outcome;
};
