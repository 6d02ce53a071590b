/*
 * Fills the mail-list screen's trees from basMailLists reads. PopulateTrees reads both trees for
 * the key from listKey and the filter from getTreeWhere, PopulateTree2 rereads only TreeView2, and
 * rebuildHouseholds replaces single household nodes. Each build, and each rebuild that reads
 * without failing, ends in collapseAsRebuilt; each fill of TreeView2 also recounts its envelopes.
 * m_builtFilter, m_builtList and m_builtFrom record what the last whole build used.
 */
#include "guests/MailLists.h"

#include "guests/ListTree.h"
#include "guests/basMailLists.h"
#include "platform/db/Error.h"
#include "platform/ui/DropDown.h"

#include <QLabel>
#include <QRadioButton>

// The mail-list manager's two trees: built from the store, rebuilt in part, expanded and
// collapsed.

std::optional<QStringList> MailLists::getTreeWhere() const
{
    const int index = cboABC->ListIndex();
    if (index == 0)
        return std::nullopt;
    if (index < 0)
        return QStringList{QString(), QString(), QString()};
    return basMailLists::FilterInitials(index);
}

void MailLists::PopulateTrees()
{
    TreeView1->hide();
    TreeView2->hide();
    // The filter is recorded before the read, so it stands even when the read throws.
    m_builtFilter = cboABC->ListIndex();
    // Cleared first and set again only when the build ends with no failure shown, so a failed
    // build leaves no recorded store state.
    m_builtFrom.reset();
    const int failures = m_failures;
    try {
        const std::int32_t list = listKey();
        // A key of 0 has no rows to show: both trees are emptied, and the build still counts as
        // done for that key.
        if (list != 0) {
            basMailLists::TreeRows rows = basMailLists::ReadTrees(list, getTreeWhere());
            TreeView1->ShowRows(rows.householdsNotOnList, std::move(rows.membersNotOnList));
            fillTree2(rows.householdsOnList, std::move(rows.membersOnList));
        } else {
            TreeView1->clearNodes();
            TreeView2->clearNodes();
        }
        m_builtList = list;
        // If m_failures rose during the read, a failure was shown, and the store state is not
        // recorded.
        if (m_failures == failures)
            m_builtFrom = basMailLists::CurrentStoreState();
    } catch (const db::Error &e) {
        TreeView1->clearNodes();
        TreeView2->clearNodes();
        storeFailed("PopulateTrees", e);
    }
    // The nodes kept from before stand as new ones would.
    collapseAsRebuilt(TreeView1, Option2[1]);
    collapseAsRebuilt(TreeView2, Option3[1]);
    TreeView1->show();
    TreeView2->show();
}

void MailLists::PopulateTree2()
{
    try {
        const std::int32_t list = listKey();
        fillTree2(basMailLists::HouseholdsOnList(list), basMailLists::MembersOnList(list));
    } catch (const db::Error &e) {
        TreeView2->clearNodes();
        storeFailed("PopulateTree2", e);
    }
    collapseAsRebuilt(TreeView2, Option3[1]);
}

void MailLists::fillTree2(const std::vector<basMailLists::HouseholdRow> &households,
                          std::vector<basMailLists::MemberRow> members)
{
    TreeView2->ShowRows(households, std::move(members));
    showCount();
}

void MailLists::showCount()
{
    // A member whose household has no node (its name is empty) is left out; the rest count.
    const int people = TreeView2->memberCount();
    // Example: 3 household nodes holding 7 members give "There are 7 people and 3 envelopes in
    // this list."; with no members only "3 envelopes in this list." shows.
    QString count = QString::number(TreeView2->topLevelItemCount()) + QStringLiteral(" envelopes in this list.");
    if (people > 0)
        count = QStringLiteral("There are ") + QString::number(people) + QStringLiteral(" people and ") + count;
    lblCountEnvelopes->setText(count);
}

bool MailLists::rebuildHouseholds(const std::vector<std::int32_t> &households, bool tree1)
{
    try {
        const std::int32_t list = listKey();
        for (std::int32_t h : households) {
            // Nodes are keyed by "h" and the household ID, so household 12 has the key "h12".
            const QString key = QStringLiteral("h") + QString::number(h);
            if (tree1) {
                // The old node goes first; when the household no longer matches, the read returns
                // no rows and the node stays gone.
                TreeView1->RemoveNode(key);
                for (const basMailLists::HouseholdRow &row : basMailLists::HouseholdsNotOnList(getTreeWhere(), h))
                    TreeView1->InsertHousehold(row, basMailLists::MembersNotOnList(h));
            }
            TreeView2->RemoveNode(key);
            for (const basMailLists::HouseholdRow &row : basMailLists::HouseholdsOnList(list, h))
                TreeView2->InsertHousehold(row, basMailLists::MembersOnList(list, h));
        }
    } catch (const db::Error &) {
        // Households already handled keep their new nodes; the count and the collapsed state are
        // not brought up to date.
        return false;
    }
    showCount();
    if (tree1)
        collapseAsRebuilt(TreeView1, Option2[1]);
    collapseAsRebuilt(TreeView2, Option3[1]);
    return true;
}

void MailLists::collapseAsRebuilt(ListTree *tree, QRadioButton *collapse)
{
    // A tree built afresh stands collapsed at its top, with no node chosen.
    tree->setCurrentItem(nullptr);
    tree->clearSelection();
    tree->collapseAll();
    tree->scrollToTop();
    collapse->setChecked(true);
}

void MailLists::ExpandTree1(bool blnShow)
{
    TreeView1->hide();
    blnShow ? TreeView1->expandAll() : TreeView1->collapseAll();
    TreeView1->show();
}

void MailLists::ExpandTree2(bool blnShow)
{
    TreeView2->hide();
    blnShow ? TreeView2->expandAll() : TreeView2->collapseAll();
    TreeView2->show();
}
