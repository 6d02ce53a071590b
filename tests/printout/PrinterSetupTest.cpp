/*
 * Tests for the printer setup wizard, driven by real mouse and key events. The fixture sends the
 * default printer to a CodeRecorder, stores L3U as the opening layout code and registers the
 * PrinterSetup screen. Tests open the wizard through the screen manager and call its detection
 * timer handler directly. Pages are followed by tab number: 1 welcome, 2 feed pictures, 4 the
 * printed-well question, 5 try again, 6 the advanced steps, 7 the give-up page and 9 finished.
 * Every ended test envelope is logged with the layout code stored at that moment, and message
 * boxes are captured through ScriptedMessages. The FeedPicture tests check the envelope drawing's
 * geometry and the pixels of the rendered pictures.
 */
#include "address/RecordedPrintTest.h"
#include "address/basLayoutCode.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "platform/ui/TextLines.h"
#include "printout/FeedPicture.h"
#include "support/LayoutCheck.h"
#include "printout/PrinterSetup.h"
#include "printout/basPrinterWizard.h"
#include "platform/print/PrintoutFile.h"
#include "store/basSystemDefaults.h"
#include "shell/basScreenUtilities.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace
{

namespace G = basGlobal;

// The default printer records each test envelope together with the layout code stored at the
// moment it printed.
class CodeRecorder : public print::RecordingBackend
{
public:
    // Reads the stored code when each job ends, before handing on to the recording backend. The
    // log therefore shows which code each test envelope printed under.
    void endJob() override
    {
        codes.push_back(basPrinterWizard::StoredLayoutCode());
        RecordingBackend::endJob();
    }
    // One code per job that reached its end, in order. Tests clear it before the walk they check.
    std::vector<QString> codes;
};

class PrinterSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears cached print settings so each test reads the code and defaults stored for it.
        ResetPrintCache();
        print::DefaultPrinter().setBackend(rec);
        // The wizard's texts name the application, as in the auto-detect message "Vowlist was able
        // to...".
        G::AppTitle = QStringLiteral("Vowlist");
        ui::ScreenManager::instance().resetForTests();
        ui::ScreenManager::instance().setEndHandler([] {});
        ui::ScreenManager::instance().registerScreen(QStringLiteral("PrinterSetup"), [] { return new PrinterSetup; });
        // The opening code. Cancel, Setup later and the give-up page are expected to put it back.
        storeCode(QStringLiteral("L3U"));
    }
    void TearDown() override
    {
        ui::ScreenManager::instance().resetForTests();
        // Detaches the recorder so the default printer does not keep it after the test.
        print::DefaultPrinter().setBackend(nullptr);
    }

    void withDocumentEngine()
    {
        // Writes a registry.ini in the temporary app folder. With the InstallRoot key below
        // present, the wizard's detection reports the document engine as installed, as the
        // WithTheEngine tests show.
        QFile f(folder.file(QStringLiteral("registry.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\10.0\\Word\\InstallRoot]\r\n"
                "Path=sz:${AppFolder}\r\n");
    }
    void storeCode(const QString &code)
    {
        // A null QString is stored as a database Null, not as an empty text. This lets the cancel
        // test start from no code at all.
        basUtilities::SetSystemDefault(code.isNull() ? db::Value::null() : db::Value(code), QStringLiteral("Report"));
    }
    QString stored() const { return basPrinterWizard::StoredLayoutCode(); }
    bool wizardWasRun() const
    {
        // The flag in SystemDefaults that finishing the wizard or a successful detection sets.
        return basSystemDefaults::GetSystemDefault(QStringLiteral("PrintWizardWasRun")).toBool();
    }

    // Opens the wizard as the menu does (but modeless) and lets its detection run.
    PrinterSetup *open()
    {
        // The screen is registered in SetUp as a PrinterSetup, so the cast holds.
        auto *w = static_cast<PrinterSetup *>(ui::ScreenManager::instance().show(QStringLiteral("PrinterSetup")));
        EXPECT_TRUE(w->Timer1->isActive());
        EXPECT_EQ(w->Timer1->interval(), 100);
        // Runs the detection at once instead of waiting 100 ms for the timer, so the pages are
        // settled when open returns.
        w->Timer1_Timer();
        return w;
    }
    bool isOpen() const { return ui::ScreenManager::instance().isLoaded(QStringLiteral("PrinterSetup")); }
    // Buttons take a click on their middle; options and ticks on their box.
    void click(QWidget *w)
    {
        // Options and ticks are clicked 6 pixels in from their left edge at half height, on their
        // indicator. Any other widget takes Qt's default click in its middle.
        if (qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w))
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        else
            QTest::mouseClick(w, Qt::LeftButton);
    }
    // From the welcome page to the feed page.
    PrinterSetup *feedPage()
    {
        PrinterSetup *w = open();
        // Next on the welcome page leads to the feed pictures. Next stays disabled there until a
        // picture is chosen.
        click(w->cmdNext);
        EXPECT_EQ(w->currentTab(), 2);
        EXPECT_FALSE(w->cmdNext->isEnabled());
        return w;
    }
    // Picks a picture and prints the test envelope: the wizard then asks how it came out.
    void printTest(PrinterSetup *w, ui::Picture *picture)
    {
        // Choosing a picture stores its code. The first Next reaches tab 3, and the second prints
        // the test envelope and moves to the question on tab 4.
        click(picture);
        click(w->cmdNext);
        ASSERT_EQ(w->currentTab(), 3);
        click(w->cmdNext);
        ASSERT_EQ(w->currentTab(), 4);
    }
    QStringList shownPictures(PrinterSetup *w) const
    {
        QStringList names;
        // Pictures are indexed 1 to 9 in both arrays. Each number's face-up picture is listed
        // before its face-down one, and only the visible ones are kept.
        for (int n = 1; n <= 9; ++n)
            for (ui::Picture *p : {w->U[n], w->D[n]})
                if (p->isVisible())
                    names << p->objectName();
        return names;
    }
    QString label(QLabel *l) const { return ui::StoredText(l->text()); }
    // The wizard opened and in front, its detection run.
    PrinterSetup *active()
    {
        PrinterSetup *w = open();
        // Focus checks and typed keys need the window active. The wait lets the window system make
        // it so.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // A click into the code box, its text selected and replaced by the keys.
    void typeCode(PrinterSetup *w, const QString &keys)
    {
        // A click 4 pixels into the box must give it the focus before any key is sent.
        QTest::mouseClick(w->txtReport, Qt::LeftButton, {}, QPoint(4, w->txtReport->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), w->txtReport);
        // Ctrl+A selects the whole text so the keys that follow replace it.
        QTest::keyClick(w->txtReport, Qt::Key_A, Qt::ControlModifier);
        // Typing an empty string sends no key, so Delete is what clears the selection for an empty
        // code.
        if (keys.isEmpty())
            QTest::keyClick(w->txtReport, Qt::Key_Delete);
        QTest::keyClicks(w->txtReport, keys);
    }

    // A temporary app folder, which holds registry.ini and the print-out folder.
    TempAppFolder folder;
    std::shared_ptr<CodeRecorder> rec = std::make_shared<CodeRecorder>();
    ui::ScriptedMessages boxes;
};

TEST_F(PrinterSetupTest, WithoutTheEngineTheWelcomePageChecksAndOffersTheWayOn)
{
    PrinterSetup *w = open();
    // Without the engine, detection leaves the wizard on the welcome page with Back, Cancel and
    // Next, and the opening code is loaded into the box.
    EXPECT_EQ(w->currentTab(), 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Printer Setup"));
    EXPECT_EQ(label(w->Label1), QStringLiteral("This wizard will walk you through setting up your printer."));
    EXPECT_EQ(label(w->Label2), QStringLiteral("Checking Printer..."));
    EXPECT_TRUE(w->cmdBack->isVisible());
    EXPECT_TRUE(w->cmdCancel->isVisible());
    EXPECT_TRUE(w->cmdNext->isVisible());
    EXPECT_FALSE(w->cmdOK->isVisible());
    EXPECT_EQ(w->txtReport->text(), QStringLiteral("L3U"));
    EXPECT_EQ(G::SavedLayoutCode, QStringLiteral("L3U"));
    // The detection timer fires once; it is stopped after its first run.
    EXPECT_FALSE(w->Timer1->isActive());
    // Detection records that no Word engine was found.
    EXPECT_EQ(basUtilities::GetDefault(QStringLiteral("HasWord")), QStringLiteral("False"));
}

TEST_F(PrinterSetupTest, EveryPageReadsWholeAndShowsNoMnemonicMark)
{
    auto *w = static_cast<PrinterSetup *>(ui::ScreenManager::instance().show(QStringLiteral("PrinterSetup")));
    // Stopping the timer before it fires keeps the welcome text at its first form, "Press Next >
    // to begin".
    w->Timer1->stop();
    EXPECT_EQ(label(w->Label2), QStringLiteral("Press Next > to begin . . ."));
    EXPECT_EQ(label(w->lblInsert), QStringLiteral("Place a standard business size envelope in the printer and press Next >"));
    EXPECT_EQ(label(w->lblInsertEnvelope), QStringLiteral(" 1.  Insert a standard envelope and press Next >"));
    // Walks only the pages, looking for text cut short or showing a mnemonic mark. Focus, popup,
    // first-row and option checks are off.
    const auto found = layoutcheck::Walk(w, {.pages = true, .focus = false, .popups = false, .firstRows = false, .options = false});
    EXPECT_TRUE(found.empty()) << layoutcheck::Describe(found).join('\n').toStdString();
}

TEST_F(PrinterSetupTest, WithTheEngineOnlyTheAutoDetectPageAndOKShow)
{
    withDocumentEngine();
    PrinterSetup *w = open();
    EXPECT_EQ(w->currentTab(), 1);
    // With the engine the heading is empty, and the message carries the auto-detect text with the
    // app title.
    EXPECT_EQ(label(w->Label1), QString());
    EXPECT_EQ(label(w->Label2), QStringLiteral("Vowlist was able to auto-detect your printer settings\r\n\r\n"
                                               "Your printer setup is complete..."));
    EXPECT_TRUE(w->cmdOK->isVisible());
    for (QPushButton *b : {w->cmdBack, w->cmdCancel, w->cmdNext})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_TRUE(wizardWasRun()) << "the detection records the set-up";
    // The window manager's close acts as OK and leaves the code alone.
    G::SavedLayoutCode = QStringLiteral("P9D");
    w->close();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(stored(), QStringLiteral("L3U"));
    // Closing here printed no test envelope.
    EXPECT_EQ(rec->finishedJobs(), 0);
}

// With the document printing found but no printer, the wizard says so and where prints go,
// and still offers a test envelope (into a PDF file) through the feed pages; OK leaves it.
TEST_F(PrinterSetupTest, WithTheEngineAndNoPrinterItSaysPrintsBecomePdfFilesAndOffersATestEnvelope)
{
    withDocumentEngine();
    // A device named PDF stands for no real printer, so prints go to PDF files in the print-out
    // folder.
    rec->setDeviceName(QStringLiteral("PDF"));
    print::SetPrintoutFolder(folder.file(QStringLiteral("Printouts")));
    const QString said = basPrinterWizard::DetectedWithoutPrinterText(folder.file(QStringLiteral("Printouts")));
    // The message names the folder in the platform's native separators.
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(folder.file(QStringLiteral("Printouts")))));
    EXPECT_TRUE(said.contains(QStringLiteral("PDF file")));
    EXPECT_TRUE(said.contains(QStringLiteral("test envelope")));
    // Two rounds: one leaves by OK at once, the other prints a test envelope through the feed
    // pages and then cancels.
    for (const bool test : {false, true}) {
        SCOPED_TRACE(test ? "a test envelope" : "OK");
        // The second round stores a new code before cancelling, so each round starts again from
        // L3U.
        storeCode(QStringLiteral("L3U"));
        rec->codes.clear();
        PrinterSetup *w = open();
        EXPECT_EQ(w->currentTab(), 1);
        EXPECT_EQ(label(w->Label1), basPrinterWizard::NoPrinterHeading());
        EXPECT_EQ(label(w->Label2), said);
        EXPECT_TRUE(w->cmdOK->isVisible());
        EXPECT_TRUE(w->cmdNext->isVisible());
        EXPECT_TRUE(w->cmdNext->isEnabled());
        EXPECT_FALSE(w->cmdBack->isVisible());
        EXPECT_FALSE(w->cmdCancel->isVisible());
        // OK stands to the left of Next, and they do not overlap.
        EXPECT_LT(w->cmdOK->x() + w->cmdOK->width(), w->cmdNext->x()) << "OK stands beside Next";
        EXPECT_TRUE(wizardWasRun()) << "the detection records the set-up";
        if (!test) {
            click(w->cmdOK);
            EXPECT_FALSE(isOpen());
            EXPECT_TRUE(rec->codes.empty());
            EXPECT_EQ(stored(), QStringLiteral("L3U"));
            continue;
        }
        click(w->cmdNext);
        ASSERT_EQ(w->currentTab(), 2);
        EXPECT_FALSE(w->cmdOK->isVisible());
        EXPECT_TRUE(w->cmdBack->isVisible());
        EXPECT_TRUE(w->cmdCancel->isVisible());
        // U7 gives L1U, and that code was the one stored when the test envelope ended.
        printTest(w, w->U[7]);
        EXPECT_EQ(rec->codes, std::vector<QString>{QStringLiteral("L1U")});
        // Cancel puts back the code of the opening, as in every walk of the wizard.
        click(w->cmdCancel);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(stored(), QStringLiteral("L3U"));
    }
    // Clears the print-out folder setting so later tests do not send prints there.
    print::SetPrintoutFolder(QString());
}

