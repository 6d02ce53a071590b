/*
 * Runs the screen for managing mail lists: a chooser of the stored lists, boxes for the chosen
 * list's name, owner and description, and two trees. People are added to the list from TreeView1
 * and taken off it from TreeView2. The constructor builds and wires the controls, Form_Load fills
 * the drop-downs and the record, and showEvent rebuilds the trees unless the list, the filter and
 * the store state still match what they were built from. The hidden txtMaillistID holds the
 * current list's key, and 0 stands for a new list not yet stored. Drag and drop between the trees
 * goes through basGlobal::DragSourceTree and PendingDropAction, and the zero-interval tmrAdd runs
 * the pending action after the drop handler returns.
 */
#include "guests/MailLists.h"

#include "guests/ListTree.h"
#include "guests/basMailLists.h"
#include "platform/db/Error.h"
#include "platform/ui/ChooserFit.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "shell/NavigationBar.h"
#include "shell/TipsBox.h"
#include "shell/basFormColors.h"
#include "shell/basHelp.h"
#include "shell/basNavigation.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

namespace
{
// The form's design size, in the units place() takes; kWidth also becomes the navigation bar's
// formWidth.
constexpr int kWidth = 12045;
constexpr int kHeight = 8715;
// Joins the lines of every message box text on this screen.
const QString kCrLf = QStringLiteral("\r\n");

// Parallel to kSaveTips and indexed like imgSave: 0 Save, 1 Cancel, 2 Add New List, 3 Add All, 4
// Remove All. imgSaveDown builds each file name from these, so index 2 pressed loads
// "btnAddNewList_Over.gif".
const char *const kSaveNames[5] = {"btnsave", "btnCancel", "btnAddNewList", "btnAddALL", "btnRemoveALL"};
const char *const kSaveTips[5] = {"cmdSaveMailList", "cmdCancelMailList", "cmdAddList", "AddAll", "RemoveAll"};

// Creates a caption parented to the form and leaves placing it to the caller.
QLabel *label(ui::Form *f, const QString &text, const char *name)
{
    auto *l = new QLabel(text, f);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A placed panel. Its background is filled so that the back colour Form_Load gives it paints.
QFrame *shape(ui::Form *f, const char *name, int left, int top, int width, int height)
{
    auto *s = f->place(new QFrame(f), left, top, width, height);
    s->setObjectName(QString::fromLatin1(name));
    s->setAutoFillBackground(true);
    return s;
}

// Applies each colour only when its text parses, so an unreadable colour text leaves that colour
// as it was.
void setColors(QWidget *w, const QString &fore, const QString &back)
{
    if (auto c = ui::colorFromText(fore))
        ui::setForeColor(w, *c);
    if (auto c = ui::colorFromText(back))
        ui::setBackColor(w, *c);
}

void setBold(QLabel *l, bool bold)
{
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
}
} // namespace

MailLists::MailLists() : ui::Form(QStringLiteral("MailLists"))
{
    setDesignSize(kWidth, kHeight);

    imgBackGround0 = place(new ui::Picture(this), 0, 0, 12015, 8715);
    imgBackGround0->setObjectName(QStringLiteral("imgBackGround0"));
    // The panels stand behind the controls, so they come first.
    HouseHoldBack = shape(this, "HouseHoldBack", 5355, 195, 3795, 2235);
    Shape4 = shape(this, "Shape4", 615, 1020, 3540, 1380);
    Shape1 = shape(this, "Shape1", 4080, 2385, 1275, 1380);
    Shape2 = shape(this, "Shape2", 4095, 6705, 1275, 1380);

    imgLogo = place(new ui::Picture(this), 9315, 540, 2460, 795);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));

    // The help button takes no focus, so clicking it does not run the focus guard's exit handlers
    // on the box being edited.
    Command2 = place(new QPushButton(this), 11565, 225, 300, 300);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setIcon(QApplication::style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
    Command2->setToolTip(QStringLiteral("Press to view Help"));
    Command2->setFocusPolicy(Qt::NoFocus);

    Label9 = place(label(this, QStringLiteral("Add/Edit Mail List"), "Label9"), 5685, 345, 2200, 285);
    // The captions fill the gap between the list chooser's panel and the record's, so their
    // backs never stand over the left panel.
    lblListName = place(label(this, QStringLiteral("List Name"), "lblListName"), 4155, 675, 1200, 285);
    lblOwner = place(label(this, QStringLiteral("Owner"), "lblOwner"), 4155, 1005, 1200, 285);
    lblDescription = place(label(this, QStringLiteral("Description"), "lblDescription"), 4155, 1395, 1200, 285);
    for (QLabel *l : {lblListName, lblOwner, lblDescription})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    txtListName = place(new QLineEdit(this), 5685, 735, 3390, 360);
    txtOwner = place(new QLineEdit(this), 5685, 1035, 3390, 360);
    txtDescription = place(new QLineEdit(this), 5685, 1350, 3390, 360);
    txtListName->setObjectName(QStringLiteral("txtListName"));
    txtOwner->setObjectName(QStringLiteral("txtOwner"));
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    // The lengths cap what SaveList receives: 26 characters for name and owner, 255 for the
    // description.
    txtListName->setMaxLength(26);
    txtOwner->setMaxLength(26);
    txtDescription->setMaxLength(255);
    // Never shown. listKey() parses this text, and "0" marks a list that is new and not stored.
    txtMaillistID = new QLineEdit(QStringLiteral("0"), this);
    txtMaillistID->setObjectName(QStringLiteral("txtMaillistID"));
    txtMaillistID->setVisible(false);

    // The delete picture does not swap by itself; the MouseDown and MouseUp handlers below swap it
    // through SetDeleteImage.
    auto *del = place(new ui::PictureButton(this), 7950, 255, 1110, 450);
    del->setObjectName(basNavigation::ControlName("imgDelete", 0));
    del->setAutoSwap(false);
    imgDelete[0] = del;
    // One row of left, top, width and height per save-picture index, in the same order as
    // kSaveNames.
    const int saveRect[5][4] = {{6855, 1830, 1110, 450},
                                {7995, 1830, 1110, 450},
                                {5430, 1770, 1200, 600},
                                {4140, 2430, 1200, 600},
                                {4140, 6765, 1200, 600}};
    for (int i = 0; i < 5; ++i) {
        auto *b = place(new ui::PictureButton(this), saveRect[i][0], saveRect[i][1], saveRect[i][2], saveRect[i][3]);
        b->setObjectName(basNavigation::ControlName("imgSave", i));
        b->setAutoSwap(false);
        imgSave[i] = b;
    }

    lblMailLists = place(label(this, QStringLiteral("Select List"), "lblMailLists"), 690, 1155, 2000, 285);
    cboMailLists = place(new QComboBox(this), 660, 1440, 3390, 480);
    cboMailLists->setObjectName(QStringLiteral("cboMailLists"));
    cboMailLists->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 13.5));
    ui::fitToLongestRow(cboMailLists);
    Label2 = place(label(this, QStringLiteral("Filter List"), "Label2"), 660, 2040, 1600, 285);
    cboABC = place(new ui::DropDown(this), 2340, 1995, 1725, 330);
    cboABC->setObjectName(QStringLiteral("cboABC"));

    TreeView1 = place(new ListTree(this), 600, 2400, 3510, 5685);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView2 = place(new ListTree(this), 5355, 2430, 3780, 5640);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));

    Frame1 = place(new QGroupBox(this), 4125, 3075, 1200, 690);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2 = place(new QGroupBox(this), 4140, 7425, 1200, 690);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // Index 0 of each pair is Expand and index 1 is Collapse. Option3 sits in Frame1 and Option2
    // in Frame2.
    for (int i = 0; i < 2; ++i) {
        const QString text = i == 0 ? QStringLiteral("Expand") : QStringLiteral("Collapse");
        Option3[i] = new QRadioButton(text, Frame1);
        Option3[i]->setObjectName(basNavigation::ControlName("Option3", i));
        Option3[i]->setGeometry(ui::twipsRect(60, 60 + i * 300, 1110, 285));
        Option3[i]->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 8.25));
        Option2[i] = new QRadioButton(text, Frame2);
        Option2[i]->setObjectName(basNavigation::ControlName("Option2", i));
        Option2[i]->setGeometry(ui::twipsRect(60, 60 + i * 300, 1110, 285));
        Option2[i]->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 8.25));
    }
    // Collapse starts checked in both pairs. This is set before the toggled connections exist, so
    // no expand or collapse call runs yet.
    Option3[1]->setChecked(true);
    Option2[1]->setChecked(true);

    lblCountEnvelopes = place(label(this, QString(), "lblCountEnvelopes"), 615, 8130, 8520, 255);
    lblCountEnvelopes->setAlignment(Qt::AlignCenter);

    NavigationBar::Layout layout;
    layout.buttonsLeft = 9240;
    layout.buttonsTop = 4515;
    layout.pitch = 787;
    layout.tipsLeft = 9435;
    layout.tipsTop = 1605;
    layout.tipsWidth = 2160;
    layout.tipsHeight = 2625;
    layout.captionButtons = false;
    layout.formWidth = kWidth;
    bar = new NavigationBar(this, layout);
    bar->attachBackground(imgBackGround0);
    txtTips = bar->txtTips;
    txtTips->setObjectName(QStringLiteral("txtTips"));
    txtTips->setText(QStringLiteral("This is a test"));

    // A single shot with no delay fires once control returns to the event loop, after the drop
    // handler has finished.
    tmrAdd = new QTimer(this);
    tmrAdd->setSingleShot(true);
    tmrAdd->setInterval(0);

    // Wiring.
    connect(Command2, &QPushButton::clicked, this, [this] { basHelp::ShowFormHelp(name()); });
    connect(imgBackGround0, &ui::Picture::MouseMove, this,
            [this](int, int, int, int) { basNavigation::ShowTip(this, QStringLiteral("EnterAddressesBackGround")); });
    connect(del, &ui::Picture::Click, this, &MailLists::imgDelete_Click);
    connect(del, &ui::Picture::MouseDown, this,
            [this](int, int, int, int) { basNavigation::SetDeleteImage(true, this, 0); });
    connect(del, &ui::Picture::MouseUp, this,
            [this](int, int, int, int) { basNavigation::SetDeleteImage(false, this, 0); });
    connect(del, &ui::Picture::MouseMove, this,
            [this](int, int, int, int) { basNavigation::ShowTip(this, QStringLiteral("cmdDeleteMailList")); });
    for (int i = 0; i < 5; ++i) {
        ui::PictureButton *b = imgSave[i];
        connect(b, &ui::Picture::Click, this, [this, i] { imgSave_Click(i); });
        connect(b, &ui::Picture::MouseDown, this, [this, i](int, int, int, int) { imgSaveDown(true, i); });
        connect(b, &ui::Picture::MouseUp, this, [this, i](int, int, int, int) { imgSaveDown(false, i); });
        connect(b, &ui::Picture::MouseMove, this, [this, i](int, int, int, int) {
            basNavigation::ShowTip(this, QString::fromLatin1(kSaveTips[i]));
        });
    }

    // activated fires only on the user's choice, so the many setCurrentIndex calls on this screen
    // never reach listChosen.
    connect(cboMailLists, &QComboBox::activated, this, [this](int) { listChosen(); });
    // Skips the changes made by RefreshcboABC and chooseFilter, and any change that leaves no row
    // chosen. It rebuilds the trees only when the chosen group differs from the one they were
    // built with.
    connect(cboABC, &ui::DropDown::Change, this, [this] {
        if (m_fillingFilter || cboABC->ListIndex() < 0)
            return;
        // A group typed in other letters ("st") shows as the group it filters by.
        if (cboABC->Text() != cboABC->ColumnText(cboABC->ListIndex(), 0))
            chooseFilter(cboABC->ListIndex());
        if (cboABC->ListIndex() == m_builtFilter)
            return;
        PopulateTrees();
    });

    auto &guard = focusGuard();
    // Of the three handlers, the second paints the box in the enter colours and shows its tip, and
    // the third restores the exit colours.
    guard.watch(cboMailLists, {{},
                               [this] {
                                   basNavigation::ShowTip(this, QStringLiteral("cboMailList"));
                                   setColors(cboMailLists, basGlobal::EnterForeColor, basGlobal::EnterBackColor);
                               },
                               [this] {
                                   setColors(cboMailLists, basGlobal::ExitForeColor, basGlobal::ExitBackColor);
                               }});
    // When this handler runs with no filter row chosen, it falls back to the first group and
    // rebuilds the trees for it.
    guard.watch(cboABC, {[this](bool &) {
                             if (cboABC->ListIndex() >= 0)
                                 return;
                             chooseFilter(0);
                             PopulateTrees();
                         },
                         {},
                         {}});
    recordBoxFocus(txtListName, lblListName, QStringLiteral("MailListName"));
    recordBoxFocus(txtOwner, lblOwner, QStringLiteral("MailListOwner"));
    recordBoxFocus(txtDescription, lblDescription, QStringLiteral("MailListDescription"));
    // An edit of the record shows the Save picture.
    for (QLineEdit *box : {txtListName, txtOwner, txtDescription})
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!imgSave[0]->isVisible())
                imgSave[0]->setVisible(true);
        });

    // The handlers cross over: Option2 drives TreeView1 and Option3 drives TreeView2. Only the
    // button that becomes checked acts.
    for (int i = 0; i < 2; ++i) {
        connect(Option2[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                ExpandTree1(i == 0);
        });
        connect(Option3[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                ExpandTree2(i == 0);
        });
    }

    // Records the tree a drag starts from; the DragDrop handlers read it to tell an add from a
    // remove.
    connect(TreeView1, &ui::TreeView::MouseDown, this,
            [](int, int, int, int) { basGlobal::DragSourceTree = QStringLiteral("TreeView1"); });
    connect(TreeView2, &ui::TreeView::MouseDown, this,
            [](int, int, int, int) { basGlobal::DragSourceTree = QStringLiteral("TreeView2"); });
    connect(TreeView1, &ui::TreeView::MouseMove, this,
            [this](int, int, int, int) { basNavigation::ShowTip(this, QStringLiteral("MasterTreeview")); });
    connect(TreeView2, &ui::TreeView::MouseMove, this,
            [this](int, int, int, int) { basNavigation::ShowTip(this, QStringLiteral("ListTreeview")); });
    // Double-click asks before acting, while a drop calls the same methods quietly through
    // tmrAdd_Timer.
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { AddToList(false); });
    connect(TreeView2, &QTreeWidget::itemDoubleClicked, this, [this] { RemoveFromList(false); });
    // A drop only records what to do; the action runs once the drag has returned.
    connect(TreeView2, &ui::TreeView::DragDrop, this, [this](ui::TreeView *) {
        basGlobal::PendingDropAction = basGlobal::DragSourceTree == QLatin1String("TreeView1")
                                           ? QStringLiteral("DropADD")
                                           : QStringLiteral("Done");
        tmrAdd->start();
    });
    connect(TreeView1, &ui::TreeView::DragDrop, this, [this](ui::TreeView *) {
        basGlobal::PendingDropAction = basGlobal::DragSourceTree == QLatin1String("TreeView2")
                                           ? QStringLiteral("DropRemove")
                                           : QStringLiteral("Done");
        tmrAdd->start();
    });
    connect(tmrAdd, &QTimer::timeout, this, &MailLists::tmrAdd_Timer);
}

