/*
 * Tests the direct envelope printing run, GetPrintEnvelopes, against a seeded database and a
 * recording print device. The PrintRun fixture stores a three-line return address in
 * SystemDefaults. It adds one list with its outside-envelope size, fonts, colours and nudges, and
 * four households with one member each. Each test queues households in tblPrint, runs the print,
 * and compares the recorded texts of each page with positions worked out from those settings; it
 * then reads the per-list printed marks back. Failure tests make the recorder fail at a given
 * text, page end or job end, or null or remove a settings column. They then check the marks, the
 * tblErrorLog rows and the run's result, and the last test reads word positions back from a
 * written PDF.
 */
#include "address/basMakeAddress.h"
#include "address/basPrinting.h"
#include "platform/print/FontMetrics.h"
#include "platform/print/PdfBackend.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingBackend.h"
#include "platform/print/SystemPrinterBackend.h"
#include "platform/ui/MessageService.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"
#include "RecordedPrintTest.h"

#include <QDir>
#include <functional>
#include <set>
#include <gtest/gtest.h>

using db::Value;
namespace G = basGlobal;
namespace P = basPrinting;
using Placed = print::RecordingBackend::Placed;

namespace
{

// rec, the recording device every run prints to, is not declared here and comes from
// RecordedPrintTest. list and households keep the keys made in SetUp so tests can queue and check
// them.
struct PrintRun : RecordedPrintTest {
    std::int32_t list = 0;
    std::vector<std::int32_t> households;

    void SetUp() override
    {
        // The base set-up runs before any statement of this fixture is executed.
        RecordedPrintTest::SetUp();
        // Lets SQLite skip waiting for the disk on each write, which speeds the many inserts, the
        // 300-row queue case among them.
        Exec(QStringLiteral("PRAGMA synchronous = OFF"));
        // Three CRLF-separated lines; ExpectEnvelope expects four return texts, the fourth empty.
        Exec(
            QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', ReturnAddress = ? WHERE DefaultID = 1"),
            {QStringLiteral("The Couple\r\n1 Chapel Road\r\nBath, ME 04530")});
        list = AddList(QStringLiteral("Wedding"));
        // Every expected position and colour in ExpectEnvelope is derived from these numbers: a
        // 9.5 by 4.125 envelope, the return nudges 0.25 and 0.125, and the address nudges -0.5 and
        // 0.25.
        Exec(QStringLiteral(
                 "UPDATE tblMailList SET OutsideWidth = 9.5, OutsideHeight = 4.125, "
                 "ysnOutsideIncludeReturnAddress = 1, ysnOutsideIncludeAddress = 1, "
                 "AddressFontName = 'Times New Roman', AddressFontSize = 14, AddressFontBold = 0, "
                 "AddressFontItalic = 1, AddressFontColor = 8421376, "
                 "ReturnAddressFontName = 'Arial', ReturnAddressFontSize = 10, "
                 "ReturnAddressFontBold = 1, ReturnAddressFontItalic = 0, ReturnAddressColor = 0, "
                 "OutsideReturnNudgeLeft = 0.25, OutsideReturnNudgeTop = 0.125, "
                 "OutsideAddressNudgeLeft = -0.5, OutsideAddressNudgeTop = 0.25 WHERE MailListID = ?"),
             {list});
        // The third row puts an apostrophe and a non-ASCII letter through the SQL parameters and
        // the address building.
        const char *names[][3] = {{"Adams", "Alice", "12 Elm St"},
                                  {"Baker", "Bruno", "7 Oak Ave"},
                                  {"O'Neil", "Chloé", "99 Pine Rd"},
                                  {"Dunn", "Dora", "5 Birch Ln"}};
        for (auto &n : names)
            households.push_back(AddHousehold(list, n[0], n[1], n[2]));
    }

