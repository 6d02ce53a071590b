#pragma once

#include "printscreen/PrintTab.h"

class PrintContext;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTextEdit;

namespace ui
{
class ColumnList;
class FocusGuard;
class PictureButton;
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
    void txtWillAttend_Validate();
    void SaveNotes();
    void lstRSVP_SelChange();
    void lstRSVP_KeyPress(int keyAscii);
    void imgResetRSVPCount_Click();
    // No household's notes are shown until a row of the reply list is chosen.
    void clearNotes();

private:
    void buildTotals();
};