void MailLists::Form_Load()
{
    // The four panels take the light colour after the form colours are set; a light colour that
    // does not parse leaves them as they were.
    basFormColors::SetFormColors(this);
    for (QFrame *s : {HouseHoldBack, Shape4, Shape1, Shape2})
        if (auto c = ui::colorFromText(basGlobal::LightColor))
            ui::setBackColor(s, *c);
    loadPictures();
    RefreshcboABC();
    RefreshcboMailList();
    // An empty chooser stays without a row. currentData is then invalid, toInt gives 0, and the
    // screen opens on a new list.
    if (cboMailLists->count() > 0)
        cboMailLists->setCurrentIndex(0);
    txtMaillistID->setText(QString::number(cboMailLists->currentData().toInt()));
    // Sets the filter to its first group without triggering the Change handler's rebuild.
    chooseFilter(0);
    LoadFields();
    // Every showing rebuilds the trees, so a hidden load (the start-up's) leaves them to it.
    if (isVisible())
        PopulateTrees();
    setWindowTitle(basGlobal::AppTitle + QStringLiteral(" - Manage Mail Lists"));
    centreOnScreen();
}

// Shows all five save pictures and the delete picture unpressed, then reads the tree pictures once
// and gives both trees the same set.
void MailLists::loadPictures()
{
    for (int i = 0; i < 5; ++i)
        imgSaveDown(false, i);
    basNavigation::SetDeleteImage(false, this, 0);
    const ListTree::Pictures pictures = ListTree::ReadPictures();
    TreeView1->setPictures(pictures);
    TreeView2->setPictures(pictures);
}

