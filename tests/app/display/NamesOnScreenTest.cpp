// Names as guests write them (accents above capitals, descenders, a 63-character household),
// as the program's lists, trees, grids, drop-downs and boxes draw them on a real display in
// the program's fonts.
#include "AddressData.h"
#include "guests/CityMaint.h"
#include "guests/EnterAddresses.h"
#include "guests/HouseholdPanel.h"
#include "guests/HouseholdListPanel.h"
#include "guests/ListTree.h"
#include "guests/MailLists.h"
#include "guests/MemberPanel.h"
#include "guests/frmStates.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RecordGrid.h"
#include "printscreen/ListColumns.h"
#include "printscreen/PrintEnvelopes.h"
#include "printscreen/PrintListTab.h"
#include "printscreen/RepliesTab.h"
#include "store/basGlobal.h"
#include "support/ProgramScreens.h"
#include "support/RealInput.h"
#include "support/Patience.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace AddressData;

namespace
{

// The fixture's odd names: kLong is the name the long-name test asserts is cut in the print
// screen's name columns, kOBrien carries an apostrophe and double quotes, and kChloe carries
// accents and a hyphen. The box test asserts that kOBrien and kChloe are wider than the member
// screen's last-name box before it relies on that.
const QString kLong = QStringLiteral("Abernathy-Fitzwilliam-Montgomery, Alexandra and Bartholomew Jr.");
const QString kOBrien = QStringLiteral("O'Brien \"Heights\"");
const QString kChloe = QStringLiteral("Lefèvre-Dubois, John and Chloé");

// The rows of ink (pixels far from the image's most common colour) of an image: first and
// last, or {-1, -1} for none.
std::pair<int, int> inkRows(const QImage &picture)
{
    // What a list leaves clear shows what lies behind it: white here.
    QImage img(picture.size(), QImage::Format_RGB32);
    // Filling white first and drawing the picture over it turns any transparent pixel of a grabbed
    // cell into white in an image with no alpha, so a clear area counts as background and never as
    // ink.
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.drawImage(0, 0, picture);
    }
    // The background is taken to be the most frequent colour. A tie between colours is settled by
    // the hash's iteration order.
    QHash<QRgb, int> counts;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++counts[img.pixel(x, y)];
    // back starts at 0 and most at -1, so the first colour counted always replaces them. An empty
    // image scans no row and returns {-1, -1}.
    QRgb back = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            back = it.key();
        }
    // A pixel is ink when its grey level differs from the background's by more than 60 of 255. On
    // white (grey 255), a pixel of grey 190 counts (65 > 60), while one of grey 200 (55) is taken
    // as faint edge shading and ignored.
    const auto far = [back](QRgb c) {
        return std::abs(qGray(c) - qGray(back)) > 60;
    };
    // Rows are scanned top down. The break leaves each row at its first ink pixel, so first is the
    // highest row with ink and last ends at the lowest.
    int first = -1, last = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (far(img.pixel(x, y))) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

// How many rows of ink the text has drawn in the font with nothing to cut it.
int wholeInk(const QFont &font, const QString &text)
{
    // The image is the text's advance plus 10 px on each side and four line heights tall, with the
    // baseline two line heights down. Neither the accents above capitals nor the descenders can
    // reach an edge, so the count is the text's whole ink.
    const QFontMetrics fm(font);
    QImage img(fm.horizontalAdvance(text) + 20, fm.height() * 4, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(10, fm.height() * 2, text);
    p.end();
    // The count is inclusive: ink from row 30 to row 45 is 16 rows. A text that draws nothing
    // counts 0.
    const auto [first, last] = inkRows(img);
    return first < 0 ? 0 : last - first + 1;
}

// Where the row of the view that shows the text is drawn cut: its ink, as the view paints
// it, fewer rows than the text has, or touching the row's edge. Empty when drawn whole.
std::string cutRow(QAbstractItemView *view, const QModelIndex &index)
{
    // The text comes from the model, not from the pixels, so the reference is what the row ought
    // to show.
    const QString text = index.data(Qt::DisplayRole).toString();
    // Scrolling comes first: a row outside the viewport has a visual rectangle outside what the
    // grab can read.
    view->scrollTo(index);
    QRect r = view->visualRect(index);
    // When the row carries an icon, the style's small-icon size plus 8 px is taken off the left of
    // the rectangle, so the icon's pixels are not counted as the text's ink.
    if (const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole)); !icon.actualSize(QSize(16, 16)).isEmpty())
        r.setLeft(r.left() + view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view) + 8);
    const QImage cell = view->viewport()->grab(r).toImage();
    // With VL_NAMES_DUMP set, each grabbed cell is saved under /tmp, named by its text's hash, so
    // a failing row can be looked at.
    if (qEnvironmentVariableIsSet("VL_NAMES_DUMP"))
        cell.save(QStringLiteral("/tmp/names_cell_%1.png").arg(qHash(text)));
    const auto [first, last] = inkRows(cell);
    if (first < 0)
        return "nothing drawn of " + text.toStdString();
    // The row fails when it shows fewer ink rows than the text drawn whole in the view's font, or
    // when its ink touches the cell's top or bottom row. For example, 14 ink rows of a text that
    // needs 16 report "14 of its 16 rows of ink drawn".
    const int need = wholeInk(view->font(), text);
    if (last - first + 1 < need || first == 0 || last == cell.height() - 1)
        return text.toStdString() + ": " + std::to_string(last - first + 1) + " of its " + std::to_string(need) +
               " rows of ink drawn in a row of " + std::to_string(cell.height()) + " px, from " +
               std::to_string(first);
    return {};
}

