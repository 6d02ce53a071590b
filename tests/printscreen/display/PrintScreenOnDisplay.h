#pragma once

// The print screen on a real display, over a list of households, printing to a back end the
// test watches: what the display tests of the print runs share.
#include "AddressData.h"

#include "platform/docengine/Output.h"
#include "platform/docengine/RecordingEngine.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingBackend.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "printout/PrintOutScreens.h"
#include "printscreen/PrintEnvelopes.h"
#include "printscreen/PrintListTab.h"
#include "printscreen/PrintScreenScreens.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/SteppingClock.h"
#include "support/UserInput.h"
#include "support/Patience.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A printer back end that lets the test act when an envelope reaches it (1 the first).
template <class Backend> class Watched : public Backend
{
public:
    using Backend::Backend;
    std::function<void(int envelope)> onEnvelope;
    void beginJob(print::Orientation o) override
    {
        Backend::beginJob(o);
        m_envelopes = 1;
        if (onEnvelope)
            onEnvelope(1);
    }
    void beginPage(print::Orientation o) override
    {
        Backend::beginPage(o);
        if (onEnvelope)
            onEnvelope(++m_envelopes);
    }

private:
    int m_envelopes = 0;
};
using WatchedPrinter = Watched<print::RecordingBackend>;

class PrintScreenOnDisplay : public ::testing::Test
{
protected:
    // A list "AAA Guests" (first by name, so the screen opens on it) of households "Guest 00"
    // and on, the printer set up; the direct printing goes to the watched recorder, the
    // document print-out to a recorder of its own.
    void setUpList(int households)
    {
        using namespace AddressData;
        FastWrites();
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler([] {});
        printscreen::RegisterScreens(sm);
        printout::RegisterScreens(sm);
        basGlobal::ListsChangedFlag = QStringLiteral("OK");
        basGlobal::PreviewHouseholds = db::Recordset();
        basUtilities::OpenDataDb();
        basGlobal::DataDb->execute(
            QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', PrintWizardWasRun = 1, RSVPAddress = ? "
                           "WHERE DefaultID = 1"),
            {QStringLiteral("Kim & Lee\r\n8 Rose Ct\r\nSalem, OR 97301")});
        const std::int32_t list = AddList(QStringLiteral("AAA Guests"));
        for (int i = 0; i < households; ++i) {
            const auto h = AddHousehold({QStringLiteral("%1 Main St").arg(i + 1), {}, QStringLiteral("Springfield"),
                                         QStringLiteral("IL"), QStringLiteral("62701"), {}});
            SetHouseholdColumn(h, QStringLiteral("HouseHoldName"), QStringLiteral("Guest %1").arg(i, 2, 10, QLatin1Char('0')));
            PutOnList(list, h, {AddMember(h, "Mr.", "Carl", "Carl", QStringLiteral("Guest"), "M", Head)});
        }
        m_households = households;
        print::DefaultPrinter().setBackend(printer);
        docengine::SetRecorder(document);
    }
    void TearDown() override
    {
        ui::ScreenManager::instance().resetForTests();
        basGlobal::PreviewHouseholds = db::Recordset();
        print::DefaultPrinter().setBackend(nullptr);
        docengine::SetRecorder(nullptr);
    }

    // The print screen shown on a tab (by a click on it).
    PrintEnvelopes *showOn(int tab)
    {
        auto *f = static_cast<PrintEnvelopes *>(ui::ScreenManager::instance().show(QStringLiteral("PrintEnvelopes")));
        EXPECT_TRUE(patience::exposed(f));
        QTabBar *bar = f->tabPrint->tabBar();
        userinput::click(bar, bar->tabRect(tab).center());
        EXPECT_EQ(f->tabPrint->currentIndex(), tab);
        return f;
    }

    // The print screen on its print tab, every household of the list selected.
    PrintEnvelopes *selectAll()
    {
        PrintEnvelopes *f = showOn(1);
        std::vector<int> rows(std::size_t(f->printList->lstPrint->ListCount()));
        for (int r = 0; r < int(rows.size()); ++r)
            rows[std::size_t(r)] = r;
        f->printList->lstPrint->selectRows(rows);
        EXPECT_EQ(f->printList->lstPrint->ListCount(), m_households);
        return f;
    }

    TempAppFolder folder;
    ui::ScriptedMessages msgs;
    std::shared_ptr<WatchedPrinter> printer = std::make_shared<WatchedPrinter>();
    std::shared_ptr<docengine::RecordingEngine> document = std::make_shared<docengine::RecordingEngine>();

private:
    int m_households = 0;
};
