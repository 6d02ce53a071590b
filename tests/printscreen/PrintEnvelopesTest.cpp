#include "AddressData.h"
#include "SampleData.h"

#include "address/frmModifyAddress.h"
#include "platform/docengine/Output.h"
#include "platform/docengine/RecordingEngine.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingBackend.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/TextLines.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "printscreen/PrintEnvelopes.h"
#include "printscreen/PrintListTab.h"
#include "printscreen/RepliesTab.h"
#include "printscreen/ReplyCardsTab.h"
#include "printscreen/ReturnAddressTab.h"
#include "printscreen/basReplies.h"
#include "printscreen/StyleTab.h"
#include "printscreen/PrintScreenScreens.h"
#include "printout/Nudge.h"
#include "printout/PrintOutScreens.h"
#include "shell/NavigationBar.h"
#include "shell/TipsBox.h"
#include "shell/basNavigation.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QHeaderView>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace AddressData;
using basEnvelopeSettings::Choice;
using db::Value;
namespace es = basEnvelopeSettings;

namespace
{

// A stand-in for the main menu, so the close button has somewhere to go.
class MenuStandIn : public ui::Form
{
public:
    MenuStandIn() : ui::Form(QStringLiteral("Menu")) { setDesignSize(3000, 2000); }
};

// A stand-in for the nudge screen: its options record the clicks they get, in order.
class NudgeStandIn : public ui::Form
{
public:
    NudgeStandIn() : ui::Form(QStringLiteral("Nudge"))
    {
        setDesignSize(3000, 2000);
        for (int i = 0; i < 5; ++i)
            add(basNavigation::ControlName("OptEnvelopeType", i));
        for (int i = 0; i < 2; ++i)
            add(basNavigation::ControlName("optAddressType", i));
    }
    QStringList clicks;

private:
    void add(const QString &name)
    {
        auto *o = new QRadioButton(name, this);
        o->setObjectName(name);
        connect(o, &QRadioButton::clicked, this, [this, name] { clicks << name; });
    }
};

class PrintScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::make_unique<TempAppFolder>();
        FastWrites();
        // The pictures of the screen's own buttons; a missing one is logged.
        for (const char *stem : {"btnPrevious", "btnNext", "btnNudge", "btnModifyThisAddress", "btnChangeFont"})
            for (const char *end : {".gif", "_Over.gif"}) {
                const QString name = QString::fromLatin1(stem) + QLatin1String(end);
                QFile::copy(StageDir() + QLatin1Char('/') + name, folder->file(name));
            }
        msgs = std::make_unique<ui::ScriptedMessages>();
        fonts = std::make_unique<ui::ScriptedFontDialogs>();
        basGlobal::ListsChangedFlag = QStringLiteral("OK");
        basGlobal::PreviewHouseholds = db::Recordset();
        basGlobal::EnterForeColor = QStringLiteral("255");
        basGlobal::EnterBackColor = QStringLiteral("&HFFFF00");
        basGlobal::ExitForeColor = QStringLiteral("0");
        basGlobal::ExitBackColor = QStringLiteral("&HFFFFFF");
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler([] {});
        printscreen::RegisterScreens(sm);
        sm.registerScreen(QStringLiteral("Menu"), [] { return new MenuStandIn; });
        sm.registerScreen(QStringLiteral("Nudge"), [] { return new NudgeStandIn; });

        alpha = AddList(QStringLiteral("Alpha"));
        beta = AddList(QStringLiteral("Beta"));
        empty = AddList(QStringLiteral("Empty"));
        // Alpha: three households, named out of key order; Beta: one.
        const char *names[] = {"Young, Ann", "Brown, Bob & Sue", "Adams, Carl"};
        for (const char *n : names) {
            const auto h = AddHousehold({"1 Main St", "", "Springfield", "IL", "62701", ""});
            SetHouseholdColumn(h, QStringLiteral("HouseHoldName"), QString::fromUtf8(n));
            const QString last = QString::fromUtf8(n).section(QLatin1Char(','), 0, 0);
            PutOnList(alpha, h, {AddMember(h, "Mr.", "Carl", "Carl", last, "M", Head),
                                 AddMember(h, "Master", "Tim", "Tim", last, "M", Son)});
            alphaHouseholds.push_back(h);
        }
        betaHousehold = AddHousehold({"2 Oak Ave", "", "Dover", "DE", "19901", ""});
        SetHouseholdColumn(betaHousehold, QStringLiteral("HouseHoldName"), QStringLiteral("Baker, Dan"));
        PutOnList(beta, betaHousehold, {AddMember(betaHousehold, "Dr.", "Dan", "Dan", "Baker", "M", Head)});
    }

    void TearDown() override
    {
        ui::ScreenManager::instance().resetForTests();
        basGlobal::PreviewHouseholds = db::Recordset();
    }

    PrintEnvelopes *open()
    {
        auto *f = static_cast<PrintEnvelopes *>(ui::ScreenManager::instance().show(QStringLiteral("PrintEnvelopes")));
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }

    // Chooses a row of a choice list as the user does: from its open list.
    static void choose(ui::DropDown *box, int row)
    {
        box->comboBox()->showPopup();
        QTreeView *view = box->listView();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
    }

    static void chooseList(PrintEnvelopes *f, const QString &name)
    {
        const int row = f->cboMaillists->findText(name);
        ASSERT_GE(row, 0);
        f->cboMaillists->setCurrentIndex(row);
        Q_EMIT f->cboMaillists->activated(row);
    }

    static void showTab(PrintEnvelopes *f, int tab)
    {
        QTabBar *bar = f->tabPrint->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(f->tabPrint->currentIndex(), tab);
    }

    // Key presses for a text: Return for a line break, letters outside ASCII as the text of
    // a key event, as a keyboard layout sends them.
    static void typeText(QWidget *w, const QString &text)
    {
        for (QChar c : text) {
            if (c == QLatin1Char('\r'))
                continue;
            if (c == QLatin1Char('\n')) {
                QTest::keyClick(w, Qt::Key_Return);
            } else if (c.unicode() < 128) {
                QTest::keyClicks(w, QString(c));
            } else {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(w, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(w, &release);
            }
        }
    }

    // Types into a box as the user does and leaves it with Tab.
    static void typeAndLeave(QWidget *box, const QString &text)
    {
        box->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(box)) {
            line->selectAll();
            if (text.isEmpty())
                QTest::keyClick(line, Qt::Key_Delete);
            typeText(line, text);
        } else if (auto *edit = qobject_cast<QTextEdit *>(box)) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            typeText(edit, text);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    Value list(const QString &column, std::int32_t id)
    {
        return basGlobal::DataDb->queryValue(QStringLiteral("SELECT ") + column +
                                                 QStringLiteral(" FROM tblMailList WHERE MailListID = ?"),
                                             {id});
    }

    Value systemDefault(const QString &column)
    {
        return basGlobal::DataDb->queryValue(QStringLiteral("SELECT ") + column +
                                             QStringLiteral(" FROM SystemDefaults WHERE DefaultID = 1"));
    }

    long long errors(const QString &routine = QString())
    {
        return basGlobal::DataDb
            ->queryValue(routine.isEmpty() ? QStringLiteral("SELECT count(*) FROM tblErrorLog")
                                           : QStringLiteral("SELECT count(*) FROM tblErrorLog WHERE Routine = '") +
                                                 routine + QStringLiteral("'"))
            .toInt();
    }

    std::unique_ptr<TempAppFolder> folder;
    std::unique_ptr<ui::ScriptedMessages> msgs;
    std::unique_ptr<ui::ScriptedFontDialogs> fonts;
    std::int32_t alpha = 0, beta = 0, empty = 0, betaHousehold = 0;
    std::vector<std::int32_t> alphaHouseholds;
};

