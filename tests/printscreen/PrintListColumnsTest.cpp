// The print and reply lists over the sample guest book: names read at the designed size, the
// columns widened and fitted by their dividers, and a selection made by a command shown.
#include "LargeGuestBook.h"

#include "platform/print/Printer.h"
#include "platform/print/RecordingBackend.h"
#include "platform/ui/Picture.h"
#include "printscreen/PrintEnvelopes.h"
#include "printscreen/PrintListTab.h"
#include "printscreen/RepliesTab.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace
{

PrintEnvelopes *weddingGuests()
{
    auto *f =
        static_cast<PrintEnvelopes *>(ui::ScreenManager::instance().show(QStringLiteral("PrintEnvelopes")));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
    const int row = f->cboMaillists->findText(QStringLiteral("Wedding Guests"));
    EXPECT_GE(row, 0);
    f->cboMaillists->setCurrentIndex(row);
    Q_EMIT f->cboMaillists->activated(row);
    return f;
}

void toTab(PrintEnvelopes *f, int tab)
{
    QTabBar *bar = f->tabPrint->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QApplication::processEvents(); // the list lays out its rows and scroll bars
}

int cellMargin(const QTreeView *view)
{
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

// The rows of a column whose text its column cuts.
int cutRows(ui::ColumnList *list, int column)
{
    const QTreeView *view = list->view();
    const QFontMetrics fm(view->font());
    const int width = view->header()->sectionSize(column);
    int cut = 0;
    for (int r = 0; r < list->ListCount(); ++r)
        if (fm.horizontalAdvance(list->ColumnText(r, column)) + cellMargin(view) > width)
            ++cut;
    return cut;
}

// The pointer on the header's divider at the right-hand end of a column.
QPoint divider(const QHeaderView *header, int column)
{
    return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) - 1,
                  header->height() / 2);
}

void drag(QHeaderView *header, QPoint from, QPoint to)
{
    QWidget *on = header->viewport();
    const auto send = [on](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), on->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(on, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

} // namespace

TEST_F(LargeGuestBook, FewerThanOneNameOrCityInTwentyIsCutInThePrintAndReplyListsAtTheDesignedSize)
{
    PrintEnvelopes *f = weddingGuests();
    struct ListOnTab {
        int tab;
        ui::ColumnList *list;
        std::vector<int> readColumns; // names, and the cities where the list has them
        std::vector<int> marks;
    };
    for (const ListOnTab &l : {ListOnTab{1, f->printList->lstPrint, {4, 5}, {1, 2, 3}},
                               ListOnTab{2, f->replies->lstRSVP, {1}, {2, 3, 4}}}) {
        SCOPED_TRACE(l.tab);
        toTab(f, l.tab);
        ASSERT_EQ(l.list->ListCount(), 10000);
        for (int c : l.readColumns) {
            const int cut = cutRows(l.list, c);
            EXPECT_LE(cut * 20, l.list->ListCount()) << cut << " rows cut in column " << c;
        }
        QHeaderView *header = l.list->view()->header();
        // A mark column is as wide as its heading, as the header would size it.
        for (int c : l.marks)
            EXPECT_LE(header->sectionSize(c), header->sectionSizeHint(c)) << "column " << c;
        EXPECT_FALSE(l.list->view()->horizontalScrollBar()->isVisible());
        // The list's face keeps its size; its letters stand no closer than a condensed face's.
        EXPECT_DOUBLE_EQ(QFontInfo(l.list->view()->font()).pointSizeF(),
                         QFontInfo(l.list->parentWidget()->font()).pointSizeF());
        const int stretch = l.list->view()->font().stretch();
        EXPECT_TRUE(stretch == QFont::AnyStretch || stretch >= 80) << stretch;
    }
}

TEST_F(LargeGuestBook, ADividerDraggedWidensItsColumnAndADoubleClickFitsItToAllItsTexts)
{
    PrintEnvelopes *f = weddingGuests();
    toTab(f, 1);
    ui::ColumnList *list = f->printList->lstPrint;
    QTreeView *view = list->view();
    QHeaderView *header = view->header();
    ASSERT_GT(cutRows(list, 4), 0) << "the sample has names the list cuts";

    // A double-click on a divider fits the column to every one of its texts, not only those
    // in view.
    for (int column : {5, 4}) {
        SCOPED_TRACE(column);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, divider(header, column));
        EXPECT_EQ(cutRows(list, column), 0);
        const QFontMetrics fm(view->font());
        int widest = 0;
        for (int r = 0; r < list->ListCount(); ++r)
            widest = std::max(widest, fm.horizontalAdvance(list->ColumnText(r, column)) + cellMargin(view));
        EXPECT_LE(header->sectionSize(column), widest + 2) << "no wider than its widest text";
    }

    // A drag on a divider widens its column; the list then scrolls sideways.
    const int before = header->sectionSize(4);
    drag(header, divider(header, 4), divider(header, 4) + QPoint(30, 0));
    EXPECT_EQ(header->sectionSize(4), before + 30);
    QApplication::processEvents();
    EXPECT_GT(view->horizontalScrollBar()->maximum(), 0) << "the columns run past the list";
}

