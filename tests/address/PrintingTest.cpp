/*
 * Tests the envelope and reply-card printing code against a fixture database and a recording print
 * backend. PrintingFixture points every test at mail list 14 and the Standard envelope type. Its
 * helpers write the layout code, margins and Standard nudges into the rows the loaders read, so a
 * test changes stored settings, calls ResetPrintCache where cached values must not carry over,
 * then loads and checks the getters. The position tests compare against hand-worked tables. The
 * paper tests inspect the recorded pages, texts and shown messages. The margin tests feed device
 * capabilities in and read the stored margins and error log back.
 */
#include "RecordedPrintTest.h"
#include "address/BasPrinterSetup.h"
#include "address/basLayoutCode.h"
#include "address/basPrintMargins.h"
#include "address/basPrintRSVP.h"
#include "address/basPrinting.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingBackend.h"
#include "platform/ui/MessageService.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using db::Value;
namespace G = basGlobal;
namespace P = basPrinting;

namespace
{

// One tblErrorLog row held as text: module comes from the Form column, and number and line are
// compared as strings.
struct ErrorRow {
    QString routine, module, number, line;
};

// Opens the data database before using G::DataDb, then returns the tblErrorLog rows in ErrLogID
// order, so tests can count the rows and check the first one's routine, module and line.
std::vector<ErrorRow> ErrorLog()
{
    basUtilities::OpenDataDb();
    db::Recordset rs = G::DataDb->openSnapshot(
        QStringLiteral("SELECT Routine, Form, ErrorNumber, LineNumber FROM tblErrorLog ORDER BY ErrLogID"));
    std::vector<ErrorRow> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back(
            {rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString()});
    return rows;
}

// Fixture whose helpers write the settings the print loaders read: SystemDefaults row DefaultID 1
// for the layout code and margins, and tblMailList row 14 for the Standard nudges.
struct PrintingFixture : RecordedPrintTest {