// Without the document printing and with no printer, the welcome page says where the test
// envelope goes.
TEST_F(PrinterSetupTest, WithoutAPrinterTheWelcomePageSaysTheTestEnvelopeBecomesAPdfFile)
{
    // A PDF device with no engine: the welcome page instead says where the test envelope file
    // goes, and only Next leads on.
    rec->setDeviceName(QStringLiteral("PDF"));
    print::SetPrintoutFolder(folder.file(QStringLiteral("Printouts")));
    PrinterSetup *w = open();
    EXPECT_EQ(label(w->Label2), basPrinterWizard::WelcomeWithoutPrinterText(folder.file(QStringLiteral("Printouts"))));
    EXPECT_TRUE(w->cmdNext->isVisible());
    EXPECT_FALSE(w->cmdOK->isVisible());
    print::SetPrintoutFolder(QString());
}

// A test envelope that fails is said with its reason and what to do; the wizard asks nothing
// about it and Next tries again, on the feed's page as in the advanced set-up.
TEST_F(PrinterSetupTest, ATestEnvelopeThatFailsIsSaidAndNothingIsAskedAboutIt)
{
    PrinterSetup *w = feedPage();
    click(w->U[7]);
    click(w->cmdNext);
    ASSERT_EQ(w->currentTab(), 3);
    // Makes the recorder fail the job when it ends.
    rec->failAtEndJob(true);
    click(w->cmdNext);
    ASSERT_EQ(boxes.shown.size(), 1u);
    const QString text = boxes.shown[0].text;
    // The message names the printer, "Recorder", and gives the reason the backend reported.
    EXPECT_TRUE(text.startsWith(QStringLiteral("The test envelope could not be printed.\r\nThe printer Recorder did not "
                                               "take the print (The printer went off line).")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("then print again.")));
    // A failed test leaves the wizard on the page before the question, with Next still there to
    // try again.
    EXPECT_EQ(w->currentTab(), 3);
    EXPECT_TRUE(w->cmdNext->isEnabled());
    boxes.shown.clear();
    // The retry prints even though failAtEndJob was not reset in between.
    click(w->cmdNext);
    EXPECT_EQ(w->currentTab(), 4) << "printed once the printer takes it";
    EXPECT_EQ(rec->finishedJobs(), 1);
    // The message saying what printed only appears once queued events are processed.
    QCoreApplication::processEvents(); // the run's end says what printed
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("1 test envelope went to the printer \"Recorder\"."));

    // The advanced set-up likewise: the question comes only after a test that printed.
    click(w->optPrintOK[1]);
    click(w->cmdNext);
    click(w->optTryAgain[1]);
    click(w->cmdNext);
    ASSERT_EQ(w->currentTab(), 6);
    boxes.shown.clear();
    rec->failAtEndJob(true);
    click(w->cmdNext);
    EXPECT_EQ(boxes.shown.size(), 1u);
    // After a failed print the step's question stays hidden.
    EXPECT_FALSE(w->lblPrintOK->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.shown.size(), 1u) << "a test that failed says nothing of what printed";
    // Next prints the step again; once it succeeds the question shows. Step 1 stores L1.
    click(w->cmdNext);
    EXPECT_TRUE(w->lblPrintOK->isVisible());
    EXPECT_EQ(rec->finishedJobs(), 2);
    EXPECT_EQ(stored(), QStringLiteral("L1"));
}