// A point on the row a user clicks: on its text's start, which shows whatever the row's width.
QPoint onRow(QAbstractItemView *view, const QModelIndex &index)
{
    // The point is 10 px in from the row's left, or half the width for a row narrower than 20 px,
    // at its vertical centre, so the click lands on the row whatever its width.
    const QRect r = view->visualRect(index);
    return QPoint(r.left() + std::min(10, r.width() / 2), r.center().y());
}

// Searches the view's model depth first for the first cell whose display text, trimmed, equals
// text, and returns an invalid index when none does. With column set, other columns are skipped,
// and so is the descent into children below column 0, unless column is 0.
QModelIndex findRow(QAbstractItemView *view, const QString &text, int column = -1)
{
    QAbstractItemModel *m = view->model();
    // The lambda takes itself as self so it can recurse, because a lambda cannot name itself.
    const auto search = [&](const QModelIndex &parent, auto &&self) -> QModelIndex {
        for (int r = 0; r < m->rowCount(parent); ++r)
            for (int c = 0; c < m->columnCount(parent); ++c) {
                if (column >= 0 && c != column)
                    continue;
                const QModelIndex i = m->index(r, c, parent);
                // Trimming lets a row whose text carries leading or trailing spaces still match.
                if (i.data(Qt::DisplayRole).toString().trimmed() == text)
                    return i;
                if (c == 0)
                    if (const QModelIndex below = self(i, self); below.isValid())
                        return below;
            }
        return {};
    };
    return search(view->rootIndex(), search);
}

