#pragma once

#include <QString>
#include <QTreeWidget>
#include <cstdint>

namespace ui
{

// A tree of keyed nodes with pictures. A press on a node selects it before anything else sees
// the press (a press beside the nodes changes nothing) and is reported as MouseDown; a
// double-click does not fold a node. A node pressed and moved with the button held is dragged:
// releasing it over a TreeView of the same window (this one included) makes that tree report
// DragDrop, and both trees stay as they are: what a drop means is the owner's business. The
// drag is the trees' own, within the window, so it works the same on every display. Escape
// cancels a drag, as on the desktop: its release then drops nothing.
class TreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TreeView(QWidget *parent = nullptr);

    // A node's key ("h12") and the key of its picture, kept with the node.
    static QString nodeKey(const QTreeWidgetItem *node);
    static QString pictureKey(const QTreeWidgetItem *node);
    // Whether a node shows that text with that picture, read from the node itself: for trees
    // compared node by node by the ten thousand.
    static bool shows(const QTreeWidgetItem *node, const QString &text, const QString &pictureKey);
    // A node not yet in any tree; parent may be null (a root node to add later).
    static QTreeWidgetItem *makeNode(QTreeWidgetItem *parent, const QString &key, const QString &text,
                                     const QString &pictureKey, const QIcon &picture);
    // The same with a key of a letter and a number ('h', 12 for "h12"): no text is kept for it.
    static QTreeWidgetItem *makeNode(QTreeWidgetItem *parent, char kind, std::int32_t number, const QString &text,
                                     const QString &pictureKey, const QIcon &picture);

Q_SIGNALS:
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    // A node of another TreeView was dropped here.
    void DragDrop(ui::TreeView *source);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // Watches the keys while a drag is under way, wherever the focus is.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void endDrag();

    QPoint m_pressedAt;
    bool m_pressedOnNode = false;
    bool m_dragging = false;
    bool m_cancelled = false; // a drag cancelled: the rest of the gesture does nothing
};

} // namespace ui
