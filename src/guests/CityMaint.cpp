/*
 * Runs the city look-up editor: a grid of city, state and zip rows read through basCityMaint,
 * three boxes that show the selected row, and buttons to add, save, cancel, delete and close.
 * FillGrid rebuilds m_rowids in grid order on every fill, and selectedRow turns the grid's
 * selection into a stored row through it. The hidden chkAddNew marks the boxes as holding a new
 * city rather than the selected one. Before the row changes, a new record starts or the screen
 * closes, keepPending compares the boxes with the stored row and asks whether to save, and m_saves
 * lets mayLeaveRow tell whether that refilled the grid.
 */
#include "guests/CityMaint.h"

#include "guests/basCityMaint.h"
#include "platform/db/Error.h"
#include "platform/ui/CaptionButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/ScreenManager.h"
#include "platform/ui/TextFit.h"
#include "shell/NavigationBar.h"
#include "shell/basFormColors.h"
#include "shell/basHelp.h"
#include "shell/basNavigation.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace
{
// The window's design size, in the same units as every place() position and column width below.
constexpr int kWidth = 7350;
constexpr int kHeight = 6780;
const QString kCrLf = QStringLiteral("\r\n");

// A colour text that does not parse leaves that colour of the widget as it was.
void setColors(QWidget *w, const QString &fore, const QString &back)
{
    if (auto c = ui::colorFromText(fore))
        ui::setForeColor(w, *c);
    if (auto c = ui::colorFromText(back))
        ui::setBackColor(w, *c);
}

// Small buttons get an 8.25 bold font instead of the form's 9.75.
QPushButton *button(ui::Form *f, const char *name, const QString &text, int left, int top, int width, int height,
                    bool small)
{
    auto *b = f->place(new QPushButton(text, f), left, top, width, height);
    b->setObjectName(QString::fromLatin1(name));
    if (small)
        b->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    return b;
}
} // namespace

CityMaint::CityMaint() : ui::Form(QStringLiteral("CityMaint"))
{
    setDesignSize(kWidth, kHeight);
    setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 9.75, true));

    imgBackGround0 = place(new ui::Picture(this), 0, 0, kWidth, kHeight);
    imgBackGround0->setObjectName(QStringLiteral("imgBackGround0"));
    // The panel reaches a little right of its designed edge, over the whole of the rings the
    // background draws at its upper right.
    HouseHoldBack = place(new QFrame(this), 585, 1005, 6375, 5475);
    HouseHoldBack->setObjectName(QStringLiteral("HouseHoldBack"));
    HouseHoldBack->setAutoFillBackground(true);
    ui::setTag(HouseHoldBack, QStringLiteral("fLight"));

    // Along the top, inside the frame the background draws round the window.
    cmdClose = button(this, "cmdClose", QStringLiteral("&Close"), 5850, 210, 915, 330, false);
    Command2 = place(new ui::CaptionButton(this), 6840, 210, 300, 300);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setIcon(QApplication::style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
    imgLogo = place(new ui::Picture(this), 150, 195, 2460, 795);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));

    Label9 = place(new QLabel(QStringLiteral("Edit City Lookup Values"), this), 765, 1125, 3000, 285);
    Label9->setObjectName(QStringLiteral("Label9"));
    ui::setTag(Label9, QStringLiteral("fLight"));
    cmdDeleteCity = button(this, "cmdDeleteCity", QStringLiteral("&Delete"), 5790, 1065, 720, 330, true);
    // The delete button alone gets a back colour of its own, set before Form_Load applies the form
    // colours.
    ui::setBackColor(cmdDeleteCity, *ui::colorFromText(QStringLiteral("&H008080FF&")));

    txtCity = place(new QLineEdit(this), 750, 1470, 3615, 360);
    txtState = place(new QLineEdit(this), 4365, 1470, 705, 360);
    txtZip = place(new QLineEdit(this), 5070, 1470, 1440, 360);
    txtCity->setObjectName(QStringLiteral("txtCity"));
    txtState->setObjectName(QStringLiteral("txtState"));
    txtZip->setObjectName(QStringLiteral("txtZip"));

    cmdAddNew = button(this, "cmdAddNew", QStringLiteral("&Add New"), 765, 1875, 1290, 390, false);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("&Cancel"), 3990, 1890, 1230, 375, true);
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"), 5280, 1890, 1230, 375, true);

    Label1 = place(new QLabel(QStringLiteral("Select City to Edit or Delete"), this), 780, 2565, 3500, 285);
    Label1->setObjectName(QStringLiteral("Label1"));
    ui::setTag(Label1, QStringLiteral("fLight"));

    CityGrid = place(new ui::RecordGrid(this), 660, 3000, 6030, 3390);
    CityGrid->setObjectName(QStringLiteral("CityGrid"));
    // The columns are city, state and zip, in the order FillGrid writes them.
    CityGrid->setCols(3);

    // Never shown; it is a flag: checked means the boxes hold a new city. cmdAddNew_Click sets it,
    // LoadFields clears it, and saveBoxes and pendingRow read it.
    chkAddNew = new QCheckBox(QStringLiteral("Add New"), this);
    chkAddNew->setObjectName(QStringLiteral("chkAddNew"));
    chkAddNew->setVisible(false);

    // mayChangeRow is asked before the grid moves to another row; false keeps the current row.
    connect(CityGrid, &ui::RecordGrid::RowColChange, this, &CityMaint::LoadFields);
    CityGrid->mayChangeRow = [this](int row) { return mayLeaveRow(row); };
    connect(cmdAddNew, &QPushButton::clicked, this, &CityMaint::cmdAddNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &CityMaint::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &CityMaint::cmdCancel_Click);
    connect(cmdDeleteCity, &QPushButton::clicked, this, &CityMaint::cmdDeleteCity_Click);
    connect(cmdClose, &QPushButton::clicked, this, &CityMaint::cmdClose_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { basHelp::ShowFormHelp(name()); });
    AttachDragBackground(this, imgBackGround0);

    // On leaving, the city box's text goes through CapitalizeFirst and the state box's text is
    // upper-cased (for example "tx" becomes "TX"), and each box gets the exit colours.
    watchBox(txtCity, [](QLineEdit *box) {
        ui::SetBoxText(box, basUtilities::CapitalizeFirst(box->text()));
        setColors(box, basGlobal::ExitForeColor, basGlobal::ExitBackColor);
    });
    watchBox(txtState, [](QLineEdit *box) {
        setColors(box, basGlobal::ExitForeColor, basGlobal::ExitBackColor);
        ui::SetBoxText(box, box->text().toUpper());
    });
    watchBox(txtZip, [](QLineEdit *box) { setColors(box, basGlobal::ExitForeColor, basGlobal::ExitBackColor); });
}

