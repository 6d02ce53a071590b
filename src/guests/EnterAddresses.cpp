/*
 * Runs the screen for entering households and their members. It has three panels (the household
 * list, the household fields and the member fields) and six save pictures: 0 saves the household,
 * 1 saves the member, 2 cancels the household, 3 cancels the member, 4 adds a household and 5 adds
 * a member. There are also two delete pictures. Whether a household or member has unsaved edits is
 * simply whether save picture 0 or 1 is showing. The current keys sit as text in two hidden boxes,
 * where "0" means nothing is stored. Every move (a list or grid click, an add, a close) first
 * saves a dirty household and then a dirty member, and is stopped if either is refused. blnBusy
 * keeps code-driven fills from marking anything dirty. m_refusing and m_leavingForSave stop the
 * lost-focus automatic saves while focus is moved by code.
 */
#include "guests/EnterAddresses.h"

#include "guests/HouseholdListPanel.h"
#include "guests/HouseholdPanel.h"
#include "guests/MemberPanel.h"
#include "guests/basHouseholds.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/ScreenManager.h"
#include "shell/NavigationBar.h"
#include "shell/TipsBox.h"
#include "shell/basFormColors.h"
#include "shell/basNavigation.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using ui::Buttons;
using ui::Icon;
using ui::MsgBox;

namespace
{
// Design-space size of the form, also used as the background picture's size and as the width given
// to the navigation bar.
constexpr int kFormWidth = 11880;
constexpr int kFormHeight = 8610;
// imgSave_Click and imgDelete_Click refuse to edit this household, add members to it or delete it.
constexpr std::int32_t kSampleHousehold = 162;
const QString kFormName = QStringLiteral("EnterAddresses");
// The picture file stem for each imgSave index, in the index order pictureAction switches on; the
// "_Over" file of the same stem is the hover picture.
const char *const kSaveStems[6] = {"btnsave",   "btnsave",           "btnCancel",
                                   "btnCancel", "btnAddNewHousehold", "btnAddNewMember"};
// The tip key shown while the mouse moves over each imgSave picture, in the same index order as
// the stems.
const char *const kSaveTips[6] = {"SaveHousehold",      "cmdSaveMember",     "CancelHousehold",
                                  "cmdCancelMember",    "cmdAddNewHousehold", "cmdAddNewMember"};

// Sets the busy flag for a scope and gives it back as it was, on every path out.
struct BusyScope {
    // Keeps the earlier value, so an inner scope inside a busy outer one leaves the flag true when
    // it ends, and only the outermost scope clears it.
    explicit BusyScope(bool &flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~BusyScope() { m_flag = m_before; }
    bool &m_flag;
    bool m_before;
};

// A hidden box that holds a key as text, starting at "0" for nothing stored; its textChanged
// signal drives the delete pictures and the grid mark.
QLineEdit *makeKey(ui::Form *form, const QString &name)
{
    auto *key = form->place(new QLineEdit(QStringLiteral("0"), form), 0, 0, 600, 315);
    key->setObjectName(name);
    key->hide();
    return key;
}

// Empty or non-numeric text gives 0, the same as no key.
std::int32_t keyOf(const QLineEdit *box)
{
    bool ok = false;
    const qlonglong v = box->text().toLongLong(&ok);
    return ok ? std::int32_t(v) : 0;
}
} // namespace

// Controls are created in stacking order: background, navigation bar, panels, hidden key boxes,
// then the picture buttons so they lie on top. wirePanels runs only after the pictures exist,
// because it uses them.
EnterAddresses::EnterAddresses() : ui::Form(kFormName)
{
    setDesignSize(kFormWidth, kFormHeight);
    imgBackGround0 = place(new ui::Picture(this), 0, 0, kFormWidth, kFormHeight);
    imgBackGround0->setObjectName(QStringLiteral("imgBackGround0"));
    auto *logo = place(new ui::Picture(this), 9510, 420, 2085, 1050);
    logo->setObjectName(QStringLiteral("imgLogo"));

    NavigationBar::Layout nav;
    nav.buttonsLeft = 9315;
    nav.buttonsTop = 4560;
    nav.pitch = 787;
    nav.tipsLeft = 9510;
    nav.tipsTop = 1575;
    nav.tipsWidth = 2085;
    nav.tipsHeight = 2625;
    nav.formWidth = kFormWidth;
    auto *bar = new NavigationBar(this, nav);
    bar->attachBackground(imgBackGround0);
    // The tips box is the navigation bar's own, so every tip set by SetAddressNotes or a hover
    // lands there.
    txtTips = bar->txtTips;
    txtTips->setObjectName(QStringLiteral("txtTips"));
    ui::setTag(txtTips, QStringLiteral("fLight"));
    txtTips->setText(QStringLiteral("This is a test"));

    list = new HouseholdListPanel(this);
    household = new HouseholdPanel(this);
    member = new MemberPanel(this);
    txtHouseholdID = makeKey(this, QStringLiteral("txtHouseholdID"));
    txtMemberID = makeKey(this, QStringLiteral("txtMemberID"));

    // A hidden button that opens the help screen through the screen manager when clicked.
    Command1 = place(new QPushButton(QStringLiteral("Tips"), this), 2700, 315, 1545, 465);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this,
            [] { ui::ScreenManager::instance().show(QStringLiteral("frmHelp")); });

