#include "EntryFixture.h"

#include "guests/HouseholdListPanel.h"

#include <QListWidget>
#include <QScrollBar>

namespace
{

// The household list is laid out while the screen is still hidden (its load); shown, it
// stands as a list laid out on the screen does: every row in its place and width, a name
// longer than the list ending at its edge.
TEST_F(EntryTest, TheHouseholdListLaidOutWhileHiddenShowsAsOneLaidOutOnTheScreen)
{
    addHousehold(QStringLiteral("Adams"));
    addHousehold(QStringLiteral("Brown-Whitfield-Castellanos, Jonathan Peter and Maria Elena"));
    for (int i = 0; i < 40; ++i)
        addHousehold(QStringLiteral("Guest %1").arg(i, 2, 10, QLatin1Char('0')));
    EnterAddresses *f = open();
    ASSERT_NE(f, nullptr);
    QListWidget *list = f->list->lstHouseholds;
    auto layout = [list] {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i) {
            const QRect r = list->visualItemRect(list->item(i));
            rows << QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        rows << QString::number(list->horizontalScrollBar()->maximum())
             << QString::number(list->verticalScrollBar()->maximum());
        return rows.join(QLatin1Char(' '));
    };
    const QString shown = layout();
    list->doItemsLayout();
    EXPECT_EQ(shown.toStdString(), layout().toStdString());
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "the long name ends at the list's edge";
}

} // namespace
