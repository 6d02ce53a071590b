#include "platform/ui/ChooserFit.h"
#include "platform/ui/DropDown.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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
    EXPECT_GE(combo->font().pointSizeF(), ui::kSmallestChooserPoints);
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
    EXPECT_GE(drop->font().pointSizeF(), ui::kSmallestChooserPoints);
}

// A name of wide letters that no readable face holds in the room there is.
const QString kWide = QString(26, QLatin1Char('W'));

// What the closed box paints, and the text a user would read there, as pixels: the box drawn
// with the cut text and the box drawn with the whole one differ, and the cut one ends in "…".
QString shownText(QWidget *box)
{
    const char *property = ui::kShownTextProperty;
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return (combo->lineEdit() ? combo->lineEdit()->property(property) : combo->property(property)).toString();
    return QString();
}

TEST_F(ChooserFit, ANameThatNoReadableFaceHoldsEndsInAnEllipsisWithItsTooltipAndTheFaceStaysReadable)
{
    auto *combo = new QComboBox(&window);
    place(combo);
    combo->addItem(kShort);
    combo->addItem(kWide);
    EXPECT_EQ(combo->font().pointSizeF(), ui::kSmallestChooserPoints) << "no smaller than reading takes";
    EXPECT_LT(combo->geometry().right(), beside->x());

    combo->setCurrentIndex(0);
    EXPECT_TRUE(shownText(combo).isEmpty()) << "a name that fits shows whole";
    EXPECT_TRUE(combo->toolTip().isEmpty());
    const QImage whole = combo->grab().toImage();

    combo->setCurrentIndex(1);
    const QString cut = shownText(combo);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
    EXPECT_TRUE(ShowsWhole(combo, cut)) << cut.toStdString();
    EXPECT_EQ(combo->toolTip(), kWide);
    EXPECT_EQ(combo->currentText(), kWide) << "the choice itself is the whole name";
    // Painted cut: the box drawn as it stands differs from the whole name drawn unfitted.
    QComboBox plain;
    plain.setFont(combo->font());
    plain.resize(combo->size());
    plain.addItem(kWide);
    EXPECT_NE(combo->grab().toImage(), plain.grab().toImage());
    EXPECT_NE(combo->grab().toImage(), whole);

    // Every short name again: the design back, no tip.
    combo->removeItem(1);
    EXPECT_EQ(combo->font().pointSizeF(), 12);
    EXPECT_TRUE(combo->toolTip().isEmpty());
}

TEST_F(ChooserFit, ATypingDropDownCutsItsNameOnlyWhileTheUserIsNotInIt)
{
    auto *other = new QLineEdit(&window);
    other->setGeometry(10, 60, 100, 24);
    auto *drop = new ui::DropDown(&window);
    place(drop);
    drop->AddItem(kShort);
    drop->AddItem(kWide);
    drop->setListIndex(1);
    EXPECT_EQ(drop->font().pointSizeF(), ui::kSmallestChooserPoints);
    QLineEdit *edit = drop->comboBox()->lineEdit();
    EXPECT_TRUE(shownText(drop->comboBox()).endsWith(QChar(0x2026)));
    EXPECT_EQ(drop->toolTip(), kWide);
    EXPECT_EQ(drop->Text(), kWide);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QCoreApplication::processEvents();
    const QImage cut = edit->grab().toImage();
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_NE(edit->grab().toImage(), cut) << "typed in, the box shows the text itself";
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->grab().toImage(), cut);
}

TEST_F(ChooserFit, ItGrowsOverNoControlOfTheWindowShownOrHiddenAndFollowsANewSize)
{
    // The neighbours of a chooser on a panel: a picture of the window that shows only later,
    // and the list below it, both outside the panel.
    auto *panel = new QWidget(&window);
    panel->setGeometry(0, 0, 400, 100);
    auto *combo = new QComboBox(panel);
    auto *picture = new QLabel(QStringLiteral("Save"), &window);
    picture->setGeometry(200, 12, 60, 20);
    picture->hide();
    auto *below = new QLabel(QStringLiteral("list"), &window);
    below->setGeometry(10, 40, 300, 50);
    beside->setGeometry(380, 4, 10, 10);
    place(combo);
    combo->addItem(kLonger);
    combo->addItem(QStringLiteral("Grandmother's Tea Party"));
    EXPECT_LT(combo->geometry().right(), picture->x());
    EXPECT_LE(combo->geometry().bottom(), designed.bottom());
    EXPECT_FALSE(combo->geometry().intersects(below->geometry()));

    // Rescaled: a larger place and face are the design now, and it is fitted at that size.
    QFont f = combo->font();
    f.setPointSizeF(16);
    combo->setFont(f);
    combo->setGeometry(10, 10, 180, 30);
    EXPECT_LT(combo->geometry().right(), picture->x());
    EXPECT_EQ(combo->pos(), QPoint(10, 10));
    EXPECT_EQ(combo->height(), 30);
    EXPECT_LT(combo->font().pointSizeF(), 16);
    EXPECT_GE(combo->font().pointSizeF(), ui::kSmallestChooserPoints);
    EXPECT_TRUE(ShowsWhole(combo, combo->currentText())) << combo->font().pointSizeF();
}


} // namespace
