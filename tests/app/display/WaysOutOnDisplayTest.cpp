// Every way out of a screen, taken by a hand through the X server under a window manager,
// with something typed and not yet left: the navigation pictures, the close box, Alt+F4, a
// picture that opens another screen. What was typed is kept (or asked about) by the screen's
// own rules, read back from the data file; a refused value keeps the screen with its message.
#include "AddressData.h"
#include "guests/EnterAddresses.h"
#include "guests/HouseholdListPanel.h"
#include "guests/HouseholdPanel.h"
#include "guests/MailLists.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "printscreen/PrintEnvelopes.h"
#include "printscreen/RepliesTab.h"
#include "printscreen/StyleTab.h"
#include "shell/NavigationBar.h"
#include "shell/basNavigation.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/RealHand.h"
#include "support/Patience.h"
#include "ScreensOnDisplay.h"
#include "support/Keysyms.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

using namespace AddressData;

namespace
{

class WaysOutOnDisplay : public ScreensOnDisplay
{
protected:
    void SetUp() override
    {
        ScreensOnDisplay::SetUp();
        if (HasFatalFailure())
            return;
        FastWrites();
        basGlobal::ListsChangedFlag = QStringLiteral("OK");
        basGlobal::PreviewHouseholds = db::Recordset();
        list = AddList(QStringLiteral("AAA Guests"));
        AddList(QStringLiteral("Wedding Shower"));
        household = AddHousehold({QStringLiteral("1 Main St"), {}, QStringLiteral("Springfield"), QStringLiteral("IL"),
                                  QStringLiteral("62701"), {}});
        SetHouseholdColumn(household, QStringLiteral("HouseHoldName"), QStringLiteral("Smith"));
        PutOnList(list, household, {AddMember(household, "Mr.", "Carl", "Carl", QStringLiteral("Smith"), "M", Head)});
    }
    void TearDown() override
    {
        ScreensOnDisplay::TearDown();
        basGlobal::PreviewHouseholds = db::Recordset();
    }

    // A box's text replaced by typing: a click into it, Ctrl+A, the keys.
    void retype(QWidget *box, const QString &text)
    {
        hand.press(box);
        hand.key(box, 'a', {kCtrl});
        hand.type(box, text);
    }
    static QWidget *picture(ui::Form *screen, int index)
    {
        return screen->findChild<QWidget *>(basNavigation::ControlName("picButton", index));
    }
    static bool shown(const char *name)
    {
        ui::Form *f = ui::ScreenManager::instance().find(QString::fromLatin1(name));
        return f && f->isVisible();
    }
    QStringList texts() const
    {
        QStringList t;
        for (const auto &m : msgs.shown)
            t << m.text;
        return t;
    }
    db::Value stored(const QString &sql, const db::Params &params = {})
    {
        basUtilities::OpenDataDb();
        return basGlobal::DataDb->queryValue(sql, params);
    }
    // Into a list chooser by a click: its list opens, and Escape closes it again.
    void enterChooser(QComboBox *box)
    {
        hand.press(box);
        ASSERT_TRUE(patience::waitFor([box] { return box->view()->isVisible(); }));
        ASSERT_TRUE(patience::exposed(box->view()->window()));
        hand.key(box->view(), kEscape);
        ASSERT_TRUE(patience::waitFor([box] { return !box->view()->isVisible(); }));
    }
    // The window manager hands its close on once it has seen the keys.
    void closeByWindowManager(ui::Form *screen, const std::function<bool()> &done)
    {
        hand.keyToWindowManager(screen, kF4, {kAlt});
        EXPECT_TRUE(patience::waitFor([&] { return done() || !msgs.shown.empty(); }));
    }

