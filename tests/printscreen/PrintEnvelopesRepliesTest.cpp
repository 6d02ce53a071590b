/*
 * Drives the Replies tab of the print-envelopes screen, and the reply-card counter and
 * return-address button, through simulated clicks and keys, then checks both the widgets and the
 * rows of tblMailListHouseHold. Each test opens the screen through the fixture, switches tabs with
 * showTab and makes a household current by clicking the centre of its name cell. Answers come in
 * two ways: a digit key pressed on the list, or a count typed into txtWidth's neighbour
 * txtWillAttend after a double click. The totals boxes, the stored RSVPcount and ysnRSVP, and the
 * household notes are then read back to show they agree.
 */
#include "PrintScreenFixture.h"
#include <QPushButton>
#include <QTextEdit>
#include <functional>

using namespace printscreentest;

TEST_F(PrintScreen, RepliesByDigitKeysAndTheAnswerBoxWithTheirTotals)
{
    PrintEnvelopes *f = open();
    showTab(f, 2);
    // Reads the five summary boxes in screen order: households invited, people invited, replies
    // returned, percentage returned and people attending.
    auto totals = [f] {
        return QStringList{f->replies->txtTotalInvitations->text(), f->replies->txtTotalPeopleInvited->text(), f->replies->txtRSVPsReturned->text(),
                           f->replies->txtPercentRSVP->text(), f->replies->txtRSVPTotalPeople->text()};
    };
    // Reads columns 1 to 4 of a reply row: household name, attending count, reply mark and number
    // invited; numbers carry two trailing spaces and unanswered cells are empty.
    auto row = [f](int r) {
        return QStringList{f->replies->lstRSVP->ColumnText(r, 1), f->replies->lstRSVP->ColumnText(r, 2), f->replies->lstRSVP->ColumnText(r, 3),
                           f->replies->lstRSVP->ColumnText(r, 4)};
    };
    QTreeView *view = f->replies->lstRSVP->view();
    // Clicking the name cell (column 1) is how these tests make a household current; the question
    // label and the notes box follow that row.
    auto chooseRow = [view](int r) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(r, 1)).center());
    };
    // Joins RSVPcount and ysnRSVP with a colon in SQL, so one string such as "7:1" shows both the
    // count and whether the household answered.
    auto stored = [this](int household) {
        return basGlobal::DataDb
            ->queryValue(QStringLiteral("SELECT RSVPcount || ':' || ysnRSVP FROM tblMailListHouseHold "
                                        "WHERE MailListID = ? AND HouseholdID = ?"),
                         {alpha, household})
            .toString();
    };
    // Alpha starts with three households of two invited each, so the totals read 3 and 6 with no
    // replies, and the percentage reads "0%" without decimals while nothing has come back. The
    // guests label is hidden here; the next test sets ysnInsideIncludeGuest and expects it shown.
    ASSERT_EQ(f->replies->lstRSVP->ListCount(), 3);
    EXPECT_EQ(row(0), (QStringList{"Adams, Carl", "", "", "2  "}));
    EXPECT_EQ(totals(), (QStringList{"3", "6", "0", "0%", "0"}));
    EXPECT_FALSE(f->replies->lblAddGuests->isVisible());

    chooseRow(0);
    EXPECT_EQ(f->replies->lblHowMany->text(), QStringLiteral("How many people from the Adams, Carl family will attend?"));
    // A digit pressed on the list answers for the current row: 7 is stored as count 7 with ysnRSVP
    // 1 for row 0's household alphaHouseholds[2], and the totals become 1 of 3 returned, 33.33%, 7
    // people.
    QTest::keyClick(view, Qt::Key_7);
    EXPECT_EQ(row(0), (QStringList{"Adams, Carl", "7  ", "X", "2  "}));
    EXPECT_EQ(stored(alphaHouseholds[2]), QStringLiteral("7:1"));
    EXPECT_EQ(totals(), (QStringList{"3", "6", "1", "33.33%", "7"}));

    chooseRow(1);
    QTest::keyClick(view, Qt::Key_A);
    EXPECT_EQ(stored(alphaHouseholds[1]), QStringLiteral("0:0")) << "a letter stores nothing";
    // Zero still counts as a reply: 2 of 3 returned gives 66.67%, while the people total stays at
    // 7.
    QTest::keyClick(view, Qt::Key_0);
    EXPECT_EQ(row(1), (QStringList{"Brown, Bob & Sue", "0  ", "X", "2  "})) << "0 is an answer";
    EXPECT_EQ(totals(), (QStringList{"3", "6", "2", "66.67%", "7"}));

    chooseRow(2);
    // A double click on the name cell moves focus into the answer box, where counts of more than
    // one digit can be typed.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 1)).center());
    EXPECT_EQ(QApplication::focusWidget(), f->replies->txtWillAttend);
    // A text that is no number is passed over without a word; a number that is no count is
    // refused aloud and keeps the focus. Neither stores anything.
    const struct {
        // Each entry pairs the typed text with whether it must be refused with a message and keep
        // the focus.
        const char *typed;
        bool refused;
    } wrongs[] = {{"abc", false}, {"-1", true}, {"-12", true}, {"2.5", true}, {"32768", true}};
    for (const auto &w : wrongs) {
        SCOPED_TRACE(w.typed);
        msgs->shown.clear();
        // Whatever happens, the box keeps the typed text, Young's row (alphaHouseholds[0]) stays
        // unanswered and its stored value stays "0:0".
        typeAndLeave(f->replies->txtWillAttend, QString::fromLatin1(w.typed));
        EXPECT_EQ(f->replies->txtWillAttend->text(), QString::fromLatin1(w.typed));
        EXPECT_EQ(stored(alphaHouseholds[0]), QStringLiteral("0:0"));
        EXPECT_EQ(QApplication::focusWidget() == f->replies->txtWillAttend, w.refused);
        if (w.refused) {
            ASSERT_EQ(msgs->shown.size(), 1u);
            EXPECT_EQ(msgs->shown[0].text, QString::fromLatin1(basReplies::AttendanceRefusal));
            EXPECT_EQ(msgs->shown[0].icon, ui::Icon::Exclamation);
        } else {
            EXPECT_TRUE(msgs->shown.empty());
        }
        EXPECT_EQ(row(2), (QStringList{"Young, Ann", "", "", "2  "}));
    }
    // A valid count is stored, marks the row and empties the box; 7 + 0 + 12 gives the people
    // total 19, and three replies of three give 100.00%.
    typeAndLeave(f->replies->txtWillAttend, QStringLiteral("12"));
    EXPECT_EQ(row(2), (QStringList{"Young, Ann", "12  ", "X", "2  "}));
    EXPECT_EQ(f->replies->txtWillAttend->text(), QString());
    EXPECT_EQ(totals(), (QStringList{"3", "6", "3", "100.00%", "19"}));

    // Reset clears everything of the list, the notes box on screen too.
    chooseRow(0);
    // Notes are given first so the reset can be seen clearing them from both the box and the
    // table.
    typeAndLeave(f->replies->txtMailListHouseholdNotes, QStringLiteral("a lamp"));
    chooseRow(0);
    // The reset picture clears every household of the list; the count query over counts, flags and
    // notes proves it by returning 0.
    QTest::mouseClick(f->replies->imgResetRSVPCount, Qt::LeftButton);
    EXPECT_EQ(f->replies->txtMailListHouseholdNotes->toPlainText(), QString());
    EXPECT_EQ(row(0), (QStringList{"Adams, Carl", "", "", "2  "}));
    EXPECT_EQ(totals(), (QStringList{"3", "6", "0", "0%", "0"}));
    EXPECT_EQ(basGlobal::DataDb
                  ->queryValue(QStringLiteral("SELECT count(*) FROM tblMailListHouseHold WHERE MailListID = ? AND "
                                              "(ysnRSVP <> 0 OR RSVPcount <> 0 OR MailListHouseHoldNotes <> '')"),
                               {alpha})
                  .toInt(),
              0);
    EXPECT_EQ(errors(), 0);
}

