/*
 * A one-column tree whose nodes keep their key, text and picture in their own fields, with press
 * reporting and a drag of its own added to the mouse handling. A press on a node makes it current
 * and reports MouseDown with button and shift codes and a position in twips. Moving far enough
 * from a left press starts a drag: an override cursor is set and every application event is
 * filtered for Escape. The release ends the drag and walks up from the widget under the pointer to
 * the nearest TreeView, which emits DragDrop with this tree as its source. m_dragging and
 * m_cancelled carry the gesture from the press through the moves to the release.
 */
#include "platform/ui/TreeView.h"

#include "platform/ui/ItemRows.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui
{

namespace
{
// Roles past Qt's own, read in column 0: the node's key and its picture's key.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPictureRole = Qt::UserRole + 1;

// One bit for each held button: left 1, right 2, middle 4, so left and right together give 3.
int buttonCode(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// One bit for each modifier: Shift 1, Control 2, Alt 4, so Shift with Alt gives 5.
int shiftCode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
} // namespace

TreeView::TreeView(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setDragEnabled(false);
    ShowRowsWhole(this);
    // Moves then arrive with no button held too, so MouseMove is reported for hovering as well.
    viewport()->setMouseTracking(true);
}

QString TreeView::nodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString TreeView::pictureKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kPictureRole).toString() : QString();
}

namespace
{
// A node holds its text, key and picture itself instead of a stored value per role, so trees of
// tens of thousands of nodes are built and dropped without an allocation per role.
class Node : public QTreeWidgetItem
{
public:
    Node(const QString &key, const QString &text, const QString &pictureKey, const QIcon &picture)
        : QTreeWidgetItem(UserType), m_key(key), m_text(text), m_pictureKey(pictureKey), m_picture(picture)
    {
    }
    // A key of a letter and a number, made into text only when asked for.
    Node(char kind, std::int32_t number, const QString &text, const QString &pictureKey, const QIcon &picture)
        : QTreeWidgetItem(UserType), m_text(text), m_pictureKey(pictureKey), m_picture(picture), m_number(number),
          m_kind(kind)
    {
    }

    // Column 0's display, edit, decoration, key and picture roles come from the fields; any other
    // role or column falls to the base item's store.
    QVariant data(int column, int role) const override
    {
        if (column == 0) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return m_text;
            case Qt::DecorationRole:
                return m_picture;
            case kKeyRole:
                // A numbered key is built on each read: kind 'h' with number 12 gives "h12".
                return m_kind ? QString(QLatin1Char(m_kind)) + QString::number(m_number) : m_key;
            case kPictureRole:
                return m_pictureKey;
            default:
                break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant &value) override
    {
        if (column == 0) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                m_text = value.toString();
                break;
            case Qt::DecorationRole:
                m_picture = value.value<QIcon>();
                break;
            case kKeyRole:
                m_key = value.toString();
                // Clearing the kind makes later reads return the written text instead of the
                // letter and number.
                m_kind = 0;
                break;
            case kPictureRole:
                m_pictureKey = value.toString();
                break;
            default:
                QTreeWidgetItem::setData(column, role, value);
                return;
            }
            // Tells the view of the change, as the base setData does for the roles it stores.
            emitDataChanged();
            return;
        }
        QTreeWidgetItem::setData(column, role, value);
    }

    bool shows(const QString &text, const QString &pictureKey) const
    {
        return m_text == text && m_pictureKey == pictureKey;
    }

    QTreeWidgetItem *clone() const override
    {
        // The children are cloned one by one and added, so the copy carries the whole subtree.
        auto *copy = new Node(*this);
        for (int i = 0; i < childCount(); ++i)
            copy->addChild(child(i)->clone());
        return copy;
    }

private:
    QString m_key, m_text, m_pictureKey;
    QIcon m_picture;
    std::int32_t m_number = 0;
    char m_kind = 0; // 0: the key is m_key
};
} // namespace

bool TreeView::shows(const QTreeWidgetItem *node, const QString &text, const QString &pictureKey)
{
    // Nodes made here compare their fields directly, with no QVariant built; other items are read
    // through their roles.
    if (node->type() == QTreeWidgetItem::UserType)
        return static_cast<const Node *>(node)->shows(text, pictureKey);
    return node->text(0) == text && TreeView::pictureKey(node) == pictureKey;
}