// Skips the rebuild only when m_builtFrom is set and the list key, the filter row and the store
// state all equal those recorded for the trees. It then collapses both trees and checks their
// Collapse options, as a rebuild would leave them. A store error while checking falls through to
// the full rebuild.
void MailLists::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    // Households and members entered elsewhere meanwhile show. When nothing was written since
    // the trees were built for this list and filter, building them again would show the same
    // nodes: they only stand as a rebuild leaves them.
    try {
        if (m_builtFrom && m_builtList == listKey() && m_builtFilter == cboABC->ListIndex() &&
            *m_builtFrom == basMailLists::CurrentStoreState()) {
            collapseAsRebuilt(TreeView1, Option2[1]);
            collapseAsRebuilt(TreeView2, Option3[1]);
            return;
        }
    } catch (const db::Error &) {
    }
    PopulateTrees();
}

// The window never closes itself. Closing navigates away instead, except while the form is being
// unloaded.
void MailLists::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (!isUnloading())
        basNavigation::NavigateTo(this, 4);
}

// Compares the three boxes with the stored record, or with a default record when the key is 0 or
// the store has none. It returns nothing when they match, otherwise the stored name, or an empty
// string when no record is stored. LoadList's db::Error reaches the caller.
std::optional<QString> MailLists::unsavedRecord() const
{
    std::optional<basMailLists::ListRecord> stored;
    if (listKey() != 0)
        stored = basMailLists::LoadList(listKey());
    const basMailLists::ListRecord was = stored.value_or(basMailLists::ListRecord{});
    if (txtListName->text() == was.name && txtOwner->text() == was.owner &&
        txtDescription->text() == was.description)
        return std::nullopt;
    return stored ? was.name : QString();
}

