#pragma once

#include "guests/basMailLists.h"
#include "platform/ui/TreeView.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QSet>
#include <cstdint>
#include <vector>

// One tree of the mail-list manager: household nodes ("h" and the household's key) with their
// member nodes ("m" and the member's key) under them, each found by its key without a search.
class ListTree : public ui::TreeView
{
    Q_OBJECT
public:
    // The node pictures, by the key a node keeps.
    struct Pictures {
        QIcon house, headOfHouse, greenMan, redGirl;
    };
    // The pictures as the program folder holds them.
    static Pictures ReadPictures();

    explicit ListTree(QWidget *parent = nullptr);

    void setPictures(const Pictures &pictures) { m_pictures = pictures; }
    // Empties the tree, drawn with lines to its households.
    void clearNodes();
    // Nodes of the households, each known by its key, not yet in the tree: the members go
    // under them before the tree takes them, which is far cheaper.
    QList<QTreeWidgetItem *> HouseholdNodes(const std::vector<basMailLists::HouseholdRow> &rows);
    // A node per member under its household's node; a member whose household has none is left
    // out. Answers the number of nodes added.
    int AddMemberNodes(const std::vector<basMailLists::MemberRow> &rows);
    // Shows the households with their members under them, in the rows' order, as a tree built
    // afresh from them would: a household's node that already shows its row and its members'
    // rows is kept, only the others are built. A household's member nodes are built when it is
    // first opened: until then its node shows it can open and keeps its members' rows.
    void ShowRows(const std::vector<basMailLists::HouseholdRow> &households, std::vector<basMailLists::MemberRow> members);
    // Builds the member nodes of every household whose members have none yet.
    void BuildAllMembers();
    // Opens every household, its member nodes built first.
    void expandAll();
    // Removes a household node with its members, or a member node and with it a household node
    // it leaves empty. False when the tree has no node of that key (a member of a household not
    // opened yet has none).
    bool RemoveNode(const QString &nodeKey);
    // A household's node with the nodes of its members (the rows of other households are left
    // out), put where the tree's order by name and key gives it, collapsed.
    void InsertHousehold(const basMailLists::HouseholdRow &row, const std::vector<basMailLists::MemberRow> &members);
    // The number of members in the tree, their nodes built or not.
    int memberCount() const { return int(m_nodes.size()) - topLevelItemCount() + m_waitingCount; }

    // The number after a node key's letter ("h12" gives 12).
    static std::int32_t keyNumber(const QString &nodeKey);

private:
    const QIcon &memberPicture(const QString &relationship, QString *key) const;
    // Whether the household's node shows its row and, in their order, its members' rows.
    bool shows(const QTreeWidgetItem *household, const basMailLists::HouseholdRow &row,
               const basMailLists::MemberRow *members, int count) const;
    // Forgets a node taken out of the tree with its members' nodes, and deletes them.
    void dropNode(QTreeWidgetItem *household);
    // Keeps the rows m_held[first, first + count) as the household's members, their nodes to
    // be built when it opens.
    void holdMembers(QTreeWidgetItem *household, std::int32_t id, int first, int count);
    void forgetHeld(std::int32_t id);
    void buildMembers(QTreeWidgetItem *household);

    // Whether the household node is before the other in the order of the trees' queries.
    bool before(const QTreeWidgetItem *household, const basMailLists::HouseholdRow &row) const;

    QHash<qint64, QTreeWidgetItem *> m_nodes;
    // The rows of the last ShowRows, and the households whose member nodes are not built yet,
    // with where their rows stand in them.
    std::vector<basMailLists::MemberRow> m_held;
    QHash<std::int32_t, std::pair<int, int>> m_waiting;
    int m_waitingCount = 0;
    QSet<std::int32_t> m_nameMissing; // households whose name is missing, not empty
    Pictures m_pictures;
};