    std::int32_t AddList(const QString &name)
    {
        Exec(QStringLiteral("INSERT INTO tblMailList (MailListName) VALUES (?)"), {name});
        // lastInsertRowId gives the key of the most recent insert, so it must be read before any
        // other insert runs.
        return static_cast<std::int32_t>(G::DataDb->lastInsertRowId());
    }
    std::int32_t AddHousehold(std::int32_t onList, const char *last, const char *first, const char *street)
    {
        // Every household shares city, state and ZIP, so each built address contains
        // "Springfield", which the first test checks.
        Exec(
            QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, HomeCity, HomeState, "
                           "HomeZip) VALUES (?, ?, 'Springfield', 'IL', '62701')"),
            {QString::fromUtf8(last), QString::fromUtf8(street)});
        // Each key is read right after its own insert, before the next insert replaces the last
        // row id.
        const auto h = static_cast<std::int32_t>(G::DataDb->lastInsertRowId());
        const Value mr = Query(QStringLiteral("SELECT PrefixID FROM tlkpPrefix WHERE Prefix = 'Mr.'"));
        // The first name is stored as the nickname too, and the prefix key comes from the lookup
        // above.
        Exec(QStringLiteral(
                 "INSERT INTO tblMember (HouseholdID, PrefixID, FirstName, NickName, LastName, Sex, "
                 "Relationship) VALUES (?, ?, ?, ?, ?, 'M', 5)"),
             {h, mr, QString::fromUtf8(first), QString::fromUtf8(first), QString::fromUtf8(last)});
        const auto m = static_cast<std::int32_t>(G::DataDb->lastInsertRowId());
        // The household joins the list in both link tables, household and member, so MakeAddress
        // for this list can find it.
        Exec(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID) VALUES (?, ?)"),
             {onList, h});
        Exec(QStringLiteral(
                 "INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) VALUES (?, ?, ?)"),
             {onList, h, m});
        return h;
    }
    // One queue row per call; calling it twice for a household queues it twice.
    void Queue(std::int32_t household, std::int32_t onList, const QString &type = QStringLiteral("Outside"))
    {
        Exec(QStringLiteral("INSERT INTO tblPrint (HouseholdID, MailListID, EnvelopeType) VALUES (?, ?, ?)"),
             {household, onList, type});
    }
    // The type is spliced into the column name, so it must be a prefix of an existing
    // <type>EnvelopePrinted column. onList 0 stands for the fixture's own list.
    bool Printed(std::int32_t household, const QString &type = QStringLiteral("Outside"),
                 std::int32_t onList = 0)
    {
        return Query(QStringLiteral(
                         "SELECT %1EnvelopePrinted FROM tblMailListHouseHold WHERE MailListID = ? AND "
                         "HouseholdID = ?")
                         .arg(type),
                     {onList ? onList : list, household})
            .toBool();
    }
    // Only texts of finished jobs are collected, in recorded order. The override test passes the
    // count of jobs finished before a run as that run's job number.
    std::vector<Placed> Page(int page, int job = 0)
    {
        std::vector<Placed> out;
        for (const Placed &t : rec->finishedTexts())
            if (t.job == job && t.page == page)
                out.push_back(t);
        return out;
    }
    // Always returns six strings, empty slots included, because SplitLines fills a fixed array of
    // six. The modified flag is ignored.
    static QStringList AddressLinesOf(std::int32_t household, std::int32_t onList)
    {
        bool modified = false;
        QString lines[6];
        P::SplitLines(
            basMakeAddress::MakeAddress(household, onList, QStringLiteral("Outside"), modified, false, false),
            lines, 6);
        return QStringList(std::begin(lines), std::end(lines));
    }
};