// The tip the view shows while the pointer rests on the row: what the display sends then.
QString tipOn(QAbstractItemView *view, const QModelIndex &index)
{
    // The pointer rests up to 40 px into the row, at its vertical centre. The help event goes
    // straight to the viewport, so the tip is asked for without waiting for a tip timer.
    view->scrollTo(index);
    const QRect r = view->visualRect(index);
    const QPoint at(r.left() + std::min(r.width() / 2, 40), r.center().y());
    QHelpEvent tip(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &tip);
    // A tip shown takes the event; none leaves it to the window.
    return tip.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Fixture with eight households, six of them on the list "Wedding", plus two accented look-up
// rows. Its helpers bring a screen to the front and choose "Wedding" in a screen's list chooser,
// as a user would.
class NamesOnScreen : public ProgramScreens
{
protected:
    void SetUp() override
    {
        ProgramScreens::SetUp();
        FastWrites();
        list = AddList(QStringLiteral("Wedding"));
        struct H {
            QString name;
            QString first;
            bool onList;
        };
        const H households[] = {
            {QStringLiteral("Yılmaz, Ömer and Ayşe"), QStringLiteral("Ömer"), true},
            {QStringLiteral("Åberg, Greta and Jörgen"), QStringLiteral("Åsa"), true},
            {QStringLiteral("Östberg, Björn"), QStringLiteral("Björn"), false},
            {QStringLiteral("Çelik, Ümit"), QStringLiteral("Ümit"), false},
            {kLong, QStringLiteral("Alexandra"), true},
            {kOBrien, QStringLiteral("Peggy"), true},
            {kChloe, QStringLiteral("John"), true},
            {QStringLiteral("Quigley, Gary"), QStringLiteral("Gary"), true},
        };
        for (const H &h : households) {
            // Every household gets the same address in Springfield, IL, so only the names differ
            // between rows.
            const std::int32_t id =
                AddHousehold({QStringLiteral("1 Main St"), {}, QStringLiteral("Springfield"), QStringLiteral("IL"),
                              QStringLiteral("62701"), {}});
            SetHouseholdColumn(id, QStringLiteral("HouseHoldName"), h.name);
            // The member's last name is the household name up to its first comma, for example
            // "Åberg" from "Åberg, Greta and Jörgen". When there is no comma, as in kOBrien, the
            // last name is the whole name.
            const std::int32_t m = AddMember(id, QStringLiteral("Mr."), h.first, h.first, h.name.section(QLatin1Char(','), 0, 0),
                                             QStringLiteral("M"), Head);
            // Only households marked onList join "Wedding", each with its one member. Östberg and
            // Çelik stay among the households not on the list.
            if (h.onList)
                PutOnList(list, id, {m});
        }
        // Ängelholm, with an accented capital, goes into the city look-ups, and Québec into the
        // states, for the City Lookups grid and the state list.
        basGlobal::DataDb->execute(QStringLiteral("INSERT INTO tlkpCityStateZip (City, State, Zip) VALUES "
                                                  "('Ängelholm', 'IL', '60001'), ('Springfield', 'IL', '62701')"));
        basGlobal::DataDb->execute(QStringLiteral("INSERT INTO tlkpState (State, Description) VALUES ('QC', 'Québec')"));
    }

    // Shows the named screen and waits until it is exposed and the active window. A failed cast is
    // reported with the screen's name and returns null.
    template <class Screen> Screen *show(const char *name)
    {
        auto *s = dynamic_cast<Screen *>(ui::ScreenManager::instance().show(QString::fromLatin1(name)));
        EXPECT_NE(s, nullptr) << name;
        if (s) {
            EXPECT_TRUE(patience::exposed(s));
            // The screen in front, as a user's click on it leaves it.
            s->activateWindow();
            EXPECT_TRUE(patience::active(s));
        }
        return s;
    }

    // The list "Wedding" chosen in a screen's list chooser, as a click on it chooses it.
    static void chooseWedding(QComboBox *lists)
    {
        // setCurrentIndex alone does not emit activated, which a user's pick does. Emitting it
        // runs whatever handlers are connected to a user's choice.
        const int row = lists->findText(QStringLiteral("Wedding"));
        EXPECT_GE(row, 0);
        lists->setCurrentIndex(row);
        Q_EMIT lists->activated(row);
    }

    PrintEnvelopes *printScreen()
    {
        auto *f = show<PrintEnvelopes>("PrintEnvelopes");
        chooseWedding(f->cboMaillists);
        return f;
    }

    // The tab is clicked in its bar so the page changes as it would for a user. processEvents lets
    // the page lay out before it is measured.
    static void toTab(PrintEnvelopes *f, int tab)
    {
        QTabBar *bar = f->tabPrint->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QApplication::processEvents();
    }

    // processEvents after the choice lets the manager's trees fill with the list's households
    // before the callers search them.
    MailLists *manager()
    {
        auto *m = show<MailLists>("MailLists");
        chooseWedding(m->cboMailLists);
        QApplication::processEvents();
        return m;
    }

    ui::ScriptedMessages messages;
    std::int32_t list = 0;
};

TEST_F(NamesOnScreen, EveryRowHoldsTheAccentsAboveCapitalsAndTheDescendersOfItsFace)
{
    // Each row pairs a view with a text that view should hold, and a label for the trace.
    struct Row {
        std::string where;
        QAbstractItemView *view;
        QString text;
    };
    std::vector<Row> rows;
    auto *entry = show<EnterAddresses>("EnterAddresses");
    rows.push_back({"household list", entry->list->lstHouseholds, QStringLiteral("Åberg, Greta and Jörgen")});
    // Clicking the Yılmaz household loads its members into the member grid, where "Ömer" is looked
    // for next.
    const QModelIndex omer = findRow(entry->list->lstHouseholds, QStringLiteral("Yılmaz, Ömer and Ayşe"));
    ASSERT_TRUE(omer.isValid());
    QTest::mouseClick(entry->list->lstHouseholds->viewport(), Qt::LeftButton, {}, onRow(entry->list->lstHouseholds, omer));
    rows.push_back({"member grid", entry->member->grdMembers, QStringLiteral("Ömer")});
    for (const Row &r : rows) {
        SCOPED_TRACE(r.where);
        const QModelIndex i = findRow(r.view, r.text);
        ASSERT_TRUE(i.isValid()) << r.text.toStdString();
        EXPECT_EQ(cutRow(r.view, i), std::string());
    }
    rows.clear();

    auto *m = manager();
    rows.push_back({"households not on the list", m->TreeView1, QStringLiteral("Östberg, Björn")});
    rows.push_back({"households on the list", m->TreeView2, QStringLiteral("Åberg, Greta and Jörgen")});
    auto *f = printScreen();
    rows.push_back({"print list", f->printList->lstPrint->view(), QStringLiteral("Yılmaz, Ömer and Ayşe")});
    rows.push_back({"reply list", f->replies->lstRSVP->view(), QStringLiteral("Åberg, Greta and Jörgen")});
    auto *states = show<frmStates>("frmStates");
    rows.push_back({"state list", states->lstStates, QStringLiteral("Québec")});
    auto *cities = show<CityMaint>("CityMaint");
    rows.push_back({"City Lookups", cities->CityGrid, QStringLiteral("Ängelholm")});
    // The print and reply lists sit on tabs 1 and 2 of the print screen. Their page is brought up
    // before the search so the view is shown and its rows can be grabbed.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.where);
        if (r.view == f->printList->lstPrint->view())
            toTab(f, 1);
        if (r.view == f->replies->lstRSVP->view())
            toTab(f, 2);
        const QModelIndex i = findRow(r.view, r.text);
        ASSERT_TRUE(i.isValid()) << r.text.toStdString();
        EXPECT_EQ(cutRow(r.view, i), std::string());
    }
}