// Returns true when leaving may go on and false to stay. A failed read of the stored record keeps
// the user here after reporting it.
bool MailLists::keepPending()
{
    // The record is saved and cancelled by its own pictures: one typed and not saved is asked
    // about whenever the screen is left, never lost unseen.
    std::optional<QString> storedName;
    try {
        storedName = unsavedRecord();
    } catch (const db::Error &e) {
        storeFailed("LoadFields", e);
        return false;
    }
    if (!storedName)
        return true;
    const QString typed = txtListName->text().trimmed();
    // The same question whether the user leaves the screen or only this list for another.
    const bool screen = wayOn() == WayOn::LeaveScreen;
    const QString leaving = screen ? QStringLiteral("this screen") : QStringLiteral("this list");
    QString text;
    // A stored list is named by its stored name, and a new one by what is typed, or not named at
    // all when its name box is blank.
    if (!storedName->isEmpty())
        text = QStringLiteral("The changes to the mail list \"%1\" are not saved.").arg(*storedName) + kCrLf +
               kCrLf + QStringLiteral("Save them before leaving %1?").arg(leaving) + kCrLf +
               QStringLiteral("Yes saves them, No discards them, Cancel stays here.");
    else
        text = (typed.isEmpty() ? QStringLiteral("The new mail list is not saved.")
                                : QStringLiteral("The new mail list \"%1\" is not saved.").arg(typed)) +
               kCrLf + kCrLf + QStringLiteral("Save it before leaving %1?").arg(leaving) + kCrLf +
               QStringLiteral("Yes saves it, No discards it, Cancel stays here.");
    switch (ui::MsgBox(text, ui::Buttons::YesNoCancel, ui::Icon::Question, QStringLiteral("Unsaved Mail List"),
                       ui::Answer::Yes)) {
    case ui::Answer::Yes:
        // A save the list's own checks refused (they said why) keeps the user here. Left for
        // another list, the saved one is not shown first.
        if (!saveRecord(screen))
            return false;
        basGlobal::ListsChangedFlag = QStringLiteral("Changed");
        return true;
    case ui::Answer::No:
        // Left for another list, that list's load replaces the typing.
        if (screen)
            imgSave_Click(1);
        else
            imgSave[0]->setVisible(false);
        return true;
    default:
        return false;
    }
}