    void SetUp() override
    {
        // The base set-up runs first, and the list and type are set after it, so every test starts
        // on list 14 with Standard envelopes, the row and columns SetStandardNudges writes.
        RecordedPrintTest::SetUp();
        G::CurrentMailListID = 14;
        G::CurrentEnvelopeType = QStringLiteral("Standard");
    }
    // Writes the Report column, which the loaders read as the layout code; tests then reset the
    // print cache or call a loader so the new code is the one used.
    void SetLayoutCode(const QString &code)
    {
        Exec(QStringLiteral("UPDATE SystemDefaults SET Report = ? WHERE DefaultID = 1"), {code});
    }
    void SetMargins(double top, double bottom, double left, double right)
    {
        // Arguments go in the order top, bottom, left, right; a landscape load reads the top one
        // as its left margin and the right one as its top, as WorkedExamples checks.
        Exec(QStringLiteral("UPDATE SystemDefaults SET TopMargin = ?, BottomMargin = ?, LeftMargin = ?, "
                            "RightMargin = ? WHERE DefaultID = 1"),
             {top, bottom, left, right});
    }
    // Order is return top, return left, address top, address left, matching the r and a prefixes
    // of the parameters.
    void SetStandardNudges(double rT, double rL, double aT, double aL)
    {
        Exec(
            QStringLiteral("UPDATE tblMailList SET StandardReturnNudgeTop = ?, StandardReturnNudgeLeft = ?, "
                           "StandardAddressNudgeTop = ?, StandardAddressNudgeLeft = ? WHERE MailListID = 14"),
            {rT, rL, aT, aL});
    }
    // Reads one SystemDefaults column straight from the database, so the margin tests see what
    // GetMargins stored rather than any cached print value.
    Value SystemDefault(const char *column)
    {
        basUtilities::OpenDataDb();
        return G::DataDb->queryValue(QStringLiteral("SELECT %1 FROM SystemDefaults WHERE DefaultID = 1")
                                         .arg(QString::fromLatin1(column)));
    }
};

// --- positions ----------------------------------------------------------------------------

struct Expected {
    // RowFor matches this against a code's first two characters, so a U or D suffix never selects
    // a different row.
    const char *row; // orientation letter and feed digit
    // Expected positions in inches, compared within 1e-12 by ExpectPositions.
    double returnTop, returnLeft, addressTop, addressLeft;
};

// A 9.5 x 4.125 envelope; margins top 0.25, bottom 0.4, left 0.3, right 0.2 (landscape turns
// them into left 0.25 and top 0.2); nudges return 0.1 down, 0.05 right, address 0.125 up,
// 0.375 right. Worked by hand from the placement tables.
const Expected kRows[] = {
    {"L1", 0.1, 0.3, 1.7375, 4.875},      {"L2", 0.1, 1.55, 1.7375, 6.375},
    {"L3", 2.0875, 0.3, 3.925, 4.875},    {"L4", 2.0875, 1.55, 3.925, 6.375},
    {"L5", 4.275, 0.3, 6.1125, 4.875},    {"L6", 4.275, 1.55, 6.1125, 6.375},
    {"L7", 0.1, 0.3, 1.7375, 4.875},      {"L8", 0.1, 0.8, 1.7375, 5.625},
    {"L9", 0.1, 1.55, 1.7375, 6.375},     {"P1", -0.15, 0.35, 1.9375, 4.825},
    {"P2", -0.15, -0.95, 1.9375, 3.825},  {"P3", 3.2875, 0.35, 3.0625, 4.825},
    {"P4", 3.2875, -0.95, 3.0625, 3.825}, {"P5", 6.725, 0.35, 8.5625, 4.825},
    {"P6", 6.725, -0.95, 8.5625, 3.825},  {"P7", -0.15, 0.35, 1.9375, 4.825},
    {"P8", -0.15, -0.45, 1.9375, 4.325},  {"P9", -0.15, -0.95, 1.9375, 3.825},
};

// Returns the kRows entry for the code's first two characters. L1U, L1D and L1 all map to L1, so
// the wizard test also proves the suffix leaves positions unchanged. Throws std::logic_error when
// no row matches, which fails the calling test.
const Expected &RowFor(const QString &code)
{
    for (const Expected &e : kRows)
        if (code.left(2) == QLatin1String(e.row))
            return e;
    throw std::logic_error("no row");
}

// Builds the 21 codes the wizard writes: L1 to L6 each with U, D and no suffix, then P7D, P8D and
// P9D. P1 to P6 and L7 to L9 are reached only by PositionsForEveryFeedCodeInBothOrientations.
QStringList WizardCodes()
{
    QStringList codes;
    for (const char *suffix : {"U", "D", ""})
        for (int d = 1; d <= 6; ++d)
            codes << QStringLiteral("L%1%2").arg(d).arg(QLatin1String(suffix));
    codes << QStringLiteral("P7D") << QStringLiteral("P8D") << QStringLiteral("P9D");
    return codes;
}

// Asserts that all four getters return a value before dereferencing them, so a missing position
// fails the test instead of reading an empty result.
void ExpectPositions(const Expected &e, const QString &what)
{
    SCOPED_TRACE(what.toStdString());
    ASSERT_TRUE(P::GetReturnTop() && P::GetReturnLeft() && P::GetAddressTop() && P::GetAddressLeft());
    EXPECT_NEAR(*P::GetReturnTop(), e.returnTop, 1e-12);
    EXPECT_NEAR(*P::GetReturnLeft(), e.returnLeft, 1e-12);
    EXPECT_NEAR(*P::GetAddressTop(), e.addressTop, 1e-12);
    EXPECT_NEAR(*P::GetAddressLeft(), e.addressLeft, 1e-12);
}

TEST_F(PrintingFixture, PositionsForEveryCodeTheWizardWrites)
{
    // These are the margins and nudges the kRows table was worked from; changing either means
    // reworking every row.
    SetMargins(0.25, 0.4, 0.3, 0.2);
    SetStandardNudges(0.1, 0.05, -0.125, 0.375);
    for (const QString &code : WizardCodes()) {
        // Each code starts from an empty cache, so no orientation, feed or position from the
        // previous code is reused.
        ResetPrintCache();
        SetLayoutCode(code);
        ASSERT_TRUE(P::LoadVariables()) << code.toStdString();
        // Landscape codes load orientation 2 and portrait codes load 1.
        EXPECT_EQ(P::GetOrientation().toInt(), code.startsWith(u'L') ? 2 : 1);
        ExpectPositions(RowFor(code), code);
    }
}

TEST_F(PrintingFixture, PositionsForEveryFeedCodeInBothOrientations)
{
    SetMargins(0.25, 0.4, 0.3, 0.2);
    SetStandardNudges(0.1, 0.05, -0.125, 0.375);
    for (const Expected &e : kRows) {
        ResetPrintCache();
        // Every row is loaded with a U suffix, which also reaches feeds the wizard never writes.
        // For example, L8 gives address left 11/2 − 0.25 + 0.375 = 5.625 and return left (11 −
        // 9.5)/2 + 0.05 = 0.8, the same sums Placement checks for a centred feed.
        SetLayoutCode(QString::fromLatin1(e.row) + QStringLiteral("U"));
        ASSERT_TRUE(P::LoadVariables());
        ExpectPositions(e, QString::fromLatin1(e.row));
    }
}

// A centred feed keeps the envelope, and so both blocks, inside the paper path: the return
// block at the envelope's left edge, the address block at its middle.
TEST(Placement, MiddleFeedCentresEveryShippedEnvelopeInBothOrientations)
{
    // W is the page width across the feed, 11 inches in landscape and 8.5 in portrait; the widths
    // are those of the shipped envelopes in the paper test.
    for (bool landscape : {true, false}) {
        const double W = landscape ? 11.0 : 8.5;
        for (double w : {8.75, 8.5, 5.75, 9.5, 5.125}) {
            SCOPED_TRACE(std::to_string(w) + (landscape ? " landscape" : " portrait"));
            P::PlacementSettings s;
            s.landscape = landscape;
            s.feed = QStringLiteral("Middle");
            s.margin = Value(0.25);
            s.envelopeSize = Value(w);
            s.nudge = Value(0.0);
            const double returnLeft = *P::ReturnLeft(s);
            const double addressLeft = *P::AddressLeft(s);
            // For 9.5 in landscape, return left is (11 − 9.5)/2 = 0.75 and address left is 11/2 −
            // 0.25 = 5.25.
            EXPECT_DOUBLE_EQ(returnLeft, (W - w) / 2);
            EXPECT_DOUBLE_EQ(addressLeft, W / 2 - 0.25);
            // A 9.5 or 8.75 inch envelope cannot fit an 8.5 inch portrait page, so only the
            // address block's bounds are checked for it.
            if (w <= W) {
                EXPECT_GE(returnLeft, 0.0);
                EXPECT_LE(returnLeft + w, W);
            }
            EXPECT_GT(addressLeft, 0.0);
            EXPECT_LT(addressLeft, W);
            s.nudge = Value(0.5); // a nudge moves the block by itself alone
            EXPECT_DOUBLE_EQ(*P::ReturnLeft(s), returnLeft + 0.5);
            EXPECT_DOUBLE_EQ(*P::AddressLeft(s), addressLeft + 0.5);
        }
    }
}

TEST_F(PrintingFixture, WorkedExamples)
{
    // Landscape takes the top margin as its left and the right margin as its top.
    SetMargins(0.25, 0, 0, 0.2);
    // With zero nudges the positions come from the margins and feed alone. L1U puts the return
    // block at the 0.25 left margin, and L4U's right-hand feed puts it at 11 − 9.5 = 1.5.
    SetStandardNudges(0, 0, 0, 0);
    const struct {
        const char *code;
        double rt, rl, at, al;
    } cases[] = {{"L1U", 0, 0.25, 1.8625, 4.5}, {"L4U", 1.9875, 1.5, 4.05, 6.0}};
    for (const auto &c : cases) {
        ResetPrintCache();
        SetLayoutCode(QString::fromLatin1(c.code));
        ASSERT_TRUE(P::LoadVariables());
        EXPECT_DOUBLE_EQ(P::NumberOf(P::GetLeftMargin()), 0.25);
        EXPECT_DOUBLE_EQ(P::NumberOf(P::GetTopMargin()), 0.2);
        ExpectPositions({c.code, c.rt, c.rl, c.at, c.al}, QString::fromLatin1(c.code));
    }
}

TEST(LayoutCodes, AreReadWithoutRegardToCaseAndNothingElseIsACode)
{
    const struct {
        const char *text;
        bool readable;
        bool landscape;
        int position;
        const char *written;
    } cases[] = {
        {"L1U", true, true, 1, "L1U"},  {"l1u", true, true, 1, "L1U"},  {"p8d", true, false, 8, "P8D"},
        {"P9", true, false, 9, "P9"},   {"L3", true, true, 3, "L3"},    {"L6D", true, true, 6, "L6D"},
        {"", false}, {"L", false}, {"L0U", false}, {"X1U", false}, {"L1X", false}, {"L1UU", false},
        {"L10", false}, {" L1U", false}, {"L1U ", false}, {"P9DXYZ", false}, {"xyz", false}, {"LL1", false},
    };
    // Readable codes are L or P, one feed digit other than 0, then an optional U or D, in either
    // case; Text writes them back in capitals. Blank text, surrounding spaces, extra characters, a
    // 0 feed and a two-digit feed all give no code.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto code = basLayoutCode::Read(QString::fromLatin1(c.text));
        ASSERT_EQ(code.has_value(), c.readable);
        if (!code)
            continue;
        EXPECT_EQ(code->landscape, c.landscape);
        EXPECT_EQ(code->position, c.position);
        EXPECT_EQ(basLayoutCode::Text(*code), QString::fromLatin1(c.written));
    }
}