    ui::ScriptedMessages msgs;
    realinput::Hand hand{display};
    std::int32_t list = 0;
    std::int32_t household = 0;
};

// The manager's list record has its own Save and Cancel: an edit not saved is asked about at
// every way out, and the answer is kept to: Cancel stays with the typing, No drops it, Yes
// stores it.
TEST_F(WaysOutOnDisplay, TheManagerAsksAboutAListEditedAndNotSavedWheneverItIsLeft)
{
    struct Way {
        const char *name;
        std::function<void(MailLists *)> leave;
    };
    const Way ways[] = {
        {"a navigation picture", [this](MailLists *m) { hand.press(picture(m, 0)); }},
        {"the main menu's picture", [this](MailLists *m) { hand.press(picture(m, 4)); }},
        {"Alt+F4", [this](MailLists *m) { closeByWindowManager(m, [] { return !shown("MailLists"); }); }},
    };
    auto owner = [this] {
        return stored(QStringLiteral("SELECT ifnull(MailListOwner, '') FROM tblMailList WHERE MailListID = ?"), {list})
            .toString();
    };
    const QString question = QStringLiteral(
        "The changes to the mail list \"AAA Guests\" are not saved.\r\n\r\nSave them before leaving this "
        "screen?\r\nYes saves them, No discards them, Cancel stays here.");
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        struct Answer {
            ui::Answer answer;
            const char *typed;
            bool stays;
            const char *kept; // stored afterwards
        };
        const Answer answers[] = {{ui::Answer::Cancel, "Kim", true, ""},
                                  {ui::Answer::No, "Lee", false, ""},
                                  {ui::Answer::Yes, "Kim and Lee", false, "Kim and Lee"}};
        for (const Answer &a : answers) {
            SCOPED_TRACE(a.typed);
            SetListColumn(list, QStringLiteral("MailListOwner"), QString());
            auto *m = showActive<MailLists>("MailLists");
            ASSERT_TRUE(m);
            const int row = m->cboMailLists->findData(list);
            ASSERT_GE(row, 0);
            m->cboMailLists->setCurrentIndex(row);
            m->cboMaillists_Click();
            retype(m->txtOwner, QString::fromLatin1(a.typed));
            msgs.shown.clear();
            msgs.answer(a.answer);
            way.leave(m);
            ASSERT_EQ(texts(), QStringList{question});
            EXPECT_EQ(msgs.shown[0].title, QStringLiteral("Unsaved Mail List"));
            EXPECT_EQ(msgs.shown[0].buttons, ui::Buttons::YesNoCancel);
            EXPECT_EQ(shown("MailLists"), a.stays);
            EXPECT_EQ(owner(), QString::fromLatin1(a.kept));
            EXPECT_EQ(m->txtOwner->text(), QString::fromLatin1(a.stays ? a.typed : a.kept));
            if (a.stays)
                EXPECT_TRUE(patience::active(m)) << "in front";
            // Left with nothing typed since: no question.
            if (!a.stays) {
                msgs.shown.clear();
                showActive<MailLists>("MailLists");
                hand.press(picture(m, 4));
                EXPECT_TRUE(msgs.shown.empty()) << texts().join(QLatin1Char('|')).toStdString();
            }
        }
    }

    // A new list typed and not saved: saved by Yes under its name; one its checks refuse keeps
    // the screen, with their message, and writes nothing.
    auto *m = showActive<MailLists>("MailLists");
    ASSERT_TRUE(m);
    hand.press(m->imgSave[2]);
    hand.type(m, QStringLiteral("Rehearsal Dinner"));
    msgs.shown.clear();
    msgs.answer(ui::Answer::Yes);
    hand.press(picture(m, 4));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_TRUE(msgs.shown[0].text.startsWith(QStringLiteral("The new mail list \"Rehearsal Dinner\" is not saved.")));
    EXPECT_FALSE(shown("MailLists"));
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM tblMailList WHERE MailListName = 'Rehearsal Dinner'")).toInt(), 1);