// Choosing the list already shown reloads it only when nothing typed differs from the store. Typed
// changes are kept, and only the filter and trees are reset. A store error counts as no change.
void MailLists::listChosen()
{
    const std::int32_t chosen = cboMailLists->currentData().toInt();
    if (chosen == listKey()) {
        // The list on the screen chosen again: what is typed in its boxes stays.
        bool edited = false;
        try {
            edited = unsavedRecord().has_value();
        } catch (const db::Error &) {
        }
        if (!edited) {
            cboMaillists_Click();
            return;
        }
        chooseFilter(0);
        PopulateTrees();
        return;
    }
    // When the user stays, or the chosen list is gone after a save refilled the chooser, the
    // chooser goes back to the list being edited.
    if (!leaveEditing(WayOn::OtherRecord)) {
        showRecordInChooser();
        return;
    }
    // A save on the way may have filled the chooser again.
    const int item = cboMailLists->findData(chosen);
    if (item < 0) {
        showRecordInChooser();
        return;
    }
    cboMailLists->setCurrentIndex(item);
    cboMaillists_Click();
}

void MailLists::showRecordInChooser()
{
    // A new list (key 0) shows no row; a stored key missing from the chooser also gives -1 from
    // findData.
    cboMailLists->setCurrentIndex(listKey() == 0 ? -1 : cboMailLists->findData(listKey()));
}

std::int32_t MailLists::listKey() const
{
    // Text that does not parse gives 0, the same as a new list.
    return txtMaillistID->text().toInt();
}

void MailLists::showFailure(const basMailLists::Failure &failure)
{
    // Shows "error :" then the number, two spaces and the description.
    ui::MsgBox(QStringLiteral("error :") + failure.number + QStringLiteral("  ") + failure.description);
}

// Counts each store failure in m_failures, logs it under the routine and form names, and then
// shows it.
void MailLists::storeFailed(const char *routine, const QString &number, const QString &description)
{
    ++m_failures;
    basErrors::LogError(QString::fromLatin1(routine), name(), number, description, QStringLiteral("XXX"));
    showFailure({number, description});
}

void MailLists::storeFailed(const char *routine, const db::Error &e)
{
    storeFailed(routine, QString::number(e.number()), e.message());
}

// ---------------------------------------------------------------- drop-downs and record

void MailLists::RefreshcboABC()
{
    // The flag makes the Change handler ignore the clear, the adds and the move to the first
    // group.
    m_fillingFilter = true;
    cboABC->Clear();
    for (const QString &group : basMailLists::FilterGroups())
        cboABC->AddItem(group);
    cboABC->setListIndex(0);
    m_fillingFilter = false;
}

// Moves the filter without rebuilding the trees; each caller rebuilds them itself when needed.
void MailLists::chooseFilter(int index)
{
    m_fillingFilter = true;
    cboABC->setListIndex(index);
    m_fillingFilter = false;
}

