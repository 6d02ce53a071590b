/*
 * Checks the tree view's node helper: makeNode builds an item under a parent, or a top-level one
 * for a null parent, storing a key and a picture key beside its text and icon. The test follows a
 * node through the view's model, a text change that must signal the view, an extra role, and
 * clone, which must copy key, picture key, flags, tooltip and children.
 */
#include "platform/ui/TreeView.h"

#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace
{

// A solid 8 by 8 icon; the test only needs one that is not null.
QIcon redPicture()
{
    QPixmap p(8, 8);
    p.fill(Qt::red);
    return QIcon(p);
}

TEST(TreeViewTest, NodesKeepTextKeyAndPictureThroughTheTree)
{
    ui::TreeView tree;
    const QIcon picture = redPicture();
    QTreeWidgetItem *house = ui::TreeView::makeNode(nullptr, "h7", "Jones", "House", picture);
    QTreeWidgetItem *member = ui::TreeView::makeNode(house, "m3", "Ann", "RedGirl", picture);
    tree.addTopLevelItem(house);

    ASSERT_EQ(house->childCount(), 1);
    EXPECT_EQ(member->parent(), house);
    EXPECT_EQ(ui::TreeView::nodeKey(member), "m3");
    EXPECT_EQ(ui::TreeView::pictureKey(member), "RedGirl");
    const QModelIndex index = tree.model()->index(0, 0, tree.model()->index(0, 0));
    EXPECT_EQ(index.data().toString(), "Ann");
    EXPECT_FALSE(index.data(Qt::DecorationRole).value<QIcon>().isNull());
    // Nodes are enabled, selectable and draggable, but not editable and not drop targets.
    EXPECT_EQ(member->flags(), Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);

    // A changed text reaches the view.
    QSignalSpy changed(tree.model(), &QAbstractItemModel::dataChanged);
    member->setText(0, "Anne");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(index.data().toString(), "Anne");
    EXPECT_EQ(ui::TreeView::nodeKey(member), "m3");

    // Other roles are kept as any node keeps them.
    member->setData(0, Qt::ToolTipRole, "tip");
    EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), "tip");
    EXPECT_EQ(index.data().toString(), "Anne");

    // A copy carries the text, key, picture and children.
    std::unique_ptr<QTreeWidgetItem> copy(house->clone());
    EXPECT_EQ(copy->text(0), "Jones");
    EXPECT_EQ(ui::TreeView::nodeKey(copy.get()), "h7");
    ASSERT_EQ(copy->childCount(), 1);
    EXPECT_EQ(copy->child(0)->text(0), "Anne");
    EXPECT_EQ(ui::TreeView::pictureKey(copy->child(0)), "RedGirl");
    EXPECT_EQ(copy->child(0)->flags(), member->flags());
    EXPECT_EQ(copy->child(0)->toolTip(0), "tip");
}

} // namespace