TEST_F(PrintScreen, LoadChoosesTheFirstListByNameOnTheFirstTab)
{
    basGlobal::ListsChangedFlag = QStringLiteral("Changed");
    PrintEnvelopes *f = open();
    ASSERT_EQ(f->cboMaillists->count(), 4);
    EXPECT_EQ(f->cboMaillists->itemText(0), QStringLiteral("Alpha"));
    EXPECT_EQ(f->cboMaillists->itemText(3), QStringLiteral("Sample List"));
    EXPECT_EQ(f->txtMailListID->text(), QString::number(alpha));
    EXPECT_EQ(basGlobal::CurrentMailListID, alpha);
    EXPECT_EQ(basGlobal::CurrentEnvelopeType, QStringLiteral("Outside"));
    EXPECT_EQ(f->windowTitle(), basGlobal::AppTitle + QStringLiteral(" - Print Envelopes"));
    EXPECT_EQ(basGlobal::ListsChangedFlag, QStringLiteral("OK"));
    EXPECT_EQ(f->tabPrint->currentIndex(), 0);
    EXPECT_EQ(f->style->txtRecord->text(), QStringLiteral("1 of 3"));
    EXPECT_EQ(f->cbo[es::AddressStyle]->Text(), QStringLiteral("Formal"));
    EXPECT_EQ(f->cbo[es::ReturnAddress]->Text(), QStringLiteral("Return on Front"));
    EXPECT_EQ(f->style->txtWidth->text(), QStringLiteral("8.75"));
    EXPECT_EQ(f->style->txtHeight->text(), QStringLiteral("5.75"));
    EXPECT_EQ(f->replyCards->txtRSVPWidth->text(), QStringLiteral("5.125"));
    EXPECT_EQ(f->printList->txtMaxEnvelopes->text(), systemDefault(QStringLiteral("MaxEnvelopes")).toString());
    EXPECT_EQ(f->returnAddress->txtMaxEnvelopes2->text(), f->printList->txtMaxEnvelopes->text());
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("0"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(PrintScreen, ChoosingListsAndTypesShowsEachOnesOwnSettings)
{
    SetListColumn(alpha, QStringLiteral("ysnOutsideIncludeGuest"), true);
    SetListColumn(beta, QStringLiteral("ysnOutsideIncludeGuest"), Value::null());
    SetListColumn(beta, QStringLiteral("OutsideWidth"), 9.5);
    SetListColumn(beta, QStringLiteral("InsideAddressStyle"), 3);
    PrintEnvelopes *f = open();
    EXPECT_EQ(f->cbo[es::Guests]->Text(), QStringLiteral("Invite a Guest"));

    chooseList(f, QStringLiteral("Beta"));
    EXPECT_EQ(f->txtMailListID->text(), QString::number(beta));
    EXPECT_EQ(f->cbo[es::Guests]->ListIndex(), -1) << "a missing value shows no row, not Alpha's";
    EXPECT_EQ(f->style->txtWidth->text(), QStringLiteral("9.5"));
    EXPECT_EQ(f->style->txtRecord->text(), QStringLiteral("1 of 1"));

    struct TypeCase {
        int option;
        const char *type;
        const char *width;
        const char *style;
    };
    const TypeCase types[] = {{1, "Inside", "8.5", "Informal"},
                              {2, "ThankYou", "5.75", "Informal"},
                              {3, "Standard", "9.5", "Informal"},
                              {0, "Outside", "9.5", "Formal"}};
    for (const TypeCase &t : types) {
        SCOPED_TRACE(t.type);
        QTest::mouseClick(f->OptEnvelopeType[t.option], Qt::LeftButton);
        EXPECT_EQ(f->GetEnvelopeType(), QString::fromLatin1(t.type));
        EXPECT_EQ(basGlobal::CurrentEnvelopeType, QString::fromLatin1(t.type));
        EXPECT_EQ(f->style->txtWidth->text(), QString::fromLatin1(t.width));
        EXPECT_EQ(f->cbo[es::AddressStyle]->Text(), QString::fromLatin1(t.style));
        EXPECT_EQ(f->txtMailListID->text(), QString::number(beta));
    }
    EXPECT_EQ(f->OptEnvelopeType[2]->text(), QStringLiteral("Thank You"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(PrintScreen, ChoosingARowSavesTheWholeTypeAndReloads)
{
    PrintEnvelopes *f = open();
    QTest::mouseClick(f->OptEnvelopeType[1], Qt::LeftButton); // Inside
    f->style->txtWidth->setText(QStringLiteral("7.25"));                  // shown, not yet left
    choose(f->cbo[es::Children], 2);
    EXPECT_TRUE(list(QStringLiteral("ysnInsideIncludeKids"), alpha).toBool());
    EXPECT_TRUE(list(QStringLiteral("ysnInsideKidsOnSameLine"), alpha).toBool());
    EXPECT_DOUBLE_EQ(list(QStringLiteral("InsideWidth"), alpha).toDouble(), 7.25);
    EXPECT_EQ(f->cbo[es::Children]->Text(), QStringLiteral("On Same Line"));
    EXPECT_TRUE(f->style->displayCaption().contains(QStringLiteral(" && Tim"))) << f->style->displayCaption().toStdString();
    EXPECT_TRUE(f->style->lblDisplayFont->text().contains(QStringLiteral(" & Tim")));
    EXPECT_FALSE(f->style->lblDisplayFont->text().contains(QStringLiteral("&&")));

    // Return on the front also left-justifies the return address, in the same update.
    showTab(f, 4);
    choose(f->cbo[es::JustifiedReturn], 0);
    EXPECT_TRUE(list(QStringLiteral("ysnInsideCenterJustifiedReturn"), alpha).toBool());
    EXPECT_EQ(f->returnAddress->txtSetReturnAddress->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    showTab(f, 0);
    choose(f->cbo[es::ReturnAddress], 0);
    EXPECT_TRUE(list(QStringLiteral("ysnInsideIncludeReturnAddress"), alpha).toBool());
    EXPECT_FALSE(list(QStringLiteral("ysnInsideCenterJustifiedReturn"), alpha).toBool());
    EXPECT_EQ(f->cbo[es::JustifiedReturn]->Text(), QStringLiteral("Left Justify"));
    // Not on the front leaves the justification as it is.
    showTab(f, 4);
    choose(f->cbo[es::JustifiedReturn], 0);
    showTab(f, 0);
    choose(f->cbo[es::ReturnAddress], 1);
    EXPECT_TRUE(list(QStringLiteral("ysnInsideCenterJustifiedReturn"), alpha).toBool());

    // Leaving a list without a chosen row saves its default row.
    SetListColumn(alpha, QStringLiteral("InsideAddressStyle"), 0);
    QTest::mouseClick(f->OptEnvelopeType[1], Qt::LeftButton);
    ASSERT_EQ(f->cbo[es::AddressStyle]->ListIndex(), -1);
    f->cbo[es::AddressStyle]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(list(QStringLiteral("InsideAddressStyle"), alpha).toInt(), 1);
    EXPECT_EQ(f->cbo[es::AddressStyle]->Text(), QStringLiteral("Formal"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(PrintScreen, SizeBoxesSaveWhenLeftAndASizeThatIsNoNumberIsRefusedAloud)
{
    PrintEnvelopes *f = open();
    // Told, nothing of the save stored (not the children either), the stored size shown again.
    f->cbo[es::Children]->setListIndex(2);
    struct Wrong {
        QLineEdit *box;
        const char *typed;
        const char *message;
        const char *shown;
    };
    const Wrong wrong[] = {
        {f->style->txtWidth, "9,5",
         "\"9,5\" is not a number. Type the envelope width in inches with a decimal point, as in 9.5.", "8.75"},
        {f->style->txtHeight, "abc",
         "\"abc\" is not a number. Type the envelope height in inches with a decimal point, as in 9.5.", "5.75"},
        {f->style->txtWidth, "",
         "An empty envelope width is not a number. Type it in inches with a decimal point, as in 9.5.", "8.75"},
    };
    for (const Wrong &w : wrong) {
        SCOPED_TRACE(w.typed);
        msgs->shown.clear();
        typeAndLeave(w.box, QString::fromLatin1(w.typed));
        ASSERT_EQ(msgs->shown.size(), 1u);
        EXPECT_EQ(msgs->shown[0].text, QString::fromLatin1(w.message));
        EXPECT_EQ(msgs->shown[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(w.box->text(), QString::fromLatin1(w.shown));
        EXPECT_DOUBLE_EQ(list(QStringLiteral("OutsideWidth"), alpha).toDouble(), 8.75);
        EXPECT_DOUBLE_EQ(list(QStringLiteral("OutsideHeight"), alpha).toDouble(), 5.75);
        EXPECT_FALSE(list(QStringLiteral("ysnOutsideIncludeKids"), alpha).toBool());
        EXPECT_EQ(f->cbo[es::Children]->Text(), QStringLiteral("None"));
    }
    EXPECT_EQ(errors(QStringLiteral("SaveMailListInfo")), 3);

    msgs->shown.clear();
    typeAndLeave(f->style->txtWidth, QStringLiteral("9"));
    EXPECT_DOUBLE_EQ(list(QStringLiteral("OutsideWidth"), alpha).toDouble(), 9);
    EXPECT_TRUE(msgs->shown.empty());

    showTab(f, 3);
    struct Case {
        const char *typed, *shown;
    };
    const Case widths[] = {{"12", "9.25"}, {"0.5", "9.25"}, {"", "9.25"}, {"11", "11"}, {"007", "7"}};
    for (const Case &c : widths) {
        SCOPED_TRACE(c.typed);
        typeAndLeave(f->replyCards->txtRSVPWidth, QString::fromLatin1(c.typed));
        EXPECT_EQ(f->replyCards->txtRSVPWidth->text(), QString::fromLatin1(c.shown));
    }
    typeAndLeave(f->replyCards->txtRSVPHeight, QStringLiteral("8.6"));
    EXPECT_EQ(f->replyCards->txtRSVPHeight->text(), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(list(QStringLiteral("RSVPHeight"), alpha).toDouble(), 4);
}

TEST_F(PrintScreen, MaxEnvelopesBoxesShareOneCount)
{
    PrintEnvelopes *f = open();
    struct Case {
        int box;
        const char *typed;
        const char *count;
    };
    const Case cases[] = {{0, "abc", "1"}, {1, "25", "25"}, {2, "3.5", "4"},  {0, "2.5", "2"},
                          {1, "-5", "1"},  {2, "7", "7"},   {0, "99999", "32767"}};
    QLineEdit *boxes[] = {f->printList->txtMaxEnvelopes, f->replyCards->txtMaxEnvelopes1, f->returnAddress->txtMaxEnvelopes2};
    const int tabs[] = {1, 3, 4};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        showTab(f, tabs[c.box]);
        typeAndLeave(boxes[c.box], QString::fromLatin1(c.typed));
        for (QLineEdit *b : boxes)
            EXPECT_EQ(b->text(), QString::fromLatin1(c.count));
        EXPECT_EQ(systemDefault(QStringLiteral("MaxEnvelopes")).toString(), QString::fromLatin1(c.count));
    }
    // Leaving a box equal to the other two writes nothing.
    basGlobal::DataDb->execute(QStringLiteral("UPDATE SystemDefaults SET MaxEnvelopes = 55"));
    showTab(f, 1);
    typeAndLeave(f->printList->txtMaxEnvelopes, QStringLiteral("32767"));
    EXPECT_EQ(systemDefault(QStringLiteral("MaxEnvelopes")).toInt(), 55);
}

TEST_F(PrintScreen, AwkwardTextsAreStoredExactlyAndChangeNoStatement)
{
    const QString texts[] = {QStringLiteral("He said \"hi\" and 'bye'"), QStringLiteral("'); DROP TABLE tblMailList;--"),
                             QStringLiteral("1,000"), QStringLiteral("007"), QStringLiteral("Line one\r\nLine two"),
                             QString::fromUtf8("Zoë Ångström, Bogotá")};
    AddList(texts[1]);
    PrintEnvelopes *f = open();
    EXPECT_GE(f->cboMaillists->findText(texts[1]), 0);
    for (const QString &t : texts) {
        SCOPED_TRACE(t.toStdString());
        showTab(f, 4);
        typeAndLeave(f->returnAddress->txtSetReturnAddress, t);
        EXPECT_EQ(systemDefault(QStringLiteral("ReturnAddress")).toString().toUtf8(), t.toUtf8());
        showTab(f, 3);
        typeAndLeave(f->replyCards->txtRSVPAddress, t);
        EXPECT_EQ(systemDefault(QStringLiteral("RSVPAddress")).toString().toUtf8(), t.toUtf8());
        showTab(f, 0);
        typeAndLeave(f->style->txtHeight, t);
        chooseList(f, QStringLiteral("Alpha"));
        EXPECT_EQ(f->returnAddress->txtSetReturnAddress->toPlainText(), QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    EXPECT_DOUBLE_EQ(list(QStringLiteral("OutsideHeight"), alpha).toDouble(), 7) << "\"007\" is the number 7";
    EXPECT_TRUE(basGlobal::DataDb->tableExists(QStringLiteral("tblMailList")));
    EXPECT_EQ(basGlobal::DataDb->queryValue(QStringLiteral("SELECT count(*) FROM tblMailList")).toInt(), 5);
}

TEST_F(PrintScreen, ComingBackAfterTheListsChangedReloadsOnce)
{
    auto &sm = ui::ScreenManager::instance();
    PrintEnvelopes *f = open();
    QTest::mouseClick(f->OptEnvelopeType[3], Qt::LeftButton);
    chooseList(f, QStringLiteral("Beta"));
    showTab(f, 4);
    ui::Form *menu = sm.show(QStringLiteral("Menu"));
    f->hide();

    // Nothing changed: the screen comes back as it was left.
    basNavigation::NavigateTo(menu, 2);
    EXPECT_EQ(f->txtMailListID->text(), QString::number(beta));
    EXPECT_EQ(f->tabPrint->currentIndex(), 4);

    f->hide();
    AddList(QStringLiteral("Aardvark"));
    basGlobal::ListsChangedFlag = QStringLiteral("Changed");
    basNavigation::NavigateTo(menu, 2);
    ASSERT_TRUE(f->isVisible());
    QStringList names;
    for (int i = 0; i < f->cboMaillists->count(); ++i)
        names << f->cboMaillists->itemText(i);
    EXPECT_EQ(names, (QStringList{"Aardvark", "Alpha", "Beta", "Empty", "Sample List"}));
    EXPECT_EQ(f->cboMaillists->currentText(), QStringLiteral("Aardvark"));
    EXPECT_EQ(f->tabPrint->currentIndex(), 0);
    EXPECT_EQ(f->GetEnvelopeType(), QStringLiteral("Standard")) << "the type stays";
    EXPECT_EQ(f->cbo[es::AddressStyle]->ListCount(), 3) << "the choice lists are refilled, not added to";
    EXPECT_EQ(basGlobal::ListsChangedFlag, QStringLiteral("OK"));
}

TEST_F(PrintScreen, PreviewStepsThroughTheHouseholdsAndStopsAtTheEnds)
{
    PrintEnvelopes *f = open();
    struct Step {
        int button;
        const char *position;
        const char *household;
    };
    // By name: Adams, Brown, Young.
    const Step steps[] = {{0, "1 of 3", "Carl Adams"}, {1, "2 of 3", "Carl Brown"}, {1, "3 of 3", "Carl Young"},
                          {1, "3 of 3", "Carl Young"}, {0, "2 of 3", "Carl Brown"}};
    EXPECT_TRUE(f->style->lblDisplayFont->text().contains(QStringLiteral("Carl Adams")));
    for (const Step &s : steps) {
        QTest::mouseClick(f->style->imgMove[s.button], Qt::LeftButton);
        EXPECT_EQ(f->style->txtRecord->text(), QString::fromLatin1(s.position));
        EXPECT_TRUE(f->style->lblDisplayFont->text().contains(QString::fromLatin1(s.household)))
            << f->style->lblDisplayFont->text().toStdString();
    }
    // Another type keeps the position.
    QTest::mouseClick(f->OptEnvelopeType[2], Qt::LeftButton);
    EXPECT_EQ(f->style->txtRecord->text(), QStringLiteral("2 of 3"));

    chooseList(f, QStringLiteral("Beta"));
    for (int b : {0, 1}) {
        QTest::mouseClick(f->style->imgMove[b], Qt::LeftButton);
        EXPECT_EQ(f->style->txtRecord->text(), QStringLiteral("1 of 1"));
    }
    chooseList(f, QStringLiteral("Empty"));
    for (int b : {0, 1, 3}) {
        QTest::mouseClick(f->style->imgMove[b], Qt::LeftButton);
        EXPECT_EQ(f->style->txtRecord->text(), QStringLiteral("0 of 0"));
        EXPECT_EQ(f->style->lblDisplayFont->text(), QString());
        EXPECT_FALSE(f->style->lblIsModified->isVisible());
    }
    EXPECT_EQ(errors(QStringLiteral("imgMove_Click")), 1) << "no household to edit is logged";
    EXPECT_EQ(errors(), 1);
}

TEST_F(PrintScreen, OverrideShowsWithItsMarkAndTheEditorUpdatesThePreview)
{
    basGlobal::DataDb->execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) "
                                              "VALUES (?, ?, ?)"),
                               {alpha, alphaHouseholds[2], QStringLiteral("The Adams Family\r\nSomewhere")});
    PrintEnvelopes *f = open();
    EXPECT_EQ(f->style->lblDisplayFont->text(), QStringLiteral("The Adams Family\r\nSomewhere"));
    EXPECT_TRUE(f->style->lblIsModified->isVisible());
    QTest::mouseClick(f->OptEnvelopeType[1], Qt::LeftButton);
    EXPECT_FALSE(f->style->lblIsModified->isVisible());
    EXPECT_TRUE(f->style->lblDisplayFont->text().contains(QStringLiteral("Adams")));

    // The editor opens for the previewed household and type; its save shows at once.
    QTimer::singleShot(0, [] {
        auto *editor = qobject_cast<frmModifyAddress *>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->txtInside->isVisible());
        editor->txtInside->setPlainText(QStringLiteral("Master & Mr. Adams"));
        editor->imgSave_Click(0);
        if (editor->isVisible())
            editor->accept();
    });
    QTest::mouseClick(f->style->imgMove[3], Qt::LeftButton);
    EXPECT_EQ(f->style->lblDisplayFont->text(), QStringLiteral("Master & Mr. Adams"));
    EXPECT_TRUE(f->style->lblIsModified->isVisible());
    EXPECT_EQ(f->style->txtRecord->text(), QStringLiteral("1 of 3"));
}

TEST_F(PrintScreen, NudgeOpensForTheCurrentTypesAddressAndHidesTheScreen)
{
    auto &sm = ui::ScreenManager::instance();
    PrintEnvelopes *f = open();
    QTest::mouseClick(f->OptEnvelopeType[2], Qt::LeftButton);
    QTest::mouseClick(f->style->imgMove[2], Qt::LeftButton);
    auto *nudge = static_cast<NudgeStandIn *>(sm.find(QStringLiteral("Nudge")));
    ASSERT_NE(nudge, nullptr);
    EXPECT_TRUE(nudge->isVisible());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(nudge->clicks, (QStringList{"OptEnvelopeType(2)", "optAddressType(0)"}));
}

TEST_F(PrintScreen, AListDeletedWhileOfferedShowsNothingOfAnotherList)
{
    PrintEnvelopes *f = open();
    ASSERT_EQ(f->cbo[es::AddressStyle]->Text(), QStringLiteral("Formal"));
    basGlobal::DataDb->execute(QStringLiteral("DELETE FROM tblMailList WHERE MailListID = ?"), {beta});
    chooseList(f, QStringLiteral("Beta"));
    EXPECT_EQ(f->txtMailListID->text(), QString::number(beta));
    EXPECT_EQ(f->style->txtWidth->text(), QString());
    for (ui::DropDown *box : f->cbo)
        EXPECT_EQ(box->ListIndex(), -1) << box->objectName().toStdString();
    EXPECT_EQ(f->txtFontName->text(), QString());
    EXPECT_EQ(f->style->txtRecord->text(), QStringLiteral("0 of 0"));
    // A save then changes no row, and the screen stays usable.
    choose(f->cbo[es::Guests], 0);
    EXPECT_EQ(basGlobal::DataDb->queryValue(QStringLiteral("SELECT count(*) FROM tblMailList")).toInt(), 3);
    chooseList(f, QStringLiteral("Alpha"));
    EXPECT_EQ(f->cbo[es::AddressStyle]->Text(), QStringLiteral("Formal"));
}

TEST_F(PrintScreen, TabsHideTheTypeOptionsWhereTheTypeDoesNotCount)
{
    PrintEnvelopes *f = open();
    const bool shown[] = {true, true, false, false, true};
    for (int tab : {1, 2, 3, 4, 0}) {
        showTab(f, tab);
        EXPECT_EQ(f->frameEnvelopeType->isVisible(), shown[tab]) << tab;
    }
    QTest::mouseMove(f->frameEnvelopeType, QPoint(5, 5));
    EXPECT_EQ(f->txtTips->text(), basErrors::GetTip(QStringLiteral("EnvelopeType")));
    EXPECT_FALSE(f->txtTips->text().isEmpty());
    QTest::mouseMove(f->imgBackGround0, QPoint(5, 5));
    EXPECT_EQ(f->txtTips->text(), basErrors::GetTip(QStringLiteral("FormPrintEnvelopes")));
    EXPECT_FALSE(f->txtTips->text().isEmpty());
}

TEST_F(PrintScreen, FocusShowsTheTipBoldLabelAndFocusColours)
{
    PrintEnvelopes *f = open();
    f->cbo[es::Guests]->setFocus();
    EXPECT_EQ(f->txtTips->text(), basErrors::GetTip(QStringLiteral("cboGuest")));
    EXPECT_TRUE(f->style->cboLabel[es::Guests]->font().bold());
    EXPECT_EQ(f->cbo[es::Guests]->comboBox()->lineEdit()->palette().color(QPalette::Base), QColor(0, 0xFF, 0xFF));
    f->style->txtWidth->setFocus();
    EXPECT_FALSE(f->style->cboLabel[es::Guests]->font().bold());
    EXPECT_TRUE(f->style->lblEnvelopeSize->font().bold());
    EXPECT_EQ(f->txtTips->text(), basErrors::GetTip(QStringLiteral("txtWidth")));
}

TEST_F(PrintScreen, CaptionButtonsAndDragging)
{
    auto &sm = ui::ScreenManager::instance();
    PrintEnvelopes *f = open();
    const QPoint before = f->pos();
    QTest::mousePress(f->imgBackGround0, Qt::LeftButton, {}, QPoint(400, 30));
    QTest::mouseRelease(f->imgBackGround0, Qt::LeftButton, {}, QPoint(430, 50));
    EXPECT_EQ(f->pos(), before + QPoint(30, 20));

    QTest::mouseClick(f->bar->cmdSize[3], Qt::LeftButton);
    EXPECT_FALSE(sm.isLoaded(QStringLiteral("PrintEnvelopes")));
    EXPECT_TRUE(sm.find(QStringLiteral("Menu"))->isVisible());

    // The system's close command (Alt+F4) goes back to the menu the same way.
    sm.find(QStringLiteral("Menu"))->hide();
    f = open();
    f->close();
    EXPECT_FALSE(sm.isLoaded(QStringLiteral("PrintEnvelopes")));
    EXPECT_TRUE(sm.find(QStringLiteral("Menu"))->isVisible());
}

TEST_F(PrintScreen, FontDialogsCancelChangesNothingOkRewritesFiveColumns)
{
    PrintEnvelopes *f = open();
    const auto row = [&] {
        QStringList out;
        for (const char *c : {"AddressFontName", "AddressFontSize", "AddressFontBold", "AddressFontItalic",
                              "AddressFontColor", "ReturnAddressColor", "RSVPFontName"})
            out << list(QString::fromLatin1(c), alpha).toString();
        return out;
    };
    const QStringList before = row();
    fonts->answer(std::nullopt);
    QTest::mouseClick(f->style->imgMove[4], Qt::LeftButton);
    EXPECT_EQ(row(), before);
    EXPECT_EQ(f->txtFontBold->text(), QStringLiteral("Not Bold"));
    ASSERT_EQ(fonts->shown.size(), 1u);
    EXPECT_TRUE(fonts->shown[0].trueTypeOnly);
    EXPECT_EQ(fonts->shown[0].seed.name, QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(fonts->shown[0].seed.size, 14);
    EXPECT_EQ(errors(), 0);

    fonts->answer(ui::FontChoice{QStringLiteral("DejaVu Sans"), 16.5, true, true, 255});
    QTest::mouseClick(f->style->imgMove[4], Qt::LeftButton);
    EXPECT_EQ(list(QStringLiteral("AddressFontName"), alpha).toString(), QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(list(QStringLiteral("AddressFontSize"), alpha).toDouble(), 16.5);
    EXPECT_TRUE(list(QStringLiteral("AddressFontBold"), alpha).toBool());
    EXPECT_TRUE(list(QStringLiteral("AddressFontItalic"), alpha).toBool());
    EXPECT_EQ(list(QStringLiteral("AddressFontColor"), alpha).toInt(), 255);
    EXPECT_EQ(f->txtFontBold->text(), QStringLiteral("Bold"));
    EXPECT_EQ(f->txtFontItalic->text(), QStringLiteral("Italic"));
    EXPECT_TRUE(f->style->lblDisplayFont->font().bold());
    EXPECT_EQ(f->style->lblDisplayFont->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    const QRect r = f->style->lblDisplayFont->geometry();
    EXPECT_NEAR(r.center().x(), ui::twips(2715), 2) << "placed again on its marker";

    // The return-address and reply-card dialogs offer every font and seed from their fields.
    showTab(f, 4);
    fonts->answer(ui::FontChoice{QStringLiteral("DejaVu Serif"), 11, false, false, 65280});
    QTest::mouseClick(f->returnAddress->imgReturnAddress[0], Qt::LeftButton);
    EXPECT_FALSE(fonts->shown.back().trueTypeOnly);
    EXPECT_EQ(list(QStringLiteral("ReturnAddressColor"), alpha).toInt(), 65280);
    EXPECT_EQ(f->returnAddress->txtSetReturnAddress->font().family(), QStringLiteral("DejaVu Serif"));
    showTab(f, 3);
    f->txtRSVPFontBold->setText(QStringLiteral("bold")); // only "Bold" seeds bold
    fonts->answer(ui::FontChoice{QStringLiteral("DejaVu Sans"), 9, false, true, 0});
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[0], Qt::LeftButton);
    EXPECT_FALSE(fonts->shown.back().seed.bold);
    EXPECT_TRUE(list(QStringLiteral("RSVPFontItalic"), alpha).toBool());
    EXPECT_TRUE(f->replyCards->txtRSVPAddress->font().italic());
    EXPECT_EQ(list(QStringLiteral("AddressFontName"), alpha).toString(), QStringLiteral("DejaVu Sans"))
        << "each dialog writes only its own font";
}

TEST_F(PrintScreen, AnUninstalledFontPreviewsInItsSubstituteAndKeepsItsName)
{
    SetListColumn(alpha, QStringLiteral("AddressFontName"), QStringLiteral("No Such Face Pro"));
    SetListColumn(alpha, QStringLiteral("AddressFontBold"), Value::null());
    SetListColumn(alpha, QStringLiteral("ysnOutsideCenterJustified"), Value::null());
    PrintEnvelopes *f = open();
    EXPECT_EQ(QFontInfo(f->style->lblDisplayFont->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(f->txtFontName->text(), QStringLiteral("No Such Face Pro"));
    EXPECT_EQ(f->txtFontBold->text(), QStringLiteral("Not Bold"));
    EXPECT_TRUE(f->style->lblDisplayFont->alignment() & Qt::AlignLeft);
    QTest::mouseClick(f->style->imgMove[4], Qt::LeftButton); // cancelled
    ASSERT_EQ(fonts->shown.size(), 1u);
    EXPECT_EQ(fonts->shown[0].seed.name, QStringLiteral("No Such Face Pro"));
    EXPECT_EQ(list(QStringLiteral("AddressFontName"), alpha).toString(), QStringLiteral("No Such Face Pro"));

    // Centred justification centres the preview; another type aligns by its own column.
    SetListColumn(alpha, QStringLiteral("ysnInsideCenterJustified"), true);
    QTest::mouseClick(f->OptEnvelopeType[1], Qt::LeftButton);
    EXPECT_TRUE(f->style->lblDisplayFont->alignment() & Qt::AlignHCenter);
}

} // namespace

namespace
{

// The household names of the print list, a "*" before each selected row.
QStringList listed(PrintEnvelopes *f)
{
    QStringList out;
    for (int r = 0; r < f->printList->lstPrint->ListCount(); ++r)
        out << (f->printList->lstPrint->Selected(r) ? QStringLiteral("*") : QString()) + f->printList->lstPrint->ColumnText(r, 4).trimmed();
    return out;
}

void clickRow(PrintEnvelopes *f, int row)
{
    QTreeView *view = f->printList->lstPrint->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      view->visualRect(view->model()->index(row, 4)).center());
}

void mark(std::int32_t list, std::int32_t household, const char *column)
{
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailListHouseHold SET ") + QString::fromLatin1(column) +
                                   QStringLiteral(" = 1 WHERE MailListID = ? AND HouseholdID = ?"),
                               {list, household});
}

} // namespace

TEST_F(PrintScreen, PrintListFiltersByNameAndPrintedStateWithItsCounters)
{
    // Young, Brown, Adams in alphaHouseholds; Brown's outer envelope and Young's standard one printed.
    mark(alpha, alphaHouseholds[1], "OutsideEnvelopePrinted");
    mark(alpha, alphaHouseholds[0], "StandardEnvelopePrinted");
    // On the list without members: counted, not listed.
    const auto loner = AddHousehold({"3 Elm St", "", "", "", "", ""});
    SetHouseholdColumn(loner, QStringLiteral("HouseHoldName"), QStringLiteral("Stone, Sal"));
    basGlobal::DataDb->execute(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID) VALUES (?, ?)"),
                               {alpha, loner});
    PrintEnvelopes *f = open();
    showTab(f, 1);
    EXPECT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"})) << "two members, one row";
    EXPECT_EQ(f->printList->lstPrint->ColumnText(1, 1), QStringLiteral("   X"));
    EXPECT_EQ(f->printList->lstPrint->ColumnText(0, 1), QString());
    EXPECT_EQ(f->printList->lstPrint->ColumnText(0, 4), QStringLiteral("  Adams, Carl"));
    EXPECT_EQ(f->printList->lstPrint->ColumnText(0, 5), QStringLiteral("  Springfield, IL"));
    EXPECT_EQ(f->printList->lstPrint->ColumnHeaderText(3), QStringLiteral("Thanks"));
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 1"));
    EXPECT_EQ(f->printList->lblTotal->text(), QStringLiteral("TOTAL: 4"));

    struct Case {
        int type, name, printed;
        QStringList rows;
    } cases[] = {
        {0, 1, 1, {"Brown, Bob & Sue"}},
        {0, 1, 2, {"Adams, Carl", "Young, Ann"}},
        {0, 2, 2, {"Adams, Carl"}},
        {0, 10, 0, {"Young, Ann"}},
        {0, 8, 0, {}},
        {3, 1, 1, {"Young, Ann"}},
        {3, 1, 2, {"Adams, Carl", "Brown, Bob & Sue"}},
    };
    for (const Case &c : cases) {
        QTest::mouseClick(f->OptEnvelopeType[c.type], Qt::LeftButton);
        QTest::mouseClick(f->printList->optALL[c.name], Qt::LeftButton);
        QTest::mouseClick(f->printList->optPrinted[c.printed], Qt::LeftButton);
        EXPECT_EQ(listed(f), c.rows) << c.type << " " << c.name << " " << c.printed;
    }
    // Standard has no column; the other marks still show.
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 1"));
    ASSERT_EQ(f->printList->lstPrint->ListCount(), 2);
    EXPECT_EQ(f->printList->lstPrint->ColumnText(1, 1), QStringLiteral("   X"));

    // A filter change drops the selection.
    clickRow(f, 0);
    EXPECT_TRUE(f->printList->lstPrint->Selected(0));
    QTest::mouseClick(f->printList->optPrinted[0], Qt::LeftButton);
    EXPECT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"}));
}

TEST_F(PrintScreen, SelectDeselectResetAndPrintTheSelectedByTheDirectPath)
{
    auto rec = std::make_shared<print::RecordingBackend>();
    print::DefaultPrinter().setBackend(rec);
    printout::RegisterScreens(ui::ScreenManager::instance());
    basGlobal::DataDb->execute(QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', PrintWizardWasRun = 0"));
    mark(alpha, alphaHouseholds[1], "OutsideEnvelopePrinted");
    mark(alpha, alphaHouseholds[2], "InsideEnvelopePrinted");
    PrintEnvelopes *f = open();
    showTab(f, 1);
    auto select = [&](const QString &max) {
        f->printList->txtMaxEnvelopes->setText(max);
        QTest::mouseClick(f->printList->imgPrintEnvelopes[2], Qt::LeftButton);
        return listed(f);
    };
    // Marked rows never count; a selected unmarked row counts; a fraction reaches the next whole.
    EXPECT_EQ(select(QStringLiteral("1")), (QStringList{"*Adams, Carl", "Brown, Bob & Sue", "Young, Ann"}));
    EXPECT_EQ(select(QStringLiteral("1.5")), (QStringList{"*Adams, Carl", "Brown, Bob & Sue", "*Young, Ann"}));
    QTest::mouseClick(f->printList->imgPrintEnvelopes[3], Qt::LeftButton);
    EXPECT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"}));
    clickRow(f, 1);
    EXPECT_EQ(select(QStringLiteral("many")), (QStringList{"Adams, Carl", "*Brown, Bob & Sue", "Young, Ann"}))
        << "a text that is no number selects nothing";
    QTest::mouseClick(f->printList->imgPrintEnvelopes[3], Qt::LeftButton);
    select(QStringLiteral("5"));

    // Not set up: the question, and nothing printed.
    QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("You have not set up your printer.\r\nWould you like to set it up now?"));
    EXPECT_EQ(msgs->shown[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(basGlobal::DataDb->queryValue(QStringLiteral("SELECT count(*) FROM tblPrint")).toInt(), 0);

    basGlobal::DataDb->execute(QStringLiteral("UPDATE SystemDefaults SET PrintWizardWasRun = 1"));
    basGlobal::CurrentMailListID = beta; // left over from elsewhere: the run must still take Alpha
    QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
    EXPECT_EQ(basGlobal::DataDb
                  ->queryValue(QStringLiteral("SELECT group_concat(HouseholdID || ':' || MailListID || ':' || EnvelopeType, ',') "
                                              "FROM (SELECT * FROM tblPrint ORDER BY rowid)"))
                  .toString(),
              QStringLiteral("%1:%3:Outside,%2:%3:Outside").arg(alphaHouseholds[2]).arg(alphaHouseholds[0]).arg(alpha));
    EXPECT_EQ(rec->pages().size(), 2u);
    EXPECT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"})) << "rebuilt, selection dropped";
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(f->printList->lstPrint->ColumnText(r, 1), QStringLiteral("   X")) << r;
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 3"));
    EXPECT_TRUE(f->printList->imgPrintEnvelopes[1]->isEnabled());
    EXPECT_FALSE(ui::ScreenManager::instance().find(QStringLiteral("NowPrinting"))->isVisible());

    // Reset clears this type's marks of the whole list, also of the filtered-out rows.
    QTest::mouseClick(f->printList->optALL[10], Qt::LeftButton);
    QTest::mouseClick(f->printList->imgPrintEnvelopes[0], Qt::LeftButton);
    QTest::mouseClick(f->printList->optALL[1], Qt::LeftButton);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(f->printList->lstPrint->ColumnText(r, 1), QString()) << r;
    EXPECT_EQ(f->printList->lstPrint->ColumnText(0, 2), QStringLiteral("   X")) << "other types' marks stay";
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 0"));
    EXPECT_EQ(errors(), 0);
    print::DefaultPrinter().setBackend(nullptr);
}

TEST_F(PrintScreen, RepliesByDigitKeysAndTheAnswerBoxWithTheirTotals)
{
    PrintEnvelopes *f = open();
    showTab(f, 2);
    auto totals = [f] {
        return QStringList{f->replies->txtTotalInvitations->text(), f->replies->txtTotalPeopleInvited->text(), f->replies->txtRSVPsReturned->text(),
                           f->replies->txtPercentRSVP->text(), f->replies->txtRSVPTotalPeople->text()};
    };
    auto row = [f](int r) {
        return QStringList{f->replies->lstRSVP->ColumnText(r, 1), f->replies->lstRSVP->ColumnText(r, 2), f->replies->lstRSVP->ColumnText(r, 3),
                           f->replies->lstRSVP->ColumnText(r, 4)};
    };
    QTreeView *view = f->replies->lstRSVP->view();
    auto chooseRow = [view](int r) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(r, 1)).center());
    };
    auto stored = [this](int household) {
        return basGlobal::DataDb
            ->queryValue(QStringLiteral("SELECT RSVPcount || ':' || ysnRSVP FROM tblMailListHouseHold "
                                        "WHERE MailListID = ? AND HouseholdID = ?"),
                         {alpha, household})
            .toString();
    };
    ASSERT_EQ(f->replies->lstRSVP->ListCount(), 3);
    EXPECT_EQ(row(0), (QStringList{"Adams, Carl", "", "", "2  "}));
    EXPECT_EQ(totals(), (QStringList{"3", "6", "0", "0%", "0"}));
    EXPECT_FALSE(f->replies->lblAddGuests->isVisible());

    chooseRow(0);
    EXPECT_EQ(f->replies->lblHowMany->text(), QStringLiteral("How many people from the Adams, Carl family will attend?"));
    QTest::keyClick(view, Qt::Key_7);
    EXPECT_EQ(row(0), (QStringList{"Adams, Carl", "7  ", "X", "2  "}));
    EXPECT_EQ(stored(alphaHouseholds[2]), QStringLiteral("7:1"));
    EXPECT_EQ(totals(), (QStringList{"3", "6", "1", "33.33%", "7"}));

    chooseRow(1);
    QTest::keyClick(view, Qt::Key_A);
    EXPECT_EQ(stored(alphaHouseholds[1]), QStringLiteral("0:0")) << "a letter stores nothing";
    QTest::keyClick(view, Qt::Key_0);
    EXPECT_EQ(row(1), (QStringList{"Brown, Bob & Sue", "0  ", "X", "2  "})) << "0 is an answer";
    EXPECT_EQ(totals(), (QStringList{"3", "6", "2", "66.67%", "7"}));

    chooseRow(2);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 1)).center());
    EXPECT_EQ(QApplication::focusWidget(), f->replies->txtWillAttend);
    // A text that is no number is passed over without a word; a number that is no count is
    // refused aloud and keeps the focus. Neither stores anything.
    const struct {
        const char *typed;
        bool refused;
    } wrongs[] = {{"abc", false}, {"-1", true}, {"-12", true}, {"2.5", true}, {"32768", true}};
    for (const auto &w : wrongs) {
        SCOPED_TRACE(w.typed);
        msgs->shown.clear();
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
    typeAndLeave(f->replies->txtWillAttend, QStringLiteral("12"));
    EXPECT_EQ(row(2), (QStringList{"Young, Ann", "12  ", "X", "2  "}));
    EXPECT_EQ(f->replies->txtWillAttend->text(), QString());
    EXPECT_EQ(totals(), (QStringList{"3", "6", "3", "100.00%", "19"}));

    // Reset clears everything of the list, the notes box on screen too.
    chooseRow(0);
    typeAndLeave(f->replies->txtMailListHouseholdNotes, QStringLiteral("a lamp"));
    chooseRow(0);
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

// Room a line edit has for its text: the style's contents rect less the text margins and the
// 2 pixels it keeps each side.
int textRoom(const QLineEdit *box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    const QMargins m = box->textMargins();
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).width() - m.left() - m.right() - 4;
}

TEST_F(PrintScreen, RepliesShowTheirWidestTotalsWholeAndTheQuestionAboveTheAnswerBox)
{
    const QString names[] = {QStringLiteral("Müller-O'Neil"),
                             QStringLiteral("Featherstonehaugh-Wolfeschlegel, Ann & Bo")};
    for (const QString &name : names) {
        const auto h = AddHousehold({"5 Lake Road", "", "Tacoma", "WA", "98402", ""});
        SetHouseholdColumn(h, QStringLiteral("HouseHoldName"), name);
        PutOnList(alpha, h, {AddMember(h, "Mr.", "Hans", "Hans", "Müller", "M", Head)});
    }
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
    const double shortFace = f->replies->lblHowMany->font().pointSizeF();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const int r = rowOf(name);
        ASSERT_GE(r, 0);
        chooseRow(r);
        EXPECT_TRUE(f->replies->lblHowMany->text().contains(name));
        questionFits("chosen");
        EXPECT_LT(f->replies->lblHowMany->font().pointSizeF(), shortFace) << "only a longer question takes a smaller face";
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(r, 1)).center());
        ASSERT_EQ(QApplication::focusWidget(), f->replies->txtWillAttend);
        EXPECT_TRUE(f->replies->lblHowMany->font().bold());
        questionFits("bold while answering");
        typeAndLeave(f->replies->txtWillAttend, QStringLiteral("1"));
    }

    // Every household answers, one with the largest count: 100.00% and a five-digit total.
    for (const char *n : {"Adams, Carl", "Brown, Bob & Sue"}) {
        chooseRow(rowOf(QString::fromUtf8(n)));
        QTest::keyClick(view, Qt::Key_2);
    }
    chooseRow(rowOf(QStringLiteral("Young, Ann")));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       view->visualRect(view->model()->index(rowOf(QStringLiteral("Young, Ann")), 1)).center());
    typeAndLeave(f->replies->txtWillAttend, QStringLiteral("32767"));
    ASSERT_EQ(f->replies->txtPercentRSVP->text(), QStringLiteral("100.00%"));
    ASSERT_EQ(f->replies->txtRSVPTotalPeople->text(), QStringLiteral("32773"));

    QWidget *page = f->tabPrint->widget(2);
    QLineEdit *boxes[] = {f->replies->txtTotalInvitations, f->replies->txtTotalPeopleInvited, f->replies->txtRSVPsReturned, f->replies->txtPercentRSVP,
                          f->replies->txtRSVPTotalPeople};
    for (QLineEdit *box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), textRoom(box)) << box->text().toStdString();
        EXPECT_EQ(box->width(), f->replies->txtPercentRSVP->width()) << "one column of boxes";
        EXPECT_EQ(box->geometry().right(), f->replies->txtPercentRSVP->geometry().right());
        // Its caption stands whole left of it, clear of the reply list.
        QLabel *caption = nullptr;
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
    const QString texts[] = {QStringLiteral("007"), QStringLiteral("He said \"1,000\""),
                             QStringLiteral("it's a lamp\r\nand a vase"), QString::fromUtf8("Crème brûlée, Zoë")};
    for (const QString &t : texts) {
        chooseRow(0);
        typeAndLeave(f->replies->txtMailListHouseholdNotes, t);
        EXPECT_EQ(basGlobal::DataDb
                      ->queryValue(QStringLiteral("SELECT MailListHouseHoldNotes FROM tblMailListHouseHold "
                                                  "WHERE MailListID = ? AND HouseholdID = ?"),
                                   {alpha, alphaHouseholds[2]})
                      .toString(),
                  t);
        chooseRow(1);
        EXPECT_EQ(f->replies->txtMailListHouseholdNotes->toPlainText(), QString()) << "another household's notes";
        chooseRow(0);
        EXPECT_EQ(ui::StoredText(f->replies->txtMailListHouseholdNotes->toPlainText()), t);
    }
    EXPECT_EQ(basGlobal::DataDb
                  ->queryValue(QStringLiteral("SELECT count(*) FROM tblMailListHouseHold WHERE MailListHouseHoldNotes <> ''"))
                  .toInt(),
              1);
}

TEST_F(PrintScreen, TheReplyBoxesNameTheChosenHouseholdOrNoneAndTakeNoInputWithoutOne)
{
    PrintEnvelopes *f = open();
    RepliesTab *t = f->replies;
    QTreeView *view = t->lstRSVP->view();
    auto rowRect = [view](int r) { return view->visualRect(view->model()->index(r, 1)); };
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
        QLineEdit *box = from == 1 ? f->printList->txtMaxEnvelopes : f->replyCards->txtMaxEnvelopes1;
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);
        showTab(f, 2);
        noneChosen("from another tab's box");
        QTest::keyClick(view, Qt::Key_3);
        EXPECT_EQ(answers(), 0) << "a digit records nothing without a chosen row";
    }

    // A chosen row: the question, the notes and the answer are its household's.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowRect(1).center());
    EXPECT_EQ(t->lblHowMany->text(), QStringLiteral("How many people from the Brown, Bob & Sue family will attend?"));
    ASSERT_TRUE(t->txtMailListHouseholdNotes->isEnabled());
    typeAndLeave(t->txtMailListHouseholdNotes, QStringLiteral("a vase"));
    EXPECT_EQ(brownsNotes(), QStringLiteral("a vase"));

    // A list chosen while the tab shows, the same one too: no household stays named.
    for (const char *name : {"Alpha", "Beta"}) {
        SCOPED_TRACE(name);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowRect(0).center());
        ASSERT_FALSE(t->lblHowMany->text().isEmpty());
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
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowRect(2).center());
    ASSERT_FALSE(t->lstRSVP->Selected(2));
    noneChosen("row unselected");
    // The list reached by the keyboard (from the chooser) makes a row current that is not
    // highlighted.
    chooseList(f, QStringLiteral("Alpha"));
    f->cboMaillists->setFocus(Qt::MouseFocusReason);
    view->setFocus(Qt::TabFocusReason);
    ASSERT_GE(t->lstRSVP->ListIndex(), 0);
    noneChosen("the list reached by the keyboard");
    QTest::keyClick(view, Qt::Key_4);
    EXPECT_EQ(answers(), 0);

    EXPECT_EQ(brownsNotes(), QStringLiteral("a vase"));
    EXPECT_TRUE(msgs->shown.empty());
    EXPECT_EQ(errors(), 0);
}