void MailLists::RefreshcboMailList()
{
    // On a store error, the chooser keeps whatever rows were added before it failed. Each row
    // carries the list's id as its data.
    cboMailLists->clear();
    try {
        for (const basMailLists::ListItem &item : basMailLists::MailListNames())
            cboMailLists->addItem(item.name, item.id);
    } catch (const db::Error &e) {
        storeFailed("RefreshcboMailList", e);
    }
}

// Takes the key from the chooser's row (0 when no row is chosen), then resets the filter, rebuilds
// the trees and finally loads the boxes.
void MailLists::cboMaillists_Click()
{
    txtMaillistID->setText(QString::number(cboMailLists->currentData().toInt()));
    chooseFilter(0);
    PopulateTrees();
    LoadFields();
}

void MailLists::LoadFields()
{
    // Reads from the chooser's current row, not from listKey(). With no row, or after a store
    // error, all three boxes are cleared.
    std::optional<basMailLists::ListRecord> record;
    try {
        if (cboMailLists->currentIndex() >= 0)
            record = basMailLists::LoadList(cboMailLists->currentData().toInt());
    } catch (const db::Error &e) {
        storeFailed("LoadFields", e);
    }
    txtListName->setText(record ? record->name : QString());
    txtDescription->setText(record ? record->description : QString());
    txtOwner->setText(record ? record->owner : QString());
    // A box scrolls to its caret at the end; a record is read from its start.
    for (QLineEdit *box : {txtListName, txtOwner, txtDescription})
        box->setCursorPosition(0);
}

// Entering a record box bolds its caption, paints the box in the enter colours and shows tipKey.
// Leaving undoes the bold and the colours.
void MailLists::recordBoxFocus(QLineEdit *box, QLabel *l, const QString &tipKey)
{
    focusGuard().watch(box, {{},
                             [this, box, l, tipKey] {
                                 basNavigation::ShowTip(this, tipKey);
                                 setBold(l, true);
                                 setColors(box, basGlobal::EnterForeColor, basGlobal::EnterBackColor);
                             },
                             [box, l] {
                                 setBold(l, false);
                                 setColors(box, basGlobal::ExitForeColor, basGlobal::ExitBackColor);
                             }});
}

void MailLists::imgSaveDown(bool blnDown, int intIndex)
{
    // Indexes outside 0 to 4 are ignored, matching the five entries of kSaveNames and imgSave.
    if (intIndex < 0 || intIndex > 4)
        return;
    const QString file = QString::fromLatin1(kSaveNames[intIndex]) +
                         (blnDown ? QStringLiteral("_Over") : QString()) + QStringLiteral(".gif");
    imgSave[intIndex]->LoadPicture(basUtilities::AppFile(file));
}

// ---------------------------------------------------------------- list record actions

void MailLists::imgSave_Click(int index)
{
    switch (index) {
    // Save: the flag is set and focus returns to the chooser once SaveMailList returns.
    case 0:
        SaveMailList();
        cboMailLists->setFocus();
        basGlobal::ListsChangedFlag = QStringLiteral("Changed");
        return;
    case 1:
        // Cancel hides Save. A stored list reloads its boxes only. A new list first gets back the
        // row chosen before it (or row 0), then loads that list fully.
        imgSave[0]->setVisible(false);
        if (listKey() != 0) {
            LoadFields();
        } else {
            if (cboMailLists->currentIndex() < 0)
                cboMailLists->setCurrentIndex(m_listBeforeNew >= 0 ? m_listBeforeNew : 0);
            cboMaillists_Click();
        }
        return;
    case 2:
        // Add New List: the user may stay if edits are pending.
        if (!leaveEditing(WayOn::NewRecord))
            return;
        txtDescription->clear();
        txtListName->clear();
        txtOwner->clear();
        txtMaillistID->setText(QStringLiteral("0"));
        // A new list is none of the stored ones and holds nobody yet; Cancel brings back the
        // list chosen before.
        if (cboMailLists->currentIndex() >= 0)
            m_listBeforeNew = cboMailLists->currentIndex();
        cboMailLists->setCurrentIndex(-1);
        lblCountEnvelopes->setText(QStringLiteral("0 envelopes in this list."));
        PopulateTrees();
        txtListName->setFocus();
        // Hidden last, because clearing the boxes fired textChanged and showed Save again.
        imgSave[0]->setVisible(false);
        return;
    case 3:
    case 4: {
        // Add All (3) and Remove All (4) are refused for the system list and for a list with no
        // key yet. A store error is reported, but the trees are still rebuilt and the list is
        // still marked changed.
        if (refuseSystemList(false))
            return;
        const std::int32_t list = listKey();
        // A list not stored yet can hold nobody: the user is told what to do first.
        if (list == 0) {
            ui::MsgBox(QStringLiteral("This new list is not saved yet, so nobody can be put on it or taken off it.") +
                           kCrLf + QStringLiteral("Type its name and press Save first, then press ") +
                           (index == 3 ? QStringLiteral("Add All again.") : QStringLiteral("Remove All again.")),
                       ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("List not saved"));
            return;
        }
        try {
            index == 3 ? basMailLists::AddAll(list) : basMailLists::RemoveAll(list);
        } catch (const db::Error &e) {
            storeFailed(index == 3 ? "AddAll" : "RemoveAll", e);
        }
        PopulateTrees();
        setChanged(list);
        return;
    }
    default:
        return;
    }
}

