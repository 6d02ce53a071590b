#include "guests/EnterAddresses.h"

#include "address/basAddress.h"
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
#include "store/basSystemDefaults.h"
#include "shell/basScreenUtilities.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <exception>

using ui::Buttons;
using ui::Icon;
using ui::MsgBox;

namespace
{
constexpr int kFormWidth = 11880;
constexpr int kFormHeight = 8610;
constexpr std::int32_t kSampleHousehold = 162;
const QString kFormName = QStringLiteral("EnterAddresses");
const char *const kSaveStems[6] = {"btnsave",   "btnsave",           "btnCancel",
                                   "btnCancel", "btnAddNewHousehold", "btnAddNewMember"};
const char *const kSaveTips[6] = {"SaveHousehold",      "cmdSaveMember",     "CancelHousehold",
                                  "cmdCancelMember",    "cmdAddNewHousehold", "cmdAddNewMember"};

// Ends the busy state on every path out of a handler.
// Sets the busy flag for a scope and gives it back as it was, on every path out.
struct BusyScope {
    explicit BusyScope(bool &flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~BusyScope() { m_flag = m_before; }
    bool &m_flag;
    bool m_before;
};

QLabel *makeLabel(ui::Form *form, const QString &name, const QString &caption, int left, int top, int width)
{
    auto *l = form->place(new QLabel(caption, form), left, top, width, 285);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit *makeText(ui::Form *form, const QString &name, int left, int top, int width, int height = 315)
{
    auto *t = form->place(new QLineEdit(form), left, top, width, height);
    t->setObjectName(name);
    return t;
}

ui::DropDown *makeDrop(ui::Form *form, const QString &name, int left, int top, int width)
{
    auto *d = form->place(new ui::DropDown(form), left, top, width, 315);
    d->setObjectName(name);
    return d;
}

void setBold(QLabel *label, bool bold)
{
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
}

void setTextIfChanged(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

std::int32_t keyOf(const QLineEdit *box)
{
    bool ok = false;
    const qlonglong v = box->text().toLongLong(&ok);
    return ok ? std::int32_t(v) : 0;
}
} // namespace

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
    txtTips = bar->txtTips;
    txtTips->setObjectName(QStringLiteral("txtTips"));
    ui::setTag(txtTips, QStringLiteral("fLight"));
    txtTips->setText(QStringLiteral("This is a test"));

    // The household list and its filter.
    auto *lblFilter = place(new QLabel(QStringLiteral("Filter List"), this), 150, 300, 2400, 255);
    lblFilter->setObjectName(QStringLiteral("lblFilter"));
    cboABC = makeDrop(this, QStringLiteral("cboABC"), 150, 570, 2400);
    cboABC->setLocked(true);
    lstHouseholds = place(new QListWidget(this), 150, 975, 2400, 7440);
    lstHouseholds->setObjectName(QStringLiteral("lstHouseholds"));

    buildHousehold();
    buildMember();

    txtHouseholdID = makeText(this, QStringLiteral("txtHouseholdID"), 0, 0, 600);
    txtHouseholdID->setText(QStringLiteral("0"));
    txtHouseholdID->hide();
    txtMemberID = makeText(this, QStringLiteral("txtMemberID"), 0, 0, 600);
    txtMemberID->setText(QStringLiteral("0"));
    txtMemberID->hide();

    Command1 = place(new QPushButton(QStringLiteral("Tips"), this), 2700, 315, 1545, 465);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this,
            [] { ui::ScreenManager::instance().show(QStringLiteral("frmHelp")); });

    // Pictures last, so they lie above the panels.
    const int saveGeometry[6][4] = {{6765, 2910, 1110, 450}, {6765, 4785, 1110, 450}, {7905, 2910, 1110, 450},
                                    {7905, 4785, 1110, 450}, {4410, 2820, 1200, 600}, {2670, 4710, 1200, 600}};
    for (int i = 0; i < 6; ++i) {
        auto *p = new ui::PictureButton(this);
        p->setObjectName(basNavigation::ControlName("imgSave", i));
        const QString stem = QString::fromLatin1(kSaveStems[i]);
        p->setPictures(basUtilities::AppFile(stem + QStringLiteral(".gif")),
                       basUtilities::AppFile(stem + QStringLiteral("_Over.gif")));
        place(p, saveGeometry[i][0], saveGeometry[i][1], saveGeometry[i][2], saveGeometry[i][3]);
        p->setVisible(i == 4);
        connect(p, &ui::Picture::Click, this, [this, i] { imgSave_Click(i); });
        connect(p, &ui::Picture::MouseMove, this, [this, i](int, int, int, int) {
            txtTips->setText(basErrors::GetTip(QString::fromLatin1(kSaveTips[i])));
        });
        imgSave[std::size_t(i)] = p;
    }
    const int deleteTop[2] = {330, 3600};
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

    wireFields();
    QWidget *order[] = {cboABC,       lstHouseholds,     chkInternational,      chkSpellOutStreets,
                        txtHouseholdName, txtAddress,    txtAddress2,           cboCity,
                        txtState,     cboZip,            txtInternational,      txtPhone,
                        txtPhoneInternational, cboPrefix, txtFirstName,         txtNickName,
                        txtLastName,  txtSex,            cboRelationship,       grdMembers};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void EnterAddresses::buildHousehold()
{
    HouseHoldBack = place(new QFrame(this), 2640, 270, 6480, 3135);
    HouseHoldBack->setObjectName(QStringLiteral("HouseHoldBack"));
    auto *heading = place(new QLabel(QStringLiteral("Add/Edit Household Information"), this), 2760, 390, 4000, 285);
    heading->setObjectName(QStringLiteral("lblHouseholdHeading"));
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);

