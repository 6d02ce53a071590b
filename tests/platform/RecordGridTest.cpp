/*
 * Checks ui::RecordGrid hosted on a ui::Form, with column widths set in twips and converted to
 * pixels by ui::twips. The fixture builds a three-column grid whose column 0 has width 0, and fill
 * writes numbers starting at 100 into column 0 and text into column 1. The tests cover cell bounds
 * raising std::out_of_range, a fill column that stretches, a current row that follows the row
 * count, and the Click and RowColChange signals under mouse and keys. Further cases cover filling
 * from a db::Recordset and the mayChangeRow hook, which can refuse a row change.
 */
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/Twips.h"
#include "store/Schema.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

class RecordGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.resize(400, 300);
        edit = new QLineEdit(&form);
        edit->setGeometry(0, 250, 100, 20);
        grid = new ui::RecordGrid(&form);
        grid->setGeometry(0, 0, 380, 200);
        grid->setCols(3);
        // A width of 0 hides the column, as the first test checks with isColumnHidden.
        grid->setColWidth(0, 0);
        grid->setColWidth(1, 1500);
        grid->setColWidth(2, 900);
        form.show();
        // Waiting for exposure gives real geometry, which visualRect and scroll bar visibility
        // depend on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void fill(int rows)
    {
        grid->setRows(rows);
        for (int r = 0; r < rows; ++r) {
            // Row r holds 100 + r in column 0, so row 2 reads "102"; column 2 is never written and
            // reads back empty.
            grid->setTextMatrix(r, 0, QString::number(100 + r));
            grid->setTextMatrix(r, 1, QStringLiteral("name %1").arg(r));
        }
    }
    QPoint cellCentre(int row, int column) const
    {
        // This is in viewport coordinates, which is where the mouse events in these tests are
        // sent.
        return grid->visualRect(grid->model()->index(row, column)).center();
    }
    // The form parents edit and grid, so the raw pointers need no delete.
    ui::Form form{QStringLiteral("GridHost")};
    QLineEdit *edit = nullptr;
    ui::RecordGrid *grid = nullptr;
};

TEST_F(RecordGridTest, WidthsInTwipsHideKeyColumnAndCellsOutsideTheGridThrow)
{
    fill(3);
    EXPECT_EQ(grid->ColWidth(1), 1500);
    EXPECT_EQ(grid->columnWidth(1), ui::twips(1500));
    EXPECT_EQ(grid->columnWidth(2), ui::twips(900));
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_FALSE(grid->horizontalHeader()->isVisible()) << "no heading row";
    EXPECT_EQ(grid->TextMatrix(2, 0), QStringLiteral("102"));
    EXPECT_EQ(grid->TextMatrix(2, 2), QString());
    // Three rows and three columns are valid here, so an index of 3 or -1 throws on both read and
    // write.
    EXPECT_THROW(grid->TextMatrix(3, 0), std::out_of_range);
    EXPECT_THROW(grid->TextMatrix(0, 3), std::out_of_range);
    EXPECT_THROW(grid->setTextMatrix(-1, 0, QStringLiteral("x")), std::out_of_range);

    // A width changed later applies, and a width set before the column exists waits for it.
    grid->setColWidth(1, 2262);
    EXPECT_EQ(grid->columnWidth(1), ui::twips(2262));
    // Column 4 does not exist yet; setCols(5) then applies the stored 300 twips.
    grid->setColWidth(4, 300);
    grid->setCols(5);
    EXPECT_EQ(grid->columnWidth(4), ui::twips(300));
}

TEST_F(RecordGridTest, AFillColumnTakesTheRoomTheOthersLeaveAndNeverLessThanItsWidth)
{
    grid->setFillColumn(1);
    // Column 0 is hidden and adds nothing, so the fill column should get exactly the viewport
    // width minus column 2.
    auto room = [this] { return grid->viewport()->width() - grid->columnWidth(2); };
    auto laidOut = [this] {
        // Forcing layout and handling pending events updates the scroll bar and the fill width
        // before they are read.
        grid->doItemsLayout();
        QCoreApplication::processEvents();
    };
    fill(2);
    laidOut();
    ASSERT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_EQ(grid->columnWidth(1), room());
    // Forty rows overflow the 200-pixel-high grid, so the scroll bar appears and the viewport, and
    // with it room, narrows.
    fill(40); // the scroll bar takes its room
    laidOut();
    ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
    EXPECT_EQ(grid->columnWidth(1), room());
    grid->setColWidth(2, 300);
    EXPECT_EQ(grid->columnWidth(1), room());
    // 5000 twips leaves less room than column 1's own 1500 twips, so it falls back to that width
    // while ColWidth still reports the set value.
    grid->setColWidth(2, 5000); // no room left: the column keeps its own width
    EXPECT_EQ(grid->columnWidth(1), ui::twips(1500));
    EXPECT_EQ(grid->ColWidth(1), 1500);
}

TEST_F(RecordGridTest, CurrentRowFollowsTheRowCount)
{
    EXPECT_EQ(grid->Row(), -1);
    fill(4);
    EXPECT_EQ(grid->Row(), 0) << "rows appearing in an empty grid make row 0 current";
    grid->setRow(3);
    EXPECT_EQ(grid->RowSel(), 3);
    grid->setRows(5);
    EXPECT_EQ(grid->Row(), 3);
    // Shrinking below the current row clamps it to the last row, here row 1 of 2.
    grid->setRows(2);
    EXPECT_EQ(grid->Row(), 1);
    // With no rows there is no current row, and every cell index throws.
    grid->setRows(0);
    EXPECT_EQ(grid->Row(), -1);
    EXPECT_THROW(grid->TextMatrix(0, 0), std::out_of_range);
}