// Save with choosing: after a successful save the saved list is fully reloaded.
void MailLists::SaveMailList()
{
    saveRecord(true);
}

// Returns false when the name is empty, is held by another list, or the store fails, so
// keepPending keeps the user here. On success the returned key replaces txtMaillistID's, which
// turns a new list (key 0) into a stored one, and the refilled chooser selects it, or row 0 if it
// is missing.
bool MailLists::saveRecord(bool choose)
{
    if (basMailLists::IsEmptyListName(txtListName->text())) {
        ui::MsgBox(QStringLiteral("You must enter a list name before you can save this record") + kCrLf +
                       QStringLiteral("or press the Cancel to undo the changes."),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("List name needed"));
        return false;
    }
    std::int32_t saved = 0;
    try {
        // Passing the list's own key lets its current name count as not taken.
        if (const auto taken = basMailLists::ListNameTakenBy(listKey(), txtListName->text())) {
            ui::MsgBox(QStringLiteral("There is already a list named \"") + *taken + QStringLiteral("\".") + kCrLf +
                           QStringLiteral("Give this list another name, or press the Cancel to undo the changes."),
                       ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("List name taken"));
            return false;
        }
        saved = basMailLists::SaveList(listKey(), {txtListName->text(), txtOwner->text(), txtDescription->text()});
    } catch (const db::Error &e) {
        storeFailed("SaveMailList", e);
        return false;
    }
    txtMaillistID->setText(QString::number(saved));
    RefreshcboMailList();
    const int item = cboMailLists->findData(saved);
    cboMailLists->setCurrentIndex(item >= 0 ? item : 0);
    if (choose)
        cboMaillists_Click();
    return true;
}

void MailLists::imgDelete_Click()
{
    // The system list cannot be deleted. Other lists need a confirmation whose default is No.
    if (basMailLists::IsSystemList(listKey())) {
        ui::MsgBox(QStringLiteral("You can not delete the ") + basGlobal::AppTitle + QStringLiteral(" mailing list"),
                   ui::Buttons::OK, ui::Icon::Exclamation);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to delete the ") + txtListName->text() +
                       QStringLiteral(" Maillist?"),
                   ui::Buttons::YesNo, ui::Icon::Exclamation, QStringLiteral("Delete confirmation"),
                   ui::Answer::No) != ui::Answer::Yes)
        return;
    try {
        basMailLists::DeleteList(listKey());
    } catch (const db::Error &e) {
        storeFailed("imgDelete_Click", e);
    }
    // After a delete, even a failed one, the chooser is refilled and the first list, or none, is
    // loaded.
    RefreshcboMailList();
    basGlobal::ListsChangedFlag = QStringLiteral("Changed");
    cboMailLists->setCurrentIndex(cboMailLists->count() > 0 ? 0 : -1);
    cboMaillists_Click();
    cboMailLists->setFocus();
}

// ---------------------------------------------------------------- membership

bool MailLists::refuseSystemList(bool single)
{
    // Returns true when the current list is the system list, after telling the user. single
    // chooses the wording for one person or household over the Add All and Remove All wording, and
    // moves focus to the chooser.
    if (!basMailLists::IsSystemList(listKey()))
        return false;
    if (single) {
        ui::MsgBox(QStringLiteral("This list cannot be changed. ") + kCrLf +
                       QStringLiteral("You can start a new list by pressing the 'Add New List' button") + kCrLf +
                       QStringLiteral("or select a different list."),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("System List"));
        cboMailLists->setFocus();
    } else {
        ui::MsgBox(QStringLiteral("This list cannot be changed. ") + kCrLf +
                       QStringLiteral("To start a new list press the Create New List button") + kCrLf +
                       QStringLiteral("To select a different list use the combobox under the Tips window"),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("System List"));
    }
    return true;
}

void MailLists::setChanged(std::int32_t list)
{
    // Marks the change both in the global flag and on the list in the store.
    basGlobal::ListsChangedFlag = QStringLiteral("Changed");
    try {
        basMailLists::SetChangedFlag(list);
    } catch (const db::Error &e) {
        storeFailed("SetChangedFlag", e);
    }
}

