/*
 * Drives the Nudge screen through ScreenManager as a user would: pressing ArrowPad buttons, typing
 * into the left and top boxes, and clicking the option, reset and close buttons. It then checks
 * the boxes, the tblMailList row of the current list and the mock-up envelope drawn on shpFace.
 * The envelope option picks which set of columns is read and written. The address option picks
 * address or return mode, each with its own pad and boxes. Each arrow steps a quarter inch, is
 * refused at the mode's limit and stores both boxes of the mode, and the label on the face moves
 * by half the step.
 */
#include "platform/db/Connection.h"
#include "platform/ui/ArrowPad.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "printout/Nudge.h"
#include "printout/basNudge.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/LayoutCheck.h"
#include "support/TaskScreen.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

namespace G = basGlobal;
using ui::ArrowPad;

// The MailListID whose tblMailList row the tests read and write; SetUp makes it the current list.
constexpr int kList = 14;

class NudgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registers the screens the tests open: Nudge itself, and a TaskScreen named
        // PrintEnvelopes that Close can show again.
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler([] {});
        sm.registerScreen(QStringLiteral("Nudge"), [] { return new Nudge; });
        sm.registerScreen(QStringLiteral("PrintEnvelopes"),
                          [] { return new TaskScreen(QStringLiteral("PrintEnvelopes")); });
        G::CurrentMailListID = kList;
    }
    void TearDown() override
    {
        ui::ScreenManager::instance().resetForTests();
        // The German-locale test changes the default locale; putting C back keeps later tests
        // reading numbers as before.
        QLocale::setDefault(QLocale::c());
    }

    // As the print screen hands over: show, then the envelope option, then the address option.
    Nudge *open(int envelopeOption, int addressOption)
    {
        auto *n = static_cast<Nudge *>(ui::ScreenManager::instance().show(QStringLiteral("Nudge")));
        // Clicking an envelope option loads that type's columns into the boxes; the tests click it
        // again later to reload the row after set() changes it.
        n->OptEnvelopeType[envelopeOption]->click();
        n->optAddressType[addressOption]->click();
        return n;
    }
    void press(ArrowPad *pad, ArrowPad::Direction d) { QTest::mouseClick(pad->button(d), Qt::LeftButton); }
    // The column name goes into the SQL text, while the list id is bound as a parameter.
    db::Value column(const QString &name, int list = kList)
    {
        basUtilities::OpenDataDb();
        return G::DataDb->queryValue(QStringLiteral("SELECT %1 FROM tblMailList WHERE MailListID = ?").arg(name),
                                     {list});
    }
    // UPDATE only: it changes the row of kList if there is one and never adds one.
    void set(const QString &name, const db::Value &v)
    {
        basUtilities::OpenDataDb();
        G::DataDb->execute(QStringLiteral("UPDATE tblMailList SET %1 = ? WHERE MailListID = ?").arg(name), {v, kList});
    }
    // Where a label stands, in inches from the window's top left.
    static double inchesOf(int pixels) { return pixels * 15.0 / 1440.0; }

    TempAppFolder folder;
};

