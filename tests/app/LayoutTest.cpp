#include "SampleData.h"
#include "address/frmModifyAddress.h"
#include "guests/EnterAddresses.h"
#include "platform/ui/Picture.h"
#include "platform/db/Connection.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingBackend.h"
#include "platform/ui/ArrowPad.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "printout/Nudge.h"
#include "printout/PrinterSetup.h"
#include "printout/frmPrintOut.h"
#include "shell/Splash.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/LayoutCheck.h"
#include "support/ProgramScreens.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>

namespace lc = layoutcheck;

namespace
{

// A list name as long as the manager lets one be, first in every chooser, holding every
// household; and a city longer than the look-up screen's box, first in its grid.
const QString kLongListName = QStringLiteral("Anniversary Party Invitees");
const QString kLongCity = QStringLiteral("Aberdeen Proving Ground Edgewood Arsenal");
constexpr int kHouseholds = 10000;
const QString kFirstHousehold = QStringLiteral("Aaltonen-O'Brien \"Heights\"");
// The drop-downs of free texts: a city shows from its start, not always whole.
const QStringList kFreeText = {QStringLiteral("cboCity")};

class EveryScreen : public ProgramScreens
{
protected:
    void SetUp() override
    {
        CopyShippedAssets(folder.path());
        QFile::remove(folder.file(QStringLiteral("Data.mdb")));
        SampleData::Write(StageDir() + QStringLiteral("/Data_Empty.mdb"), folder.path(), kHouseholds);
        basUtilities::SetAppFolderForTests(folder.path());
        auto c = db::Connection::open(folder.file(QStringLiteral("Data.mdb")));
        c->execute(QStringLiteral("UPDATE tblMailList SET MailListName = ? WHERE MailListName = 'Wedding Guests'"),
                   {kLongListName});
        // And one of wide letters no readable face holds: every chooser stays readable.
        c->execute(QStringLiteral("INSERT INTO tblMailList (MailListName) VALUES (?)"), {QString(26, QLatin1Char('W'))});
        // The look-ups know the guest book's cities, as after entering it.
        c->execute(QStringLiteral("INSERT INTO tlkpCityStateZip (City, State, Zip) "
                                  "SELECT DISTINCT HomeCity, HomeState, HomeZip FROM tblHouseHold WHERE HomeCity <> ''"));
        c->execute(QStringLiteral("INSERT INTO tlkpCityStateZip (City, State, Zip) VALUES (?, 'MD', '21010')"),
                   {kLongCity});
        // First in the entry screen's list: a ZIP+4, a street longer than its box and a member
        // whose last name is wider than its box, so boxes are seen holding more than they show.
        c->execute(QStringLiteral("INSERT INTO tlkpCityStateZip (City, State, Zip) VALUES ('Seattle', 'WA', '98101-1234')"));
        c->execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, HomeCity, HomeState,"
                                  " HomeZip, HomePhone) VALUES (?, ?, 'Seattle', 'WA', '98101-1234', '')"),
                   {kFirstHousehold, QStringLiteral("1200 Northeast Lakeshore Boulevard ") + QString(265, QLatin1Char('x'))});
        c->execute(QStringLiteral("INSERT INTO tblMember (HouseholdID, FirstName, NickName, LastName, Sex, Relationship)"
                                  " VALUES (?, 'Peggy', 'Peggy', ?, 'F', 5)"),
                   {c->lastInsertRowId(), QStringLiteral("O'Brien \"Heights\"")});
        c->close();
        print::DefaultPrinter().setBackend(printer);
        ProgramScreens::SetUp();
    }
    void TearDown() override
    {
        ProgramScreens::TearDown();
        ui::ScreenManager::instance().setHomeScreen(QString());
        print::DefaultPrinter().setBackend(nullptr);
    }

    // Adds what the window shows now to the screen's findings, each finding once.
    void look(QWidget *w, const QString &screen, const QString &state)
    {
        add(screen, lc::Check(w, state, kFreeText));
    }
    void add(const QString &screen, std::vector<lc::Finding> found)
    {
        auto &mine = findings[screen];
        for (lc::Finding &f : found) {
            const bool seen = std::any_of(mine.begin(), mine.end(), [&](const lc::Finding &g) {
                return g.kind == f.kind && g.control == f.control && g.text == f.text;
            });
            if (!seen)
                mine.push_back(std::move(f));
        }
    }
    static void activate(QWidget *w)
    {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    void walkStartUp();
    void walkWizard();
    void walkNudge(Nudge *n);
    void walkMaximised(ui::Form *screen);
    void walkOverrideEditor();

    ui::ScriptedMessages messages;
    std::shared_ptr<print::RecordingBackend> printer = std::make_shared<print::RecordingBackend>();
    std::map<QString, std::vector<lc::Finding>> findings;
};