TEST_F(NamesOnScreen, OneLongNameEndsInAnEllipsisShownWholeUnderThePointerAndShrinksNoList)
{
    auto *f = printScreen();
    struct ListOnTab {
        int tab;
        ui::ColumnList *list;
        int nameColumn;
        std::vector<int> shortColumns;
        int cityColumn = -1;
    };
    // Each entry names the tab, its column list, the household name's column, the columns whose
    // every text must fit whole, and the city column. The city column is set (5) only for the
    // print list; the reply list keeps -1 and skips the city checks.
    for (const ListOnTab &l : {ListOnTab{1, f->printList->lstPrint, 4, {1, 2, 3}, 5},
                               ListOnTab{2, f->replies->lstRSVP, 1, {2, 3, 4}}}) {
        SCOPED_TRACE(l.tab);
        toTab(f, l.tab);
        QTreeView *view = l.list->view();
        // The designed face of the page, for every row.
        EXPECT_DOUBLE_EQ(QFontInfo(view->font()).pointSizeF(), QFontInfo(l.list->parentWidget()->font()).pointSizeF());
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
        // The margin is the focus frame's horizontal margin plus 1, on both sides. A text fits its
        // column when its advance plus this margin is within the section's width; a metric of 2,
        // for example, gives 6 px.
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const QFontMetrics fm(view->font());
        int total = 0;
        // Only visible sections count toward the total, which must fit inside the viewport.
        for (int c = 0; c < l.list->Columns(); ++c)
            total += view->isColumnHidden(c) ? 0 : view->header()->sectionSize(c);
        EXPECT_LE(total, view->viewport()->width()) << "every column within the list";
        for (int c : l.shortColumns)
            for (int r = 0; r < l.list->ListCount(); ++r)
                EXPECT_LE(fm.horizontalAdvance(l.list->ColumnText(r, c)) + margin, view->header()->sectionSize(c))
                    << "column " << c << " row " << r;
        // The city takes what it needs up to its share of the list; one it cuts shows whole
        // under the pointer.
        if (l.cityColumn >= 0) {
            // The city's share is the list's width less both frame borders and a vertical scroll
            // bar's hinted width, times ListColumns::kCityShare, truncated to a whole pixel.
            const int share = int((view->width() - 2 * view->frameWidth() - view->verticalScrollBar()->sizeHint().width()) *
                                  ListColumns::kCityShare);
            const int width = view->header()->sectionSize(l.cityColumn);
            bool tipped = false;
            for (int r = 0; r < l.list->ListCount(); ++r) {
                const QString city = l.list->ColumnText(r, l.cityColumn);
                // Cities that fit are skipped. A cut city's column must be at least its share, and
                // only the first cut city's tip is checked.
                if (fm.horizontalAdvance(city) + margin <= width)
                    continue;
                EXPECT_GE(width, share) << "a city cut below its share, row " << r;
                if (!tipped)
                    EXPECT_EQ(tipOn(view, view->model()->index(r, l.cityColumn)), city.trimmed()) << "row " << r;
                tipped = true;
            }
        }
        const QModelIndex longName = findRow(view, kLong, l.nameColumn);
        ASSERT_TRUE(longName.isValid());
        // This checks the fixture itself: if kLong fitted its column, the tip check below would
        // prove nothing.
        EXPECT_GT(fm.horizontalAdvance(kLong) + margin, view->header()->sectionSize(l.nameColumn)) << "the fixture's name is cut";
        EXPECT_EQ(tipOn(view, longName), kLong);
        // "Quigley, Gary" fits its column, so resting the pointer on it must give no tip.
        EXPECT_EQ(tipOn(view, findRow(view, QStringLiteral("Quigley, Gary"), l.nameColumn)), QString())
            << "a name shown whole has no tip";
    }

    auto *m = manager();
    auto *entry = show<EnterAddresses>("EnterAddresses");
    // In the mail-list tree of households on the list and in the entry list, the long name's row
    // must end inside the viewport, with no horizontal scroll bar, and must show its tip.
    for (QAbstractItemView *view : std::initializer_list<QAbstractItemView *>{m->TreeView2, entry->list->lstHouseholds}) {
        SCOPED_TRACE(view->objectName().toStdString());
        const QModelIndex longName = findRow(view, kLong);
        ASSERT_TRUE(longName.isValid());
        EXPECT_LE(view->visualRect(longName).right(), view->viewport()->width()) << "the entry within the list";
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
        EXPECT_EQ(tipOn(view, longName), kLong);
        EXPECT_EQ(tipOn(view, findRow(view, QStringLiteral("Quigley, Gary"))), QString());
    }
}

