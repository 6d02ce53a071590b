#pragma once

#include "printscreen/PrintTab.h"

class QCheckBox;

namespace ui
{
class ColumnList;
} // namespace ui

// The tab "Track R.S.V.P.s": the reply list of the current list, the answer and the notes of
// the chosen household, the list's five totals and the reset of every answer.
class RepliesTab : public PrintTab
{
    Q_OBJECT
public:
    explicit RepliesTab(PrintContext &context, QWidget *parent = nullptr);
    void watchFocus(ui::FocusGuard &guard) override;

    ui::ColumnList *lstRSVP;
    QLabel *lblHowMany;
    QLineEdit *txtWillAttend;
    QLabel *lblGifts;
    QTextEdit *txtMailListHouseholdNotes;
    QLabel *lblAddGuests;
    QLineEdit *txtTotalInvitations, *txtTotalPeopleInvited, *txtRSVPsReturned, *txtPercentRSVP,
        *txtRSVPTotalPeople;
    ui::PictureButton *imgResetRSVPCount;
    // Hidden: the household whose notes the notes box holds, and whether they may be unsaved.
    QLineEdit *txtHouseHoldID;
    QCheckBox *chkNotesChanged;

    void PopulatelstRSVP();
    void GetRSVPCounts();
    // False when the box holds a number that is no count: said, and nothing stored.
    bool txtWillAttend_Validate();
    void SaveNotes();
    void lstRSVP_SelChange();
    void lstRSVP_KeyPress(int keyAscii);
    void imgResetRSVPCount_Click();

    // The row the question, the answer box and the notes box are for: the current row when
    // it is also the highlighted one, -1 when there is none.
    int chosenRow() const;
    // The question and the two boxes name the chosen row's household, or, with none chosen,
    // are empty and take no input.
    void showChosen();
    void showNoHousehold();

private:
    void buildTotals();

};