// The start-up screen at each status it shows while the program starts; the start-up ends
// with the main menu shown and the large screens loaded.
void EveryScreen::walkStartUp()
{
    auto &sm = ui::ScreenManager::instance();
    auto *splash = static_cast<Splash *>(sm.show(QStringLiteral("Splash")));
    ASSERT_NE(splash, nullptr);
    splash->Timer1[0]->stop();
    add(QStringLiteral("Splash"), lc::Walk(splash, {.freeText = kFreeText}));
    QObject::connect(splash->txtStatus, &QLineEdit::textChanged, splash, [this, splash](const QString &status) {
        look(splash, QStringLiteral("Splash"), QStringLiteral("status \"%1\"").arg(status));
    });
    splash->Timer1_Timer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(sm.isLoaded(QStringLiteral("Menu")));
}

// The set-up wizard as a first set-up goes through it: its detection step, then every page,
// the pages that are filled on the way there, and the advanced steps' question shown.
void EveryScreen::walkWizard()
{
    auto &sm = ui::ScreenManager::instance();
    auto *w = static_cast<PrinterSetup *>(sm.show(QStringLiteral("PrinterSetup")));
    ASSERT_NE(w, nullptr);
    activate(w);
    const QString name = w->name();
    w->Timer1->stop();
    look(w, name, QStringLiteral("as loaded, before its detection step"));
    w->Timer1_Timer();
    add(name, lc::Walk(w, {.freeText = kFreeText}));
    w->showTab(4);
    w->optPrintOK[1]->click();
    w->cmdNext->click();
    ASSERT_EQ(w->currentTab(), 5);
    look(w, name, QStringLiteral("page 5 after a test print that failed"));
    w->optTryAgain[1]->click();
    w->cmdNext->click();
    w->cmdNext->click(); // the first advanced test print
    ASSERT_EQ(w->currentTab(), 6);
    look(w, name, QStringLiteral("page 6 asking whether the step printed"));
    for (int step = 1; step <= 6 && w->currentTab() == 6; ++step) {
        w->optPrintOKStep[1]->click();
        w->cmdNext->click();
        if (w->currentTab() == 6)
            w->cmdNext->click();
    }
    ASSERT_EQ(w->currentTab(), 7);
    look(w, name, QStringLiteral("page 7 after every advanced step failed"));
    sm.unload(w);

    // With the document engine found, the wizard only confirms.
    QFile registry(folder.file(QStringLiteral("registry.ini")));
    ASSERT_TRUE(registry.open(QIODevice::WriteOnly));
    registry.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\10.0\\Word\\InstallRoot]\r\nPath=sz:${AppFolder}\r\n");
    registry.close();
    w = static_cast<PrinterSetup *>(sm.show(QStringLiteral("PrinterSetup")));
    w->Timer1_Timer();
    look(w, name, QStringLiteral("the set-up found complete"));
    sm.unload(w);
    QFile::remove(folder.file(QStringLiteral("registry.ini")));
}