TEST_F(PrinterSetupTest, EveryPictureGivesItsCodeAtOnceAndEnablesNext)
{
    // A feed choice (face down or up, turned clockwise or not), one picture that choice shows, and
    // the code that picture stores.
    struct Case {
        bool faceDown, clockwise;
        const char *picture;
        const char *code;
    };
    const Case cases[] = {
        {false, true, "U1", "L6U"},  {false, true, "U2", "L4U"},  {false, true, "U3", "L2U"},
        {false, false, "U7", "L1U"}, {false, false, "U8", "L3U"}, {false, false, "U9", "L5U"},
        {true, true, "D1", "L1D"},   {true, true, "D2", "L3D"},   {true, true, "D3", "L5D"},
        {true, false, "D7", "L2D"},  {true, false, "D8", "L4D"},  {true, false, "D9", "L6D"},
    };
    PrinterSetup *w = feedPage();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture);
        // Worked out before the clicks, because changing the feed or the turn must disable Next
        // until a picture is picked again.
        const bool changed = w->optFeed[1]->isChecked() != c.faceDown || w->chkRotation->isChecked() != c.clockwise;
        click(c.faceDown ? w->optFeed[1] : w->optFeed[0]);
        if (w->chkRotation->isChecked() != c.clockwise)
            click(w->chkRotation);
        if (changed) {
            EXPECT_FALSE(w->cmdNext->isEnabled());
        }
        auto *pic = w->findChild<ui::Picture *>(QString::fromLatin1(c.picture));
        ASSERT_TRUE(pic && pic->isVisible());
        // Set to portrait before each click. An L code must turn it to 2, which shows the cached
        // orientation follows the code just stored.
        G::PageOrientation = db::Value(1);
        click(pic);
        EXPECT_EQ(w->txtReport->text(), QString::fromLatin1(c.code));
        EXPECT_EQ(stored(), QString::fromLatin1(c.code));
        EXPECT_EQ(G::PageOrientation.toInt(), 2) << "the cached orientation follows the stored code";
        EXPECT_TRUE(w->cmdNext->isEnabled());
        // The chosen picture gets a plain box frame.
        EXPECT_EQ(pic->frameStyle(), int(QFrame::Box | QFrame::Plain));
        // One pointer, above the chosen picture.
        const int n = c.picture[1] - '0';
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(w->lblPoint[i]->isVisible(), i == n - 1) << i;
        const QLabel *hand = w->lblPoint[n - 1];
        // The pointer stands above the picture, its middle within half the picture's width of the
        // picture's middle.
        EXPECT_LT(std::abs(hand->geometry().center().x() - pic->geometry().center().x()), pic->width() / 2);
        EXPECT_LT(hand->geometry().bottom(), pic->geometry().top());
    }
    // The hidden crosswise pictures keep their codes for SelectPointer's callers.
    for (const char *key : {"4U", "5U", "6U", "4D", "5D", "6D"})
        EXPECT_TRUE(basPrinterWizard::LayoutCodeOf(QString::fromLatin1(key)).startsWith(QLatin1Char('P')));
    EXPECT_EQ(basPrinterWizard::LayoutCodeOf(QStringLiteral("6D")), QStringLiteral("P7D"));
}

