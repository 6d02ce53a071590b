/*
 * Tests basPrintOut against the recording engine, which captures each job's sheets, page set-up
 * and drawn lines instead of printing. Each test builds households and queue rows through the
 * fixture and calls PrintOut or SetupPage. It then checks the window's reports, the recorded jobs
 * and saves, message boxes, tblErrorLog rows and the StandardEnvelopePrinted flags. The cases
 * cover queue order, geometry from nudges and orientation, reply-card and return-address runs, an
 * empty queue, unprintable settings, printer failure, the copy range, and the colour index
 * mapping.
 */
#include "PrintOutFixture.h"
#include "platform/print/FontMetrics.h"
#include "support/PdfText.h"

#include <QFile>
#include <cmath>
#include <functional>

using docengine::RecordingEngine;
using Job = docengine::RecordingEngine::Job;

namespace
{

const QString kStandard = QStringLiteral("Standard");

// Pages follow tblPrint insertion order (sand, quill, rowe) rather than household-id order. Every
// printed household is marked only after the run, and nothing is saved except po.ame.
TEST_F(PrintOutTest, EnvelopeRunPrintsOnePagePerQueueRowInQueueOrderAndMarksAfterwards)
{
    const std::int32_t quill = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    const std::int32_t rowe = household(QStringLiteral("Rowe"), QStringLiteral("8 Summit Crest"));
    const std::int32_t sand = household(QStringLiteral("Sand"), QStringLiteral("2 Dune Rd"));
    // Written in another order than the keys.
    queue(sand);
    queue(quill);
    queue(rowe);

    EXPECT_TRUE(basPrintOut::PrintOut(window, kStandard, false, 1));

    // An envelope run with queued rows reports exactly these four statuses, in this order.
    EXPECT_EQ(window.statuses, (QStringList{QStringLiteral("Setting up envelopes..."), QStringLiteral("Merging data..."),
                                            QStringLiteral("Sending to printer..."), QStringLiteral("Finished...")}));
    // The progress maximum is the number of queue rows. Progress ends equal to it, and the bar is
    // hidden again at the end.
    EXPECT_EQ(window.maximum, 3);
    EXPECT_EQ(window.progress, 3);
    EXPECT_FALSE(window.progressVisible);
    EXPECT_EQ(window.finishedCalls, 1);
    ASSERT_EQ(rec->jobs().size(), 1u) << "printed once";
    const Job &job = rec->jobs()[0];
    EXPECT_EQ(job.copies, 1);
    ASSERT_EQ(job.sheets.size(), 3u);
    const char *streets[] = {"2 Dune Rd", "41 Harbor View", "8 Summit Crest"};
    double firstTop = -1;
    for (int page = 0; page < 3; ++page) {
        // linesOf with false gives the body (address) lines; with true it gives the header
        // (return-address) lines.
        const auto body = job.linesOf(page, false);
        ASSERT_EQ(body.size(), 3u) << page;
        EXPECT_EQ(body[1].text, QString::fromUtf8(streets[page])) << page;
        // Every page starts the same way: each envelope lands where the first does.
        if (page == 0)
            firstTop = body[0].top;
        EXPECT_NEAR(body[0].top, firstTop, 1e-9) << page;
        const auto header = job.linesOf(page, true);
        ASSERT_EQ(header.size(), 3u) << page;
        EXPECT_EQ(header[1].text, QStringLiteral("3 Fern Way"));
        EXPECT_EQ(header[0].format.family, QStringLiteral("Arial"));
        EXPECT_TRUE(header[0].format.bold);
        // The fixture stores this colour as 8388608.
        EXPECT_EQ(header[0].format.color, 0x800000u) << "dark blue, index 9";
        EXPECT_EQ(body[0].format.family, QStringLiteral("Times New Roman"));
        EXPECT_EQ(body[0].format.points, 14);
    }
    for (std::int32_t h : {quill, rowe, sand})
        EXPECT_TRUE(marked(h));
    // The document is saved once to po.ame with one page per queue row, and that file reads back
    // as a three-page PDF.
    ASSERT_EQ(rec->saves().size(), 1u);
    EXPECT_EQ(rec->saves()[0].file, poAme());
    EXPECT_EQ(rec->saves()[0].pages, 3);
    EXPECT_EQ(ReadPdfPages(poAme()).size(), 3u) << "po.ame keeps the document";
    EXPECT_TRUE(boxes.shown.empty());
}

// The page set-up from the list's settings, read back from what the recording engine drew.
TEST_F(PrintOutTest, PageGeometryFollowsTheNudges)
{
    // Kept in inches, without the x 72, because the recording engine reports positions in inches.
    const double line12 = print::lineHeightInches({QStringLiteral("Times New Roman"), 12, false, false});
    // Worked values from the cases. A ±0.25 top nudge raises the top or bottom margin from 0.1 to
    // 0.5. A left nudge of 0.25 gives a stop at 0.3 + 2.85 + 0.25 = 3.4. Centring with a ±0.5
    // nudge raises the left or right margin to 1.1, and the return x becomes that margin plus 0.2.
    // A return left nudge of -0.5 or -1.0 gives 0.3 + 0.2 - 0.5 = 0 or less, and 0.0 is expected.
    // A top nudge of -0.5 gives a header distance of 0.
    struct Case {
        const char *name;
        const char *orientation; // the tblDefault value; nullptr: no row
        bool centred;
        double top, left, returnTop, returnLeft; // stored nudges
        double width, height;                  // of the paper as printed
        double leftMargin, rightMargin, topMargin, bottomMargin, headerDistance;
        double addressX; // where the address lines start; below 0: centred, not checked
        double returnX;
        bool cut = false; // the address lines start past a narrow page's edge: named, not printed
    } cases[] = {
        {"no nudges", nullptr, false, 0, 0, 0, 0, 9.5, 4.125, 0.3, 0.1, 0.1, 0.1, 0.2, 0.3 + 2.85, 0.5},
        {"down a quarter", nullptr, false, 0.25, 0, 0, 0, 9.5, 4.125, 0.3, 0.1, 0.5, 0.1, 0.2, 3.15, 0.5},
        {"up a quarter", nullptr, false, -0.25, 0, 0, 0, 9.5, 4.125, 0.3, 0.1, 0.1, 0.5, 0.2, 3.15, 0.5},
        {"tab stop moves right", nullptr, false, 0, 0.25, 0, 0, 9.5, 4.125, 0.3, 0.1, 0.1, 0.1, 0.2, 3.4, 0.5},
        // A stop at the margin: the leading tab goes on to the next default stop.
        {"tab stop clamped at 0", nullptr, false, 0, -3.0, 0, 0, 9.5, 4.125, 0.3, 0.1, 0.1, 0.1, 0.2, 0.8, 0.5},
        // The header shares the body's margins.
        {"centred, right", nullptr, true, 0, 0.5, 0, 0, 9.5, 4.125, 1.1, 0.1, 0.1, 0.1, 0.2, -1, 1.3},
        {"centred, left", nullptr, true, 0, -0.5, 0, 0, 9.5, 4.125, 0.1, 1.1, 0.1, 0.1, 0.2, -1, 0.3},
        {"return up past the edge", nullptr, false, 0, 0, -0.5, 0, 9.5, 4.125, 0.3, 0.1, 0.1, 0.1, 0, 3.15, 0.5},
        {"return left of the margin", nullptr, false, 0, 0, 0, -0.5, 9.5, 4.125, 0.3, 0.1, 0.1, 0.1, 0.2, 3.15, 0.0},
        {"return off the paper", nullptr, false, 0, 0, 0, -1.0, 9.5, 4.125, 0.3, 0.1, 0.1, 0.1, 0.2, 3.15, 0.0},
        {"Portrait", "Portrait", false, 0, 0, 0, 0, 4.125, 9.5, 0.3, 0.1, 0.1, 0.1, 0.2, -1, 0.5, true},
        {"portrait in lower case", "portrait", false, 0, 0, 0, 0, 9.5, 4.125, 0.3, 0.1, 0.1, 0.1, 0.2, 3.15, 0.5},
    };
    const std::int32_t h = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    queue(h);
    // Each case replaces the orientation default and the nudges, then runs one print of the same
    // single household.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The row is deleted first so a case with a null orientation runs with no Orientation
        // default at all.
        exec(QStringLiteral("DELETE FROM tblDefault WHERE DefaultName = 'Orientation'"));
        if (c.orientation)
            basUtilities::SetDefault(QStringLiteral("Orientation"), QString::fromLatin1(c.orientation));
        exec(QStringLiteral("UPDATE tblMailList SET ysnStandardCenterJustified = ?, StandardAddressNudgeTop = ?, "
                            "StandardAddressNudgeLeft = ?, StandardReturnNudgeTop = ?, StandardReturnNudgeLeft = ? "
                            "WHERE MailListID = ?"),
             {c.centred, c.top, c.left, c.returnTop, c.returnLeft, list});
        const size_t before = rec->jobs().size();
        boxes.shown.clear();
        ASSERT_TRUE(basPrintOut::PrintOut(window, kStandard, false, 1));
        if (c.cut) {
            // The tab stop is 0.3 of the envelope's width in, past most of the page: every line
            // would run off it, so none is printed or broken onto the margin.
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.shown[0].text.endsWith(QStringLiteral("Nothing was printed.")));
            EXPECT_EQ(rec->jobs().size(), before);
            continue;
        }
        EXPECT_TRUE(boxes.shown.empty());
        ASSERT_EQ(rec->jobs().size(), before + 1);
        const Job &job = rec->jobs().back();
        ASSERT_EQ(job.sheets.size(), 1u);
        const docengine::PageSetup &p = job.sheets[0];
        EXPECT_DOUBLE_EQ(p.width, c.width);
        EXPECT_DOUBLE_EQ(p.height, c.height);
        EXPECT_NEAR(p.leftMargin, c.leftMargin, 1e-9);
        EXPECT_NEAR(p.rightMargin, c.rightMargin, 1e-9);
        EXPECT_NEAR(p.topMargin, c.topMargin, 1e-9);
        EXPECT_NEAR(p.bottomMargin, c.bottomMargin, 1e-9);
        EXPECT_NEAR(p.headerDistance, c.headerDistance, 1e-9);
        // Vertical centring is expected on every case, whatever the nudges.
        EXPECT_TRUE(p.centreVertically);
        const auto header = job.linesOf(0, true);
        ASSERT_EQ(header.size(), 3u);
        EXPECT_NEAR(header[0].x, c.returnX, 1e-6);
        EXPECT_NEAR(header[0].top, c.headerDistance, 1e-6);
        const auto body = job.linesOf(0, false);
        ASSERT_EQ(body.size(), 3u);
        // Centred cases are given a negative addressX and skip this check, because their line
        // starts depend on each line's width.
        if (c.addressX >= 0) {
            for (const auto &l : body)
                EXPECT_NEAR(l.x, c.addressX, 0.005) << l.text.toStdString() << ": every line starts at the stop";
        }
        // The block sits centred between the margins, after the page's leading empty line.
        const double room = c.height - c.topMargin - c.bottomMargin;
        // The block height runs from the leading empty line above the first line to one line
        // spacing below the last line's top.
        const double used = body.back().top + (body[1].top - body[0].top) - (body[0].top - line12);
        // The space above the block, after the top margin, must equal half the room left over,
        // within 0.01 in.
        EXPECT_NEAR(body[0].top - line12 - c.topMargin, (room - used) / 2, 0.01);
    }
}