// The nudge screen with the address and the return address at each limit of their nudges:
// in each corner, and at each edge with the other nudge left at none.
void EveryScreen::walkNudge(Nudge *n)
{
    const QString name = n->name();
    auto press = [](ui::ArrowPad *pad, ui::ArrowPad::Direction d, int times) {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(pad->button(d), Qt::LeftButton);
    };
    using D = ui::ArrowPad::Direction;
    const struct {
        int across, down; // -1, 0 or +1 times the limit
    } places[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    const struct {
        int option;
        ui::ArrowPad *pad;
        int limitSteps; // quarter inches to the limit
        const char *what;
    } parts[] = {{0, n->Amove, 8, "address"}, {1, n->Rmove, 4, "return address"}};
    for (const auto &part : parts) {
        n->optAddressType[part.option]->click();
        for (const auto &at : places) {
            n->imgButtons_Click(1);
            // One step more than the limit: the nudge stops at it.
            press(part.pad, at.across < 0 ? D::Left : D::Right, at.across ? part.limitSteps + 1 : 0);
            press(part.pad, at.down < 0 ? D::Up : D::Down, at.down ? part.limitSteps + 1 : 0);
            look(n, name,
                 QStringLiteral("%1 nudged %2 in. across, %3 in. down")
                     .arg(QString::fromLatin1(part.what))
                     .arg(at.across * part.limitSteps / 4.0)
                     .arg(at.down * part.limitSteps / 4.0));
        }
        n->imgButtons_Click(1);
    }
    n->optAddressType[0]->click();
    // A nudge typed to just inside the limit, then stepped past it.
    for (QLineEdit *box : {n->txtAV, n->txtAH}) {
        box->setText(QStringLiteral("1.9"));
        press(n->Amove, box == n->txtAV ? D::Down : D::Right, 1);
        look(n, name, QStringLiteral("address typed 1.9 in %1, then stepped").arg(box->objectName()));
    }
    n->imgButtons_Click(1);
}

// A screen maximised on work areas of common displays (it has no border) and walked at
// each, then put back at its design.
void EveryScreen::walkMaximised(ui::Form *screen)
{
    const QSize design = screen->size();
    for (const QSize area : {QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
        screen->resize(area);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->size() == area; }));
        auto found = lc::Walk(screen, {.freeText = kFreeText});
        for (lc::Finding &f : found)
            f.state = QStringLiteral("maximised to %1x%2, %3").arg(area.width()).arg(area.height()).arg(f.state);
        add(screen->name(), std::move(found));
    }
    screen->resize(design);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->size() == design; }));
}

// The override editor of the first household of the first list, with each envelope's box.
void EveryScreen::walkOverrideEditor()
{
    frmModifyAddress editor;
    editor.Prepare(std::int32_t(basGlobal::CurrentMailListID), 1, QStringLiteral("Outside"));
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    activate(&editor);
    const QString name = QStringLiteral("frmModifyAddress");
    add(name, lc::Walk(&editor, {.freeText = kFreeText}));
    for (QRadioButton *o : editor.optEnvelopeStyle) {
        o->click();
        look(&editor, name, QStringLiteral("%1 chosen").arg(o->text()));
    }
}

TEST_F(EveryScreen, ReadsWholeAtTheFontsOfThisMachine)
{
    walkStartUp();
    auto &sm = ui::ScreenManager::instance();
    QStringList names = sm.registeredNames();
    names.sort();
    sm.load(QStringLiteral("PrintReports")); // the report viewers show its chosen list
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        auto is = [&name](const char *screen) { return name.compare(QLatin1String(screen), Qt::CaseInsensitive) == 0; };
        if (is("Splash"))
            continue;
        if (is("PrinterSetup")) {
            walkWizard();
            continue;
        }
        ui::Form *screen = sm.show(name);
        ASSERT_NE(screen, nullptr);
        const QString shownName = screen->name();
        if (auto *p = qobject_cast<frmPrintOut *>(screen)) {
            p->Timer1->stop(); // shown here without a run
            for (const char *status : {"Setting up envelopes...", "Merging data...", "Sending to printer...", "Finished..."}) {
                p->setStatus(QString::fromLatin1(status));
                look(p, shownName, QStringLiteral("status \"%1\"").arg(QString::fromLatin1(status)));
            }
        }
        activate(screen);
        add(shownName, lc::Walk(screen, {.freeText = kFreeText}));
        if (auto *n = qobject_cast<Nudge *>(screen))
            walkNudge(n);
        if (auto *entry = qobject_cast<EnterAddresses *>(screen)) {
            // A new household being typed: its panel framed as the one edited.
            entry->imgSave[4]->Click();
            look(entry, shownName, QStringLiteral("a new household being added"));
        }
        if (is("PrintEnvelopes") || is("PrintReports"))
            walkMaximised(screen);
        if (is("PrintEnvelopes"))
            walkOverrideEditor();
        if (sm.isLoaded(name))
            sm.hide(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every screen was walked, the override editor too.
    names << QStringLiteral("frmModifyAddress");
    for (const QString &name : names)
        EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&name](const auto &f) {
            return f.first.compare(name, Qt::CaseInsensitive) == 0;
        })) << name.toStdString() << " was not walked";

    for (const auto &[screen, found] : findings)
        EXPECT_TRUE(found.empty()) << lc::Describe(found).join(QLatin1Char('\n')).toStdString();
}

} // namespace