TEST_F(PrinterSetupTest, FeedChoicesShowTheirTrioAndHideThePointersButKeepTheCode)
{
    PrinterSetup *w = feedPage();
    // The feed page opens face up and not turned, which shows U7 to U9.
    EXPECT_EQ(shownPictures(w), (QStringList{"U7", "U8", "U9"})) << "the first choice before any touch";
    click(w->U[8]);
    ASSERT_EQ(stored(), QStringLiteral("L3U"));

    // Turning shows another trio and hides every pointer. Next is disabled until a new pick, but
    // the stored code stays the last one picked.
    click(w->chkRotation);
    EXPECT_EQ(shownPictures(w), (QStringList{"U1", "U2", "U3"}));
    for (QLabel *p : w->lblPoint)
        EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(w->cmdNext->isEnabled());
    EXPECT_EQ(stored(), QStringLiteral("L3U"));

    click(w->optFeed[1]);
    EXPECT_EQ(shownPictures(w), (QStringList{"D1", "D2", "D3"}));
    click(w->chkRotation);
    EXPECT_EQ(shownPictures(w), (QStringList{"D7", "D8", "D9"}));
    // Each trio fills the same three places from left to right.
    EXPECT_EQ(w->D[7]->x(), w->U[7]->x()) << "the face-down trio stands where the face-up one did";
    EXPECT_LT(w->D[7]->x(), w->D[8]->x());
    EXPECT_LT(w->D[8]->x(), w->D[9]->x());
    click(w->D[7]);
    EXPECT_EQ(stored(), QStringLiteral("L2D"));
    // The frame moves to the new choice, so the earlier U8 loses it.
    EXPECT_EQ(w->U[8]->frameStyle(), int(QFrame::NoFrame)) << "only the last choice keeps its frame";
}

TEST_F(PrinterSetupTest, YesAfterTheTestEnvelopeFinishesAndRecordsTheSetUp)
{
    // The device name is given in the message word for word, even as a full URL.
    rec->setDeviceName(QStringLiteral("ipp://host/printers/Envelope_Jet"));
    PrinterSetup *w = feedPage();
    printTest(w, w->U[7]);
    ASSERT_EQ(rec->codes, (std::vector<QString>{QStringLiteral("L1U")}));
    // The message arrives through the event loop after the click, so the test waits up to 5
    // seconds for it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !boxes.shown.empty(); }, 5000));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("1 test envelope went to the printer \"ipp://host/printers/Envelope_Jet\"."));
    // Next stays disabled until the question is answered.
    EXPECT_FALSE(w->cmdNext->isEnabled());
    click(w->optPrintOK[0]);
    EXPECT_TRUE(w->cmdNext->isEnabled());
    click(w->cmdNext);
    // Yes goes to the finished page. Back is disabled there and Next becomes Finished.
    EXPECT_EQ(w->currentTab(), 9);
    EXPECT_FALSE(w->cmdBack->isEnabled());
    EXPECT_EQ(w->cmdNext->text(), QStringLiteral("&Finished!"));
    // Nothing is recorded until Finished is pressed.
    EXPECT_FALSE(wizardWasRun());
    click(w->cmdNext);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(wizardWasRun());
    // Finishing stores the printer's short name along with the flag.
    EXPECT_EQ(basSystemDefaults::GetSystemDefault(QStringLiteral("PrinterName")).toString(),
              basUtilities::GetPrinterShortName());
    EXPECT_EQ(stored(), QStringLiteral("L1U"));
}

