#pragma once

#include "guests/EntryPanel.h"
#include "guests/FieldLabel.h"
#include "guests/basHouseholds.h"

#include <cstdint>

class QFrame;

namespace ui
{
class RecordGrid;
}

// The entry screen's member panel with the member grid of the current household. It shows a
// member and reads the fields back as the save checks and writes them, fills its look-up lists
// and the grid, and checks what is typed as a field is left. Unsaved edits and saving are the
// screen's: the panel reports each edit (Change, PrefixChange for the prefix) and the leaving
// of the relationship (RelationshipLeft); the grid's Click is the screen's to handle.
class MemberPanel : public EntryPanel
{
    Q_OBJECT
public:
    explicit MemberPanel(ui::Form *form);

    void ClearMember();
    void EnableMember(bool isEnabled);
    void load(const basHouseholds::MemberRecord &member);
    basHouseholds::MemberFields fields() const;
    // Before a write of checked fields: the sex code as stored, an empty nickname the first name.
    void completeForSave();
    basHouseholds::MemberRecord record() const;
    void RefreshGrid(std::int32_t householdID);
    // Marks the grid row of that member, or none when it has no row ("0": no member).
    void markCurrent(const QString &memberID);
    void RefreshcboPrefix();
    void RefreshcboRelationship();
    void markActive(bool active);

    QFrame *MemberBack;
    FieldLabel *lblPrefix, *lblFirstName, *lblNickName, *lblLastName, *lblSex, *lblRelationShip;
    ui::DropDown *cboPrefix, *cboRelationship;
    QLineEdit *txtFirstName, *txtNickName, *txtLastName, *txtSex;
    ui::RecordGrid *grdMembers;

Q_SIGNALS:
    void Change();
    void PrefixChange();
    void RelationshipLeft();

private:
    void wireFields();
    void txtSex_Validate(bool &cancel);
    void cboPrefix_Validate(bool &cancel);
    void cboRelationship_Validate(bool &cancel);
};
