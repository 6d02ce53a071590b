#pragma once

#include "printscreen/PrintTab.h"

// The tab "Return Address": the return address and its justification on the current type,
// Max Envelopes, the count of return-address envelopes printed since the screen was loaded,
// and the row of commands for the return address's font, its nudges, its save and the print
// of return-address envelopes.
class ReturnAddressTab : public PrintTab
{
    Q_OBJECT
public:
    ReturnAddressTab(PrintContext &context, CommandRunner &commands, QWidget *parent = nullptr);
    void watchFocus(ui::FocusGuard &guard) override;

    ui::DropDown *cboJustifiedReturn;
    QLineEdit *txtMaxEnvelopes2;
    QTextEdit *txtSetReturnAddress;
    // Return-address envelopes printed since the screen was loaded; never stored.
    QLineEdit *txtReturnsPrinted;
    // 0 font, 1 save the return address, 2 print, 3 only a picture, 4 nudge.
    std::array<ui::PictureButton *, 5> imgReturnAddress{};

    void imgReturnAddress_Click(int index);

private:
    void printReturnAddresses();

    CommandRunner &m_commands;
};