TEST_F(PrinterSetupTest, CancelPutsBackTheCodeOfTheOpeningAlsoWhenThatWasEmpty)
{
    // Opening from a portrait code and from no code at all. Cancel must put back exactly what was
    // there.
    for (const QString &opening : {QStringLiteral("P8D"), QString()}) {
        SCOPED_TRACE(opening.toStdString());
        storeCode(opening);
        // Cleared so that picking U9 can be seen setting it to 2.
        G::PageOrientation = db::Value();
        PrinterSetup *w = feedPage();
        printTest(w, w->U[9]);
        EXPECT_EQ(stored(), QStringLiteral("L5U"));
        EXPECT_EQ(G::PageOrientation.toInt(), 2);
        click(w->optPrintOK[0]);
        click(w->cmdNext);
        ASSERT_EQ(w->currentTab(), 9);
        click(w->cmdCancel);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(stored(), opening);
        EXPECT_FALSE(wizardWasRun()) << "Cancel on the finished page records nothing";
        // The cached orientation follows the restored code: portrait, or unknown for none.
        EXPECT_EQ(G::PageOrientation, opening.isEmpty() ? db::Value() : db::Value(1));
    }
    // A Null code opens as the empty code.
    storeCode(QString());
    PrinterSetup *w = open();
    EXPECT_EQ(w->txtReport->text(), QString());
    // Closing the window from the title bar acts as Cancel.
    w->close();
    EXPECT_FALSE(isOpen()) << "the window manager's close acts as Cancel";
}

TEST_F(PrinterSetupTest, AdvancedSetUpAnsweredNoSixTimesPrintsL1ToL6AndGivesUp)
{
    PrinterSetup *w = feedPage();
    printTest(w, w->U[7]);
    click(w->optPrintOK[1]);
    click(w->cmdNext);
    // No on the question leads to tab 5, whose text starts by saying the set-up failed.
    ASSERT_EQ(w->currentTab(), 5);
    EXPECT_EQ(label(w->lblTryAgain), basPrinterWizard::TryAgainText());
    EXPECT_TRUE(label(w->lblTryAgain).startsWith(QStringLiteral("Your printer was not successfully set up.\r\n")));
    click(w->optTryAgain[1]);
    click(w->cmdNext);
    ASSERT_EQ(w->currentTab(), 6);
    rec->codes.clear();

    // Each of the six steps prints L1 to L6 in turn. A Next with no answer does nothing, and No
    // moves on to the next step.
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(label(w->lblStep), QStringLiteral("Step %1 of 6").arg(step));
        EXPECT_FALSE(w->lblPrintOK->isVisible());
        click(w->cmdNext); // prints
        EXPECT_EQ(stored(), QStringLiteral("L%1").arg(step));
        EXPECT_TRUE(w->framePrintOK->isVisible());
        click(w->cmdNext); // no answer yet: nothing happens
        EXPECT_EQ(int(rec->codes.size()), step);
        EXPECT_TRUE(w->framePrintOK->isVisible());
        click(w->optPrintOKStep[1]);
        click(w->cmdNext);
    }
    EXPECT_EQ(rec->codes, (std::vector<QString>{"L1", "L2", "L3", "L4", "L5", "L6"}));
    // Counts the first test envelope plus one for each advanced step.
    EXPECT_EQ(rec->finishedJobs(), 1 + 6) << "the first test envelope and six advanced ones";
    // Each one printed is said, the advanced ones as the first.
    EXPECT_TRUE(QTest::qWaitFor([this] { return boxes.shown.size() >= 7; }, 5000));
    ASSERT_EQ(boxes.shown.size(), 7u);
    for (const auto &b : boxes.shown)
        EXPECT_EQ(b.text, QStringLiteral("1 test envelope went to the printer \"Recorder\"."));
    ASSERT_EQ(w->currentTab(), 7);
    EXPECT_EQ(label(w->lblSorry), QStringLiteral("Sorry we were unable to set up your printer. "));
    EXPECT_EQ(label(w->lblPossibleCauses),
              QStringLiteral("Vowlist is only able to print envelopes landscape.\r\n\r\n"
                             "If you are trying to feed the envelopes portraite try turning them sideways "
                             "and run printer setup again."));
    // After the six steps the box shows L5 while L6 is stored.
    EXPECT_EQ(w->txtReport->text(), QStringLiteral("L5"));
    EXPECT_EQ(stored(), QStringLiteral("L6")) << "the box's L5 is not stored";
    // Back does nothing on the give-up page.
    click(w->cmdBack);
    EXPECT_EQ(w->currentTab(), 7);
    // Next closes the wizard, puts back L3U and records nothing.
    click(w->cmdNext);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(stored(), QStringLiteral("L3U"));
    EXPECT_FALSE(wizardWasRun());
}

TEST_F(PrinterSetupTest, AdvancedYesFinishesAndBackStartsItAgain)
{
    PrinterSetup *w = feedPage();
    printTest(w, w->U[7]);
    click(w->optPrintOK[1]);
    click(w->cmdNext);
    click(w->optTryAgain[1]);
    click(w->cmdNext);
    // Prints step 1; No, then Next, reaches step 2.
    click(w->cmdNext);
    click(w->optPrintOKStep[1]);
    click(w->cmdNext);
    ASSERT_EQ(label(w->lblStep), QStringLiteral("Step 2 of 6"));
    // Back from any step returns to the try-again page and resets the count to step 1.
    click(w->cmdBack);
    EXPECT_EQ(w->currentTab(), 5);
    EXPECT_EQ(label(w->lblStep), QStringLiteral("Step 1 of 6"));
    click(w->cmdNext); // Advanced again, from step 1
    click(w->cmdNext);
    EXPECT_EQ(stored(), QStringLiteral("L1"));
    // Yes on an advanced step leads to the finished page. Finishing keeps that step's code, L1,
    // and records the set-up.
    click(w->optPrintOKStep[0]);
    click(w->cmdNext);
    EXPECT_EQ(w->currentTab(), 9);
    click(w->cmdNext);
    EXPECT_TRUE(wizardWasRun());
    EXPECT_EQ(stored(), QStringLiteral("L1"));
}