// The tip a box shows while the pointer rests on it.
QString tipOnBox(QWidget *box)
{
    // Unlike tipOn, this reads QToolTip's visibility alone, without looking at whether the event
    // was accepted.
    const QPoint at = box->rect().center();
    QHelpEvent tip(QEvent::ToolTip, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &tip);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// A list name of wide letters that no readable face holds in a list chooser: every chooser
// keeps a readable face, the name ends in "…" in the closed box and shows whole in its tip,
// and a name that fits shows whole without one.
TEST_F(NamesOnScreen, AListNameNoReadableFaceHoldsEndsInAnEllipsisWithItsTipInEveryChooser)
{
    // Twenty-six capital W's, a run of one of the widest letters.
    const QString wide(26, QLatin1Char('W'));
    AddList(wide);
    auto *m = manager();
    auto *f = printScreen();
    for (QComboBox *chooser : {m->cboMailLists, f->cboMaillists}) {
        SCOPED_TRACE(chooser->window()->objectName().toStdString());
        chooser->window()->show();
        chooser->window()->activateWindow();
        ASSERT_TRUE(patience::active(chooser->window()));
        // A readable face is at least 8 points, with 0.01 allowed for rounding in the font's
        // reported size.
        EXPECT_GE(QFontInfo(chooser->font()).pointSizeF(), 8 - 0.01) << "every name in a readable face";
        chooser->setCurrentIndex(chooser->findText(QStringLiteral("Wedding")));
        QApplication::processEvents();
        // The picture with "Wedding" shown is kept to show that the cut name changes the box's
        // pixels.
        const QImage fits = chooser->grab().toImage();
        EXPECT_EQ(tipOnBox(chooser), QString()) << "a name shown whole has no tip";
        chooser->setCurrentIndex(chooser->findText(wide));
        QApplication::processEvents();
        EXPECT_FALSE(ShowsWhole(chooser, wide));
        EXPECT_EQ(tipOnBox(chooser), wide);
        // Drawn cut: the box's pixels are those of the name cut with "…" in its face.
        QComboBox cut;
        cut.setFont(chooser->font());
        cut.resize(chooser->size());
        QStyleOptionComboBox opt;
        opt.initFrom(chooser);
        const int room = chooser->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, chooser).width();
        const QString shown = QFontMetrics(chooser->font()).elidedText(wide, Qt::ElideRight, room - 6);
        // This confirms the elision happened; a name left whole would make the pixel comparison
        // prove nothing.
        ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
        cut.addItem(shown);
        cut.setPalette(chooser->palette());
        EXPECT_EQ(chooser->grab().toImage(), cut.grab().toImage()) << shown.toStdString();
        EXPECT_NE(chooser->grab().toImage(), fits);
        // Hiding the tip means the next chooser's tip check starts with no tip shown.
        QToolTip::hideText();
    }
}