// On entering, a box gets the enter colours; on leaving, the given function runs on it.
void CityMaint::watchBox(QLineEdit *box, void (*left)(QLineEdit *))
{
    focusGuard().watch(box, {{},
                             [box] { setColors(box, basGlobal::EnterForeColor, basGlobal::EnterBackColor); },
                             [box, left] { left(box); }});
}

// FillGrid must come before LoadFields so that the boxes show the row the fill left selected.
void CityMaint::Form_Load()
{
    basFormColors::SetFormColors(this);
    // The panel is tagged "fLight" like its labels: the dark colour behind them.
    if (auto dark = ui::colorFromText(basGlobal::DarkColor))
        ui::setBackColor(HouseHoldBack, *dark);
    setWindowTitle(QStringLiteral("City/State/Zip "));
    // 3600 + 720 + 1440 = 5760 fits inside the grid's width of 6030.
    CityGrid->setColWidth(0, 3600);
    CityGrid->setColWidth(1, 720);
    CityGrid->setColWidth(2, 1440);
    // A long city may use the width State and Zip leave in the grid.
    CityGrid->setFillColumn(0);
    FillGrid();
    LoadFields();
    centreOnScreen();
}

// On a read failure, rows stays empty, so the grid is emptied and m_rowids cleared. The grid and
// m_rowids therefore always have the same length.
void CityMaint::FillGrid()
{
    std::vector<basCityMaint::CityRow> rows;
    try {
        rows = basCityMaint::CityRows();
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("FillGrid"), name(), QString::number(e.number()), e.message(),
                            QStringLiteral("XXX"));
        ui::MsgBox(QStringLiteral("The city list could not be read.") + QStringLiteral("\r\n") + e.message(),
                   ui::Buttons::OK, ui::Icon::Exclamation);
    }
    // With signals blocked, refilling does not fire RowColChange and reload the boxes part way
    // through.
    const QSignalBlocker quiet(CityGrid);
    CityGrid->setRows(int(rows.size()));
    m_rowids.clear();
    for (int r = 0; r < int(rows.size()); ++r) {
        CityGrid->setTextMatrix(r, 0, rows[r].city);
        CityGrid->setTextMatrix(r, 1, rows[r].state);
        CityGrid->setTextMatrix(r, 2, rows[r].zip);
        m_rowids.push_back(rows[r].rowid);
    }
}

// Returns nullopt when RowSel is out of range, for example -1 with no selection or an empty grid.
std::optional<std::int64_t> CityMaint::selectedRow() const
{
    const int row = CityGrid->RowSel();
    if (row < 0 || row >= int(m_rowids.size()))
        return std::nullopt;
    return m_rowids[std::size_t(row)];
}

