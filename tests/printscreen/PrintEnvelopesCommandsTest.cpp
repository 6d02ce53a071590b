/*
 * Drives the print screen's reply-card, return-address, envelope-list and nudge commands with
 * simulated clicks, and checks what reaches a recording printer backend or a recording document
 * engine, which counts and marks are stored, and which messages the user sees. The PrintCommands
 * fixture installs both recorders before each test and removes them after. It also stores a reply
 * address and a return address, gives every list a reply count of 10 and marks the printer as set
 * up. useDocuments picks the document path or the direct path through the HasWord default. Many
 * tests make Beta current just before a click, to show that Alpha, the list the screen has open,
 * is the one printed and counted.
 */
#include "PrintScreenFixture.h"

using namespace printscreentest;

namespace
{

// The reply-card and return-address commands, with both printers recording and the printer
// set up; the document print-out is used once "HasWord" is remembered.
class PrintCommands : public PrintScreen
{
protected:
    // Runs the base setup first and then wires both recorders in: the default printer's backend
    // becomes the direct recorder and the document engine records into the document recorder. The
    // print-out screens are registered, and then a NudgeStandIn is registered under "Nudge" so
    // nudge buttons can be checked through its recorded clicks. The test that needs the real nudge
    // screen registers the print-out screens again.
    void SetUp() override
    {
        PrintScreen::SetUp();
        print::DefaultPrinter().setBackend(direct);
        docengine::SetRecorder(document);
        printout::RegisterScreens(ui::ScreenManager::instance());
        ui::ScreenManager::instance().registerScreen(QStringLiteral("Nudge"), [] { return new NudgeStandIn; });
        // PrintWizardWasRun = 1 lets a print go ahead without the set-up question, which one test
        // turns back on. Both addresses use \r\n breaks. Later checks compare their trimmed lines,
        // and directCards counts the first reply line, "Kim & Lee".
        basGlobal::DataDb->execute(
            QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', PrintWizardWasRun = 1, RSVPAddress = ?, "
                           "ReturnAddress = ? WHERE DefaultID = 1"),
            {QStringLiteral("Kim & Lee\r\n8 Rose Ct\r\nSalem, OR 97301"),
             QStringLiteral("Vale Family\r\n3 Fern Way\r\nOlympia, WA 98501")});
        // Every list starts at a reply count of 10, so the expected counters are 10 plus what
        // printed. For example, 3 cards give 13.
        basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET RSVPcount = 10"));
    }
    // Undoes SetUp in reverse order: both recorders are detached before the base teardown runs.
    void TearDown() override
    {
        print::DefaultPrinter().setBackend(nullptr);
        docengine::SetRecorder(nullptr);
        PrintScreen::TearDown();
    }
    // "True" selects the document print-out and "False" the direct printer path in every test
    // here.
    static void useDocuments(bool on)
    {
        basUtilities::SetDefault(QStringLiteral("HasWord"), on ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // Distinct reply-card fonts, so a page shows whose settings it was printed with.
    void distinctReplyFonts()
    {
        // Alpha gets Courier New and every other list gets Arial. A page printed in Arial would
        // therefore show that another list's settings were used, for example Beta's after Beta was
        // left current.
        basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET RSVPFontName = 'Courier New' WHERE MailListID = ?"),
                                   {alpha});
        basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET RSVPFontName = 'Arial' WHERE MailListID <> ?"),
                                   {alpha});
    }
    // Counts one card for each finished text equal to the reply address's first line. A card whose
    // first line failed or never finished adds nothing.
    int directCards() const
    {
        int n = 0;
        for (const auto &t : direct->finishedTexts())
            n += t.text == QStringLiteral("Kim & Lee");
        return n;
    }
    // Built with the fixture, before SetUp attaches them. A test that swaps in a fresh direct
    // recorder must set it on the default printer again, as the direct-failure test does.
    std::shared_ptr<print::RecordingBackend> direct = std::make_shared<print::RecordingBackend>();
    std::shared_ptr<docengine::RecordingEngine> document = std::make_shared<docengine::RecordingEngine>();
};

} // namespace

// Direct path: the count comes from the reply tab's own box. Only Alpha's counter moves, and each
// run ends with a message naming the printer.
TEST_F(PrintCommands, ReplyCardsPrintDirectlyFromTheirOwnBoxAndCountWhatPrinted)
{
    useDocuments(false);
    distinctReplyFonts();
    direct->setDeviceName(QStringLiteral("Desk Jet"));
    PrintEnvelopes *f = open();
    // Tab 3 holds the reply-card commands, and picture 3 of imgPrintRSVPs is their print button.
    showTab(f, 3);
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("10"));
    // The print-list tab's box holds 7, but the reply run must use its own box's 3.
    f->printList->txtMaxEnvelopes->setText(QStringLiteral("7")); // another tab's box: not read here
    f->replyCards->txtMaxEnvelopes1->setText(QStringLiteral("3"));
    basGlobal::CurrentMailListID = beta; // left over from elsewhere: the cards must still be Alpha's
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
    // Three cards printed, so the counter goes from 10 to 13 on screen and in Alpha's row. Beta's
    // row keeps the 10 it was seeded with.
    EXPECT_EQ(directCards(), 3);
    for (const auto &t : direct->finishedTexts())
        EXPECT_EQ(t.font.name, QStringLiteral("Courier New")) << t.text.toStdString();
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("13"));
    EXPECT_EQ(list(QStringLiteral("RSVPcount"), alpha).toInt(), 13);
    EXPECT_EQ(list(QStringLiteral("RSVPcount"), beta).toInt(), 10);
    // The run ends by saying how many went where.
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("3 reply cards went to the printer \"Desk Jet\"."));
    EXPECT_EQ(msgs->shown[0].icon, ui::Icon::Information);
    msgs->shown.clear();

    // A card that fails is not counted: one of three reached the printer, and the one is said.
    direct->clear();
    // With failAtText(5) the run stops partway through. Exactly one complete card is expected, so
    // the counter goes from 13 to 14, not to 16.
    direct->failAtText(5);
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
    EXPECT_EQ(directCards(), 1);
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("14"));
    ASSERT_EQ(msgs->shown.size(), 2u);
    // The failure message comes first and the count of what did print comes after it. The button
    // is enabled again afterwards.
    EXPECT_EQ(msgs->shown[0].text,
              QStringLiteral("Only 1 of the 3 reply cards were printed.\r\nThe printer Desk Jet did not take the print "
                             "(The printer is out of paper).\r\nMake sure it is turned on, online and has envelopes in "
                             "it, then print again."));
    EXPECT_EQ(msgs->shown[1].text, QStringLiteral("1 reply card went to the printer \"Desk Jet\"."));
    EXPECT_TRUE(f->replyCards->imgPrintRSVPs[3]->isEnabled());

    // Counts that are no whole number from 1 to 32767 print nothing.
    for (const char *wrong : {"0", "0.5", "abc", "40000", "-3", ""}) {
        SCOPED_TRACE(wrong);
        direct->clear();
        msgs->shown.clear();
        f->replyCards->txtMaxEnvelopes1->setText(QString::fromLatin1(wrong));
        QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
        EXPECT_EQ(direct->pages().size(), 0u);
        ASSERT_EQ(msgs->shown.size(), 1u);
        EXPECT_EQ(msgs->shown[0].text, QStringLiteral("Max Envelopes must be a whole number from 1 to 32767."));
        EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("14"));
    }

    // Not set up: the question first, and nothing printed.
    basGlobal::DataDb->execute(QStringLiteral("UPDATE SystemDefaults SET PrintWizardWasRun = 0"));
    msgs->shown.clear();
    // The answer is queued before the click, so the question returns No and the run stops with
    // nothing printed and Alpha still at 14.
    msgs->answer(ui::Answer::No);
    f->replyCards->txtMaxEnvelopes1->setText(QStringLiteral("2"));
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(direct->pages().size(), 0u);
    EXPECT_EQ(list(QStringLiteral("RSVPcount"), alpha).toInt(), 14);
}

