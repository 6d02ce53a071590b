/*
 * Lays out and drives the member fields and member grid of the entry screen's panel. The
 * constructor places each control at positions given in twips, then wireFields attaches each
 * field's check, entry and leave actions and turns edits into the panel's signals. The look-up
 * fills keep each row's stored key in a hidden column, which record() reads back by the chosen
 * row, while fields() reports only the typed text and whether a row was chosen, for
 * basHouseholds::CheckMember. completeForSave normalises sex and nickname before record() is
 * written.
 */
#include "guests/MemberPanel.h"

#include "guests/FieldLabel.h"
#include "platform/ui/ChooserFit.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/Twips.h"
#include "shell/basScreenUtilities.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

using ui::Buttons;
using ui::Icon;
using ui::MsgBox;

MemberPanel::MemberPanel(ui::Form *form) : EntryPanel(form, 2640, 3510, 6480, 4905)
{
    setObjectName(QStringLiteral("MemberPanel"));
    MemberBack = place(new QFrame(this), 2640, 3510, 6480, 1860);
    MemberBack->setObjectName(QStringLiteral("MemberBack"));
    makeHeading(QStringLiteral("lblMemberHeading"), QStringLiteral("Add/Edit Member Information"), 2760,
                3630);

    lblPrefix = makeLabel(QStringLiteral("lblPrefix"), QStringLiteral("Prefix"), 2680, 4080, 960);
    cboPrefix = makeDrop(QStringLiteral("cboPrefix"), 3690, 4065, 1200);
    lblFirstName = makeLabel(QStringLiteral("lblFirstName"), QStringLiteral("First Name"), 4890, 4080, 1050);
    txtFirstName = makeText(QStringLiteral("txtFirstName"), 6000, 4065, 1500);
    lblSex = makeLabel(QStringLiteral("lblSex"), QStringLiteral("Sex"), 7500, 4080, 510);
    txtSex = makeText(QStringLiteral("txtSex"), 8070, 4065, 600);
    txtSex->setAlignment(Qt::AlignCenter);
    lblNickName = makeLabel(QStringLiteral("lblNickName"), QStringLiteral("Nickname"), 2680, 4455, 960);
    txtNickName = makeText(QStringLiteral("txtNickName"), 3690, 4440, 1200);
    lblLastName = makeLabel(QStringLiteral("lblLastName"), QStringLiteral("Last Name"), 4890, 4455, 1050);
    txtLastName = makeText(QStringLiteral("txtLastName"), 6000, 4440, 1500);
    lblRelationShip =
        makeLabel(QStringLiteral("lblRelationShip"), QStringLiteral("Relationship"), 3900, 4875, 1110);
    cboRelationship = makeDrop(QStringLiteral("cboRelationship"), 5070, 4860, 1650);
    // A bold caption may grow to its left as far as its neighbour: the panel's edge, the
    // add-member picture, or a field that ends where the caption begins.
    lblPrefix->growLeftInto(ui::twips(2680) - ui::twips(2640));
    lblNickName->growLeftInto(ui::twips(2680) - ui::twips(2640));
    // Its gap is 3900 − (2670 + 1200) = 30 twips, against 40 twips for the two captions at the
    // panel's edge.
    lblRelationShip->growLeftInto(ui::twips(3900) - ui::twips(2670 + 1200));

    // Every prefix and relationship of the look-ups stands whole beside its arrow.
    ui::fitToLongestRow(cboPrefix);
    ui::fitToLongestRow(cboRelationship);

    makeHeading(QStringLiteral("lblGridHeading"), QStringLiteral("Member Information"), 2760, 5460);
    grdMembers = place(new ui::RecordGrid(this), 2640, 5760, 6480, 2655);
    grdMembers->setObjectName(QStringLiteral("grdMembers"));
    // Seven columns, one for each cell RefreshGrid writes; column 0 holds the member ID that
    // markCurrent looks for.
    grdMembers->setCols(7);
    coverControlsOnly();
    wireFields();
}

