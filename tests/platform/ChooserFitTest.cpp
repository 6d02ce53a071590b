#include "platform/ui/ChooserFit.h"
#include "platform/ui/DropDown.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// A chooser of 150 pixels in a 12-point face, a control beside it at 240.
struct ChooserFit : ::testing::Test {
    QWidget window;
    QLabel *beside = new QLabel(QStringLiteral("beside"), &window);
    const QRect designed{10, 10, 150, 26};

    void SetUp() override
    {
        window.resize(400, 100);
        beside->setGeometry(240, 4, 100, 40);
    }
    void place(QWidget *box)
    {
        QFont f = box->font();
        f.setPointSizeF(12);
        box->setFont(f);
        box->setGeometry(designed);
        ui::fitToLongestRow(box);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

const QString kShort = QStringLiteral("Family");
const QString kLonger = QStringLiteral("Grandmother's Tea");          // fits once the box grows
const QString kLongest = QStringLiteral("MARGARET & WILLIAM'S PARTY"); // 26 characters: a smaller face

TEST_F(ChooserFit, TheBoxGrowsWhileThereIsRoomThenItsFaceStepsDownAndShortRowsGiveTheDesignBack)
{
    auto *combo = new QComboBox(&window);
    place(combo);
    combo->addItem(kShort);
    EXPECT_EQ(combo->geometry(), designed);
    EXPECT_EQ(combo->font().pointSizeF(), 12);

    combo->addItem(kLonger);
    EXPECT_GT(combo->width(), designed.width());
    EXPECT_LT(combo->geometry().right(), beside->x());
    EXPECT_EQ(combo->font().pointSizeF(), 12);
    EXPECT_TRUE(ShowsWhole(combo, kLonger));

    combo->addItem(kLongest);
    EXPECT_LT(combo->geometry().right(), beside->x());
    EXPECT_LT(combo->font().pointSizeF(), 12);
    EXPECT_GE(combo->font().pointSizeF(), 6);
    EXPECT_TRUE(ShowsWhole(combo, kLongest)) << combo->font().pointSizeF();
    EXPECT_EQ(combo->pos(), designed.topLeft());
    EXPECT_EQ(combo->height(), designed.height());

    combo->clear();
    combo->addItem(kShort);
    EXPECT_EQ(combo->geometry(), designed);
    EXPECT_EQ(combo->font().pointSizeF(), 12);
}

TEST_F(ChooserFit, ADropDownThatTakesTypingShowsItsLongestRowInItsTextBox)
{
    auto *drop = new ui::DropDown(&window);
    place(drop);
    drop->setColumns(2);
    drop->setColumnWidth(1, 0);
    for (const QString &name : {kShort, kLongest}) {
        drop->AddItem(name);
        drop->setColumnText(drop->ListCount() - 1, 1, QStringLiteral("15"));
    }
    drop->setListIndex(1);
    QCoreApplication::processEvents();
    EXPECT_LT(drop->geometry().right(), beside->x());
    EXPECT_TRUE(ShowsWhole(drop->comboBox(), kLongest)) << drop->font().pointSizeF();
    EXPECT_GE(drop->font().pointSizeF(), 6);
}

} // namespace
