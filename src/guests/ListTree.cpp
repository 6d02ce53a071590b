/*
 * Keeps a two-level tree of household and member nodes in step with query rows, with a hash from a
 * packed letter-and-number id to each node so a key is found without a search. ShowRows rebuilds
 * everything when a household's member rows are scattered. Otherwise it builds household nodes
 * only and keeps the member rows in m_held, with a (first, count) range per household in
 * m_waiting; buildMembers, run when a household expands, turns that range into child nodes. A
 * later ShowRows keeps the households whose nodes still match their rows, drops and rebuilds the
 * rest, and points the held ranges into the new rows. m_nodes, m_nameMissing, m_waiting and
 * m_waitingCount change together wherever nodes are added or deleted.
 */
#include "guests/ListTree.h"

#include "platform/db/ReadingOrder.h"
#include "store/basUtilities.h"

namespace
{
// The node map's key: a node key's letter and number in one integer, hashed without a text.
qint64 nodeId(char kind, std::int32_t number)
{
    // The letter sits above bit 32 and the number is cast to unsigned first, so a negative number
    // cannot sign-extend into the letter's bits; 'h' and 12 give ('h' << 32) | 12.
    return (qint64(kind) << 32) | quint32(number);
}

qint64 nodeId(const QString &nodeKey)
{
    // An empty key gives 0, which matches no node id, because every id built here carries a
    // nonzero letter.
    return nodeKey.isEmpty() ? 0 : nodeId(char(nodeKey.at(0).toLatin1()), ListTree::keyNumber(nodeKey));
}
} // namespace

ListTree::ListTree(QWidget *parent) : ui::TreeView(parent)
{
    // Member nodes of a held household are built only when it is first expanded.
    connect(this, &QTreeWidget::itemExpanded, this, &ListTree::buildMembers);
}

std::int32_t ListTree::keyNumber(const QString &nodeKey)
{
    // A key with no number after its letter, such as "hx", gives 0.
    return nodeKey.mid(1).toInt();
}

ListTree::Pictures ListTree::ReadPictures()
{
    auto picture = [](const char *name) { return QIcon(basUtilities::AppFile(QString::fromLatin1(name))); };
    return {picture("House.gif"), picture("HeadOfHouse.gif"), picture("GreenMan.gif"),
            picture("RedGirl.gif")};
}

void ListTree::clearNodes()
{
    // clear() deletes every item, so each map that points at items must be emptied with it.
    clear();
    m_nodes.clear();
    m_nameMissing.clear();
    m_held.clear();
    m_waiting.clear();
    m_waitingCount = 0;
    setRootIsDecorated(true);
}

const QIcon &ListTree::memberPicture(const QString &relationship, QString *key) const
{
    // Any other relationship, including an empty one, gets the green man.
    if (relationship == QLatin1String("Daughter")) {
        *key = QStringLiteral("RedGirl");
        return m_pictures.redGirl;
    }
    if (relationship == QLatin1String("Head of House")) {
        *key = QStringLiteral("HeadOfHouse");
        return m_pictures.headOfHouse;
    }
    *key = QStringLiteral("GreenMan");
    return m_pictures.greenMan;
}

QList<QTreeWidgetItem *> ListTree::HouseholdNodes(const std::vector<basMailLists::HouseholdRow> &rows)
{
    QList<QTreeWidgetItem *> roots;
    roots.reserve(static_cast<qsizetype>(rows.size()));
    m_nodes.reserve(m_nodes.size() + qsizetype(rows.size()));
    for (const basMailLists::HouseholdRow &h : rows) {
        QTreeWidgetItem *node =
            makeNode(nullptr, 'h', h.id, h.name, QStringLiteral("House"), m_pictures.house);
        m_nodes.insert(nodeId('h', h.id), node);
        // shows and before read this set; a missing name is kept apart from an empty one.
        if (h.nameMissing)
            m_nameMissing.insert(h.id);
        roots.append(node);
    }
    return roots;
}

int ListTree::AddMemberNodes(const std::vector<basMailLists::MemberRow> &rows)
{
    int added = 0;
    m_nodes.reserve(m_nodes.size() + qsizetype(rows.size()));
    for (const basMailLists::MemberRow &m : rows) {
        // The household's node must already be in m_nodes; a member of an unknown household is
        // skipped and not counted.
        QTreeWidgetItem *household = m_nodes.value(nodeId('h', m.household));
        if (!household)
            continue;
        QString pictureKey;
        const QIcon &picture = memberPicture(m.relationship, &pictureKey);
        m_nodes.insert(nodeId('m', m.id),
                       makeNode(household, 'm', m.id, m.firstName, pictureKey, picture));
        ++added;
    }
    return added;
}

