#pragma once

#include "guests/basMailLists.h"
#include "platform/ui/Form.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class ListTree;
class NavigationBar;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeWidgetItem;
class TipsBox;

namespace db
{
class Error;
}

namespace basMailLists
{
struct Failure;
}

namespace ui
{
class DropDown;
class Picture;
class PictureButton;
} // namespace ui

// The mail-list manager: the chosen list's record, the guests not on it (TreeView1) and on it
// (TreeView2), a name-group filter of TreeView1, and the actions that change lists and who is
// on them. Loaded hidden at start-up and kept; each showing builds the trees afresh.
class MailLists : public ui::Form
{
    Q_OBJECT
public:
    MailLists();

    void Form_Load() override;

    void RefreshcboMailList();
    void RefreshcboABC();
    void cboMaillists_Click();
    void LoadFields();
    void PopulateTrees();
    void PopulateTree2();
    // The initials TreeView1's households must begin with: none for "ALL", three empty ones
    // (every stored name) while no group is chosen.
    std::optional<QStringList> getTreeWhere() const;
    void ExpandTree1(bool blnShow);
    void ExpandTree2(bool blnShow);
    void imgSaveDown(bool blnDown, int intIndex);

    void imgSave_Click(int index);
    void imgDelete_Click();
    void SaveMailList();
    void AddToList(bool blnQuiet);
    void RemoveFromList(bool blnQuiet);
    bool RemoveHouseNode(const QString &NodeKey);
    void tmrAdd_Timer();

    ui::Picture *imgBackGround0;
    ui::Picture *imgLogo;
    QPushButton *Command2;
    QLabel *Label9;
    QLabel *lblListName, *lblOwner, *lblDescription;
    QLineEdit *txtListName, *txtOwner, *txtDescription;
    QLineEdit *txtMaillistID;
    std::array<ui::PictureButton *, 1> imgDelete{};
    std::array<ui::PictureButton *, 5> imgSave{};
    QLabel *lblMailLists;
    QComboBox *cboMailLists;
    QLabel *Label2;
    ui::DropDown *cboABC;
    ListTree *TreeView1;
    ListTree *TreeView2;
    QGroupBox *Frame1, *Frame2;
    std::array<QRadioButton *, 2> Option3{}; // TreeView2: Expand, Collapse
    std::array<QRadioButton *, 2> Option2{}; // TreeView1: Expand, Collapse
    QLabel *lblCountEnvelopes;
    QFrame *HouseHoldBack, *Shape4, *Shape1, *Shape2;
    QTimer *tmrAdd;
    NavigationBar *bar;
    TipsBox *txtTips;

protected:
    void showEvent(QShowEvent *event) override;
    // The system's close command goes to the main menu: the screen stays loaded.
    void closeEvent(QCloseEvent *event) override;
    // The list's name, owner or description typed and not saved: the user chooses to save
    // it, discard it or stay.
    bool keepPending() override;

private:
    std::int32_t listKey() const;
    // The stored name of the list whose record differs from the boxes (empty for a new list);
    // nothing when the boxes show what is stored.
    std::optional<QString> unsavedRecord() const;
    // The user's choice in the list chooser: the list on the screen is left as a way on.
    void listChosen();
    // The chooser shows the list on the screen (none for a new one).
    void showRecordInChooser();
    // Checks and stores the record and fills the chooser again on the saved list; `choose`
    // shows it as a choice does. False when refused or failed (said).
    bool saveRecord(bool choose);
    bool refuseSystemList(bool single);
    void setChanged(std::int32_t list);
    // Logs a failure of the store under the routine and shows it once.
    void storeFailed(const char *routine, const QString &number, const QString &description);
    void storeFailed(const char *routine, const db::Error &e);
    void showFailure(const basMailLists::Failure &failure);
    void chooseFilter(int index);
    // Shows TreeView2's rows and how many envelopes and people it holds.
    void fillTree2(const std::vector<basMailLists::HouseholdRow> &households,
                   std::vector<basMailLists::MemberRow> members);
    void showCount();
    // Brings the nodes of households whose rows changed up to date as a rebuild would show
    // them, in TreeView2 and, unless only it is rebuilt, in TreeView1: only those nodes are
    // built again. False when the store failed (nothing is shown then).
    bool rebuildHouseholds(const std::vector<std::int32_t> &households, bool tree1);
    void collapseAsRebuilt(ListTree *tree, QRadioButton *collapse);
    void recordBoxFocus(QLineEdit *box, QLabel *label, const QString &tipKey);
    void loadPictures();

    int m_builtFilter = -2;
    // The file, list and filter the trees were last built from whole.
    std::optional<basMailLists::StoreState> m_builtFrom;
    std::int32_t m_builtList = -1;
    int m_failures = 0; // failures of the store shown
    int m_listBeforeNew = -1; // the drop-down's list while a new one is entered
    bool m_fillingFilter = false;
};
