#pragma once

#include "printscreen/PrintTab.h"

#include <QString>
#include <array>
#include <cstdint>

class QRadioButton;

namespace ui
{
class ColumnList;
} // namespace ui

// The tab "Print Envelopes": the print list of the current list with its printed marks, its
// name and printed-state filters and counters, Max Envelopes, and the row of commands that
// select, deselect, reset the marks and print the selected households' envelopes.
class PrintListTab : public PrintTab
{
    Q_OBJECT
public:
    PrintListTab(PrintContext &context, CommandRunner &commands, QWidget *parent = nullptr);
    void watchFocus(ui::FocusGuard &guard) override;

    QLabel *lblMaxEnvelopes;
    QLineEdit *txtMaxEnvelopes;
    ui::ColumnList *lstPrint;
    std::array<QRadioButton *, 11> optALL{};    // 1 "ALL" to 10 "XYZ"; 0 unused
    std::array<QRadioButton *, 3> optPrinted{}; // "ALL", "Printed", "Not Printed"
    QLabel *lblCounts;
    QLabel *lblTotal;
    // 0 reset the marks, 1 print the selected, 2 select unprinted, 3 deselect all.
    std::array<ui::PictureButton *, 4> imgPrintEnvelopes{};

    void PopulatelstPrint();
    void CountPrinted(const QString &envelopeType, std::int32_t mailListID);
    void SetTblPrint();
    void UnselectlstPrint();
    void imgPrintEnvelopes_Click(int index);

private:
    // False when the printer set-up check stopped the run.
    bool printSelected();

    CommandRunner &m_commands;
};