TEST_F(PrinterSetupTest, TryAgainAndSetupLaterAndTheBackSteps)
{
    PrinterSetup *w = feedPage();
    // Back from the feeds returns to the welcome page. A second Back there stays put.
    click(w->cmdBack);
    EXPECT_EQ(w->currentTab(), 1);
    EXPECT_TRUE(w->cmdNext->isEnabled());
    click(w->cmdBack);
    EXPECT_EQ(w->currentTab(), 1);
    click(w->cmdNext);
    printTest(w, w->U[8]);
    // Back from the question returns to tab 3 with Next enabled. Back again returns to the feeds,
    // where Next waits for a new pick.
    click(w->cmdBack);
    EXPECT_EQ(w->currentTab(), 3);
    EXPECT_TRUE(w->cmdNext->isEnabled());
    click(w->cmdBack);
    EXPECT_EQ(w->currentTab(), 2);
    EXPECT_FALSE(w->cmdNext->isEnabled());
    printTest(w, w->U[8]);
    // Coming back to the question finds neither answer checked.
    EXPECT_FALSE(w->optPrintOK[0]->isChecked() || w->optPrintOK[1]->isChecked()) << "answers cleared";
    click(w->optPrintOK[1]);
    click(w->cmdNext);
    // With no option changed on the try-again page, Next returns to the feed pictures.
    click(w->cmdNext); // Try again
    EXPECT_EQ(w->currentTab(), 2);
    EXPECT_FALSE(w->cmdNext->isEnabled());
    printTest(w, w->U[9]);
    click(w->optPrintOK[1]);
    click(w->cmdNext);
    // The third option closes the wizard and puts back the opening code.
    click(w->optTryAgain[2]); // Setup later
    click(w->cmdNext);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(stored(), QStringLiteral("L3U"));
    // One entry for each test envelope: U8 twice, then U9.
    EXPECT_EQ(rec->codes, (std::vector<QString>{"L3U", "L3U", "L5U"}));
}

TEST_F(PrinterSetupTest, ACodeTypedInTheCodeBoxIsStoredOnLeavingIt)
{
    PrinterSetup *w = active();
    G::PageOrientation = db::Value(2);
    // Typing alone stores nothing. Leaving the box, here by clicking Next, stores P9D and sets
    // orientation 1 for a P code.
    typeCode(w, QStringLiteral("P9D"));
    EXPECT_EQ(stored(), QStringLiteral("L3U")) << "nothing stored while typing";
    click(w->cmdNext);
    EXPECT_EQ(stored(), QStringLiteral("P9D"));
    EXPECT_EQ(G::PageOrientation.toInt(), 1);
    EXPECT_EQ(w->currentTab(), 2);
    EXPECT_TRUE(boxes.shown.empty());

    // In small letters it is the same code, stored and shown in capitals.
    typeCode(w, QStringLiteral("l4u"));
    click(w->cmdBack);
    EXPECT_EQ(stored(), QStringLiteral("L4U"));
    EXPECT_EQ(w->txtReport->text(), QStringLiteral("L4U"));
    EXPECT_EQ(G::PageOrientation.toInt(), 2);
}

TEST_F(PrinterSetupTest, ATypedTextThatIsNoLayoutCodeIsRefusedAndNothingIsStored)
{
    PrinterSetup *w = active();
    // Refused texts: extra letters after a code, a single letter, digit 0, a wrong first letter,
    // one letter too many, and an empty text.
    for (const char *typed : {"L2Uxyz", "y", "L0", "X1U", "L1UD", ""}) {
        SCOPED_TRACE(typed);
        boxes.shown.clear();
        typeCode(w, QString::fromLatin1(typed));
        click(w->cmdNext);
        ASSERT_EQ(boxes.shown.size(), 1u);
        // The message quotes what was typed and includes the text naming the code's form.
        EXPECT_EQ(boxes.shown[0].text, basLayoutCode::NotACodeText(QString::fromLatin1(typed)));
        EXPECT_TRUE(boxes.shown[0].text.contains(basLayoutCode::FormText())) << "the message names the form";
        EXPECT_EQ(stored(), QStringLiteral("L3U"));
        EXPECT_EQ(w->currentTab(), 1) << "the refusal keeps the wizard where it was";
        // After a refusal the wizard stays on the welcome page and the focus returns to the box.
        EXPECT_EQ(QApplication::focusWidget(), w->txtReport) << "and the box, to mend it";
    }
    // Cancel puts back the opening's code whatever the box holds, and says nothing.
    boxes.shown.clear();
    // Cancel puts back the opening code without checking the box's text or showing a message.
    click(w->cmdCancel);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(stored(), QStringLiteral("L3U"));
}

// Keys typed where the user has not clicked the code box never reach it: the focus stands on
// each page's own controls, or on the way on, at the opening and after every test envelope.
TEST_F(PrinterSetupTest, TheFocusStandsOnThePagesControlsAndNeverInTheCodeBox)
{
    PrinterSetup *w = active();
    // Types into whatever has the focus, after checking that it is not the code box.
    const auto typeStray = [&](const QString &keys) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        EXPECT_NE(focus, w->txtReport);
        QTest::keyClicks(focus, keys);
    };
    // The opening focus is on Next, so stray letters go there.
    EXPECT_EQ(QApplication::focusWidget(), w->cmdNext);
    typeStray(QStringLiteral("xyz"));
    EXPECT_EQ(w->txtReport->text(), QStringLiteral("L3U"));
    click(w->cmdNext);
    EXPECT_EQ(stored(), QStringLiteral("L3U"));
    // The feed page puts the focus on its first feed option.
    EXPECT_EQ(QApplication::focusWidget(), w->optFeed[0]);
    click(w->U[7]);
    click(w->cmdNext);
    EXPECT_EQ(QApplication::focusWidget(), w->cmdNext);
    click(w->cmdNext);
    ASSERT_EQ(w->currentTab(), 4);
    // The question page puts the focus on its first answer. A typed "y" there does not answer, so
    // Next stays disabled.
    EXPECT_EQ(QApplication::focusWidget(), w->optPrintOK[0]);
    typeStray(QStringLiteral("y"));
    // Tab goes round the page's controls and the buttons, never into the code box.
    for (int i = 0; i < 8; ++i)
        typeStray(QStringLiteral("\t"));
    EXPECT_EQ(w->txtReport->text(), QStringLiteral("L1U"));
    EXPECT_EQ(stored(), QStringLiteral("L1U"));
    EXPECT_FALSE(w->cmdNext->isEnabled()) << "no answer was given";

    // The same after the advanced set-up's test envelope.
    click(w->optPrintOK[1]);
    click(w->cmdNext);
    // The try-again page and the advanced step's question each put the focus on their first
    // option.
    EXPECT_EQ(QApplication::focusWidget(), w->optTryAgain[0]);
    click(w->optTryAgain[1]);
    click(w->cmdNext);
    click(w->cmdNext);
    ASSERT_TRUE(w->framePrintOK->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->optPrintOKStep[0]);
    typeStray(QStringLiteral("y"));
    EXPECT_EQ(w->txtReport->text(), QStringLiteral("L1"));
    click(w->optPrintOKStep[0]);
    click(w->cmdNext);
    ASSERT_EQ(w->currentTab(), 9);
    // The finished page also keeps keys out of the box, and the stored code stays L1.
    typeStray(QStringLiteral("y"));
    EXPECT_EQ(stored(), QStringLiteral("L1"));
}