void MailLists::AddToList(bool blnQuiet)
{
    const std::int32_t list = listKey();
    if (refuseSystemList(true))
        return;
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node)
        return;
    const QString nodeKey = ui::TreeView::nodeKey(node);
    const QString text = node->text(0);
    // A key starting with 'h' is a household, and the whole household is added. Any other node is
    // a member whose household is its parent node.
    const bool household = nodeKey.startsWith(QLatin1Char('h'));
    // A quiet call, such as a drop, acts without asking.
    bool yes = blnQuiet;
    if (!blnQuiet)
        yes = household ? ui::MsgBox(QStringLiteral("Would you like to include the ") + text +
                                         QStringLiteral(" family in this list?"),
                                     ui::Buttons::YesNo, ui::Icon::None,
                                     QStringLiteral("Add entire Household")) == ui::Answer::Yes
                        : ui::MsgBox(QStringLiteral("Would you like to add ") + text + QStringLiteral(" to the list?"),
                                     ui::Buttons::YesNo, ui::Icon::None,
                                     QStringLiteral("Add ") + text + QStringLiteral(" to list")) == ui::Answer::Yes;
    if (yes) {
        // Hidden while its nodes are rebuilt, and shown again at the end on every path past the
        // node check.
        TreeView2->hide();
        const std::int32_t householdID =
            household ? ListTree::keyNumber(nodeKey) : ListTree::keyNumber(ui::TreeView::nodeKey(node->parent()));
        const std::int32_t memberID = household ? 0 : ListTree::keyNumber(nodeKey);
        // The node leaves TreeView1 only once the rows are written, so a failure shows nothing moved.
        basMailLists::Failure failure;
        std::vector<std::int32_t> changed;
        // ChangeOnList fills changed with the affected households. Only those nodes of TreeView2
        // are rebuilt, and the whole tree is rebuilt when that partial rebuild returns false or
        // the change fails.
        if (basMailLists::ChangeOnList(list, householdID, memberID, true, &changed, &failure)) {
            RemoveHouseNode(nodeKey);
            // Only the household's node of TreeView2 is built again.
            if (!rebuildHouseholds(changed, false))
                PopulateTree2();
        } else {
            showFailure(failure);
            PopulateTree2();
        }
        // The rebuilt tree stands collapsed, and its option pair says so.
        Option3[1]->setChecked(true);
    }
    setChanged(list);
    TreeView2->show();
}

bool MailLists::RemoveHouseNode(const QString &NodeKey)
{
    // Removes TreeView1's node with this key and returns the tree's result.
    return TreeView1->RemoveNode(NodeKey);
}

void MailLists::RemoveFromList(bool blnQuiet)
{
    if (refuseSystemList(true))
        return;
    const std::int32_t list = listKey();
    QTreeWidgetItem *node = TreeView2->currentItem();
    if (!node)
        return;
    const QString nodeKey = ui::TreeView::nodeKey(node);
    const QString text = node->text(0);
    basMailLists::Failure failure;
    // Starts true so a declined question shows no failure.
    bool ok = true;
    // Only the nodes of the households whose rows changed are built again; a failure
    // rebuilds both trees whole.
    auto takeOff = [&](std::int32_t householdID, std::int32_t memberID) {
        std::vector<std::int32_t> changed;
        ok = basMailLists::ChangeOnList(list, householdID, memberID, false, &changed, &failure);
        TreeView1->hide();
        TreeView2->hide();
        if (!ok || !rebuildHouseholds(changed, true))
            PopulateTrees();
        TreeView1->show();
        TreeView2->show();
    };
    if (nodeKey.startsWith(QLatin1Char('h'))) {
        // Taking a household off drops its marks, replies, notes and override texts of the list.
        if (blnQuiet || ui::MsgBox(QStringLiteral("Would you like to remove the ") + text +
                                       QStringLiteral(" family from this list?"),
                                   ui::Buttons::YesNo, ui::Icon::None, QStringLiteral("Remove entire Household"),
                                   ui::Answer::No) == ui::Answer::Yes)
            takeOff(ListTree::keyNumber(nodeKey), 0);
    } else {
        // A member node's household key comes from its parent node.
        const std::int32_t householdID = ListTree::keyNumber(ui::TreeView::nodeKey(node->parent()));
        if (blnQuiet ||
            ui::MsgBox(QStringLiteral("Would you like to remove ") + text + QStringLiteral(" from the list?"),
                       ui::Buttons::YesNo, ui::Icon::None, QStringLiteral("Remove ") + text +
                       QStringLiteral(" from list"), ui::Answer::No) == ui::Answer::Yes)
            takeOff(householdID, ListTree::keyNumber(nodeKey));
    }
    if (!ok)
        showFailure(failure);
    setChanged(list);
}

// Stops the timer, runs the recorded drop quietly, and resets the action to "Done" so a later
// timeout does nothing.
void MailLists::tmrAdd_Timer()
{
    tmrAdd->stop();
    if (basGlobal::PendingDropAction == QLatin1String("DropADD"))
        AddToList(true);
    else if (basGlobal::PendingDropAction == QLatin1String("DropRemove"))
        RemoveFromList(true);
    basGlobal::PendingDropAction = QStringLiteral("Done");
}
