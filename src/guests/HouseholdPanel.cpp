#include "guests/HouseholdPanel.h"

#include "address/basAddress.h"
#include "guests/FieldLabel.h"
#include "platform/ui/ChooserFit.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "platform/ui/Twips.h"
#include "shell/basScreenUtilities.h"
#include "store/basGlobal.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <utility>

using ui::Buttons;
using ui::Icon;
using ui::MsgBox;

namespace
{
constexpr int kStateLength = 50;

// The stored value's row, or, without one, the stored text itself, so that a save keeps it.
void showStored(QWidget *panel, ui::DropDown *box, const QString &stored)
{
    const int row = basUtilities::FindInList(panel, box->objectName(), stored, true);
    if (row >= 0)
        box->setListIndex(row);
    else
        box->setText(stored);
}
} // namespace

HouseholdPanel::HouseholdPanel(ui::Form *form) : EntryPanel(form, 2640, 15, 6480, 3390)
{
    setObjectName(QStringLiteral("HouseholdPanel"));
    // The panel's frame (drawn while it is edited) runs below the tick boxes above it.
    HouseHoldBack = place(new QFrame(this), 2640, 405, 6480, 3000);
    HouseHoldBack->setObjectName(QStringLiteral("HouseHoldBack"));
    makeHeading(QStringLiteral("lblHouseholdHeading"), QStringLiteral("Add/Edit Household Information"), 2760,
                420);

    // The tick boxes stand above the panel, inside the frame the background draws round the
    // window: one each side of the rings at the middle of its top, clear of the delete picture.
    chkSpellOutStreets =
        place(new QCheckBox(QStringLiteral("Spell out Streets"), this), 2760, 135, 2100, 255);
    chkSpellOutStreets->setObjectName(QStringLiteral("chkSpellOutStreets"));
    chkInternational = place(new QCheckBox(QStringLiteral("International"), this), 6300, 135, 1650, 255);
    chkInternational->setObjectName(QStringLiteral("chkInternational"));
    for (QCheckBox *box : {chkSpellOutStreets, chkInternational})
        box->resize(box->sizeHint().width(), box->height());

    lblHouseholdName =
        makeLabel(QStringLiteral("lblHouseholdName"), QStringLiteral("Last Name"), 2760, 885, 1575);
    txtHouseholdName = makeText(QStringLiteral("txtHouseholdName"), 4455, 870, 4545);
    lblAddress = makeLabel(QStringLiteral("lblAddress"), QStringLiteral("Address"), 2760, 1290, 1575);
    txtAddress = makeText(QStringLiteral("txtAddress"), 4455, 1275, 4545);
    lblAddress2 =
        makeLabel(QStringLiteral("lblAddress2"), QStringLiteral("Address Line 2"), 2760, 1695, 1575);
    txtAddress2 = makeText(QStringLiteral("txtAddress2"), 4455, 1680, 4545);
    lblCityStateZip =
        makeLabel(QStringLiteral("lblCityStateZip"), QStringLiteral("City/State/Zip"), 2760, 2100, 1575);
    cboCity = makeDrop(QStringLiteral("cboCity"), 4455, 2085, 2445);
    txtState = makeText(QStringLiteral("txtState"), 6945, 2085, 660);
    txtState->setAlignment(Qt::AlignCenter);
    txtState->setMaxLength(kStateLength);
    cboZip = makeDrop(QStringLiteral("cboZip"), 7650, 2085, 1350);
    lblPhone = makeLabel(QStringLiteral("lblPhone"), QStringLiteral("Phone"), 2760, 2460, 1575);
    // A bold caption may grow to the panel's edge.
    for (FieldLabel *l : {lblHouseholdName, lblAddress, lblAddress2, lblCityStateZip, lblPhone})
        l->growLeftInto(ui::twips(2760) - ui::twips(2640));
    txtPhone = place(new ui::MaskedEdit(basHouseholds::kPhoneMask, QLatin1Char('_'), this), 4455, 2445, 2445, 315);
    txtPhone->setObjectName(QStringLiteral("txtPhone"));
    // A domestic phone never holds more than its 10 digits, a stored one shown as it is too.
    txtPhone->setLimitDigits(true);
    txtInternational = makeText(QStringLiteral("txtInternational"), 4455, 2085, 4545, 360);
    txtInternational->hide();
    txtPhoneInternational = makeText(QStringLiteral("txtPhoneInternational"), 4455, 2445, 4545, 360);
    // A ZIP+4, and every ZIP of the look-ups, stands whole beside its arrow.
    ui::fitToLongestRow(cboZip, QStringLiteral("00000-0000"));
    txtPhoneInternational->hide();
    coverControlsOnly();
    wireFields();
}