// Document path: one page is sent as 25 copies. The counter moves only once the run has succeeded,
// and the direct recorder gets nothing.
TEST_F(PrintCommands, ReplyCardsPrintAsADocumentAndCountOnlyARunThatSucceeded)
{
    useDocuments(true);
    distinctReplyFonts();
    PrintEnvelopes *f = open();
    showTab(f, 3);
    f->replyCards->txtMaxEnvelopes1->setText(QStringLiteral("25"));
    basGlobal::CurrentMailListID = beta;
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
    ASSERT_EQ(document->jobs().size(), 1u);
    const auto &job = document->jobs()[0];
    // The copy count equals the typed 25, and the engine records one sheet per copy, so there are
    // 25 sheets for a single page.
    EXPECT_EQ(job.copies, 25);
    ASSERT_EQ(job.sheets.size(), 25u) << "one page, 25 copies";
    QStringList body;
    // Blank lines are skipped. Each non-blank body line must carry Alpha's Courier New, and
    // together they must be the three reply-address lines in order.
    for (const auto &l : job.linesOf(0, false))
        if (!l.text.trimmed().isEmpty()) {
            body << l.text.trimmed();
            EXPECT_EQ(l.format.family, QStringLiteral("Courier New"));
        }
    EXPECT_EQ(body, (QStringList{"Kim & Lee", "8 Rose Ct", "Salem, OR 97301"}));
    // The true argument of linesOf selects the header lines. The return-address test finds its
    // address there, and a reply card must leave them empty.
    EXPECT_TRUE(job.linesOf(0, true).empty()) << "no return address on a reply card";
    // 10 + 25 = 35, shown and stored for Alpha.
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("35"));
    EXPECT_EQ(list(QStringLiteral("RSVPcount"), alpha).toInt(), 35);
    EXPECT_TRUE(direct->pages().empty());
    ASSERT_EQ(msgs->shown.size(), 1u);
    // On this path the message names the document engine's printer, "Recorder".
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("25 reply cards went to the printer \"Recorder\"."));

    // Runs that print nothing count nothing: the page check stops one, the printer fails another.
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString message;
    } cases[] = {
        {"page check",
         [&] {
             // A reply nudge of 3 makes the page check refuse the run before any job is made.
             basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET RSVPAddressNudgeTop = 3 WHERE MailListID = ?"),
                                        {alpha});
         },
         QStringLiteral("There was a problem compiling your list.")},
        {"printer", [&] { document->failPrinting(true); },
         QStringLiteral("Printing could not be completed due to a problem with your current printer setup")},
        {"settings",
         [&] {
             // A font size of 0 is refused with a message telling the user to choose the font
             // again.
             basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET RSVPFontSize = 0 WHERE MailListID = ?"),
                                        {alpha});
         },
         QStringLiteral("The reply cards could not be printed.\r\nThe reply card font of this list has no size.\r\n"
                        "Choose it again with Change Font on the print screen, then print again.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round first restores a zero nudge, font size 12 and a working engine, so only its
        // own arrangement is in force.
        basGlobal::DataDb->execute(
            QStringLiteral("UPDATE tblMailList SET RSVPAddressNudgeTop = 0, RSVPFontSize = 12 WHERE MailListID = ?"),
            {alpha});
        document->failPrinting(false);
        c.arrange();
        msgs->shown.clear();
        // The number of jobs is taken before the click, so "no new job" holds whatever earlier
        // rounds added.
        const size_t jobs = document->jobs().size();
        QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
        EXPECT_EQ(document->jobs().size(), jobs);
        ASSERT_EQ(msgs->shown.size(), 1u) << "one message, the run's own or the screen's; no count";
        EXPECT_TRUE(msgs->shown[0].text.startsWith(c.message)) << msgs->shown[0].text.toStdString();
        // The counter stays at 35 after every failed run, and the button is enabled again.
        EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("35"));
        EXPECT_EQ(list(QStringLiteral("RSVPcount"), alpha).toInt(), 35);
        EXPECT_TRUE(f->replyCards->imgPrintRSVPs[3]->isEnabled());
    }
}