    chkInternational = place(new QCheckBox(QStringLiteral("International"), this), 2760, 15, 1650, 255);
    chkInternational->setObjectName(QStringLiteral("chkInternational"));
    chkSpellOutStreets = place(new QCheckBox(QStringLiteral("Spell out Streets"), this), 4500, 15, 2100, 255);
    chkSpellOutStreets->setObjectName(QStringLiteral("chkSpellOutStreets"));

    lblHouseholdName = makeLabel(this, QStringLiteral("lblHouseholdName"), QStringLiteral("Last Name"), 2760, 885, 1575);
    txtHouseholdName = makeText(this, QStringLiteral("txtHouseholdName"), 4455, 870, 4545);
    lblAddress = makeLabel(this, QStringLiteral("lblAddress"), QStringLiteral("Address"), 2760, 1290, 1575);
    txtAddress = makeText(this, QStringLiteral("txtAddress"), 4455, 1275, 4545);
    lblAddress2 =
        makeLabel(this, QStringLiteral("lblAddress2"), QStringLiteral("Address Line 2"), 2760, 1695, 1575);
    txtAddress2 = makeText(this, QStringLiteral("txtAddress2"), 4455, 1680, 4545);
    lblCityStateZip =
        makeLabel(this, QStringLiteral("lblCityStateZip"), QStringLiteral("City/State/Zip"), 2760, 2100, 1575);
    cboCity = makeDrop(this, QStringLiteral("cboCity"), 4455, 2085, 2445);
    txtState = makeText(this, QStringLiteral("txtState"), 6945, 2085, 660);
    txtState->setAlignment(Qt::AlignCenter);
    txtState->setMaxLength(50);
    cboZip = makeDrop(this, QStringLiteral("cboZip"), 7650, 2085, 1350);
    lblPhone = makeLabel(this, QStringLiteral("lblPhone"), QStringLiteral("Phone"), 2760, 2460, 1575);
    txtPhone = place(new ui::MaskedEdit(QStringLiteral("(###) ###-####"), QLatin1Char('_'), this), 4455, 2445,
                     2445, 315);
    txtPhone->setObjectName(QStringLiteral("txtPhone"));
    txtInternational = makeText(this, QStringLiteral("txtInternational"), 4455, 2085, 4545, 360);
    txtInternational->hide();
    txtPhoneInternational = makeText(this, QStringLiteral("txtPhoneInternational"), 4455, 2445, 4545, 360);
    txtPhoneInternational->hide();
}

void EnterAddresses::buildMember()
{
    MemberBack = place(new QFrame(this), 2640, 3510, 6480, 1860);
    MemberBack->setObjectName(QStringLiteral("MemberBack"));
    auto *heading = place(new QLabel(QStringLiteral("Add/Edit Member Information"), this), 2760, 3630, 4000, 285);
    heading->setObjectName(QStringLiteral("lblMemberHeading"));
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);

    lblPrefix = makeLabel(this, QStringLiteral("lblPrefix"), QStringLiteral("Prefix"), 2680, 4080, 960);
    cboPrefix = makeDrop(this, QStringLiteral("cboPrefix"), 3690, 4065, 1200);
    lblFirstName = makeLabel(this, QStringLiteral("lblFirstName"), QStringLiteral("First Name"), 4890, 4080, 1050);
    txtFirstName = makeText(this, QStringLiteral("txtFirstName"), 6000, 4065, 1500);
    lblSex = makeLabel(this, QStringLiteral("lblSex"), QStringLiteral("Sex"), 7500, 4080, 510);
    txtSex = makeText(this, QStringLiteral("txtSex"), 8070, 4065, 600);
    txtSex->setAlignment(Qt::AlignCenter);
    lblNickName = makeLabel(this, QStringLiteral("lblNickName"), QStringLiteral("Nickname"), 2680, 4455, 960);
    txtNickName = makeText(this, QStringLiteral("txtNickName"), 3690, 4440, 1200);
    lblLastName = makeLabel(this, QStringLiteral("lblLastName"), QStringLiteral("Last Name"), 4890, 4455, 1050);
    txtLastName = makeText(this, QStringLiteral("txtLastName"), 6000, 4440, 1500);
    lblRelationShip =
        makeLabel(this, QStringLiteral("lblRelationShip"), QStringLiteral("Relationship"), 3900, 4875, 1110);
    cboRelationship = makeDrop(this, QStringLiteral("cboRelationship"), 5070, 4860, 1650);

    auto *gridHeading = place(new QLabel(QStringLiteral("Member Information"), this), 2760, 5460, 4000, 285);
    gridHeading->setObjectName(QStringLiteral("lblGridHeading"));
    QFont gf = gridHeading->font();
    gf.setBold(true);
    gridHeading->setFont(gf);
    grdMembers = place(new ui::RecordGrid(this), 2640, 5760, 6480, 2655);
    grdMembers->setObjectName(QStringLiteral("grdMembers"));
    grdMembers->setCols(7);
}

