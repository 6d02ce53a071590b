// Drags between the mail-list trees given by the X server's pointer and keyboard, under a
// window manager: the gesture a user makes, with the keys going where the desktop sends them.
#include "GuestsFixture.h"
#include "support/RealInput.h"
#include "support/Patience.h"
#include "support/Keysyms.h"

#include <QApplication>
#include <QLabel>

using namespace gueststest;
using AddressData::Daughter;
using AddressData::Head;
using AddressData::Son;

namespace
{

class ManagerDrag : public MailListsTest
{
protected:
    void SetUp() override
    {
        MailListsTest::SetUp();
        ASSERT_TRUE(hand.ready()) << "no X server with the test extension";
        list = AddressData::AddList(QStringLiteral("Wedding"));
        jones = household(QStringLiteral("Jones"), {{"Ann", Daughter}, {"Bob", Son}});
        household(QStringLiteral("Smith"), {{"John", Head}});
    }

    long long onList() const
    {
        return count(QStringLiteral("SELECT count(*) FROM tblMailListMember WHERE MailListID = ?"), {list});
    }

    realinput::Display hand;
    std::int32_t list = 0, jones = 0;
};

// Jones pressed in the first tree and carried over the second with the button held: a drag
// under way. How it ends decides whether Jones goes on the list.
TEST_F(ManagerDrag, EscapeCancelsADragAndOnlyAReleaseOverTheListsTreeAddsTheHousehold)
{
    MailLists *s = open("Wedding");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(patience::active(s));
    struct Ending {
        const char *name;
        std::function<void()> end;
        long long members; // on the list afterwards
    };
    const Ending endings[] = {
        {"Escape, then the release over the list's tree",
         [&] {
             hand.key(kEscape);
             ASSERT_TRUE(hand.waitUntilRead(s));
             EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the drag's pointer is gone";
             // The pointer moved on after Escape drops nothing either.
             hand.moveTo(s->TreeView2->viewport(), QPoint(20, 20));
             hand.button(false);
         },
         0},
        {"the release over the record's heading",
         [&] {
             hand.moveTo(s->Label9);
             hand.button(false);
         },
         0},
        {"the release outside the window",
         [&] {
             hand.moveTo(s, QPoint(s->width() + 40, s->height() / 2));
             hand.button(false);
         },
         0},
        {"the release over the list's tree", [&] { hand.button(false); }, 2},
    };
    for (const Ending &ending : endings) {
        SCOPED_TRACE(ending.name);
        QTreeWidgetItem *n = node(s->TreeView1, "h" + QString::number(jones));
        ASSERT_NE(n, nullptr);
        s->TreeView1->scrollToItem(n);
        hand.moveTo(s->TreeView1->viewport(), s->TreeView1->visualItemRect(n).center());
        hand.button(true);
        ASSERT_TRUE(hand.waitUntilRead(s));
        hand.moveTo(s->TreeView1->viewport(), s->TreeView1->visualItemRect(n).center() + QPoint(12, 4));
        hand.moveTo(s->TreeView2->viewport());
        ASSERT_TRUE(hand.waitUntilRead(s));
        ASSERT_NE(QApplication::overrideCursor(), nullptr) << "a drag is under way";
        ending.end();
        ASSERT_TRUE(hand.waitUntilRead(s));
        settle();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(onList(), ending.members);
        EXPECT_EQ(shape(s->TreeView2), ending.members ? "Jones(Bob,Ann)" : "");
        EXPECT_NE(basGlobal::PendingDropAction, "DropADD");
        EXPECT_TRUE(s->isActiveWindow());
    }
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