TEST_F(NamesOnScreen, TheLetterFiltersTakeANameUnderTheLetterItReadsAs)
{
    auto *entry = show<EnterAddresses>("EnterAddresses");
    entry->list->cboABC->setListIndex(1); // "ABC"
    // Å is filed under A and Ç under C, so both show under "ABC". Ö shows under "MNO".
    EXPECT_TRUE(findRow(entry->list->lstHouseholds, QStringLiteral("Åberg, Greta and Jörgen")).isValid());
    EXPECT_TRUE(findRow(entry->list->lstHouseholds, QStringLiteral("Çelik, Ümit")).isValid());
    entry->list->cboABC->setListIndex(5); // "MNO"
    EXPECT_TRUE(findRow(entry->list->lstHouseholds, QStringLiteral("Östberg, Björn")).isValid());

    // The manager's filters are checked the same way. TreeView1 holds households not on the list,
    // so Östberg and Çelik are looked for there; Åberg, on "Wedding", is looked for in TreeView2.
    auto *m = manager();
    m->cboABC->setListIndex(5);
    QApplication::processEvents();
    EXPECT_TRUE(findRow(m->TreeView1, QStringLiteral("Östberg, Björn")).isValid());
    m->cboABC->setListIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(findRow(m->TreeView1, QStringLiteral("Çelik, Ümit")).isValid());
    EXPECT_TRUE(findRow(m->TreeView2, QStringLiteral("Åberg, Greta and Jörgen")).isValid());
}

// Whether the box shows its text from its start, as drawn: its picture is the one it gives
// with its cursor, and so its view, at the start.
bool showsStart(QLineEdit *box)
{
    // The box is grabbed as shown, grabbed again with its cursor at 0, and its cursor is then put
    // back. The two pictures are equal only when the view already began at the text's start.
    const QImage shown = box->grab().toImage();
    const int was = box->cursorPosition();
    box->setCursorPosition(0);
    const QImage start = box->grab().toImage();
    box->setCursorPosition(was);
    return shown == start;
}

// Any cursor position shows the start of a text that fits, so each check first asserts that the
// text is wider than its box.
TEST_F(NamesOnScreen, BoxesTheProgramFillsShowTheStartOfTheirText)
{
    auto *entry = show<EnterAddresses>("EnterAddresses");
    QListWidget *households = entry->list->lstHouseholds;
    const auto choose = [households](const QString &name) {
        const QModelIndex i = findRow(households, name);
        ASSERT_TRUE(i.isValid()) << name.toStdString();
        QTest::mouseClick(households->viewport(), Qt::LeftButton, {}, onRow(households, i));
    };

    // A member loaded from the grid: its last name and its relationship.
    choose(kOBrien);
    ui::RecordGrid *grid = entry->member->grdMembers;
    ASSERT_GT(grid->Rows(), 0);
    // Clicking column 1 of the grid's first row loads that member into the member boxes.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, onRow(grid, grid->model()->index(0, 1)));
    QLineEdit *last = entry->member->txtLastName;
    QLineEdit *relationship = entry->member->cboRelationship->comboBox()->lineEdit();
    QApplication::processEvents();
    ASSERT_EQ(last->text(), kOBrien);
    ASSERT_EQ(relationship->text(), QStringLiteral("Head of House"));
    ASSERT_GT(QFontMetrics(last->font()).horizontalAdvance(last->text()), last->width() - 4) << "needs scrolling";
    for (QLineEdit *box : {last, relationship})
        EXPECT_TRUE(showsStart(box)) << box->text().toStdString();
    EXPECT_LE(QFontMetrics(relationship->font()).horizontalAdvance(relationship->text()), relationship->width() - 4)
        << "a relationship of the look-ups shows whole";

    // A new member of another household: choosing the prefix fills the last name from the
    // household's name.
    choose(kChloe);
    ui::DropDown *prefix = entry->member->cboPrefix;
    // Search(-1, 1, "Mr.") gives the prefix's row. Setting and emitting activated acts as the
    // user's pick, which fills the last name from the household name.
    const int mr = prefix->Search(-1, 1, QStringLiteral("Mr."));
    ASSERT_GE(mr, 0);
    prefix->setFocus();
    prefix->comboBox()->setCurrentIndex(mr);
    Q_EMIT prefix->comboBox()->activated(mr);
    QApplication::processEvents();
    ASSERT_EQ(last->text(), kChloe);
    ASSERT_GT(QFontMetrics(last->font()).horizontalAdvance(kChloe), last->width() - 4) << "needs scrolling";
    EXPECT_TRUE(showsStart(last));
}