TEST_F(PrintScreen, ReplyCardCounterResetsAndTheReturnAddressSavesByItsButton)
{
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET RSVPcount = 40 WHERE MailListID IN (?, ?)"),
                               {alpha, beta});
    PrintEnvelopes *f = open();
    showTab(f, 3);
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("40"));
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[2], Qt::LeftButton);
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("0"));
    EXPECT_EQ(list(QStringLiteral("RSVPcount"), alpha).toInt(), 0);
    EXPECT_EQ(list(QStringLiteral("RSVPcount"), beta).toInt(), 40) << "other lists keep theirs";

    showTab(f, 4);
    f->returnAddress->txtSetReturnAddress->setPlainText(QStringLiteral("The O'Neils\n\"Rose\" Cottage"));
    QTest::mouseClick(f->returnAddress->imgReturnAddress[1], Qt::LeftButton);
    EXPECT_EQ(systemDefault(QStringLiteral("ReturnAddress")).toString(), QStringLiteral("The O'Neils\r\n\"Rose\" Cottage"));
}

namespace
{

// The reply-card and return-address commands, with both printers recording and the printer
// set up; the document print-out is used once "HasWord" is remembered.
class PrintCommands : public PrintScreen
{
protected:
    void SetUp() override
    {
        PrintScreen::SetUp();
        print::DefaultPrinter().setBackend(direct);
        docengine::SetRecorder(document);
        printout::RegisterScreens(ui::ScreenManager::instance());
        ui::ScreenManager::instance().registerScreen(QStringLiteral("Nudge"), [] { return new NudgeStandIn; });
        basGlobal::DataDb->execute(
            QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', PrintWizardWasRun = 1, RSVPAddress = ?, "
                           "ReturnAddress = ? WHERE DefaultID = 1"),
            {QStringLiteral("Kim & Lee\r\n8 Rose Ct\r\nSalem, OR 97301"),
             QStringLiteral("Vale Family\r\n3 Fern Way\r\nOlympia, WA 98501")});
        basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET RSVPcount = 10"));
    }
    void TearDown() override
    {
        print::DefaultPrinter().setBackend(nullptr);
        docengine::SetRecorder(nullptr);
        PrintScreen::TearDown();
    }
    static void useDocuments(bool on)
    {
        basUtilities::SetDefault(QStringLiteral("HasWord"), on ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // Distinct reply-card fonts, so a page shows whose settings it was printed with.
    void distinctReplyFonts()
    {
        basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET RSVPFontName = 'Courier New' WHERE MailListID = ?"),
                                   {alpha});
        basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET RSVPFontName = 'Arial' WHERE MailListID <> ?"),
                                   {alpha});
    }
    int directCards() const
    {
        int n = 0;
        for (const auto &t : direct->finishedTexts())
            n += t.text == QStringLiteral("Kim & Lee");
        return n;
    }
    std::shared_ptr<print::RecordingBackend> direct = std::make_shared<print::RecordingBackend>();
    std::shared_ptr<docengine::RecordingEngine> document = std::make_shared<docengine::RecordingEngine>();
};

} // namespace