// A reply card without a reply address would be a blank page: neither path prints or counts
// one, and the user is told why. An address typed and not yet left is the one printed.
TEST_F(PrintCommands, ReplyCardsWithoutAReplyAddressPrintAndCountNothing)
{
    // Both paths are tried against three blank forms of the address: empty, spaces, and blank
    // lines with spaces.
    PrintEnvelopes *f = open();
    showTab(f, 3);
    f->replyCards->txtMaxEnvelopes1->setText(QStringLiteral("4"));
    // The expected reply count: 10 at the start, then 4 more after each round's successful
    // typed-address run, so 14 after the direct round and 18 after the document round.
    int count = 10;
    for (const bool documents : {false, true}) {
        SCOPED_TRACE(documents ? "document" : "direct");
        useDocuments(documents);
        // Moving focus to the count box means no address is being typed, so the stored blank
        // address is what the run sees.
        f->replyCards->txtMaxEnvelopes1->setFocus(); // no address being typed
        for (const char *stored : {"", "   ", "\r\n\r\n  \r\n"}) {
            SCOPED_TRACE(stored);
            // Each form of blank address is stored and gives the same exclamation message, with
            // nothing printed and the count unchanged.
            basGlobal::DataDb->execute(QStringLiteral("UPDATE SystemDefaults SET RSVPAddress = ?"),
                                       {QString::fromLatin1(stored)});
            msgs->shown.clear();
            direct->clear();
            const size_t jobs = document->jobs().size();
            QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
            EXPECT_TRUE(direct->pages().empty());
            EXPECT_EQ(document->jobs().size(), jobs);
            ASSERT_EQ(msgs->shown.size(), 1u);
            EXPECT_TRUE(msgs->shown[0].text.startsWith(QStringLiteral("No reply address is set")))
                << msgs->shown[0].text.toStdString();
            EXPECT_EQ(msgs->shown[0].icon, ui::Icon::Exclamation);
            EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QString::number(count));
            EXPECT_EQ(list(QStringLiteral("RSVPcount"), alpha).toInt(), count);
            EXPECT_TRUE(f->replyCards->imgPrintRSVPs[3]->isEnabled());
        }
        // Typed into the empty box and printed at once, without leaving it.
        msgs->shown.clear();
        direct->clear();
        // Replaces the box's text by selecting all and typing while focus stays in the box. The
        // print must pick up the text without a focus change.
        f->replyCards->txtRSVPAddress->setFocus();
        f->replyCards->txtRSVPAddress->selectAll();
        typeText(f->replyCards->txtRSVPAddress, QStringLiteral("Kim & Lee\n8 Rose Ct"));
        QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
        ASSERT_EQ(msgs->shown.size(), 1u) << "only what printed";
        EXPECT_EQ(msgs->shown[0].text, QStringLiteral("4 reply cards went to the printer \"Recorder\"."));
        // The typed "\n" break is stored as "\r\n", so the address is saved before printing, in
        // the same form as the seeded one.
        EXPECT_EQ(systemDefault(QStringLiteral("RSVPAddress")).toString(),
                  QStringLiteral("Kim & Lee\r\n8 Rose Ct"));
        // The copy count is checked on the path that ran: copies on a document job, or finished
        // first lines on the direct recorder.
        if (documents)
            EXPECT_EQ(document->jobs().back().copies, 4);
        else
            EXPECT_EQ(directCards(), 4);
        count += 4;
        EXPECT_EQ(list(QStringLiteral("RSVPcount"), alpha).toInt(), count);
        // The print-out window took focus during the run. The print screen is made active again
        // before the next round sets focus on its boxes.
        f->activateWindow(); // the print-out window had it
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }
}

// One Max Envelopes value serves the select-by-count command, the saved default, the reply print
// and the return-address print. Two more households are added to Alpha so a count of 4 still
// leaves rows to spare.
TEST_F(PrintCommands, OneMaxEnvelopesValueIsOneCountToTheSelectTheSaveAndBothPrints)
{
    useDocuments(true);
    for (const char *name : {"Clark, Di", "Dunn, Eve"}) {
        const auto h = AddHousehold({"4 Pine Rd", "", "Salem", "OR", "97301", ""});
        SetHouseholdColumn(h, QStringLiteral("HouseHoldName"), QString::fromLatin1(name));
        PutOnList(alpha, h, {AddMember(h, "Ms.", "Di", "Di", "Clark", "F", Head)});
    }
    PrintEnvelopes *f = open();
    struct Case {
        const char *typed;
        int count;
    };
    // A half goes to the even neighbour, as the count is stored.
    for (const Case &c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"1,000", 1000}}) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromLatin1(c.typed);
        f->activateWindow(); // the print-out windows of the last round had it
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        showTab(f, 1);
        // After picture 3 and then picture 2 with the typed count, the list must have that many
        // rows selected, capped at the row count. With 1000, every row is selected.
        QTest::mouseClick(f->printList->imgPrintEnvelopes[3], Qt::LeftButton);
        f->printList->txtMaxEnvelopes->setText(typed);
        QTest::mouseClick(f->printList->imgPrintEnvelopes[2], Qt::LeftButton);
        int selected = 0;
        for (int r = 0; r < f->printList->lstPrint->ListCount(); ++r)
            selected += f->printList->lstPrint->Selected(r) ? 1 : 0;
        EXPECT_EQ(selected, std::min(c.count, f->printList->lstPrint->ListCount()));

        showTab(f, 4);
        // Leaving the return tab's box stores the count as MaxEnvelopes and copies it into the
        // print-list tab's box.
        typeAndLeave(f->returnAddress->txtMaxEnvelopes2, typed);
        EXPECT_EQ(systemDefault(QStringLiteral("MaxEnvelopes")).toInt(), c.count);
        EXPECT_EQ(f->printList->txtMaxEnvelopes->text(), QString::number(c.count));
        // Only the small counts go on to print, so 1000 copies are never made.
        if (c.count > 5)
            continue; // a thousand copies prove nothing more

        showTab(f, 3);
        f->replyCards->txtMaxEnvelopes1->setText(typed);
        const size_t jobs = document->jobs().size();
        QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
        // Each print adds exactly one job whose copy count is the rounded value, first on the
        // reply tab and then on the return tab.
        ASSERT_EQ(document->jobs().size(), jobs + 1);
        EXPECT_EQ(document->jobs().back().copies, c.count);

        showTab(f, 4);
        f->returnAddress->txtMaxEnvelopes2->setText(typed);
        QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
        ASSERT_EQ(document->jobs().size(), jobs + 2);
        EXPECT_EQ(document->jobs().back().copies, c.count);
        // Each print says the count it used, and nothing else was said.
        const QString n = QString::number(c.count);
        // The messages must be exactly these two, in this order, each naming the rounded count.
        const QStringList told{n + QStringLiteral(" reply cards went to the printer \"Recorder\"."),
                               n + QStringLiteral(" return-address envelopes went to the printer \"Recorder\".")};
        QStringList shown;
        for (const auto &m : msgs->shown)
            shown << m.text;
        EXPECT_EQ(shown, told);
        msgs->shown.clear();
    }
    EXPECT_TRUE(msgs->shown.empty());
}