void EnterAddresses::wireFields()
{
    // Focus styling, tips and the leaving rules of the fields.
    struct Styled {
        QWidget *field;
        QLabel *label;
        const char *tip;
    };
    const Styled styled[] = {{txtHouseholdName, lblHouseholdName, "HouseholdName"},
                             {txtAddress, lblAddress, "Address"},
                             {txtAddress2, lblAddress2, "Address2"},
                             {cboCity, lblCityStateZip, "City"},
                             {txtState, lblCityStateZip, "State"},
                             {cboZip, lblCityStateZip, "Zip"},
                             {txtPhone, lblPhone, "Phone"},
                             {cboPrefix, lblPrefix, "Prefix"},
                             {txtFirstName, lblFirstName, "FirstName"},
                             {txtNickName, lblNickName, "NickName"},
                             {txtLastName, lblLastName, "LastName"},
                             {txtSex, lblSex, "Sex"},
                             {cboRelationship, lblRelationShip, "Relationship"}};
    ui::FocusGuard &guard = focusGuard();
    for (const Styled &s : styled) {
        QWidget *field = s.field;
        QLabel *label = s.label;
        const QString tip = QString::fromLatin1(s.tip);
        ui::FocusGuard::Handlers h;
        h.gotFocus = [this, field, label, tip] {
            if (field == cboCity)
                m_cityOnEntry = cboCity->Text();
            styleField(field, label, tip, true);
        };
        std::function<void()> rule;
        if (field == txtPhone)
            rule = [this] { txtPhone_LostFocus(); };
        else if (field == cboRelationship)
            rule = [this] { cboRelationship_LostFocus(); };
        else if (field == cboCity)
            rule = [this] { cboCity_LostFocus(); };
        else if (field == txtHouseholdName)
            rule = [this] {
                if (householdDirty())
                    capitalise(txtHouseholdName);
            };
        else if (field == txtState)
            rule = [this] {
                if (householdDirty())
                    setTextIfChanged(txtState, txtState->text().toUpper());
            };
        else if (field == txtFirstName)
            rule = [this] {
                if (txtNickName->text().isEmpty())
                    setTextIfChanged(txtNickName, txtFirstName->text());
            };
        h.lostFocus = [this, field, label, tip, rule] {
            styleField(field, label, tip, false);
            if (rule)
                rule();
        };
        if (field == cboCity)
            h.validate = [this](bool &cancel) { cboCity_Validate(cancel); };
        else if (field == cboZip)
            h.validate = [this](bool &cancel) { cboZip_Validate(cancel); };
        else if (field == cboPrefix)
            h.validate = [this](bool &cancel) { cboPrefix_Validate(cancel); };
        else if (field == cboRelationship)
            h.validate = [this](bool &cancel) { cboRelationship_Validate(cancel); };
        else if (field == txtSex)
            h.validate = [this](bool &cancel) { txtSex_Validate(cancel); };
        else if (field == txtAddress || field == txtAddress2)
            h.validate = [this, field](bool &) { spellOut(static_cast<QLineEdit *>(field)); };
        else if (field == txtHouseholdName || field == txtFirstName || field == txtLastName ||
                 field == txtNickName)
            h.validate = [this, field](bool &) { capitalise(static_cast<QLineEdit *>(field)); };
        guard.watch(field, h);
    }
    const std::pair<QWidget *, const char *> tipped[] = {{lstHouseholds, "List"},
                                                         {grdMembers, "Grid"},
                                                         {chkInternational, "International"},
                                                         {chkSpellOutStreets, "SpellOutStreets"}};
    for (const auto &[w, key] : tipped) {
        const QString k = QString::fromLatin1(key);
        guard.watch(w, {{}, [this, k] { SetAddressNotes(k); }, {}});
    }
    guard.watch(txtInternational, {});
    guard.watch(txtPhoneInternational, {});
    for (QWidget *w : {static_cast<QWidget *>(chkInternational), static_cast<QWidget *>(chkSpellOutStreets)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    txtState->installEventFilter(this);
    lstHouseholds->viewport()->installEventFilter(this);
    lstHouseholds->installEventFilter(this);
    connect(grdMembers, &ui::RecordGrid::MouseMove, this,
            [this](int, int, int, int) { SetAddressNotes(QStringLiteral("Grid")); });

    // Dirty marks.
    for (QLineEdit *t : {txtHouseholdName, txtAddress, txtAddress2, txtState, txtInternational, txtPhoneInternational})
        connect(t, &QLineEdit::textChanged, this, [this] { EnableHouseSave(true); });
    connect(txtPhone, &ui::MaskedEdit::Change, this, [this] { EnableHouseSave(true); });
    for (QLineEdit *t : {txtFirstName, txtNickName, txtLastName, txtSex})
        connect(t, &QLineEdit::textChanged, this, [this] { EnableMemberSave(true); });
    connect(cboCity, &ui::DropDown::Change, this, [this] { EnableHouseSave(true); });
    connect(cboZip, &ui::DropDown::Change, this, [this] { EnableHouseSave(true); });
    connect(cboPrefix, &ui::DropDown::Change, this, [this] {
        EnableMemberSave(true);
        SetLastName();
    });
    connect(cboRelationship, &ui::DropDown::Change, this, [this] { EnableMemberSave(true); });

    auto filterChosen = [this] {
        if (cboABC->ListIndex() != -1)
            guarded("cboABC_Click", [this] { HouseholdRefreshList(); });
    };
    connect(cboABC, &ui::DropDown::Change, this, filterChosen);
    connect(cboABC, &ui::DropDown::Click, this, filterChosen);
    connect(lstHouseholds, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_revertingList)
            lstHouseholds_Click();
    });
    connect(grdMembers, &ui::RecordGrid::Click, this, &EnterAddresses::grdMembers_Click);
    connect(chkInternational, &QCheckBox::toggled, this, &EnterAddresses::ShowInternational);
}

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