void HouseholdPanel::wireFields()
{
    auto spellOutOn = [this](QLineEdit *box) { return [this, box](bool &) { spellOut(box); }; };
    watchField({txtHouseholdName,
                lblHouseholdName,
                "HouseholdName",
                [this](bool &) { capitalise(txtHouseholdName); },
                {},
                [this] {
                    if (dirty())
                        capitalise(txtHouseholdName);
                }});
    watchField({txtAddress, lblAddress, "Address", spellOutOn(txtAddress)});
    watchField({txtAddress2, lblAddress2, "Address2", spellOutOn(txtAddress2)});
    watchField({cboCity, lblCityStateZip, "City", [this](bool &cancel) { cboCity_Validate(cancel); },
                [this] { m_cityOnEntry = cboCity->Text(); }, [this] { cboCity_LostFocus(); }});
    watchField({txtState, lblCityStateZip, "State", {}, {}, [this] {
                    if (dirty())
                        setTextIfChanged(txtState, txtState->text().toUpper());
                }});
    watchField({cboZip, lblCityStateZip, "Zip", [this](bool &cancel) { cboZip_Validate(cancel); }});
    watchField({txtPhone,
                lblPhone,
                "Phone",
                [this](bool &cancel) {
                    if (phoneHasBlanks()) {
                        sayPhoneHasBlanks();
                        cancel = true;
                    }
                },
                {},
                [this] { Q_EMIT PhoneLeft(); }});

    ui::FocusGuard &guard = focusGuard();
    for (const auto &[box, key] :
         {std::pair{chkInternational, "International"}, std::pair{chkSpellOutStreets, "SpellOutStreets"}}) {
        const QString k = QString::fromLatin1(key);
        guard.watch(box, {{}, [this, k] { Q_EMIT Tip(k); }, {}});
        box->setMouseTracking(true);
        box->installEventFilter(this);
    }
    guard.watch(txtInternational, {});
    guard.watch(txtPhoneInternational, {});
    txtState->installEventFilter(this);

    for (QLineEdit *t :
         {txtHouseholdName, txtAddress, txtAddress2, txtState, txtInternational, txtPhoneInternational})
        connect(t, &QLineEdit::textChanged, this, &HouseholdPanel::Change);
    connect(txtPhone, &ui::MaskedEdit::Change, this, &HouseholdPanel::Change);
    connect(cboCity, &ui::DropDown::Change, this, &HouseholdPanel::Change);
    connect(cboZip, &ui::DropDown::Change, this, &HouseholdPanel::Change);
    connect(chkInternational, &QCheckBox::toggled, this, &HouseholdPanel::ShowInternational);
    // Only the user's tick moves the phone: a household loaded fills both boxes itself.
    connect(chkInternational, &QCheckBox::clicked, this, &HouseholdPanel::movePhone);
}

bool HouseholdPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == chkInternational)
            Q_EMIT Tip(QStringLiteral("International"));
        else if (watched == chkSpellOutStreets)
            Q_EMIT Tip(QStringLiteral("SpellOutStreets"));
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == txtState) {
        ui::ScreenManager::instance().show(QStringLiteral("frmStates"));
    }
    return EntryPanel::eventFilter(watched, event);
}

bool HouseholdPanel::phoneHasBlanks() const
{
    // A phone loaded so from the file and left alone is written back as it was.
    return !chkInternational->isChecked() && txtPhone->isEdited() && txtPhone->isPartlyFilled();
}

void HouseholdPanel::sayPhoneHasBlanks()
{
    MsgBox(QStringLiteral("You must enter all 10 digits of the phone number or leave it empty"), Buttons::OK,
           Icon::Exclamation, QStringLiteral("Invalid Phone"));
}