// What the recorder must hold for one envelope of the list above (landscape "TOP" "Left",
// margins 0.25 measured by the recorder's driver): the blank, four return lines and the
// address lines, each on its own line.
void ExpectEnvelope(const std::vector<Placed> &texts, const QStringList &address, bool withReturn = true)
{
    // The fonts the list's columns set, as {name, size, bold, italic}.
    const print::Font ret{QStringLiteral("Arial"), 10, true, false};
    const print::Font adr{QStringLiteral("Times New Roman"), 14, false, true};
    // Return left is margin 0.25 plus nudge 0.25, giving 0.5; return top is the nudge 0.125 alone.
    const double rl = 0.25 + 0.25, rt = 0.125;                             // mL + rL; rT
    // Address left is -0.5 + 4.75 - 0.25 = 4.0; address top is 2.0625 + 0.25 - 0.25 = 2.0625.
    const double al = -0.5 + 9.5 / 2 - 0.25, at = 4.125 / 2 + 0.25 - 0.25; // aL + w/2 - mL; h/2 + aT - mT
    // With the six address slots of AddressLinesOf this gives 1 + 4 + 6 = 11 texts, the count the
    // failure test uses.
    const std::size_t count = 1 + (withReturn ? 4 : 0) + std::size_t(address.size());
    ASSERT_EQ(texts.size(), count);
    // Every envelope starts with one space placed at the page origin.
    EXPECT_EQ(texts[0].text, QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(texts[0].x, 0);
    EXPECT_DOUBLE_EQ(texts[0].y, 0);
    std::size_t i = 1;
    if (withReturn) {
        const char *lines[] = {"The Couple", "1 Chapel Road", "Bath, ME 04530", ""};
        for (int n = 0; n < 4; ++n, ++i) {
            EXPECT_EQ(texts[i].text, QString::fromLatin1(lines[n]));
            EXPECT_NEAR(texts[i].x, rl, 1e-9);
            // Lines stack by the font's line height: the third return line, for example, sits at
            // 0.125 + 2 * height.
            EXPECT_NEAR(texts[i].y, rt + n * print::lineHeightInches(ret), 1e-9);
            EXPECT_EQ(texts[i].font, ret);
            // ReturnAddressColor is 0 in SetUp.
            EXPECT_EQ(texts[i].color, 0u);
        }
    }
    for (int n = 0; n < int(address.size()); ++n, ++i) {
        EXPECT_EQ(texts[i].text, address[n]) << "address line " << n + 1;
        EXPECT_NEAR(texts[i].x, al, 1e-9);
        EXPECT_NEAR(texts[i].y, at + n * print::lineHeightInches(adr), 1e-9);
        EXPECT_EQ(texts[i].font, adr);
        // The AddressFontColor stored in SetUp.
        EXPECT_EQ(texts[i].color, 8421376u);
    }
}

// Queues households in the order 2, 0, 1, so each page must follow tblPrint's row order, not the
// household keys.
TEST_F(PrintRun, ThreeQueuedHouseholdsInStoredOrder)
{
    // Stored order differs from the order of the keys.
    const std::int32_t order[] = {households[2], households[0], households[1]};
    for (std::int32_t h : order)
        Queue(h, list);
    P::GetPrintEnvelopes(false);

    // After the run the globals keep the list, the type and the last printed household, which is
    // households[1].
    EXPECT_EQ(G::CurrentMailListID, list);
    EXPECT_EQ(G::CurrentEnvelopeType, QStringLiteral("Outside"));
    EXPECT_EQ(G::CurrentHouseholdID, households[1]);
    ASSERT_EQ(rec->finishedJobs(), 1);
    ASSERT_EQ(rec->pages().size(), 3u);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(rec->pages()[p].orientation, print::Landscape);
        const QStringList address = AddressLinesOf(order[p], list);
        // Guards against comparing with an empty address: a real one holds the city.
        ASSERT_TRUE(address.join(u'|').contains(QLatin1String("Springfield")))
            << address.join(u'|').toStdString();
        ExpectEnvelope(Page(p), address);
        EXPECT_TRUE(Printed(order[p]));
    }
    // Only queued households and only the Outside column get marked.
    EXPECT_FALSE(Printed(households[3])); // on the list, not queued
    EXPECT_FALSE(Printed(households[0], QStringLiteral("Inside")));
    // The run leaves the queue rows in place.
    EXPECT_EQ(Query(QStringLiteral("SELECT count(*) FROM tblPrint")).toInt(), 3); // the queue stays
    // A run with rows stores the margin measured from the device in place of the seeded value.
    EXPECT_DOUBLE_EQ(Query(QStringLiteral("SELECT TopMargin FROM SystemDefaults")).toDouble(), 0.25);
}

// The second queue row names another list and the Inside type, yet it prints under the first row's
// list and type.
TEST_F(PrintRun, FirstRowNamesListAndTypeForTheWholeRun)
{
    const std::int32_t other = AddList(QStringLiteral("Shower"));
    Exec(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID) VALUES (?, ?)"),
         {other, households[1]});
    Queue(households[0], list, QStringLiteral("Outside"));
    Queue(households[1], other, QStringLiteral("Inside"));
    P::GetPrintEnvelopes();
    EXPECT_EQ(rec->pages().size(), 2u);
    // households[1] is also on the fixture's list, so its Outside mark there is set, while its row
    // on the other list stays unmarked.
    EXPECT_TRUE(Printed(households[1], QStringLiteral("Outside"), list));
    EXPECT_FALSE(Printed(households[1], QStringLiteral("Inside"), other));
    EXPECT_FALSE(Printed(households[1], QStringLiteral("Outside"), other));
}