bool EnterAddresses::eventFilter(QObject *watched, QEvent *event)
{
    // A press or key that would choose another household first saves what is typed; a
    // refused member keeps the household where it is.
    if (watched == lstHouseholds->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QListWidgetItem *item = lstHouseholds->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (!item || item->isSelected())
            return false;
        // The field left on the way refused its member (its automatic save): the click ends.
        if (QApplication::focusWidget() != lstHouseholds)
            return true;
        if (!saveBeforeMove())
            return true;
    } else if (watched == lstHouseholds && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (!saveBeforeMove())
                return true;
            break;
        default:
            break;
        }
    }
    if (event->type() == QEvent::MouseMove) {
        if (watched == chkInternational)
            SetAddressNotes(QStringLiteral("International"));
        else if (watched == chkSpellOutStreets)
            SetAddressNotes(QStringLiteral("SpellOutStreets"));
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == txtState) {
        ui::ScreenManager::instance().show(QStringLiteral("frmStates"));
    }
    return ui::Form::eventFilter(watched, event);
}

void EnterAddresses::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (!isUnloading())
        basNavigation::CaptionButton(this, 3);
}

void EnterAddresses::styleField(QWidget *field, QLabel *label, const QString &tipKey, bool gotFocus)
{
    const auto fore = ui::colorFromText(gotFocus ? basGlobal::EnterForeColor : basGlobal::ExitForeColor);
    const auto back = ui::colorFromText(gotFocus ? basGlobal::EnterBackColor : basGlobal::ExitBackColor);
    // A colour text that is no colour leaves that colour as it is.
    if (auto *box = qobject_cast<ui::DropDown *>(field)) {
        if (fore)
            box->setForeColor(*fore);
        if (back)
            box->setBackColor(*back);
    } else {
        if (fore)
            ui::setForeColor(field, *fore);
        if (back)
            ui::setBackColor(field, *back);
    }
    setBold(label, gotFocus);
    if (!gotFocus)
        return;
    if (field == txtNickName) {
        txtTips->setText(basErrors::GetTip(tipKey));
        txtNickName->setSelection(0, int(txtNickName->text().size()));
    } else {
        SetAddressNotes(tipKey);
    }
}

void EnterAddresses::SetAddressNotes(const QString &controlName)
{
    QString key = controlName;
    if (controlName == QLatin1String("BackGround"))
        key = QStringLiteral("EnterAddressesBackGround");
    else if (controlName == QLatin1String("List"))
        key = QStringLiteral("HouseholdList");
    txtTips->setText(basErrors::GetTip(key));
}

bool EnterAddresses::guarded(const char *routine, const std::function<void()> &body)
{
    try {
        body();
        return true;
    } catch (const std::exception &e) {
        blnBusy = false;
        const QString what = QString::fromUtf8(e.what());
        basErrors::LogError(QString::fromLatin1(routine), kFormName, QStringLiteral("UNK"), what, QString());
        MsgBox(QStringLiteral("The guest book could not be read or written:\r\n") + what, Buttons::OK,
               Icon::Exclamation);
        return false;
    }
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
    return !imgSave[0]->isHidden();
}

bool EnterAddresses::memberDirty() const
{
    return !imgSave[1]->isHidden();
}

// ---- load and lists

void EnterAddresses::Form_Load()
{
    BusyScope busy(blnBusy);
    const int widths[7] = {0, 800, 1250, 1250, 1550, 350, 300};
    for (int c = 0; c < 7; ++c)
        grdMembers->setColWidth(c, widths[c]);
    setWindowTitle(basGlobal::AppTitle + QStringLiteral(" - Enter Addresses"));
    centreOnScreen();
    basFormColors::SetFormColors(this);
    EnableHousehold(false);
    EnableMember(false);
    // The whole load may fail on a broken store; the screen then opens with empty lists.
    guarded("Form_Load", [this] {
        // Choosing the first filter group fills the household list; it is not filled twice.
        RefreshcboABC();
        RefreshGrid();
        if (cboABC->ListIndex() == -1)
            HouseholdRefreshList();
        RefreshcboCity();
        RefreshcboZip();
        RefreshcboPrefix();
        RefreshcboRelationship();
    });
}

void EnterAddresses::RefreshcboABC()
{
    cboABC->Clear();
    for (const QString &g : basHouseholds::FilterGroups())
        cboABC->AddItem(g);
    cboABC->setListIndex(0);
}

QString EnterAddresses::getWhere() const
{
    return basHouseholds::GetWhere(cboABC->ListIndex());
}

void EnterAddresses::HouseholdRefreshList()
{
    const auto rows = basHouseholds::HouseholdList(cboABC->ListIndex());
    // A refill chooses no entry and leaves the current household alone.
    const QSignalBlocker block(lstHouseholds);
    lstHouseholds->clear();
    // The names go in as one insertion; each entry then gets its household's key.
    QStringList names;
    names.reserve(qsizetype(rows.size()));
    for (const auto &r : rows)
        names << r.name;
    lstHouseholds->addItems(names);
    {
        // The keys are not shown: the view need not hear of each one.
        const QSignalBlocker quietModel(lstHouseholds->model());
        for (int i = 0; i < int(rows.size()); ++i)
            lstHouseholds->item(i)->setData(Qt::UserRole, rows[std::size_t(i)].id);
    }
    lstHouseholds->setCurrentRow(-1);
}

void EnterAddresses::RefreshcboCity()
{
    cboCity->Clear();
    for (const QString &c : basHouseholds::Cities())
        cboCity->AddItem(c);
}

void EnterAddresses::RefreshcboZip()
{
    cboZip->Clear();
    for (const QString &z : basHouseholds::Zips(cboCity->Text()))
        cboZip->AddItem(z);
}

void EnterAddresses::UpdateState()
{
    const auto found = basHouseholds::StateOfCity(cboCity->Text());
    if (!found)
        return;
    txtState->setText(found->state);
    cboZip->setListIndex(basUtilities::FindInList(this, QStringLiteral("cboZip"), found->zip, true));
}