TEST_F(NamesOnScreen, ADropDownListOpensAsWideAsItsLongestRowTheFirstTimeToo)
{
    // Real pointer input through the display opens the popup as a user's click does.
    realinput::Display display;
    ASSERT_TRUE(display.ready());
    auto *entry = show<EnterAddresses>("EnterAddresses");
    const QModelIndex h = findRow(entry->list->lstHouseholds, QStringLiteral("Quigley, Gary"));
    ASSERT_TRUE(h.isValid());
    QTest::mouseClick(entry->list->lstHouseholds->viewport(), Qt::LeftButton, {}, onRow(entry->list->lstHouseholds, h));
    for (ui::DropDown *box : {entry->member->cboPrefix, entry->member->cboRelationship}) {
        SCOPED_TRACE(box->objectName().toStdString());
        QComboBox *combo = box->comboBox();
        // With editable and all subcontrols set, the option makes the style report where an
        // editable combo's arrow is drawn, which is the spot a user clicks.
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = true;
        opt.subControls = QStyle::SC_All;
        const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo);
        display.click(combo, arrow.center());
        QTreeView *view = box->listView();
        ASSERT_TRUE(patience::waitFor([view] { return view->isVisible(); }));
        QApplication::processEvents();
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const QFontMetrics fm(view->font());
        // right tracks the rightmost edge of any visible column in viewport coordinates; it must
        // not pass the viewport's width.
        int right = 0;
        for (int c = 0; c < box->Columns(); ++c) {
            if (view->isColumnHidden(c))
                continue;
            right = std::max(right, view->header()->sectionViewportPosition(c) + view->header()->sectionSize(c));
            for (int r = 0; r < box->ListCount(); ++r)
                EXPECT_LE(fm.horizontalAdvance(box->ColumnText(r, c)) + margin, view->header()->sectionSize(c))
                    << box->ColumnText(r, c).toStdString();
        }
        EXPECT_LE(right, view->viewport()->width()) << "the columns within the open list";
        // Waiting until the list is hidden and no popup is active lets the next box's click open
        // its own list instead of closing this one.
        combo->hidePopup();
        ASSERT_TRUE(patience::waitFor([view] { return !view->isVisible() && !QApplication::activePopupWidget(); }));
    }
}


// A text of 100,000 characters, as a user may paste into any box: words of a street's length.
QString hundredThousand(const QString &start)
{
    // Appends a 27-character street phrase until the text has at least 100,000 characters, then
    // cuts it to exactly 100,000. The distinct start tells the four texts apart for findRow and
    // for the tip's prefix check.
    QString s = start;
    while (s.size() < 100000)
        s += QStringLiteral(" 1200 Lakeview Avenue North");
    s.truncate(100000);
    return s;
}

// A tip of a text too long for any screen: the text's start, cut with "…" no wider than the
// screen it shows on.
std::string tipKeepsToTheScreen(const QString &tip, const QString &text, const QWidget *on)
{
    const QRect screen = on->screen()->availableGeometry();
    const QFontMetrics fm(QToolTip::font());
    // The tip must end in "…" and, with that character dropped and the rest trimmed, begin the
    // text. For example, "Aberdeen 1200 Lake…" passes for the city. Each line must fit the
    // screen's available width, and all lines at the tip font's line spacing must fit its height.
    if (!tip.endsWith(QChar(0x2026)) || !text.startsWith(tip.chopped(1).trimmed()))
        return "the tip is not the text's start cut with an ellipsis: " + tip.left(60).toStdString();
    for (const QString &line : tip.split(QLatin1Char('\n')))
        if (fm.horizontalAdvance(line) > screen.width())
            return "a line of the tip is wider than the screen";
    if (int(tip.count(QLatin1Char('\n')) + 1) * fm.lineSpacing() > screen.height())
        return "the tip is taller than the screen";
    return {};
}