// The loaders read the stored code with the one reader: a code that cannot be read leaves no
// orientation or feed of an earlier code behind, and is thrown naming the step that read it.
TEST_F(PrintingFixture, LoadersReadTheStoredCodeAndRefuseWhatIsNoCode)
{
    const struct {
        const char *code;
        int orientation; // 0: cannot be read
        const char *vertical, *horizontal;
    } cases[] = {
        {"l1u", 2, "TOP", "Left"},     {"L5D", 2, "BOTTOM", "Left"}, {"L3", 2, "MIDDLE", "Left"},
        {"p9d", 1, "TOP", "Right"},    {"P8", 1, "TOP", "Middle"},   {"L4U", 2, "MIDDLE", "Right"},
        {"", 0},  {"L", 0}, {"P0U", 0}, {"PXU", 0}, {"P9DXYZ", 0}, {"x", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        ResetPrintCache();
        // L2U is loaded first so each case starts with a cached orientation and feed, which an
        // unreadable code must clear rather than fall back on.
        SetLayoutCode(QStringLiteral("L2U"));
        P::LoadOrientation();
        P::LoadFeedPosition();
        SetLayoutCode(QString::fromLatin1(c.code));
        // The throw comes from LoadOrientation, with the raw stored text in code() and the step's
        // name leading the description.
        if (!c.orientation) {
            try {
                P::LoadOrientation();
                ADD_FAILURE() << "read";
            } catch (const basLayoutCode::Unreadable &e) {
                EXPECT_EQ(e.code(), QString::fromLatin1(c.code));
                EXPECT_TRUE(e.description().startsWith(QStringLiteral("LoadOrientation: "))) << e.description().toStdString();
            }
            // Both feed directions refuse the code as well.
            EXPECT_THROW(P::LoadFeedPosition(true), basLayoutCode::Unreadable);
            EXPECT_THROW(P::LoadFeedPosition(false), basLayoutCode::Unreadable);
            EXPECT_TRUE(G::PageOrientation.isBlank());
            EXPECT_EQ(P::GetFeedPosition(true), QString()) << "the getters know no feed";
            EXPECT_EQ(P::GetFeedPosition(false), QString());
            EXPECT_TRUE(P::GetOrientation().isBlank());
            continue;
        }
        // For readable codes, l1u is read as upper case, and the digit sets both feeds: L3 and L4U
        // share MIDDLE but differ in Left and Right.
        P::LoadOrientation();
        P::LoadFeedPosition();
        EXPECT_EQ(G::PageOrientation.toInt(), c.orientation);
        EXPECT_EQ(P::GetFeedPosition(true), QString::fromLatin1(c.vertical));
        EXPECT_EQ(P::GetFeedPosition(false), QString::fromLatin1(c.horizontal));
    }
}

// A stored code that cannot be read stops a direct run of envelopes or of reply cards before
// anything is printed or marked: one message names the code and says to run Setup Printer,
// and the error log's row names the step that read it.
TEST_F(PrintingFixture, AnUnreadableCodeStopsEveryDirectRunWithOneMessageNamingIt)
{
    Exec(QStringLiteral("UPDATE SystemDefaults SET RSVPAddress = 'Kim & Lee' WHERE DefaultID = 1"));
    // One empty code, which gets its own message wording, and three non-empty ones that must
    // appear quoted in the message.
    for (const char *code : {"xyz", "L0", "", "P9DXYZ"}) {
        for (const bool reply : {false, true}) {
            SCOPED_TRACE(std::string(code) + (reply ? " reply cards" : " envelopes"));
            // An orientation and feed cached from an earlier good code are not printed with.
            ResetPrintCache();
            SetLayoutCode(QStringLiteral("L1U"));
            P::LoadOrientation();
            P::LoadFeedPosition();
            SetLayoutCode(QString::fromLatin1(code));
            // Each pass starts with an empty error log, household 162 unmarked and a single queued
            // Standard envelope, so the checks below see only this run.
            Exec(QStringLiteral("DELETE FROM tblErrorLog"));
            Exec(QStringLiteral("UPDATE tblMailListHouseHold SET StandardEnvelopePrinted = 0"));
            Exec(QStringLiteral("DELETE FROM tblPrint"));
            Exec(QStringLiteral(
                "INSERT INTO tblPrint (HouseholdID, MailListID, EnvelopeType) VALUES (162, 14, 'Standard')"));
            rec->clear();
            boxes.shown.clear();
            bool told = false;
            int printed = 0;
            if (reply) {
                printed = basPrintRSVP::PrintRSVPs(2, &told);
            } else {
                const P::RunResult r = P::GetPrintEnvelopes();
                printed = r.printed;
                told = r.told;
            }
            // Nothing is printed, the user is told, no job finishes and household 162 stays
            // unmarked.
            EXPECT_EQ(printed, 0);
            EXPECT_TRUE(told);
            EXPECT_EQ(rec->finishedJobs(), 0);
            EXPECT_TRUE(rec->pages().empty());
            EXPECT_FALSE(Query(QStringLiteral("SELECT StandardEnvelopePrinted FROM tblMailListHouseHold WHERE "
                                              "MailListID = 14 AND HouseholdID = 162"))
                             .toBool());
            // Exactly one message box appears, and every message names Setup Printer and the form
            // a code takes.
            ASSERT_EQ(boxes.shown.size(), 1u);
            const QString text = boxes.shown[0].text;
            EXPECT_TRUE(*code ? text.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(code)))
                              : text.startsWith(QStringLiteral("No printer layout code is stored")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Run Setup Printer"))) << text.toStdString();
            EXPECT_TRUE(text.contains(basLayoutCode::FormText())) << "the form of a code";
            basUtilities::OpenDataDb();
            db::Recordset log = G::DataDb->openSnapshot(QStringLiteral("SELECT Routine, ErrorDescription FROM tblErrorLog"));
            ASSERT_FALSE(log.eof());
            // The log row names the run's routine, PrintRSVPs or LoadVariables, while the
            // description keeps the LoadOrientation prefix of the throw.
            EXPECT_EQ(log.field(0).toString(), reply ? QStringLiteral("PrintRSVPs") : QStringLiteral("LoadVariables"));
            EXPECT_EQ(log.field(1).toString(),
                      *code ? QStringLiteral("LoadOrientation: the layout code \"%1\" cannot be read").arg(QString::fromLatin1(code))
                            : QStringLiteral("LoadOrientation: no layout code is stored"));
            log.moveNext();
            EXPECT_TRUE(log.eof()) << "one row";
        }
    }
}

TEST_F(PrintingFixture, UnknownFeedGivesNoPosition)
{
    // With no code stored and nothing loaded, each position getter returns an empty result rather
    // than throwing.
    SetLayoutCode(QString());
    EXPECT_FALSE(P::GetReturnTop());
    EXPECT_FALSE(P::GetReturnLeft());
    EXPECT_FALSE(P::GetAddressTop());
    EXPECT_FALSE(P::GetAddressLeft());
}

TEST_F(PrintingFixture, ALowerCaseCodeIsReadAsItsCapitals)
{
    SetMargins(0.25, 0.4, 0.3, 0.2);
    SetLayoutCode(QStringLiteral("l1u"));
    ASSERT_TRUE(P::LoadVariables());
    EXPECT_EQ(G::PageOrientation.toInt(), 2);
    // Landscape turns the margins: the top one is the left, the right one the top.
    EXPECT_DOUBLE_EQ(P::NumberOf(P::GetLeftMargin()), 0.25);
    EXPECT_DOUBLE_EQ(P::NumberOf(P::GetTopMargin()), 0.2);
    EXPECT_NEAR(*P::GetReturnTop(), 0, 1e-12); // landscape "TOP" keeps the nudge alone
}

// --- getters and loaders ------------------------------------------------------------------

TEST_F(PrintingFixture, BlankValuesAreLoadedAtUseAndZeroIsKept)
{
    // GetNudgeTop(true) and GetNudgeLeft(true) read the return nudges: return top 0 and return
    // left 0.5.
    SetStandardNudges(0, 0.5, 0, 0);
    EXPECT_EQ(P::GetNudgeTop(true).toDouble(), 0);
    EXPECT_EQ(P::GetNudgeLeft(true).toDouble(), 0.5);
    // A cached 0 is not read again; a Null is read at every use.
    SetStandardNudges(0.75, 0.5, 0, 0);
    EXPECT_EQ(P::GetNudgeTop(true).toDouble(), 0);
    // With address top set to NULL the getter returns Null, and because Null is not cached, the
    // next read picks up 0.25.
    Exec(QStringLiteral("UPDATE tblMailList SET StandardAddressNudgeTop = NULL WHERE MailListID = 14"));
    EXPECT_TRUE(P::GetNudgeTop(false).isNull());
    Exec(QStringLiteral("UPDATE tblMailList SET StandardAddressNudgeTop = 0.25 WHERE MailListID = 14"));
    EXPECT_EQ(P::GetNudgeTop(false).toDouble(), 0.25);
}

TEST_F(PrintingFixture, EnvelopeSizePerType)
{
    Exec(
        QStringLiteral("UPDATE tblMailList SET OutsideWidth = 8.75, OutsideHeight = 5.75, RSVPWidth = 5.125, "
                       "RSVPHeight = 3.625 WHERE MailListID = 14"));
    EXPECT_DOUBLE_EQ(P::GetEnvelopeWidth(QStringLiteral("RSVP")).toDouble(), 5.125);
    EXPECT_DOUBLE_EQ(P::GetEnvelopeHeight(QStringLiteral("Standard")).toDouble(), 4.125);
    // "0" reads the Outside size without loading it.
    EXPECT_TRUE(P::GetEnvelopeHeight(QStringLiteral("0")).isEmpty());
    EXPECT_DOUBLE_EQ(P::GetEnvelopeHeight(QStringLiteral("Outside")).toDouble(), 5.75);
    EXPECT_DOUBLE_EQ(P::GetEnvelopeHeight(QStringLiteral("0")).toDouble(), 5.75);
    // Letter names no envelope type, so its height is empty.
    EXPECT_TRUE(P::GetEnvelopeHeight(QStringLiteral("Letter")).isEmpty());
    // Loading the TEST type fills the slot that "0" and Outside read, here with 4.1 by 9.5, the
    // size the paper test lists for the test envelope.
    P::LoadEnvelopeHeight(QStringLiteral("TEST"));
    P::LoadEnvelopeWidth(QStringLiteral("TEST"));
    EXPECT_DOUBLE_EQ(P::GetEnvelopeHeight(QStringLiteral("0")).toDouble(), 4.1);
    EXPECT_DOUBLE_EQ(P::GetEnvelopeWidth(QStringLiteral("Outside")).toDouble(), 9.5);
}

TEST_F(PrintingFixture, ListWithoutRowGivesEmptySizesAndZeroNudges)
{
    // List 999 has no row: sizes and the font name read as empty text, and nudges read as 0.
    G::CurrentMailListID = 999;
    EXPECT_EQ(P::GetEnvelopeHeight(QStringLiteral("Standard")), Value(QString()));
    EXPECT_EQ(P::GetNudgeLeft(false).toDouble(), 0);
    EXPECT_EQ(P::GetFontName(false), Value(QString()));
    SetLayoutCode(QStringLiteral("L1U"));
    EXPECT_THROW(P::GetAddressLeft(), std::exception); // empty text is no number
}

TEST_F(PrintingFixture, ValuesAsThePrinterTakesThem)
{
    // A default Value counts as 0, but a Null, an empty string or non-numeric text each throw
    // PrintError. FlagOf takes true and 0, and a Null fails each conversion.
    EXPECT_EQ(P::NumberOf(Value()), 0);
    EXPECT_EQ(P::NumberOf(Value(QStringLiteral("1.5"))), 1.5);
    EXPECT_THROW(P::NumberOf(Value::null()), print::PrintError);
    EXPECT_THROW(P::NumberOf(Value(QString())), print::PrintError);
    EXPECT_THROW(P::NumberOf(Value(QStringLiteral("wide"))), print::PrintError);
    EXPECT_TRUE(P::FlagOf(Value(true)));
    EXPECT_FALSE(P::FlagOf(Value(0)));
    EXPECT_THROW(P::FlagOf(Value::null()), print::PrintError);
    EXPECT_THROW(P::TextOf(Value::null()), print::PrintError);
}

TEST(LineSplit, CasesOfTheSplit)
{
    const struct {
        const char *text;
        int count;
        std::vector<const char *> lines;
    } cases[] = {
        {"One line", 4, {"One line", "", "", ""}},
        {"A\r\nB\r\n", 4, {"A", "B", "", ""}},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6", 4, {"1", "2", "3", "4"}},
        {"\r\nStarts with a break\r\nX", 4, {"\r\nStarts with a break\r\nX", "", "", ""}},
        {"A\r\n\r\nC", 4, {"A", "", "C", ""}},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8", 6, {"1", "2", "3", "4", "5", "6"}},
        {"", 4, {"", "", "", ""}},
        {"Name\nno CR", 4, {"Name\nno CR", "", "", ""}},
    };
    for (const auto &c : cases) {
        // Six slots fit the largest count used.
        QString lines[6];
        P::SplitLines(QString::fromUtf8(c.text), lines, c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(lines[i], QString::fromUtf8(c.lines[i])) << c.text << " line " << i + 1;
    }
    // Keeping the rest, the last line runs on to the text's end; the others split as before.
    const struct {
        const char *text;
        std::vector<const char *> lines;
    } rest[] = {
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6", {"1", "2", "3", "4\r\n5\r\n6"}},
        {"1\r\n2\r\n3\r\n4", {"1", "2", "3", "4"}},
        {"1\r\n2\r\n3\r\n4\r\n", {"1", "2", "3", "4\r\n"}},
        {"A\r\nB", {"A", "B", "", ""}},
    };
    for (const auto &c : rest) {
        QString lines[4];
        // The fourth argument keeps the rest: the last line takes everything from its start,
        // trailing break included.
        P::SplitLines(QString::fromUtf8(c.text), lines, 4, true);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(lines[i], QString::fromUtf8(c.lines[i])) << c.text << " line " << i + 1;
    }
    QString kept[4] = {"old1", "old2", "old3", "old4"};
    P::SplitLines(QStringLiteral("new"), kept, 4);
    EXPECT_EQ(kept[1], QStringLiteral("old2")); // lines not reached keep what they held
}

TEST_F(PrintingFixture, ReturnAddressLines)
{
    // Five lines are stored for four slots.
    Exec(QStringLiteral("UPDATE SystemDefaults SET ReturnAddress = ? WHERE DefaultID = 1"),
         {QStringLiteral("The Browns\r\n1 Elm St\r\nSpringfield, IL 62701\r\nUSA\r\nextra")});
    // A stale slot must be overwritten by the load.
    G::ReturnLines[3] = QStringLiteral("stale");
    P::LoadReturnAddress();
    EXPECT_EQ(P::GetReturnAddressLine(1), QStringLiteral("The Browns"));
    // The last line keeps what follows it, so every line prints.
    EXPECT_EQ(P::GetReturnAddressLine(4), QStringLiteral("USA\r\nextra"));
    // Lines are numbered 1 to 4, so 0 and 5 give empty text.
    EXPECT_EQ(P::GetReturnAddressLine(5), QString());
    EXPECT_EQ(P::GetReturnAddressLine(0), QString());
    Exec(QStringLiteral("UPDATE SystemDefaults SET ReturnAddress = 'Just one' WHERE DefaultID = 1"));
    P::LoadReturnAddress();
    EXPECT_EQ(P::GetReturnAddressLine(1), QStringLiteral("Just one"));
    EXPECT_EQ(P::GetReturnAddressLine(4), QString());
}

TEST_F(PrintingFixture, FailedLoadIsLoggedWithItsLine)
{
    G::CurrentEnvelopeType = QStringLiteral("Postcard"); // names no columns: the nudges fail
    SetLayoutCode(QStringLiteral("L1U"));
    // The failure is reported as false and logged once, under basPrinting's LoadVariables with the
    // line number the code records.
    EXPECT_FALSE(P::LoadVariables());
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].routine, QStringLiteral("LoadVariables"));
    EXPECT_EQ(log[0].module, QStringLiteral("basPrinting"));
    EXPECT_EQ(log[0].line, QStringLiteral("2300"));
}