TEST_F(PrintOutTest, ReplyCardAndReturnAddressRunsPrintOnePageInTheirCopies)
{
    const std::int32_t h = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    queue(h); // neither run reads it
    // Leaving ysnStandardIncludeReturnAddress at 0 shows that the return-address run prints the
    // address regardless of that flag.
    exec(QStringLiteral("UPDATE tblMailList SET RSVPWidth = 5.125, RSVPHeight = 3.625, RSVPFontName = 'Arial', "
                        "RSVPFontSize = 12, ysnRSVPCenterJustified = 1, ysnStandardIncludeReturnAddress = 0 "
                        "WHERE MailListID = ?"),
         {list});

    ASSERT_TRUE(basPrintOut::PrintOut(window, QStringLiteral("RSVP"), false, 2));
    ASSERT_EQ(rec->jobs().size(), 1u);
    const Job &reply = rec->jobs()[0];
    EXPECT_EQ(reply.copies, 2);
    // Two copies are recorded as two sheets of the same page.
    ASSERT_EQ(reply.sheets.size(), 2u) << "one page, twice";
    EXPECT_DOUBLE_EQ(reply.sheets[0].width, 5.125);
    EXPECT_DOUBLE_EQ(reply.sheets[0].height, 3.625);
    for (int sheet = 0; sheet < 2; ++sheet) {
        EXPECT_TRUE(reply.linesOf(sheet, true).empty()) << "no return address on a reply card";
        const auto body = reply.linesOf(sheet, false);
        ASSERT_EQ(body.size(), 3u);
        EXPECT_EQ(body[0].text, QStringLiteral("Kim & Lee"));
        EXPECT_EQ(body[0].format.family, QStringLiteral("Arial"));
    }
    // Stays 0 because a reply-card run reads no queue rows.
    EXPECT_EQ(window.maximum, 0);

    RecordedWindow second;
    // A fresh window lets the second run's statuses and finished count be checked on their own.
    ASSERT_TRUE(basPrintOut::PrintOut(second, kStandard, true, 3));
    ASSERT_EQ(rec->jobs().size(), 2u);
    const Job &ret = rec->jobs()[1];
    EXPECT_EQ(ret.copies, 3);
    ASSERT_EQ(ret.sheets.size(), 3u);
    EXPECT_DOUBLE_EQ(ret.sheets[0].width, 9.5);
    for (int sheet = 0; sheet < 3; ++sheet) {
        EXPECT_TRUE(ret.linesOf(sheet, false).empty()) << "an empty body";
        const auto header = ret.linesOf(sheet, true);
        ASSERT_EQ(header.size(), 3u) << "the return address although the type leaves it out";
        EXPECT_EQ(header[0].text, QStringLiteral("Vale Family"));
    }
    // A return-address run skips the merge step but still ends on "Finished...".
    EXPECT_FALSE(second.statuses.contains(QStringLiteral("Merging data...")));
    EXPECT_EQ(second.statuses.last(), QStringLiteral("Finished..."));
    EXPECT_FALSE(marked(h)) << "neither run marks anything";
    EXPECT_EQ(second.finishedCalls, 1);
}