// The count a print takes from its tab's box, typed and not yet left, is the count kept: stored
// and shown in every Max Envelopes box, after the run and after the screen reloads.
TEST_F(PrintCommands, TheCountAPrintUsesIsStoredAndShownInEveryBox)
{
    // The stored count starts at 2. Each case types a new count without leaving the box and prints
    // it. The count must then be stored and shown in all three boxes: 4, then 6, then 5.
    useDocuments(true);
    basGlobal::DataDb->execute(QStringLiteral("UPDATE SystemDefaults SET MaxEnvelopes = 2"));
    PrintEnvelopes *f = open();
    const struct {
        const char *name;
        int tab;
        QLineEdit *box;
        ui::PictureButton *print;
        const char *typed;
        int count;
        const char *told; // the end of the run
    } cases[] = {
        {"return-address envelopes", 4, f->returnAddress->txtMaxEnvelopes2, f->returnAddress->imgReturnAddress[2],
         "3.5", 4, "4 return-address envelopes went to the printer \"Recorder\"."},
        {"reply cards", 3, f->replyCards->txtMaxEnvelopes1, f->replyCards->imgPrintRSVPs[3], "6.5", 6,
         "6 reply cards went to the printer \"Recorder\"."},
        {"return-address envelopes again", 4, f->returnAddress->txtMaxEnvelopes2,
         f->returnAddress->imgReturnAddress[2], "5", 5, "5 return-address envelopes went to the printer \"Recorder\"."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        f->activateWindow(); // the print-out window of the last round had it
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        showTab(f, c.tab);
        // Clicking into the box and typing with keyClicks leaves it focused, so the print button
        // reads the box before any focus change has stored it.
        QTest::mouseClick(c.box, Qt::LeftButton);
        ASSERT_TRUE(c.box->hasFocus());
        c.box->selectAll();
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        const size_t jobs = document->jobs().size();
        msgs->shown.clear();
        QTest::mouseClick(c.print, Qt::LeftButton);
        ASSERT_EQ(document->jobs().size(), jobs + 1);
        EXPECT_EQ(document->jobs().back().copies, c.count);
        ASSERT_EQ(msgs->shown.size(), 1u);
        EXPECT_EQ(msgs->shown[0].text, QString::fromUtf8(c.told));
        EXPECT_EQ(systemDefault(QStringLiteral("MaxEnvelopes")).toInt(), c.count);
        // All three Max Envelopes boxes must show the count the last run used, whichever tab ran
        // it.
        for (QLineEdit *box : {f->printList->txtMaxEnvelopes, f->replyCards->txtMaxEnvelopes1,
                               f->returnAddress->txtMaxEnvelopes2})
            EXPECT_EQ(box->text(), QString::number(c.count)) << box->objectName().toStdString();
    }
    // A count no print can take is refused before anything is stored or printed.
    showTab(f, 4);
    // "0" is typed as a pending edit. It is refused with the range message, and the stored count
    // and the reply box keep the 5 from the last case.
    f->returnAddress->txtMaxEnvelopes2->setFocus();
    f->returnAddress->txtMaxEnvelopes2->selectAll();
    QTest::keyClicks(f->returnAddress->txtMaxEnvelopes2, QStringLiteral("0"));
    const size_t jobs = document->jobs().size();
    msgs->shown.clear();
    QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
    EXPECT_EQ(document->jobs().size(), jobs);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("Max Envelopes must be a whole number from 1 to 32767."));
    EXPECT_EQ(systemDefault(QStringLiteral("MaxEnvelopes")).toInt(), 5);
    EXPECT_EQ(f->replyCards->txtMaxEnvelopes1->text(), QStringLiteral("5"));
}