TEST_F(PrintScreen, RepliesShowTheirWidestTotalsWholeAndTheQuestionAboveTheAnswerBox)
{
    // One name with an umlaut and an apostrophe and one very long name test how the question label
    // copes with wide text.
    const QString names[] = {QStringLiteral("Müller-O'Neil"),
                             QStringLiteral("Featherstonehaugh-Wolfeschlegel, Ann & Bo")};
    for (const QString &name : names) {
        // Each added household gets one member and is put on Alpha, so the reply list grows to
        // five rows.
        const auto h = AddHousehold({"5 Lake Road", "", "Tacoma", "WA", "98402", ""});
        SetHouseholdColumn(h, QStringLiteral("HouseHoldName"), name);
        PutOnList(alpha, h, {AddMember(h, "Mr.", "Hans", "Hans", "Müller", "M", Head)});
    }
    // Turning on the inside-guest flag makes the Add Guests label appear, and the end of the test
    // checks that its text fits.
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET ysnInsideIncludeGuest = 1 WHERE MailListID = ?"),
                               {alpha});
    PrintEnvelopes *f = open();
    showTab(f, 2);
    QTreeView *view = f->replies->lstRSVP->view();
    auto rowOf = [f](const QString &name) {
        for (int r = 0; r < f->replies->lstRSVP->ListCount(); ++r)
            if (f->replies->lstRSVP->ColumnText(r, 1) == name)
                return r;
        return -1;
    };
    auto chooseRow = [view](int r) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(r, 1)).center());
    };
    // Checks that the question label does not overlap the answer box and that its wrapped text,
    // measured in the label's own font and alignment, fits the contents rect in height and width.
    auto questionFits = [f](const char *when) {
        SCOPED_TRACE(when);
        QLabel *q = f->replies->lblHowMany;
        EXPECT_FALSE(q->geometry().intersects(f->replies->txtWillAttend->geometry()));
        const QRect need =
            q->fontMetrics().boundingRect(q->contentsRect(), int(q->alignment()) | Qt::TextWordWrap, q->text());
        EXPECT_LE(need.height(), q->contentsRect().height()) << q->text().toStdString();
        EXPECT_LE(need.width(), q->contentsRect().width()) << q->text().toStdString();
    };

    chooseRow(rowOf(QStringLiteral("Adams, Carl")));
    questionFits("short");
    // The face size for the short Adams question is the baseline; each longer question must get a
    // strictly smaller face.
    const double shortFace = f->replies->lblHowMany->font().pointSizeF();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const int r = rowOf(name);
        ASSERT_GE(r, 0);
        chooseRow(r);
        EXPECT_TRUE(f->replies->lblHowMany->text().contains(name));
        questionFits("chosen");
        EXPECT_LT(f->replies->lblHowMany->font().pointSizeF(), shortFace) << "only a longer question takes a smaller face";
        // The double click puts focus in the answer box, which turns the question bold; the bold
        // text must still fit.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(r, 1)).center());
        ASSERT_EQ(QApplication::focusWidget(), f->replies->txtWillAttend);
        EXPECT_TRUE(f->replies->lblHowMany->font().bold());
        questionFits("bold while answering");
        // Answering 1 here gives the two new households a reply, so every row has answered by the
        // totals check.
        typeAndLeave(f->replies->txtWillAttend, QStringLiteral("1"));
    }

    // Every household answers, one with the largest count: 100.00% and a five-digit total.
    for (const char *n : {"Adams, Carl", "Brown, Bob & Sue"}) {
        // Adams and Brown answer 2 each by digit key.
        chooseRow(rowOf(QString::fromUtf8(n)));
        QTest::keyClick(view, Qt::Key_2);
    }
    chooseRow(rowOf(QStringLiteral("Young, Ann")));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       view->visualRect(view->model()->index(rowOf(QStringLiteral("Young, Ann")), 1)).center());
    // 32767 for Young plus 2, 2, 1 and 1 from the others gives the five-digit total 32773.
    typeAndLeave(f->replies->txtWillAttend, QStringLiteral("32767"));
    ASSERT_EQ(f->replies->txtPercentRSVP->text(), QStringLiteral("100.00%"));
    ASSERT_EQ(f->replies->txtRSVPTotalPeople->text(), QStringLiteral("32773"));

    // Tab index 2 is the reply page whose labels are searched for the boxes' captions.
    QWidget *page = f->tabPrint->widget(2);
    QLineEdit *boxes[] = {f->replies->txtTotalInvitations, f->replies->txtTotalPeopleInvited, f->replies->txtRSVPsReturned, f->replies->txtPercentRSVP,
                          f->replies->txtRSVPTotalPeople};
    for (QLineEdit *box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), textRoom(box)) << box->text().toStdString();
        // Every summary box must share txtPercentRSVP's width and right edge, so they line up in
        // one column.
        EXPECT_EQ(box->width(), f->replies->txtPercentRSVP->width()) << "one column of boxes";
        EXPECT_EQ(box->geometry().right(), f->replies->txtPercentRSVP->geometry().right());
        // Its caption stands whole left of it, clear of the reply list.
        QLabel *caption = nullptr;
        // The caption is taken as the visible label whose vertical centre matches the box's; if
        // several match, the last one found wins.
        for (QLabel *l : page->findChildren<QLabel *>())
            if (l->isVisibleTo(page) && l->geometry().center().y() == box->geometry().center().y())
                caption = l;
        ASSERT_NE(caption, nullptr);
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->contentsRect().width())
            << caption->text().toStdString();
        EXPECT_LT(caption->geometry().right(), box->geometry().left());
        EXPECT_GT(caption->geometry().left(), f->replies->lstRSVP->geometry().right());
    }
    ASSERT_TRUE(f->replies->lblAddGuests->isVisible());
    EXPECT_LE(f->replies->lblAddGuests->fontMetrics().horizontalAdvance(f->replies->lblAddGuests->text()), f->replies->lblAddGuests->width());
    EXPECT_EQ(errors(), 0);
}

