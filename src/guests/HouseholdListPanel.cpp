#include "guests/HouseholdListPanel.h"

#include "guests/basHouseholds.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/ItemRows.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

HouseholdListPanel::HouseholdListPanel(ui::Form *form) : EntryPanel(form, 150, 300, 2400, 8115)
{
    setObjectName(QStringLiteral("HouseholdListPanel"));
    auto *lblFilter = place(new QLabel(QStringLiteral("Filter List"), this), 150, 300, 2400, 255);
    lblFilter->setObjectName(QStringLiteral("lblFilter"));
    cboABC = makeDrop(QStringLiteral("cboABC"), 150, 570, 2400);
    cboABC->setLocked(true);
    lstHouseholds = place(new QListWidget(this), 150, 975, 2400, 7440);
    lstHouseholds->setObjectName(QStringLiteral("lstHouseholds"));
    // A name longer than the list ends in "…" and shows whole under the pointer.
    ui::ShowRowsWhole(lstHouseholds);
    // Every entry is one line as wide as the list: ten thousand of them are laid out without
    // measuring each.
    lstHouseholds->setUniformItemSizes(true);
    lstHouseholds->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    coverControlsOnly();

    focusGuard().watch(lstHouseholds, {{}, [this] { Q_EMIT Tip(QStringLiteral("List")); }, {}});
    lstHouseholds->viewport()->installEventFilter(this);
    lstHouseholds->installEventFilter(this);

    auto filterChosen = [this] {
        if (cboABC->ListIndex() != -1)
            guarded("cboABC_Click", [this] { HouseholdRefreshList(); });
    };
    connect(cboABC, &ui::DropDown::Change, this, filterChosen);
    connect(cboABC, &ui::DropDown::Click, this, filterChosen);
    connect(lstHouseholds, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_rechoosing)
            Q_EMIT Click();
    });
}

bool HouseholdListPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A press or key that would choose another household first asks the screen; a refused
    // move keeps the household where it is.
    auto refused = [this] { return mayMove && !mayMove(); };
    if (watched == lstHouseholds->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QListWidgetItem *item =
            lstHouseholds->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (!item || item->isSelected())
            return false;
        // The field left on the way refused its member (its automatic save): the click ends.
        if (QApplication::focusWidget() != lstHouseholds)
            return true;
        if (refused())
            return true;
    } else if (watched == lstHouseholds && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (refused())
                return true;
            break;
        default:
            break;
        }
    }
    return EntryPanel::eventFilter(watched, event);
}

void HouseholdListPanel::RefreshcboABC()
{
    cboABC->Clear();
    for (const QString &g : basHouseholds::FilterGroups())
        cboABC->AddItem(g);
    cboABC->setListIndex(0);
}

QString HouseholdListPanel::getWhere() const
{
    return basHouseholds::GetWhere(cboABC->ListIndex());
}

void HouseholdListPanel::HouseholdRefreshList()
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
    // Filled while the screen is hidden (its load at the start-up), the list is laid out at
    // once, so showing the screen only paints it.
    if (!lstHouseholds->isVisible()) {
        lstHouseholds->ensurePolished();
        lstHouseholds->doItemsLayout();
    }
}

std::optional<std::int32_t> HouseholdListPanel::chosenHousehold() const
{
    const auto selected = lstHouseholds->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return std::int32_t(selected.first()->data(Qt::UserRole).toInt());
}

void HouseholdListPanel::dropChoice()
{
    if (!lstHouseholds->selectedItems().isEmpty())
        lstHouseholds->clearSelection();
}

void HouseholdListPanel::rechoose(std::int32_t householdID)
{
    m_rechoosing = true;
    lstHouseholds->clearSelection();
    for (int r = 0; r < lstHouseholds->count(); ++r)
        if (lstHouseholds->item(r)->data(Qt::UserRole).toInt() == householdID)
            lstHouseholds->setCurrentRow(r);
    m_rechoosing = false;
}