// --- on the paper -------------------------------------------------------------------------

// Every shipped envelope (and the reply card and the printer's test envelope) on every feed of
// both orientations: every text printed starts on the sheet, or, only where the envelope is
// wider than the page, nothing is printed, nothing is marked and the user is told once why.
TEST_F(PrintingFixture, EveryShippedEnvelopeLandsOnThePaperOnEveryFeedOrTheRunSaysWhy)
{
    // 600 dpi; the printable area 0.25 in in from the left and the right, 0.2 in from the top.
    rec->setCapabilities({600, 600, 5100, 6600, 4800, 6300, 150, 120});
    Exec(QStringLiteral("UPDATE SystemDefaults SET ReturnAddress = ?, RSVPAddress = ? WHERE DefaultID = 1"),
         {QStringLiteral("The Couple\r\n1 Chapel Road\r\nBath, ME 04530"),
          QStringLiteral("Kim & Lee\r\n8 Rose Ct\r\nSalem, OR 97301")});
    // Queue types print through GetPrintEnvelopes, the reply card through PrintRSVPs, and type "0"
    // through the setup test envelope.
    enum class Run { Queue, Reply, Test };
    const struct {
        const char *type;
        double width, height;
        Run run;
    } envelopes[] = {
        {"Outside", 8.75, 5.75, Run::Queue},   {"Inside", 8.5, 5.5, Run::Queue},
        {"ThankYou", 5.75, 4.375, Run::Queue}, {"Standard", 9.5, 4.125, Run::Queue},
        {"RSVP", 5.125, 3.625, Run::Reply},    {"0", 9.5, 4.1, Run::Test},
    };
    int refused = 0;
    for (const auto &e : envelopes) {
        const QString type = QString::fromLatin1(e.type);
        // Each queue type gets its size, the return address switched on and all four nudges
        // zeroed, through the type-prefixed columns of list 14.
        if (e.run == Run::Queue)
            Exec(QStringLiteral(
                     "UPDATE tblMailList SET %1Width = ?, %1Height = ?, ysn%1IncludeReturnAddress = 1, "
                     "%1ReturnNudgeLeft = 0, %1ReturnNudgeTop = 0, %1AddressNudgeLeft = 0, "
                     "%1AddressNudgeTop = 0 WHERE MailListID = 14")
                     .arg(type),
                 {e.width, e.height});
        // The reply card gets its size and zero address nudges.
        if (e.run == Run::Reply)
            Exec(QStringLiteral(
                     "UPDATE tblMailList SET RSVPWidth = ?, RSVPHeight = ?, RSVPAddressNudgeLeft = 0, "
                     "RSVPAddressNudgeTop = 0 WHERE MailListID = 14"),
                 {e.width, e.height});
        for (const char orientation : {'L', 'P'}) {
            const bool landscape = orientation == 'L';
            // W and H are the sheet's width and height. mL and mT are the printable offsets
            // 150/600 = 0.25 and 120/600 = 0.2, swapped for landscape; adding them turns recorded
            // text positions into positions on the sheet.
            const double W = landscape ? 11.0 : 8.5, H = landscape ? 8.5 : 11.0;
            const double mL = landscape ? 0.2 : 0.25, mT = landscape ? 0.25 : 0.2;
            for (int feed = 1; feed <= 9; ++feed) {
                // Every feed 1 to 9 with the D suffix, so codes outside the wizard's set are
                // printed too.
                const QString code = QStringLiteral("%1%2D").arg(QLatin1Char(orientation)).arg(feed);
                SCOPED_TRACE((type + QLatin1Char(' ') + code).toStdString());
                ResetPrintCache();
                rec->clear();
                boxes.shown.clear();
                SetLayoutCode(code);
                G::CurrentMailListID = 14;
                int printed = 0;
                if (e.run == Run::Queue) {
                    // The household is unmarked and requeued each pass, so every run has exactly
                    // one envelope to print.
                    Exec(QStringLiteral("UPDATE tblMailListHouseHold SET %1EnvelopePrinted = 0").arg(type));
                    Exec(QStringLiteral("DELETE FROM tblPrint"));
                    Exec(QStringLiteral("INSERT INTO tblPrint (HouseholdID, MailListID, EnvelopeType) VALUES "
                                        "(162, 14, ?)"),
                         {type});
                    const P::RunResult r = P::GetPrintEnvelopes();
                    // A run never fails: it either prints the one envelope without telling the
                    // user, or prints none and tells them. The household is marked only when its
                    // envelope printed.
                    EXPECT_FALSE(r.failed);
                    EXPECT_EQ(r.told, r.printed == 0);
                    printed = r.printed;
                    EXPECT_EQ(Query(QStringLiteral("SELECT %1EnvelopePrinted FROM tblMailListHouseHold WHERE "
                                                   "MailListID = 14 AND HouseholdID = 162")
                                        .arg(type))
                                  .toBool(),
                              printed == 1);
                } else if (e.run == Run::Reply) {
                    bool told = false;
                    printed = basPrintRSVP::PrintRSVPs(1, &told);
                    EXPECT_EQ(told, printed == 0);
                } else {
                    // The test envelope's result must agree with its recorded page count.
                    const auto t = BasPrinterSetup::PrintTestEnvelope();
                    printed = int(rec->pages().size());
                    EXPECT_EQ(t == BasPrinterSetup::TestPrint::Printed, printed == 1);
                    if (printed == 0) {
                        // The wizard says it in its own words; the test envelope says nothing.
                        EXPECT_EQ(t, BasPrinterSetup::TestPrint::OffPaper);
                        EXPECT_TRUE(boxes.shown.empty());
                        EXPECT_GT(e.width, W);
                        ++refused;
                        continue;
                    }
                }
                // Every non-blank text must start inside the sheet, within 1e-9 of an edge, and in
                // the run's orientation.
                if (printed == 1) {
                    EXPECT_TRUE(boxes.shown.empty());
                    int texts = 0;
                    for (const print::RecordingBackend::Placed &t : rec->finishedTexts()) {
                        if (t.text.trimmed().isEmpty())
                            continue;
                        ++texts;
                        EXPECT_EQ(t.orientation, landscape ? print::Landscape : print::Portrait);
                        EXPECT_GE(t.x + mL, -1e-9) << t.text.toStdString();
                        EXPECT_LT(t.x + mL, W) << t.text.toStdString();
                        EXPECT_GE(t.y + mT, -1e-9) << t.text.toStdString();
                        EXPECT_LT(t.y + mT, H) << t.text.toStdString();
                    }
                    EXPECT_GE(texts, e.run == Run::Reply ? 3 : 4); // the return address and a name at least
                    continue;
                }
                // A refusal is allowed only for an envelope wider than the page. It leaves no page
                // and no text, and shows one exclamation message comparing the width with the 8.5
                // inch portrait page.
                ++refused;
                EXPECT_EQ(printed, 0);
                EXPECT_GT(e.width, W) << "an envelope that fits the page always prints";
                EXPECT_TRUE(rec->pages().empty());
                EXPECT_TRUE(rec->finishedTexts().empty());
                ASSERT_EQ(boxes.shown.size(), 1u);
                EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Exclamation);
                EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("The return address")))
                    << boxes.shown[0].text.toStdString();
                EXPECT_TRUE(
                    boxes.shown[0].text.contains(QStringLiteral("the envelope is %1 inches wide, and a "
                                                                "portrait page only 8.5 inches")
                                                     .arg(e.width)))
                    << boxes.shown[0].text.toStdString();
                EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("Nothing was printed.")));
            }
        }
    }
    // The centred and right-hand portrait feeds of a 9.5 inch envelope at least.
    EXPECT_GE(refused, 3 * 2);
}