TEST_F(PrintScreen, ReplyNotesRoundTripExactlyAndStayWithTheirHousehold)
{
    PrintEnvelopes *f = open();
    showTab(f, 2);
    QTreeView *view = f->replies->lstRSVP->view();
    auto chooseRow = [view](int r) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(r, 1)).center());
    };
    // Leading zeros, quotes around a comma, a CR-LF line break and accented letters must each come
    // back unchanged.
    const QString texts[] = {QStringLiteral("007"), QStringLiteral("He said \"1,000\""),
                             QStringLiteral("it's a lamp\r\nand a vase"), QString::fromUtf8("Crème brûlée, Zoë")};
    for (const QString &t : texts) {
        // Each text goes to row 0, household alphaHouseholds[2], and is read straight from the
        // table.
        chooseRow(0);
        typeAndLeave(f->replies->txtMailListHouseholdNotes, t);
        EXPECT_EQ(basGlobal::DataDb
                      ->queryValue(QStringLiteral("SELECT MailListHouseHoldNotes FROM tblMailListHouseHold "
                                                  "WHERE MailListID = ? AND HouseholdID = ?"),
                                   {alpha, alphaHouseholds[2]})
                      .toString(),
                  t);
        // Choosing another row must show that household's empty notes; back on row 0 the box's
        // text, put through ui::StoredText, must equal what was stored.
        chooseRow(1);
        EXPECT_EQ(f->replies->txtMailListHouseholdNotes->toPlainText(), QString()) << "another household's notes";
        chooseRow(0);
        EXPECT_EQ(ui::StoredText(f->replies->txtMailListHouseholdNotes->toPlainText()), t);
    }
    // Only the one household ever given notes has a non-empty value across the whole table.
    EXPECT_EQ(basGlobal::DataDb
                  ->queryValue(QStringLiteral("SELECT count(*) FROM tblMailListHouseHold WHERE MailListHouseHoldNotes <> ''"))
                  .toInt(),
              1);
}

