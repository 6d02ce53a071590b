/*
 * Exercises the screen manager singleton through small forms that log their load and unload
 * handlers into a shared list, so each test can compare the exact order of handler calls across
 * screens. Every test starts from a reset manager with four screens registered by factory and an
 * end handler that counts how often the program would end. The tests follow screens through hidden
 * loading, showing, hiding, reloading, unloading by code or by a window close, and unloading
 * everything newest first. They also cover refusal through the query handler, modal showing,
 * exceptions thrown by handlers, placement in twips and the focus a screen opens with.
 */
#include "platform/ui/ScreenManager.h"
#include "platform/ui/CaptionButton.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// Shared log of handler calls as "name:event" entries; SetUp clears it and tests compare it to
// check order across screens.
QStringList events;

// Form that logs its own load and unload and, after logging the unload, runs an optional callback,
// so a test can make one screen's unload drive the manager (for example unloadAll) from inside the
// handler.
class Probe : public ui::Form
{
public:
    explicit Probe(const QString &name, std::function<void()> onUnload = {})
        : ui::Form(name), m_onUnload(std::move(onUnload))
    {
        // Design size in twips; the borderless-window test expects 200 by 100 pixels from it, that
        // is 15 twips to a pixel.
        setDesignSize(3000, 1500);
    }
    void Form_Load() override { events << name() + ":load"; }
    void Form_Unload() override
    {
        events << name() + ":unload";
        // An empty function means the unload does no extra work.
        if (m_onUnload)
            m_onUnload();
    }

private:
    std::function<void()> m_onUnload;
};

class ScreenManagerTest : public ::testing::Test
{
protected:
    // The manager is process-wide, so its state and the log are reset before each test. The end
    // handler only counts calls, letting a test see whether and how often the last unload would
    // end the program.
    void SetUp() override
    {
        events.clear();
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        ended = 0;
        sm.setEndHandler([this] { ++ended; });
        // Each factory captures its own name pointer; the literals live for the whole program, so
        // the lambdas may be called long after this loop.
        for (const char *n : {"Alpha", "Beta", "Gamma", "Delta"})
            sm.registerScreen(QString::fromLatin1(n), [n] { return new Probe(QString::fromLatin1(n)); });
    }
    // Resets again as the fixture goes, since the end handler installed in SetUp captures this
    // fixture.
    void TearDown() override { ui::ScreenManager::instance().resetForTests(); }
    int ended = 0;
};

// Loading creates the form hidden and runs Form_Load; loading again, even with the name in other
// case, returns the same form, and show reuses it without another load. An unregistered name
// yields null.
TEST_F(ScreenManagerTest, LoadIsHiddenRunsLoadOnceAndNeverMakesASecondInstance)
{
    auto &sm = ui::ScreenManager::instance();
    ui::Form *a = sm.load(QStringLiteral("Alpha"));
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(events, QStringList{QStringLiteral("Alpha:load")});
    EXPECT_EQ(sm.load(QStringLiteral("alpha")), a);
    EXPECT_EQ(sm.show(QStringLiteral("Alpha")), a);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(events.size(), 1);
    EXPECT_EQ(sm.loadedScreens().size(), 1);
    EXPECT_EQ(sm.load(QStringLiteral("NoSuchScreen")), nullptr);
}

