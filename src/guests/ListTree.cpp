#include "guests/ListTree.h"

#include "platform/db/ReadingOrder.h"
#include "store/basUtilities.h"

#include <charconv>

namespace
{
// A node key from its letter and number ("h", 12 gives "h12").
QString nodeKeyOf(char kind, std::int32_t number)
{
    char text[16];
    text[0] = kind;
    const auto end = std::to_chars(text + 1, text + sizeof text, number).ptr;
    return QString::fromLatin1(text, end - text);
}

// The node map's key: a node key's letter and number in one integer, hashed without a text.
qint64 nodeId(char kind, std::int32_t number)
{
    return (qint64(kind) << 32) | quint32(number);
}

qint64 nodeId(const QString &nodeKey)
{
    return nodeKey.isEmpty() ? 0 : nodeId(char(nodeKey.at(0).toLatin1()), ListTree::keyNumber(nodeKey));
}
} // namespace

ListTree::ListTree(QWidget *parent) : ui::TreeView(parent) {}

std::int32_t ListTree::keyNumber(const QString &nodeKey)
{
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
    clear();
    m_nodes.clear();
    m_nameMissing.clear();
    setRootIsDecorated(true);
}

const QIcon &ListTree::memberPicture(const QString &relationship, QString *key) const
{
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
    for (const basMailLists::HouseholdRow &h : rows) {
        QTreeWidgetItem *node =
            makeNode(nullptr, nodeKeyOf('h', h.id), h.name, QStringLiteral("House"), m_pictures.house);
        m_nodes.insert(nodeId('h', h.id), node);
        if (h.nameMissing)
            m_nameMissing.insert(h.id);
        roots.append(node);
    }
    return roots;
}

int ListTree::AddMemberNodes(const std::vector<basMailLists::MemberRow> &rows)
{
    int added = 0;
    for (const basMailLists::MemberRow &m : rows) {
        QTreeWidgetItem *household = m_nodes.value(nodeId('h', m.household));
        if (!household)
            continue;
        QString pictureKey;
        const QIcon &picture = memberPicture(m.relationship, &pictureKey);
        m_nodes.insert(nodeId('m', m.id),
                       makeNode(household, nodeKeyOf('m', m.id), m.firstName, pictureKey, picture));
        ++added;
    }
    return added;
}

bool ListTree::RemoveNode(const QString &nodeKey)
{
    QTreeWidgetItem *node = m_nodes.value(nodeId(nodeKey));
    if (!node)
        return false;
    if (nodeKey.startsWith(QLatin1Char('m'))) {
        QTreeWidgetItem *household = node->parent();
        if (household && household->childCount() == 1)
            node = household;
    }
    m_nodes.remove(nodeId(TreeView::nodeKey(node)));
    if (!node->parent())
        m_nameMissing.remove(keyNumber(TreeView::nodeKey(node)));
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
    if (missing != row.nameMissing)
        return missing;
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
    int low = 0, high = topLevelItemCount();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (before(topLevelItem(middle), row))
            low = middle + 1;
        else
            high = middle;
    }
    insertTopLevelItem(low, node);
}