// With nothing queued, an envelope run reports no status, records no job and saves no po.ame, yet
// returns true and still finishes the window once.
TEST_F(PrintOutTest, EmptyEnvelopeQueueStartsNoDocument)
{
    EXPECT_TRUE(basPrintOut::PrintOut(window, kStandard, false, 1));
    EXPECT_TRUE(window.statuses.isEmpty());
    EXPECT_TRUE(rec->jobs().empty());
    EXPECT_TRUE(rec->saves().empty());
    EXPECT_FALSE(QFile::exists(poAme()));
    EXPECT_EQ(window.finishedCalls, 1) << "the window still closes";
    // Reply and return runs do not come from the queue.
    EXPECT_TRUE(basPrintOut::PrintOut(window, QStringLiteral("RSVP"), false, 1));
    // Both non-queue runs each record a job, for two in all.
    EXPECT_TRUE(basPrintOut::PrintOut(window, kStandard, true, 1));
    EXPECT_EQ(rec->jobs().size(), 2u);
}

// A top nudge of 1.9 makes the saved document longer than the two queue rows. The run then shows a
// Stop box, prints nothing, marks nothing and does not reach "Finished...", yet still returns
// true.
TEST_F(PrintOutTest, NudgeThatPushesTheBodyOffThePageStopsThePrint)
{
    const std::int32_t a = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    const std::int32_t b = household(QStringLiteral("Rowe"), QStringLiteral("8 Summit Crest"));
    queue(a);
    queue(b);
    exec(QStringLiteral("UPDATE tblMailList SET StandardAddressNudgeTop = 1.9 WHERE MailListID = ?"), {list});
    EXPECT_TRUE(basPrintOut::PrintOut(window, kStandard, false, 1)) << "not a failure of the run";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("There was a problem compiling your list.\r\nThis is probably due "
                                                  "to the nudge settings being too large.\r\nTry resetting the "
                                                  "nudge to 0"));
    EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Stop);
    EXPECT_TRUE(rec->jobs().empty());
    EXPECT_FALSE(marked(a));
    EXPECT_FALSE(marked(b));
    ASSERT_EQ(rec->saves().size(), 1u);
    // po.ame is saved before printing is refused, with more pages than the two households.
    EXPECT_GT(rec->saves()[0].pages, 2) << "po.ame still holds the document";
    EXPECT_NE(window.statuses.last(), QStringLiteral("Finished..."));
}