// A screen designed at 3000 by 1500 twips opens as a 200 by 100 pixel frameless window whose
// minimum and maximum sizes are equal, so it cannot be resized.
TEST_F(ScreenManagerTest, BorderlessWindowOfDesignedSize)
{
    ui::Form *a = ui::ScreenManager::instance().load(QStringLiteral("Alpha"));
    EXPECT_TRUE(a->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(a->size(), QSize(200, 100));
    EXPECT_EQ(a->minimumSize(), a->maximumSize());
}

// Hiding leaves the form loaded; reload runs Form_Load again, the log holds just the two loads and
// no unload, and the program does not end.
TEST_F(ScreenManagerTest, HideKeepsLoadedReloadRerunsLoad)
{
    auto &sm = ui::ScreenManager::instance();
    ui::Form *a = sm.show(QStringLiteral("Alpha"));
    sm.hide(QStringLiteral("Alpha"));
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(sm.isLoaded(QStringLiteral("Alpha")));
    sm.reload(QStringLiteral("Alpha"));
    EXPECT_EQ(events, (QStringList{QStringLiteral("Alpha:load"), QStringLiteral("Alpha:load")}));
    EXPECT_EQ(ended, 0);
}

TEST_F(ScreenManagerTest, ProgramEndsWhenNoScreenIsLoadedNotWhenWindowsClose)
{
    auto &sm = ui::ScreenManager::instance();
    sm.show(QStringLiteral("Alpha"));
    sm.load(QStringLiteral("Beta"));
    sm.hide(QStringLiteral("Alpha"));
    EXPECT_EQ(ended, 0);
    sm.unload(QStringLiteral("Alpha"));
    EXPECT_EQ(ended, 0) << "Beta is still loaded although hidden";
    sm.unload(QStringLiteral("Beta"));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(sm.loadedScreens().isEmpty());
}

// Closing the window the way the system would takes the same unload path: the handler runs, the
// screen is no longer loaded and, as it was the only one, the end handler fires.
TEST_F(ScreenManagerTest, SystemCloseUnloads)
{
    auto &sm = ui::ScreenManager::instance();
    ui::Form *a = sm.show(QStringLiteral("Alpha"));
    a->close();
    EXPECT_FALSE(sm.isLoaded(QStringLiteral("Alpha")));
    EXPECT_EQ(events.last(), QStringLiteral("Alpha:unload"));
    EXPECT_EQ(ended, 1);
}

// Main is loaded first and its unload calls unloadAll, which must leave Main (already going) alone
// and take the rest newest first: Gamma, Beta, Alpha. Every handler runs once and the end handler
// fires once, although the unloads are nested.
TEST_F(ScreenManagerTest, UnloadAllGoesLastLoadedFirstAndIsReentrySafe)
{
    auto &sm = ui::ScreenManager::instance();
    // The first screen's unload unloads everything, itself included, as a main menu does.
    sm.registerScreen(QStringLiteral("Main"), [] {
        return new Probe(QStringLiteral("Main"), [] { ui::ScreenManager::instance().unloadAll(); });
    });
    sm.show(QStringLiteral("Main"));
    sm.load(QStringLiteral("Alpha"));
    sm.load(QStringLiteral("Beta"));
    sm.show(QStringLiteral("Gamma"));
    // loadedNames keeps load order, which is the order unloadAll reverses.
    EXPECT_EQ(sm.loadedNames(), (QStringList{QStringLiteral("Main"), QStringLiteral("Alpha"),
                                             QStringLiteral("Beta"), QStringLiteral("Gamma")}));
    // Load entries from setup are dropped so only the unload order is compared.
    events.clear();
    sm.unload(QStringLiteral("Main"));
    EXPECT_EQ(events, (QStringList{QStringLiteral("Main:unload"), QStringLiteral("Gamma:unload"),
                                   QStringLiteral("Beta:unload"), QStringLiteral("Alpha:unload")}));
    EXPECT_TRUE(sm.loadedScreens().isEmpty());
    EXPECT_EQ(ended, 1);
}

// A screen whose question is answered by the test; it may ask again meanwhile (a second close
// while its message is up).
class Keeper : public Probe
{
public:
    using Probe::Probe;
    // Logs each time it is asked. With askAgain set, it tries to unload itself while still being
    // asked; the expected "again:no" shows the manager refuses that nested request without asking
    // a second time.
    bool Form_QueryUnload() override
    {
        events << name() + ":asked";
        if (askAgain)
            events << QStringLiteral("again:") + (ui::ScreenManager::instance().unload(this)
                                                      ? QStringLiteral("yes")
                                                      : QStringLiteral("no"));
        return mayGo;
    }
    bool mayGo = false;
    bool askAgain = false;
};

TEST_F(ScreenManagerTest, AScreenThatMustStayIsAskedFirstAndKeptWhatever)
{
    auto &sm = ui::ScreenManager::instance();
    sm.registerScreen(QStringLiteral("Keeper"), [] { return new Keeper(QStringLiteral("Keeper")); });
    sm.registerScreen(QStringLiteral("Main"), [] {
        return new Probe(QStringLiteral("Main"), [] { ui::ScreenManager::instance().unloadAll(); });
    });
    sm.show(QStringLiteral("Main"));
    sm.load(QStringLiteral("Alpha"));
    auto *keeper = static_cast<Keeper *>(sm.show(QStringLiteral("Keeper")));
    sm.load(QStringLiteral("Beta"));
    events.clear();

    // The nested request made during the first question is refused and logs no second "asked"; the
    // outer answer is also no, so unload returns false.
    keeper->askAgain = true;
    EXPECT_FALSE(sm.unload(keeper));
    keeper->askAgain = false;
    // A window close puts the same question and, when refused, leaves the screen loaded and
    // visible.
    keeper->close();
    EXPECT_EQ(events, (QStringList{QStringLiteral("Keeper:asked"), QStringLiteral("again:no"),
                                   QStringLiteral("Keeper:asked")}));
    EXPECT_TRUE(sm.isLoaded(QStringLiteral("Keeper")));
    EXPECT_TRUE(keeper->isVisible());

    // Asked the last loaded first, the asking stops at the screen that must stay.
    events.clear();
    // queryUnloadAll only asks: all four screens stay loaded and no end is signalled.
    EXPECT_FALSE(sm.queryUnloadAll(sm.find(QStringLiteral("Main"))));
    EXPECT_EQ(events, QStringList{QStringLiteral("Keeper:asked")});
    EXPECT_EQ(sm.loadedScreens().size(), 4);
    EXPECT_EQ(ended, 0);

    // Once Keeper agrees, unloading Main runs Main's handler first; its unloadAll then takes the
    // rest newest first: Beta, then Keeper (asked before its unload), then Alpha.
    keeper->mayGo = true;
    events.clear();
    EXPECT_TRUE(sm.unload(QStringLiteral("Main")));
    EXPECT_EQ(events, (QStringList{QStringLiteral("Main:unload"), QStringLiteral("Beta:unload"),
                                   QStringLiteral("Keeper:asked"), QStringLiteral("Keeper:unload"),
                                   QStringLiteral("Alpha:unload")}));
    EXPECT_EQ(ended, 1);
}

// A modal show runs its own loop until the screen is gone. The queued callback runs inside that
// loop, checks that the form is visible and application-modal, then unloads it, which lets show
// return. Alpha stays loaded, so the program does not end.
TEST_F(ScreenManagerTest, ModalShowReturnsWhenTheScreenGoes)
{
    auto &sm = ui::ScreenManager::instance();
    sm.show(QStringLiteral("Alpha"));
    bool sawModal = false;
    // Only Beta triggers the check. The connection is removed right after show so later signals
    // from the singleton cannot reach a lambda holding references to this test's locals.
    auto conn = QObject::connect(&sm, &ui::ScreenManager::screenShown, [&](ui::Form *f) {
        if (f->name() != QLatin1String("Beta"))
            return;
        // Queued with a zero delay so it runs from the event loop after the signal handler
        // returns, not from inside the signal.
        QTimer::singleShot(0, [&, f] {
            sawModal = f->isVisible() && f->windowModality() == Qt::ApplicationModal;
            ui::ScreenManager::instance().unload(f);
        });
    });
    sm.show(QStringLiteral("Beta"), ui::ScreenManager::Mode::Modal);
    QObject::disconnect(conn);
    EXPECT_TRUE(sawModal);
    EXPECT_FALSE(sm.isLoaded(QStringLiteral("Beta")));
    EXPECT_EQ(ended, 0);
}

// A form hidden as soon as it is shown leaves the modal show nothing to wait for: show returns at
// once and the hidden form stays loaded.
TEST_F(ScreenManagerTest, ModalShowOfAScreenThatHidesAtOnceDoesNotBlock)
{
    auto &sm = ui::ScreenManager::instance();
    sm.show(QStringLiteral("Alpha"));
    auto conn = QObject::connect(&sm, &ui::ScreenManager::screenShown, [](ui::Form *f) {
        if (f->name() == QLatin1String("Beta"))
            f->hide();
    });
    sm.show(QStringLiteral("Beta"), ui::ScreenManager::Mode::Modal);
    QObject::disconnect(conn);
    EXPECT_TRUE(sm.isLoaded(QStringLiteral("Beta")));
    EXPECT_FALSE(sm.find(QStringLiteral("Beta"))->isVisible());
}

// place converts twips at 15 to a pixel: 1440, 720, 1500 and 300 become 96, 48, 100 and 20.
TEST_F(ScreenManagerTest, PlacesControlsFromTwips)
{
    ui::Form *a = ui::ScreenManager::instance().load(QStringLiteral("Alpha"));
    auto *b = a->place(new QPushButton(a), 1440, 720, 1500, 300);
    EXPECT_EQ(b->geometry(), QRect(96, 48, 100, 20));
    EXPECT_EQ(ui::twips(1440), 96);
}

// Exceptions thrown by Form_Load and Form_Unload reach the error handler as screen, handler name
// and message. The show still yields a visible form, and unload still drops the screen and, as it
// is the last one, ends the program.
TEST_F(ScreenManagerTest, AFailingLoadOrUnloadIsReportedAndEndsNothing)
{
    struct Failing : ui::Form {
        Failing() : ui::Form(QStringLiteral("Failing")) {}
        void Form_Load() override { throw std::runtime_error("no such table"); }
        void Form_Unload() override { throw std::runtime_error("locked"); }
    };
    auto &sm = ui::ScreenManager::instance();
    QStringList reports;
    sm.setErrorHandler([&](const QString &screen, const QString &handler, const QString &what) {
        reports << screen + QLatin1Char(' ') + handler + QLatin1Char(' ') + what;
    });
    sm.registerScreen(QStringLiteral("Failing"), [] { return new Failing; });
    ui::Form *f = sm.show(QStringLiteral("Failing"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    sm.unload(f);
    // The handler captures the local list by reference, so it is removed before the list goes out
    // of scope.
    sm.setErrorHandler(nullptr);
    EXPECT_EQ(reports, (QStringList{QStringLiteral("Failing Form_Load no such table"),
                                    QStringLiteral("Failing Form_Unload locked")}));
    EXPECT_FALSE(sm.isLoaded(QStringLiteral("Failing")));
    EXPECT_EQ(ended, 1);
}

// A screen opens with the focus on its first box in tab order: a command button where it has
// no box, the window itself where it has neither; never on a caption button, which comes last
// in the tab order. The screen's own choice of focus in its load holds.
TEST_F(ScreenManagerTest, AScreenOpensWithTheFocusOnItsFirstBoxNeverOnACaptionButton)
{
    // One case: which controls to build (a disabled box ahead of the box, a box, a command button,
    // a box focused by Form_Load) and which object should hold the focus when the screen opens.
    struct Built {
        const char *name;
        bool disabledBox, box, button, loadFocus;
        const char *focused; // object name; "" for the window itself
    };
    const Built builds[] = {
        {"boxes", true, true, true, false, "box"},
        {"a command button only", false, false, true, false, "button"},
        {"caption buttons only", false, false, false, false, ""},
        {"focus given by the load", true, true, true, true, "chosen"},
    };
    for (const Built &b : builds) {
        SCOPED_TRACE(b.name);
        // Keeps a reference to its case; the case sits in builds, which outlives every form made
        // in the loop.
        struct Screen : ui::Form {
            Screen(const Built &b) : ui::Form(QStringLiteral("Built")), m_b(b)
            {
                setDesignSize(6000, 3000);
                // Made first, as the navigation bar makes them: first in the tab order as made.
                for (const char *n : {"cmdSize(0)", "cmdSize(2)"})
                    place(new ui::CaptionButton(this), 5000, 100, 285, 270)->setObjectName(QString::fromLatin1(n));
                // The disabled box comes before every other box, so an expected focus on "box"
                // shows that disabled controls are passed over.
                if (b.disabledBox)
                    place(new QLineEdit(this), 100, 500, 1500, 300)->setEnabled(false);
                if (b.box)
                    place(new QLineEdit(this), 100, 900, 1500, 300)->setObjectName(QStringLiteral("box"));
                if (b.button)
                    place(new QPushButton(this), 100, 1300, 1500, 300)->setObjectName(QStringLiteral("button"));
                if (b.loadFocus)
                    place(new QLineEdit(this), 100, 1700, 1500, 300)->setObjectName(QStringLiteral("chosen"));
            }
            void Form_Load() override
            {
                // Runs only at load. The reopening below is a show without a load, so there the
                // first box is expected, not this choice.
                if (m_b.loadFocus)
                    findChild<QWidget *>(QStringLiteral("chosen"))->setFocus();
            }
            const Built &m_b;
        };
        auto &sm = ui::ScreenManager::instance();
        sm.registerScreen(QStringLiteral("Built"), [&b] { return new Screen(b); });
        ui::Form *f = sm.show(QStringLiteral("Built"));
        // The focus is given only once the window is active, so the test waits for both.
        ASSERT_TRUE(QTest::qWaitFor([f] { return f->isActiveWindow() && QApplication::focusWidget(); }));
        QWidget *focus = QApplication::focusWidget();
        // The window itself is compared as an empty name, matching the expected value of the
        // caption-only case.
        EXPECT_EQ(focus == f ? QString() : focus->objectName(), QString::fromLatin1(b.focused));
        // Tab round from the first control made after them: the caption buttons come last.
        for (const char *control : {"box", "button", "chosen"})
            if (auto *w = f->findChild<QWidget *>(QString::fromLatin1(control))) {
                w->setFocus();
                break;
            }
        const QString start = QApplication::focusWidget()->objectName();
        QStringList round;
        // At most eight presses; the round stops when the focus comes back to the start or
        // repeats, so a cycle that skips the start still ends.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString now = QApplication::focusWidget()->objectName();
            if (now == start || round.contains(now))
                break;
            round << now;
        }
        // Both caption buttons must be reached, and as the last two stops before the focus comes
        // back round.
        ASSERT_GE(round.size(), 2);
        EXPECT_EQ(round.mid(round.size() - 2), (QStringList{QStringLiteral("cmdSize(0)"), QStringLiteral("cmdSize(2)")}))
            << round.join(QLatin1Char(' ')).toStdString();
        // A caption button holding the focus when the screen is hidden: it opens on its box
        // again.
        f->findChild<QWidget *>(QStringLiteral("cmdSize(2)"))->setFocus();
        sm.hide(QStringLiteral("Built"));
        sm.show(QStringLiteral("Built"));
        focus = f->focusWidget(); // what the activation gives the focus to
        ASSERT_TRUE(focus);
        EXPECT_EQ(focus == f ? QString() : focus->objectName(),
                  QString::fromLatin1(b.loadFocus ? "box" : b.focused)) << "opened again";
        // Clears the manager before the next case registers and builds its own "Built" screen.
        sm.resetForTests();
    }
}

} // namespace
