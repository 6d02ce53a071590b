/*
 * Tests for the print window as the screen manager runs it. Each test starts the manager fresh,
 * registers the print-out screens, loads frmPrintOut and fills its three hand-over fields:
 * envelope type, return-only tick and copies. It then shows the window modal. The timer that
 * starts on load begins the run while the modal show waits. The run prints to the fixture's
 * recorder, reports its outcome through RunOver and unloads the window, all before show returns. A
 * last test checks that the NowPrinting notice sets its text only when it is first loaded.
 */
#include "PrintOutFixture.h"
#include "platform/ui/ScreenManager.h"
#include "printout/NowPrinting.h"
#include "printout/PrintOutScreens.h"
#include "printout/frmPrintOut.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTimer>

#include <functional>

namespace
{

struct PrintOutWindow : PrintOutTest {
    // The manager is a process-wide singleton, so each test resets it on the way in and on the way
    // out.
    ui::ScreenManager &sm = ui::ScreenManager::instance();
    void SetUp() override
    {
        PrintOutTest::SetUp();
        // Drops screens left by an earlier test before the print-out screens are registered again.
        sm.resetForTests();
        // Replaces the end handler with one that does nothing for the length of the test.
        sm.setEndHandler([] {});
        printout::RegisterScreens(sm);
    }
    void TearDown() override
    {
        // Screens are dropped before the fixture's own teardown runs.
        sm.resetForTests();
        PrintOutTest::TearDown();
    }
    // Loads the window afresh as the print screen does, sets what is given and shows it modal;
    // returns once the window is gone.
    void run(const QString &type, bool returnOnly, const QString *copies = nullptr)
    {
        // Loading creates the window without showing it, so its fields can be set first. A null
        // cast means the name is not registered or made something other than frmPrintOut.
        auto *f = qobject_cast<frmPrintOut *>(sm.load(QStringLiteral("frmPrintOut")));
        ASSERT_NE(f, nullptr);
        f->txtEnvelopeType->setText(type);
        f->chkReturnOnly->setChecked(returnOnly);
        // A null pointer leaves the field at its design value, "1".
        if (copies)
            f->txtReturnCopies->setText(*copies);
        // The modal show returns only after the run has closed the window.
        sm.show(f, ui::ScreenManager::Mode::Modal);
    }
};

TEST_F(PrintOutWindow, ItsTimerStartsTheRunAndTheRunClosesIt)
{
    const std::int32_t h = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    queue(h);
    auto *f = qobject_cast<frmPrintOut *>(sm.load(QStringLiteral("frmPrintOut")));
    ASSERT_NE(f, nullptr);
    // The design values of the hand-over fields, none of them shown.
    EXPECT_EQ(f->txtEnvelopeType->text(), QString());
    EXPECT_FALSE(f->chkReturnOnly->isChecked());
    EXPECT_EQ(f->txtReturnCopies->text(), QStringLiteral("1"));
    // The timer is already running right after load, before the window is shown. Its 200 ms delay
    // lets the modal show happen before the run starts.
    EXPECT_TRUE(f->Timer1->isActive());
    EXPECT_EQ(f->Timer1->interval(), 200);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Printing"));
    // No close button in the title bar, so the user cannot end the run by closing the window.
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);

    bool modalWhenShown = false;
    // Records the state at the moment the window is shown. This proves the run had not yet
    // unloaded it and that it really was modal and visible then.
    const auto c = QObject::connect(&sm, &ui::ScreenManager::screenShown, [&](ui::Form *shown) {
        modalWhenShown = shown == f && f->isModal() && f->isVisible();
    });
    QPointer<frmPrintOut> guard(f);
    f->txtEnvelopeType->setText(QStringLiteral("Standard"));
    sm.show(f, ui::ScreenManager::Mode::Modal);
    // Disconnected here because the lambda captures locals of this test by reference.
    QObject::disconnect(c);

    EXPECT_TRUE(modalWhenShown);
    EXPECT_FALSE(sm.isLoaded(QStringLiteral("frmPrintOut"))) << "unloaded by the run";
    // One queued household gives one job of one sheet, and the run marks the household as printed.
    ASSERT_EQ(rec->jobs().size(), 1u);
    EXPECT_EQ(rec->jobs()[0].sheets.size(), 1u);
    EXPECT_TRUE(marked(h));
}

