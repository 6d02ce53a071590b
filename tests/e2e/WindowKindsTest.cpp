// Windows as a user meets them on a desktop managed by openbox: maximised and restored by
// their own buttons, brought back from the window manager's minimise, kept in front of the
// screen they belong to, disabled boxes and notices drawn as what they are. Geometry, stacking
// and map state are read back from the X server; clicks go through it.
#include "SampleData.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "printout/NowPrinting.h"
#include "printout/frmPrintOut.h"
#include "printscreen/PrintEnvelopes.h"
#include "printscreen/PrintListTab.h"
#include "printscreen/RepliesTab.h"
#include "printscreen/StyleTab.h"
#include "shell/Splash.h"
#include "guests/CityMaint.h"
#include "guests/EnterAddresses.h"
#include "guests/HouseholdListPanel.h"
#include "guests/HouseholdPanel.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"
#include "support/LayoutCheck.h"
#include "support/ProgramScreens.h"
#include "support/RealInput.h"
#include "support/XServer.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QPointer>
#include <QTreeView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <xcb/xcb.h>

namespace
{

using xserver::XServer;

template <class W = QWidget> W *child(QWidget *in, const char *name)
{
    W *w = in->findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class WindowKinds : public ProgramScreens
{
protected:
    static void SetUpTestSuite()
    {
        XServer x;
        ASSERT_TRUE(x.ok());
        ASSERT_TRUE(x.waitForWindowManager()) << "no window manager runs on the display";
    }
    void SetUp() override
    {
        CopyShippedAssets(folder.path());
        QFile::remove(folder.file(QStringLiteral("Data.mdb")));
        SampleData::Write(StageDir() + QStringLiteral("/Data_Empty.mdb"), folder.path(), 40);
        basUtilities::SetAppFolderForTests(folder.path());
        ProgramScreens::SetUp();
        ASSERT_TRUE(input.ready());
    }
    void TearDown() override
    {
        ui::setDefaultMessages(nullptr);
        ProgramScreens::TearDown();
    }

    // Shows a screen as navigation does and waits until the window manager has it on screen
    // with the activation.
    ui::Form *open(const char *name)
    {
        ui::Form *f = ui::ScreenManager::instance().show(QString::fromLatin1(name));
        EXPECT_NE(f, nullptr) << name;
        if (f) {
            settle(f);
            EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        }
        return f;
    }
    void settle(QWidget *w)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return x.managed(w) && x.viewable(w); }, 10000)) << qPrintable(w->objectName());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        // Where the program believes the window is, clicks are aimed: the window manager's
        // placing has reached it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return x.geometry(w).topLeft() == w->mapToGlobal(QPoint()); }, 5000));
    }
    // A click through the X server, waited for until the program has read it.
    void click(QWidget *w, QPoint at = QPoint(-1, -1))
    {
        input.click(w, at);
        ASSERT_TRUE(input.waitUntilRead(w));
    }
    void doubleClick(QWidget *w)
    {
        const QPoint at(w->width() / 2, w->height() / 2);
        input.click(w, at);
        ASSERT_TRUE(input.waitUntilRead(w));
        input.click(w, at);
        ASSERT_TRUE(input.waitUntilRead(w));
    }
    // A household chosen in the list, then State double-clicked.
    void doubleClickState(EnterAddresses *entry)
    {
        QListWidget *list = entry->list->lstHouseholds;
        if (!entry->household->txtState->isEnabled()) {
            ASSERT_GT(list->count(), 0);
            click(list->viewport(), list->visualItemRect(list->item(0)).center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return entry->household->txtState->isEnabled(); }, 5000));
        }
        doubleClick(entry->household->txtState);
    }
    bool above(QWidget *upper, QWidget *lower)
    {
        const int u = x.stackIndex(upper), l = x.stackIndex(lower);
        return u >= 0 && l >= 0 && u > l;
    }

    XServer x;
    realinput::Display input;
    ui::ScriptedMessages messages;
};

