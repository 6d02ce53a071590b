#pragma once

#include "../address/AddressData.h"

#include "guests/ListTree.h"
#include "guests/MailLists.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "platform/ui/TreeView.h"
#include "support/TaskScreen.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>
#include <memory>

namespace gueststest
{

inline db::Connection &data()
{
    basUtilities::OpenDataDb();
    return *basGlobal::DataDb;
}

inline long long count(const QString &sql, const db::Params &params = {})
{
    return data().queryValue(sql, params).toInt();
}

// A household with a name and its members (first name, relationship).
inline std::int32_t household(const QString &name, std::initializer_list<std::pair<const char *, int>> members,
                              std::vector<std::int32_t> *memberIDs = nullptr)
{
    const std::int32_t h = AddressData::AddHousehold({"1 Main St", "", "Salem", "OR", "97301", ""});
    AddressData::SetHouseholdColumn(h, QStringLiteral("HouseHoldName"), name);
    for (const auto &[first, relationship] : members) {
        const std::int32_t m = AddressData::AddMember(h, db::Value::null(), QString::fromUtf8(first), QString(),
                                                      name, QStringLiteral("M"), relationship);
        if (memberIDs)
            memberIDs->push_back(m);
    }
    return h;
}

// A mail-list tree builds a household's member nodes when it first opens; the helpers below
// read every node, so they have them built first.
inline void buildMembers(QTreeWidget *tree)
{
    if (auto *t = qobject_cast<ListTree *>(tree))
        t->BuildAllMembers();
}

// The node of a tree with that key; nullptr when there is none.
inline QTreeWidgetItem *node(QTreeWidget *tree, const QString &key)
{
    buildMembers(tree);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (ui::TreeView::nodeKey(*it) == key)
            return *it;
    return nullptr;
}

// The tree as text: "Smith(John,Mary) Jones()" in node order.
inline QString shape(QTreeWidget *tree)
{
    buildMembers(tree);
    QStringList roots;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *h = tree->topLevelItem(i);
        QStringList kids;
        for (int k = 0; k < h->childCount(); ++k)
            kids << h->child(k)->text(0);
        roots << h->text(0) + QLatin1Char('(') + kids.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return roots.join(QLatin1Char(' '));
}

inline void sendMouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Shows a node (its household opened) and answers where it stands in the tree's viewport.
inline QPoint placeOf(QTreeWidget *tree, QTreeWidgetItem *n)
{
    if (n->parent())
        n->parent()->setExpanded(true);
    tree->scrollToItem(n);
    return tree->visualItemRect(n).center();
}

// Press, release, double-click, release: what a real double-click delivers.
inline void doubleClick(QTreeWidget *tree, QTreeWidgetItem *n)
{
    const QPoint at = placeOf(tree, n);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Presses a node, moves with the button held and lets go over the target tree: the release
// goes to the pressed widget, as a real pointer's does.
inline void drag(QTreeWidget *from, QTreeWidgetItem *n, QTreeWidget *to)
{
    QWidget *v = from->viewport();
    const QPoint start = placeOf(from, n);
    sendMouse(v, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(v, QEvent::MouseMove, start + QPoint(QApplication::startDragDistance() + 2, 0), Qt::NoButton,
              Qt::LeftButton);
    const QPoint over = v->mapFromGlobal(to->viewport()->mapToGlobal(to->viewport()->rect().center()));
    sendMouse(v, QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
    sendMouse(v, QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
}

// A program folder of its own, the scripted message boxes, the mail-list manager and the print
// screen's stand-in (its load sets the lists-changed flag back and counts).
class MailListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::make_unique<TempAppFolder>();
        AddressData::FastWrites();
        basGlobal::ListsChangedFlag = QStringLiteral("OK");
        basGlobal::DragSourceTree.clear();
        basGlobal::PendingDropAction.clear();
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler([] {});
        sm.registerScreen(QStringLiteral("MailLists"), [] { return new MailLists; });
        sm.registerScreen(QStringLiteral("PrintEnvelopes"), [] { return new TaskScreen(QStringLiteral("PrintEnvelopes")); });
    }

    void TearDown() override
    {
        ui::ScreenManager::instance().resetForTests();
        QApplication::processEvents();
        EXPECT_EQ(boxes.unanswered, 0);
        folder.reset();
    }

    // Shows the manager on the list of that name.
    MailLists *open(const QString &listName = QString())
    {
        auto *screen = dynamic_cast<MailLists *>(ui::ScreenManager::instance().show(QStringLiteral("MailLists")));
        if (screen && !listName.isEmpty())
            choose(screen, listName);
        return screen;
    }

    static void choose(MailLists *screen, const QString &listName)
    {
        const int i = screen->cboMailLists->findText(listName);
        ASSERT_GE(i, 0) << listName.toStdString();
        screen->cboMailLists->setCurrentIndex(i);
        Q_EMIT screen->cboMailLists->activated(i);
    }

    static void click(QWidget *w)
    {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }

    // Lets the drop's deferred action run.
    static void settle()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    ui::ScriptedMessages boxes;
    std::unique_ptr<TempAppFolder> folder;
};

} // namespace gueststest