TEST_F(PrintCommands, ReplyCardsPrintDirectlyFromTheirOwnBoxAndCountWhatPrinted)
{
    useDocuments(false);
    distinctReplyFonts();
    PrintEnvelopes *f = open();
    showTab(f, 3);
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("10"));
    f->printList->txtMaxEnvelopes->setText(QStringLiteral("7")); // another tab's box: not read here
    f->replyCards->txtMaxEnvelopes1->setText(QStringLiteral("3"));
    basGlobal::CurrentMailListID = beta; // left over from elsewhere: the cards must still be Alpha's
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
    EXPECT_EQ(directCards(), 3);
    for (const auto &t : direct->finishedTexts())
        EXPECT_EQ(t.font.name, QStringLiteral("Courier New")) << t.text.toStdString();
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("13"));
    EXPECT_EQ(list(QStringLiteral("RSVPcount"), alpha).toInt(), 13);
    EXPECT_EQ(list(QStringLiteral("RSVPcount"), beta).toInt(), 10);
    EXPECT_TRUE(msgs->shown.empty());

    // A card that fails is not counted: one of three reached the printer.
    direct->clear();
    direct->failAtText(5);
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
    EXPECT_EQ(directCards(), 1);
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("14"));
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text,
              QStringLiteral("Only 1 of the 3 reply cards were printed.\r\nThe error log holds the reason."));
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
    msgs->answer(ui::Answer::No);
    f->replyCards->txtMaxEnvelopes1->setText(QStringLiteral("2"));
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(direct->pages().size(), 0u);
    EXPECT_EQ(list(QStringLiteral("RSVPcount"), alpha).toInt(), 14);
}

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
    EXPECT_EQ(job.copies, 25);
    ASSERT_EQ(job.sheets.size(), 25u) << "one page, 25 copies";
    QStringList body;
    for (const auto &l : job.linesOf(0, false))
        if (!l.text.trimmed().isEmpty()) {
            body << l.text.trimmed();
            EXPECT_EQ(l.format.family, QStringLiteral("Courier New"));
        }
    EXPECT_EQ(body, (QStringList{"Kim & Lee", "8 Rose Ct", "Salem, OR 97301"}));
    EXPECT_TRUE(job.linesOf(0, true).empty()) << "no return address on a reply card";
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("35"));
    EXPECT_EQ(list(QStringLiteral("RSVPcount"), alpha).toInt(), 35);
    EXPECT_TRUE(direct->pages().empty());

    // Runs that print nothing count nothing: the page check stops one, the printer fails another.
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString message;
    } cases[] = {
        {"page check",
         [&] {
             basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET RSVPAddressNudgeTop = 3 WHERE MailListID = ?"),
                                        {alpha});
         },
         QStringLiteral("There was a problem compiling your list.")},
        {"printer", [&] { document->failPrinting(true); },
         QStringLiteral("Printing could not be completed due to a problem with your current printer setup")},
        {"settings",
         [&] {
             basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET RSVPFontSize = 0 WHERE MailListID = ?"),
                                        {alpha});
         },
         QStringLiteral("The reply cards could not be printed.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        basGlobal::DataDb->execute(
            QStringLiteral("UPDATE tblMailList SET RSVPAddressNudgeTop = 0, RSVPFontSize = 12 WHERE MailListID = ?"),
            {alpha});
        document->failPrinting(false);
        c.arrange();
        msgs->shown.clear();
        const size_t jobs = document->jobs().size();
        QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
        EXPECT_EQ(document->jobs().size(), jobs);
        ASSERT_EQ(msgs->shown.size(), 1u) << "one message, the run's own or the screen's";
        EXPECT_TRUE(msgs->shown[0].text.startsWith(c.message)) << msgs->shown[0].text.toStdString();
        EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("35"));
        EXPECT_EQ(list(QStringLiteral("RSVPcount"), alpha).toInt(), 35);
        EXPECT_TRUE(f->replyCards->imgPrintRSVPs[3]->isEnabled());
    }
}