bool ListTree::shows(const QTreeWidgetItem *household, const basMailLists::HouseholdRow &row,
                     const basMailLists::MemberRow *members, int count) const
{
    static const QString house = QStringLiteral("House");
    // A child node, a changed name or picture, or a changed missing-name flag means the node no
    // longer shows the row.
    if (household->parent() || !TreeView::shows(household, row.name, house) ||
        m_nameMissing.contains(row.id) != row.nameMissing)
        return false;
    // A held household has no child nodes, so its held rows are compared with the new ones; m_held
    // still holds the previous call's rows here, because ShowRows replaces them only afterwards.
    if (const auto held = m_waiting.constFind(row.id); held != m_waiting.cend()) {
        if (held->second != count)
            return false;
        for (int i = 0; i < count; ++i)
            if (!(m_held[std::size_t(held->first + i)] == members[i]))
                return false;
        return true;
    }
    // A built household must have one child per row, each the node mapped to that member id and
    // showing its name and picture.
    if (household->childCount() != count)
        return false;
    QString pictureKey;
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem *node = household->child(i);
        memberPicture(members[i].relationship, &pictureKey);
        if (m_nodes.value(nodeId('m', members[i].id)) != node || !TreeView::shows(node, members[i].firstName, pictureKey))
            return false;
    }
    return true;
}

void ListTree::dropNode(QTreeWidgetItem *household)
{
    const std::int32_t id = keyNumber(TreeView::nodeKey(household));
    // A node of the same key built since is not this one's to forget.
    if (m_nodes.value(nodeId('h', id)) == household) {
        m_nodes.remove(nodeId('h', id));
        m_nameMissing.remove(id);
        forgetHeld(id);
    }
    // Children are unmapped only if the map still points at them, as with the household above.
    for (int i = 0; i < household->childCount(); ++i) {
        const qint64 member = nodeId(TreeView::nodeKey(household->child(i)));
        if (m_nodes.value(member) == household->child(i))
            m_nodes.remove(member);
    }
    // Deleting a tree item deletes its children with it.
    delete household;
}

