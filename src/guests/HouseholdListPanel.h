#pragma once

#include "guests/EntryPanel.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QListWidget;

// The entry screen's household list with its name-group filter. Choosing an entry by the
// user first asks the screen whether it may move (what is typed must be saved first); the
// choice itself is reported as Click, as is an entry's choice dropped by code.
class HouseholdListPanel : public EntryPanel
{
    Q_OBJECT
public:
    explicit HouseholdListPanel(ui::Form *form);

    void RefreshcboABC();
    QString getWhere() const;
    void HouseholdRefreshList();

    // The key of the chosen entry; none while no entry is chosen.
    std::optional<std::int32_t> chosenHousehold() const;
    // Drops the choice (raising Click) when there is one.
    void dropChoice();
    // Chooses the entry of that household again without raising Click: a refused move.
    void rechoose(std::int32_t householdID);
    // Asked before a press or key of the user chooses another entry; false keeps the choice.
    std::function<bool()> mayMove;

    ui::DropDown *cboABC;
    QListWidget *lstHouseholds;

Q_SIGNALS:
    void Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_rechoosing = false;
};