void EnterAddresses::RefreshcboPrefix()
{
    cboPrefix->Clear();
    const auto rows = basHouseholds::Prefixes();
    if (rows.empty())
        return;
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

void EnterAddresses::RefreshcboRelationship()
{
    cboRelationship->Clear();
    const auto rows = basHouseholds::Relationships();
    if (rows.empty())
        return;
    cboRelationship->setColumns(2);
    cboRelationship->setColumnWidth(1, 0);
    for (int n = 0; n < int(rows.size()); ++n) {
        cboRelationship->AddItem(rows[std::size_t(n)].text, n);
        cboRelationship->setColumnText(n, 1, rows[std::size_t(n)].key);
    }
}

// ---- record side

void EnterAddresses::ClearHousehold()
{
    for (QLineEdit *t : {txtHouseholdName, txtAddress, txtAddress2, txtState, txtInternational, txtPhoneInternational})
        t->clear();
    txtPhone->setText(QString());
    cboCity->setListIndex(-1);
    cboZip->setListIndex(-1);
}

void EnterAddresses::ClearMember()
{
    cboPrefix->setListIndex(-1);
    cboRelationship->setListIndex(-1);
    for (QLineEdit *t : {txtFirstName, txtLastName, txtSex, txtNickName})
        t->clear();
    txtMemberID->setText(QStringLiteral("0"));
}

void EnterAddresses::EnableHousehold(bool isEnabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtHouseholdName, txtAddress, cboCity, txtAddress2, txtState,
                                                       cboZip, txtPhone, txtPhoneInternational, txtInternational})
        w->setEnabled(isEnabled);
}

void EnterAddresses::EnableMember(bool isEnabled)
{
    // No member without a household to belong to.
    if (householdKey() == 0)
        isEnabled = false;
    for (QWidget *w : std::initializer_list<QWidget *>{cboPrefix, txtLastName, txtFirstName, txtSex, cboRelationship,
                                                       txtNickName})
        w->setEnabled(isEnabled);
}

namespace
{
// The stored value's row, or, without one, the stored text itself, so that a save keeps it.
void showStored(EnterAddresses *screen, ui::DropDown *box, const QString &stored)
{
    const int row = basUtilities::FindInList(screen, box->objectName(), stored, true);
    if (row >= 0)
        box->setListIndex(row);
    else
        box->setText(stored);
}
} // namespace

void EnterAddresses::RefreshHousehold()
{
    const auto h = basHouseholds::LoadHousehold(householdKey());
    if (!h) {
        ClearHousehold();
        return;
    }
    txtHouseholdName->setText(h->name);
    txtAddress2->setText(h->address2);
    txtAddress->setText(h->address);
    showStored(this, cboCity, h->city);
    txtState->setText(h->state);
    RefreshcboZip();
    showStored(this, cboZip, h->zip);
    txtPhone->setText(h->phone);
    txtPhoneInternational->setText(h->phone);
    txtInternational->setText(h->international);
    chkInternational->setChecked(!h->international.isEmpty());
    ShowInternational();
}

void EnterAddresses::SetEditMember()
{
    BusyScope busy(blnBusy);
    const auto m = basHouseholds::LoadMember(memberKey());
    if (!m) {
        ClearMember();
        imgDelete[1]->hide();
        return;
    }
    cboPrefix->setListIndex(
        basUtilities::FindInList(this, QStringLiteral("cboPrefix"), m->prefixId.toString(), true));
    txtLastName->setText(m->lastName);
    txtNickName->setText(m->nickName);
    txtFirstName->setText(m->firstName);
    txtSex->setText(m->sex);
    cboRelationship->setListIndex(
        basUtilities::FindInList(this, QStringLiteral("cboRelationship"), m->relationship.toString(), true));
    imgDelete[1]->show();
}

void EnterAddresses::RefreshGrid()
{
    const auto rows = basHouseholds::MemberGrid(householdKey());
    if (rows.empty()) {
        grdMembers->setRows(0);
        return;
    }
    grdMembers->setColWidth(4, rows.size() <= 8 ? 2262 : 2055);
    grdMembers->setRows(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const auto &m = rows[std::size_t(r)];
        const QString cells[7] = {m.memberId, m.prefix, m.firstName, m.nickName, m.lastName, m.sex, m.relationship};
        for (int c = 0; c < 7; ++c)
            grdMembers->setTextMatrix(r, c, cells[c]);
    }
}

bool EnterAddresses::SaveHousehold()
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
    if (!basHouseholds::IsBlank(h)) {
        if (h.name.isEmpty())
            txtHouseholdName->setText(QStringLiteral("Unknown"));
        bool added = false;
        const std::int32_t id = basHouseholds::SaveHousehold(householdKey(), h, &added);
        txtHouseholdID->setText(QString::number(id));
        if (added)
            HouseholdRefreshList();
    }
    EnableMember(true);
    imgSave[0]->hide();
    bool memberKept = true;
    if (!imgSave[1]->isHidden())
        memberKept = saveMember() != MemberOutcome::Refused;
    imgSave[2]->hide();
    if (memberKept)
        imgSave[3]->hide();
    imgSave[5]->setVisible(householdKey() != 0);
    return memberKept;
}