bool HouseholdPanel::dirty() const
{
    return m_dirtyMark && !m_dirtyMark->isHidden();
}

void HouseholdPanel::colourTickBoxes()
{
    // The scheme gives a tick box the dark colour behind it; its caption takes the light one,
    // and its square stays light with a dark tick, so both read.
    const auto light = ui::colorFromText(basGlobal::LightColor);
    const auto dark = ui::colorFromText(basGlobal::DarkColor);
    if (!light || !dark)
        return;
    for (QCheckBox *box : {chkInternational, chkSpellOutStreets}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Window, *dark);
        p.setColor(QPalette::WindowText, *light);
        p.setColor(QPalette::Base, *light);
        p.setColor(QPalette::Text, *dark);
        box->setPalette(p);
        box->setAutoFillBackground(true);
    }
}

void HouseholdPanel::markActive(bool active)
{
    HouseHoldBack->setFrameShape(active ? QFrame::Box : QFrame::NoFrame);
}

// ---- lists

void HouseholdPanel::RefreshcboCity()
{
    cboCity->Clear();
    for (const QString &c : basHouseholds::Cities())
        cboCity->AddItem(c);
}

void HouseholdPanel::RefreshcboZip()
{
    cboZip->Clear();
    for (const QString &z : basHouseholds::Zips(cboCity->Text()))
        cboZip->AddItem(z);
}

void HouseholdPanel::UpdateState()
{
    const auto found = basHouseholds::StateOfCity(cboCity->Text());
    if (!found)
        return;
    txtState->setText(found->state);
    cboZip->setListIndex(basUtilities::FindInList(this, QStringLiteral("cboZip"), found->zip, true));
}

// ---- the record

void HouseholdPanel::ClearHousehold()
{
    for (QLineEdit *t :
         {txtHouseholdName, txtAddress, txtAddress2, txtState, txtInternational, txtPhoneInternational})
        t->clear();
    txtState->setMaxLength(kStateLength);
    txtPhone->setText(QString());
    cboCity->setListIndex(-1);
    cboZip->setListIndex(-1);
    m_loaded.reset();
    m_lineSetAside.clear();
}

void HouseholdPanel::EnableHousehold(bool isEnabled)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{txtHouseholdName, txtAddress, cboCity, txtAddress2, txtState,
                                          cboZip, txtPhone, txtPhoneInternational, txtInternational})
        w->setEnabled(isEnabled);
}

void HouseholdPanel::load(const basHouseholds::HouseholdRecord &h)
{
    txtHouseholdName->setText(h.name);
    txtAddress2->setText(h.address2);
    txtAddress->setText(h.address);
    showStored(this, cboCity, h.city);
    // Typing stays within the state's length; a longer stored state is shown and kept whole.
    txtState->setMaxLength(std::max(kStateLength, int(h.state.size())));
    txtState->setText(h.state);
    RefreshcboZip();
    showStored(this, cboZip, h.zip);
    txtPhone->setText(h.phone);
    txtPhoneInternational->setText(h.phone);
    txtInternational->setText(h.international);
    chkInternational->setChecked(!h.international.isEmpty());
    ShowInternational();
    m_loaded = h;
    m_lineSetAside.clear();
}

basHouseholds::HouseholdRecord HouseholdPanel::record() const
{
    basHouseholds::HouseholdRecord h;
    h.name = txtHouseholdName->text();
    h.address = txtAddress->text();
    h.address2 = txtAddress2->text();
    h.city = cboCity->Text();
    h.state = txtState->text();
    h.zip = cboZip->Text();
    h.phone = chkInternational->isChecked() ? txtPhoneInternational->text() : txtPhone->Text();
    h.international = txtInternational->text();
    return h;
}

void HouseholdPanel::markStored()
{
    m_loaded = record();
}

void HouseholdPanel::ShowInternational()
{
    const bool on = chkInternational->isChecked();
    txtInternational->setVisible(on);
    txtPhoneInternational->setVisible(on);
    cboCity->setVisible(!on);
    txtState->setVisible(!on);
    cboZip->setVisible(!on);
    txtPhone->setVisible(!on);
    if (!on && !txtInternational->text().isEmpty()) {
        m_lineSetAside = txtInternational->text();
        txtInternational->clear();
    }
}