// The add-new flag is cleared even when the read fails. With no selected row, all three boxes are
// emptied.
void CityMaint::LoadFields()
{
    chkAddNew->setChecked(false);
    std::optional<basCityMaint::CityRow> row;
    try {
        if (auto rowid = selectedRow())
            row = basCityMaint::LoadCity(*rowid);
    } catch (const db::Error &) {
        // The boxes keep their text.
        return;
    }
    ui::SetBoxText(txtCity, row ? row->city : QString());
    ui::SetBoxText(txtState, row ? row->state : QString());
    ui::SetBoxText(txtZip, row ? row->zip : QString());
}

void CityMaint::cmdAddNew_Click()
{
    // A refusal or Cancel from leaveEditing keeps whatever is being edited.
    if (!leaveEditing(WayOn::NewRecord))
        return;
    txtCity->clear();
    txtState->clear();
    txtZip->clear();
    chkAddNew->setChecked(true);
    txtCity->setFocus();
}

// Selects the same index again after the refill. When that index is now past the end (e.g. after
// the last row was deleted), the selection stays as FillGrid left it. LoadFields then runs once
// explicitly, because the signals were blocked.
void CityMaint::refreshAt(int row)
{
    FillGrid();
    if (row >= 0 && row < CityGrid->Rows()) {
        const QSignalBlocker quiet(CityGrid);
        CityGrid->setRow(row);
    }
    LoadFields();
}

void CityMaint::cmdSave_Click()
{
    // The row is taken before saving because refreshAt refills the grid.
    const int row = CityGrid->RowSel();
    if (saveBoxes())
        refreshAt(row);
}

bool CityMaint::saveBoxes()
{
    // A row without a city is no look-up: the entry screen could never offer it.
    if (basCityMaint::IsEmptyCity(txtCity->text())) {
        ui::MsgBox(QStringLiteral("You must enter a city before you can save this record") + kCrLf +
                       QStringLiteral("or press Cancel to undo the changes."),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("City needed"));
        txtCity->setFocus();
        return false;
    }
    // No rowid is passed when adding a new city or when no row is selected.
    const std::optional<std::int64_t> rowid = chkAddNew->isChecked() ? std::nullopt : selectedRow();
    try {
        basCityMaint::SaveCity(rowid, txtCity->text(), txtState->text(), txtZip->text());
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("cmdSave_Click"), name(), QString::number(e.number()), e.message(),
                            QStringLiteral("XXX"));
        ui::MsgBox(QStringLiteral("The city could not be saved.") + kCrLf + e.message(), ui::Buttons::OK,
                   ui::Icon::Exclamation);
        return false;
    }
    // Counted only on success; mayLeaveRow compares this count to see whether leaving caused a
    // save.
    ++m_saves;
    return true;
}

bool CityMaint::anyTyped() const
{
    // Text made only of spaces counts as nothing typed.
    for (const QLineEdit *box : {txtCity, txtState, txtZip})
        if (!box->text().trimmed().isEmpty())
            return true;
    return false;
}

// Returns nullopt when there is nothing to ask about. With no stored row, any typed text counts as
// a new city. A stored row is compared exactly, untrimmed. LoadCity may throw, and keepPending
// catches it.
std::optional<CityMaint::Pending> CityMaint::pendingRow() const
{
    std::optional<basCityMaint::CityRow> stored;
    if (!chkAddNew->isChecked())
        if (const auto rowid = selectedRow())
            stored = basCityMaint::LoadCity(*rowid);
    if (!stored)
        return anyTyped() ? std::optional<Pending>(Pending{true, QString()}) : std::nullopt;
    if (txtCity->text() == stored->city && txtState->text() == stored->state && txtZip->text() == stored->zip)
        return std::nullopt;
    QString where = stored->city;
    // State "TX" and zip "" give "TX" after the trim, so the result is "Austin, TX". With both
    // empty, it is just "Austin".
    const QString stateZip = QStringList{stored->state, stored->zip}.join(QLatin1Char(' ')).trimmed();
    if (!stateZip.isEmpty())
        where += QStringLiteral(", ") + stateZip;
    return Pending{false, where};
}