TEST_F(NamesOnScreen, AHundredThousandCharacterTextIsCutInEveryListAndItsTipAndOpenListKeepToTheScreen)
{
    realinput::Display display;
    ASSERT_TRUE(display.ready());
    // The household name, first name, city and list name are each 100,000 characters long.
    const QString household = hundredThousand(QStringLiteral("Abbott-Lakeview")),
                  first = hundredThousand(QStringLiteral("Bartholomew")),
                  city = hundredThousand(QStringLiteral("Aberdeen")), listName = hundredThousand(QStringLiteral("Wedding of"));
    const std::int32_t id = AddHousehold({QStringLiteral("1 Main St"), {}, QStringLiteral("Springfield"),
                                          QStringLiteral("IL"), QStringLiteral("62701"), {}});
    SetHouseholdColumn(id, QStringLiteral("HouseHoldName"), household);
    const std::int32_t m = AddMember(id, QStringLiteral("Mr."), first, first, QStringLiteral("Abbott"),
                                     QStringLiteral("M"), Head);
    // The long household joins "Wedding" with its one member. The long list name is a list of its
    // own, for the choosers.
    PutOnList(list, id, {m});
    AddList(listName);
    basGlobal::DataDb->execute(QStringLiteral("INSERT INTO tlkpCityStateZip (City, State, Zip) VALUES (?, 'IL', '60002')"),
                               {city});

    // The lists and trees: the row stays inside its list, its tip keeps to the screen.
    auto *entry = show<EnterAddresses>("EnterAddresses");
    QListWidget *households = entry->list->lstHouseholds;
    const QModelIndex inEntry = findRow(households, household);
    ASSERT_TRUE(inEntry.isValid());
    EXPECT_LE(households->visualRect(inEntry).right(), households->viewport()->width());
    EXPECT_EQ(tipKeepsToTheScreen(tipOn(households, inEntry), household, households), std::string());
    QTest::mouseClick(households->viewport(), Qt::LeftButton, {}, onRow(households, inEntry));
    ui::RecordGrid *grid = entry->member->grdMembers;
    const QModelIndex inGrid = findRow(grid, first);
    ASSERT_TRUE(inGrid.isValid());
    EXPECT_EQ(tipKeepsToTheScreen(tipOn(grid, inGrid), first, grid), std::string());

    // The city's drop-down list opens on the screen, its long row cut and tipped.
    ui::DropDown *cities = entry->household->cboCity;
    QComboBox *combo = cities->comboBox();
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = true;
    opt.subControls = QStyle::SC_All;
    display.click(combo, combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo).center());
    QTreeView *open = cities->listView();
    ASSERT_TRUE(QTest::qWaitFor([open] { return open->isVisible(); }));
    const QRect screen = open->screen()->availableGeometry();
    // The popup window's frame, border included, must lie within the screen's available area.
    EXPECT_TRUE(screen.contains(open->window()->frameGeometry())) << "the open list keeps to the screen";
    const QModelIndex longCity = findRow(open, city, 0);
    ASSERT_TRUE(longCity.isValid());
    EXPECT_LE(open->visualRect(longCity).right(), open->viewport()->width());
    EXPECT_EQ(tipKeepsToTheScreen(tipOn(open, longCity), city, open), std::string());
    combo->hidePopup();
    ASSERT_TRUE(QTest::qWaitFor([open] { return !open->isVisible() && !QApplication::activePopupWidget(); }));
    QToolTip::hideText();

    auto *manager = show<MailLists>("MailLists");
    chooseWedding(manager->cboMailLists);
    QApplication::processEvents();
    const QModelIndex inTree = findRow(manager->TreeView2, household);
    ASSERT_TRUE(inTree.isValid());
    EXPECT_EQ(tipKeepsToTheScreen(tipOn(manager->TreeView2, inTree), household, manager->TreeView2), std::string());

    auto *f = printScreen();
    for (const auto &[tab, columns, column] : {std::tuple{1, f->printList->lstPrint, 4}, std::tuple{2, f->replies->lstRSVP, 1}}) {
        SCOPED_TRACE(tab);
        toTab(f, tab);
        QTreeView *view = columns->view();
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
        const QModelIndex row = findRow(view, household, column);
        ASSERT_TRUE(row.isValid());
        EXPECT_EQ(tipKeepsToTheScreen(tipOn(view, row), household, view), std::string());
        // On the reply tab, clicking the row fills a question naming the household. Its
        // word-wrapped text must still end with " family will attend?" and must fit the label's
        // height.
        if (tab == 2) {
            // Its attendance question still reads to its end.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onRow(view, row));
            QLabel *question = f->replies->lblHowMany;
            ASSERT_TRUE(question->text().startsWith(QStringLiteral("How many people from the Abbott-Lakeview")));
            EXPECT_TRUE(question->text().endsWith(QStringLiteral(" family will attend?")));
            const QRect need = QFontMetrics(question->font())
                                   .boundingRect(question->contentsRect(), int(question->alignment()) | Qt::TextWordWrap,
                                                 question->text());
            EXPECT_LE(need.height(), question->contentsRect().height()) << question->text().toStdString();
        }
    }
    QToolTip::hideText();

    // The list choosers: the name cut with "…", its tip kept to the screen.
    for (QComboBox *chooser : {manager->cboMailLists, f->cboMaillists}) {
        SCOPED_TRACE(chooser->window()->objectName().toStdString());
        chooser->window()->show();
        chooser->window()->activateWindow();
        // The window must be active before the chooser is set, so the tip event is read on the
        // front window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(chooser->window()));
        chooser->setCurrentIndex(chooser->findText(listName));
        QApplication::processEvents();
        EXPECT_FALSE(ShowsWhole(chooser, listName));
        EXPECT_EQ(tipKeepsToTheScreen(tipOnBox(chooser), listName, chooser), std::string());
        QToolTip::hideText();
    }
}

} // namespace
