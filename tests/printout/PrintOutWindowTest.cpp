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

namespace
{

struct PrintOutWindow : PrintOutTest {
    ui::ScreenManager &sm = ui::ScreenManager::instance();
    void SetUp() override
    {
        PrintOutTest::SetUp();
        sm.resetForTests();
        sm.setEndHandler([] {});
        printout::RegisterScreens(sm);
    }
    void TearDown() override
    {
        sm.resetForTests();
        PrintOutTest::TearDown();
    }
    // Loads the window afresh as the print screen does, sets what is given and shows it modal;
    // returns once the window is gone.
    void run(const QString &type, bool returnOnly, const QString *copies = nullptr)
    {
        auto *f = qobject_cast<frmPrintOut *>(sm.load(QStringLiteral("frmPrintOut")));
        ASSERT_NE(f, nullptr);
        f->txtEnvelopeType->setText(type);
        f->chkReturnOnly->setChecked(returnOnly);
        if (copies)
            f->txtReturnCopies->setText(*copies);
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
    EXPECT_TRUE(f->Timer1->isActive());
    EXPECT_EQ(f->Timer1->interval(), 200);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Printing"));
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);

    bool modalWhenShown = false;
    const auto c = QObject::connect(&sm, &ui::ScreenManager::screenShown, [&](ui::Form *shown) {
        modalWhenShown = shown == f && f->isModal() && f->isVisible();
    });
    QPointer<frmPrintOut> guard(f);
    f->txtEnvelopeType->setText(QStringLiteral("Standard"));
    sm.show(f, ui::ScreenManager::Mode::Modal);
    QObject::disconnect(c);

    EXPECT_TRUE(modalWhenShown);
    EXPECT_FALSE(sm.isLoaded(QStringLiteral("frmPrintOut"))) << "unloaded by the run";
    ASSERT_EQ(rec->jobs().size(), 1u);
    EXPECT_EQ(rec->jobs()[0].sheets.size(), 1u);
    EXPECT_TRUE(marked(h));
}

TEST_F(PrintOutWindow, CopiesAreReadFromTheHiddenField)
{
    const std::pair<const char *, int> cases[] = {{"2", 2}, {" 3 ", 3}, {"abc", 0}, {"1.5", 0}, {"40000", 0}, {"", 0}};
    for (const auto &[text, copies] : cases) {
        SCOPED_TRACE(text);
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

TEST_F(PrintOutWindow, TheUserCannotCloseItWhileTheRunLasts)
{
    const std::int32_t h = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    queue(h);
    exec(QStringLiteral("UPDATE tblMailList SET StandardAddressNudgeTop = 1.9 WHERE MailListID = ?"), {list});
    bool stayed = false;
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
    EXPECT_TRUE(rec->jobs().empty());
}

TEST_F(PrintOutWindow, NoticeSetsItsTextOnceWhenFirstLoaded)
{
    const QString title = basGlobal::AppTitle;
    basGlobal::AppTitle = QStringLiteral("Our Wedding");
    auto *n = qobject_cast<NowPrinting *>(sm.show(QStringLiteral("NowPrinting")));
    ASSERT_NE(n, nullptr);
    const QString text = QStringLiteral("Please wait...\n\nOur Wedding\nis printing your envelope(s).");
    EXPECT_EQ(n->txtMessage->toPlainText(), text);
    EXPECT_TRUE(n->txtMessage->isReadOnly());
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Printing . . ."));
    EXPECT_EQ(n->txtMessage->document()->firstBlock().blockFormat().alignment() & Qt::AlignHCenter,
              Qt::AlignHCenter);
    sm.hide(QStringLiteral("NowPrinting"));
    basGlobal::AppTitle = QStringLiteral("Another Title");
    EXPECT_EQ(sm.show(QStringLiteral("NowPrinting")), n) << "shown again, not loaded again";
    EXPECT_EQ(n->txtMessage->toPlainText(), text);
    basGlobal::AppTitle = title;
}

} // namespace
