#pragma once

#include "guests/EntryPanel.h"
#include "guests/FieldLabel.h"
#include "guests/basHouseholds.h"

#include <QString>
#include <optional>

class QCheckBox;
class QFrame;

namespace ui
{
class MaskedEdit;
}

// The entry screen's household panel: the household's fields, the international line and
// phone over the city line and the phone, and the two tick boxes above the panel. It shows a
// household and reads it back, fills its look-up lists, and checks and tidies what is typed as
// a field is left. Whether the household has unsaved edits, and saving it, are the screen's:
// the panel reports each edit (Change) and the leaving of the phone (PhoneLeft).
class HouseholdPanel : public EntryPanel
{
    Q_OBJECT
public:
    explicit HouseholdPanel(ui::Form *form);

    void ClearHousehold();
    void EnableHousehold(bool isEnabled);
    // The household's fields from its stored row, in the order loading raises their events.
    void load(const basHouseholds::HouseholdRecord &household);
    // What a save writes: the shown phone box's text as the phone.
    basHouseholds::HouseholdRecord record() const;
    // The fields as just written are what a tick and its undo come back to.
    void markStored();
    void RefreshcboCity();
    void RefreshcboZip();
    void UpdateState();
    void ShowInternational();
    // After the screen's colour scheme: the tick boxes' captions and squares in its colours.
    void colourTickBoxes();
    // The panel being edited has its border drawn.
    void markActive(bool active);
    // The screen's mark of unsaved household edits (shown while there are some): the leaving
    // rules that apply only to an edited household read it.
    void setDirtyMark(const QWidget *mark) { m_dirtyMark = mark; }
    // A phone typed only in part (blanks of the mask left between or after its digits), where
    // the masked phone is the one saved.
    bool phoneHasBlanks() const;
    static void sayPhoneHasBlanks();

    QFrame *HouseHoldBack;
    FieldLabel *lblHouseholdName, *lblAddress, *lblAddress2, *lblCityStateZip, *lblPhone;
    QLineEdit *txtHouseholdName, *txtAddress, *txtAddress2, *txtState;
    ui::DropDown *cboCity, *cboZip;
    ui::MaskedEdit *txtPhone;
    QLineEdit *txtPhoneInternational, *txtInternational;
    QCheckBox *chkInternational, *chkSpellOutStreets;

Q_SIGNALS:
    void Change();
    void PhoneLeft();
    // A tick brought the household back to what was loaded: nothing is left to save.
    void Unchanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wireFields();
    bool dirty() const;
    void cboCity_Validate(bool &cancel);
    void cboZip_Validate(bool &cancel);
    void cboCity_LostFocus();
    // Leaving for the International tick: the domestic boxes' checks step aside.
    bool settingAsideDomestic() const;
    // The focus on the box after the ZIP (the phone), nothing selected.
    void enterAfterZip();
    // The user's tick of International: the phone shown moves to the box the tick shows.
    void movePhone(bool international);
    void moveShownPhone(bool international);
    void spellOut(QLineEdit *box);

    const QWidget *m_dirtyMark = nullptr;
    QString m_cityOnEntry;
    bool m_askedAboutCity = false; // the new city's questions ran as the city was left
    std::optional<basHouseholds::HouseholdRecord> m_loaded; // the household as loaded, if stored
    QString m_lineSetAside; // the international line an untick emptied
};