// A block moved off the sheet by its nudge is not printed cut either; the message says which
// block, which edge and by how much.
TEST_F(PrintingFixture, ABlockNudgedOffThePaperPrintsNothingAndSaysWhere)
{
    rec->setCapabilities({600, 600, 5100, 6600, 4800, 6300, 150, 120});
    SetLayoutCode(QStringLiteral("L1U"));
    SetStandardNudges(0, -0.75, 0, 0); // the return address starts at 0.2 + 0.2 - 0.75 = -0.35 in
    Exec(QStringLiteral("UPDATE tblMailList SET StandardWidth = 9.5, StandardHeight = 4.125, "
                        "ysnStandardIncludeReturnAddress = 1 WHERE MailListID = 14"));
    Exec(QStringLiteral(
        "INSERT INTO tblPrint (HouseholdID, MailListID, EnvelopeType) VALUES (162, 14, 'Standard')"));
    // The L1U Standard envelope is refused whole: no page and one message, and the run reports
    // that it told the user.
    const P::RunResult r = P::GetPrintEnvelopes();
    EXPECT_EQ(r.printed, 0);
    EXPECT_TRUE(r.told);
    EXPECT_TRUE(rec->pages().empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The message gives the overshoot as a positive 0.35 together with the edge it passes.
    EXPECT_EQ(
        boxes.shown[0].text,
        QStringLiteral("The return address would start off the paper, 0.35 inches past its left edge.\r\n"
                       "Nothing was printed. Check the envelope's size and move the block back "
                       "onto the envelope with Nudge."));

    // Without the return address on this type, the address alone is placed, and prints.
    Exec(QStringLiteral("UPDATE tblMailList SET ysnStandardIncludeReturnAddress = 0 WHERE MailListID = 14"));
    // Messages and cache are cleared so the second run reads the changed flag and its message
    // count starts from zero.
    boxes.shown.clear();
    ResetPrintCache();
    EXPECT_EQ(P::GetPrintEnvelopes().printed, 1);
    EXPECT_TRUE(boxes.shown.empty());
}

// --- margins ------------------------------------------------------------------------------

TEST_F(PrintingFixture, MarginsMeasuredFromTheDriver)
{
    // Near-side margins are the printable offset divided by the resolution; far-side margins are
    // the remaining unprintable dots divided by the resolution. In case two, right is (2550 − 2500
    // − 30)/300 = 20/300 and bottom is (6600 − 6400 − 120)/600 = 80/600.
    const struct {
        int dpiX, dpiY, width, height, horz, vert, offX, offY;
        double left, right, top, bottom;
    } cases[] = {
        {600, 600, 5100, 6600, 4800, 6300, 150, 150, 0.25, 0.25, 0.25, 0.25},
        {300, 600, 2550, 6600, 2500, 6400, 30, 120, 0.1, 20.0 / 300, 0.2, 80.0 / 600},
        // the printable area past the physical edge: stored as a positive distance
        {600, 600, 5100, 6600, 5200, 6700, -60, -30, 0.1, 40.0 / 600, 0.05, 70.0 / 600},
    };
    // In case three, left is 60/600 = 0.1 and right comes from 5100 − 5200 + 60 = −40 dots, stored
    // as 40/600.
    for (const auto &c : cases) {
        print::DeviceCaps caps{c.dpiX, c.dpiY, c.width, c.height, c.horz, c.vert, c.offX, c.offY};
        rec->setCapabilities(caps);
        basPrintMargins::GetMargins();
        EXPECT_NEAR(SystemDefault("LeftMargin").toDouble(), c.left, 1e-12);
        EXPECT_NEAR(SystemDefault("RightMargin").toDouble(), c.right, 1e-12);
        EXPECT_NEAR(SystemDefault("TopMargin").toDouble(), c.top, 1e-12);
        EXPECT_NEAR(SystemDefault("BottomMargin").toDouble(), c.bottom, 1e-12);
    }
    // Good measurements show no message and log nothing.
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PrintingFixture, MarginsAreMeasuredOnThePortraitPageWhateverTheLastRunLeft)
{
    // Offsets of 60 and 120 dots at 600 dpi give left 0.1 and top 0.2 only when measured on the
    // portrait page.
    print::DeviceCaps caps{600, 600, 5100, 6600, 4800, 6300, 60, 120};
    rec->setCapabilities(caps);
    // The printer is left in orientation 2, and GetMargins must still measure portrait and then
    // leave orientation 2 in place.
    print::DefaultPrinter().setOrientation(2);
    basPrintMargins::GetMargins();
    EXPECT_DOUBLE_EQ(SystemDefault("LeftMargin").toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(SystemDefault("TopMargin").toDouble(), 0.2);
    EXPECT_EQ(print::DefaultPrinter().orientation(), 2);
}

TEST_F(PrintingFixture, NoPrinterLogsAndKeepsTheStoredMargins)
{
    SetMargins(0.3, 0.3, 0.3, 0.3);
    // Unlike a missing settings row, a missing printer is logged without a message, and the stored
    // 0.3 margins stay.
    rec->setNoDevice(true);
    basPrintMargins::GetMargins();
    EXPECT_DOUBLE_EQ(SystemDefault("LeftMargin").toDouble(), 0.3);
    EXPECT_TRUE(boxes.shown.empty());
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].routine, QStringLiteral("GetMargins"));
    EXPECT_EQ(log[0].module, QStringLiteral("PrintMargins"));
    EXPECT_EQ(log[0].line, QStringLiteral("1000"));
}