void ListTree::holdMembers(QTreeWidgetItem *household, std::int32_t id, int first, int count)
{
    // A household with no member rows gets no entry and no expand indicator.
    if (count == 0)
        return;
    m_waiting.insert(id, {first, count});
    // m_waitingCount counts members without nodes, so memberCount can include them.
    m_waitingCount += count;
    household->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void ListTree::forgetHeld(std::int32_t id)
{
    if (const auto held = m_waiting.constFind(id); held != m_waiting.cend()) {
        m_waitingCount -= held->second;
        m_waiting.erase(held);
    }
}

void ListTree::buildMembers(QTreeWidgetItem *household)
{
    // Member nodes and households already built find no entry and return here.
    if (!household || household->parent() || m_waiting.isEmpty())
        return;
    const std::int32_t id = keyNumber(TreeView::nodeKey(household));
    const auto held = m_waiting.constFind(id);
    if (held == m_waiting.cend())
        return;
    const auto [first, count] = *held;
    // The entry goes before the nodes are built, so a second expansion does nothing.
    m_waiting.erase(held);
    m_waitingCount -= count;
    // The nodes go under the household in one insertion.
    QList<QTreeWidgetItem *> nodes;
    nodes.reserve(count);
    m_nodes.reserve(m_nodes.size() + count);
    QString pictureKey;
    for (int i = first; i < first + count; ++i) {
        const basMailLists::MemberRow &m = m_held[std::size_t(i)];
        const QIcon &picture = memberPicture(m.relationship, &pictureKey);
        QTreeWidgetItem *node = makeNode(nullptr, 'm', m.id, m.firstName, pictureKey, picture);
        m_nodes.insert(nodeId('m', m.id), node);
        nodes.append(node);
    }
    household->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    household->addChildren(nodes);
}

void ListTree::BuildAllMembers()
{
    // The keys are copied first, because buildMembers erases entries while the loop runs.
    const QList<std::int32_t> waiting = m_waiting.keys();
    for (std::int32_t id : waiting)
        buildMembers(m_nodes.value(nodeId('h', id)));
}

void ListTree::expandAll()
{
    BuildAllMembers();
    ui::TreeView::expandAll();
}

void ListTree::ShowRows(const std::vector<basMailLists::HouseholdRow> &households,
                        std::vector<basMailLists::MemberRow> members)
{
    // Each household's members follow each other in the rows: where they begin and how many.
    QHash<std::int32_t, std::pair<int, int>> own;
    own.reserve(qsizetype(households.size()));
    bool together = true;
    // Groups consecutive rows by household; a household that reappears after another ends the
    // scan. Rows with households 5, 5, 7, 5 give 5 at (0, 2), 7 at (2, 1), then 5 again, so
    // together becomes false.
    for (int i = 0, n = int(members.size()); i < n && together;) {
        const std::int32_t household = members[std::size_t(i)].household;
        int end = i + 1;
        while (end < n && members[std::size_t(end)].household == household)
            ++end;
        together = !own.contains(household);
        own.insert(household, {i, end - i});
        i = end;
    }
    if (!together) {
        // A household's members apart: its nodes come at once, in the rows' order.
        clearNodes();
        const QList<QTreeWidgetItem *> roots = HouseholdNodes(households);
        // AddMemberNodes puts each member under its household in the rows' order, however the rows
        // are scattered.
        AddMemberNodes(members);
        addTopLevelItems(roots);
        return;
    }

    // With an empty tree every household is held; one with no member rows gets {0, 0}, and
    // holdMembers ignores it.
    if (topLevelItemCount() == 0) {
        const QList<QTreeWidgetItem *> roots = HouseholdNodes(households);
        for (std::size_t i = 0; i < households.size(); ++i) {
            const std::pair<int, int> range = own.value(households[i].id, {0, 0});
            holdMembers(roots[qsizetype(i)], households[i].id, range.first, range.second);
        }
        m_held = std::move(members);
        addTopLevelItems(roots);
        return;
    }

    // The nodes that stay, by row; none where one is to be built.
    std::vector<QTreeWidgetItem *> kept(households.size(), nullptr);
    // The tree counts as unchanged only if the row count matches and every row's kept node stands
    // at the same position.
    bool unchanged = topLevelItemCount() == int(households.size());
    for (std::size_t i = 0; i < households.size(); ++i) {
        QTreeWidgetItem *node = m_nodes.value(nodeId('h', households[i].id));
        const std::pair<int, int> range = own.value(households[i].id, {0, 0});
        if (node && shows(node, households[i], members.data() + range.first, range.second))
            kept[i] = node;
        unchanged = unchanged && kept[i] && topLevelItem(int(i)) == kept[i];
    }
    if (!unchanged) {
        const QSet<QTreeWidgetItem *> staying(kept.begin(), kept.end());
        // Every top-level item is taken out; those not kept are dropped, and the kept ones go back
        // in below, in the rows' order.
        for (QTreeWidgetItem *node : invisibleRootItem()->takeChildren())
            if (!staying.contains(node))
                dropNode(node);
    }
    // The rows held for households not opened yet now stand in this call's rows.
    QList<QTreeWidgetItem *> roots;
    roots.reserve(qsizetype(households.size()));
    for (std::size_t i = 0; i < households.size(); ++i) {
        const std::int32_t id = households[i].id;
        const std::pair<int, int> range = own.value(id, {0, 0});
        QTreeWidgetItem *node = kept[i];
        if (!node) {
            node = HouseholdNodes({households[i]}).constFirst();
            holdMembers(node, id, range.first, range.second);
        } else if (m_waiting.contains(id)) {
            // The kept node matched, so the count is the same and m_waitingCount stays right; only
            // the first index moves into the new rows installed just below.
            m_waiting[id] = range;
        }
        roots.append(node);
    }
    m_held = std::move(members);
    // When unchanged, the kept nodes are still in the tree in order, so nothing is reinserted.
    if (!unchanged)
        addTopLevelItems(roots);
}

bool ListTree::RemoveNode(const QString &nodeKey)
{
    QTreeWidgetItem *node = m_nodes.value(nodeId(nodeKey));
    if (!node)
        return false;
    // Removing a household's last member removes the household node instead.
    if (nodeKey.startsWith(QLatin1Char('m'))) {
        QTreeWidgetItem *household = node->parent();
        if (household && household->childCount() == 1)
            node = household;
    }
    // The node and its children leave m_nodes; for a household, its missing-name mark and held
    // rows go too, which also lowers m_waitingCount.
    m_nodes.remove(nodeId(TreeView::nodeKey(node)));
    if (!node->parent()) {
        m_nameMissing.remove(keyNumber(TreeView::nodeKey(node)));
        forgetHeld(keyNumber(TreeView::nodeKey(node)));
    }
    for (int i = 0; i < node->childCount(); ++i)
        m_nodes.remove(nodeId(TreeView::nodeKey(node->child(i))));
    delete node;
    return true;
}

bool ListTree::before(const QTreeWidgetItem *household, const basMailLists::HouseholdRow &row) const
{
    // As the queries sort: a missing name first, then by name as read, then by key.
    const std::int32_t id = keyNumber(TreeView::nodeKey(household));
    const bool missing = m_nameMissing.contains(id);
    // Whichever side lacks a name comes first.
    if (missing != row.nameMissing)
        return missing;
    // Names compare as UTF-8 bytes in reading order; equal names fall through to the key.
    const QByteArray a = household->text(0).toUtf8(), b = row.name.toUtf8();
    if (const int order = db::compareReading(a.constData(), std::size_t(a.size()), b.constData(), std::size_t(b.size())))
        return order < 0;
    return id < row.id;
}

void ListTree::InsertHousehold(const basMailLists::HouseholdRow &row, const std::vector<basMailLists::MemberRow> &members)
{
    std::vector<basMailLists::MemberRow> own;
    for (const basMailLists::MemberRow &m : members)
        if (m.household == row.id)
            own.push_back(m);
    QTreeWidgetItem *node = HouseholdNodes({row}).constFirst();
    AddMemberNodes(own);
    // A binary search for the first household not before the row, which relies on the top-level
    // items already standing in that order.
    int low = 0, high = topLevelItemCount();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (before(topLevelItem(middle), row))
            low = middle + 1;
        else
            high = middle;
    }
    // The node goes in with its member nodes already under it.
    insertTopLevelItem(low, node);
}