    // Pictures last, so they lie above the panels; inside the panels' frames.
    const int saveGeometry[6][4] = {{6765, 2910, 1110, 450}, {6765, 4785, 1110, 450}, {7905, 2910, 1110, 450},
                                    {7905, 4785, 1110, 450}, {4410, 2775, 1200, 600}, {2670, 4710, 1200, 600}};
    for (int i = 0; i < 6; ++i) {
        auto *p = new ui::PictureButton(this);
        p->setObjectName(basNavigation::ControlName("imgSave", i));
        const QString stem = QString::fromLatin1(kSaveStems[i]);
        p->setPictures(basUtilities::AppFile(stem + QStringLiteral(".gif")),
                       basUtilities::AppFile(stem + QStringLiteral("_Over.gif")));
        place(p, saveGeometry[i][0], saveGeometry[i][1], saveGeometry[i][2], saveGeometry[i][3]);
        // At first only add-household shows: with no household loaded there is nothing to save,
        // cancel or add a member to.
        p->setVisible(i == 4);
        connect(p, &ui::Picture::Click, this, [this, i] { imgSave_Click(i); });
        connect(p, &ui::Picture::MouseMove, this, [this, i](int, int, int, int) {
            txtTips->setText(basErrors::GetTip(QString::fromLatin1(kSaveTips[i])));
        });
        imgSave[std::size_t(i)] = p;
    }
    // Delete pictures keep one image (no automatic hover swap); press and release change it
    // through SetDeleteImage. They stay hidden until a stored record is loaded.
    const int deleteTop[2] = {420, 3600};
    for (int i = 0; i < 2; ++i) {
        auto *p = new ui::PictureButton(this);
        p->setObjectName(basNavigation::ControlName("imgDelete", i));
        p->setAutoSwap(false);
        p->LoadPicture(basUtilities::AppFile(QStringLiteral("btnDelete.gif")));
        place(p, 7905, deleteTop[i], 1110, 450);
        p->hide();
        const auto index = std::int16_t(i);
        connect(p, &ui::Picture::Click, this, [this, i] { imgDelete_Click(i); });
        connect(p, &ui::Picture::MouseDown, this,
                [this, index](int, int, int, int) { basNavigation::SetDeleteImage(true, this, index); });
        connect(p, &ui::Picture::MouseUp, this,
                [this, index](int, int, int, int) { basNavigation::SetDeleteImage(false, this, index); });
        connect(p, &ui::Picture::MouseMove, this, [this, i](int, int, int, int) {
            SetAddressNotes(i == 0 ? QStringLiteral("DeleteHousehold") : QStringLiteral("DeleteMember"));
        });
        imgDelete[std::size_t(i)] = p;
    }
    connect(imgBackGround0, &ui::Picture::MouseMove, this,
            [this](int, int, int, int) { SetAddressNotes(QStringLiteral("BackGround")); });