// A reply card without a reply address would be a blank page: neither path prints or counts
// one, and the user is told why. An address typed and not yet left is the one printed.
TEST_F(PrintCommands, ReplyCardsWithoutAReplyAddressPrintAndCountNothing)
{
    PrintEnvelopes *f = open();
    showTab(f, 3);
    f->replyCards->txtMaxEnvelopes1->setText(QStringLiteral("4"));
    int count = 10;
    for (const bool documents : {false, true}) {
        SCOPED_TRACE(documents ? "document" : "direct");
        useDocuments(documents);
        f->replyCards->txtMaxEnvelopes1->setFocus(); // no address being typed
        for (const char *stored : {"", "   ", "\r\n\r\n  \r\n"}) {
            SCOPED_TRACE(stored);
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
        f->replyCards->txtRSVPAddress->setFocus();
        f->replyCards->txtRSVPAddress->selectAll();
        typeText(f->replyCards->txtRSVPAddress, QStringLiteral("Kim & Lee\n8 Rose Ct"));
        QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
        EXPECT_TRUE(msgs->shown.empty());
        EXPECT_EQ(systemDefault(QStringLiteral("RSVPAddress")).toString(),
                  QStringLiteral("Kim & Lee\r\n8 Rose Ct"));
        if (documents)
            EXPECT_EQ(document->jobs().back().copies, 4);
        else
            EXPECT_EQ(directCards(), 4);
        count += 4;
        EXPECT_EQ(list(QStringLiteral("RSVPcount"), alpha).toInt(), count);
        f->activateWindow(); // the print-out window had it
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }
}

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
        QTest::mouseClick(f->printList->imgPrintEnvelopes[3], Qt::LeftButton);
        f->printList->txtMaxEnvelopes->setText(typed);
        QTest::mouseClick(f->printList->imgPrintEnvelopes[2], Qt::LeftButton);
        int selected = 0;
        for (int r = 0; r < f->printList->lstPrint->ListCount(); ++r)
            selected += f->printList->lstPrint->Selected(r) ? 1 : 0;
        EXPECT_EQ(selected, std::min(c.count, f->printList->lstPrint->ListCount()));

        showTab(f, 4);
        typeAndLeave(f->returnAddress->txtMaxEnvelopes2, typed);
        EXPECT_EQ(systemDefault(QStringLiteral("MaxEnvelopes")).toInt(), c.count);
        EXPECT_EQ(f->printList->txtMaxEnvelopes->text(), QString::number(c.count));
        if (c.count > 5)
            continue; // a thousand copies prove nothing more

        showTab(f, 3);
        f->replyCards->txtMaxEnvelopes1->setText(typed);
        const size_t jobs = document->jobs().size();
        QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
        ASSERT_EQ(document->jobs().size(), jobs + 1);
        EXPECT_EQ(document->jobs().back().copies, c.count);

        showTab(f, 4);
        f->returnAddress->txtMaxEnvelopes2->setText(typed);
        QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
        ASSERT_EQ(document->jobs().size(), jobs + 2);
        EXPECT_EQ(document->jobs().back().copies, c.count);
    }
    EXPECT_TRUE(msgs->shown.empty());
}

