#include "platform/ui/TreeView.h"

#include "platform/ui/Twips.h"

#include <QApplication>
#include <QMouseEvent>

namespace ui
{

namespace
{
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPictureRole = Qt::UserRole + 1;

int buttonCode(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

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

QTreeWidgetItem *TreeView::makeNode(QTreeWidgetItem *parent, const QString &key, const QString &text,
                                    const QString &pictureKey, const QIcon &picture)
{
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem;
    node->setText(0, text);
    node->setData(0, kKeyRole, key);
    node->setData(0, kPictureRole, pictureKey);
    node->setIcon(0, picture);
    node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    return node;
}

void TreeView::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    QTreeWidgetItem *node = itemAt(at);
    if (!node)
        return;
    setCurrentItem(node);
    m_pressedAt = at;
    m_pressedOnNode = event->button() == Qt::LeftButton;
    Q_EMIT MouseDown(buttonCode(event->buttons()), shiftCode(event->modifiers()), pixelsToTwips(at.x()),
                     pixelsToTwips(at.y()));
    QTreeWidget::mousePressEvent(event);
}

void TreeView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    Q_EMIT MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), pixelsToTwips(at.x()),
                     pixelsToTwips(at.y()));
    if (m_pressedOnNode && !m_dragging && (event->buttons() & Qt::LeftButton) &&
        (at - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        QApplication::setOverrideCursor(Qt::DragCopyCursor);
    }
    if (!m_dragging)
        QTreeWidget::mouseMoveEvent(event);
}

void TreeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        m_pressedOnNode = false;
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    endDrag();
    // The press's widget gets the release; the tree under the pointer takes the drop.
    QWidget *top = window();
    QWidget *under = top->childAt(top->mapFromGlobal(event->globalPosition().toPoint()));
    while (under && !qobject_cast<TreeView *>(under))
        under = under->parentWidget();
    if (auto *target = qobject_cast<TreeView *>(under))
        Q_EMIT target->DragDrop(this);
}

void TreeView::endDrag()
{
    if (m_dragging)
        QApplication::restoreOverrideCursor();
    m_dragging = false;
    m_pressedOnNode = false;
}

void TreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only a double-click on a node counts; the press before it has selected that node.
    if (itemAt(event->position().toPoint()))
        QTreeWidget::mouseDoubleClickEvent(event);
}

} // namespace ui