    wirePanels();
    QWidget *order[] = {list->cboABC,
                        list->lstHouseholds,
                        household->chkSpellOutStreets,
                        household->chkInternational,
                        household->txtHouseholdName,
                        household->txtAddress,
                        household->txtAddress2,
                        household->cboCity,
                        household->txtState,
                        household->cboZip,
                        household->txtInternational,
                        household->txtPhone,
                        household->txtPhoneInternational,
                        member->cboPrefix,
                        member->txtFirstName,
                        member->txtNickName,
                        member->txtLastName,
                        member->txtSex,
                        member->cboRelationship,
                        member->grdMembers};
    // Chains the tab order pairwise down the array, from the list's filter box to the members
    // grid.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void EnterAddresses::wirePanels()
{
    // Tips raised by any of the three panels are shown through SetAddressNotes.
    for (EntryPanel *panel : std::initializer_list<EntryPanel *>{list, household, member})
        connect(panel, &EntryPanel::Tip, this, &EnterAddresses::SetAddressNotes);

    // The grid marks the member in the fields, and no row while there is none.
    connect(txtMemberID, &QLineEdit::textChanged, member, &MemberPanel::markCurrent);
    // A delete is offered only for what is stored: without a key there is nothing to delete.
    connect(txtHouseholdID, &QLineEdit::textChanged, this, [this] {
        // The delete picture is hidden here whenever the key drops to 0; it is shown only by the
        // load paths, once a stored record is on screen.
        if (householdKey() == 0)
            imgDelete[0]->hide();
    });
    connect(txtMemberID, &QLineEdit::textChanged, this, [this] {
        if (memberKey() == 0)
            imgDelete[1]->hide();
    });

    // Dirty marks.
    household->setDirtyMark(imgSave[0]);
    // An edit shows the household save, cancel and add-member pictures, unless a code fill is
    // running (EnableHouseSave ignores it while busy).
    connect(household, &HouseholdPanel::Change, this, [this] { EnableHouseSave(true); });
    // Hides only save and cancel; the add-member picture is left as it stands.
    connect(household, &HouseholdPanel::Unchanged, this, [this] {
        for (int i : {0, 2})
            imgSave[std::size_t(i)]->hide();
    });
    connect(member, &MemberPanel::Change, this, [this] { EnableMemberSave(true); });
    // A prefix change also marks the member dirty and, if the last name is empty, copies the
    // household name into it.
    connect(member, &MemberPanel::PrefixChange, this, [this] {
        EnableMemberSave(true);
        SetLastName();
    });

    // The automatic saves, and the saves before every move.
    connect(household, &HouseholdPanel::PhoneLeft, this, &EnterAddresses::txtPhone_LostFocus);
    connect(member, &MemberPanel::RelationshipLeft, this, &EnterAddresses::cboRelationship_LostFocus);
    // The list asks before changing its choice; a false return keeps the current household.
    list->mayMove = [this] { return saveBeforeMove(); };
    connect(list, &HouseholdListPanel::Click, this, &EnterAddresses::lstHouseholds_Click);
    connect(member->grdMembers, &ui::RecordGrid::Click, this, &EnterAddresses::grdMembers_Click);
}

// Saves the household first, then the member. A refused household save stops before the member is
// tried, and an all-empty member counts as no obstacle. False also comes back when the guarded
// body failed.
bool EnterAddresses::saveBeforeMove()
{
    bool moved = true;
    const bool ran = guarded("lstHouseholds_Click", [this, &moved] {
        if (householdDirty() && !SaveHousehold())
            moved = false;
        else if (memberDirty() && saveMember() == MemberOutcome::Refused)
            moved = false;
    });
    return ran && moved;
}

bool EnterAddresses::keepPending()
{
    // Nothing unsaved means no question and no save.
    if (!householdDirty() && !memberDirty())
        return true;
    return saveBeforeMove();
}

bool EnterAddresses::leaveBoxFor(const std::function<void()> &action)
{
    // Forwards to leaveFieldFor, so its bracket of m_leavingForSave applies here too.
    return leaveFieldFor(action);
}

void EnterAddresses::closeEvent(QCloseEvent *event)
{
    // The event never closes the window itself; outside an unload the close goes through the
    // navigation module's caption-button handling, which decides.
    event->ignore();
    if (!isUnloading())
        basNavigation::CaptionButton(this, 3);
}

void EnterAddresses::SetAddressNotes(const QString &controlName)
{
    // Two control names map to other tip keys; for example "List" asks for "HouseholdList". Any
    // other name is used as the key unchanged.
    QString key = controlName;
    if (controlName == QLatin1String("BackGround"))
        key = QStringLiteral("EnterAddressesBackGround");
    else if (controlName == QLatin1String("List"))
        key = QStringLiteral("HouseholdList");
    txtTips->setText(basErrors::GetTip(key));
}

bool EnterAddresses::guarded(const char *routine, const std::function<void()> &body)
{
    // When the handler reports failure, blnBusy is cleared so a failed step cannot leave the
    // screen unable to mark edits dirty.
    if (GuardedEntryHandler(kFormName, routine, body))
        return true;
    blnBusy = false;
    return false;
}

std::int32_t EnterAddresses::householdKey() const
{
    return keyOf(txtHouseholdID);
}

std::int32_t EnterAddresses::memberKey() const
{
    return keyOf(txtMemberID);
}

bool EnterAddresses::householdDirty() const
{
    // There is no separate dirty flag: the household counts as dirty while save picture 0 shows,
    // and the member while picture 1 shows.
    return !imgSave[0]->isHidden();
}

bool EnterAddresses::memberDirty() const
{
    return !imgSave[1]->isHidden();
}

// ---- load

void EnterAddresses::Form_Load()
{
    // The fills below would otherwise fire change signals that show the save pictures.
    BusyScope busy(blnBusy);
    // Column 0 gets width 0, so the key column that grdMembers_Click reads with TextMatrix is kept
    // but not seen.
    const int widths[7] = {0, 800, 1250, 1250, 1550, 350, 300};
    for (int c = 0; c < 7; ++c)
        member->grdMembers->setColWidth(c, widths[c]);
    setWindowTitle(basGlobal::AppTitle + QStringLiteral(" - Enter Addresses"));
    centreOnScreen();
    basFormColors::SetFormColors(this);
    household->colourTickBoxes();
    // Both edit panels start disabled until a household is chosen or added.
    household->EnableHousehold(false);
    EnableMember(false);
    // The whole load may fail on a broken store; the screen then opens with empty lists.
    guarded("Form_Load", [this] {
        // Choosing the first filter group fills the household list; it is not filled twice.
        list->RefreshcboABC();
        RefreshGrid();
        // Index -1 means no filter group was chosen, so nothing filled the list and it is filled
        // directly.
        if (list->cboABC->ListIndex() == -1)
            list->HouseholdRefreshList();
        household->RefreshcboCity();
        household->RefreshcboZip();
        member->RefreshcboPrefix();
        member->RefreshcboRelationship();
    });
}

// ---- record side

void EnterAddresses::ClearMember()
{
    // A refusal said for the previous member must not silence the same refusal for the next one in
    // cboRelationship_LostFocus.
    m_saidRefusal = basHouseholds::MemberCheck::Ok;
    member->ClearMember();
    // Resetting the key hides the member delete picture and clears the grid mark through the key
    // box's textChanged signals.
    txtMemberID->setText(QStringLiteral("0"));
}

void EnterAddresses::EnableMember(bool isEnabled)
{
    // No member without a household to belong to.
    member->EnableMember(isEnabled && householdKey() != 0);
}

void EnterAddresses::RefreshHousehold()
{
    // No record (key 0 or a record gone from the store) leaves the household fields empty.
    const auto h = basHouseholds::LoadHousehold(householdKey());
    if (!h) {
        household->ClearHousehold();
        return;
    }
    household->load(*h);
}

void EnterAddresses::SetEditMember()
{
    // Busy, so loading the member into the fields marks nothing dirty.
    BusyScope busy(blnBusy);
    m_saidRefusal = basHouseholds::MemberCheck::Ok;
    const auto m = basHouseholds::LoadMember(memberKey());
    if (!m) {
        ClearMember();
        imgDelete[1]->hide();
        return;
    }
    member->load(*m);
    imgDelete[1]->show();
}

void EnterAddresses::RefreshGrid()
{
    member->RefreshGrid(householdKey());
    // Refilling the grid loses the mark, so it is set again from the current member key.
    member->markCurrent(txtMemberID->text());
}

// Returns false only for a phone with blanks or a refused member; a blank household record is not
// stored, but the marks are still cleared.
bool EnterAddresses::SaveHousehold()
{
    // A phone typed only in part would be stored with the mask's blanks: refused as on leaving it.
    if (household->phoneHasBlanks()) {
        HouseholdPanel::sayPhoneHasBlanks();
        // The flag stops the lost-focus automatic saves from running while focus moves to the
        // phone.
        m_refusing = true;
        household->txtPhone->setFocus(Qt::OtherFocusReason);
        m_refusing = false;
        return false;
    }
    const basHouseholds::HouseholdRecord h = household->record();
    if (!basHouseholds::IsBlank(h)) {
        if (h.name.isEmpty())
            household->txtHouseholdName->setText(QStringLiteral("Unknown"));
        bool added = false;
        // The list is refreshed only for a new household, so that it shows the household.
        const std::int32_t id = basHouseholds::SaveHousehold(householdKey(), h, &added);
        txtHouseholdID->setText(QString::number(id));
        household->markStored();
        if (added)
            list->HouseholdRefreshList();
    }
    // Comes after the key is set, so a newly stored household opens its member fields; with key 0
    // they stay closed.
    EnableMember(true);
    imgSave[0]->hide();
    bool memberKept = true;
    // A dirty member is saved with the household. If it is refused the result is false even though
    // the household is already stored.
    if (!imgSave[1]->isHidden())
        memberKept = saveMember() != MemberOutcome::Refused;
    imgSave[2]->hide();
    // A refused member keeps its cancel picture, so the user can still drop what was typed.
    if (memberKept)
        imgSave[3]->hide();
    // Add-member shows only once the household has a stored key.
    imgSave[5]->setVisible(householdKey() != 0);
    return memberKept;
}

// Returns Empty when every member field is blank (nothing is stored, and the marks are cleared).
// Returns Refused when a check fails, and also, without a message, when there is no household key
// or the store returns id 0. Returns Written otherwise.
EnterAddresses::MemberOutcome EnterAddresses::saveMember()
{
    using basHouseholds::MemberCheck;
    const MemberCheck check = basHouseholds::CheckMember(member->fields());
    EnableMember(true);
    if (check == MemberCheck::AllEmpty) {
        imgSave[1]->hide();
        imgSave[3]->hide();
        return MemberOutcome::Empty;
    }
    struct Refusal {
        const char *title, *text;
        QWidget *focus;
    };
    Refusal refusal{nullptr, nullptr, nullptr};
    switch (check) {
    case MemberCheck::PrefixEmpty:
    case MemberCheck::PrefixNotInList:
        refusal = {"Prefix needed", "You must enter a prefix from the list", member->cboPrefix};
        break;
    case MemberCheck::FirstNameEmpty:
        refusal = {"First name needed", "You must enter a first name", member->txtFirstName};
        break;
    case MemberCheck::LastNameEmpty:
        refusal = {"Last name needed", "You must enter a last name", member->txtLastName};
        break;
    case MemberCheck::RelationshipEmpty:
        refusal = {"Relationship needed", "You must enter a Relationship from the list", member->cboRelationship};
        break;
    case MemberCheck::RelationshipNotInList:
        refusal = {"Relationship needed", "You must enter a Relationship from the list", nullptr};
        break;
    case MemberCheck::SexEmpty:
        refusal = {"Member's sex needed", "You must enter a M or F", member->txtSex};
        break;
    case MemberCheck::SexInvalid:
        refusal = {"Invalid Entry", "You must enter M or F in the Sex field", member->txtSex};
        break;
    default:
        break;
    }
    if (refusal.text) {
        // Remembered so that leaving the relationship box does not repeat the same message.
        m_saidRefusal = check;
        // The typed member and its dirty marks stay, so nothing typed is lost.
        MsgBox(QString::fromLatin1(refusal.text), Buttons::OK, Icon::Exclamation, QString::fromLatin1(refusal.title));
        if (refusal.focus) {
            // Leaving a field for the failing one is no cue for that field's automatic save.
            m_refusing = true;
            refusal.focus->setFocus(Qt::OtherFocusReason);
            m_refusing = false;
        }
        return MemberOutcome::Refused;
    }
    // A member needs a stored household; this refusal is silent.
    if (householdKey() == 0)
        return MemberOutcome::Refused;
    member->completeForSave();
    const std::int32_t id = basHouseholds::SaveMember(memberKey(), householdKey(), member->record());
    if (id == 0)
        return MemberOutcome::Refused;
    txtMemberID->setText(QString::number(id));
    m_saidRefusal = MemberCheck::Ok;
    // Refilled so that a new or renamed member shows, and the mark follows the new key set just
    // above.
    RefreshGrid();
    imgSave[1]->hide();
    imgSave[3]->hide();
    return MemberOutcome::Written;
}

bool EnterAddresses::SaveMember()
{
    // Empty is reported as false, just like a refusal, so callers clear the fields only after a
    // real write.
    return saveMember() == MemberOutcome::Written;
}

void EnterAddresses::DeleteHousehold(std::int32_t householdID)
{
    // Only when at least one row was deleted; the caller resets the keys and pictures afterwards.
    if (basHouseholds::DeleteHousehold(householdID) > 0) {
        ClearMember();
        household->ClearHousehold();
        list->HouseholdRefreshList();
    }
}

void EnterAddresses::DeleteMember(std::int32_t memberID)
{
    if (basHouseholds::DeleteMember(memberID) > 0) {
        ClearMember();
        RefreshGrid();
    }
}

void EnterAddresses::EnableHouseSave(bool blnSave)
{
    // Pictures change only when their visibility differs from what is asked. For example, asking
    // to show while picture 0 is already shown leaves it as it is.
    if (blnBusy)
        return;
    for (int i : {0, 2, 5})
        if (imgSave[std::size_t(i)]->isHidden() == blnSave)
            imgSave[std::size_t(i)]->setVisible(blnSave);
}

void EnterAddresses::EnableMemberSave(bool blnSave)
{
    if (blnBusy)
        return;
    for (int i : {1, 3})
        if (imgSave[std::size_t(i)]->isHidden() == blnSave)
            imgSave[std::size_t(i)]->setVisible(blnSave);
}

void EnterAddresses::SetLastName()
{
    // Only an empty last name is filled; a typed one is kept.
    if (member->txtLastName->text().isEmpty())
        member->txtLastName->setText(household->txtHouseholdName->text());
}

void EnterAddresses::SetFields(const QString &state)
{
    // The caller has already saved a dirty household; here only a dirty member can stop the add.
    if (state == QLatin1String("AddHousehold")) {
        // A typed member that its checks refuse stops the move.
        if (memberDirty() && saveMember() == MemberOutcome::Refused)
            return;
        BusyScope busy(blnBusy);
        // The list is told to drop its choice, so it stops showing the old household while a new
        // one is typed.
        list->dropChoice();
        txtHouseholdID->setText(QStringLiteral("0"));
        RefreshGrid();
        household->ClearHousehold();
        ClearMember();
        household->EnableHousehold(true);
        EnableMember(false);
        household->txtHouseholdName->setFocus(Qt::OtherFocusReason);
        // Add-household (4) stays as it was while the new household is typed.
        for (int i : {0, 1, 2, 3, 5})
            imgSave[std::size_t(i)]->hide();
        household->markActive(true);
        member->markActive(false);
        txtMemberID->setText(QStringLiteral("0"));
    } else if (state == QLatin1String("SaveHousehold")) {
        // A refused household or member leaves every field and picture as it was.
        if (!SaveHousehold())
            return;
        ClearMember();
        EnableMember(true);
        if (member->cboPrefix->isEnabled())
            member->cboPrefix->setFocus(Qt::OtherFocusReason);
        member->markActive(true);
        household->markActive(false);
        for (int i : {0, 1, 2, 3})
            imgSave[std::size_t(i)]->hide();
        imgSave[4]->show();
        imgSave[5]->setVisible(householdKey() != 0);
        // Deleting and adding members are offered only when the household has a stored key.
        imgDelete[0]->setVisible(householdKey() != 0);
    } else if (state == QLatin1String("CancelHousehold")) {
        // The fields are emptied, then a stored household is read back. A household never stored
        // simply stays empty.
        household->ClearHousehold();
        ClearMember();
        if (householdKey() > 0)
            RefreshHousehold();
        imgSave[4]->show();
        for (int i : {0, 1, 2, 3})
            imgSave[std::size_t(i)]->hide();
    }
}

// ---- pictures, list and grid

void EnterAddresses::imgSave_Click(int index)
{
    // The sample household's refusals come first: a refused picture leaves every field as it was.
    static const char *const refusals[6] = {"You can not Edit this household.",
                                            "You can not change this household",
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            "You can not add members to this household."};
    // Only save household, save member and add member have refusals; the cancels and add-household
    // still work for the sample household.
    if (index >= 0 && index < 6 && refusals[index] && householdKey() == kSampleHousehold) {
        BusyScope busy(blnBusy);
        MsgBox(QString::fromLatin1(refusals[index]), Buttons::OK, Icon::Exclamation);
        return;
    }
    // A cancel reads the record again as it stands in the file: the field being edited is not left.
    if (index == 2 || index == 3) {
        // A cancel runs at once; the field being edited is not left first.
        pictureAction(index);
        return;
    }
    // A save or an add acts on what the boxes show once the field being edited is left, as a
    // Tab would leave it: its checks and tidying run first, so what is stored is what is shown.
    leaveFieldFor([this, index] { pictureAction(index); });
}

// The flag is set before leaving, so the automatic save fired by the leave skips. It is cleared
// before the action runs, and again after, for the case where the field could not be left and the
// action never ran. Returns whether the field was left.
bool EnterAddresses::leaveFieldFor(const std::function<void()> &action)
{
    // What follows saves whatever the field's automatic save would: that save does not run.
    m_leavingForSave = true;
    const bool left = focusGuard().leaveFor([this, &action] {
        m_leavingForSave = false;
        action();
    });
    m_leavingForSave = false;
    return left;
}

void EnterAddresses::pictureAction(int index)
{
    // The whole switch runs busy, so the fills and clears inside it mark nothing dirty.
    guarded("imgSave_Click", [this, index] {
        BusyScope busy(blnBusy);
        switch (index) {
        case 0:
            SetFields(QStringLiteral("SaveHousehold"));
            break;
        case 1:
            // After a written member the fields are emptied for the next one; an empty or refused
            // member leaves them as they are.
            if (SaveMember()) {
                ClearMember();
                imgSave[1]->hide();
                imgSave[3]->hide();
            }
            break;
        case 2:
            SetFields(QStringLiteral("CancelHousehold"));
            break;
        case 3:
            // Cancelling a member reloads it from the store; a member never stored gets its fields
            // emptied.
            SetEditMember();
            imgSave[1]->hide();
            imgSave[3]->hide();
            break;
        case 4:
            if (householdDirty() && !SaveHousehold())
                return;
            SetFields(QStringLiteral("AddHousehold"));
            break;
        case 5: {
            // Add-member first saves a dirty household, then needs a stored key, then saves a
            // dirty member, where only a refusal stops it.
            if (householdDirty() && !SaveHousehold())
                return;
            EnableMember(true);
            if (householdKey() == 0)
                return;
            if (memberDirty()) {
                const MemberOutcome outcome = saveMember();
                if (outcome == MemberOutcome::Refused)
                    return;
            }
            ClearMember();
            imgSave[1]->hide();
            imgSave[3]->hide();
            member->cboPrefix->setFocus(Qt::OtherFocusReason);
            break;
        }
        default:
            break;
        }
    });
    // Left false afterwards, whatever it was before the click.
    blnBusy = false;
}

void EnterAddresses::imgDelete_Click(int index)
{
    guarded("imgDelete_Click", [this, index] {
        // Nothing stored, nothing to delete (the pictures are hidden then).
        if ((index == 0 ? householdKey() : memberKey()) == 0)
            return;
        if (index == 0) {
            if (householdKey() == kSampleHousehold) {
                MsgBox(QStringLiteral("You can not delete this household from the list"), Buttons::OK,
                       Icon::Exclamation);
                return;
            }
            if (MsgBox(QStringLiteral("Are you sure you want to delete the ") + shownOrStoredHouseholdName() +
                           QStringLiteral(" household and all of its members?"),
                       Buttons::YesNo, Icon::Exclamation,
                       QStringLiteral("Delete Confirmation")) != ui::Answer::Yes)
                return;
            DeleteHousehold(householdKey());
            // Every save picture except add-household is hidden once the household is gone.
            for (int i : {1, 2, 3, 5, 0})
                imgSave[std::size_t(i)]->hide();
            imgDelete[0]->hide();
            imgDelete[1]->hide();
            txtHouseholdID->setText(QStringLiteral("0"));
            txtMemberID->setText(QStringLiteral("0"));
            RefreshGrid();
            EnableMember(false);
        } else {
            // These two member keys are refused deletion outright.
            if (memberKey() == 329 || memberKey() == 330) {
                MsgBox(QStringLiteral("You can not delete this person from the database"), Buttons::OK,
                       Icon::Exclamation);
                return;
            }
            // The names as they stand; a name emptied in its box is the stored one.
            QString first = member->txtFirstName->text();
            QString last = member->txtLastName->text();
            if (first.isEmpty() || last.isEmpty()) {
                // The store is read only when a name box is empty.
                if (const auto stored = basHouseholds::LoadMember(memberKey())) {
                    if (first.isEmpty())
                        first = stored->firstName;
                    if (last.isEmpty())
                        last = stored->lastName;
                }
            }
            if (MsgBox(QStringLiteral("Are you sure you want to delete ") + first + QStringLiteral(" ") +
                           last + QStringLiteral(" from the ") + shownOrStoredHouseholdName() +
                           QStringLiteral(" household?"),
                       Buttons::YesNo, Icon::Exclamation,
                       QStringLiteral("Delete Confirmation")) != ui::Answer::Yes)
                return;
            DeleteMember(memberKey());
            imgSave[3]->hide();
            imgSave[1]->hide();
            imgDelete[1]->hide();
            txtMemberID->setText(QStringLiteral("0"));
        }
    });
}

// Returns the name in the box, otherwise the stored name; with no stored household it returns the
// empty text.
QString EnterAddresses::shownOrStoredHouseholdName() const
{
    const QString shown = household->txtHouseholdName->text();
    if (!shown.isEmpty())
        return shown;
    const auto stored = basHouseholds::LoadHousehold(householdKey());
    return stored ? stored->name : shown;
}

void EnterAddresses::lstHouseholds_Click()
{
    // A refused move chooses the current household's entry again.
    guarded("lstHouseholds_Click", [&] {
        // Whether the household or the member is refused, the list's choice goes back to the
        // household still on screen.
        if (householdDirty() && !SaveHousehold()) {
            list->rechoose(householdKey());
            return;
        }
        if (memberDirty() && saveMember() == MemberOutcome::Refused) {
            list->rechoose(householdKey());
            return;
        }
        BusyScope busy(blnBusy);
        // No chosen entry leaves the screen empty with key 0.
        if (const auto chosen = list->chosenHousehold()) {
            txtHouseholdID->setText(QString::number(*chosen));
            RefreshGrid();
            RefreshHousehold();
            ClearMember();
            EnableMember(true);
            // Both add pictures show for a chosen household; the save and cancel pictures hide
            // until an edit.
            imgSave[5]->show();
            imgSave[4]->show();
            member->markActive(false);
            household->EnableHousehold(true);
            for (int i : {0, 1, 2, 3})
                imgSave[std::size_t(i)]->hide();
            // A newly chosen household has no member loaded, so only the household delete picture
            // shows.
            imgDelete[1]->hide();
            imgDelete[0]->show();
        } else {
            txtHouseholdID->setText(QStringLiteral("0"));
            RefreshGrid();
            ClearMember();
            household->ClearHousehold();
        }
    });
}

void EnterAddresses::grdMembers_Click()
{
    // The member clicked, read before a save refills the grid.
    const int row = member->grdMembers->Row();
    const QString clicked = row >= 0 ? member->grdMembers->TextMatrix(row, 0) : QString();
    guarded("grdMembers_Click", [this, &clicked] {
        if ((householdDirty() && !SaveHousehold()) || (memberDirty() && saveMember() == MemberOutcome::Refused)) {
            // The move is refused: the mark goes back to the member the fields still show.
            member->markCurrent(txtMemberID->text());
            return;
        }
        // A click on a row with no key clears the member key and loads nothing.
        if (clicked.isEmpty()) {
            txtMemberID->setText(QStringLiteral("0"));
            return;
        }
        txtMemberID->setText(clicked);
        SetEditMember();
        imgSave[1]->hide();
        imgSave[3]->hide();
        imgDelete[1]->setVisible(memberKey() != 0);
    });
}

// ---- the automatic saves

void EnterAddresses::txtPhone_LostFocus()
{
    // The phone's automatic save runs only for a dirty household, and not while focus is being
    // moved by a refusal or before a picture action.
    if (!householdDirty() || m_refusing || m_leavingForSave)
        return;
    // Read before the save: a new household's save opens the member fields. For example, tabbing
    // out of the phone of an unsaved household stores it, enables the prefix box, and focus then
    // moves on into it.
    const bool memberWasOpen = member->cboPrefix->isEnabled();
    guarded("txtPhone_LostFocus", [this] { SaveHousehold(); });
    // A new household's save opens its member fields: a Tab out of the phone goes on into them,
    // as the screen now stands.
    if (!memberWasOpen && member->cboPrefix->isEnabled() && focusGuard().reason() == Qt::TabFocusReason)
        member->cboPrefix->setFocus(Qt::TabFocusReason);
}

void EnterAddresses::cboRelationship_LostFocus()
{
    // The relationship's automatic save runs only for a dirty member, under the same two flags as
    // the phone's.
    if (!memberDirty() || m_refusing || m_leavingForSave)
        return;
    // The refusal said already stands while the user goes to fill the boxes it names, in any
    // order: leaving the relationship for one of them says it no more.
    const auto check = basHouseholds::CheckMember(member->fields());
    // For example, after "First name needed" the user moves away from the relationship box while
    // the first name is still empty: the check is the same, so nothing is said. Once the first
    // name is filled but the last name is empty, the check differs and a save is tried again.
    if (check != basHouseholds::MemberCheck::Ok && check == m_saidRefusal)
        return;
    guarded("cboRelationship_LostFocus", [this] {
        // Only a written member clears the fields and returns to the prefix for the next one.
        if (SaveMember()) {
            // Emptying the fields for the next member is no edit of it.
            BusyScope busy(blnBusy);
            ClearMember();
            imgSave[1]->hide();
            imgSave[3]->hide();
            member->cboPrefix->setFocus(Qt::OtherFocusReason);
        }
    });
}
