/*
 * Tests for two list widgets, each driven through real Qt input with QTest and watched with
 * QSignalSpy. DropDown is a combo box with extra columns, a hidden key column and per-row data. A
 * second fixture covers ColumnList, a list view with a header, per-column alignment, single or
 * multiple selection and row search. Another test puts a DropDown under a Form's focus guard and
 * checks the order of its validate, got and lost callbacks. Each fixture fills its widget and
 * shows it before the test body runs, so layout-dependent points such as cell centres and the
 * arrow's place are real.
 */
#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/Form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QWindow>
#include <gtest/gtest.h>

namespace
{

class DropDownTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A column width of 0 hides column 1, the key column, in the popup list (checked below).
        box.setColumns(3);
        box.setColumnWidth(1, 0);
        box.setColumnWidth(2, 120);
        const char *rows[][3] = {{"Mr.", "1", "Mister"}, {"Mrs.", "2", "Missus"}, {"Dr.", "12", "Doctor"}};
        for (auto &r : rows) {
            box.AddItem(QString::fromLatin1(r[0]));
            const int row = box.ListCount() - 1;
            box.setColumnText(row, 1, QString::fromLatin1(r[1]));
            box.setColumnText(row, 2, QString::fromLatin1(r[2]));
            // The row's data is row * 10, so row 1 holds 10.
            box.setItemData(row, row * 10);
        }
        box.resize(150, 24);
        box.show();
    }
    ui::DropDown box;
};

TEST_F(DropDownTest, RowsColumnsAndHiddenKey)
{
    EXPECT_EQ(box.ListCount(), 3);
    EXPECT_EQ(box.Columns(), 3);
    EXPECT_EQ(box.ColumnText(2, 1), QStringLiteral("12"));
    // A row past the end reads as an empty string, not an error.
    EXPECT_EQ(box.ColumnText(9, 0), QString());
    EXPECT_EQ(box.ItemData(1), 10);
    EXPECT_EQ(box.ColumnWidth(1), 0);
    EXPECT_TRUE(box.listView()->isColumnHidden(1));
    EXPECT_FALSE(box.listView()->isColumnHidden(2));
    EXPECT_EQ(box.ListIndex(), -1);
    EXPECT_EQ(box.Text(), QString());
    // The second argument inserts at row 0 and moves the other rows down.
    box.AddItem(QStringLiteral("Rev."), 0);
    EXPECT_EQ(box.ColumnText(0, 0), QStringLiteral("Rev."));
    EXPECT_EQ(box.ColumnText(1, 0), QStringLiteral("Mr."));
}

TEST_F(DropDownTest, ListIndexByCodeShowsTheRowAndRaisesNoClick)
{
    QSignalSpy click(&box, &ui::DropDown::Click);
    QSignalSpy change(&box, &ui::DropDown::Change);
    // Setting the index from code updates Text and fires Change, but not Click.
    box.setListIndex(1);
    EXPECT_EQ(box.Text(), QStringLiteral("Mrs."));
    EXPECT_EQ(box.ListIndex(), 1);
    EXPECT_EQ(box.ColumnText(box.ListIndex(), 1), QStringLiteral("2"));
    box.setListIndex(-1);
    EXPECT_EQ(box.Text(), QString());
    EXPECT_EQ(box.ListIndex(), -1);
    // Row 7 does not exist. The index stays -1, and no third Change fires, so only the moves to
    // row 1 and back to -1 count.
    box.setListIndex(7);
    EXPECT_EQ(box.ListIndex(), -1);
    EXPECT_EQ(click.count(), 0);
    EXPECT_EQ(change.count(), 2);
}