// A window opened from a screen stays above it when the user goes on working in the screen.
TEST_F(WindowKinds, DialogsStayInFrontOfTheScreenTheyWereOpenedFrom)
{
    auto &sm = ui::ScreenManager::instance();
    struct Case {
        const char *name;
        const char *screen;
        const char *opened; // the window the case opens
        std::function<void(ui::Form *)> open;
        std::function<QWidget *(ui::Form *)> clickOn; // a place of the screen that does nothing
    };
    const auto background = [](ui::Form *s) -> QWidget * { return s->findChild<QWidget *>(QStringLiteral("imgBackGround0")); };
    const Case cases[] = {
        {"the set-up wizard from Print Selected Envelopes", "PrintEnvelopes", "PrinterSetup",
         [this](ui::Form *s) {
             auto *p = static_cast<PrintEnvelopes *>(s);
             basUtilities::SetSystemDefault(db::Value(false), QStringLiteral("PrintWizardWasRun"));
             p->tabPrint->setCurrentIndex(1);
             ui::UseDialogBoxes();
             ui::setMessages(nullptr);
             // The question is answered as a user answers it: Yes clicked, once the box is up.
             QTimer answer;
             answer.setInterval(20);
             QObject::connect(&answer, &QTimer::timeout, [this, &answer] {
                 auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                 if (!box || !box->isVisible())
                     return;
                 answer.stop();
                 settle(box);
                 click(box->button(QMessageBox::Yes));
             });
             answer.start();
             ASSERT_TRUE(p->printList->imgPrintEnvelopes[1]->isVisible());
             click(p->printList->imgPrintEnvelopes[1]);
             ui::setDefaultMessages(nullptr);
             ui::setMessages(&messages);
         },
         background},
        {"the state list from a double-click on State", "EnterAddresses", "frmStates",
         [this](ui::Form *s) { doubleClickState(static_cast<EnterAddresses *>(s)); }, background},
        {"the help window from the help button", "EnterAddresses", "FormHelp",
         [this](ui::Form *s) { click(child<QAbstractButton>(s, "cmdSize(4)")); }, background},
        {"the printing notice", "PrintEnvelopes", "NowPrinting",
         [&sm](ui::Form *) { sm.show(QStringLiteral("NowPrinting")); }, background},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::Form *screen = open(c.screen);
        ASSERT_NE(screen, nullptr);
        c.open(screen);
        ui::Form *opened = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (opened = sm.find(QString::fromLatin1(c.opened))) != nullptr; }, 5000));
        settle(opened);
        ASSERT_TRUE(QTest::qWaitFor([&] { return above(opened, screen); }, 5000));

        QWidget *place = c.clickOn(screen);
        ASSERT_NE(place, nullptr);
        click(place, QPoint(place->width() / 3, place->height() - 12));
        // The screen took the click (it is usable) and the window stayed in front of it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == screen; }, 5000));
        QTest::qWait(0);
        EXPECT_TRUE(above(opened, screen)) << "stacked at " << x.stackIndex(opened) << " under the screen's "
                                           << x.stackIndex(screen);
        EXPECT_TRUE(x.viewable(opened));
        sm.unload(opened);
        sm.unload(screen);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The caption buttons' maximise fills the work area with the screen, its face in the middle