// The count a print takes from its tab's box, typed and not yet left, is the count kept: stored
// and shown in every Max Envelopes box, after the run and after the screen reloads.
TEST_F(PrintCommands, TheCountAPrintUsesIsStoredAndShownInEveryBox)
{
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
    } cases[] = {
        {"return-address envelopes", 4, f->returnAddress->txtMaxEnvelopes2, f->returnAddress->imgReturnAddress[2],
         "3.5", 4},
        {"reply cards", 3, f->replyCards->txtMaxEnvelopes1, f->replyCards->imgPrintRSVPs[3], "6.5", 6},
        {"return-address envelopes again", 4, f->returnAddress->txtMaxEnvelopes2,
         f->returnAddress->imgReturnAddress[2], "5", 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        f->activateWindow(); // the print-out window of the last round had it
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        showTab(f, c.tab);
        QTest::mouseClick(c.box, Qt::LeftButton);
        ASSERT_TRUE(c.box->hasFocus());
        c.box->selectAll();
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        const size_t jobs = document->jobs().size();
        QTest::mouseClick(c.print, Qt::LeftButton);
        ASSERT_EQ(document->jobs().size(), jobs + 1);
        EXPECT_EQ(document->jobs().back().copies, c.count);
        EXPECT_EQ(systemDefault(QStringLiteral("MaxEnvelopes")).toInt(), c.count);
        for (QLineEdit *box : {f->printList->txtMaxEnvelopes, f->replyCards->txtMaxEnvelopes1,
                               f->returnAddress->txtMaxEnvelopes2})
            EXPECT_EQ(box->text(), QString::number(c.count)) << box->objectName().toStdString();
    }
    // A count no print can take is refused before anything is stored or printed.
    showTab(f, 4);
    f->returnAddress->txtMaxEnvelopes2->setFocus();
    f->returnAddress->txtMaxEnvelopes2->selectAll();
    QTest::keyClicks(f->returnAddress->txtMaxEnvelopes2, QStringLiteral("0"));
    const size_t jobs = document->jobs().size();
    QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
    EXPECT_EQ(document->jobs().size(), jobs);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("Max Envelopes must be a whole number from 1 to 32767."));
    EXPECT_EQ(systemDefault(QStringLiteral("MaxEnvelopes")).toInt(), 5);
    EXPECT_EQ(f->replyCards->txtMaxEnvelopes1->text(), QStringLiteral("5"));
}