TEST_F(RecordGridTest, ClickChoosesTheRowAndKeysMoveItWithoutClick)
{
    fill(5);
    grid->setFocus();
    QSignalSpy click(grid, &ui::RecordGrid::Click);
    QSignalSpy change(grid, &ui::RecordGrid::RowColChange);

    // Moving from row 0 to row 2 by mouse raises one Click and one RowColChange.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(change.count(), 1);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, {}));

    // Another column of the same row is no row change.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 2));
    EXPECT_EQ(click.count(), 2);
    EXPECT_EQ(change.count(), 1);

    struct Step {
        Qt::Key key;
        int row;
    };
    // From row 2, row changes happen on Down to 3, Down to 4, Home, End and PageUp; the second
    // Down at the last row, Up at row 0 and Left change nothing.
    const Step steps[] = {{Qt::Key_Down, 3}, {Qt::Key_Down, 4}, {Qt::Key_Down, 4}, {Qt::Key_Home, 0},
                          {Qt::Key_Up, 0},   {Qt::Key_End, 4},  {Qt::Key_Left, 4}, {Qt::Key_PageUp, 0}};
    for (const Step &s : steps) {
        QTest::keyClick(grid, s.key);
        EXPECT_EQ(grid->Row(), s.row) << "key " << s.key;
    }
    EXPECT_EQ(click.count(), 2) << "keys raise no Click";
    // One change comes from the first click and five from the keys.
    EXPECT_EQ(change.count(), 6);

    // A right click selects nothing new as Click.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellCentre(1, 1));
    EXPECT_EQ(click.count(), 2);
}

TEST_F(RecordGridTest, ClickOnAGridWithoutRowsStillRaisesClick)
{
    QSignalSpy click(grid, &ui::RecordGrid::Click);
    // The point hits no cell in an empty grid, yet Click is raised and the row stays -1.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(grid->Row(), -1);
}

TEST_F(RecordGridTest, FillsFromARecordsetWithNullAsEmptyText)
{
    QTemporaryDir dir;
    auto c = Schema::CreateFile(dir.filePath(QStringLiteral("g.mdb")));
    c->executeScript(QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY, a TEXT, b TEXT);"
                                    "INSERT INTO t VALUES (7, 'O''Brien', NULL), (9, 'x\r\ny', '007');"));
    db::Recordset rs = c->openSnapshot(QStringLiteral("SELECT k, a, b FROM t ORDER BY k"));
    // The field names are given in column order, so k fills column 0.
    grid->fillFrom(rs, {QStringLiteral("k"), QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->Cols(), 3);
    EXPECT_TRUE(grid->isColumnHidden(0)) << "widths set before the fill stay";
    EXPECT_EQ(grid->TextMatrix(0, 0), QStringLiteral("7"));
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("O'Brien"));
    EXPECT_EQ(grid->TextMatrix(0, 2), QString());
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("x\r\ny"));
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("007"));

    // No row has k = 0, so the fill clears the grid and leaves no current row.
    db::Recordset none = c->openSnapshot(QStringLiteral("SELECT k, a FROM t WHERE k = 0"));
    grid->fillFrom(none, {QStringLiteral("k"), QStringLiteral("a")});
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(grid->Row(), -1);
}

} // namespace

namespace
{

// A grid that asks before another row is made current: a refused press, dragged on before its
// release, or a refused key leaves the row where it is and clicks nothing; an allowed one moves.
TEST_F(RecordGridTest, ARefusedRowChangeByPressDragOrKeyLeavesTheRowAndClicksNothing)
{
    fill(4);
    grid->setRow(0);
    bool allow = false;
    QList<int> asked;
    // The lambda captures by reference, so the later allow = true takes effect, and asked records
    // every row the grid asks about.
    grid->mayChangeRow = [&](int row) {
        asked << row;
        return allow;
    };
    QSignalSpy clicks(grid, &ui::RecordGrid::Click);
    QSignalSpy changes(grid, &ui::RecordGrid::RowColChange);
    QWidget *v = grid->viewport();
    QTest::mousePress(v, Qt::LeftButton, {}, cellCentre(1, 1));
    // This move carries the left button as held, so it acts as a drag from row 1 to row 2 before
    // the release.
    QMouseEvent drag(QEvent::MouseMove, QPointF(cellCentre(2, 1)), QPointF(v->mapToGlobal(cellCentre(2, 1))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &drag);
    QTest::mouseRelease(v, Qt::LeftButton, {}, cellCentre(2, 1));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_End);
    // The press asks about row 1, the drag and release ask nothing more, Down asks about row 1 and
    // End about row 3.
    EXPECT_EQ(asked, (QList<int>{1, 1, 3}));
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(clicks.count(), 0);
    // A press on the current row asks nothing.
    QTest::mouseClick(v, Qt::LeftButton, {}, cellCentre(0, 1));
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(clicks.count(), 1);

    allow = true;
    QTest::mouseClick(v, Qt::LeftButton, {}, cellCentre(2, 1));
    EXPECT_EQ(grid->Row(), 2);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 1);
    // With changes allowed, the click to row 2 and Up to row 1 each count once.
    EXPECT_EQ(changes.count(), 2);
}

} // namespace
