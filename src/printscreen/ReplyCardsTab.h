#pragma once

#include "printscreen/PrintTab.h"

// The tab "Print R.S.V.P.s": the reply card's justification, size and address, Max Envelopes,
// the count of cards printed for the list, and the row of commands for the card's font, its
// nudges, the reset of the count and the print of the cards.
class ReplyCardsTab : public PrintTab
{
    Q_OBJECT
public:
    ReplyCardsTab(PrintContext &context, CommandRunner &commands, QWidget *parent = nullptr);
    void watchFocus(ui::FocusGuard &guard) override;

    ui::DropDown *cboJustifiedRSVP;
    QLabel *lblRSVPWidth;
    QLineEdit *txtRSVPWidth;
    QLineEdit *txtRSVPHeight;
    QLabel *lblMaxEnvelopes1;
    QLineEdit *txtMaxEnvelopes1;
    QLineEdit *txtRSVPsPrinted;
    QTextEdit *txtRSVPAddress;
    // 0 font, 1 nudge, 2 reset the printed count, 3 print reply cards.
    std::array<ui::PictureButton *, 4> imgPrintRSVPs{};

    void imgPrintRSVPs_Click(int index);

private:
    void printReplyCards();

    CommandRunner &m_commands;
};