TEST_F(PrintCommands, ReturnAddressesPrintOnlyAsADocumentAndCountSinceTheScreenLoaded)
{
    // The direct path is selected first, and return-address envelopes have no direct print. With
    // the document print-out off, the click must refuse with a message and print nothing on either
    // recorder.
    useDocuments(false);
    basGlobal::DataDb->execute(QStringLiteral("UPDATE SystemDefaults SET MaxEnvelopes = 5"));
    PrintEnvelopes *f = open();
    QTest::mouseClick(f->OptEnvelopeType[1], Qt::LeftButton);
    showTab(f, 4);
    // The return counter is empty when the screen loads and counts only the runs since then.
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QString());
    EXPECT_EQ(f->returnAddress->txtMaxEnvelopes2->text(), QStringLiteral("5"));
    QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
    EXPECT_TRUE(document->jobs().empty());
    EXPECT_TRUE(direct->pages().empty());
    ASSERT_EQ(msgs->shown.size(), 1u)
        << "without a document print-out nothing prints, and the user hears why";
    // What cannot be printed this way and what the user can do, in their words: no file or
    // folder of the program's.
    const QString told = msgs->shown[0].text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("Return-address envelopes can only be printed as documents")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("so none were printed")));
    EXPECT_TRUE(told.contains(QStringLiteral("choose \"Return on Front\" under Return Address on Set Envelope Style")));
    // The message must not mention settings storage, files or paths. Any "/" counts as a path.
    for (const char *technical : {"registry", ".ini", "word processor", "/"})
        EXPECT_FALSE(told.contains(QString::fromLatin1(technical))) << technical;
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QString());
    msgs->shown.clear();

    useDocuments(true);
    // Alpha's Inside envelope is 8 by 5, so a sheet area of 40 shows that Alpha's paper was used
    // although Beta is current.
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET InsideWidth = 8, InsideHeight = 5 WHERE MailListID = ?"),
                               {alpha});
    basGlobal::CurrentMailListID = beta;
    QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
    ASSERT_EQ(document->jobs().size(), 1u);
    const auto &job = document->jobs()[0];
    EXPECT_EQ(job.copies, 5);
    ASSERT_EQ(job.sheets.size(), 5u) << "one page, 5 copies";
    EXPECT_DOUBLE_EQ(job.sheets[0].width * job.sheets[0].height, 40.0) << "Alpha's Inside envelope";
    QStringList header;
    // The return address fills the header lines, and the body lines must all be blank.
    for (const auto &l : job.linesOf(0, true))
        header << l.text.trimmed();
    EXPECT_EQ(header, (QStringList{"Vale Family", "3 Fern Way", "Olympia, WA 98501"}));
    for (const auto &l : job.linesOf(0, false))
        EXPECT_TRUE(l.text.trimmed().isEmpty()) << l.text.toStdString();
    // Each run adds its copies: 5, then 10, then 13 after the typed 3.
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QStringLiteral("5"));
    QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QStringLiteral("10"));
    ASSERT_EQ(msgs->shown.size(), 2u) << "each run says what it printed";
    for (const auto &m : msgs->shown)
        EXPECT_EQ(m.text, QStringLiteral("5 return-address envelopes went to the printer \"Recorder\"."));
    msgs->shown.clear();
    // A count typed and not left prints as typed, and is the count kept: the reload after the
    // run shows it.
    f->returnAddress->txtMaxEnvelopes2->setText(QStringLiteral("3"));
    QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
    EXPECT_EQ(document->jobs().back().copies, 3);
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QStringLiteral("13"));
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("3 return-address envelopes went to the printer \"Recorder\"."));
    msgs->shown.clear();
    EXPECT_EQ(f->returnAddress->txtMaxEnvelopes2->text(), QStringLiteral("3"));
    EXPECT_EQ(systemDefault(QStringLiteral("MaxEnvelopes")).toInt(), 3);
    // Switching the screen to Beta leaves the counter at 13, so it is held on the screen and not
    // reloaded per list.
    chooseList(f, QStringLiteral("Beta"));
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QStringLiteral("13")) << "not stored, not reloaded";

    // The reset-counter picture does nothing; a refused count and a failed run count nothing.
    QTest::mouseClick(f->returnAddress->imgReturnAddress[3], Qt::LeftButton);
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QStringLiteral("13"));
    // 32768 is one over the limit and is refused with the range message.
    f->returnAddress->txtMaxEnvelopes2->setText(QStringLiteral("32768"));
    QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("Max Envelopes must be a whole number from 1 to 32767."));
    f->returnAddress->txtMaxEnvelopes2->setText(QStringLiteral("2"));
    // With the engine failing, the run shows a failure message but no count message. The job list
    // keeps its 3 jobs, the counter stays at 13, and one error is logged under "PrintOut".
    document->failPrinting(true);
    QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
    ASSERT_EQ(msgs->shown.size(), 2u) << "the failure, and no count";
    EXPECT_FALSE(msgs->shown[1].text.contains(QStringLiteral("went to"))) << msgs->shown[1].text.toStdString();
    EXPECT_EQ(document->jobs().size(), 3u);
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QStringLiteral("13"));
    EXPECT_EQ(errors(QStringLiteral("PrintOut")), 1);
}

// Return-address envelopes without a return address would be blank pages: none is printed or
// counted, and the user is told why.
TEST_F(PrintCommands, ReturnAddressEnvelopesWithoutAReturnAddressPrintAndCountNothing)
{
    useDocuments(true);
    // A return address of only spaces and a line break counts as none: no job, a message, an empty
    // counter and an enabled button.
    basGlobal::DataDb->execute(
        QStringLiteral("UPDATE SystemDefaults SET MaxEnvelopes = 5, ReturnAddress = ?"),
        {QStringLiteral(" \r\n ")});
    PrintEnvelopes *f = open();
    showTab(f, 4);
    QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
    EXPECT_TRUE(document->jobs().empty());
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_TRUE(msgs->shown[0].text.startsWith(QStringLiteral("No return address is set")))
        << msgs->shown[0].text.toStdString();
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QString());
    EXPECT_TRUE(f->returnAddress->imgReturnAddress[2]->isEnabled());
}