TEST_F(NudgeTest, EveryArrowStepsAQuarterInchUpToItsLimitAndStoresEachStep)
{
    // sign gives the direction along the box's axis, and limit the largest distance from zero in
    // inches: 2 for the address, 1 for the return address.
    struct Case {
        int addressOption;
        bool returnPad;
        ArrowPad::Direction direction;
        const char *box;
        const char *column;
        double sign, limit;
    };
    const Case cases[] = {
        {0, false, ArrowPad::Down, "txtAV", "OutsideAddressNudgeTop", 1, 2},
        {0, false, ArrowPad::Up, "txtAV", "OutsideAddressNudgeTop", -1, 2},
        {0, false, ArrowPad::Right, "txtAH", "OutsideAddressNudgeLeft", 1, 2},
        {0, false, ArrowPad::Left, "txtAH", "OutsideAddressNudgeLeft", -1, 2},
        {1, true, ArrowPad::Down, "txtRV", "OutsideReturnNudgeTop", 1, 1},
        {1, true, ArrowPad::Up, "txtRV", "OutsideReturnNudgeTop", -1, 1},
        {1, true, ArrowPad::Right, "txtRH", "OutsideReturnNudgeLeft", 1, 1},
        {1, true, ArrowPad::Left, "txtRH", "OutsideReturnNudgeLeft", -1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + (c.sign > 0 ? " +" : " -"));
        set(QString::fromLatin1(c.column), 0.0);
        Nudge *n = open(0, c.addressOption);
        ArrowPad *pad = c.returnPad ? n->Rmove : n->Amove;
        ASSERT_TRUE(pad->isVisible());
        ASSERT_FALSE((c.returnPad ? n->Amove : n->Rmove)->isVisible());
        auto *box = n->findChild<QLineEdit *>(QString::fromLatin1(c.box));
        // A quarter inch a press, so the limit takes exactly this many presses: 2 / 0.25 = 8 for
        // the address, 1 / 0.25 = 4 for the return address.
        const int steps = int(c.limit / 0.25);
        for (int i = 1; i <= steps; ++i) {
            press(pad, c.direction);
            // Each press is stored at once, not only when the screen closes.
            EXPECT_EQ(box->text(), basNudge::NudgeText(c.sign * 0.25 * i));
            EXPECT_DOUBLE_EQ(column(QString::fromLatin1(c.column)).toDouble(), c.sign * 0.25 * i);
        }
        // One press past the limit leaves both the box and the column where they were.
        press(pad, c.direction);
        EXPECT_EQ(box->text(), basNudge::NudgeText(c.sign * c.limit)) << "at its limit the arrow does nothing";
        EXPECT_DOUBLE_EQ(column(QString::fromLatin1(c.column)).toDouble(), c.sign * c.limit);
        // Unloading lets the next case open a new Nudge that loads the freshly zeroed column.
        ui::ScreenManager::instance().unload(n);
    }
    // NudgeText drops trailing zeros, and a whole number gets no decimal point.
    EXPECT_EQ(basNudge::NudgeText(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(basNudge::NudgeText(-0.25), QStringLiteral("-0.25"));
    EXPECT_EQ(basNudge::NudgeText(2), QStringLiteral("2"));
}

TEST_F(NudgeTest, AtEveryCornerTheLabelsReadWholeInsideTheWindowAndCrossNoText)
{
    Nudge *n = open(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(n));
    struct Corner {
        int address;
        ArrowPad *pad;
        ArrowPad::Direction across, down;
        int steps;
    };
    // Nothing resets between corners, so each pad's second corner starts from its first. From (-2,
    // 2) it takes 16 presses each way to reach (2, -2), and the return pad takes 8 to go from (-1,
    // -1) to (1, 1).
    const Corner corners[] = {{0, n->Amove, ArrowPad::Left, ArrowPad::Down, 8},
                              {0, n->Amove, ArrowPad::Right, ArrowPad::Up, 16},
                              {1, n->Rmove, ArrowPad::Left, ArrowPad::Up, 4},
                              {1, n->Rmove, ArrowPad::Right, ArrowPad::Down, 8}};
    for (const Corner &c : corners) {
        // Switching mode shows the other pad and label, and the check below looks at that mode's
        // label.
        n->optAddressType[c.address]->click();
        for (int i = 0; i < c.steps; ++i) {
            press(c.pad, c.across);
            press(c.pad, c.down);
        }
        QLabel *label = c.address == 0 ? n->lblAddress : n->lblReturnAddress;
        const auto found = layoutcheck::Check(n);
        EXPECT_TRUE(found.empty()) << layoutcheck::Describe(found).join('\n').toStdString();
        EXPECT_TRUE(n->rect().contains(label->geometry())) << label->objectName().toStdString();
    }
}

// Where a label draws its caption, in the window: as the label lays out its text.
QRect captionOf(const QLabel *label)
{
    // A framed label keeps its text half an "x" off the edges it is aligned to.
    QRect inside = label->contentsRect();
    // Integer division: an "x" 7 pixels wide gives an indent of 3. The top is indented whatever
    // the alignment, but the left only for left-aligned text.
    const int indent = QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2;
    if (label->alignment() & Qt::AlignLeft)
        inside.setLeft(inside.left() + indent);
    inside.setTop(inside.top() + indent);
    // Word wrap matches the label's own layout, and translating by the label's position puts the
    // rectangle in window coordinates.
    return QFontMetrics(label->font())
        .boundingRect(inside, int(label->alignment()) | Qt::TextWordWrap, label->text())
        .translated(label->pos());
}

TEST_F(NudgeTest, EveryCaptionReadsWholeOnTheFaceAtEveryNudgeAUserCanReach)
{
    // Typed first (the boxes as a user leaves them), then the arrows pressed.
    struct Case {
        const char *name;
        int addressOption;
        bool centred;
        const char *left, *top; // typed, or nullptr
        std::vector<ArrowPad::Direction> presses;
    };
    using D = ArrowPad::Direction;
    // Cases reach each limit by arrows alone, or by typing near a limit and stepping past it,
    // where 1.9 then Down gives 2.15. Others type values far past any limit, such as 40 or -30,
    // before pressing an arrow.
    const Case cases[] = {
        {"at home", 0, false, nullptr, nullptr, {}},
        {"address at home, centred", 0, true, nullptr, nullptr, {}},
        {"return top -1", 1, false, nullptr, nullptr, {D::Up, D::Up, D::Up, D::Up}},
        {"return at (-1, -1)", 1, false, nullptr, nullptr, {D::Up, D::Up, D::Up, D::Up, D::Left, D::Left, D::Left, D::Left}},
        {"return centred at (1, 1)", 1, true, nullptr, nullptr, {D::Down, D::Down, D::Down, D::Down, D::Right, D::Right, D::Right, D::Right}},
        {"return left 0.5", 1, false, nullptr, nullptr, {D::Left, D::Left}},
        {"address typed 1.9 then down", 0, false, nullptr, "1.9", {D::Down}},
        {"address typed 1.9 then down, left -2", 0, false, "-1.9", "1.9", {D::Down, D::Left}},
        {"address at (2, -2)", 0, false, "1.75", "-1.75", {D::Right, D::Up}},
        {"address left 2, top 0", 0, false, "1.75", nullptr, {D::Right}},
        {"address centred, left 2, top 0", 0, true, "1.75", nullptr, {D::Right}},
        {"address left -2, top 0", 0, false, "-1.75", nullptr, {D::Left}},
        {"address top 2, left 0", 0, false, nullptr, "1.75", {D::Down}},
        {"return at (1, 0)", 1, false, nullptr, nullptr, {D::Right, D::Right, D::Right, D::Right}},
        {"address typed far down, then an arrow across", 0, true, "0", "40", {D::Right}},
        {"address typed far up and left, then an arrow", 0, false, "-30", "-30", {D::Down}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        set(QStringLiteral("OutsideAddressNudgeLeft"), 0.0);
        set(QStringLiteral("OutsideAddressNudgeTop"), 0.0);
        set(QStringLiteral("OutsideReturnNudgeLeft"), 0.0);
        set(QStringLiteral("OutsideReturnNudgeTop"), 0.0);
        set(QStringLiteral("ysnOutsideCenterJustified"), c.centred);
        set(QStringLiteral("ysnOutsideCenterJustifiedReturn"), c.centred);
        // Each case begins from zero nudges and its own centring, written before open so they are
        // loaded.
        Nudge *n = open(0, c.addressOption);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(n));
        const bool address = c.addressOption == 0;
        QLineEdit *left = address ? n->txtAH : n->txtRH;
        QLineEdit *top = address ? n->txtAV : n->txtRV;
        for (auto [box, text] : {std::pair{left, c.left}, std::pair{top, c.top}}) {
            if (!text)
                continue;
            box->setFocus();
            // Selecting all first makes the typed text replace the box's value instead of adding
            // to it.
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        for (D d : c.presses)
            press(address ? n->Amove : n->Rmove, d);

        QLabel *label = address ? n->lblAddress : n->lblReturnAddress;
        ASSERT_TRUE(label->isVisible());
        const QRect caption = captionOf(label);
        EXPECT_TRUE(label->contentsRect().translated(label->pos()).contains(caption))
            << "the caption within its box as shown";
        // Two pixels in from the face's edges keeps the label off the face's outline.
        EXPECT_TRUE(n->shpFace->geometry().adjusted(2, 2, -2, -2).contains(label->geometry()))
            << "on the face, off its outline";
        EXPECT_FALSE(label->geometry().intersects(n->pnlMove->geometry())) << "clear of the pads' panel";
        for (QLineEdit *box : {left, top}) {
            EXPECT_TRUE(box->isVisible()) << box->objectName().toStdString();
            EXPECT_FALSE(label->geometry().intersects(box->geometry())) << "clear of " << box->objectName().toStdString();
        }
        // Nothing of the drawn face runs through the caption: its paper only.
        const QImage face = n->shpFace->pixmap().toImage();
        // Moves the caption into the pixmap's coordinates and clips it to the image.
        const QRect onFace = caption.translated(-n->shpFace->pos()).intersected(face.rect());
        // A pixel with gray below 200 counts as a drawn mark; only lighter paper may lie under the
        // caption.
        int marked = 0;
        for (int y = onFace.top(); y <= onFace.bottom(); ++y)
            for (int x = onFace.left(); x <= onFace.right(); ++x)
                if (qGray(face.pixel(x, y)) < 200)
                    ++marked;
        // Equal sizes show that no part of the caption fell outside the pixmap, where its pixels
        // would go uncounted.
        EXPECT_EQ(onFace.size(), caption.size());
        EXPECT_EQ(marked, 0) << "pixels of a line under the caption " << label->text().toStdString();
        const auto found = layoutcheck::Check(n);
        EXPECT_TRUE(found.empty()) << layoutcheck::Describe(found).join('\n').toStdString();
        ui::ScreenManager::instance().unload(n);
    }
}

TEST_F(NudgeTest, TheLimitIsTestedBeforeTheStep)
{
    Nudge *n = open(0, 0);
    // setText, like typing, leaves the row alone until an arrow is pressed.
    n->txtAV->setText(QStringLiteral("1.9"));
    EXPECT_DOUBLE_EQ(column(QStringLiteral("OutsideAddressNudgeTop")).toDouble(), 0) << "typing stores nothing";
    n->txtAH->setText(QStringLiteral("-0.5"));
    // The limit is compared with the value before the step. Since 1.9 is under 2, Down goes on to
    // 2.15, past the limit, and the next Down is refused.
    press(n->Amove, ArrowPad::Down);
    EXPECT_EQ(n->txtAV->text(), QStringLiteral("2.15"));
    EXPECT_DOUBLE_EQ(column(QStringLiteral("OutsideAddressNudgeTop")).toDouble(), 2.15);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("OutsideAddressNudgeLeft")).toDouble(), -0.5) << "both boxes of the mode";
    press(n->Amove, ArrowPad::Down);
    EXPECT_EQ(n->txtAV->text(), QStringLiteral("2.15"));

    n->optAddressType[1]->click();
    n->txtRH->setText(QStringLiteral("1"));
    // In return mode the limit is 1. At 1 the step is refused and nothing is written, while from
    // 0.75 the step lands exactly on 1 and is stored.
    press(n->Rmove, ArrowPad::Right);
    EXPECT_EQ(n->txtRH->text(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(column(QStringLiteral("OutsideReturnNudgeLeft")).toDouble(), 0) << "nothing stored at the limit";
    n->txtRH->setText(QStringLiteral("0.75"));
    press(n->Rmove, ArrowPad::Right);
    EXPECT_EQ(n->txtRH->text(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(column(QStringLiteral("OutsideReturnNudgeLeft")).toDouble(), 1);
}

TEST_F(NudgeTest, EachEnvelopeTypeReadsAndWritesItsOwnColumns)
{
    struct Case {
        int option;
        const char *prefix;
    };
    const Case cases[] = {{0, "Outside"}, {1, "InSide"}, {2, "ThankYou"}, {3, "Standard"}, {4, "RSVP"}};
    // Each type gets distinct values from its index, so reading another type's columns would show.
    // For example, RSVP (4) has address left 4.5 and top -1.25. Even indexes centre the address
    // and odd ones the return address.
    for (const Case &c : cases) {
        const QString T = QString::fromLatin1(c.prefix);
        set(T + QStringLiteral("AddressNudgeLeft"), 0.5 + c.option);
        set(T + QStringLiteral("AddressNudgeTop"), -0.25 - c.option / 4.0);
        set(T + QStringLiteral("ReturnNudgeLeft"), 0.75);
        set(T + QStringLiteral("ReturnNudgeTop"), -1.0);
        set(QStringLiteral("ysn") + T + QStringLiteral("CenterJustified"), c.option % 2 == 0);
        set(QStringLiteral("ysn") + T + QStringLiteral("CenterJustifiedReturn"), c.option % 2 == 1);
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prefix);
        const QString T = QString::fromLatin1(c.prefix);
        Nudge *n = open(c.option, 0);
        // Index 0 through 4 map to the prefixes Outside, InSide, ThankYou, Standard and RSVP.
        EXPECT_EQ(n->GetNudgeEnvelopeType(), T);
        EXPECT_EQ(n->txtAH->text(), basNudge::NudgeText(0.5 + c.option));
        EXPECT_EQ(n->txtAV->text(), basNudge::NudgeText(-0.25 - c.option / 4.0));
        EXPECT_EQ(n->txtRH->text(), QStringLiteral("0.75"));
        EXPECT_EQ(n->txtRV->text(), QStringLiteral("-1"));
        EXPECT_EQ(n->chkAddressCenter->isChecked(), c.option % 2 == 0);
        EXPECT_EQ(n->chkReturnCenter->isChecked(), c.option % 2 == 1);
        // The address label's alignment follows the address centring check box.
        EXPECT_EQ(bool(n->lblAddress->alignment() & Qt::AlignHCenter), c.option % 2 == 0);
        press(n->Amove, ArrowPad::Up);
        // Up takes off a quarter inch: RSVP's -1.25 becomes -1.5.
        EXPECT_DOUBLE_EQ(column(T + QStringLiteral("AddressNudgeTop")).toDouble(), -0.5 - c.option / 4.0);
        ui::ScreenManager::instance().unload(n);
    }
    // Each step went to its own type only.
    EXPECT_DOUBLE_EQ(column(QStringLiteral("OutsideAddressNudgeTop")).toDouble(), -0.5);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("RSVPAddressNudgeTop")).toDouble(), -1.5);
}

TEST_F(NudgeTest, ResetZeroesOnlyTheNudgesOfTheMode)
{
    // All four Standard nudges start at 0.5, so a reset of one mode shows up against the other
    // mode's values.
    for (const char *c : {"StandardAddressNudgeLeft", "StandardAddressNudgeTop", "StandardReturnNudgeLeft",
                          "StandardReturnNudgeTop"})
        set(QString::fromLatin1(c), 0.5);
    Nudge *n = open(3, 1);
    // imgButtons[1] is Reset. In return mode it zeroes only the return boxes and their columns.
    QTest::mouseClick(n->imgButtons[1], Qt::LeftButton);
    EXPECT_EQ(n->txtRH->text(), QStringLiteral("0"));
    EXPECT_EQ(n->txtRV->text(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(column(QStringLiteral("StandardReturnNudgeLeft")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("StandardReturnNudgeTop")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("StandardAddressNudgeLeft")).toDouble(), 0.5);
    EXPECT_EQ(n->txtAH->text(), QStringLiteral("0.5"));

    n->optAddressType[0]->click();
    QTest::mouseClick(n->imgButtons[1], Qt::LeftButton);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("StandardAddressNudgeLeft")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("StandardAddressNudgeTop")).toDouble(), 0);
    // With its nudges zeroed, the address label is back at its home, 1.365 by 1.625 inches from
    // the window's top left.
    EXPECT_NEAR(inchesOf(n->lblAddress->x()), 1.365, 0.011);
    EXPECT_NEAR(inchesOf(n->lblAddress->y()), 1.625, 0.011);
}

TEST_F(NudgeTest, TheMockUpShowsWhatEachModePrints)
{
    // Envelope option 1 is InSide: it shows no stamp and no return address, only the guide lines
    // Line[1] and Line[2].
    Nudge *n = open(1, 0);
    EXPECT_TRUE(n->lblAddress->isVisible());
    EXPECT_FALSE(n->lblReturnAddress->isVisible());
    EXPECT_FALSE(n->imgStamp->isVisible()) << "no stamp on an inside envelope";
    EXPECT_TRUE(n->txtAH->isVisible() && n->txtAV->isVisible());
    EXPECT_FALSE(n->txtRH->isVisible() || n->txtRV->isVisible());
    EXPECT_TRUE(n->Line[1]->isVisible() && n->Line[2]->isVisible());
    EXPECT_FALSE(n->FlapLine1->isVisible());
    n->OptEnvelopeType[0]->click();
    EXPECT_TRUE(n->imgStamp->isVisible());

    // Return mode, the return address centred on the flap.
    set(QStringLiteral("ysnOutsideCenterJustifiedReturn"), true);
    set(QStringLiteral("OutsideReturnNudgeLeft"), 0.5);
    set(QStringLiteral("OutsideReturnNudgeTop"), -0.5);
    // Clicking the envelope option again reloads the row just changed.
    n->OptEnvelopeType[0]->click();
    n->optAddressType[1]->click();
    EXPECT_TRUE(n->lblReturnAddress->isVisible());
    EXPECT_FALSE(n->lblAddress->isVisible());
    for (QWidget *w : {n->Flap, n->Flap1, n->FlapLine1, n->FlapLine2, n->Line[5], n->Line[6]})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    for (QWidget *w : {static_cast<QWidget *>(n->imgStamp), n->Line[3], n->Line[4], n->Line[1], n->Line[2]})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(n->lblReturnAddress->alignment() & Qt::AlignHCenter);
    // The 0.5 nudge moves the label half as far, a quarter inch right of the centred return
    // address's home at 2.083.
    EXPECT_NEAR(inchesOf(n->lblReturnAddress->x()), 2.083 + 0.25, 0.011);
    // Nudged above the window's edge, the label keeps the part of its box inside the frame
    // the background draws along the edges.
    EXPECT_EQ(n->lblReturnAddress->y(), 11);
    // The bottom stays where the unclipped box would end, at 0.208 - 0.25 + 0.823 = 0.781 inches,
    // so only the top is cut to the frame.
    EXPECT_NEAR(inchesOf(n->lblReturnAddress->geometry().bottom() + 1), 0.208 - 0.25 + 0.823, 0.011);

    // Not centred: the stamp and the upper-left guides, the label at the left.
    set(QStringLiteral("ysnOutsideCenterJustifiedReturn"), false);
    n->OptEnvelopeType[0]->click();
    EXPECT_TRUE(n->imgStamp->isVisible() && n->Line[3]->isVisible() && n->Line[4]->isVisible());
    EXPECT_FALSE(n->Flap->isVisible() || n->Line[5]->isVisible());
    EXPECT_TRUE(n->lblReturnAddress->alignment() & Qt::AlignLeft);
    // Left-aligned, the return address sits at 0.28 inches, again a quarter inch further right for
    // the 0.5 nudge.
    EXPECT_NEAR(inchesOf(n->lblReturnAddress->x()), 0.28 + 0.25, 0.011);
}

TEST_F(NudgeTest, TheDrawnFaceShowsTheBlockUnderItsLabelAndThePartsOnShow)
{
    Nudge *n = open(0, 0);
    // Pixels per inch of the drawn face: its width in pixels over the mock-up face's width.
    const double ppi = n->shpFace->width() / basNudge::MockupFace().width();
    // The first drawn line of the block, looked for down a column of the label's box, as
    // inches below the label's top: three dark pixels in a row, so the thin guide lines that
    // cross the box do not count.
    auto firstLine = [&](QLabel *label, double across) -> double {
        const QImage face = n->shpFace->pixmap().toImage();
        const QPoint at = label->pos() - n->shpFace->pos();
        const int x = at.x() + int(across * label->width());
        // Counts dark pixels in a row; any lighter pixel starts the count again.
        int run = 0;
        for (int y = std::max(0, at.y()); y < std::min(face.height(), at.y() + label->height()); ++y) {
            run = qGray(face.pixel(x, y)) < 100 ? run + 1 : 0;
            if (run == 3)
                return (y - 2 - at.y()) / ppi;
        }
        // -1 means no run of three lies inside both the label's box and the pixmap.
        return -1;
    };
    // x and y are inches from the face's top left.
    auto pixel = [&](double x, double y) { return n->shpFace->pixmap().toImage().pixel(int(x * ppi), int(y * ppi)); };
    auto isStamp = [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110; };

    // Address mode: the block moves with its label, half a nudge at a time.
    const struct {
        std::vector<ArrowPad::Direction> presses;
        double left, top; // the label's place, inches
    } steps[] = {
        {{}, 1.365, 1.625},
        {{ArrowPad::Down, ArrowPad::Down, ArrowPad::Down}, 1.365, 2.0},
        {{ArrowPad::Right, ArrowPad::Right, ArrowPad::Up}, 1.615, 1.875},
    };
    // Presses add up from step to step. Three Downs move the label 3 × 0.125 = 0.375 inch, from
    // 1.625 to 2.0. Right, Right, Up then give 1.365 + 0.25 and 2.0 - 0.125.
    for (const auto &s : steps) {
        for (ArrowPad::Direction d : s.presses)
            press(n->Amove, d);
        SCOPED_TRACE(s.top);
        EXPECT_NEAR(inchesOf(n->lblAddress->x()), s.left, 0.011);
        EXPECT_NEAR(inchesOf(n->lblAddress->y()), s.top, 0.011);
        // The block is drawn with its label, so its first line stays about 0.59 inch below the
        // label's top wherever the label goes.
        EXPECT_NEAR(firstLine(n->lblAddress, 0.1), 0.59, 0.04) << "under the label's caption";
    }
    EXPECT_TRUE(isStamp(pixel(5.26, 0.36))) << "the stamp of an outside envelope";
    EXPECT_LT(firstLine(n->lblAddress, 0.95), 0) << "left-aligned lines end short of the right edge";
    n->OptEnvelopeType[1]->click();
    EXPECT_FALSE(isStamp(pixel(5.26, 0.36))) << "none on an inside envelope";

    // Return mode, centred on the flap: the V and the centred lines, no stamp.
    set(QStringLiteral("ysnOutsideCenterJustifiedReturn"), true);
    n->OptEnvelopeType[0]->click();
    n->optAddressType[1]->click();
    // A pixel on the flap's line of the centred return mock-up.
    EXPECT_LT(qGray(pixel(0.842, 0.674)), 120) << "on the flap's line";
    EXPECT_FALSE(isStamp(pixel(5.26, 0.36)));
    EXPECT_NEAR(firstLine(n->lblReturnAddress, 0.5), 0.32, 0.04);
    EXPECT_LT(firstLine(n->lblReturnAddress, 0.06), 0) << "centred lines leave the box's edges free";
    press(n->Rmove, ArrowPad::Down);
    // One Down moves the return label 0.125 inch below its home at 0.208.
    EXPECT_NEAR(inchesOf(n->lblReturnAddress->y()), 0.333, 0.011);
    EXPECT_NEAR(firstLine(n->lblReturnAddress, 0.5), 0.32, 0.04);
}

TEST_F(NudgeTest, ABoxThatHoldsNoNumberIsNeverStored)
{
    set(QStringLiteral("OutsideAddressNudgeTop"), 0.5);
    set(QStringLiteral("OutsideAddressNudgeLeft"), 0.25);
    Nudge *n = open(0, 0);
    const QPoint home = n->lblAddress->pos();
    // A word, a decimal comma and an empty box each fail to read as a number.
    for (const char *typed : {"abc", "1,5", ""}) {
        SCOPED_TRACE(typed);
        n->txtAV->setText(QString::fromLatin1(typed));
        press(n->Amove, ArrowPad::Down);
        EXPECT_EQ(n->txtAV->text(), QStringLiteral("0.5")) << "reloaded from the row, the step skipped";
        EXPECT_DOUBLE_EQ(column(QStringLiteral("OutsideAddressNudgeTop")).toDouble(), 0.5);
        // The other box of the mode holding no number stops the store as well.
        n->txtAH->setText(QString::fromLatin1(typed));
        press(n->Amove, ArrowPad::Down);
        EXPECT_DOUBLE_EQ(column(QStringLiteral("OutsideAddressNudgeTop")).toDouble(), 0.5);
        EXPECT_EQ(n->txtAH->text(), QStringLiteral("0.25"));
        EXPECT_EQ(n->lblAddress->pos(), home);
        n->txtAH->setText(QString::fromLatin1(typed));
        QTest::mouseClick(n->imgButtons[1], Qt::LeftButton); // Reset writes zeroes, not the text
        EXPECT_DOUBLE_EQ(column(QStringLiteral("OutsideAddressNudgeLeft")).toDouble(), 0);
        set(QStringLiteral("OutsideAddressNudgeTop"), 0.5);
        set(QStringLiteral("OutsideAddressNudgeLeft"), 0.25);
        // With the rows put back, the envelope click reloads the boxes for the next typed value.
        n->OptEnvelopeType[0]->click();
    }
}

TEST_F(NudgeTest, NullColumnsAndAListWithoutARow)
{
    set(QStringLiteral("ThankYouAddressNudgeTop"), db::Value::null());
    set(QStringLiteral("ysnThankYouCenterJustified"), db::Value::null());
    Nudge *n = open(2, 0);
    // A null column reads as zero and a null flag as unchecked, and the step from there is stored
    // as 0.25.
    EXPECT_EQ(n->txtAV->text(), QStringLiteral("0"));
    EXPECT_FALSE(n->chkAddressCenter->isChecked());
    press(n->Amove, ArrowPad::Down);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("ThankYouAddressNudgeTop")).toDouble(), 0.25);
    ui::ScreenManager::instance().unload(n);

    // No tblMailList row has this id, so nothing is loaded and nothing can be stored, yet the
    // boxes and label still respond.
    G::CurrentMailListID = 99999;
    n = open(0, 0);
    for (QLineEdit *b : {n->txtAV, n->txtAH, n->txtRH, n->txtRV})
        EXPECT_EQ(b->text(), QStringLiteral("0"));
    const int before = n->lblAddress->y();
    press(n->Amove, ArrowPad::Down);
    EXPECT_EQ(n->txtAV->text(), QStringLiteral("0.25"));
    // 180 twips is an eighth of an inch, half the 0.25 nudge.
    EXPECT_EQ(n->lblAddress->y(), before + ui::twips(180)) << "the label moves by half the nudge";
    EXPECT_FALSE(n->SetNudge()) << "nothing to store into";
    QTest::mouseClick(n->imgButtons[1], Qt::LeftButton);
    EXPECT_EQ(n->txtAV->text(), QStringLiteral("0"));
}