EnterAddresses::MemberOutcome EnterAddresses::saveMember()
{
    using basHouseholds::MemberCheck;
    basHouseholds::MemberFields f;
    f.prefix = cboPrefix->Text();
    f.prefixChosen = cboPrefix->ListIndex() != -1;
    f.firstName = txtFirstName->text();
    f.lastName = txtLastName->text();
    f.nickName = txtNickName->text();
    f.relationship = cboRelationship->Text();
    f.relationshipChosen = cboRelationship->ListIndex() != -1;
    f.sex = txtSex->text();
    const MemberCheck check = basHouseholds::CheckMember(f);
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
        refusal = {"Prefix needed", "You must enter a prefix from the list", cboPrefix};
        break;
    case MemberCheck::FirstNameEmpty:
        refusal = {"First name needed", "You must enter a first name", txtFirstName};
        break;
    case MemberCheck::LastNameEmpty:
        refusal = {"Last name needed", "You must enter a last name", txtLastName};
        break;
    case MemberCheck::RelationshipEmpty:
        refusal = {"Relationship needed", "You must enter a Relationship from the list", cboRelationship};
        break;
    case MemberCheck::RelationshipNotInList:
        refusal = {"Relationship needed", "You must enter a Relationship from the list", nullptr};
        break;
    case MemberCheck::SexEmpty:
        refusal = {"Member's sex needed", "You must enter a M or F", txtSex};
        break;
    case MemberCheck::SexInvalid:
        refusal = {"Invalid Entry", "You must enter M or F in the Sex field", txtSex};
        break;
    default:
        break;
    }
    if (refusal.text) {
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
    if (householdKey() == 0)
        return MemberOutcome::Refused;
    setTextIfChanged(txtSex, *basHouseholds::SexCode(txtSex->text()));
    if (txtNickName->text().isEmpty())
        txtNickName->setText(txtFirstName->text());
    basHouseholds::MemberRecord m;
    m.prefixId = db::Value(cboPrefix->ColumnText(cboPrefix->ListIndex(), 1).toLongLong());
    m.lastName = txtLastName->text();
    m.firstName = txtFirstName->text();
    m.nickName = txtNickName->text();
    m.sex = txtSex->text();
    m.relationship = db::Value(cboRelationship->ColumnText(cboRelationship->ListIndex(), 1).toLongLong());
    const std::int32_t id = basHouseholds::SaveMember(memberKey(), householdKey(), m);
    if (id == 0)
        return MemberOutcome::Refused;
    txtMemberID->setText(QString::number(id));
    RefreshGrid();
    imgSave[1]->hide();
    imgSave[3]->hide();
    return MemberOutcome::Written;
}

bool EnterAddresses::SaveMember()
{
    return saveMember() == MemberOutcome::Written;
}

void EnterAddresses::DeleteHousehold(std::int32_t householdID)
{
    if (basHouseholds::DeleteHousehold(householdID) > 0) {
        ClearMember();
        ClearHousehold();
        HouseholdRefreshList();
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
    if (txtLastName->text().isEmpty())
        txtLastName->setText(txtHouseholdName->text());
}

void EnterAddresses::SetFields(const QString &state)
{
    if (state == QLatin1String("AddHousehold")) {
        // A typed member that its checks refuse stops the move.
        if (memberDirty() && saveMember() == MemberOutcome::Refused)
            return;
        BusyScope busy(blnBusy);
        if (!lstHouseholds->selectedItems().isEmpty())
            lstHouseholds->clearSelection();
        txtHouseholdID->setText(QStringLiteral("0"));
        RefreshGrid();
        ClearHousehold();
        ClearMember();
        EnableHousehold(true);
        EnableMember(false);
        txtHouseholdName->setFocus(Qt::OtherFocusReason);
        for (int i : {0, 1, 2, 3, 5})
            imgSave[std::size_t(i)]->hide();
        HouseHoldBack->setFrameShape(QFrame::Box);
        MemberBack->setFrameShape(QFrame::NoFrame);
        txtMemberID->setText(QStringLiteral("0"));
    } else if (state == QLatin1String("SaveHousehold")) {
        if (!SaveHousehold())
            return;
        ClearMember();
        EnableMember(true);
        if (cboPrefix->isEnabled())
            cboPrefix->setFocus(Qt::OtherFocusReason);
        MemberBack->setFrameShape(QFrame::Box);
        HouseHoldBack->setFrameShape(QFrame::NoFrame);
        for (int i : {0, 1, 2, 3})
            imgSave[std::size_t(i)]->hide();
        imgSave[4]->show();
        imgSave[5]->setVisible(householdKey() != 0);
        imgDelete[0]->setVisible(householdKey() != 0);
    } else if (state == QLatin1String("CancelHousehold")) {
        ClearHousehold();
        ClearMember();
        if (householdKey() > 0)
            RefreshHousehold();
        imgSave[4]->show();
        for (int i : {0, 1, 2, 3})
            imgSave[std::size_t(i)]->hide();
    }
}

void EnterAddresses::ShowInternational()
{
    const bool on = chkInternational->isChecked();
    txtInternational->setVisible(on);
    txtPhoneInternational->setVisible(on);
    cboCity->setVisible(!on);
    txtState->setVisible(!on);
    cboZip->setVisible(!on);
    txtPhone->setVisible(!on);
    if (!on && !txtInternational->text().isEmpty())
        txtInternational->clear();
}

// ---- pictures, list and grid

void EnterAddresses::imgSave_Click(int index)
{
    guarded("imgSave_Click", [this, index] {
        BusyScope busy(blnBusy);
        switch (index) {
        case 0:
            if (householdKey() == kSampleHousehold) {
                MsgBox(QStringLiteral("You can not Edit this household."), Buttons::OK, Icon::Exclamation);
                return;
            }
            SetFields(QStringLiteral("SaveHousehold"));
            break;
        case 1:
            if (householdKey() == kSampleHousehold) {
                MsgBox(QStringLiteral("You can not change this household"), Buttons::OK, Icon::Exclamation);
                return;
            }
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
            if (householdKey() == kSampleHousehold) {
                MsgBox(QStringLiteral("You can not add members to this household."), Buttons::OK,
                       Icon::Exclamation);
                return;
            }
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
            cboPrefix->setFocus(Qt::OtherFocusReason);
            break;
        }
        default:
            break;
        }
    });
    blnBusy = false;
}