// Each nudge button shows the nudge screen for its own envelope and address type. Through the
// recorded clicks, the test checks which options NudgeStandIn was set to.
TEST_F(PrintCommands, NudgeButtonsOpenTheNudgeScreenForTheirEnvelopeOnThisList)
{
    auto &sm = ui::ScreenManager::instance();
    PrintEnvelopes *f = open();
    QTest::mouseClick(f->OptEnvelopeType[1], Qt::LeftButton);
    struct Case {
        int tab;
        ui::PictureButton *button;
        QStringList clicks;
    } cases[] = {
        {3, f->replyCards->imgPrintRSVPs[1], {"OptEnvelopeType(4)", "optAddressType(0)"}},
        {4, f->returnAddress->imgReturnAddress[4], {"OptEnvelopeType(1)", "optAddressType(1)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clicks.join(QLatin1Char(' ')).toStdString());
        showTab(f, c.tab);
        basGlobal::CurrentMailListID = beta;
        int listWhenShown = 0;
        // Records the current list at the moment Nudge is shown. The button must make Alpha
        // current even though Beta was set just before.
        const auto conn = QObject::connect(&sm, &ui::ScreenManager::screenShown, [&](ui::Form *shown) {
            if (shown->name() == QStringLiteral("Nudge"))
                listWhenShown = basGlobal::CurrentMailListID;
        });
        QTest::mouseClick(c.button, Qt::LeftButton);
        QObject::disconnect(conn);
        // The print screen is hidden while Nudge shows. Before the next case, the test unloads
        // Nudge and shows the print screen again itself.
        auto *nudge = static_cast<NudgeStandIn *>(sm.find(QStringLiteral("Nudge")));
        ASSERT_NE(nudge, nullptr);
        EXPECT_EQ(listWhenShown, alpha);
        EXPECT_EQ(nudge->clicks, c.clicks);
        EXPECT_TRUE(nudge->isVisible());
        EXPECT_FALSE(f->isVisible());
        sm.unload(nudge);
        sm.show(f);
    }
}

// While a run lasts, every command picture on all three tabs is disabled and a second start is
// ignored. If the count cannot be stored, the error is logged and shown and the screen stays
// usable.
TEST_F(PrintCommands, ARunDisablesEveryCommandAndAFailedStoreKeepsTheScreenUsable)
{
    useDocuments(true);
    PrintEnvelopes *f = open();
    showTab(f, 3);
    f->replyCards->txtMaxEnvelopes1->setText(QStringLiteral("2"));
    auto &sm = ui::ScreenManager::instance();
    bool allDisabled = false;
    // Runs when frmPrintOut is shown mid-run. It records whether every picture is disabled, then
    // calls both click handlers directly to try a second start.
    const auto conn = QObject::connect(&sm, &ui::ScreenManager::screenShown, [&](ui::Form *shown) {
        if (shown->name() != QStringLiteral("frmPrintOut"))
            return;
        allDisabled = true;
        for (auto *b : f->printList->imgPrintEnvelopes)
            allDisabled = allDisabled && !b->isEnabled();
        for (auto *b : f->replyCards->imgPrintRSVPs)
            allDisabled = allDisabled && !b->isEnabled();
        for (auto *b : f->returnAddress->imgReturnAddress)
            allDisabled = allDisabled && !b->isEnabled();
        // A second start while the run lasts is ignored.
        f->replyCards->imgPrintRSVPs_Click(3);
        f->returnAddress->imgReturnAddress_Click(2);
    });
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
    QObject::disconnect(conn);
    EXPECT_TRUE(allDisabled);
    // Only one job and one message are expected, so the direct calls neither printed nor spoke.
    // The counter reads 10 + 2 = 12.
    EXPECT_EQ(document->jobs().size(), 1u);
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("12"));
    ASSERT_EQ(msgs->shown.size(), 1u) << "the ignored starts said nothing";
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("2 reply cards went to the printer \"Recorder\"."));
    msgs->shown.clear();

    // The counter cannot be stored: logged, told, and the screen goes on; the cards printed
    // all the same, and that is said too.
    basGlobal::DataDb->execute(QStringLiteral("CREATE TRIGGER noCount BEFORE UPDATE OF RSVPcount ON tblMailList "
                                              "BEGIN SELECT RAISE(ABORT, 'the file is read-only'); END"));
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
    EXPECT_EQ(document->jobs().size(), 2u);
    // The store failure is logged once under imgPrintRSVPs_Click, shown first, and then followed
    // by the usual count message.
    EXPECT_EQ(errors(QStringLiteral("imgPrintRSVPs_Click")), 1);
    ASSERT_EQ(msgs->shown.size(), 2u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("The command could not be completed.\r\nThe guest data could not be "
                                                  "read or stored: the file is read-only.\r\nIf another program is "
                                                  "using the data file, close it; then try again."));
    EXPECT_EQ(msgs->shown[1].text, QStringLiteral("2 reply cards went to the printer \"Recorder\"."));
    // Picture 2 also writes RSVPcount. While the trigger stands it logs a second error and leaves
    // 12 on screen.
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[2], Qt::LeftButton);
    EXPECT_EQ(errors(QStringLiteral("imgPrintRSVPs_Click")), 2);
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("12"));
    basGlobal::DataDb->execute(QStringLiteral("DROP TRIGGER noCount"));
    // With the trigger dropped, picture 2 sets the counter to 0, and the list tab's picture 1 is
    // enabled.
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[2], Qt::LeftButton);
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("0"));
    EXPECT_TRUE(f->printList->imgPrintEnvelopes[1]->isEnabled());
}