// A note typed and not left yet is stored by every way off it: another household chosen, the
// close box, the window system's close and a navigation picture.
TEST_F(PrintScreen, AReplyNoteTypedAndNotLeftIsStoredByEveryWayOffIt)
{
    // Pairs a name for SCOPED_TRACE with the action that moves away from the note.
    struct Way {
        const char *name;
        std::function<void(PrintEnvelopes *)> leave;
    };
    const auto clickRow = [](PrintEnvelopes *f, int r) {
        QTreeView *view = f->replies->lstRSVP->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(r, 1)).center());
    };
    const Way ways[] = {
        {"another household", [&](PrintEnvelopes *f) { clickRow(f, 1); }},
        {"the close box",
         [](PrintEnvelopes *f) { QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("cmdSize(3)")), Qt::LeftButton); }},
        {"the window system's close", [](PrintEnvelopes *f) { f->close(); }},
        {"a navigation picture",
         [](PrintEnvelopes *f) {
             QWidget *p = f->findChild<QWidget *>(QStringLiteral("picButton(0)"));
             QTest::mouseClick(p, Qt::LeftButton, {}, p->rect().center());
         }},
    };
    // The counter makes each way's note differ ("vase 1", "vase 2", ...), so a value left by an
    // earlier way cannot make the check pass.
    int n = 0;
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // Each way gets a newly opened screen, since three of the ways close it.
        PrintEnvelopes *f = open();
        showTab(f, 2);
        clickRow(f, 0);
        QTextEdit *notes = f->replies->txtMailListHouseholdNotes;
        ASSERT_TRUE(notes->isEnabled());
        notes->setFocus();
        // Selecting all and deleting empties the box of any earlier note before the new text is
        // typed.
        notes->selectAll();
        QTest::keyClick(notes, Qt::Key_Delete);
        const QString typed = QStringLiteral("vase %1").arg(++n);
        typeText(notes, typed);
        way.leave(f);
        EXPECT_EQ(basGlobal::DataDb
                      ->queryValue(QStringLiteral("SELECT MailListHouseHoldNotes FROM tblMailListHouseHold "
                                                  "WHERE MailListID = ? AND HouseholdID = ?"),
                                   {alpha, alphaHouseholds[2]})
                      .toString(),
                  typed);
    }
}