void EnterAddresses::imgDelete_Click(int index)
{
    guarded("imgDelete_Click", [this, index] {
        if (index == 0) {
            if (householdKey() == kSampleHousehold) {
                MsgBox(QStringLiteral("You can not delete this household from the list"), Buttons::OK,
                       Icon::Exclamation);
                return;
            }
            if (MsgBox(QStringLiteral("Are you sure you want to delete the ") + txtHouseholdName->text() +
                           QStringLiteral(" household and all of its members?"),
                       Buttons::YesNo, Icon::Exclamation, QStringLiteral("Delete Confirmation")) != ui::Answer::Yes)
                return;
            DeleteHousehold(householdKey());
            for (int i : {1, 2, 3, 5, 0})
                imgSave[std::size_t(i)]->hide();
            imgDelete[0]->hide();
            imgDelete[1]->hide();
            txtHouseholdID->setText(QStringLiteral("0"));
            txtMemberID->setText(QStringLiteral("0"));
            RefreshGrid();
            EnableMember(false);
        } else {
            if (memberKey() == 329 || memberKey() == 330) {
                MsgBox(QStringLiteral("You can not delete this person from the database"), Buttons::OK,
                       Icon::Exclamation);
                return;
            }
            if (MsgBox(QStringLiteral("Are you sure you want to delete ") + txtFirstName->text() +
                           QStringLiteral(" ") + txtLastName->text() + QStringLiteral(" from the ") +
                           txtHouseholdName->text() + QStringLiteral(" household?"),
                       Buttons::YesNo, Icon::Exclamation, QStringLiteral("Delete Confirmation")) != ui::Answer::Yes)
                return;
            DeleteMember(memberKey());
            imgSave[3]->hide();
            imgSave[1]->hide();
            imgDelete[1]->hide();
            txtMemberID->setText(QStringLiteral("0"));
        }
    });
}

void EnterAddresses::lstHouseholds_Click()
{
    auto revert = [this] {
        // The move is refused: the current household's entry is chosen again.
        m_revertingList = true;
        lstHouseholds->clearSelection();
        for (int r = 0; r < lstHouseholds->count(); ++r)
            if (lstHouseholds->item(r)->data(Qt::UserRole).toInt() == householdKey())
                lstHouseholds->setCurrentRow(r);
        m_revertingList = false;
    };
    guarded("lstHouseholds_Click", [&] {
        if (householdDirty() && !SaveHousehold()) {
            revert();
            return;
        }
        if (memberDirty() && saveMember() == MemberOutcome::Refused) {
            revert();
            return;
        }
        BusyScope busy(blnBusy);
        const auto selected = lstHouseholds->selectedItems();
        if (!selected.isEmpty()) {
            txtHouseholdID->setText(QString::number(selected.first()->data(Qt::UserRole).toInt()));
            RefreshGrid();
            RefreshHousehold();
            ClearMember();
            EnableMember(true);
            imgSave[5]->show();
            imgSave[4]->show();
            MemberBack->setFrameShape(QFrame::NoFrame);
            EnableHousehold(true);
            for (int i : {0, 1, 2, 3})
                imgSave[std::size_t(i)]->hide();
            imgDelete[1]->hide();
            imgDelete[0]->show();
        } else {
            txtHouseholdID->setText(QStringLiteral("0"));
            RefreshGrid();
            ClearMember();
            ClearHousehold();
        }
    });
}

void EnterAddresses::grdMembers_Click()
{
    guarded("grdMembers_Click", [this] {
        if (householdDirty() && !SaveHousehold())
            return;
        if (memberDirty() && saveMember() == MemberOutcome::Refused)
            return;
        const int row = grdMembers->Row();
        if (row < 0) {
            txtMemberID->setText(QStringLiteral("0"));
            return;
        }
        txtMemberID->setText(grdMembers->TextMatrix(row, 0));
        SetEditMember();
        imgSave[1]->hide();
        imgSave[3]->hide();
        imgDelete[1]->show();
    });
}

// ---- field rules

void EnterAddresses::capitalise(QLineEdit *box)
{
    if (!box->text().isEmpty())
        setTextIfChanged(box, basUtilities::CapitalizeFirst(box->text()));
}

void EnterAddresses::spellOut(QLineEdit *box)
{
    if (chkSpellOutStreets->isChecked())
        setTextIfChanged(box, basAddress::SpellOutStreet(box->text()));
}

void EnterAddresses::txtSex_Validate(bool &cancel)
{
    const auto code = basHouseholds::SexCode(txtSex->text());
    if (!code) {
        MsgBox(QStringLiteral("You must enter M or F in the Sex field"), Buttons::OK, Icon::Exclamation,
               QStringLiteral("Invalid Entry"));
        cancel = true;
        return;
    }
    setTextIfChanged(txtSex, *code);
}

void EnterAddresses::cboPrefix_Validate(bool &cancel)
{
    if (cboPrefix->Text().isEmpty() || cboPrefix->ListIndex() != -1)
        return;
    cboPrefix->setListIndex(-1);
    MsgBox(QStringLiteral("You must enter a prefix from the list or press Cancel."), Buttons::OK, Icon::Exclamation,
           QStringLiteral("Invalid Prefix"));
    cancel = true;
}