void MemberPanel::wireFields()
{
    // Builds a check that never cancels: leaving the box only capitalises its text.
    auto capitaliseOn = [](QLineEdit *box) { return [box](bool &) { capitalise(box); }; };
    watchField({cboPrefix, lblPrefix, "Prefix", [this](bool &cancel) { cboPrefix_Validate(cancel); }});
    // On leaving the first name, an empty nickname takes it, so the box already shows the default
    // completeForSave would give.
    watchField({txtFirstName, lblFirstName, "FirstName", capitaliseOn(txtFirstName), {}, [this] {
                    if (txtNickName->text().isEmpty())
                        setTextIfChanged(txtNickName, txtFirstName->text());
                }});
    // With the caret at the start the whole nickname is chosen: typing replaces it.
    watchField({txtNickName, lblNickName, "NickName", capitaliseOn(txtNickName),
                [this] { txtNickName->setSelection(0, int(txtNickName->text().size())); }});
    watchField({txtLastName, lblLastName, "LastName", capitaliseOn(txtLastName)});
    watchField({txtSex, lblSex, "Sex", [this](bool &cancel) { txtSex_Validate(cancel); }});
    watchField({cboRelationship,
                lblRelationShip,
                "Relationship",
                [this](bool &cancel) { cboRelationship_Validate(cancel); },
                {},
                [this] { Q_EMIT RelationshipLeft(); }});

    ui::FocusGuard &guard = focusGuard();
    // The grid asks for the same tip through the focus guard and on each mouse move.
    guard.watch(grdMembers, {{}, [this] { Q_EMIT Tip(QStringLiteral("Grid")); }, {}});
    connect(grdMembers, &ui::RecordGrid::MouseMove, this,
            [this](int, int, int, int) { Q_EMIT Tip(QStringLiteral("Grid")); });

    // Each edit of the four text boxes and each change of relationship raises Change; the prefix
    // has its own signal, PrefixChange.
    for (QLineEdit *t : {txtFirstName, txtNickName, txtLastName, txtSex})
        connect(t, &QLineEdit::textChanged, this, &MemberPanel::Change);
    connect(cboPrefix, &ui::DropDown::Change, this, &MemberPanel::PrefixChange);
    connect(cboRelationship, &ui::DropDown::Change, this, &MemberPanel::Change);
}

void MemberPanel::markActive(bool active)
{
    MemberBack->setFrameShape(active ? QFrame::Box : QFrame::NoFrame);
}

// ---- lists and grid

void MemberPanel::RefreshcboPrefix()
{
    // Cleared first, so an empty look-up leaves the list empty with no columns set.
    cboPrefix->Clear();
    const auto rows = basHouseholds::Prefixes();
    if (rows.empty())
        return;
    // Column 0 shows the prefix, column 1 holds its key at zero width, column 2 its description;
    // the key is also kept as item data, as a number.
    cboPrefix->setColumns(3);
    cboPrefix->setColumnWidth(1, 0);
    cboPrefix->setColumnWidth(2, 120);
    for (int n = 0; n < int(rows.size()); ++n) {
        const auto &r = rows[std::size_t(n)];
        cboPrefix->AddItem(r.text, n);
        cboPrefix->setColumnText(n, 1, r.key);
        cboPrefix->setColumnText(n, 2, r.description);
        cboPrefix->setItemData(n, r.key.toLongLong());
    }
}

void MemberPanel::RefreshcboRelationship()
{
    cboRelationship->Clear();
    const auto rows = basHouseholds::Relationships();
    if (rows.empty())
        return;
    cboRelationship->setColumns(2);
    // The key column is hidden; record() reads the chosen row's key from it.
    cboRelationship->setColumnWidth(1, 0);
    for (int n = 0; n < int(rows.size()); ++n) {
        cboRelationship->AddItem(rows[std::size_t(n)].text, n);
        cboRelationship->setColumnText(n, 1, rows[std::size_t(n)].key);
    }
}

void MemberPanel::RefreshGrid(std::int32_t householdID)
{
    const auto rows = basHouseholds::MemberGrid(householdID);
    // With no members the grid is emptied and its column widths are left as they were.
    if (rows.empty()) {
        grdMembers->setRows(0);
        return;
    }
    // Column 4 holds the last name: up to eight rows it is 2262 wide, with more it narrows to
    // 2055.
    grdMembers->setColWidth(4, rows.size() <= 8 ? 2262 : 2055);
    grdMembers->setRows(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const auto &m = rows[std::size_t(r)];
        // Same order as the grid's seven columns.
        const QString cells[7] = {m.memberId, m.prefix, m.firstName,   m.nickName,
                                  m.lastName, m.sex,    m.relationship};
        for (int c = 0; c < 7; ++c)
            grdMembers->setTextMatrix(r, c, cells[c]);
    }
}

