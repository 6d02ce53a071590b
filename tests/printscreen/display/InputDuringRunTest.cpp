// Clicks given on the display while a print run holds the event loop: an impatient second
// click on the print picture and a click on a tab, given at the run's first envelope through
// the X server and read by the program before the run ends, as a hand's clicks are.
#include "PrintScreenOnDisplay.h"

#include "printout/frmPrintOut.h"
#include "printscreen/ReplyCardsTab.h"
#include "support/RealInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <utility>

namespace
{

constexpr int kHouseholds = 5;

class InputDuringRun : public PrintScreenOnDisplay
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.ready()) << "no X display with the test extension";
        setUpList(kHouseholds);
        // The first envelope of a run: a direct run's first page at the printer, the print-out
        // window's first envelope typed. The windows a run shows tell how many runs started.
        printer->onEnvelope = [this](int envelope) {
            if (envelope == 1)
                actOnce();
        };
        QObject::connect(&ui::ScreenManager::instance(), &ui::ScreenManager::screenShown, &m_hooks,
                         [this](ui::Form *form) {
                             if (form->name() == QLatin1String("NowPrinting"))
                                 ++runWindows;
                             if (auto *out = qobject_cast<frmPrintOut *>(form)) {
                                 ++runWindows;
                                 QObject::connect(out->ProgressBar1, &QProgressBar::valueChanged, out, [this](int value) {
                                     if (value == 1)
                                         actOnce();
                                 });
                             }
                         });
    }

    // The action runs at the first envelope of the next run only.
    void atFirstEnvelope(std::function<void()> act) { m_act = std::move(act); }

    realinput::Display display;
    int runWindows = 0;

private:
    void actOnce()
    {
        if (auto act = std::exchange(m_act, nullptr))
            act();
    }
    std::function<void()> m_act;
    QObject m_hooks;
};

struct PrintRun {
    const char *name;
    bool documentRun; // through the print-out window, modal
    int tab;          // the tab of the print picture
    ui::PictureButton *(*picture)(PrintEnvelopes *);
    int otherTab; // clicked after the picture
    int pages;
    int runWindows; // the notice or the print-out window, shown once a run
};

ui::PictureButton *PrintEnvelopesPicture(PrintEnvelopes *f)
{
    return f->printList->imgPrintEnvelopes[1];
}
ui::PictureButton *PrintRepliesPicture(PrintEnvelopes *f)
{
    return f->replyCards->imgPrintRSVPs[3];
}

} // namespace

// However often the picture was clicked during the run, one run prints, once; a click on a tab
// meanwhile shows that tab after the run. The print-out window is modal and takes all input
// while it is up, so there the tab stays.
TEST_F(InputDuringRun, ASecondClickOnThePrintPictureStartsNoSecondRunAndOtherClicksStillCount)
{
    const PrintRun runs[] = {
        {"envelopes printed directly", false, 1, PrintEnvelopesPicture, 3, kHouseholds, 1},
        {"reply cards printed directly", false, 3, PrintRepliesPicture, 1, 3, 0},
        {"envelopes through the print-out window", true, 1, PrintEnvelopesPicture, 3, kHouseholds, 1},
    };
    for (const PrintRun &run : runs) {
        SCOPED_TRACE(run.name);
        basUtilities::SetDefault(QStringLiteral("HasWord"), QLatin1String(run.documentRun ? "True" : "False"));
        SteppingClock clock;
        PrintEnvelopes *f = run.tab == 1 ? selectAll() : showOn(run.tab);
        ASSERT_FALSE(HasFatalFailure());
        f->replyCards->txtMaxEnvelopes1->setText(QString::number(run.pages));
        ui::PictureButton *picture = run.picture(f);
        QTabBar *tabs = f->tabPrint->tabBar();
        bool read = false;
        atFirstEnvelope([&] {
            const QPoint at = picture->rect().center();
            EXPECT_EQ(QApplication::widgetAt(picture->mapToGlobal(at)), picture) << "nothing covers the picture";
            display.click(picture, at);
            display.click(tabs, tabs->tabRect(run.otherTab).center());
            read = display.waitUntilRead(f, QEventLoop::ExcludeUserInputEvents);
        });
        printer->clear();
        const int directDocuments = printer->finishedJobs();
        const std::size_t documents = document->jobs().size();
        runWindows = 0;

        userinput::click(picture);
        // All the display was given is handled by now, and whatever it started has run.
        ASSERT_TRUE(display.waitUntilRead(f));
        EXPECT_TRUE(read) << "the clicks reached the program during the run";

        EXPECT_EQ(runWindows, run.runWindows);
        if (run.documentRun) {
            ASSERT_EQ(document->jobs().size(), documents + 1);
            EXPECT_EQ(int(document->jobs().back().sheets.size()), run.pages);
        } else {
            EXPECT_EQ(printer->finishedJobs(), directDocuments + 1);
            EXPECT_EQ(int(printer->pages().size()), run.pages);
        }
        EXPECT_EQ(tabs->currentIndex(), run.documentRun ? run.tab : run.otherTab);
        EXPECT_TRUE(picture->isEnabled());

        ui::ScreenManager::instance().resetForTests();
        basGlobal::PreviewHouseholds = db::Recordset();
    }
}