// at its designed size; restore brings back the designed size and place.
TEST_F(WindowKinds, MaximiseFillsTheWorkAreaAndRestoreBringsTheDesignBack)
{
    for (const char *name : {"EnterAddresses"}) {
        SCOPED_TRACE(name);
        ui::Form *screen = open(name);
        ASSERT_NE(screen, nullptr);
        const QRect designed = x.geometry(screen);
        auto *maximise = child<QAbstractButton>(screen, "cmdSize(2)");
        auto *restore = child<QAbstractButton>(screen, "cmdSize(1)");
        auto *close = child<QAbstractButton>(screen, "cmdSize(3)");
        ASSERT_TRUE(maximise && restore && close);
        const QPoint closeAt = close->mapTo(screen, QPoint());

        click(maximise);
        const QRect area = x.workArea();
        ASSERT_FALSE(area.isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return x.geometry(screen) == area; }, 5000))
            << "maximised to " << x.geometry(screen).width() << "x" << x.geometry(screen).height() << " at "
            << x.geometry(screen).x() << "," << x.geometry(screen).y();
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->size() == area.size(); }, 5000));
        EXPECT_TRUE(restore->isVisible());
        EXPECT_FALSE(maximise->isVisible());
        // The face stands whole in the middle, its controls where they were designed on it.
        const QPoint face((area.width() - designed.width()) / 2, (area.height() - designed.height()) / 2);
        EXPECT_EQ(close->mapTo(screen, QPoint()), closeAt + face);

        click(restore);
        EXPECT_TRUE(QTest::qWaitFor([&] { return x.geometry(screen) == designed; }, 5000))
            << "restored to " << x.geometry(screen).width() << "x" << x.geometry(screen).height() << " at "
            << x.geometry(screen).x() << "," << x.geometry(screen).y();
        EXPECT_EQ(close->mapTo(screen, QPoint()), closeAt);
        EXPECT_TRUE(maximise->isVisible());
        EXPECT_FALSE(restore->isVisible());
        screen->hide();
    }
}

// What a screen shows of each control it named: its place in what holds it, its face.
struct Shown {
    QPointer<QWidget> widget;
    QRect geometry;
    QRect inWindow;
    QFont font;
};
std::vector<Shown> namedControls(QWidget *screen)
{
    std::vector<Shown> shown;
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        QWidget *holder = w->parentWidget();
        // On the window, on a page of a tab control or in a frame.
        const bool placed = holder == screen || qobject_cast<QGroupBox *>(holder) ||
                            (holder->parentWidget() &&
                             holder->parentWidget()->objectName() == QLatin1String("qt_tabwidget_stackedwidget"));
        if (placed && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            shown.push_back({w, w->geometry(), QRect(w->mapTo(screen, QPoint(0, 0)), w->size()), w->font()});
    }
    return shown;
}
bool keepsItsDesign(const QWidget *w)
{
    const QString name = w->objectName();
    return w->window()->objectName() == QLatin1String("PrintEnvelopes") &&
           (name == QLatin1String("lblDisplayFont") || name.startsWith(QLatin1String("cmdSize(")));
}