// Widths the user set by the dividers stay while the screen is loaded: through every rebuild
// of the list (a filter, another type, list or tab, the marks reset, a print) and a window
// sized larger and back.
TEST_F(LargeGuestBook, WidthsTheUserSetStayThroughEveryRebuildOfTheList)
{
    basUtilities::OpenDataDb();
    basGlobal::DataDb->execute(
        QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', PrintWizardWasRun = 1 WHERE DefaultID = 1"));
    basUtilities::SetDefault(QStringLiteral("HasWord"), QStringLiteral("False"));
    auto printer = std::make_shared<print::RecordingBackend>();
    print::DefaultPrinter().setBackend(printer);
    const std::shared_ptr<void> unset(nullptr, [](void *) { print::DefaultPrinter().setBackend(nullptr); });
    PrintEnvelopes *f = weddingGuests();
    toTab(f, 1);
    PrintListTab *tab = f->printList;
    ui::ColumnList *list = tab->lstPrint;
    QHeaderView *header = list->view()->header();
    const int city = header->sectionSize(5);
    drag(header, divider(header, 5), divider(header, 5) + QPoint(25, 0));
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, divider(header, 4));
    const int setName = header->sectionSize(4);
    const int setCity = header->sectionSize(5);
    ASSERT_EQ(setCity, city + 25);
    ASSERT_EQ(cutRows(list, 4), 0) << "the names fitted";

    auto chooseList = [f](const char *name) {
        const int row = f->cboMaillists->findText(QString::fromLatin1(name));
        f->cboMaillists->setCurrentIndex(row);
        Q_EMIT f->cboMaillists->activated(row);
    };
    const struct {
        const char *rebuild;
        std::function<void()> act;
    } rebuilds[] = {
        {"a name group and ALL again", [tab] {
             QTest::mouseClick(tab->optALL[2], Qt::LeftButton);
             QTest::mouseClick(tab->optALL[1], Qt::LeftButton);
         }},
        {"Not Printed and ALL again", [tab] {
             QTest::mouseClick(tab->optPrinted[2], Qt::LeftButton);
             QTest::mouseClick(tab->optPrinted[0], Qt::LeftButton);
         }},
        {"another envelope type and back", [f] {
             QTest::mouseClick(f->OptEnvelopeType[1], Qt::LeftButton);
             QTest::mouseClick(f->OptEnvelopeType[0], Qt::LeftButton);
         }},
        {"another tab and back", [f] {
             toTab(f, 0);
             toTab(f, 1);
         }},
        {"another list and back", [&chooseList] {
             chooseList("Bridal Shower");
             chooseList("Wedding Guests");
         }},
        {"the marks reset", [tab] { QTest::mouseClick(tab->imgPrintEnvelopes[0], Qt::LeftButton); }},
        {"a print", [tab, list, printer] {
             list->selectRows({0});
             QTest::mouseClick(tab->imgPrintEnvelopes[1], Qt::LeftButton);
             ASSERT_EQ(printer->pages().size(), 1u) << "one envelope printed";
         }},
        {"the window sized larger and back", [f] {
             const QSize designed = f->size();
             f->resize(designed * 3 / 2);
             QApplication::processEvents();
             f->resize(designed);
         }},
    };
    for (const auto &r : rebuilds) {
        SCOPED_TRACE(r.rebuild);
        r.act();
        QApplication::processEvents();
        EXPECT_EQ(list->ListCount(), 10000);
        EXPECT_NEAR(header->sectionSize(4), setName, 1);
        EXPECT_NEAR(header->sectionSize(5), setCity, 1);
    }
}

TEST_F(LargeGuestBook, SelectEnvelopesWithTheListScrolledDownShowsTheFirstRowItSelected)
{
    PrintEnvelopes *f = weddingGuests();
    toTab(f, 1);
    ui::ColumnList *list = f->printList->lstPrint;
    QTreeView *view = list->view();
    QScrollBar *bar = view->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    bar->setValue(bar->maximum()); // the user has scrolled to the end
    QApplication::processEvents();
    f->printList->txtMaxEnvelopes->setText(QStringLiteral("5"));
    QTest::mouseClick(f->printList->imgPrintEnvelopes[2], Qt::LeftButton);
    QApplication::processEvents();
    for (int r = 0; r < 6; ++r)
        ASSERT_EQ(list->Selected(r), r < 5) << r;
    const QRect shown = view->viewport()->rect();
    for (int r = 0; r < 5; ++r)
        EXPECT_TRUE(shown.contains(view->visualRect(view->model()->index(r, 4))))
            << "row " << r << " in view";
    const QModelIndex first = view->indexAt(QPoint(1, 1));
    EXPECT_EQ(first.row(), 0) << "the first selected row at the top";
}
