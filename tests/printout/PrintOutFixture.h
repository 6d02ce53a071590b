/*
 * Provides the shared gtest fixture for the print-out tests. SetUp installs a recording document
 * engine and opens the data database. It writes three-line return and reply addresses into
 * SystemDefaults row 1, then creates one mail list with fixed envelope settings and makes it the
 * current list. Tests add households with household(), queue them in tblPrint with queue(), and
 * run basPrintOut::PrintOut against a RecordedWindow. They then check the outcome through
 * marked(), logged() and the recorder. TearDown clears the recorder so no later test inherits it.
 */
#pragma once

#include "AddressData.h"
#include "platform/docengine/Output.h"
#include "platform/docengine/RecordingEngine.h"
#include "platform/ui/MessageService.h"
#include "printout/basPrintOut.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// What a run did to its window.
struct RecordedWindow : basPrintOut::PrintOutView {
    // Statuses are appended in the order the run sets them, so a test can compare the whole
    // sequence at once.
    QStringList statuses;
    // Starts at -1 so a test can tell a run that never set a maximum from one that set it to zero.
    int maximum = -1;
    int progress = 0;
    bool progressVisible = false;
    int finishedCalls = 0;
    void setStatus(const QString &text) override { statuses << text; }
    void setProgressMaximum(int m) override { maximum = m; }
    void setProgress(int v) override { progress = v; }
    void setProgressVisible(bool v) override { progressVisible = v; }
    // Does nothing, so a run never processes events while a test waits on it.
    void yield() override {}
    // Counted rather than flagged, so tests can check the window is told to finish exactly once,
    // including on failure or an empty queue.
    void finished() override { ++finishedCalls; }
};

// A program folder with one mail list ("Standard" envelopes 9.5 x 4.125 in, Times New Roman
// 14 for the address, Arial 10 for the return address, which is included), the print-out
// recording what it prints, and the message boxes scripted.
struct PrintOutTest : ::testing::Test {
    // Paths such as po.ame and Printouts are resolved inside this folder through file().
    TempAppFolder folder;
    ui::ScriptedMessages boxes;
    // Held by shared pointer because SetRecorder keeps its own reference, while the tests still
    // read jobs() and saves() from it.
    std::shared_ptr<docengine::RecordingEngine> rec = std::make_shared<docengine::RecordingEngine>();
    RecordedWindow window;
    // Id of the mail list made in SetUp; every queue row and marked() lookup uses it.
    std::int32_t list = 0;

    void SetUp() override
    {
        // Installed before anything else, so the run records into it instead of producing real
        // output. PrintOutPdf sets it back to nullptr to get a real PDF.
        docengine::SetRecorder(rec);
        basUtilities::OpenDataDb();
        AddressData::FastWrites();
        // Each address is three lines joined by CRLF. This is why tests expect three header lines
        // ("Vale Family", "3 Fern Way") and a reply body starting "Kim & Lee".
        exec(QStringLiteral("UPDATE SystemDefaults SET ReturnAddress = ?, RSVPAddress = ? WHERE DefaultID = 1"),
             {QStringLiteral("Vale Family\r\n3 Fern Way\r\nOlympia, WA 98501"),
              QStringLiteral("Kim & Lee\r\n8 Rose Ct\r\nSalem, OR 97301")});
        list = AddressData::AddList(QStringLiteral("Reception"));
        // These values drive the numbers the tests compute. The envelope is 9.5 in wide, so the
        // tab stop lies 0.3 x 9.5 = 2.85 in past the left margin. Both blocks are left-justified.
        // The return colour 8388608 equals 0x800000, the value the colour assertions expect.
        exec(QStringLiteral("UPDATE tblMailList SET StandardWidth = 9.5, StandardHeight = 4.125, "
                            "AddressFontName = 'Times New Roman', AddressFontSize = 14, AddressFontColor = 0, "
                            "ReturnAddressFontName = 'Arial', ReturnAddressFontSize = 10, "
                            "ReturnAddressFontBold = 1, ReturnAddressColor = 8388608, "
                            "ysnStandardIncludeReturnAddress = 1, ysnStandardIncludeAddress = 1, "
                            "ysnStandardCenterJustified = 0, ysnStandardCenterJustifiedReturn = 0 "
                            "WHERE MailListID = ?"),
             {list});
        // PrintOut works on the list named by this global, so it must equal list. The failure
        // cases point it at a missing row.
        basGlobal::CurrentMailListID = list;
    }
    // Clearing the recorder keeps one test's engine from receiving another test's output.
    void TearDown() override { docengine::SetRecorder(nullptr); }

    // Static so that case lambdas holding only a PrintOutTest reference can call it. It opens the
    // data database before every statement.
    static void exec(const QString &sql, const db::Params &params = {})
    {
        basUtilities::OpenDataDb();
        basGlobal::DataDb->execute(sql, params);
    }
    // Returns the single value of a query, opening the database first like exec.
    static db::Value value(const QString &sql, const db::Params &params = {})
    {
        basUtilities::OpenDataDb();
        return basGlobal::DataDb->queryValue(sql, params);
    }
    // A household of one member on the list.
    std::int32_t household(const QString &last, const QString &street)
    {
        // Every household shares the Tacoma city line, so only the last name and the street tell
        // pages apart. Each address therefore prints as three lines: name, street, city.
        const std::int32_t h = AddressData::AddHousehold({street, {}, QStringLiteral("Tacoma"), QStringLiteral("WA"),
                                                          QStringLiteral("98402"), {}});
        const std::int32_t m = AddressData::AddMember(h, QStringLiteral("Ms."), QStringLiteral("Ida"),
                                                      QStringLiteral("Ida"), last, QStringLiteral("F"),
                                                      AddressData::Head);
        // Only member m is put on the list, so the household prints under that one member.
        AddressData::PutOnList(list, h, {m});
        return h;
    }
    // Rows print in the order they are inserted, not in household-id order. A type other than the
    // run's type, such as "Label", gives that household an empty page.
    void queue(std::int32_t h, const QString &type = QStringLiteral("Standard"))
    {
        exec(QStringLiteral("INSERT INTO tblPrint (HouseholdID, MailListID, EnvelopeType) VALUES (?, ?, ?)"),
             {h, list, type});
    }
    // Reads the StandardEnvelopePrinted flag that a completed envelope run sets for each printed
    // household.
    bool marked(std::int32_t h) const
    {
        return value(QStringLiteral("SELECT StandardEnvelopePrinted FROM tblMailListHouseHold WHERE MailListID = ? "
                                    "AND HouseholdID = ?"),
                     {list, h})
            .toBool();
    }
    // Counts every log row for the routine. Looping tests clear tblErrorLog first so the count
    // belongs to one case.
    static int logged(const QString &routine)
    {
        return static_cast<int>(
            value(QStringLiteral("SELECT count(*) FROM tblErrorLog WHERE Routine = ?"), {routine}).toInt());
    }
    // A finished run saves its composed document here, and tests read it back as a PDF.
    QString poAme() const { return folder.file(QStringLiteral("po.ame")); }
};
