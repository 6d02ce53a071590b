#pragma once

#include "guests/basMailLists.h"
#include "platform/ui/TreeView.h"

#include <QHash>
#include <QIcon>
#include <QList>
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
    // Removes a household node with its members, or a member node and with it a household node
    // it leaves empty. False when the tree has no node of that key.
    bool RemoveNode(const QString &nodeKey);

    // The number after a node key's letter ("h12" gives 12).
    static std::int32_t keyNumber(const QString &nodeKey);

private:
    const QIcon &memberPicture(const QString &relationship, QString *key) const;

    QHash<qint64, QTreeWidgetItem *> m_nodes;
    Pictures m_pictures;
};