TEST_F(PrintCommands, ReturnAddressesPrintOnlyAsADocumentAndCountSinceTheScreenLoaded)
{
    useDocuments(false);
    basGlobal::DataDb->execute(QStringLiteral("UPDATE SystemDefaults SET MaxEnvelopes = 5"));
    PrintEnvelopes *f = open();
    QTest::mouseClick(f->OptEnvelopeType[1], Qt::LeftButton);
    showTab(f, 4);
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QString());
    EXPECT_EQ(f->returnAddress->txtMaxEnvelopes2->text(), QStringLiteral("5"));
    QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
    EXPECT_TRUE(document->jobs().empty());
    EXPECT_TRUE(direct->pages().empty());
    ASSERT_EQ(msgs->shown.size(), 1u)
        << "without a document print-out nothing prints, and the user hears why";
    EXPECT_TRUE(msgs->shown[0].text.contains(QStringLiteral("registry.ini")))
        << msgs->shown[0].text.toStdString();
    EXPECT_TRUE(msgs->shown[0].text.contains(QStringLiteral("Nothing was printed.")));
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QString());
    msgs->shown.clear();

    useDocuments(true);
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
    for (const auto &l : job.linesOf(0, true))
        header << l.text.trimmed();
    EXPECT_EQ(header, (QStringList{"Vale Family", "3 Fern Way", "Olympia, WA 98501"}));
    for (const auto &l : job.linesOf(0, false))
        EXPECT_TRUE(l.text.trimmed().isEmpty()) << l.text.toStdString();
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QStringLiteral("5"));
    QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QStringLiteral("10"));
    // A count typed and not left prints as typed, and is the count kept: the reload after the
    // run shows it.
    f->returnAddress->txtMaxEnvelopes2->setText(QStringLiteral("3"));
    QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
    EXPECT_EQ(document->jobs().back().copies, 3);
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QStringLiteral("13"));
    EXPECT_EQ(f->returnAddress->txtMaxEnvelopes2->text(), QStringLiteral("3"));
    EXPECT_EQ(systemDefault(QStringLiteral("MaxEnvelopes")).toInt(), 3);
    chooseList(f, QStringLiteral("Beta"));
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QStringLiteral("13")) << "not stored, not reloaded";

    // The reset-counter picture does nothing; a refused count and a failed run count nothing.
    QTest::mouseClick(f->returnAddress->imgReturnAddress[3], Qt::LeftButton);
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QStringLiteral("13"));
    f->returnAddress->txtMaxEnvelopes2->setText(QStringLiteral("32768"));
    QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("Max Envelopes must be a whole number from 1 to 32767."));
    f->returnAddress->txtMaxEnvelopes2->setText(QStringLiteral("2"));
    document->failPrinting(true);
    QTest::mouseClick(f->returnAddress->imgReturnAddress[2], Qt::LeftButton);
    EXPECT_EQ(msgs->shown.size(), 2u);
    EXPECT_EQ(document->jobs().size(), 3u);
    EXPECT_EQ(f->returnAddress->txtReturnsPrinted->text(), QStringLiteral("13"));
    EXPECT_EQ(errors(QStringLiteral("PrintOut")), 1);
}

// Return-address envelopes without a return address would be blank pages: none is printed or
// counted, and the user is told why.
TEST_F(PrintCommands, ReturnAddressEnvelopesWithoutAReturnAddressPrintAndCountNothing)
{
    useDocuments(true);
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
        const auto conn = QObject::connect(&sm, &ui::ScreenManager::screenShown, [&](ui::Form *shown) {
            if (shown->name() == QStringLiteral("Nudge"))
                listWhenShown = basGlobal::CurrentMailListID;
        });
        QTest::mouseClick(c.button, Qt::LeftButton);
        QObject::disconnect(conn);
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

TEST_F(PrintCommands, ARunDisablesEveryCommandAndAFailedStoreKeepsTheScreenUsable)
{
    useDocuments(true);
    PrintEnvelopes *f = open();
    showTab(f, 3);
    f->replyCards->txtMaxEnvelopes1->setText(QStringLiteral("2"));
    auto &sm = ui::ScreenManager::instance();
    bool allDisabled = false;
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
    EXPECT_EQ(document->jobs().size(), 1u);
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("12"));

    // The counter cannot be stored: logged, told, and the screen goes on.
    basGlobal::DataDb->execute(QStringLiteral("CREATE TRIGGER noCount BEFORE UPDATE OF RSVPcount ON tblMailList "
                                              "BEGIN SELECT RAISE(ABORT, 'the file is read-only'); END"));
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[3], Qt::LeftButton);
    EXPECT_EQ(document->jobs().size(), 2u);
    EXPECT_EQ(errors(QStringLiteral("imgPrintRSVPs_Click")), 1);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("The command could not be completed. The error log holds the reason."));
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[2], Qt::LeftButton);
    EXPECT_EQ(errors(QStringLiteral("imgPrintRSVPs_Click")), 2);
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("12"));
    basGlobal::DataDb->execute(QStringLiteral("DROP TRIGGER noCount"));
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[2], Qt::LeftButton);
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("0"));
    EXPECT_TRUE(f->printList->imgPrintEnvelopes[1]->isEnabled());
}