TEST_F(PrintScreen, TheReplyBoxesNameTheChosenHouseholdOrNoneAndTakeNoInputWithoutOne)
{
    PrintEnvelopes *f = open();
    RepliesTab *t = f->replies;
    QTreeView *view = t->lstRSVP->view();
    auto rowRect = [view](int r) { return view->visualRect(view->model()->index(r, 1)); };
    // Checks that nothing names a household: empty question, notes and answer box, both boxes
    // disabled, and no selected row.
    auto noneChosen = [t](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(t->lblHowMany->text(), QString());
        EXPECT_EQ(t->txtMailListHouseholdNotes->toPlainText(), QString());
        EXPECT_EQ(t->txtWillAttend->text(), QString());
        EXPECT_FALSE(t->txtMailListHouseholdNotes->isEnabled());
        EXPECT_FALSE(t->txtWillAttend->isEnabled());
        for (int r = 0; r < t->lstRSVP->ListCount(); ++r)
            EXPECT_FALSE(t->lstRSVP->Selected(r)) << r;
    };
    // Counts answered households across the whole table, not only Alpha's, so a stray answer
    // anywhere would show.
    auto answers = [] {
        return basGlobal::DataDb->queryValue(QStringLiteral("SELECT sum(ysnRSVP <> 0) FROM tblMailListHouseHold")).toInt();
    };
    auto brownsNotes = [this] {
        return basGlobal::DataDb
            ->queryValue(QStringLiteral("SELECT MailListHouseHoldNotes FROM tblMailListHouseHold "
                                        "WHERE MailListID = ? AND HouseholdID = ?"),
                         {alpha, alphaHouseholds[1]})
            .toString();
    };
    // Coming to the tab from another tab's box.
    for (int from : {1, 3}) {
        SCOPED_TRACE(from);
        showTab(f, from);
        // Tabs 1 and 3 each have a max-envelopes box; focus sits in it before the switch to the
        // replies tab.
        QLineEdit *box = from == 1 ? f->printList->txtMaxEnvelopes : f->replyCards->txtMaxEnvelopes1;
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);
        showTab(f, 2);
        noneChosen("from another tab's box");
        // The digit goes to the list view although no row is chosen.
        QTest::keyClick(view, Qt::Key_3);
        EXPECT_EQ(answers(), 0) << "a digit records nothing without a chosen row";
    }

    // A chosen row: the question, the notes and the answer are its household's.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowRect(1).center());
    // Row 1 is the Browns, whose notes are later checked to survive every step below.
    EXPECT_EQ(t->lblHowMany->text(), QStringLiteral("How many people from the Brown, Bob & Sue family will attend?"));
    ASSERT_TRUE(t->txtMailListHouseholdNotes->isEnabled());
    typeAndLeave(t->txtMailListHouseholdNotes, QStringLiteral("a vase"));
    EXPECT_EQ(brownsNotes(), QStringLiteral("a vase"));

    // A list chosen while the tab shows, the same one too: no household stays named.
    for (const char *name : {"Alpha", "Beta"}) {
        SCOPED_TRACE(name);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowRect(0).center());
        ASSERT_FALSE(t->lblHowMany->text().isEmpty());
        // Beta is another list and Alpha the one already shown; choosing either drops the chosen
        // row.
        chooseList(f, QString::fromLatin1(name));
        noneChosen("list chosen");
        QTest::keyClick(view, Qt::Key_5);
        EXPECT_EQ(answers(), 0);
        noneChosen("a digit pressed");
    }
    chooseList(f, QStringLiteral("Alpha"));

    // A row unselected by the user names nothing either.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowRect(2).center());
    ASSERT_TRUE(t->lstRSVP->Selected(2));
    // A Ctrl-click on the selected row unselects it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowRect(2).center());
    ASSERT_FALSE(t->lstRSVP->Selected(2));
    noneChosen("row unselected");
    // The list reached by the keyboard (from the chooser) makes a row current that is not
    // highlighted.
    chooseList(f, QStringLiteral("Alpha"));
    // Focus reaches the view by Tab from the list chooser, which leaves a current row (ListIndex 0
    // or more) that is not selected; that still names no household.
    f->cboMaillists->setFocus(Qt::MouseFocusReason);
    view->setFocus(Qt::TabFocusReason);
    ASSERT_GE(t->lstRSVP->ListIndex(), 0);
    noneChosen("the list reached by the keyboard");
    QTest::keyClick(view, Qt::Key_4);
    EXPECT_EQ(answers(), 0);

    // The notes saved earlier survive every step above, and no message box or logged error
    // appeared.
    EXPECT_EQ(brownsNotes(), QStringLiteral("a vase"));
    EXPECT_TRUE(msgs->shown.empty());
    EXPECT_EQ(errors(), 0);
}

