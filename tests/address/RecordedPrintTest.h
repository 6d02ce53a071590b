#pragma once

#include "platform/print/Printer.h"
#include "platform/print/RecordingBackend.h"
#include "platform/ui/MessageService.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

// Empties the direct printing's settings cache, so each test starts as a fresh program does.
inline void ResetPrintCache()
{
    namespace G = basGlobal;
    G::EffectiveLeftMargin = G::EffectiveTopMargin = db::Value();
    for (int i = 0; i < 5; ++i)
        G::EnvelopeHeight[i] = G::EnvelopeWidth[i] = db::Value();
    G::ReturnFont = G::AddressFont = G::PrintFont();
    G::ReturnNudge = G::AddressNudge = G::PrintNudge();
    G::FeedVertical = G::FeedHorizontal = G::PageOrientation = db::Value();
    for (QString &l : G::ReturnLines)
        l.clear();
    for (QString &l : G::AddressLines)
        l.clear();
}

// A print test on a program folder of its own, with the default printer recording what is
// placed and the message boxes scripted.
struct RecordedPrintTest : ::testing::Test {
    TempAppFolder folder;
    std::shared_ptr<print::RecordingBackend> rec = std::make_shared<print::RecordingBackend>();
    ui::ScriptedMessages boxes;

    void SetUp() override
    {
        ResetPrintCache();
        print::DefaultPrinter().setBackend(rec);
        print::DefaultPrinter().setOrientation(1);
    }
    void TearDown() override { print::DefaultPrinter().setBackend(nullptr); }

    static void Exec(const QString &sql, const db::Params &params = {})
    {
        basUtilities::OpenDataDb();
        basGlobal::DataDb->execute(sql, params);
    }
    static db::Value Query(const QString &sql, const db::Params &params = {})
    {
        basUtilities::OpenDataDb();
        return basGlobal::DataDb->queryValue(sql, params);
    }
    // Rows of the error log for a routine, and the line of its latest row.
    static int ErrorRows(const QString &routine)
    {
        return Query(QStringLiteral("SELECT count(*) FROM tblErrorLog WHERE Routine = ?"), {routine}).toInt();
    }
    static QString LastErrorLine(const QString &routine)
    {
        return Query(QStringLiteral(
                         "SELECT LineNumber FROM tblErrorLog WHERE Routine = ? ORDER BY ErrLogID DESC"),
                     {routine})
            .toString();
    }
};