void EnterAddresses::cboRelationship_Validate(bool &cancel)
{
    if (cboRelationship->Text().isEmpty() || cboRelationship->ListIndex() != -1)
        return;
    MsgBox(QStringLiteral("You must enter a Relationship from the list or press Cancel"), Buttons::OK,
           Icon::Exclamation, QStringLiteral("Invalid Relationship"));
    cancel = true;
}

void EnterAddresses::cboCity_Validate(bool &cancel)
{
    const QString typed = cboCity->Text();
    if (typed.isEmpty() || cboCity->ListIndex() != -1)
        return;
    if (MsgBox(typed + QStringLiteral(" is not in the list.\r\nWould you like to add it?"), Buttons::YesNo,
               Icon::Information, QStringLiteral("New City")) != ui::Answer::Yes) {
        cancel = true;
        return;
    }
    const bool ok = guarded("cboCity_Validate", [&] {
        const QString defaultState = basSystemDefaults::GetMostCommonState();
        QString city = typed;
        if (city.left(1).toUpper() != city.left(1) &&
            MsgBox(city + QStringLiteral(" is not capitalized. Would you like the first letter changed to a capital?"),
                   Buttons::YesNo, Icon::Exclamation) == ui::Answer::Yes)
            city = basUtilities::CapitalizeFirst(city);
        // The input box answers Cancel with the empty text: either abandons the new city.
        QString state;
        for (;;) {
            state = ui::InputBox(QStringLiteral("What state is ") + typed + QStringLiteral(" in?"),
                                 QStringLiteral("Enter State"), defaultState);
            if (state.isEmpty()) {
                cancel = true;
                return;
            }
            if (state.size() == 2)
                break;
            MsgBox(QStringLiteral("You must enter a two letter abbreviation for ") + typed + QStringLiteral("'s state"),
                   Buttons::OK, Icon::Exclamation, QStringLiteral("Invalid State"));
        }
        state = state.toUpper();
        QString zip;
        for (;;) {
            zip = ui::InputBox(QStringLiteral("What is ") + typed + QStringLiteral("'s zip?"),
                               QStringLiteral("Enter Zip"));
            if (zip.isEmpty()) {
                cancel = true;
                return;
            }
            const auto problem = basHouseholds::CheckZipAnswer(zip);
            if (problem == basHouseholds::ZipProblem::None)
                break;
            MsgBox(problem == basHouseholds::ZipProblem::NotNumeric
                       ? QStringLiteral("You can only enter a numeric number for ") + typed + QStringLiteral("'s zip")
                       : QStringLiteral("You can only enter a 5 digit or a 10 digit (zip + 4) zip code"),
                   Buttons::OK, Icon::Exclamation, QStringLiteral("Invalid Zip"));
        }
        basHouseholds::AddCityStateZip(city, state, zip);
        RefreshcboCity();
        cboCity->setListIndex(basUtilities::FindInList(this, QStringLiteral("cboCity"), city, true));
        txtState->setText(state);
        RefreshcboZip();
    });
    if (!ok)
        cancel = true;
}

void EnterAddresses::cboZip_Validate(bool &cancel)
{
    const QString zip = cboZip->Text();
    if (zip.isEmpty() || cboZip->ListIndex() != -1)
        return;
    const auto problem = basHouseholds::CheckZipBox(zip);
    if (problem == basHouseholds::ZipProblem::WrongLength) {
        MsgBox(QStringLiteral("You can only enter a 5 digit or a 10 digit (zip + 4) zip code"), Buttons::OK,
               Icon::Exclamation, QStringLiteral("Invalid Zip"));
        cancel = true;
        return;
    }
    if (problem == basHouseholds::ZipProblem::NotNumeric) {
        MsgBox(QStringLiteral("You can only enter a numeric number for ") + cboCity->Text() + QStringLiteral("'s zip"),
               Buttons::OK, Icon::Exclamation, QStringLiteral("Invalid Zip"));
        cancel = true;
        return;
    }
    const bool ok = guarded("cboZip_Validate", [&] {
        const QString city = cboCity->Text();
        if (basHouseholds::ZipKnown(city, zip))
            return;
        if (MsgBox(QStringLiteral("Zip code ") + zip + QStringLiteral(" for ") + city +
                       QStringLiteral(" is not in the list.\r\nWould you like to add it?"),
                   Buttons::YesNo, Icon::Information, QStringLiteral("New City")) != ui::Answer::Yes) {
            cancel = true;
            return;
        }
        basHouseholds::AddCityStateZip(city, txtState->text(), zip);
        cboZip->AddItem(zip);
        cboZip->setListIndex(cboZip->ListCount() - 1);
    });
    if (!ok)
        cancel = true;
}

void EnterAddresses::txtPhone_LostFocus()
{
    if (householdDirty() && !m_refusing)
        guarded("txtPhone_LostFocus", [this] { SaveHousehold(); });
}

void EnterAddresses::cboRelationship_LostFocus()
{
    if (!memberDirty() || m_refusing)
        return;
    guarded("cboRelationship_LostFocus", [this] {
        if (SaveMember()) {
            // Emptying the fields for the next member is no edit of it.
            BusyScope busy(blnBusy);
            ClearMember();
            imgSave[1]->hide();
            imgSave[3]->hide();
            cboPrefix->setFocus(Qt::OtherFocusReason);
        }
    });
}

void EnterAddresses::cboCity_LostFocus()
{
    // Only a changed city brings its ZIP list and state; a city only passed through keeps them.
    if (cboCity->Text() != m_cityOnEntry)
        guarded("cboCity_LostFocus", [this] {
            RefreshcboZip();
            UpdateState();
        });
}