void HouseholdPanel::movePhone(bool international)
{
    moveShownPhone(international);
    // Ticked again, the line the untick emptied comes back while nothing was typed in its place;
    // a household then as it was loaded has nothing to save.
    if (international && txtInternational->text().isEmpty() && !m_lineSetAside.isEmpty())
        txtInternational->setText(m_lineSetAside);
    if (m_loaded && record() == *m_loaded)
        Q_EMIT Unchanged();
}

void HouseholdPanel::moveShownPhone(bool international)
{
    // The number on screen goes to the box now shown, in that box's form where it fits it, else
    // as it is (the masked box shows a number outside its mask unchanged): a tick never loses
    // or alters a number, and one already shown there, in whatever form, is left alone.
    if (international) {
        const QString domestic = txtPhone->Text();
        const auto number = basHouseholds::DomesticPhone(domestic);
        if (!number || basHouseholds::DomesticPhone(txtPhoneInternational->text()) != number)
            setTextIfChanged(txtPhoneInternational, domestic);
        return;
    }
    const QString shown = txtPhoneInternational->text();
    if (shown.trimmed().isEmpty()) {
        if (!txtPhone->Text().isEmpty())
            txtPhone->setText(QString());
        return;
    }
    const QString now = txtPhone->Text();
    const auto domestic = basHouseholds::DomesticPhone(shown);
    if (now == shown || (domestic && basHouseholds::DomesticPhone(now) == domestic))
        return;
    txtPhone->setText(domestic ? *domestic : shown);
}

// ---- field rules

void HouseholdPanel::spellOut(QLineEdit *box)
{
    if (chkSpellOutStreets->isChecked())
        setTextIfChanged(box, basAddress::SpellOutStreet(box->text()));
}

bool HouseholdPanel::settingAsideDomestic() const
{
    // The International tick hides the city, state and ZIP: no question about them stands in the way.
    return focusGuard().leavingFor() == chkInternational;
}

void HouseholdPanel::cboCity_Validate(bool &cancel)
{
    // A known city typed in other letters is the city of its row, spelled as the row has it.
    if (const int row = cboCity->ListIndex(); row != -1) {
        if (cboCity->Text() != cboCity->ColumnText(row, 0))
            cboCity->setListIndex(row);
        return;
    }
    const QString typed = cboCity->Text();
    if (typed.isEmpty() || settingAsideDomestic())
        return;
    // However they are answered, the questions end with the user on past the ZIP.
    m_askedAboutCity = true;
    // No keeps the city as typed for this household without adding it to the list.
    if (MsgBox(typed + QStringLiteral(" is not in the list.\r\nWould you like to add it?"), Buttons::YesNo,
               Icon::Information, QStringLiteral("New City")) != ui::Answer::Yes)
        return;
    const QString wayOn = QStringLiteral("\r\nPress Cancel to go on without adding ") + typed +
                          QStringLiteral(" to the list; for an address abroad, then tick International.");
    const bool ok = guarded("cboCity_Validate", [&] {
        const QString defaultState = basSystemDefaults::GetMostCommonState();
        QString city = typed;
        if (city.left(1).toUpper() != city.left(1) &&
            MsgBox(city + QStringLiteral(
                              " is not capitalized. Would you like the first letter changed to a capital?"),
                   Buttons::YesNo, Icon::Exclamation) == ui::Answer::Yes)
            city = basUtilities::CapitalizeFirst(city);
        // The input box answers Cancel with the empty text: the city stays as typed, not added.
        QString state;
        for (;;) {
            state = ui::InputBox(QStringLiteral("What state is ") + typed + QStringLiteral(" in?"),
                                 QStringLiteral("Enter State"), defaultState);
            if (state.isEmpty())
                return;
            if (state.size() == 2)
                break;
            MsgBox(QStringLiteral("You must enter a two letter abbreviation for ") + typed +
                       QStringLiteral("'s state") + wayOn,
                   Buttons::OK, Icon::Exclamation, QStringLiteral("Invalid State"));
        }
        state = state.toUpper();
        QString zip;
        for (;;) {
            zip = ui::InputBox(QStringLiteral("What is ") + typed + QStringLiteral("'s zip?"),
                               QStringLiteral("Enter Zip"));
            if (zip.isEmpty())
                return;
            const auto problem = basHouseholds::CheckZipAnswer(zip);
            if (problem == basHouseholds::ZipProblem::None)
                break;
            MsgBox((problem == basHouseholds::ZipProblem::NotNumeric
                        ? QStringLiteral("You can only enter a numeric number for ") + typed +
                              QStringLiteral("'s zip")
                        : QStringLiteral("You can only enter a 5 digit or a 10 digit (zip + 4) zip code")) +
                       wayOn,
                   Buttons::OK, Icon::Exclamation, QStringLiteral("Invalid Zip"));
        }
        basHouseholds::AddCityStateZip(city, state, zip);
        RefreshcboCity();
        cboCity->setListIndex(basUtilities::FindInList(this, QStringLiteral("cboCity"), city, true));
        txtState->setText(state);
        RefreshcboZip();
        // The ZIP just given, also where the city's text was the household's already.
        cboZip->setListIndex(basUtilities::FindInList(this, QStringLiteral("cboZip"), zip, true));
    });
    if (!ok) {
        cancel = true;
        m_askedAboutCity = false;
    }
}