TEST_F(PrintScreen, ReplyCardCounterResetsAndTheReturnAddressSavesByItsButton)
{
    // Both lists start at 40 printed reply cards, so the reset can be shown to touch only the
    // current list.
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET RSVPcount = 40 WHERE MailListID IN (?, ?)"),
                               {alpha, beta});
    PrintEnvelopes *f = open();
    showTab(f, 3);
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("40"));
    // The third reply-card picture resets the current list's counter.
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[2], Qt::LeftButton);
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("0"));
    EXPECT_EQ(list(QStringLiteral("RSVPcount"), alpha).toInt(), 0);
    EXPECT_EQ(list(QStringLiteral("RSVPcount"), beta).toInt(), 40) << "other lists keep theirs";

    showTab(f, 4);
    // The text is set without leaving the box, and the save picture stores it; the single line
    // break is stored as CR-LF.
    f->returnAddress->txtSetReturnAddress->setPlainText(QStringLiteral("The O'Neils\n\"Rose\" Cottage"));
    QTest::mouseClick(f->returnAddress->imgReturnAddress[1], Qt::LeftButton);
    EXPECT_EQ(systemDefault(QStringLiteral("ReturnAddress")).toString(), QStringLiteral("The O'Neils\r\n\"Rose\" Cottage"));
}
