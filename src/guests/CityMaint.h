#pragma once

#include "platform/ui/Form.h"

#include <cstdint>
#include <optional>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui
{
class Picture;
class RecordGrid;
} // namespace ui

// The look-up maintenance screen: every known city, state and ZIP combination in a grid; the
// selected row is edited in three boxes and saved; rows are added and deleted. Loaded each
// time the main menu opens it and unloaded by Close.
class CityMaint : public ui::Form
{
    Q_OBJECT
public:
    CityMaint();

    void Form_Load() override;

    void FillGrid();
    // The boxes from the selected row; add mode ends.
    void LoadFields();
    void cmdAddNew_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDeleteCity_Click();
    void cmdClose_Click();

    QPushButton *cmdClose;
    QPushButton *Command2;
    ui::Picture *imgLogo;
    ui::Picture *imgBackGround0;
    QLabel *Label9;
    QPushButton *cmdDeleteCity;
    QLineEdit *txtCity, *txtState, *txtZip;
    QPushButton *cmdAddNew, *cmdCancel, *cmdSave;
    QLabel *Label1;
    ui::RecordGrid *CityGrid;
    QFrame *HouseHoldBack;
    QCheckBox *chkAddNew;

protected:
    // The system's close command closes as the Close button does.
    void closeEvent(QCloseEvent *event) override;
    // A row changed or a new one typed, and not saved: the user chooses to save it, discard
    // it or stay.
    bool keepPending() override;

private:
    struct Pending {
        bool isNew = false;
        QString stored; // the changed row as stored: "Springfield, IL 62701"
    };
    // What the boxes hold that is not stored; none when they show the stored row (or nothing,
    // for a new one). Throws db::Error.
    std::optional<Pending> pendingRow() const;
    bool anyTyped() const;
    // Checks and stores the boxes; false when refused or failed (said).
    bool saveBoxes();
    // The grid asks before another row is made current.
    bool mayLeaveRow(int target);
    // The stored place of the selected grid row; none without rows.
    std::optional<std::int64_t> selectedRow() const;
    // Fills the grid again, selects the same row number and loads the boxes.
    void refreshAt(int row);
    void watchBox(QLineEdit *box, void (*left)(QLineEdit *));

    std::vector<std::int64_t> m_rowids; // per grid row
    int m_saves = 0;
};