TEST_F(DropDownTest, TypedTextChoosesTheRowItEquals)
{
    QSignalSpy change(&box, &ui::DropDown::Change);
    box.setFocus();
    // The typed text matches "Dr." regardless of case, and the box keeps the text exactly as
    // typed.
    QTest::keyClicks(box.comboBox()->lineEdit(), QStringLiteral("dr."));
    EXPECT_EQ(box.ListIndex(), 2);
    EXPECT_EQ(box.Text(), QStringLiteral("dr."));
    QTest::keyClicks(box.comboBox()->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(box.ListIndex(), -1);
    EXPECT_EQ(box.Text(), QStringLiteral("dr.x"));
    // Change fires once per keystroke: d, r, ., x.
    EXPECT_EQ(change.count(), 4);
}

TEST_F(DropDownTest, ChoosingFromTheListRaisesClick)
{
    QSignalSpy click(&box, &ui::DropDown::Click);
    box.comboBox()->showPopup();
    QTreeView *view = box.listView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QRect r = view->visualRect(view->model()->index(2, 0));
    // A click on a row in the popup chooses that row and fires Click once.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(box.ListIndex(), 2);
    EXPECT_EQ(box.Text(), QStringLiteral("Dr."));
}

TEST_F(DropDownTest, AListOnlyBoxOpensOnAClickAnywhereATypingBoxOnlyOnItsArrow)
{
    QComboBox *combo = box.comboBox();
    QLineEdit *edit = combo->lineEdit();
    const QPoint arrow(combo->width() - 4, combo->height() / 2);
    // With locked set, the box only lets the user choose from the list, so any click opens it.
    // Unlocked, it lets the user type, so only a click on the arrow opens it. The arrow point lies
    // 4 pixels in from the right edge.
    const struct {
        bool locked;
        QWidget *target;
        QPoint at;
        bool opens;
    } cases[] = {
        {true, edit, QPoint(3, edit->height() / 2), true},
        {true, edit, edit->rect().center(), true},
        {true, combo, arrow, true},
        {false, edit, edit->rect().center(), false},
        {false, combo, arrow, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.locked << " " << c.at.x());
        box.setLocked(c.locked);
        // Through the window, as the display sends it: the release goes to an open list.
        QTest::mouseClick(box.window()->windowHandle(), Qt::LeftButton, {}, c.target->mapTo(box.window(), c.at));
        EXPECT_EQ(box.listView()->isVisible(), c.opens);
        combo->hidePopup();
    }
    // The typing box kept the click for its text: typing goes on there.
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QTest::keyClicks(edit, QStringLiteral("Dr."));
    EXPECT_EQ(box.ListIndex(), 2);
}

TEST_F(DropDownTest, SearchExactFindsKeysAndTextsOtherwisePrefixes)
{
    // Search(start, exact, text): exact compares the whole text of any column, ignoring case. "2"
    // and "12" hit the key column, and "Doctor" hits column 2. Otherwise it looks for the prefix
    // in column 0. Only rows after start are searched, so {0, 0, "Mr"} skips row 0 and finds
    // "Mrs." at row 1. An empty prefix matches row 0.
    struct Case {
        int start;
        int exact;
        const char *text;
        int found;
    } cases[] = {
        {-1, 1, "2", 1},  {-1, 1, "12", 2}, {-1, 1, "mr.", 0},    {-1, 1, "Mr", -1},
        {-1, 0, "Mr", 0}, {0, 0, "Mr", 1},  {-1, 0, "d", 2},      {-1, 1, "99", -1},
        {-1, 0, "", 0},   {1, 1, "1", -1},  {-1, 1, "Doctor", 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(box.Search(c.start, c.exact, QString::fromLatin1(c.text)), c.found)
            << c.start << " " << c.exact << " " << c.text;
}

TEST_F(DropDownTest, ClearKeepsTheTextAndDropsTheChoice)
{
    box.setListIndex(0);
    // Clear removes every row and the choice, but leaves the typed text as it was.
    box.Clear();
    EXPECT_EQ(box.ListCount(), 0);
    EXPECT_EQ(box.ListIndex(), -1);
    EXPECT_EQ(box.Text(), QStringLiteral("Mr."));
    EXPECT_EQ(box.Search(-1, 0, QStringLiteral("M")), -1);
}

TEST_F(DropDownTest, MouseMoveReportsTwipsFromTheBox)
{
    QSignalSpy move(&box, &ui::DropDown::MouseMove);
    QLineEdit *edit = box.comboBox()->lineEdit();
    // The expected position is the edit's point (2, 3) mapped into the box's own coordinates.
    const QPoint at = edit->mapTo(&box, QPoint(2, 3));
    QMouseEvent e(QEvent::MouseMove, QPointF(2, 3), edit->mapToGlobal(QPointF(2, 3)), Qt::NoButton,
                  Qt::NoButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(edit, &e);
    ASSERT_EQ(move.count(), 1);
    // Argument 1 is expected to be 1 for Shift. Arguments 2 and 3 are the position relative to the
    // box, at 15 twips to the pixel.
    EXPECT_EQ(move[0][1].toInt(), 1);
    EXPECT_EQ(move[0][2].toInt(), at.x() * 15);
    EXPECT_EQ(move[0][3].toInt(), at.y() * 15);
}

TEST(DropDownFocus, ValidateThroughTheWindowsGuard)
{
    ui::Form form(QStringLiteral("Entry"));
    form.resize(300, 200);
    auto *city = new ui::DropDown(&form);
    city->setGeometry(0, 0, 150, 24);
    city->AddItem(QStringLiteral("Seattle"));
    auto *other = new QLineEdit(&form);
    other->setGeometry(0, 60, 150, 24);
    QStringList log;
    // The validate callback cancels leaving the box when the text is not empty and matches no row;
    // got and lost are logged so the order can be checked.
    form.focusGuard().watch(city,
                            {[&](bool &cancel) {
                                 log << QStringLiteral("validate");
                                 cancel = city->ListIndex() < 0 && !city->Text().isEmpty();
                             },
                             [&] { log << QStringLiteral("got"); }, [&] { log << QStringLiteral("lost"); }});
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    city->setFocus();
    EXPECT_EQ(log, QStringList{QStringLiteral("got")});
    QTest::keyClicks(city->comboBox()->lineEdit(), QStringLiteral("Nowhere"));
    // Validation cancels here, so the focus stays in the box and no "lost" is logged.
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_TRUE(city->comboBox()->lineEdit()->hasFocus()) << "a value not in the list keeps the focus";
    // Setting the text "seattle" selects row 0 regardless of case, so the next validation lets the
    // focus go.
    city->setText(QStringLiteral("seattle"));
    EXPECT_EQ(city->ListIndex(), 0);
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(log, (QStringList{QStringLiteral("got"), QStringLiteral("validate"), QStringLiteral("validate"),
                                QStringLiteral("lost")}));
}

} // namespace

namespace
{

// A six-column list filled the way the print list is: a hidden key, marks and names.
class ColumnListTest : public ::testing::Test
{
protected:
    // Column 0 is the key column, hidden by its width of 0; column 1 holds centred marks, and
    // column 2 holds the names.
    void SetUp() override
    {
        list.setColumns(3);
        list.setColumnHeaders(true);
        const char *headers[] = {"HouseHoldID", "Outer", "Name"};
        const int widths[] = {0, 44, 178};
        for (int c = 0; c < 3; ++c) {
            list.setColumnHeaderText(c, QString::fromLatin1(headers[c]));
            list.setColumnWidth(c, widths[c]);
        }
        list.setColumnAlignment(1, Qt::AlignHCenter);
        for (int i = 0; i < 4; ++i) {
            list.AddItem(QString::number(100 + i));
            // Odd rows get the mark in column 1, so rows 1 and 3 show "   X".
            list.setColumnText(i, 1, i % 2 ? QStringLiteral("   X") : QString());
            list.setColumnText(i, 2, QStringLiteral("  Family %1").arg(i));
        }
        list.resize(300, 200);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    // Returns a cell's centre in viewport coordinates, where the mouse clicks are sent.
    QPoint cellCentre(int row, int column)
    {
        return list.view()->visualRect(list.view()->model()->index(row, column)).center();
    }

    ui::ColumnList list;
};

TEST_F(ColumnListTest, RowsHeadersHiddenKeyAndAlignment)
{
    EXPECT_EQ(list.ListCount(), 4);
    EXPECT_EQ(list.ColumnText(3, 0), QStringLiteral("103"));
    EXPECT_EQ(list.ColumnText(3, 1), QStringLiteral("   X"));
    EXPECT_EQ(list.ColumnHeaderText(2), QStringLiteral("Name"));
    EXPECT_TRUE(list.ColumnHeaders());
    EXPECT_TRUE(list.view()->isColumnHidden(0));
    EXPECT_EQ(list.view()->columnWidth(2), 178);
    EXPECT_EQ(list.ColumnAlignment(1), Qt::AlignHCenter);
    const auto align = list.view()->model()->index(2, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(align & Qt::AlignHCenter);
    // An exact search finds "102" in the hidden key column.
    EXPECT_EQ(list.Search(-1, 1, QStringLiteral("102")), 2);
    EXPECT_EQ(list.Search(-1, 0, QStringLiteral("  family 3")), -1); // column 0 holds the key
    // Inserting at row 0 moves row "100" down to row 1.
    list.AddItem(QStringLiteral("99"), 0);
    EXPECT_EQ(list.ColumnText(1, 0), QStringLiteral("100"));
}

TEST_F(ColumnListTest, ClicksSelectSeveralRowsAndRefillingDropsThem)
{
    list.setMultiSelect(true);
    QSignalSpy change(&list, &ui::ColumnList::SelChange);
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, cellCentre(1, 2));
    // The Control click adds row 3 to the selection instead of replacing it, and the current row
    // moves to 3.
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(3, 2));
    EXPECT_TRUE(list.Selected(1));
    EXPECT_FALSE(list.Selected(2));
    EXPECT_TRUE(list.Selected(3));
    EXPECT_EQ(list.ListIndex(), 3);
    EXPECT_EQ(list.Text(), QStringLiteral("103"));
    ASSERT_EQ(change.count(), 2);
    // The first SelChange carries the row clicked first, 1.
    EXPECT_EQ(change.at(0).at(0).toInt(), 1);

    list.setSelected(3, false);
    list.setSelected(0, true);
    EXPECT_TRUE(list.Selected(0) && list.Selected(1) && !list.Selected(3));

    // Clear drops the selection with the rows, so a row added afterwards at index 0 starts out
    // unselected.
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    list.AddItem(QStringLiteral("7"));
    EXPECT_FALSE(list.Selected(0));
}

TEST_F(ColumnListTest, SingleSelectionFollowsTheCurrentRowAndKeysArePassedOn)
{
    QSignalSpy change(&list, &ui::ColumnList::SelChange);
    QSignalSpy keys(&list, &ui::ColumnList::KeyPress);
    QSignalSpy dbl(&list, &ui::ColumnList::DblClick);
    // In single selection, setting the index from code also selects that row and fires SelChange.
    list.setListIndex(2);
    EXPECT_EQ(change.count(), 1);
    EXPECT_TRUE(list.Selected(2));
    list.setListIndex(0);
    EXPECT_FALSE(list.Selected(2));
    EXPECT_TRUE(list.Selected(0));

    list.view()->setFocus();
    QTest::keyClick(list.view(), Qt::Key_Down);
    EXPECT_EQ(list.ListIndex(), 1);
    // A typed letter is passed on through KeyPress with its character code.
    QTest::keyClicks(list.view(), QStringLiteral("f"));
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), int('f'));
    // The press makes row 3 current first, so the double click then raises DblClick exactly once.
    QTest::mousePress(list.view()->viewport(), Qt::LeftButton, {}, cellCentre(3, 2));
    QTest::mouseDClick(list.view()->viewport(), Qt::LeftButton, {}, cellCentre(3, 2));
    EXPECT_EQ(dbl.count(), 1);
}

TEST_F(ColumnListTest, ARowAddedWholeHoldsItsCellsInTheColumnsAlignment)
{
    list.AddRow({QStringLiteral("104"), QStringLiteral("   X"), QStringLiteral("  Family 4")});
    // Cells missing from a short row read as empty strings.
    list.AddRow({QStringLiteral("105")});
    ASSERT_EQ(list.ListCount(), 6);
    EXPECT_EQ(list.ColumnText(4, 0), QStringLiteral("104"));
    EXPECT_EQ(list.ColumnText(4, 2), QStringLiteral("  Family 4"));
    EXPECT_EQ(list.ColumnText(5, 1), QString());
    auto alignment = [this](int row, int column) {
        return list.view()->model()->index(row, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // Cells take their column's horizontal alignment, combined with vertical centring.
    EXPECT_EQ(alignment(4, 1), Qt::AlignHCenter | Qt::AlignVCenter);
    // A new column alignment also applies to rows already in the list, both old row 0 and added
    // row 4.
    list.setColumnAlignment(2, Qt::AlignRight);
    for (int r : {0, 4})
        EXPECT_EQ(alignment(r, 2), Qt::AlignRight | Qt::AlignVCenter) << r;
    EXPECT_EQ(alignment(4, 1), Qt::AlignHCenter | Qt::AlignVCenter);
}

TEST_F(ColumnListTest, RowsSelectedTogetherJoinTheSelectionAndDeselectAllKeepsTheCurrentRow)
{
    // A single-select list ignores selectRows and selects neither row.
    list.selectRows({0, 2});
    EXPECT_FALSE(list.Selected(0) || list.Selected(2)) << "a single-select list takes no rows together";

    list.setMultiSelect(true);
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, cellCentre(1, 2));
    QSignalSpy change(&list, &ui::ColumnList::SelChange);
    QSignalSpy selection(list.view()->selectionModel(), &QItemSelectionModel::selectionChanged);
    // Rows given twice or out of range (3 again, 9, -1) are skipped. The rows join row 1, which
    // stays selected, and the whole call raises a single selectionChanged.
    list.selectRows({3, 0, 3, 9, -1});
    const bool expected[] = {true, true, false, true};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(list.Selected(r), expected[r]) << r;
    EXPECT_EQ(selection.count(), 1) << "one change for all the rows";
    EXPECT_EQ(list.ListIndex(), 1);

    // deselectAll clears every row but keeps row 1 as the current row, and it raises no SelChange.
    list.deselectAll();
    for (int r = 0; r < 4; ++r)
        EXPECT_FALSE(list.Selected(r)) << r;
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(change.count(), 0);
}

} // namespace