// Document path for the envelope list: selected households print one page each, in list order.
// They are marked as printed only after the run succeeds.
TEST_F(PrintCommands, SelectedEnvelopesPrintAsADocumentOneHouseholdAPageAndAreMarkedOnlyWhenPrinted)
{
    useDocuments(true);
    // Alpha's Outside envelope is 9 by 6, so a sheet area of 54 shows Alpha's paper.
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET OutsideWidth = 9, OutsideHeight = 6 WHERE MailListID = ?"),
                               {alpha});
    // One household is already marked, so the counter starts at "Printed: 1" and storedMarks at 1.
    mark(alpha, alphaHouseholds[1], "OutsideEnvelopePrinted");
    PrintEnvelopes *f = open();
    showTab(f, 1);
    ASSERT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"}));
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 1"));
    // Counts Alpha's rows whose OutsideEnvelopePrinted flag is non-zero.
    auto storedMarks = [this] {
        return basGlobal::DataDb
            ->queryValue(QStringLiteral("SELECT sum(OutsideEnvelopePrinted <> 0) FROM tblMailListHouseHold WHERE MailListID = ?"),
                         {alpha})
            .toInt();
    };
    // Joins the sheet's non-blank body lines with "|", so an address can be matched as one string.
    auto bodyOf = [](const docengine::RecordingEngine::Job &job, int sheet) {
        QStringList lines;
        for (const auto &l : job.linesOf(sheet, false))
            if (!l.text.trimmed().isEmpty())
                lines << l.text.trimmed();
        return lines.join(QLatin1Char('|'));
    };

    // Runs that print nothing mark nothing and leave the counters.
    struct Case {
        const char *name;
        std::function<void()> arrange;
        size_t messages;
    } failing[] = {
        {"page check",
         [&] {
             // An outside nudge of 2.9 makes the page check refuse the run.
             basGlobal::DataDb->execute(
                 QStringLiteral("UPDATE tblMailList SET OutsideAddressNudgeTop = 2.9 WHERE MailListID = ?"), {alpha});
         },
         1},
        {"printer", [&] { document->failPrinting(true); }, 1},
    };
    for (const Case &c : failing) {
        SCOPED_TRACE(c.name);
        basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET OutsideAddressNudgeTop = 0 WHERE MailListID = ?"),
                                   {alpha});
        document->failPrinting(false);
        c.arrange();
        msgs->shown.clear();
        // Rows 0 and 2 are selected each round. The rebuilt list after a failed run leaves nothing
        // selected, which the nothing-selected step below relies on.
        clickRow(f, 0);
        clickRow(f, 2);
        QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
        EXPECT_TRUE(document->jobs().empty());
        EXPECT_EQ(msgs->shown.size(), c.messages);
        EXPECT_EQ(storedMarks(), 1);
        // Row 0 stays unmarked in the Outer column, the stored marks stay at 1 and the counter
        // still reads 1.
        EXPECT_EQ(f->printList->lstPrint->ColumnText(0, 1), QString());
        EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 1"));
        EXPECT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"})) << "rebuilt";
    }
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET OutsideAddressNudgeTop = 0 WHERE MailListID = ?"),
                               {alpha});
    document->failPrinting(false);
    msgs->shown.clear();

    // Nothing selected: an empty queue, no document, and the user is told what to do.
    QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
    EXPECT_TRUE(document->jobs().empty());
    // Printing with nothing selected leaves tblPrint empty as well as making no job.
    EXPECT_EQ(basGlobal::DataDb->queryValue(QStringLiteral("SELECT count(*) FROM tblPrint")).toInt(), 0);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("No households are selected, so no envelopes were printed.\r\n"
                                                  "Select the households to print in the list, then print again."));
    EXPECT_EQ(msgs->shown[0].icon, ui::Icon::Information);
    msgs->shown.clear();

    // Two selected, with another list left current: one page each, in list order, on Alpha's paper.
    clickRow(f, 0);
    clickRow(f, 2);
    basGlobal::CurrentMailListID = beta;
    QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
    ASSERT_EQ(document->jobs().size(), 1u);
    const auto &job = document->jobs()[0];
    // Two selected rows give two sheets: Adams on the first and Young on the second, with Young's
    // street and city lines.
    ASSERT_EQ(job.sheets.size(), 2u);
    EXPECT_DOUBLE_EQ(job.sheets[0].width * job.sheets[0].height, 54.0);
    EXPECT_TRUE(bodyOf(job, 0).contains(QStringLiteral("Adams"))) << bodyOf(job, 0).toStdString();
    EXPECT_TRUE(bodyOf(job, 1).contains(QStringLiteral("Young"))) << bodyOf(job, 1).toStdString();
    EXPECT_TRUE(bodyOf(job, 1).contains(QStringLiteral("1 Main St|Springfield, IL 62701")))
        << bodyOf(job, 1).toStdString();
    // The two new marks plus the earlier one make 3. Every row shows "   X", and both labels read
    // 3.
    EXPECT_EQ(storedMarks(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(f->printList->lstPrint->ColumnText(r, 1), QStringLiteral("   X")) << r;
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 3"));
    EXPECT_EQ(f->printList->lblTotal->text(), QStringLiteral("TOTAL: 3"));
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("2 envelopes went to the printer \"Recorder\"."));
    // The NowPrinting notice belongs to the direct path, so it is never loaded here.
    EXPECT_EQ(ui::ScreenManager::instance().find(QStringLiteral("NowPrinting")), nullptr) << "the direct path's notice";
    EXPECT_TRUE(direct->pages().empty());
    EXPECT_TRUE(f->printList->imgPrintEnvelopes[1]->isEnabled());
}

TEST_F(PrintScreen, CommandTabsKeepTheirControlsOnThePageAndTheirPicturesUnsqueezed)
{
    // The btn*.gif pictures are copied from the stage folder so every picture button can load a
    // real image.
    const QDir stage(StageDir());
    for (const QString &name : stage.entryList({QStringLiteral("btn*.gif")}))
        QFile::copy(stage.filePath(name), folder->file(name));
    PrintEnvelopes *f = open();
    for (int tab : {1, 2, 3, 4}) {
        SCOPED_TRACE(tab);
        showTab(f, tab);
        QWidget *page = f->tabPrint->widget(tab);
        // Only direct children visible on the page are checked. Each must lie fully inside the
        // page rectangle.
        for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(page)) {
                EXPECT_TRUE(page->rect().contains(w->geometry()))
                    << w->objectName().toStdString() << " at " << w->geometry().bottom() << " of " << page->height();
            }
        if (tab == 1) {
            // Every column in view, with room for the vertical scroll bar of a long list.
            QTreeView *view = f->printList->lstPrint->view();
            // The header's full length plus the width of a vertical scroll bar must fit inside the
            // view's frame, so no column is hidden when a long list scrolls.
            EXPECT_LE(view->header()->length() + view->verticalScrollBar()->sizeHint().width(),
                      view->width() - 2 * view->frameWidth());
            for (QRadioButton *o : page->findChildren<QRadioButton *>())
                EXPECT_LE(o->sizeHint().width(), o->width()) << o->text().toStdString() << " cut";
        }
        // Each picture button must load its image and be exactly the image's size.
        for (auto *b : page->findChildren<ui::PictureButton *>()) {
            const QImage picture(b->picturePath());
            ASSERT_FALSE(picture.isNull()) << b->objectName().toStdString();
            EXPECT_EQ(b->size(), picture.size()) << b->objectName().toStdString();
        }
    }
}

