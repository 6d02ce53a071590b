#pragma once

#include "platform/ui/Form.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;

namespace ui
{
class Picture;
}

// The printer set-up wizard: finds how the printer takes envelopes and stores the layout code
// that the direct printing reads. Pages are shown one at a time and only the buttons move
// between them. The layout code is stored at every picture choice, every test print and when
// the code box is left; Cancel puts back the code stored when the wizard opened.
class PrinterSetup : public ui::Form
{
    Q_OBJECT
public:
    PrinterSetup();

    void Form_Load() override;
    void Timer1_Timer();

    void optFeed_Click(int index);
    void chkRotation_Click();
    void SelectPointer(const QString &name);
    void SetReport();
    // A typed text that is no layout code is refused with a message and nothing is stored.
    void txtReport_Validate(bool &cancel);
    void optPrintOK_Click(int index);
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdCancel_Click();
    void cmdOK_Click();

    // The tab shown, 1 to 9.
    int currentTab() const;
    void showTab(int tab);

    QStackedWidget *tabFeed;
    QPushButton *cmdCancel;
    QPushButton *cmdBack;
    QPushButton *cmdNext;
    QPushButton *cmdOK;
    QLineEdit *txtReport;
    QTimer *Timer1;

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label7;
    QLabel *lblSteps;
    std::array<QRadioButton *, 2> optFeed{};
    QCheckBox *chkRotation;
    std::array<ui::Picture *, 10> U{}; // 1 to 9
    std::array<ui::Picture *, 10> D{}; // 1 to 9
    std::array<QLabel *, 9> lblPoint{};
    QLabel *lblInsert;
    QLabel *lblPrintedCorrectly;
    ui::Picture *imgEnvelope;
    std::array<QRadioButton *, 2> optPrintOK{};
    QLabel *lblTryAgain;
    std::array<QRadioButton *, 3> optTryAgain{};
    QLabel *lblStep;
    QLabel *lblAdvanced;
    QLabel *lblInsertEnvelope;
    QLabel *lblPrintOK;
    QGroupBox *framePrintOK;
    std::array<QRadioButton *, 2> optPrintOKStep{};
    QLabel *lblSorry;
    QLabel *lblPossibleCauses;
    QLabel *lblFinished;
    QLabel *lblCongratulations;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildFeedPage(QWidget *page);
    void prepare();
    void layPictures();
    void advancedStep();
    void nextStep();
    void backStep();
    // Gives the focus to the shown page's own controls, else to the way on.
    void focusPage();
    void finishedPage();
    void closeWizard();
    void offerOnlyOK();
    // The document printing found and no printer: said so, with OK and a test envelope.
    void showDetected();
    void walkToTestEnvelope();
    ui::Picture *picture(const QString &name) const;

    bool m_codeInUse = false; // the code box holds the code the wizard works with
    bool m_testOffered = false; // Next on the first page leads to a test envelope
};
