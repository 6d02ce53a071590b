#pragma once

#include "platform/ui/Form.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TipsBox;

namespace ui
{
class DropDown;
class MaskedEdit;
class Picture;
class PictureButton;
class RecordGrid;
} // namespace ui

// The address entry screen: the household list with its filter, the household and member
// panels and the member grid. Edits stay on the screen until they are saved; the dirty marks
// are the shown save pictures.
class EnterAddresses : public ui::Form
{
    Q_OBJECT
public:
    EnterAddresses();

    void Form_Load() override;

    // Record side.
    void SetFields(const QString &state);
    void ClearHousehold();
    void ClearMember();
    void EnableHousehold(bool isEnabled);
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

    // Lists.
    void RefreshcboABC();
    QString getWhere() const;
    void HouseholdRefreshList();
    void RefreshcboCity();
    void RefreshcboZip();
    void UpdateState();
    void RefreshcboPrefix();
    void RefreshcboRelationship();

    void ShowInternational();
    void SetAddressNotes(const QString &controlName);

    // Handlers.
    void imgSave_Click(int index);
    void imgDelete_Click(int index);
    void lstHouseholds_Click();
    void grdMembers_Click();

    bool householdDirty() const;
    bool memberDirty() const;
    bool blnBusy = false;

    // Household panel.
    QFrame *HouseHoldBack;
    QLabel *lblHouseholdName, *lblAddress, *lblAddress2, *lblCityStateZip, *lblPhone;
    QLineEdit *txtHouseholdName, *txtAddress, *txtAddress2, *txtState;
    ui::DropDown *cboCity, *cboZip;
    ui::MaskedEdit *txtPhone;
    QLineEdit *txtPhoneInternational, *txtInternational;
    QCheckBox *chkInternational, *chkSpellOutStreets;
    // Member panel.
    QFrame *MemberBack;
    QLabel *lblPrefix, *lblFirstName, *lblNickName, *lblLastName, *lblSex, *lblRelationShip;
    ui::DropDown *cboPrefix, *cboRelationship;
    QLineEdit *txtFirstName, *txtNickName, *txtLastName, *txtSex;
    ui::RecordGrid *grdMembers;
    // List.
    ui::DropDown *cboABC;
    QListWidget *lstHouseholds;
    // Keys.
    QLineEdit *txtHouseholdID, *txtMemberID;

    std::array<ui::PictureButton *, 6> imgSave{};
    std::array<ui::PictureButton *, 2> imgDelete{};
    ui::Picture *imgBackGround0;
    TipsBox *txtTips;
    QPushButton *Command1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The window system's close acts as the close button: the main menu comes back.
    void closeEvent(QCloseEvent *event) override;

private:
    enum class MemberOutcome { Written, Empty, Refused };
    MemberOutcome saveMember();
    // Saves what is typed before another household is chosen; false when the move must stop.
    bool saveBeforeMove();
    void buildHousehold();
    void buildMember();
    void wireFields();
    void styleField(QWidget *field, QLabel *label, const QString &tipKey, bool gotFocus);
    void markHousehold();
    void markMember();
    std::int32_t householdKey() const;
    std::int32_t memberKey() const;
    // Runs a handler that touches the store: a failure is logged with the routine, shown once,
    // and leaves the screen as it stands.
    bool guarded(const char *routine, const std::function<void()> &body);

    void cboCity_Validate(bool &cancel);
    void cboZip_Validate(bool &cancel);
    void cboPrefix_Validate(bool &cancel);
    void cboRelationship_Validate(bool &cancel);
    void txtSex_Validate(bool &cancel);
    void capitalise(QLineEdit *box);
    void spellOut(QLineEdit *box);
    void txtPhone_LostFocus();
    void cboRelationship_LostFocus();
    void cboCity_LostFocus();

    bool m_revertingList = false;
    bool m_refusing = false;
    QString m_cityOnEntry;
};