TEST_F(PrintCommands, TheNudgeScreenShowsThisListsNudgesAndItsCloseBringsThePrintScreenBack)
{
    auto &sm = ui::ScreenManager::instance();
    // Registering the print-out screens again puts the real nudge screen back under "Nudge" in
    // place of NudgeStandIn.
    printout::RegisterScreens(sm); // the real nudge screen
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET RSVPAddressNudgeTop = 0.5, InsideReturnNudgeLeft = 0.75 "
                                              "WHERE MailListID = ?"),
                               {alpha});
    PrintEnvelopes *f = open();
    QTest::mouseClick(f->OptEnvelopeType[1], Qt::LeftButton);
    struct Case {
        int tab;
        ui::PictureButton *button;
        int envelope, address;
        const char *box;
        const char *shown;
        bool byWindowManager;
    } cases[] = {
        {3, f->replyCards->imgPrintRSVPs[1], 4, 0, "txtAV", "0.5", false},
        {4, f->returnAddress->imgReturnAddress[4], 1, 1, "txtRH", "0.75", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        showTab(f, c.tab);
        basGlobal::CurrentMailListID = beta;
        QTest::mouseClick(c.button, Qt::LeftButton);
        auto *nudge = qobject_cast<Nudge *>(sm.find(QStringLiteral("Nudge")));
        ASSERT_NE(nudge, nullptr);
        EXPECT_TRUE(nudge->OptEnvelopeType[c.envelope]->isChecked());
        EXPECT_TRUE(nudge->optAddressType[c.address]->isChecked());
        EXPECT_EQ(nudge->findChild<QLineEdit *>(QString::fromLatin1(c.box))->text(), QString::fromLatin1(c.shown));
        EXPECT_FALSE(f->isVisible());
        // One case closes the nudge screen through the window and the other through its first
        // picture. Either way Nudge is unloaded, the print screen comes back, and no error is
        // logged.
        if (c.byWindowManager)
            nudge->close();
        else
            QTest::mouseClick(nudge->imgButtons[0], Qt::LeftButton);
        EXPECT_FALSE(sm.isLoaded(QStringLiteral("Nudge")));
        EXPECT_TRUE(f->isVisible());
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(PrintCommands, ADirectEnvelopeRunThatFailsSaysSoAndMarksOnlyWhatPrinted)
{
    useDocuments(false);
    PrintEnvelopes *f = open();
    showTab(f, 1);
    ASSERT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"}));
    // Shared end of every printer-failure message. %1 is the backend's reason.
    const QString printerWhy = QStringLiteral("\r\nThe printer Recorder did not take the print (%1).\r\nMake sure it "
                                              "is turned on, online and has envelopes in it, then print again.");
    const struct {
        const char *name;
        std::function<void(print::RecordingBackend &)> device;
        const char *arrange;
        const char *undo;
        QString message;
        QStringList marks; // the Outer column, in list order
        const char *counter;
        const char *told; // what went to the printer, said last; none when nothing did
    } cases[] = {
        {"second envelope refused", [](print::RecordingBackend &b) { b.failAtEndPage(2); }, "", "",
         QStringLiteral("Only 2 of the 3 envelopes were printed.") + printerWhy.arg(QStringLiteral("The printer jammed")),
         {QStringLiteral("   X"), QString(), QStringLiteral("   X")}, "Printed: 2",
         "2 envelopes went to the printer \"Recorder\"."},
        {"document refused", [](print::RecordingBackend &b) { b.failAtEndJob(true); }, "", "",
         QStringLiteral("The envelopes could not be printed.") + printerWhy.arg(QStringLiteral("The printer went off line")),
         {QString(), QString(), QString()}, "Printed: 0", ""},
        {"marks unstorable", nullptr,
         "CREATE TRIGGER noMarks BEFORE UPDATE ON tblMailListHouseHold BEGIN SELECT RAISE(ABORT, 'read-only'); END",
         "DROP TRIGGER noMarks",
         QStringLiteral("The envelopes were printed but could not be marked as printed.\r\nThe guest data could not be "
                        "read or stored: read-only.\r\nIf another program is using the data file, close it; then try "
                        "again."),
         {QString(), QString(), QString()}, "Printed: 0", "3 envelopes went to the printer \"Recorder\"."},
        {"font without a size", nullptr, "UPDATE tblMailList SET AddressFontSize = NULL",
         "UPDATE tblMailList SET AddressFontSize = 12",
         QStringLiteral("The envelopes could not be printed.\r\nThe address font of this list is not set in full (its "
                        "size, name, style or colour is empty).\r\nChoose it again with Change Font on the print "
                        "screen, then print again."),
         {QString(), QString(), QString()}, "Printed: 0", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case, so one case's failure setting never carries into the
        // next. It must be set on the default printer again.
        direct = std::make_shared<print::RecordingBackend>();
        print::DefaultPrinter().setBackend(direct);
        if (c.device)
            c.device(*direct);
        // Arrange and undo are empty strings when a case has no SQL.
        if (*c.arrange)
            basGlobal::DataDb->execute(QString::fromLatin1(c.arrange));
        msgs->shown.clear();
        for (int r = 0; r < 3; ++r)
            clickRow(f, r);
        QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
        // The undo runs before the checks and before picture 0 resets the marks, so the trigger
        // cannot block that reset.
        if (*c.undo)
            basGlobal::DataDb->execute(QString::fromLatin1(c.undo));

        // Two messages when something reached the printer: the failure first, then the count.
        // Otherwise only the failure.
        ASSERT_EQ(msgs->shown.size(), *c.told ? 2u : 1u);
        EXPECT_EQ(msgs->shown[0].text, c.message);
        if (*c.told)
            EXPECT_EQ(msgs->shown[1].text, QString::fromLatin1(c.told));
        EXPECT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"})) << "rebuilt";
        QStringList marks;
        for (int r = 0; r < 3; ++r)
            marks << f->printList->lstPrint->ColumnText(r, 1);
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(f->printList->lblCounts->text(), QString::fromLatin1(c.counter));
        // The direct path's NowPrinting notice is loaded but hidden once the run ends, whatever
        // the outcome.
        EXPECT_FALSE(ui::ScreenManager::instance().find(QStringLiteral("NowPrinting"))->isVisible());
        EXPECT_TRUE(f->printList->imgPrintEnvelopes[1]->isEnabled());
        // Picture 0 clears the marks, so each case starts with none marked.
        QTest::mouseClick(f->printList->imgPrintEnvelopes[0], Qt::LeftButton); // reset the marks
    }

    // The screen goes on: the next run prints all three and says only that.
    direct = std::make_shared<print::RecordingBackend>();
    print::DefaultPrinter().setBackend(direct);
    msgs->shown.clear();
    for (int r = 0; r < 3; ++r)
        clickRow(f, r);
    // With a working recorder, all three rows print in a single finished job, with only the count
    // message and "Printed: 3".
    QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("3 envelopes went to the printer \"Recorder\"."));
    EXPECT_EQ(direct->finishedJobs(), 1);
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 3"));
}