TEST_F(NudgeTest, NumbersReadTheSameUnderAGermanLocale)
{
    // German writes decimals with a comma, yet the boxes still show and read a point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    set(QStringLiteral("OutsideAddressNudgeLeft"), 1.25);
    Nudge *n = open(0, 0);
    EXPECT_EQ(n->txtAH->text(), QStringLiteral("1.25"));
    press(n->Amove, ArrowPad::Right);
    EXPECT_EQ(n->txtAH->text(), QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(column(QStringLiteral("OutsideAddressNudgeLeft")).toDouble(), 1.5);
}

TEST_F(NudgeTest, CloseShowsThePrintScreenAgainAndKeepsTheNudges)
{
    auto &sm = ui::ScreenManager::instance();
    // The print screen opens first and is hidden once Nudge shows, as when it hands over.
    ui::Form *print = sm.show(QStringLiteral("PrintEnvelopes"));
    Nudge *n = open(0, 0);
    print->hide();
    press(n->Amove, ArrowPad::Right);
    // imgButtons[0] is Close: it unloads Nudge, shows the print screen again and keeps the step
    // already stored.
    QTest::mouseClick(n->imgButtons[0], Qt::LeftButton);
    EXPECT_FALSE(sm.isLoaded(QStringLiteral("Nudge")));
    EXPECT_TRUE(print->isVisible());
    EXPECT_DOUBLE_EQ(column(QStringLiteral("OutsideAddressNudgeLeft")).toDouble(), 0.25);

    // The window manager's close is Close too.
    n = open(0, 0);
    print->hide();
    // Closing the window directly takes the same path.
    n->close();
    EXPECT_FALSE(sm.isLoaded(QStringLiteral("Nudge")));
    EXPECT_TRUE(print->isVisible());
}

} // namespace