    hideAllBut("MailLists");
    m = showActive<MailLists>("MailLists");
    hand.press(m->imgSave[2]);
    hand.press(m->txtOwner);
    hand.type(m, QStringLiteral("Kim"));
    msgs.shown.clear();
    msgs.answer(ui::Answer::Yes);
    const int lists = stored(QStringLiteral("SELECT count(*) FROM tblMailList")).toInt();
    hand.press(picture(m, 0));
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("The new mail list is not saved.\r\n\r\nSave it before leaving this "
                                                 "screen?\r\nYes saves it, No discards it, Cancel stays here."));
    EXPECT_EQ(msgs.shown[1].title, QStringLiteral("List name needed"));
    EXPECT_TRUE(shown("MailLists"));
    EXPECT_FALSE(shown("EnterAddresses"));
    EXPECT_EQ(m->txtOwner->text(), QStringLiteral("Kim"));
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM tblMailList")).toInt(), lists);
}

// The print screen saves every change at once: a width typed and left by any way out is
// stored; one that is no number is refused aloud by every way out, and the screen stays.
TEST_F(WaysOutOnDisplay, ThePrintScreensWidthIsSavedOrRefusedByEveryWayOut)
{
    struct Way {
        const char *name;
        std::function<void(PrintEnvelopes *)> leave;
        const char *goesTo; // the screen shown when the width is kept
    };
    const Way ways[] = {
        {"a navigation picture", [this](PrintEnvelopes *p) { hand.press(picture(p, 0)); }, "EnterAddresses"},
        {"the close box",
         [this](PrintEnvelopes *p) { hand.press(p->findChild<QPushButton *>(QStringLiteral("cmdSize(3)"))); },
         "Menu"},
        {"Alt+F4",
         [this](PrintEnvelopes *p) { closeByWindowManager(p, [] { return !shown("PrintEnvelopes"); }); }, "Menu"},
        {"the nudge picture", [this](PrintEnvelopes *p) { hand.press(p->style->imgMove[2]); }, "Nudge"},
    };
    auto width = [this] {
        return stored(QStringLiteral("SELECT OutsideWidth FROM tblMailList WHERE MailListID = ?"), {list}).toDouble();
    };
    double kept = width();
    int typed = 0;
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        hideAllBut("PrintEnvelopes");
        auto *p = showActive<PrintEnvelopes>("PrintEnvelopes");
        ASSERT_TRUE(p);
        ASSERT_EQ(p->CurrentList(), list);

        msgs.shown.clear();
        retype(p->style->txtWidth, QStringLiteral("9,5"));
        way.leave(p);
        ASSERT_EQ(texts(), QStringList{QStringLiteral(
                               "\"9,5\" is not a number. Type the envelope width in inches with a decimal point, "
                               "as in 9.5.")});
        EXPECT_TRUE(shown("PrintEnvelopes"));
        EXPECT_FALSE(shown(way.goesTo));
        EXPECT_EQ(p->focusWidget(), p->style->txtWidth);
        EXPECT_DOUBLE_EQ(p->style->txtWidth->text().toDouble(), kept);
        EXPECT_DOUBLE_EQ(width(), kept);

        msgs.shown.clear();
        const QString next = QStringLiteral("9.%1").arg(++typed);
        retype(p->style->txtWidth, next);
        way.leave(p);
        EXPECT_TRUE(msgs.shown.empty()) << texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(patience::waitFor([] { return !shown("PrintEnvelopes"); }));
        EXPECT_TRUE(shown(way.goesTo));
        kept = next.toDouble();
        EXPECT_DOUBLE_EQ(width(), kept);
        if (ui::Form *nudge = ui::ScreenManager::instance().find(QStringLiteral("Nudge")))
            ui::ScreenManager::instance().unload(nudge);
    }
}