void HouseholdPanel::cboZip_Validate(bool &cancel)
{
    const QString zip = cboZip->Text();
    if (zip.isEmpty() || cboZip->ListIndex() != -1 || settingAsideDomestic())
        return;
    const QString wayOn = QStringLiteral(
        "\r\nEmpty the box to go on without a zip; for an address abroad, tick International; press Cancel to "
        "drop the household's changes.");
    const auto problem = basHouseholds::CheckZipBox(zip);
    if (problem == basHouseholds::ZipProblem::WrongLength) {
        MsgBox(QStringLiteral("You can only enter a 5 digit or a 10 digit (zip + 4) zip code") + wayOn, Buttons::OK,
               Icon::Exclamation, QStringLiteral("Invalid Zip"));
        cancel = true;
        return;
    }
    if (problem == basHouseholds::ZipProblem::NotNumeric) {
        MsgBox(QStringLiteral("You can only enter a numeric number for ") + cboCity->Text() +
                   QStringLiteral("'s zip") + wayOn,
               Buttons::OK, Icon::Exclamation, QStringLiteral("Invalid Zip"));
        cancel = true;
        return;
    }
    const bool ok = guarded("cboZip_Validate", [&] {
        const QString city = cboCity->Text();
        if (basHouseholds::ZipKnown(city, zip))
            return;
        // No keeps the ZIP as typed for this household without adding it to the list.
        if (MsgBox(QStringLiteral("Zip code ") + zip + QStringLiteral(" for ") + city +
                       QStringLiteral(" is not in the list.\r\nWould you like to add it?"),
                   Buttons::YesNo, Icon::Information, QStringLiteral("New City")) != ui::Answer::Yes)
            return;
        basHouseholds::AddCityStateZip(city, txtState->text(), zip);
        cboZip->AddItem(zip);
        cboZip->setListIndex(cboZip->ListCount() - 1);
    });
    if (!ok)
        cancel = true;
}

void HouseholdPanel::cboCity_LostFocus()
{
    // Only a changed city brings its ZIP list and state; a city only passed through keeps them.
    if (cboCity->Text() != m_cityOnEntry)
        guarded("cboCity_LostFocus", [this] {
            RefreshcboZip();
            UpdateState();
        });
    // The questions answered the state and ZIP, or the user passed them by: a Tab, or a click
    // into those boxes, goes on past them. A click elsewhere and a picture go where they go.
    if (!std::exchange(m_askedAboutCity, false))
        return;
    QWidget *now = QApplication::focusWidget();
    const bool intoAnswered = now && (now == txtState || cboZip->isAncestorOf(now));
    if (focusGuard().reason() == Qt::TabFocusReason || intoAnswered)
        enterAfterZip();
}

void HouseholdPanel::enterAfterZip()
{
    // Nothing selected (the box puts its caret at its first blank): a key replaces nothing.
    txtPhone->setFocus(Qt::OtherFocusReason);
    txtPhone->deselect();
}
