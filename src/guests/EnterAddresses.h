#pragma once

#include "guests/basHouseholds.h"
#include "platform/ui/Form.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class HouseholdListPanel;
class HouseholdPanel;
class MemberPanel;
class QLineEdit;
class QPushButton;
class TipsBox;

namespace ui
{
class Picture;
class PictureButton;
} // namespace ui

// The address entry screen: the household list with its filter, the household and member
// panels and the member grid. Each panel builds its controls and handles them; the screen
// holds what they share: the keys of the current household and member, the busy flag, the
// pictures whose showing marks unsaved edits, and the saving that goes before every move.
class EnterAddresses : public ui::Form
{
    Q_OBJECT
public:
    EnterAddresses();

    void Form_Load() override;

    // Record side.
    void SetFields(const QString &state);
    void ClearMember();
    void EnableMember(bool isEnabled);
    void RefreshHousehold();
    void SetEditMember();
    void RefreshGrid();
    // False when a member with unsaved edits was refused by its checks (the household is
    // written all the same).
    bool SaveHousehold();
    // True when the member was written.
    bool SaveMember();
    void DeleteHousehold(std::int32_t householdID);
    void DeleteMember(std::int32_t memberID);
    void EnableHouseSave(bool blnSave);
    void EnableMemberSave(bool blnSave);
    void SetLastName();

    void SetAddressNotes(const QString &controlName);

    // Handlers.
    void imgSave_Click(int index);
    void imgDelete_Click(int index);
    void lstHouseholds_Click();
    void grdMembers_Click();

    bool householdDirty() const;
    bool memberDirty() const;
    bool blnBusy = false;

    HouseholdListPanel *list;
    HouseholdPanel *household;
    MemberPanel *member;
    // Keys.
    QLineEdit *txtHouseholdID, *txtMemberID;

    std::array<ui::PictureButton *, 6> imgSave{};
    std::array<ui::PictureButton *, 2> imgDelete{};
    ui::Picture *imgBackGround0;
    TipsBox *txtTips;
    QPushButton *Command1;

protected:
    // The window system's close acts as the close button: the main menu comes back.
    void closeEvent(QCloseEvent *event) override;
    // A pending edit is saved before the user goes elsewhere, as before a move to another
    // household; false when its checks refuse it.
    bool keepPending() override;
    bool leaveBoxFor(const std::function<void()> &action) override;

private:
    enum class MemberOutcome { Written, Empty, Refused };
    MemberOutcome saveMember();
    // Saves what is typed before another household is chosen; false when the move must stop.
    bool saveBeforeMove();
    void wirePanels();
    void pictureAction(int index);
    // Runs a save or an add once the field being edited is left as a Tab would leave it; false
    // when that field's check refused.
    bool leaveFieldFor(const std::function<void()> &action);
    QString shownOrStoredHouseholdName() const;
    std::int32_t householdKey() const;
    std::int32_t memberKey() const;
    // Runs a handler that touches the store: a failure is logged with the routine, shown once,
    // and leaves the screen as it stands.
    bool guarded(const char *routine, const std::function<void()> &body);

    void txtPhone_LostFocus();
    void cboRelationship_LostFocus();

    bool m_refusing = false;
    bool m_leavingForSave = false;
    // The member's refusal last said, until the member is written, emptied or loaded anew.
    basHouseholds::MemberCheck m_saidRefusal = basHouseholds::MemberCheck::Ok;
};