// The print and reports screens rescale their controls, pictures and faces to the window's
// size, maximised by the window manager or by their own button, and stand exactly as
// designed when restored. The preview of the address and the caption buttons of the print
// screen keep their design; the preview stays centred on its place.
TEST_F(WindowKinds, ResizerScreensRescaleToTheWindowAndRestoreTheirDesign)
{
    for (const char *name : {"PrintEnvelopes", "PrintReports"}) {
        SCOPED_TRACE(name);
        ui::Form *screen = open(name);
        ASSERT_NE(screen, nullptr);
        auto *print = qobject_cast<PrintEnvelopes *>(screen);
        const QRect designedWindow = x.geometry(screen);
        QList<int> columns;
        int designedSlack = 0; // the columns' widths beyond the list's own
        const auto slackOf = [](QTreeView *view) {
            int sum = -view->width();
            for (int c = 0; c < view->header()->count(); ++c)
                sum += view->header()->isSectionHidden(c) ? 0 : view->header()->sectionSize(c);
            return sum;
        };
        if (print) {
            // The print list's columns, filled on its tab.
            print->tabPrint->setCurrentIndex(1);
            QHeaderView *header = print->printList->lstPrint->view()->header();
            for (int c = 0; c < header->count(); ++c)
                columns.append(header->sectionSize(c));
            designedSlack = slackOf(print->printList->lstPrint->view());
        }
        const std::vector<Shown> designed = namedControls(screen);
        ASSERT_GT(designed.size(), 20u);
        auto *maximise = child<QAbstractButton>(screen, "cmdSize(2)");
        auto *restore = child<QAbstractButton>(screen, "cmdSize(1)");
        ASSERT_TRUE(maximise && restore);
        const QRect area = x.workArea();
        ASSERT_FALSE(area.isEmpty());

        const auto checkScaled = [&](const char *how) {
            SCOPED_TRACE(how);
            ASSERT_TRUE(QTest::qWaitFor([&] { return x.geometry(screen) == area && screen->size() == area.size(); },
                                        5000))
                << "maximised to " << x.geometry(screen).width() << "x" << x.geometry(screen).height();
            EXPECT_TRUE(restore->isVisible());
            EXPECT_FALSE(maximise->isVisible());
            const double sx = double(area.width()) / designedWindow.width();
            const double sy = double(area.height()) / designedWindow.height();
            const double fs = std::min(sx, sy);
            for (const Shown &d : designed) {
                if (!d.widget)
                    continue;
                SCOPED_TRACE(qPrintable(d.widget->objectName()));
                if (keepsItsDesign(d.widget)) {
                    EXPECT_EQ(d.widget->size(), d.geometry.size());
                    EXPECT_EQ(d.widget->font().pointSizeF(), d.font.pointSizeF());
                    continue;
                }
                // In the window's proportions, on a page of tabs too (whose tab bar grows
                // with its face, not with the window's height).
                const QRect now(d.widget->mapTo(screen, QPoint(0, 0)), d.widget->size());
                EXPECT_NEAR(now.left(), d.inWindow.left() * sx, 1.0);
                EXPECT_NEAR(now.top(), d.inWindow.top() * sy, 1.0);
                EXPECT_NEAR(now.right() + 1, (d.inWindow.right() + 1) * sx, 1.0);
                EXPECT_NEAR(now.bottom() + 1, (d.inWindow.bottom() + 1) * sy, 1.0);
                EXPECT_NEAR(d.widget->font().pointSizeF(), d.font.pointSizeF() * fs, 0.01);
            }
            // The pictures fill what they fill at the design: the background the window.
            EXPECT_EQ(child<QWidget>(screen, "imgBackGround0")->geometry(), screen->rect());
            if (print) {
                // The caption buttons stay together in the top right corner: the help
                // button, nearest its edges, as far off them as the window's scale puts the
                // frame the background paints there, the others beside it as designed.
                const auto designedOf = [&designed](const QWidget *w) {
                    return std::find_if(designed.begin(), designed.end(),
                                        [w](const Shown &s) { return s.widget == w; });
                };
                auto *help = child<QWidget>(screen, "cmdSize(4)");
                const auto d = designedOf(help);
                ASSERT_NE(d, designed.end());
                EXPECT_EQ(screen->width() - (help->geometry().right() + 1),
                          std::lround((designedWindow.width() - (d->geometry.right() + 1)) * sx));
                EXPECT_EQ(help->y(), std::lround(d->geometry.y() * sy));
                for (const char *other : {"cmdSize(0)", "cmdSize(2)", "cmdSize(3)"}) {
                    auto *b = child<QWidget>(screen, other);
                    const auto o = designedOf(b);
                    ASSERT_NE(o, designed.end());
                    EXPECT_EQ(b->pos() - help->pos(), o->geometry.topLeft() - d->geometry.topLeft()) << other;
                }
                // The preview stands centred on its place.
                StyleTab *style = print->style;
                EXPECT_NEAR(style->lblDisplayFont->geometry().center().x(), style->boxPosition->x(), 1);
                EXPECT_NEAR(style->lblDisplayFont->geometry().center().y(), style->boxPosition->y(), 1);
                // The print list fits its columns to its new width: they fill it as at the design.
                QTreeView *view = print->printList->lstPrint->view();
                ASSERT_EQ(view->header()->count(), columns.size());
                EXPECT_EQ(slackOf(view), designedSlack);
            }
            // Nothing stands over anything else, on every page, and every text reads whole.
            auto *tabs = print ? print->tabPrint : nullptr;
            const int shownTab = tabs ? tabs->currentIndex() : 0;
            for (int page = 0; page < (tabs ? tabs->count() : 1); ++page) {
                if (tabs)
                    tabs->setCurrentIndex(page);
                const auto found = layoutcheck::Check(screen, QStringLiteral("page %1").arg(page), {QStringLiteral("cboCity")});
                EXPECT_TRUE(found.empty()) << layoutcheck::Describe(found).join(QLatin1Char('\n')).toStdString();
            }
            if (tabs)
                tabs->setCurrentIndex(shownTab);
        };
        const auto checkDesigned = [&](const char *how) {
            SCOPED_TRACE(how);
            ASSERT_TRUE(QTest::qWaitFor([&] { return x.geometry(screen).size() == designedWindow.size(); }, 5000))
                << "restored to " << x.geometry(screen).width() << "x" << x.geometry(screen).height();
            ASSERT_TRUE(QTest::qWaitFor([&] { return screen->size() == designedWindow.size(); }, 5000));
            EXPECT_TRUE(maximise->isVisible());
            EXPECT_FALSE(restore->isVisible());
            for (const Shown &d : designed) {
                if (!d.widget)
                    continue;
                SCOPED_TRACE(qPrintable(d.widget->objectName()));
                EXPECT_EQ(d.widget->geometry(), d.geometry);
                // Its size and face (a caption turns bold with the focus on its box).
                EXPECT_EQ(d.widget->font().pointSizeF(), d.font.pointSizeF());
                EXPECT_EQ(d.widget->font().family(), d.font.family());
            }
            if (print) {
                // The print list's columns as at the design, though it was filled again while
                // larger, once its tab shows it.
                print->tabPrint->setCurrentIndex(1);
                QHeaderView *header = print->printList->lstPrint->view()->header();
                ASSERT_EQ(header->count(), columns.size());
                for (int c = 0; c < header->count(); ++c)
                    EXPECT_EQ(header->sectionSize(c), columns[c]) << "column " << c;
            }
        };

        x.maximise(screen, true);
        checkScaled("maximised by the window manager");
        x.maximise(screen, false);
        checkDesigned("restored by the window manager");

        click(maximise);
        checkScaled("maximised by its button");
        if (print) {
            print->tabPrint->setCurrentIndex(0);
            // The next household while maximised: its position keeps the window's scale, the
            // preview its own face, centred on its place.
            StyleTab *style = print->style;
            const QFont preview = style->lblDisplayFont->font();
            ASSERT_TRUE(input.waitUntilOnTop(style->imgMove[1]));
            click(style->imgMove[1]);
            EXPECT_TRUE(QTest::qWaitFor([&] { return style->txtRecord->text().startsWith(QStringLiteral("2 of ")); }, 2000))
                << qPrintable(style->txtRecord->text());
            EXPECT_GT(style->txtRecord->font().pointSizeF(),
                      std::find_if(designed.begin(), designed.end(), [&](const Shown &s) {
                          return s.widget == style->txtRecord;
                      })->font.pointSizeF());
            EXPECT_EQ(style->lblDisplayFont->font(), preview);
            EXPECT_NEAR(style->lblDisplayFont->geometry().center().x(), style->boxPosition->x(), 1);
            click(style->imgMove[0]);
        }
        click(restore);
        checkDesigned("restored by its button");
        EXPECT_TRUE(QTest::qWaitFor([&] { return x.geometry(screen) == designedWindow; }, 5000));
        screen->hide();
    }
}