TEST_F(PrintOutWindow, CopiesAreReadFromTheHiddenField)
{
    // The copies text paired with the count expected. Surrounding spaces are accepted, so " 3 "
    // gives 3. A zero count means the text is refused: nothing prints and one exclamation message
    // is shown.
    const std::pair<const char *, int> cases[] = {{"2", 2}, {" 3 ", 3}, {"abc", 0}, {"1.5", 0}, {"40000", 0}, {"", 0}};
    for (const auto &[text, copies] : cases) {
        SCOPED_TRACE(text);
        // The recorder keeps jobs across cases, so each case compares against the count before it
        // runs.
        const size_t jobs = rec->jobs().size();
        boxes.shown.clear();
        const QString t = QString::fromLatin1(text);
        run(QStringLiteral("RSVP"), false, &t);
        EXPECT_FALSE(sm.isLoaded(QStringLiteral("frmPrintOut")));
        if (copies > 0) {
            ASSERT_EQ(rec->jobs().size(), jobs + 1);
            EXPECT_EQ(rec->jobs().back().copies, copies);
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            EXPECT_EQ(rec->jobs().size(), jobs) << "nothing printed";
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Exclamation);
        }
    }
}

TEST_F(PrintOutWindow, ItTellsItsCallerWhatTheRunDidBeforeItCloses)
{
    using Status = basPrintOut::Outcome::Status;
    const std::int32_t a = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    const std::int32_t b = household(QStringLiteral("Rowe"), QStringLiteral("7 Bay St"));
    // One run of the window: the arranging step, the hand-over fields, then the outcome expected
    // through RunOver (status, envelopes, whether a message was shown) and the number of new jobs.
    struct Case {
        const char *name;
        std::function<void()> arrange;
        const char *type;
        bool returnOnly;
        const char *copies;
        Status status;
        int envelopes;
        bool told;
        size_t jobs;
    };
    const Case cases[] = {
        {"two envelopes", [&] { queue(a); queue(b); }, "Standard", false, "1", Status::Succeeded, 2, false, 1},
        {"an empty queue", [] {}, "Standard", false, "1", Status::Succeeded, 0, false, 0},
        {"reply cards", [] {}, "RSVP", false, "3", Status::Succeeded, 3, false, 1},
        {"return addresses", [] {}, "Standard", true, "2", Status::Succeeded, 2, false, 1},
        {"stopped by the page check",
         [&] {
             queue(a);
             // Moves the address 1.9 in down, which makes the page check stop the run with a
             // message, so the outcome is Cancelled.
             exec(QStringLiteral("UPDATE tblMailList SET StandardAddressNudgeTop = 1.9 WHERE MailListID = ?"), {list});
         },
         "Standard", false, "1", Status::Cancelled, 0, true, 0},
        {"copies refused", [] {}, "RSVP", false, "1.5", Status::Failed, 0, true, 0},
        {"the printer fails", [&] { queue(a); rec->failPrinting(true); }, "Standard", false, "1", Status::Failed, 0,
         true, 0},
        {"a list without settings", [&] { queue(a); basGlobal::CurrentMailListID = list + 1000; }, "Standard", false,
         "1", Status::Failed, 0, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the shared state back before each case: empty queue, nothing marked, no nudge, a
        // working printer and the fixture's list current.
        exec(QStringLiteral("DELETE FROM tblPrint"));
        exec(QStringLiteral("UPDATE tblMailListHouseHold SET StandardEnvelopePrinted = 0"));
        exec(QStringLiteral("UPDATE tblMailList SET StandardAddressNudgeTop = 0"));
        rec->failPrinting(false);
        basGlobal::CurrentMailListID = list;
        boxes.shown.clear();
        c.arrange();
        // Counted after arrange, so only the run's own jobs are measured.
        const size_t jobs = rec->jobs().size();

        auto *f = qobject_cast<frmPrintOut *>(sm.load(QStringLiteral("frmPrintOut")));
        ASSERT_NE(f, nullptr);
        f->txtEnvelopeType->setText(QString::fromLatin1(c.type));
        f->chkReturnOnly->setChecked(c.returnOnly);
        f->txtReturnCopies->setText(QString::fromLatin1(c.copies));
        std::vector<basPrintOut::Outcome> heard;
        bool loadedWhenHeard = false;
        // The connection has f as its sender, so it goes away when the window is destroyed at the
        // end of the run.
        QObject::connect(f, &frmPrintOut::RunOver, [&](const basPrintOut::Outcome &o) {
            heard.push_back(o);
            // Still loaded at that moment means RunOver is sent before the window is unloaded.
            loadedWhenHeard = sm.isLoaded(QStringLiteral("frmPrintOut"));
        });
        sm.show(f, ui::ScreenManager::Mode::Modal);

        EXPECT_FALSE(sm.isLoaded(QStringLiteral("frmPrintOut")));
        ASSERT_EQ(heard.size(), 1u) << "told once";
        EXPECT_TRUE(loadedWhenHeard) << "told before the window goes";
        EXPECT_EQ(heard[0].status, c.status);
        EXPECT_EQ(heard[0].envelopes, c.envelopes);
        EXPECT_EQ(heard[0].told, c.told);
        EXPECT_EQ(heard[0].told, !boxes.shown.empty()) << "told means a message was shown";
        EXPECT_EQ(rec->jobs().size() - jobs, c.jobs);
        // Marking happens only when a Standard envelope job prints addresses. That is the "two
        // envelopes" case, where both a and b are marked. Reply cards, return-only runs and runs
        // that print nothing leave a unmarked.
        if (c.jobs == 1 && !c.returnOnly && QLatin1String(c.type) != QLatin1String("RSVP"))
            EXPECT_TRUE(marked(a) && marked(b));
        else
            EXPECT_FALSE(marked(a));
    }
}

TEST_F(PrintOutWindow, TheUserCannotCloseItWhileTheRunLasts)
{
    const std::int32_t h = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    queue(h);
    // A large top nudge makes the page check show its message, so the run is still in progress
    // when the message hook below is called.
    exec(QStringLiteral("UPDATE tblMailList SET StandardAddressNudgeTop = 1.9 WHERE MailListID = ?"), {list});
    bool stayed = false;
    // Runs inside the run's own message. Trying to close the window at that point must not unload
    // it.
    boxes.onMessage = [&](const ui::MessageRequest &) {
        // The page check's message: the run is still on.
        if (auto *f = sm.find(QStringLiteral("frmPrintOut"))) {
            f->close();
            stayed = sm.isLoaded(QStringLiteral("frmPrintOut"));
        }
    };
    run(QStringLiteral("Standard"), false);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(sm.isLoaded(QStringLiteral("frmPrintOut")));
    // The page check cancelled the run, so no job was recorded.
    EXPECT_TRUE(rec->jobs().empty());
}

TEST_F(PrintOutWindow, NoticeSetsItsTextOnceWhenFirstLoaded)
{
    // Saved so the global title can be restored at the end; other tests read it.
    const QString title = basGlobal::AppTitle;
    basGlobal::AppTitle = QStringLiteral("Our Wedding");
    // Showing by name loads the notice the first time. The text is built from the app title at
    // that point.
    auto *n = qobject_cast<NowPrinting *>(sm.show(QStringLiteral("NowPrinting")));
    ASSERT_NE(n, nullptr);
    const QString text = QStringLiteral("Please wait...\n\nOur Wedding\nis printing your envelope(s).");
    EXPECT_EQ(n->txtMessage->toPlainText(), text);
    EXPECT_TRUE(n->txtMessage->isReadOnly());
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Printing . . ."));
    // The message's first paragraph is centred horizontally.
    EXPECT_EQ(n->txtMessage->document()->firstBlock().blockFormat().alignment() & Qt::AlignHCenter,
              Qt::AlignHCenter);
    sm.hide(QStringLiteral("NowPrinting"));
    // A new title after hiding. If the notice were loaded again, this title would appear in its
    // text.
    basGlobal::AppTitle = QStringLiteral("Another Title");
    EXPECT_EQ(sm.show(QStringLiteral("NowPrinting")), n) << "shown again, not loaded again";
    EXPECT_EQ(n->txtMessage->toPlainText(), text);
    // Restores the title saved above.
    basGlobal::AppTitle = title;
}

} // namespace