// A household edit pending on the entry screen when the print screen is opened from its
// navigation bar is saved first, as at its close: the print screen's preview shows it. A
// phone its check refuses keeps the entry screen with the message.
TEST_F(WaysOutOnDisplay, TheEntryScreenSavesItsEditBeforeThePrintScreenShowsIt)
{
    auto &sm = ui::ScreenManager::instance();
    // Loaded hidden beforehand, as at the start.
    ASSERT_TRUE(sm.load(QStringLiteral("PrintEnvelopes")));
    auto *e = showActive<EnterAddresses>("EnterAddresses");
    ASSERT_TRUE(e);
    QListWidget *households = e->list->lstHouseholds;
    const auto found = households->findItems(QStringLiteral("Smith"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    hand.press(households->viewport(), households->visualItemRect(found.first()).center());
    retype(e->household->txtAddress, QStringLiteral("9 Elm Road"));
    hand.press(picture(e, 2));
    auto *p = dynamic_cast<PrintEnvelopes *>(sm.find(QStringLiteral("PrintEnvelopes")));
    ASSERT_TRUE(p);
    EXPECT_TRUE(patience::waitFor([p] { return p->isVisible(); }));
    EXPECT_TRUE(msgs.shown.empty()) << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(QStringLiteral("SELECT HomeStreetAddress FROM tblHouseHold WHERE HouseHoldID = ?"), {household})
                  .toString(),
              QStringLiteral("9 Elm Road"));
    EXPECT_TRUE(p->style->lblDisplayFont->text().contains(QStringLiteral("9 Elm Road")))
        << p->style->lblDisplayFont->text().toStdString();

    // Back, a phone typed in part: refused, and the print screen is not shown.
    hideAllBut("EnterAddresses");
    e = showActive<EnterAddresses>("EnterAddresses");
    EXPECT_FALSE(p->isVisible());
    hand.press(e->household->txtPhone, QPoint(4, e->household->txtPhone->height() / 2));
    hand.type(e, QStringLiteral("217"));
    hand.press(picture(e, 2));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("You must enter all 10 digits of the phone number or leave it empty")});
    EXPECT_TRUE(e->isVisible());
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(e->focusWidget(), e->household->txtPhone);
}

// On the reply tab with no household chosen, keys typed after a click on the disabled notes
// box change nothing, wherever the focus was: the list chooser changes only while the user
// is in it.
TEST_F(WaysOutOnDisplay, KeysMeantForTheDisabledNotesBoxChangeNothing)
{
    auto *p = showActive<PrintEnvelopes>("PrintEnvelopes");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->cboMaillists->currentText(), QStringLiteral("AAA Guests"));
    QTabBar *tabs = p->tabPrint->tabBar();
    struct From {
        const char *name;
        QWidget *box; // where the user was before the tab
    };
    const From froms[] = {{"the width box", p->style->txtWidth}, {"the list chooser", p->cboMaillists}};
    for (const From &from : froms) {
        SCOPED_TRACE(from.name);
        hand.press(tabs, tabs->tabRect(0).center());
        if (from.box == p->cboMaillists)
            enterChooser(p->cboMaillists);
        else
            hand.press(from.box);
        ASSERT_TRUE(from.box->hasFocus());
        hand.press(tabs, tabs->tabRect(2).center());
        ASSERT_EQ(p->tabPrint->currentIndex(), 2);
        ASSERT_FALSE(p->replies->txtMailListHouseholdNotes->isEnabled());
        hand.press(p->replies->txtMailListHouseholdNotes);
        hand.type(p, QStringLiteral("Sorry"));
        EXPECT_EQ(p->cboMaillists->currentText(), QStringLiteral("AAA Guests"));
        EXPECT_EQ(p->CurrentList(), list);
        EXPECT_EQ(p->replies->txtMailListHouseholdNotes->toPlainText(), QString());
        EXPECT_FALSE(p->replies->txtMailListHouseholdNotes->isEnabled()) << "no household was chosen either";
        EXPECT_EQ(p->replies->lblHowMany->text(), QString());
        EXPECT_FALSE(p->style->txtWidth->text().contains(QLatin1Char('S')));
        EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM tblMailListHouseHold WHERE "
                                        "ifnull(MailListHouseHoldNotes, '') <> ''"))
                      .toInt(),
                  0);
    }
    // In the chooser, a letter chooses the list it begins.
    enterChooser(p->cboMaillists);
    hand.type(p, QStringLiteral("W"));
    EXPECT_EQ(p->cboMaillists->currentText(), QStringLiteral("Wedding Shower"));
}

} // namespace