// A portrait feed in the middle or at the right cannot land the 9.5 inch test envelope on the
// page: the wizard says so itself, prints nothing and asks nothing about it.
TEST_F(PrinterSetupTest, APortraitFeedThatCannotPrintTheTestEnvelopeSaysSoAndAsksNothing)
{
    for (const char *code : {"P8D", "P9D", "P7D"}) {
        SCOPED_TRACE(code);
        // Of the three portrait codes, only P7D, the left-hand feed, lands the envelope on the
        // page and prints.
        const bool lands = code[1] == '7'; // the left-hand feed starts its blocks on the paper
        boxes.shown.clear();
        rec->codes.clear();
        PrinterSetup *w = active();
        click(w->cmdNext);
        click(w->U[7]);
        typeCode(w, QString::fromLatin1(code));
        click(w->cmdNext);
        ASSERT_EQ(w->currentTab(), 3);
        ASSERT_EQ(stored(), QString::fromLatin1(code));
        // Prints the test envelope under the typed code, or refuses it.
        click(w->cmdNext);
        // What printed is said once the click is handled: one envelope, and the printer's name.
        const QString told = QStringLiteral("1 test envelope went to the printer \"Recorder\".");
        if (lands) {
            EXPECT_EQ(w->currentTab(), 4);
            EXPECT_EQ(rec->codes, std::vector<QString>{QString::fromLatin1(code)});
            EXPECT_TRUE(QTest::qWaitFor([this] { return !boxes.shown.empty(); }, 5000));
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, told);
            EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Information);
        } else {
            EXPECT_TRUE(rec->codes.empty()) << "nothing printed";
            ASSERT_EQ(boxes.shown.size(), 1u);
            const QString text = boxes.shown[0].text;
            EXPECT_EQ(text, basPrinterWizard::FeedCannotPrintText(QString::fromLatin1(code)));
            EXPECT_TRUE(text.startsWith(QStringLiteral("That feed cannot print this envelope")));
            EXPECT_TRUE(text.contains(QStringLiteral("sideways")));
            EXPECT_FALSE(text.contains(QStringLiteral("Setup Printer"))) << "the user is in it";
            // A refused feed goes back to the feed pictures with Next disabled, not on to the
            // question.
            EXPECT_EQ(w->currentTab(), 2) << "back to the feeds, not the question";
            EXPECT_FALSE(w->cmdNext->isEnabled());
            // A sideways pick, U9 giving L5U, then prints. Only its own message follows the
            // refusal.
            click(w->U[9]);
            click(w->cmdNext);
            click(w->cmdNext);
            EXPECT_EQ(w->currentTab(), 4) << "a sideways feed prints";
            EXPECT_EQ(rec->codes, std::vector<QString>{QStringLiteral("L5U")});
            EXPECT_TRUE(QTest::qWaitFor([this] { return boxes.shown.size() > 1; }, 5000));
            ASSERT_EQ(boxes.shown.size(), 2u);
            EXPECT_EQ(boxes.shown[1].text, told) << "the refused feed printed nothing to tell";
        }
        // Each round closes the wizard, so the next round opens it anew.
        click(w->cmdCancel);
        ASSERT_FALSE(isOpen());
    }
}

TEST_F(PrinterSetupTest, ASecondRequestRaisesTheOpenWizard)
{
    PrinterSetup *w = open();
    click(w->cmdNext);
    auto &sm = ui::ScreenManager::instance();
    // Asking for the screen again, even modal, returns the window already open. No second copy is
    // loaded, and the wizard stays on the page it had reached.
    EXPECT_EQ(sm.show(QStringLiteral("PrinterSetup"), ui::ScreenManager::Mode::Modal), w);
    EXPECT_EQ(w->currentTab(), 2) << "the open wizard goes on where it was";
    EXPECT_EQ(sm.loadedNames(), QStringList{QStringLiteral("PrinterSetup")});
}

bool IsStamp(QRgb c)
{
    // Stamp colour means a strong red with little green or blue: red above 150, green and blue
    // below 110.
    return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110;
}

// The middle of a picture's stamp-coloured pixels; none when no stamp shows.
std::optional<QPointF> StampCentre(const QImage &image)
{
    QPointF sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsStamp(image.pixel(x, y))) {
                // Pixel centres are summed, so a lone stamp pixel at (3, 4) gives a centre of
                // (3.5, 4.5).
                sum += QPointF(x + 0.5, y + 0.5);
                ++count;
            }
    // No stamp pixel at all gives no centre, so there is no division by zero.
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