// The set-up wizard shown modally over the splash at the start is never lost by a minimise:
// the window manager offers none and refuses a pager's; minimised all the same, it comes back
// at a click on the splash, which it blocks.
TEST_F(WindowKinds, MinimisedWizardComesBackAtAClickOnTheSplash)
{
    Splash splash;
    splash.show();
    settle(&splash);
    splash.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
    auto &sm = ui::ScreenManager::instance();
    bool cameBack = false;
    // Once the wizard is up (its load runs first), from inside its modal showing.
    QTimer up;
    up.setInterval(20);
    QObject::connect(&up, &QTimer::timeout, [&] {
        ui::Form *wizard = sm.find(QStringLiteral("PrinterSetup"));
        if (!wizard || !wizard->isVisible())
            return;
        up.stop();
        const auto finish = [wizard] { wizard->hide(); }; // ends its modal showing
        settle(wizard);
        EXPECT_TRUE(above(wizard, &splash));
        EXPECT_FALSE(x.allows(xcb_window_t(wizard->winId()), "_NET_WM_ACTION_MINIMIZE"));
        // What the window manager's minimise, or a pager, asks: refused, the wizard stays.
        x.iconify(wizard);
        QTest::qWait(300);
        EXPECT_TRUE(x.viewable(wizard));
        EXPECT_FALSE(wizard->isMinimized());
        // Moved off the splash and minimised all the same (a window manager that does): a
        // click on the splash.
        wizard->move(0, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !x.geometry(wizard).intersects(x.geometry(&splash)); }, 5000))
            << "the wizard covers the splash";
        wizard->showMinimized();
        ASSERT_TRUE(wizard->isMinimized());
        click(&splash);
        cameBack = QTest::qWaitFor([&] { return x.viewable(wizard) && !wizard->isMinimized(); }, 5000);
        EXPECT_TRUE(cameBack) << "the wizard stayed minimised: viewable " << x.viewable(wizard) << " minimised " << wizard->isMinimized() << " visible " << wizard->isVisible() << " modal " << wizard->isModal();
        if (cameBack) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return above(wizard, &splash); }, 5000));
        }
        finish();
    });
    up.start();
    sm.show(QStringLiteral("PrinterSetup"), ui::ScreenManager::Mode::Modal);
    EXPECT_TRUE(cameBack);
    sm.unload(QStringLiteral("PrinterSetup"));
}

