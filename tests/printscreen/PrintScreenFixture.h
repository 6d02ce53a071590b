#pragma once

#include "AddressData.h"
#include "LargeGuestBook.h"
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

namespace printscreentest
{

using namespace AddressData;
using basEnvelopeSettings::Choice;
using db::Value;
namespace es = basEnvelopeSettings;

// A stand-in for the main menu, so the close button has somewhere to go.
class MenuStandIn : public ui::Form
{
public:
    // Answers to the name "Menu" once SetUp registers it, so a screen that goes to the menu finds
    // a form to show.
    MenuStandIn() : ui::Form(QStringLiteral("Menu")) { setDesignSize(3000, 2000); }
};

// A stand-in for the nudge screen: its options record the clicks they get, in order.
class NudgeStandIn : public ui::Form
{
public:
    // Five envelope-type and two address-type radio buttons, named by basNavigation::ControlName
    // so code that finds controls by name reaches them.
    NudgeStandIn() : ui::Form(QStringLiteral("Nudge"))
    {
        setDesignSize(3000, 2000);
        for (int i = 0; i < 5; ++i)
            add(basNavigation::ControlName("OptEnvelopeType", i));
        for (int i = 0; i < 2; ++i)
            add(basNavigation::ControlName("optAddressType", i));
    }
    // Grows by one name on each click of an option, so a test can check which options were clicked
    // and in what order.
    QStringList clicks;

private:
    void add(const QString &name)
    {
        // Parented to the form, which owns and deletes it; its object name matches its text so a
        // lookup by name finds it.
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
        // The folder is made first, as the pictures below are copied into it.
        folder = std::make_unique<TempAppFolder>();
        FastWrites();
        // The pictures of the screen's own buttons; a missing one is logged.
        for (const char *stem : {"btnPrevious", "btnNext", "btnNudge", "btnModifyThisAddress", "btnChangeFont"})
            for (const char *end : {".gif", "_Over.gif"}) {
                const QString name = QString::fromLatin1(stem) + QLatin1String(end);
                // QFile::copy returns false, without overwriting, when the target exists or the
                // source is missing; the result is not checked.
                QFile::copy(StageDir() + QLatin1Char('/') + name, folder->file(name));
            }
        msgs = std::make_unique<ui::ScriptedMessages>();
        fonts = std::make_unique<ui::ScriptedFontDialogs>();
        // The basGlobal values outlive a test, so each is set to a fixed value here rather than
        // carried over from an earlier test.
        basGlobal::ListsChangedFlag = QStringLiteral("OK");
        basGlobal::PreviewHouseholds = db::Recordset();
        basGlobal::EnterForeColor = QStringLiteral("255");
        basGlobal::EnterBackColor = QStringLiteral("&HFFFF00");
        basGlobal::ExitForeColor = QStringLiteral("0");
        basGlobal::ExitBackColor = QStringLiteral("&HFFFFFF");
        auto &sm = ui::ScreenManager::instance();
        // Clears the screens of the previous test before this test registers its own.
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
        // Alpha is filled as Young, Brown, Adams, so a list in name order reads in the reverse of
        // alphaHouseholds.
        for (const char *n : names) {
            const auto h = AddHousehold({"1 Main St", "", "Springfield", "IL", "62701", ""});
            SetHouseholdColumn(h, QStringLiteral("HouseHoldName"), QString::fromUtf8(n));
            // The last name is the text before the comma: "Brown, Bob & Sue" gives "Brown".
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
        // Cleared here, before the fixture's members, the folder among them, are destroyed.
        basGlobal::PreviewHouseholds = db::Recordset();
    }

    PrintEnvelopes *open()
    {
        // EXPECT rather than ASSERT, so a window that never becomes active still lets the test go
        // on with the form.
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
        // A failed ASSERT in this helper returns from the helper only; the calling test continues.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
    }

    static void chooseList(PrintEnvelopes *f, const QString &name)
    {
        const int row = f->cboMaillists->findText(name);
        ASSERT_GE(row, 0);
        f->cboMaillists->setCurrentIndex(row);
        // setCurrentIndex alone does not emit activated, so it is emitted by hand to run the
        // screen's handler for a chosen list.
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
            // A carriage return is skipped so that "\r\n" gives one Return, not two.
            if (c == QLatin1Char('\r'))
                continue;
            if (c == QLatin1Char('\n')) {
                QTest::keyClick(w, Qt::Key_Return);
            } else if (c.unicode() < 128) {
                QTest::keyClicks(w, QString(c));
            } else {
                // Letters beyond ASCII go as a press and release with Key_unknown and the letter
                // as the event text.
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
            // Typing nothing would leave the selection standing, so an empty text clears it with
            // Delete.
            if (text.isEmpty())
                QTest::keyClick(line, Qt::Key_Delete);
            typeText(line, text);
        } else if (auto *edit = qobject_cast<QTextEdit *>(box)) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            typeText(edit, text);
        }
        // Tab goes to whatever widget holds focus; a box that is neither a line edit nor a text
        // edit only gets focus and this Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    Value list(const QString &column, std::int32_t id)
    {
        // The column name is joined into the SQL text; the id is bound as a parameter.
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
        // An empty routine counts every row of the error log; otherwise only the rows of that
        // routine.
        return basGlobal::DataDb
            ->queryValue(routine.isEmpty() ? QStringLiteral("SELECT count(*) FROM tblErrorLog")
                                           : QStringLiteral("SELECT count(*) FROM tblErrorLog WHERE Routine = '") +
                                                 routine + QStringLiteral("'"))
            .toInt();
    }

    std::unique_ptr<TempAppFolder> folder;
    std::unique_ptr<ui::ScriptedMessages> msgs;
    std::unique_ptr<ui::ScriptedFontDialogs> fonts;
    // List and household ids are filled by SetUp; zero until then.
    std::int32_t alpha = 0, beta = 0, empty = 0, betaHousehold = 0;
    std::vector<std::int32_t> alphaHouseholds;
};

// The household names of the print list, a "*" before each selected row.
inline QStringList listed(PrintEnvelopes *f)
{
    QStringList out;
    for (int r = 0; r < f->printList->lstPrint->ListCount(); ++r)
        out << (f->printList->lstPrint->Selected(r) ? QStringLiteral("*") : QString()) + f->printList->lstPrint->ColumnText(r, 4).trimmed();
    return out;
}

inline void clickRow(PrintEnvelopes *f, int row)
{
    QTreeView *view = f->printList->lstPrint->view();
    // Clicks the centre of the row's column 4 cell with Control held.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      view->visualRect(view->model()->index(row, 4)).center());
}

inline void mark(std::int32_t list, std::int32_t household, const char *column)
{
    // The column is given whole, such as OutsideEnvelopePrinted, and set to 1 for that household
    // on that list only.
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailListHouseHold SET ") + QString::fromLatin1(column) +
                                   QStringLiteral(" = 1 WHERE MailListID = ? AND HouseholdID = ?"),
                               {list, household});
}

// Room a line edit has for its text: the style's contents rect less the text margins and the
// 2 pixels it keeps each side.
inline int textRoom(const QLineEdit *box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    const QMargins m = box->textMargins();
    // For example, a contents rect 100 wide with no text margins leaves 96.
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).width() - m.left() - m.right() - 4;
}

} // namespace printscreentest