TEST(FeedPictureLayout, TheEnvelopeTurnsWithItsStampFlapAndLines)
{
    using namespace FeedPicture;
    enum Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    const struct {
        Side side;
        Turn turn;
        // Corners as seen on the envelope's front: where the stamp's middle falls and where the
        // first return-address line starts.
        Corner stamp, returnLines; // of the front
        std::optional<EnvelopeFace::Edge> flap;
    } cases[] = {
        {Side::Front, Turn::Upright, UpperRight, UpperLeft, {}},
        {Side::Front, Turn::Clockwise, LowerRight, UpperRight, {}},
        {Side::Front, Turn::CounterClockwise, UpperLeft, LowerLeft, {}},
        {Side::Back, Turn::Upright, UpperRight, UpperLeft, EnvelopeFace::Edge::Top},
        {Side::Back, Turn::Clockwise, UpperRight, UpperLeft, EnvelopeFace::Edge::Right},
        {Side::Back, Turn::CounterClockwise, UpperRight, UpperLeft, EnvelopeFace::Edge::Left},
    };
    auto corner = [](const EnvelopeBox &o, double x, double y) {
        // Lower half adds 2 and right half adds 1, matching the enum's order. A point below and
        // right of the middle gives 3, LowerRight.
        return Corner((y > o.top + o.height / 2 ? 2 : 0) + (x > o.left + o.width / 2 ? 1 : 0));
    };
    for (const auto &c : cases) {
        // Side times 10 plus turn, so each case is told apart in a failure.
        SCOPED_TRACE(int(c.side) * 10 + int(c.turn));
        const EnvelopeLayout layout = Layout(c.side, c.turn, true, 0.35, 0.26);
        ASSERT_TRUE(layout.face);
        const EnvelopeFace &f = *layout.face;
        // A turned envelope swaps its 9.5 by 4.125 in outline.
        const bool turned = c.turn != Turn::Upright;
        EXPECT_DOUBLE_EQ(f.outline.width, turned ? 4.125 : 9.5);
        EXPECT_DOUBLE_EQ(f.outline.height, turned ? 9.5 : 4.125);
        EXPECT_EQ(f.flap, c.flap);
        // The drawing alone, with no text blocks.
        EXPECT_TRUE(layout.blocks.empty());
        if (c.side == Side::Back) {
            // A back has its flap along an edge that depends on the turn, but no stamp and no
            // lines.
            EXPECT_FALSE(f.stamp) << "the back shows no stamp";
            EXPECT_TRUE(f.placeholders.empty());
            continue;
        }
        ASSERT_TRUE(f.stamp);
        EXPECT_EQ(corner(f.outline, f.stamp->left + f.stamp->width / 2, f.stamp->top + f.stamp->height / 2),
                  c.stamp);
        ASSERT_EQ(f.placeholders.size(), 6u);
        for (const EnvelopeStroke &l : f.placeholders) {
            // Turned, the six lines run vertically (x1 equals x2); upright, they run horizontally.
            // Every end stays inside the outline.
            EXPECT_EQ(turned, l.x1 == l.x2) << "the lines run along the envelope's long side";
            for (const QPointF end : {QPointF(l.x1, l.y1), QPointF(l.x2, l.y2)})
                EXPECT_TRUE(QRectF(0, 0, f.outline.width, f.outline.height).contains(end));
        }
        EXPECT_EQ(corner(f.outline, f.placeholders[0].x1, f.placeholders[0].y1), c.returnLines);
    }
    // With the third argument false, the front is drawn without a stamp.
    EXPECT_FALSE(Layout(Side::Front, Turn::Upright, false, 0.35, 0.26).face->stamp);
}

TEST_F(PrinterSetupTest, TheFeedPicturesAndPageFourShowTheRenderersEnvelope)
{
    PrinterSetup *w = feedPage();
    // In the picture's design units (28 by 34): the stamp's middle on a front, a point on the
    // flap's line on a back.
    const struct {
        const char *name;
        QPointF stamp;
        QPointF onFlap;
    } cases[] = {
        {"U7", {24.3, 18.6}, {}}, // turned clockwise, right in the slot: stamp lower right
        {"U9", {9.3, 18.6}, {}},  // the same, left
        {"U1", {18.7, 3.4}, {}},  // turned counter-clockwise, right: stamp upper left
        {"U3", {3.7, 3.4}, {}},
        {"U5", {20.0, 15.4}, {}}, // upright, middle
        {"D7", {}, {23.75, 6}},   // flap on the right
        {"D1", {}, {4.25, 6}},    // flap on the left
        {"D5", {}, {10, 15.75}},  // upright: flap along the upper edge
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *pic = w->findChild<ui::Picture *>(QString::fromLatin1(c.name));
        ASSERT_TRUE(pic);
        const QImage image = pic->pixmap().toImage();
        // Each picture is 84 by 102 pixels, three pixels for each of its 28 by 34 design units.
        ASSERT_EQ(image.size(), QSize(84, 102));
        // Pixels per design unit: 84 / 28 = 3.
        const double unit = image.width() / 28.0;
        const auto stamp = StampCentre(image);
        if (c.name[0] == 'U') {
            ASSERT_TRUE(stamp);
            // The stamp's middle must fall within one design unit of where the layout puts it.
            EXPECT_NEAR(stamp->x() / unit, c.stamp.x(), 1.0);
            EXPECT_NEAR(stamp->y() / unit, c.stamp.y(), 1.0);
        } else {
            EXPECT_FALSE(stamp);
            // A face-down picture has no stamp, and the point on its flap line is drawn dark,
            // below gray level 120.
            EXPECT_LT(qGray(image.pixel((c.onFlap * unit).toPoint())), 120);
        }
    }

    // Page 4: the front with three short lines at the upper left, three in the middle, no stamp.
    const QImage page4 = w->imgEnvelope->pixmap().toImage();
    ASSERT_FALSE(page4.isNull());
    // Page 4's envelope has no stamp.
    EXPECT_FALSE(StampCentre(page4));
    // Samples page 4 at fractions of its size, so the checks do not depend on its pixel
    // dimensions.
    auto gray = [&](double fx, double fy) { return qGray(page4.pixel(int(fx * page4.width()), int(fy * page4.height()))); };
    EXPECT_LT(gray(0.18, 0.14), 100) << "a return-address line";
    EXPECT_LT(gray(0.55, 0.52), 100) << "an address line";
    // Between the return lines and the address lines the paper stays nearly white.
    EXPECT_GT(gray(0.55, 0.45), 240) << "paper between them";
}

} // namespace