TEST_F(PrintCommands, SelectedEnvelopesPrintAsADocumentOneHouseholdAPageAndAreMarkedOnlyWhenPrinted)
{
    useDocuments(true);
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET OutsideWidth = 9, OutsideHeight = 6 WHERE MailListID = ?"),
                               {alpha});
    mark(alpha, alphaHouseholds[1], "OutsideEnvelopePrinted");
    PrintEnvelopes *f = open();
    showTab(f, 1);
    ASSERT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"}));
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 1"));
    auto storedMarks = [this] {
        return basGlobal::DataDb
            ->queryValue(QStringLiteral("SELECT sum(OutsideEnvelopePrinted <> 0) FROM tblMailListHouseHold WHERE MailListID = ?"),
                         {alpha})
            .toInt();
    };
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
        clickRow(f, 0);
        clickRow(f, 2);
        QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
        EXPECT_TRUE(document->jobs().empty());
        EXPECT_EQ(msgs->shown.size(), c.messages);
        EXPECT_EQ(storedMarks(), 1);
        EXPECT_EQ(f->printList->lstPrint->ColumnText(0, 1), QString());
        EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 1"));
        EXPECT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"})) << "rebuilt";
    }
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET OutsideAddressNudgeTop = 0 WHERE MailListID = ?"),
                               {alpha});
    document->failPrinting(false);
    msgs->shown.clear();

    // Nothing selected: an empty queue, no document.
    QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
    EXPECT_TRUE(document->jobs().empty());
    EXPECT_EQ(basGlobal::DataDb->queryValue(QStringLiteral("SELECT count(*) FROM tblPrint")).toInt(), 0);

    // Two selected, with another list left current: one page each, in list order, on Alpha's paper.
    clickRow(f, 0);
    clickRow(f, 2);
    basGlobal::CurrentMailListID = beta;
    QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
    ASSERT_EQ(document->jobs().size(), 1u);
    const auto &job = document->jobs()[0];
    ASSERT_EQ(job.sheets.size(), 2u);
    EXPECT_DOUBLE_EQ(job.sheets[0].width * job.sheets[0].height, 54.0);
    EXPECT_TRUE(bodyOf(job, 0).contains(QStringLiteral("Adams"))) << bodyOf(job, 0).toStdString();
    EXPECT_TRUE(bodyOf(job, 1).contains(QStringLiteral("Young"))) << bodyOf(job, 1).toStdString();
    EXPECT_TRUE(bodyOf(job, 1).contains(QStringLiteral("1 Main St|Springfield, IL 62701")))
        << bodyOf(job, 1).toStdString();
    EXPECT_EQ(storedMarks(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(f->printList->lstPrint->ColumnText(r, 1), QStringLiteral("   X")) << r;
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 3"));
    EXPECT_EQ(f->printList->lblTotal->text(), QStringLiteral("TOTAL: 3"));
    EXPECT_TRUE(msgs->shown.empty());
    EXPECT_EQ(ui::ScreenManager::instance().find(QStringLiteral("NowPrinting")), nullptr) << "the direct path's notice";
    EXPECT_TRUE(direct->pages().empty());
    EXPECT_TRUE(f->printList->imgPrintEnvelopes[1]->isEnabled());
}

TEST_F(PrintScreen, CommandTabsKeepTheirControlsOnThePageAndTheirPicturesUnsqueezed)
{
    const QDir stage(StageDir());
    for (const QString &name : stage.entryList({QStringLiteral("btn*.gif")}))
        QFile::copy(stage.filePath(name), folder->file(name));
    PrintEnvelopes *f = open();
    for (int tab : {1, 2, 3, 4}) {
        SCOPED_TRACE(tab);
        showTab(f, tab);
        QWidget *page = f->tabPrint->widget(tab);
        for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(page)) {
                EXPECT_TRUE(page->rect().contains(w->geometry()))
                    << w->objectName().toStdString() << " at " << w->geometry().bottom() << " of " << page->height();
            }
        if (tab == 1) {
            // Every column in view, with room for the vertical scroll bar of a long list.
            QTreeView *view = f->printList->lstPrint->view();
            EXPECT_LE(view->header()->length() + view->verticalScrollBar()->sizeHint().width(),
                      view->width() - 2 * view->frameWidth());
            for (QRadioButton *o : page->findChildren<QRadioButton *>())
                EXPECT_LE(o->sizeHint().width(), o->width()) << o->text().toStdString() << " cut";
        }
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
    const QString why = QStringLiteral("\r\nThe error log holds the reason.");
    const struct {
        const char *name;
        std::function<void(print::RecordingBackend &)> device;
        const char *arrange;
        const char *undo;
        QString message;
        QStringList marks; // the Outer column, in list order
        const char *counter;
    } cases[] = {
        {"second envelope refused", [](print::RecordingBackend &b) { b.failAtEndPage(2); }, "", "",
         QStringLiteral("Only 2 of the 3 envelopes were printed.") + why,
         {QStringLiteral("   X"), QString(), QStringLiteral("   X")}, "Printed: 2"},
        {"document refused", [](print::RecordingBackend &b) { b.failAtEndJob(true); }, "", "",
         QStringLiteral("The envelopes could not be printed.") + why, {QString(), QString(), QString()}, "Printed: 0"},
        {"marks unstorable", nullptr,
         "CREATE TRIGGER noMarks BEFORE UPDATE ON tblMailListHouseHold BEGIN SELECT RAISE(ABORT, 'read-only'); END",
         "DROP TRIGGER noMarks", QStringLiteral("The envelopes were printed but could not be marked as printed.") + why,
         {QString(), QString(), QString()}, "Printed: 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        direct = std::make_shared<print::RecordingBackend>();
        print::DefaultPrinter().setBackend(direct);
        if (c.device)
            c.device(*direct);
        if (*c.arrange)
            basGlobal::DataDb->execute(QString::fromLatin1(c.arrange));
        msgs->shown.clear();
        for (int r = 0; r < 3; ++r)
            clickRow(f, r);
        QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
        if (*c.undo)
            basGlobal::DataDb->execute(QString::fromLatin1(c.undo));

        ASSERT_EQ(msgs->shown.size(), 1u);
        EXPECT_EQ(msgs->shown[0].text, c.message);
        EXPECT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"})) << "rebuilt";
        QStringList marks;
        for (int r = 0; r < 3; ++r)
            marks << f->printList->lstPrint->ColumnText(r, 1);
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(f->printList->lblCounts->text(), QString::fromLatin1(c.counter));
        EXPECT_FALSE(ui::ScreenManager::instance().find(QStringLiteral("NowPrinting"))->isVisible());
        EXPECT_TRUE(f->printList->imgPrintEnvelopes[1]->isEnabled());
        QTest::mouseClick(f->printList->imgPrintEnvelopes[0], Qt::LeftButton); // reset the marks
    }

    // The screen goes on: the next run prints all three and says nothing.
    direct = std::make_shared<print::RecordingBackend>();
    print::DefaultPrinter().setBackend(direct);
    msgs->shown.clear();
    for (int r = 0; r < 3; ++r)
        clickRow(f, r);
    QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
    EXPECT_TRUE(msgs->shown.empty());
    EXPECT_EQ(direct->finishedJobs(), 1);
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 3"));
}

namespace
{

// The sample guest book of the manual trials: 10,000 households with realistic names, cities
// and accents, all on the list "Wedding Guests".
class LargeGuestBook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::make_unique<TempAppFolder>(TempAppFolder::Data::None);
        SampleData::Write(StageDir() + QStringLiteral("/Data_Empty.mdb"), folder->path(), 10000);
        basUtilities::SetAppFolderForTests(folder->path()); // the writer leaves none set
        msgs = std::make_unique<ui::ScriptedMessages>();
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler([] {});
        printscreen::RegisterScreens(sm);
        basGlobal::PreviewHouseholds = db::Recordset();
    }
    void TearDown() override
    {
        ui::ScreenManager::instance().resetForTests();
        basGlobal::PreviewHouseholds = db::Recordset();
    }
    std::unique_ptr<TempAppFolder> folder;
    std::unique_ptr<ui::ScriptedMessages> msgs;
};

// Where a list's headings or texts do not show whole in its columns, or its columns do not
// show whole beside its scroll bar: the first such place, else empty. The names may end in
// "…": they take what the other columns leave.
std::string cutIn(ui::ColumnList *list, int nameColumn)
{
    QTreeView *view = list->view();
    QHeaderView *header = view->header();
    const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int cellMargin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const QFontMetricsF headings(header->font());
    const QFontMetricsF cells(view->font());
    int total = 0;
    for (int c = 0; c < list->Columns(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const int width = header->sectionSize(c);
        total += width;
        const QString heading = list->ColumnHeaderText(c);
        if (headings.horizontalAdvance(heading) + headerMargin > width)
            return "heading " + heading.toStdString();
        if (c == nameColumn)
            continue;
        for (int r = 0; r < list->ListCount(); ++r)
            if (cells.horizontalAdvance(list->ColumnText(r, c)) + cellMargin > width)
                return "row " + std::to_string(r) + " " + list->ColumnText(r, c).toStdString();
    }
    if (total > view->viewport()->width())
        return "columns " + std::to_string(total) + " beside the scroll bar in " +
               std::to_string(view->viewport()->width());
    return {};
}

} // namespace

TEST_F(LargeGuestBook, PositionsNamesCitiesAndHeadingsShowWholeAtTenThousandHouseholds)
{
    auto *f = static_cast<PrintEnvelopes *>(ui::ScreenManager::instance().show(QStringLiteral("PrintEnvelopes")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const int row = f->cboMaillists->findText(QStringLiteral("Wedding Guests"));
    ASSERT_GE(row, 0);
    f->cboMaillists->setCurrentIndex(row);
    Q_EMIT f->cboMaillists->activated(row);

    // The preview's position, on the last household too, beside the buttons and the mark.
    QLineEdit *position = f->style->txtRecord;
    ASSERT_EQ(position->text(), QStringLiteral("1 of 10000"));
    basGlobal::PreviewHouseholds.moveLast();
    f->style->SetRecordPosition();
    ASSERT_EQ(position->text(), QStringLiteral("10000 of 10000"));
    EXPECT_LE(QFontMetricsF(position->font()).horizontalAdvance(position->text()), textRoom(position));
    EXPECT_DOUBLE_EQ(position->font().pointSizeF(), f->style->txtWidth->font().pointSizeF()) << "in the designed face";
    for (QWidget *w : {static_cast<QWidget *>(f->style->imgMove[0]), static_cast<QWidget *>(f->style->imgMove[1]),
                       static_cast<QWidget *>(f->style->lblIsModified)})
        EXPECT_FALSE(position->geometry().intersects(w->geometry())) << w->objectName().toStdString();
    for (QWidget *w : {static_cast<QWidget *>(position), static_cast<QWidget *>(f->style->imgMove[1])})
        EXPECT_TRUE(f->style->rect().contains(w->geometry())) << w->objectName().toStdString();

    struct ListOnTab {
        int tab;
        ui::ColumnList *list;
        int nameColumn;
    };
    for (const ListOnTab &l : {ListOnTab{1, f->printList->lstPrint, 4}, ListOnTab{2, f->replies->lstRSVP, 1}}) {
        SCOPED_TRACE(l.tab);
        QTabBar *bar = f->tabPrint->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(l.tab).center());
        QApplication::processEvents(); // the list lays out its rows and scroll bars
        ASSERT_EQ(l.list->ListCount(), 10000);
        ASSERT_TRUE(l.list->view()->verticalScrollBar()->isVisible());
        EXPECT_EQ(cutIn(l.list, l.nameColumn), std::string());
        int total = 0;
        for (int c = 0; c < l.list->Columns(); ++c)
            total += l.list->view()->isColumnHidden(c) ? 0 : l.list->view()->header()->sectionSize(c);
        EXPECT_EQ(total, l.list->view()->viewport()->width()) << "the names take the rest";
        EXPECT_DOUBLE_EQ(l.list->font().pointSizeF(), l.list->parentWidget()->font().pointSizeF()) << "the designed face";
        EXPECT_FALSE(l.list->view()->horizontalScrollBar()->isVisible());
    }
}