// With the return option off the envelope holds only the blank and the address lines.
TEST_F(PrintRun, WithoutReturnAddressOption)
{
    Exec(QStringLiteral("UPDATE tblMailList SET ysnOutsideIncludeReturnAddress = 0 WHERE MailListID = ?"),
         {list});
    Queue(households[0], list);
    P::GetPrintEnvelopes();
    ExpectEnvelope(Page(0), AddressLinesOf(households[0], list), false);
}

// A tblCompiledMailList Outside text replaces the built address. Each of its CRLF lines prints one
// line height below the one before, including blank lines and a trailing break.
TEST_F(PrintRun, EveryLineOfAnOverridePrintsOneLineBelowTheOther)
{
    const struct {
        const char *name;
        QString text;
        QStringList printed;
    } cases[] = {
        {"eight lines",
         QStringLiteral("L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\nL8"),
         {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"}},
        {"seven lines, the last blank",
         QStringLiteral("L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\n\r\nL8"),
         {"L1", "L2", "L3", "L4", "L5", "L6", "", "L8"}},
        {"six lines and a break",
         QStringLiteral("L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\n"),
         {"L1", "L2", "L3", "L4", "L5", "L6", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the run, so it is the number the new job gets in the recorder.
        const int job = rec->finishedJobs();
        // Clears the override, the queue and the marks of the previous case, so only this case's
        // text and one queue row remain.
        Exec(QStringLiteral("DELETE FROM tblCompiledMailList"));
        Exec(QStringLiteral("DELETE FROM tblPrint"));
        Exec(QStringLiteral("UPDATE tblMailListHouseHold SET OutsideEnvelopePrinted = 0"));
        Exec(QStringLiteral(
                 "INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) VALUES (?, ?, ?)"),
             {list, households[0], c.text});
        Queue(households[0], list);
        const P::RunResult r = P::GetPrintEnvelopes();
        EXPECT_EQ(r.printed, 1);
        ExpectEnvelope(Page(0, job), c.printed);
        EXPECT_TRUE(Printed(households[0]));
    }
}

// An override starting with CRLF still lays out eight address texts, the first empty.
TEST_F(PrintRun, OverrideThatBeginsWithALineBreakPrintsEveryLine)
{
    // The split keeps such a text whole as its first line; each of its lines still prints
    // on a line of its own.
    Exec(
        QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) VALUES (?, ?, ?)"),
        {list, households[0], QStringLiteral("\r\nMs. Ada Lane\r\n4 Low Rd")});
    Queue(households[0], list);
    P::GetPrintEnvelopes();
    const std::vector<Placed> texts = Page(0);
    // One blank, four return lines, three override lines and five empty lines, which is 13 texts.
    ASSERT_EQ(texts.size(), 1u + 4 + 3 + 5);
    // The address nudge and the top margin cancel out here (0.25 - 0.25), so the top is half the
    // height, 2.0625.
    const double al = -0.5 + 9.5 / 2 - 0.25, at = 4.125 / 2;
    const double line = print::lineHeightInches({QStringLiteral("Times New Roman"), 14, false, true});
    const char *expected[] = {"", "Ms. Ada Lane", "4 Low Rd", "", "", "", "", ""};
    for (int i = 0; i < 8; ++i) {
        // Index 5 skips the blank and the four return lines.
        EXPECT_EQ(texts[5 + i].text, QString::fromLatin1(expected[i])) << i;
        EXPECT_NEAR(texts[5 + i].x, al, 1e-9) << i;
        EXPECT_NEAR(texts[5 + i].y, at + i * line, 1e-9) << i;
    }
}

// An empty queue leaves the current list and type globals and the stored TopMargin untouched, so
// no margin is measured.
TEST_F(PrintRun, EmptyQueuePrintsAndMeasuresNothing)
{
    Exec(QStringLiteral("UPDATE SystemDefaults SET TopMargin = 0.5"));
    G::CurrentMailListID = 77;
    G::CurrentEnvelopeType = QStringLiteral("Inside");
    P::GetPrintEnvelopes();
    EXPECT_TRUE(rec->pages().empty());
    EXPECT_EQ(G::CurrentMailListID, 77);
    EXPECT_EQ(G::CurrentEnvelopeType, QStringLiteral("Inside"));
    EXPECT_DOUBLE_EQ(Query(QStringLiteral("SELECT TopMargin FROM SystemDefaults")).toDouble(), 0.5);
}

// Three envelopes are queued and the second fails; the first and third must print and be marked.
TEST_F(PrintRun, FailedEnvelopeIsNotMarkedAndTheNextStartsClean)
{
    // The device fails inside the second envelope (eleven texts each): on its first text, on
    // a later line of the address, or when its page ends.
    const struct {
        const char *where;
        int text;
        int pageEnd;
    } cases[] = {{"first text", 11 + 1, 0}, {"a later line", 11 + 9, 0}, {"page end", 0, 2}};
    for (int i = 0; i < 3; ++i)
        Queue(households[i], list);
    int errors = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        Exec(QStringLiteral("UPDATE tblMailListHouseHold SET OutsideEnvelopePrinted = 0"));
        // A fresh recorder for each case, so pages, jobs and texts belong to this case alone.
        rec = std::make_shared<print::RecordingBackend>();
        print::DefaultPrinter().setBackend(rec);
        rec->failAtText(c.text);
        rec->failAtEndPage(c.pageEnd);
        P::GetPrintEnvelopes();

        EXPECT_TRUE(Printed(households[0]));
        EXPECT_FALSE(Printed(households[1]));
        EXPECT_TRUE(Printed(households[2]));
        // tblErrorLog is not cleared between cases, so the PrintEnvelope rows grow by one per
        // case.
        EXPECT_EQ(ErrorRows(QStringLiteral("PrintEnvelope")), ++errors);
        EXPECT_EQ(LastErrorLine(QStringLiteral("PrintEnvelope")), QStringLiteral("5000"));
        // One page per envelope printed, nothing of the failed one.
        EXPECT_EQ(rec->finishedJobs(), 1);
        ASSERT_EQ(rec->pages().size(), 2u);
        EXPECT_EQ(rec->finishedTexts().size(), 2u * 11);
        ExpectEnvelope(Page(0), AddressLinesOf(households[0], list));
        ExpectEnvelope(Page(1), AddressLinesOf(households[2], list));
    }
}

// The fifth text, a return line, fails the only envelope: no job finishes, no text is kept, and
// GetPrintEnvelopes logs no error of its own.
TEST_F(PrintRun, RunWhoseOnlyEnvelopeFailsOnTheDeviceSendsNoDocument)
{
    Queue(households[0], list);
    rec->failAtText(5);
    P::GetPrintEnvelopes();
    EXPECT_FALSE(Printed(households[0]));
    EXPECT_EQ(rec->finishedJobs(), 0);
    EXPECT_TRUE(rec->pages().empty());
    EXPECT_TRUE(rec->texts().empty());
    EXPECT_EQ(ErrorRows(QStringLiteral("GetPrintEnvelopes")), 0);
}

TEST_F(PrintRun, SettingThatIsNoNumberFailsEveryEnvelopeAndMarksNone)
{
    // Shared tail of the reason text the run returns for a font setting that is incomplete.
    const QString mend = QStringLiteral(" font of this list is not set in full (its size, name, style or colour is "
                                        "empty).\r\nChoose it again with Change Font on the print screen, then print "
                                        "again.");
    const struct {
        const char *column;
        const char *restore;
        const char *line;
        QString reason;
    } cases[] = {
        {"AddressFontSize", "14", "3400", QStringLiteral("The address") + mend},
        {"AddressFontColor", "8421376", "3300", QStringLiteral("The address") + mend},
        {"ReturnAddressFontName", "'Arial'", "2100", QStringLiteral("The return address") + mend},
        {"OutsideWidth", "9.5", "1100",
         QStringLiteral("The envelope size of this list's outside envelopes is not set.\r\nType its width and height "
                        "on Set Envelope Style (for reply cards on Print R.S.V.P.s), then print again.")},
        {"OutsideReturnNudgeTop", "0.125", "1800",
         QStringLiteral("A nudge of this list's outside envelopes holds no number.\r\nSet it again with Nudge on the "
                        "print screen, then print again.")},
    };
    // Each case nulls one settings column and queues two households; both must fail, and neither
    // may be marked.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        Exec(QStringLiteral("DELETE FROM tblPrint"));
        // Cleared in every case, so exactly two PrintEnvelope rows, one per envelope, are
        // expected.
        Exec(QStringLiteral("DELETE FROM tblErrorLog"));
        Exec(QStringLiteral("UPDATE tblMailList SET %1 = NULL WHERE MailListID = ?").arg(QLatin1String(c.column)),
             {list});
        Queue(households[0], list);
        Queue(households[1], list);
        const P::RunResult r = P::GetPrintEnvelopes();
        // The column is restored before the checks so the next case starts with full settings.
        Exec(QStringLiteral("UPDATE tblMailList SET %1 = %2 WHERE MailListID = ?")
                 .arg(QLatin1String(c.column), QLatin1String(c.restore)),
             {list});
        EXPECT_EQ(rec->finishedJobs(), 0);
        EXPECT_EQ(r.printed, 0);
        EXPECT_EQ(r.reason, c.reason);
        // The log keeps the engine's own words and the step.
        EXPECT_EQ(ErrorRows(QStringLiteral("PrintEnvelope")), 2);
        EXPECT_EQ(LastErrorLine(QStringLiteral("PrintEnvelope")), QString::fromLatin1(c.line));
        EXPECT_EQ(Query(QStringLiteral("SELECT ErrorDescription FROM tblErrorLog LIMIT 1")).toString(),
                  QStringLiteral("Invalid use of Null"));
        EXPECT_FALSE(Printed(households[0]));
        EXPECT_FALSE(Printed(households[1]));
    }
}

// The first run loads this list's settings; the second list's settings then fail to load because a
// column is gone.
TEST_F(PrintRun, FailedSettingsLoadPrintsNothingRatherThanAnotherListsSettings)
{
    Queue(households[0], list);
    P::GetPrintEnvelopes(); // the cache now holds this list's settings
    ASSERT_EQ(rec->finishedJobs(), 1);
    Exec(QStringLiteral("DELETE FROM tblPrint"));
    const std::int32_t other = AddList(QStringLiteral("Brunch"));
    const std::int32_t guest = AddHousehold(other, "Evans", "Eve", "3 Ash Ct");
    Queue(guest, other);
    Exec(QStringLiteral("ALTER TABLE tblMailList DROP COLUMN OutsideReturnNudgeLeft"));
    P::GetPrintEnvelopes();
    // No new job and no page are made, and the guest stays unmarked, so the earlier list's
    // settings are not used for it.
    EXPECT_EQ(rec->finishedJobs(), 1);
    EXPECT_EQ(rec->pages().size(), 1u);
    EXPECT_FALSE(Printed(guest, QStringLiteral("Outside"), other));
    // The load failure is logged under LoadVariables.
    EXPECT_EQ(LastErrorLine(QStringLiteral("LoadVariables")), QStringLiteral("2300"));
}

// A queue row whose type is not printed here prints nothing and logs under GetPrintEnvelopes.
TEST_F(PrintRun, QueueOfAnUnknownTypeIsRefused)
{
    Queue(households[0], list, QStringLiteral("RSVP"));
    P::GetPrintEnvelopes();
    EXPECT_TRUE(rec->pages().empty());
    EXPECT_EQ(LastErrorLine(QStringLiteral("GetPrintEnvelopes")), QStringLiteral("1600"));
}

// Every page is made but the document fails at its end, so no household is marked even though each
// envelope was laid out.
TEST_F(PrintRun, DocumentThatNeverReachesThePrinterMarksNothing)
{
    Queue(households[0], list);
    Queue(households[1], list);
    rec->failAtEndJob(true);
    P::GetPrintEnvelopes();
    EXPECT_FALSE(Printed(households[0]));
    EXPECT_FALSE(Printed(households[1]));
    EXPECT_EQ(LastErrorLine(QStringLiteral("GetPrintEnvelopes")), QStringLiteral("2400"));
}

// Each case checks the queued and printed counts and the failed flag of RunResult, together with
// the marks of households 0 to 2.
TEST_F(PrintRun, TheRunTellsHowManyOfTheQueuedPrintedAndWhetherItFailed)
{
    const struct {
        const char *name;
        const char *arrange; // statement run before, undone by the next one
        const char *undo;
        std::function<void(print::RecordingBackend &)> device;
        struct {
            int queued, printed;
            bool failed;
        } expected;
        const char *marks; // of households 0, 1, 2
        int rounds = 1;    // times the three are queued
    } cases[] = {
        {"all printed", "", "", nullptr, {3, 3, false}, "111"},
        {"a queue longer than one read", "", "", nullptr, {300, 300, false}, "111", 100},
        {"empty queue", "DELETE FROM tblPrint", "", nullptr, {0, 0, false}, "000"},
        {"second envelope refused", "", "", [](print::RecordingBackend &b) { b.failAtEndPage(2); }, {3, 2, false}, "101"},
        {"every envelope refused", "UPDATE tblMailList SET AddressFontSize = NULL",
         "UPDATE tblMailList SET AddressFontSize = 14", nullptr, {3, 0, false}, "000"},
        {"document refused", "", "", [](print::RecordingBackend &b) { b.failAtEndJob(true); }, {3, 0, true}, "000"},
        {"queue unreadable", "ALTER TABLE tblPrint RENAME TO tblPrintGone", "ALTER TABLE tblPrintGone RENAME TO tblPrint",
         nullptr, {0, 0, true}, "000"},
        {"settings unreadable", "ALTER TABLE tblMailList RENAME COLUMN OutsideReturnNudgeLeft TO Gone",
         "ALTER TABLE tblMailList RENAME COLUMN Gone TO OutsideReturnNudgeLeft", nullptr, {3, 0, true}, "000"},
        {"marks unstorable",
         "CREATE TRIGGER noMarks BEFORE UPDATE ON tblMailListHouseHold BEGIN SELECT RAISE(ABORT, 'read-only'); END",
         "DROP TRIGGER noMarks", nullptr, {3, 3, true}, "000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The queue is built before arrange runs, so the case that renames tblPrint still has rows
        // in it.
        Exec(QStringLiteral("DELETE FROM tblPrint"));
        // 100 rounds queue 300 rows, the same three households each round.
        for (int round = 0; round < c.rounds; ++round)
            for (int i = 0; i < 3; ++i)
                Queue(households[i], list);
        // The marks are reset before arrange, so the trigger of the last case cannot abort this
        // update.
        Exec(QStringLiteral("UPDATE tblMailListHouseHold SET OutsideEnvelopePrinted = 0"));
        // Without this reset, the settings-unreadable case could print with settings cached by an
        // earlier case.
        ResetPrintCache();
        rec = std::make_shared<print::RecordingBackend>();
        print::DefaultPrinter().setBackend(rec);
        if (c.device)
            c.device(*rec);
        // arrange runs after the device is set and just before the run; undo runs right after it,
        // before any check, so the next case starts intact.
        if (*c.arrange)
            Exec(QString::fromLatin1(c.arrange));
        const P::RunResult r = P::GetPrintEnvelopes();
        if (*c.undo)
            Exec(QString::fromLatin1(c.undo));

        EXPECT_EQ(r.queued, c.expected.queued);
        EXPECT_EQ(r.printed, c.expected.printed);
        EXPECT_EQ(r.failed, c.expected.failed);
        QString marks;
        for (int i = 0; i < 3; ++i)
            marks += Printed(households[i]) ? u'1' : u'0';
        EXPECT_EQ(marks, QString::fromLatin1(c.marks));
        // What it calls printed is what reached the printer: pages of finished documents.
        std::set<std::pair<int, int>> delivered;
        for (const Placed &t : rec->finishedTexts())
            delivered.insert({t.job, t.page});
        EXPECT_EQ(static_cast<int>(delivered.size()), c.expected.printed);
    }
}

// Marking a household with no row on the list updates no row.
TEST_F(PrintRun, MarkingAHouseholdThatIsNotOnTheListChangesNothing)
{
    P::SetEnvelopePrinted(list, 999999, QStringLiteral("Standard"));
    EXPECT_EQ(
        Query(QStringLiteral("SELECT count(*) FROM tblMailListHouseHold WHERE StandardEnvelopePrinted <> 0"))
            .toInt(),
        0);
    // A type that would splice further assignments into the statement makes it throw db::Error.
    EXPECT_THROW(P::SetEnvelopePrinted(list, households[0], QStringLiteral("Outside = 1, RSVPcount")),
                 db::Error);
    // Any type naming an existing column is accepted.
    P::SetEnvelopePrinted(list, households[0], QStringLiteral("ThankYou"));
    EXPECT_TRUE(Printed(households[0], QStringLiteral("ThankYou")));
}

// --- to PDF -------------------------------------------------------------------------------

QString TableDump(const QString &table)
{
    // The database is opened before the snapshot is read.
    basUtilities::OpenDataDb();
    // Every field of every row is joined in rowid order, so a change to any value changes the
    // string.
    db::Recordset rs = G::DataDb->openSnapshot(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        for (int i = 0; i < rs.fieldCount(); ++i)
            out << rs.field(i).toString();
    return out.join(u'|');
}

TEST_F(PrintRun, ThreeEnvelopesToPdfStandWhereThePositionsSay)
{
    // folder comes from the base fixture; the PDF is expected in this subfolder.
    const QString printouts = folder.file(QStringLiteral("Printouts"));
    // No printer installed is the normal case here; where one is, the PDF back end is named.
    print::DefaultPrinter().setBackend(
        print::SystemPrinterBackend::available() ? std::make_shared<print::PdfBackend>(printouts) : nullptr);
    for (int i = 0; i < 3; ++i)
        Queue(households[i], list);
    const QString before = TableDump(QStringLiteral("tblHouseHold")) +
                           TableDump(QStringLiteral("tblMember")) + TableDump(QStringLiteral("tblMailList"));
    P::GetPrintEnvelopes();

    // The run must write exactly one PDF for the three envelopes.
    const QStringList files = QDir(printouts).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString file = QDir(printouts).filePath(files.first());
    const std::vector<PdfPage> pages = ReadPdfPages(file);
    ASSERT_EQ(pages.size(), 3u);
    // The positions come from the getters after the run, in inches; multiplying by 72 gives PDF
    // points.
    const double al = *P::GetAddressLeft(), at = *P::GetAddressTop();
    const double rl = *P::GetReturnLeft(), rt = *P::GetReturnTop();
    const double adrLine = print::lineHeightInches({QStringLiteral("Times New Roman"), 14, false, true});
    const double retLine = print::lineHeightInches({QStringLiteral("Arial"), 10, true, false});
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        // 792 by 612 points is 11 by 8.5 inches, a landscape page.
        EXPECT_NEAR(pages[p].width, 792, 0.5);
        EXPECT_NEAR(pages[p].height, 612, 0.5);
        const PdfWord *couple = FindWord(pages[p], QStringLiteral("Couple"));
        const PdfWord *chapel = FindWord(pages[p], QStringLiteral("Chapel"));
        ASSERT_TRUE(couple && chapel);
        const PdfWord *the = FindWord(pages[p], QStringLiteral("The"));
        ASSERT_TRUE(the);
        // "The" starts the first return line, so its corner must sit at the return position.
        EXPECT_NEAR(the->xMin, rl * 72, 1.5);
        EXPECT_NEAR(the->yMin, rt * 72, 2.5);
        // The gap between the first and second return lines equals one return line height.
        EXPECT_NEAR(chapel->yMin - couple->yMin, retLine * 72, 1.0);
        const QStringList address = AddressLinesOf(households[p], list);
        // For each address slot with text, its first word must appear within 3 points of the
        // address left and of slot n's row.
        for (int n = 0; n < 6; ++n) {
            const QString first = address[n].section(u' ', 0, 0, QString::SectionSkipEmpty);
            if (first.isEmpty())
                continue;
            const PdfWord *w = nullptr;
            // The last matching word is kept; only whether one exists is checked.
            for (const PdfWord &cand : pages[p].words)
                if (cand.text == first && std::abs(cand.xMin - al * 72) < 3 &&
                    std::abs(cand.yMin - (at + n * adrLine) * 72) < 3)
                    w = &cand;
            EXPECT_TRUE(w) << "line " << n + 1 << " " << address[n].toStdString();
        }
        EXPECT_TRUE(Printed(households[p]));
    }
    // The embedded faces must include the Liberation faces for the bold Arial and italic Times New
    // Roman settings.
    const QStringList fonts = PdfFontNames(file);
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-Bold"))) << fonts.join(u' ').toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSerif-Italic"))) << fonts.join(u' ').toStdString();
    // Printing must leave the household, member and list tables exactly as they were before the
    // run.
    EXPECT_EQ(TableDump(QStringLiteral("tblHouseHold")) + TableDump(QStringLiteral("tblMember")) +
                  TableDump(QStringLiteral("tblMailList")),
              before);
}

} // namespace