// The state list is never lost by a minimise: the window manager refuses what a pager asks,
// and a double-click on State keeps the one list in front of the entry screen.
TEST_F(WindowKinds, StateListIsNotLostByAMinimise)
{
    auto *entry = static_cast<EnterAddresses *>(open("EnterAddresses"));
    ASSERT_NE(entry, nullptr);
    doubleClickState(entry);
    auto &sm = ui::ScreenManager::instance();
    ui::Form *states = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (states = sm.find(QStringLiteral("frmStates"))) != nullptr; }, 5000));
    settle(states);

    EXPECT_FALSE(x.allows(xcb_window_t(states->winId()), "_NET_WM_ACTION_MINIMIZE"));
    x.iconify(states);
    QTest::qWait(300);
    EXPECT_TRUE(x.viewable(states)) << "the list was minimised";
    EXPECT_TRUE(x.viewable(entry)) << "the entry screen was minimised with its list";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(entry));
    doubleClickState(entry);
    EXPECT_TRUE(QTest::qWaitFor([&] { return x.viewable(states) && above(states, entry); }, 5000))
        << "viewable " << x.viewable(states) << ", stacked at " << x.stackIndex(states) << " over the entry screen's "
        << x.stackIndex(entry);
    EXPECT_EQ(sm.loadedNames().count(QStringLiteral("frmStates")), 1);
}