// Returns true when the boxes may be left. That happens when nothing is pending, after a
// successful Yes save, or after No.
bool CityMaint::keepPending()
{
    std::optional<Pending> pending;
    try {
        pending = pendingRow();
    } catch (const db::Error &) {
        // The stored row cannot be read to compare: the boxes are taken as changed.
        pending = Pending{chkAddNew->isChecked() || !selectedRow(), QString()};
    }
    if (!pending)
        return true;
    const QString leaving = wayOn() == WayOn::LeaveScreen ? QStringLiteral("this screen") : QStringLiteral("this city");
    const QString city = txtCity->text().trimmed();
    QString text;
    if (pending->isNew)
        text = (city.isEmpty() ? QStringLiteral("The new city is not saved.")
                               : QStringLiteral("The new city \"%1\" is not saved.").arg(city)) +
               kCrLf + kCrLf + QStringLiteral("Save it before leaving %1?").arg(leaving) + kCrLf +
               QStringLiteral("Yes saves it, No discards it, Cancel stays here.");
    else
        text = (pending->stored.isEmpty()
                    ? QStringLiteral("The changes to this city are not saved.")
                    : QStringLiteral("The changes to \"%1\" are not saved.").arg(pending->stored)) +
               kCrLf + kCrLf + QStringLiteral("Save them before leaving %1?").arg(leaving) + kCrLf +
               QStringLiteral("Yes saves them, No discards them, Cancel stays here.");
    switch (ui::MsgBox(text, ui::Buttons::YesNoCancel, ui::Icon::Question, QStringLiteral("Unsaved City"),
                       ui::Answer::Yes)) {
    case ui::Answer::Yes: {
        // Saved as Save saves it; a refusal (said) keeps the user here.
        const int row = CityGrid->RowSel();
        if (!saveBoxes())
            return false;
        refreshAt(row);
        return true;
    }
    // LoadFields reloads the stored row, which discards the typing and clears the add-new flag.
    case ui::Answer::No:
        LoadFields();
        return true;
    // Cancel, or closing the box, keeps the user on the current record.
    default:
        return false;
    }
}

// The target's rowid is taken before leaving, because a save refills the grid and can move rows.
// After a save, this method selects the row itself and returns false, so the grid does not move by
// the old index. When the row is gone, the selection stays where the refill put it.
bool CityMaint::mayLeaveRow(int target)
{
    const bool known = target >= 0 && target < int(m_rowids.size());
    const std::int64_t chosen = known ? m_rowids[std::size_t(target)] : 0;
    const int saves = m_saves;
    if (!leaveEditing(WayOn::OtherRecord))
        return false;
    if (m_saves == saves)
        return true;
    // The save filled the grid again: the row chosen is made current where it stands now.
    const auto at = known ? std::find(m_rowids.begin(), m_rowids.end(), chosen) : m_rowids.end();
    if (at != m_rowids.end()) {
        const QSignalBlocker quiet(CityGrid);
        CityGrid->setRow(int(at - m_rowids.begin()));
    }
    LoadFields();
    return false;
}

void CityMaint::cmdCancel_Click()
{
    LoadFields();
}

void CityMaint::cmdDeleteCity_Click()
{
    // The row is taken before the confirmation box, and its three cells name the city that is
    // deleted.
    const int row = CityGrid->RowSel();
    // Without a selected row there is nothing to delete.
    if (!selectedRow())
        return;
    // The default answer is No.
    if (ui::MsgBox(QStringLiteral("Are you sure you want to delete this city from the list?"), ui::Buttons::YesNo,
                   ui::Icon::Exclamation, QStringLiteral("Delete Confirmation"), ui::Answer::No) != ui::Answer::Yes)
        return;
    try {
        // Deletes by the row's city, state and zip text, not by its rowid.
        basCityMaint::DeleteCity(CityGrid->TextMatrix(row, 0), CityGrid->TextMatrix(row, 1),
                                 CityGrid->TextMatrix(row, 2));
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("cmdDeleteCity_Click"), name(), QString::number(e.number()), e.message(),
                            QStringLiteral("XXX"));
        ui::MsgBox(QStringLiteral("The city could not be deleted.") + QStringLiteral("\r\n") + e.message(),
                   ui::Buttons::OK, ui::Icon::Exclamation);
        return;
    }
    // The grid's row goes; a new city being typed stays in its boxes.
    if (chkAddNew->isChecked() && anyTyped()) {
        FillGrid();
        if (row >= 0 && row < CityGrid->Rows()) {
            const QSignalBlocker quiet(CityGrid);
            CityGrid->setRow(row);
        }
        return;
    }
    refreshAt(row);
}

void CityMaint::closeEvent(QCloseEvent *event)
{
    // A window close is always refused here and goes through cmdClose_Click instead. During an
    // unload nothing more is done.
    event->ignore();
    if (!isUnloading())
        cmdClose_Click();
}

void CityMaint::cmdClose_Click()
{
    // Asked once: the navigation and the unload then find nothing pending.
    if (!leaveEditing())
        return;
    // Navigation comes before the unload, while the screen is still loaded.
    basNavigation::NavigateTo(this, 4);
    ui::ScreenManager::instance().unload(this);
}