namespace
{
QTreeWidgetItem *placed(QTreeWidgetItem *parent, QTreeWidgetItem *node)
{
    // Every node is enabled, selectable and drag-enabled; without a parent it is returned loose,
    // for the caller to add.
    node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    if (parent)
        parent->addChild(node);
    return node;
}
} // namespace

QTreeWidgetItem *TreeView::makeNode(QTreeWidgetItem *parent, const QString &key, const QString &text,
                                    const QString &pictureKey, const QIcon &picture)
{
    return placed(parent, new Node(key, text, pictureKey, picture));
}

QTreeWidgetItem *TreeView::makeNode(QTreeWidgetItem *parent, char kind, std::int32_t number, const QString &text,
                                    const QString &pictureKey, const QIcon &picture)
{
    return placed(parent, new Node(kind, number, text, pictureKey, picture));
}

void TreeView::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    QTreeWidgetItem *node = itemAt(at);
    // A press beside the nodes returns at once, so it neither changes the selection nor emits
    // MouseDown.
    if (!node)
        return;
    // Made current before MouseDown, so the owner's handler finds the pressed node selected.
    setCurrentItem(node);
    // A new press clears any cancelled drag; only a left press may start one.
    m_cancelled = false;
    m_pressedAt = at;
    m_pressedOnNode = event->button() == Qt::LeftButton;
    // Positions are reported in twips: a press at x 10 gives 150.
    Q_EMIT MouseDown(buttonCode(event->buttons()), shiftCode(event->modifiers()), pixelsToTwips(at.x()),
                     pixelsToTwips(at.y()));
    QTreeWidget::mousePressEvent(event);
}

void TreeView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    Q_EMIT MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), pixelsToTwips(at.x()),
                     pixelsToTwips(at.y()));
    // A drag starts once the pointer is at least the platform's drag distance from the press, in
    // Manhattan length: 3 right and 2 down count as 5.
    if (m_pressedOnNode && !m_dragging && (event->buttons() & Qt::LeftButton) &&
        (at - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        QApplication::setOverrideCursor(Qt::DragCopyCursor);
        // Filtering the whole application lets Escape be seen wherever the focus is.
        qApp->installEventFilter(this);
    }
    // While a drag runs, or after one is cancelled, the base handler is skipped, so the selection
    // does not follow the pointer.
    if (!m_dragging && !m_cancelled)
        QTreeWidget::mouseMoveEvent(event);
}

void TreeView::mouseReleaseEvent(QMouseEvent *event)
{
    // The release that closes a cancelled drag is swallowed and the flag reset for the next press.
    if (m_cancelled) {
        m_cancelled = false;
        return;
    }
    if (!m_dragging) {
        m_pressedOnNode = false;
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    endDrag();
    // The press's widget gets the release; the tree under the pointer takes the drop.
    QWidget *top = window();
    // The widget under the pointer is looked up in this tree's window only, so a release over any
    // other window finds no target.
    QWidget *under = top->childAt(top->mapFromGlobal(event->globalPosition().toPoint()));
    // Walks up from the child found, such as a viewport, to its TreeView.
    while (under && !qobject_cast<TreeView *>(under))
        under = under->parentWidget();
    if (auto *target = qobject_cast<TreeView *>(under))
        Q_EMIT target->DragDrop(this);
}

void TreeView::endDrag()
{
    // The cursor and the filter are undone only when a drag had started, which keeps the override
    // cursor stack balanced.
    if (m_dragging) {
        QApplication::restoreOverrideCursor();
        qApp->removeEventFilter(this);
    }
    m_dragging = false;
    m_pressedOnNode = false;
}

bool TreeView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_dragging && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Taken before any shortcut of the window sees it; the moves and the release that
        // follow do nothing.
        event->accept();
        // The drag ends only on the KeyPress; the ShortcutOverride before it is merely claimed.
        if (event->type() == QEvent::KeyPress) {
            endDrag();
            m_cancelled = true;
        }
        return true;
    }
    return QTreeWidget::eventFilter(watched, event);
}

void TreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only a double-click on a node counts; the press before it has selected that node.
    if (itemAt(event->position().toPoint()))
        QTreeWidget::mouseDoubleClickEvent(event);
}

} // namespace ui