// A disabled box is drawn as one: a lighter ground and grey text than the same box enabled.
TEST_F(WindowKinds, DisabledBoxesLookDisabled)
{
    const auto groundOf = [](QWidget *w) {
        const QImage img = w->grab().toImage();
        return QColor(img.pixel(img.width() - 4, img.height() / 2));
    };
    struct Case {
        const char *name;
        const char *screen;
        std::function<QWidget *(ui::Form *)> box;
    };
    const Case cases[] = {
        {"the reply tab's answer box with no household chosen", "PrintEnvelopes",
         [](ui::Form *s) -> QWidget * {
             auto *p = static_cast<PrintEnvelopes *>(s);
             p->tabPrint->setCurrentIndex(2);
             return p->replies->txtWillAttend;
         }},
        {"the reply tab's notes with no household chosen", "PrintEnvelopes",
         [](ui::Form *s) -> QWidget * { return static_cast<PrintEnvelopes *>(s)->replies->txtMailListHouseholdNotes; }},
        {"the entry screen's household name at load", "EnterAddresses",
         [](ui::Form *s) -> QWidget * { return static_cast<EnterAddresses *>(s)->household->txtHouseholdName; }},
        {"the entry screen's city at load", "EnterAddresses",
         [](ui::Form *s) -> QWidget * { return static_cast<EnterAddresses *>(s)->household->cboCity; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::Form *screen = open(c.screen);
        ASSERT_NE(screen, nullptr);
        QWidget *box = c.box(screen);
        ASSERT_TRUE(box && box->isVisible());
        ASSERT_FALSE(box->isEnabled());
        const QColor disabled = groundOf(box);
        box->setEnabled(true);
        const QColor enabled = groundOf(box);
        box->setEnabled(false);
        EXPECT_NE(disabled.rgb(), enabled.rgb()) << "drawn alike: " << qPrintable(enabled.name());
        EXPECT_GE(disabled.lightness(), enabled.lightness());
        const QPalette p = box->palette();
        EXPECT_NE(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text));
        screen->hide();
    }
}

// The rings the look-up screen's background draws at its upper right lie wholly behind its
// dark panel: beside the panel's right edge only the background's light ground shows.
TEST_F(WindowKinds, LookUpScreensRingsStayBehindItsPanel)
{
    auto *screen = static_cast<CityMaint *>(open("CityMaint"));
    ASSERT_NE(screen, nullptr);
    const QImage shown = screen->grab().toImage();
    const QRect panel = screen->HouseHoldBack->geometry();
    int marks = 0;
    for (int x = panel.right() + 1; x <= panel.right() + 6; ++x)
        for (int y = panel.top(); y < panel.top() + panel.height() / 2; ++y)
            marks += QColor(shown.pixel(x, y)).lightness() < 180;
    EXPECT_EQ(marks, 0) << "pixels of an ornament beside the panel's right edge";
    screen->hide();
}

// What a notice shows: no caret on the printing notice; the print-out window's first frame
// with its first status and an empty bar.
TEST_F(WindowKinds, NoticesShowNoCaretAndTheirFirstStatus)
{
    auto &sm = ui::ScreenManager::instance();
    open("PrintEnvelopes");
    ui::Form *notice = sm.show(QStringLiteral("NowPrinting"));
    ASSERT_NE(notice, nullptr);
    settle(notice);
    ASSERT_TRUE(QTest::qWaitForWindowActive(notice));
    QWidget *focus = QApplication::focusWidget();
    const bool typing = (qobject_cast<QLineEdit *>(focus) && !static_cast<QLineEdit *>(focus)->isReadOnly()) ||
                        (qobject_cast<QTextEdit *>(focus) && !static_cast<QTextEdit *>(focus)->isReadOnly()) ||
                        qobject_cast<QPlainTextEdit *>(focus);
    EXPECT_FALSE(typing && focus->window() == notice) << "a caret stands in " << (focus ? qPrintable(focus->objectName()) : "");
    sm.unload(notice);

    // The first frame of a return-address run's window, painted before its run starts.
    frmPrintOut out;
    out.chkReturnOnly->setChecked(true);
    QString firstStatus;
    bool firstBarBusy = true;
    int firstBarValue = -1;
    struct FirstPaint : QObject {
        std::function<void()> onPaint;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && onPaint)
                std::exchange(onPaint, nullptr)();
            return false;
        }
    } watch;
    watch.onPaint = [&] {
        firstStatus = out.lblStatus->text();
        firstBarBusy = out.ProgressBar1->maximum() == out.ProgressBar1->minimum();
        firstBarValue = out.ProgressBar1->value() - out.ProgressBar1->minimum();
    };
    out.ProgressBar1->installEventFilter(&watch);
    out.show();
    settle(&out);
    EXPECT_EQ(firstStatus, QStringLiteral("Setting up envelopes..."));
    EXPECT_FALSE(firstBarBusy) << "a busy bar's stripes";
    EXPECT_EQ(firstBarValue, 0);
    // A run without envelopes to count keeps the bar empty.
    out.setProgressMaximum(0);
    EXPECT_GT(out.ProgressBar1->maximum(), out.ProgressBar1->minimum());
    EXPECT_EQ(out.ProgressBar1->value(), out.ProgressBar1->minimum());
}

} // namespace