// Each case breaks one setting. PrintOut returns false with no job and no mark. For Standard runs,
// exactly one log row is written under the named routine, and no message box is shown in any case.
TEST_F(PrintOutTest, SettingsThatCannotBePrintedEndTheRunLoggedAndUnmarked)
{
    const std::int32_t h = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    queue(h);
    struct Case {
        const char *name;
        std::function<void(PrintOutTest &)> set;
        const char *routine;
    } cases[] = {
        {"no list row", [](PrintOutTest &t) { basGlobal::CurrentMailListID = t.list + 100; }, "SetupPage"},
        {"width 0",
         [](PrintOutTest &t) {
             exec(QStringLiteral("UPDATE tblMailList SET StandardWidth = 0 WHERE MailListID = ?"), {t.list});
         },
         "SetupPage"},
        {"Null height",
         [](PrintOutTest &t) {
             exec(QStringLiteral("UPDATE tblMailList SET StandardHeight = NULL WHERE MailListID = ?"), {t.list});
         },
         "SetupPage"},
        {"font size 0",
         [](PrintOutTest &t) {
             exec(QStringLiteral("UPDATE tblMailList SET AddressFontSize = 0 WHERE MailListID = ?"), {t.list});
         },
         "SetupPage"},
        {"font without a name",
         [](PrintOutTest &t) {
             exec(QStringLiteral("UPDATE tblMailList SET AddressFontName = NULL WHERE MailListID = ?"), {t.list});
         },
         "PrintOut"},
        {"another envelope type", [](PrintOutTest &) {}, "none"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared so the count of one belongs to this case alone.
        exec(QStringLiteral("DELETE FROM tblErrorLog"));
        // Restores the values earlier cases broke, so each case breaks only its own setting.
        exec(QStringLiteral("UPDATE tblMailList SET StandardWidth = 9.5, StandardHeight = 4.125, "
                            "AddressFontSize = 14, AddressFontName = 'Times New Roman' WHERE MailListID = ?"),
             {list});
        basGlobal::CurrentMailListID = list;
        c.set(*this);
        // The "none" marker selects the Label type, which is refused without a log check.
        const QString type = QString::fromLatin1(c.routine) == QLatin1String("none") ? QStringLiteral("Label")
                                                                                      : kStandard;
        EXPECT_FALSE(basPrintOut::PrintOut(window, type, false, 1));
        EXPECT_TRUE(rec->jobs().empty());
        EXPECT_FALSE(marked(h));
        if (type == kStandard) {
            EXPECT_EQ(logged(QString::fromLatin1(c.routine)), 1);
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// NULL nudges and flags read as 0 and false without logging. The return nudges come back as 0.2,
// the 0.2 in offset from the margin and top edge added to a zero nudge.
TEST_F(PrintOutTest, NullNudgesAndFlagsReadAsZeroAndFalse)
{
    exec(QStringLiteral("UPDATE tblMailList SET StandardAddressNudgeTop = NULL, StandardAddressNudgeLeft = NULL, "
                        "StandardReturnNudgeTop = NULL, StandardReturnNudgeLeft = NULL, "
                        "ysnStandardCenterJustified = NULL, ysnStandardCenterJustifiedReturn = NULL, "
                        "ysnStandardIncludeReturnAddress = NULL WHERE MailListID = ?"),
         {list});
    const basPrintOut::PageSettings s = basPrintOut::SetupPage(kStandard, list);
    EXPECT_TRUE(s.Complete);
    EXPECT_EQ(s.AddressNudgeTop, 0);
    EXPECT_EQ(s.AddressNudgeLeft, 0);
    EXPECT_DOUBLE_EQ(s.ReturnNudgeTop, 0.2);
    EXPECT_DOUBLE_EQ(s.ReturnNudgeLeft, 0.2);
    EXPECT_FALSE(s.Centred || s.ReturnCentred || s.IncludeReturnAddress);
    EXPECT_EQ(s.Width, 9.5);
    EXPECT_EQ(s.ReturnFontSize, 10);
    EXPECT_EQ(s.ReturnColor, 0x800000u);
    EXPECT_EQ(logged(QStringLiteral("SetupPage")), 0);
}

TEST_F(PrintOutTest, PrinterFailureTellsWhatToDoAndMarksNothing)
{
    const std::int32_t h = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    queue(h);
    // Makes the recording engine fail the print, so the run takes its printer-error path.
    rec->failPrinting(true);
    EXPECT_FALSE(basPrintOut::PrintOut(window, kStandard, false, 1));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Exclamation);
    // The message wording is checked to refer to system printer settings rather than a named
    // operating system.
    EXPECT_TRUE(boxes.shown[0].text.startsWith(
        QStringLiteral("Printing could not be completed due to a problem with your current printer setup\r\n")));
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("from your system's printer settings.")));
    EXPECT_FALSE(boxes.shown[0].text.contains(QStringLiteral("Windows")));
    EXPECT_FALSE(marked(h));
    // The failure is logged under PrintOut with this error number, and the window is still
    // finished once.
    EXPECT_EQ(value(QStringLiteral("SELECT ErrorNumber FROM tblErrorLog WHERE Routine = 'PrintOut'")).toString(),
              QStringLiteral("5142"));
    EXPECT_EQ(window.finishedCalls, 1);
}

// Copies must lie in 1 to 32767. Values outside that range get an Exclamation box and return false
// before any document is recorded or saved.
TEST_F(PrintOutTest, CopiesOutsideOneTo32767AreRefused)
{
    queue(household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View")));
    for (int copies : {0, -1, 32768}) {
        boxes.shown.clear();
        EXPECT_FALSE(basPrintOut::PrintOut(window, kStandard, true, copies)) << copies;
        ASSERT_EQ(boxes.shown.size(), 1u) << copies;
        EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Exclamation);
    }
    EXPECT_TRUE(rec->jobs().empty());
    EXPECT_TRUE(rec->saves().empty());
    // The upper bound itself is accepted and passed to the job unchanged.
    EXPECT_TRUE(basPrintOut::PrintOut(window, kStandard, true, 32767));
    EXPECT_EQ(rec->jobs().back().copies, 32767);
}

// A household queued under Label keeps its place as an empty second page, stays unmarked and logs
// one PrintOut error. The households around it still print in order and are marked.
TEST_F(PrintOutTest, HouseholdWithoutAnAddressKeepsItsPageAndStaysUnmarked)
{
    const std::int32_t a = household(QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    // Queued under a type that has no style settings: nothing to compose.
    const std::int32_t empty = household(QStringLiteral("Gone"), QStringLiteral("1 Nowhere"));
    const std::int32_t c = household(QStringLiteral("Sand"), QStringLiteral("2 Dune Rd"));
    queue(a);
    queue(empty, QStringLiteral("Label"));
    queue(c);
    EXPECT_TRUE(basPrintOut::PrintOut(window, kStandard, false, 1));
    ASSERT_EQ(rec->jobs().size(), 1u);
    EXPECT_EQ(rec->jobs()[0].sheets.size(), 3u);
    EXPECT_TRUE(rec->jobs()[0].linesOf(1, false).empty());
    EXPECT_EQ(rec->jobs()[0].linesOf(2, false)[1].text, QStringLiteral("2 Dune Rd"));
    EXPECT_TRUE(marked(a));
    EXPECT_FALSE(marked(empty));
    EXPECT_TRUE(marked(c));
    EXPECT_EQ(logged(QStringLiteral("PrintOut")), 1);
}

// Exact listed RGB values map to indices 1 to 16. A few near colours map to chosen indices, and
// every other value falls back to 1, including negative values and ones above 24 bits.
TEST(GetWordColorIndex, EveryListedColourAndTheRest)
{
    const std::pair<std::int64_t, int> cases[] = {
        {0x0, 1},       {0x80, 13},     {0xFF, 6},      {0x8000, 11},   {0xFF00, 4},     {0x8080, 14},
        {0xFFFF, 7},    {0x800000, 9},  {0xFF0000, 2},  {0x800080, 12}, {0x808000, 10},  {0xFFFF00, 3},
        {0xFF00FF, 5},  {0xFFFFFF, 8},  {0x808080, 15}, {0xC0C0C0, 16}, {0xA0A0A4, 15},  {0xA6CAF0, 7},
        {0xC0DCC0, 4},  {0xFFFBF0, 14}, {0x123456, 1},  {0x800001, 1},  {-1, 1},         {0x1000000, 1},
    };
    for (const auto &[rgb, index] : cases)
        EXPECT_EQ(basPrintOut::GetWordColorIndex(rgb), index) << std::hex << rgb;
    // Each index prints in its own colour, and the listed colour of an index is its own.
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(basPrintOut::GetWordColorIndex(basPrintOut::PaletteColor(static_cast<std::int16_t>(i))), i) << i;
}

} // namespace