TEST_F(PrintingFixture, ZeroResolutionIsADivisionByZero)
{
    // An X resolution of 0 makes the division fail; the failure is logged with the error number
    // and line checked below.
    rec->setCapabilities({0, 600, 5100, 6600, 4800, 6300, 150, 150});
    basPrintMargins::GetMargins();
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].number, QStringLiteral("11"));
    EXPECT_EQ(log[0].line, QStringLiteral("2000"));
}

TEST_F(PrintingFixture, MissingSettingsRowShowsTheMessageAndStoresNothing)
{
    Exec(QStringLiteral("DELETE FROM SystemDefaults"));
    // With no SystemDefaults row the save stores nothing, returns false and shows the
    // margin-detection message with the error text appended after "Error: ".
    EXPECT_FALSE(basPrintMargins::SaveMargins(0.1, 0.2, 0.3, 0.4));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Error Encountered"));
    EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(boxes.shown[0].buttons, ui::Buttons::OK);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral(
        "There was an error automatically detecting your printer's default margins.\r\n"
        "This error could be caused by not having a default printer installed on your computer \r\n"
        "or because your printer does not support this function.\r\n"
        "You can manually set the margins from the print screen. (see User Guide for more "
        "information)\r\nError: ")));
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].routine, QStringLiteral("SaveMargins"));
    EXPECT_EQ(log[0].module, QStringLiteral("PrintMargins"));
    EXPECT_EQ(log[0].line, QStringLiteral("1400"));
    basPrintMargins::GetMargins(); // every measurement shows it again
    EXPECT_EQ(boxes.shown.size(), 2u);
}

} // namespace
