// The print list's columns and selection driven by a hand on the display: a divider of its
// header dragged and double-clicked, and Select Envelopes pressed with the list scrolled down.
#include "PrintScreenOnDisplay.h"

#include "support/RealInput.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeView>

namespace
{

class ListColumnsOnDisplay : public PrintScreenOnDisplay
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.ready()) << "no X display with the test extension";
        setUpList(60);
    }
    // The point of the header's divider at the right-hand end of a column.
    static QPoint divider(const QHeaderView *header, int column)
    {
        return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) - 1,
                      header->height() / 2);
    }
    realinput::Display display;
};

TEST_F(ListColumnsOnDisplay, ADividerDraggedWidensItsColumnAndADoubleClickFitsIt)
{
    PrintEnvelopes *f = showOn(1);
    ASSERT_TRUE(display.waitForFocus(f));
    ui::ColumnList *list = f->printList->lstPrint;
    QHeaderView *header = list->view()->header();
    QWidget *on = header->viewport();

    const int name = header->sectionSize(4);
    display.moveTo(on, divider(header, 4));
    display.button(true);
    display.moveTo(on, divider(header, 4) + QPoint(20, 0));
    display.moveTo(on, divider(header, 4) + QPoint(40, 0));
    display.button(false);
    ASSERT_TRUE(display.waitUntilRead(f));
    EXPECT_NEAR(header->sectionSize(4), name + 40, 2) << "the name column follows the pointer";

    // Two clicks on the divider fit the name column to its texts: the short names leave room.
    display.click(on, divider(header, 4));
    display.click(on, divider(header, 4));
    ASSERT_TRUE(display.waitUntilRead(f));
    const QTreeView *view = list->view();
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    int widest = 0;
    for (int r = 0; r < list->ListCount(); ++r)
        widest =
            std::max(widest, QFontMetrics(view->font()).horizontalAdvance(list->ColumnText(r, 4)) + margin);
    EXPECT_EQ(header->sectionSize(4), std::max(widest, header->sectionSizeHint(4)));

    // The widths the hand set stay through the rebuild after a print, and a name group chosen.
    const int city = header->sectionSize(5) + 30;
    display.moveTo(on, divider(header, 5));
    display.button(true);
    display.moveTo(on, divider(header, 5) + QPoint(30, 0));
    display.button(false);
    ASSERT_TRUE(display.waitUntilRead(f));
    ASSERT_NEAR(header->sectionSize(5), city, 2);
    const int named = header->sectionSize(4);
    const int cityNow = header->sectionSize(5);
    basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("False"));
    list->selectRows({0, 1});
    ASSERT_TRUE(display.waitUntilOnTop(f->printList->imgPrintEnvelopes[1]));
    display.click(f->printList->imgPrintEnvelopes[1]);
    ASSERT_TRUE(display.waitUntilRead(f));
    ASSERT_EQ(printer->pages().size(), 2u) << "the two envelopes printed";
    EXPECT_EQ(list->ColumnText(0, 1), QStringLiteral("   X")) << "the list was built again with the marks";
    EXPECT_EQ(header->sectionSize(4), named);
    EXPECT_EQ(header->sectionSize(5), cityNow);
    display.click(f->printList->optALL[4]);
    ASSERT_TRUE(display.waitUntilRead(f));
    EXPECT_EQ(header->sectionSize(4), named);
    EXPECT_EQ(header->sectionSize(5), cityNow);
}

TEST_F(ListColumnsOnDisplay, SelectEnvelopesWithTheListScrolledDownShowsTheFirstRowItSelected)
{
    PrintEnvelopes *f = showOn(1);
    ASSERT_TRUE(display.waitForFocus(f));
    ui::ColumnList *list = f->printList->lstPrint;
    QTreeView *view = list->view();
    QScrollBar *bar = view->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // The user scrolls to the end by the bar's lower arrow.
    for (int i = 0; i < 200 && bar->value() < bar->maximum(); ++i) {
        display.click(bar, QPoint(bar->width() / 2, bar->height() - 3));
        display.waitUntilRead(f);
    }
    ASSERT_EQ(bar->value(), bar->maximum());
    f->printList->txtMaxEnvelopes->setText(QStringLiteral("3"));
    ASSERT_TRUE(display.waitUntilOnTop(f->printList->imgPrintEnvelopes[2]));
    display.click(f->printList->imgPrintEnvelopes[2]);
    ASSERT_TRUE(display.waitUntilRead(f));
    for (int r = 0; r < 4; ++r)
        ASSERT_EQ(list->Selected(r), r < 3) << r;
    const QRect shown = view->viewport()->rect();
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(shown.contains(view->visualRect(view->model()->index(r, 4))))
            << "row " << r << " in view";
}

} // namespace