void MemberPanel::markCurrent(const QString &memberID)
{
    for (int r = 0; r < grdMembers->Rows(); ++r) {
        // Rows are matched on the ID text in column 0; the first match becomes the current row.
        if (grdMembers->TextMatrix(r, 0) == memberID) {
            grdMembers->setRow(r);
            return;
        }
    }
    // No row holds that ID: nothing is left chosen.
    grdMembers->setCurrentItem(nullptr);
    grdMembers->clearSelection();
}

// ---- the record

void MemberPanel::ClearMember()
{
    cboPrefix->setListIndex(-1);
    cboRelationship->setListIndex(-1);
    for (QLineEdit *t : {txtFirstName, txtLastName, txtSex, txtNickName})
        t->clear();
}

void MemberPanel::EnableMember(bool isEnabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cboPrefix, txtLastName, txtFirstName, txtSex,
                                                       cboRelationship, txtNickName})
        w->setEnabled(isEnabled);
}

void MemberPanel::load(const basHouseholds::MemberRecord &m)
{
    cboPrefix->setListIndex(
        basUtilities::FindInList(this, QStringLiteral("cboPrefix"), m.prefixId.toString(), true));
    txtLastName->setText(m.lastName);
    txtNickName->setText(m.nickName);
    txtFirstName->setText(m.firstName);
    txtSex->setText(m.sex);
    cboRelationship->setListIndex(
        basUtilities::FindInList(this, QStringLiteral("cboRelationship"), m.relationship.toString(), true));
}

basHouseholds::MemberFields MemberPanel::fields() const
{
    basHouseholds::MemberFields f;
    f.prefix = cboPrefix->Text();
    // Chosen means the drop-down has a list row; text typed without one reads as not chosen.
    f.prefixChosen = cboPrefix->ListIndex() != -1;
    f.firstName = txtFirstName->text();
    f.lastName = txtLastName->text();
    f.nickName = txtNickName->text();
    f.relationship = cboRelationship->Text();
    f.relationshipChosen = cboRelationship->ListIndex() != -1;
    f.sex = txtSex->text();
    return f;
}

void MemberPanel::completeForSave()
{
    // Expects fields that passed basHouseholds::CheckMember, whose sex check makes SexCode return
    // a value here; "m" is then stored as "M".
    setTextIfChanged(txtSex, *basHouseholds::SexCode(txtSex->text()));
    if (txtNickName->text().isEmpty())
        txtNickName->setText(txtFirstName->text());
}

basHouseholds::MemberRecord MemberPanel::record() const
{
    basHouseholds::MemberRecord m;
    // Each key is read from the hidden column of the chosen row and stored as a number.
    m.prefixId = db::Value(cboPrefix->ColumnText(cboPrefix->ListIndex(), 1).toLongLong());
    m.lastName = txtLastName->text();
    m.firstName = txtFirstName->text();
    m.nickName = txtNickName->text();
    m.sex = txtSex->text();
    m.relationship = db::Value(cboRelationship->ColumnText(cboRelationship->ListIndex(), 1).toLongLong());
    return m;
}

// ---- field checks

void MemberPanel::txtSex_Validate(bool &cancel)
{
    const auto code = basHouseholds::SexCode(txtSex->text());
    // Empty, M, F, m and f pass; anything else shows the message and cancels leaving the box.
    if (!code) {
        MsgBox(QStringLiteral("You must enter M or F in the Sex field"), Buttons::OK, Icon::Exclamation,
               QStringLiteral("Invalid Entry"));
        cancel = true;
        return;
    }
    // A lower-case letter is written back in upper case: "f" becomes "F".
    setTextIfChanged(txtSex, *code);
}

void MemberPanel::cboPrefix_Validate(bool &cancel)
{
    // An empty box or a text matching a list row passes.
    if (cboPrefix->Text().isEmpty() || cboPrefix->ListIndex() != -1)
        return;
    // Typed text matching no row: the choice is reset before the refusal.
    cboPrefix->setListIndex(-1);
    MsgBox(QStringLiteral("You must enter a prefix from the list or press Cancel."), Buttons::OK,
           Icon::Exclamation, QStringLiteral("Invalid Prefix"));
    cancel = true;
}

void MemberPanel::cboRelationship_Validate(bool &cancel)
{
    // Unlike the prefix check, the choice is not reset before refusing.
    if (cboRelationship->Text().isEmpty() || cboRelationship->ListIndex() != -1)
        return;
    MsgBox(QStringLiteral("You must enter a Relationship from the list or press Cancel"), Buttons::OK,
           Icon::Exclamation, QStringLiteral("Invalid Relationship"));
    cancel = true;
}
