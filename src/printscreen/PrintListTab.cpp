/*
 * The envelope list page of the print screen lists the households of the current mail list for the
 * current envelope type, filtered by name group and printed state, and holds four commands: reset
 * the marks, print the selected households, select unprinted ones up to a limit, and deselect. The
 * list and the two counters are refilled from basPrintList, with the list and envelope type read
 * from the shared PrintContext each time. Printing first stores the selected household IDs with
 * SetTblPrint, then takes one of two printing paths, chosen by basPrintOut::HasWord, and reports
 * through the CommandRunner. Max Envelopes is handed on to the screen by a signal.
 */
#include "printscreen/PrintListTab.h"

#include "address/basRunFailure.h"

#include "address/basPrinting.h"
#include "platform/db/Error.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "printout/basPrintOut.h"
#include "printscreen/CommandRunner.h"
#include "printscreen/ListColumns.h"
#include "printscreen/PrintContext.h"
#include "printscreen/TabControls.h"
#include "printscreen/basPrintList.h"
#include "shell/basNavigation.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace TabControls;

// The page is tab 1 of PrintTab; positions and sizes here are in twips, as in the twipsRect calls
// below.
PrintListTab::PrintListTab(PrintContext &context, CommandRunner &commands, QWidget *parent)
    : PrintTab(1, context, parent), m_commands(commands)
{
    // The list as wide as its columns; the name groups and the commands beside it.
    lblMaxEnvelopes =
        place(label(this, QStringLiteral("Max Envelopes"), "lblMaxEnvelopes"), 7340, 840, 1240, 480);
    lblMaxEnvelopes->setWordWrap(true);
    lblMaxEnvelopes->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    txtMaxEnvelopes = place(new QLineEdit(this), 7340, 1320, 1200, 330);
    txtMaxEnvelopes->setObjectName(QStringLiteral("txtMaxEnvelopes"));

    auto *names = place(new QGroupBox(this), 120, 840, 900, 3700);
    names->setObjectName(QStringLiteral("frameALL"));
    ui::setTag(names, QStringLiteral("fLight"));
    // The empty first entry lets button i, and the filter's nameGroup, run from 1 to 10 and match
    // its caption.
    const char *groups[] = {"", "ALL", "ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "ST", "UVW", "XYZ"};
    for (int i = 1; i <= 10; ++i) {
        auto *o = new QRadioButton(QString::fromLatin1(groups[i]), names);
        o->setObjectName(basNavigation::ControlName("optALL", i));
        ui::setTag(o, QStringLiteral("fLight"));
        // Each group button sits 350 twips below the one before, so button 3 has its top at 60 +
        // 700 = 760.
        o->setGeometry(ui::twipsRect(60, 60 + (i - 1) * 350, 820, 300));
        connect(o, &QRadioButton::clicked, this, [this] { PopulatelstPrint(); });
        optALL[i] = o;
    }
    // ALL is checked so the first fill has a name group to filter on.
    optALL[1]->setChecked(true);

    auto *printed = place(new QGroupBox(this), 1080, 5990, 4200, 420);
    printed->setObjectName(QStringLiteral("frameprinted"));
    ui::setTag(printed, QStringLiteral("fLight"));
    const char *states[] = {"ALL", "Printed", "Not Printed"};
    // The fourth left closes the third button's width: 3960 - 2260 = 1700.
    const int lefts[] = {60, 960, 2260, 3960};
    for (int i = 0; i < 3; ++i) {
        auto *o = new QRadioButton(QString::fromLatin1(states[i]), printed);
        o->setObjectName(basNavigation::ControlName("optPrinted", i));
        ui::setTag(o, QStringLiteral("fLight"));
        o->setGeometry(ui::twipsRect(lefts[i], 60, lefts[i + 1] - lefts[i], 300));
        connect(o, &QRadioButton::clicked, this, [this] { PopulatelstPrint(); });
        optPrinted[i] = o;
    }
    optPrinted[0]->setChecked(true);

    lstPrint = place(new ui::ColumnList(this), 1080, 840, 6200, 5040);
    lstPrint->setObjectName(QStringLiteral("lstPrint"));
    // Several households can be selected, and each selected row is queued by SetTblPrint.
    lstPrint->setMultiSelect(true);
    connect(lstPrint, &ui::ColumnList::MouseMove, this,
            [this](int, int, int, int) { Q_EMIT tipRequested(QStringLiteral("lstPrint")); });

    // Within the page: the tab's lower edge stands at about 7000.
    lblCounts = place(label(this, QStringLiteral("0"), "lblCounts"), 1080, 6520, 2000, 300);
    lblTotal = place(label(this, QStringLiteral("0"), "lblTotal"), 3420, 6520, 2000, 300);

    // Top to bottom: select, deselect, reset, and the larger print button, each at its
    // picture's size, so no caption is squeezed.
    const CommandButton buttons[4] = {
        {"btnResetEnvelopes", "cmdResetPrintFlag", 7340, 3240, 1200, 600},
        {"btnPrintSelectedEnvelopes", "cmdPrintEnvelopes", 7340, 3960, 1200, 900},
        {"btnSelectEnvelopes", "cmdSelectEnvelopes", 7340, 1800, 1200, 600},
        {"btnDeSelectEnvelopes", "cmdDeselectAll", 7340, 2520, 1200, 600}};
    // The array is not in screen order; its index is what imgPrintEnvelopes_Click receives: 0
    // reset, 1 print, 2 select, 3 deselect.
    commandRow("imgPrintEnvelopes", buttons, imgPrintEnvelopes, m_commands,
               [this](int i) { imgPrintEnvelopes_Click(i); });
}

void PrintListTab::watchFocus(ui::FocusGuard &guard)
{
    // Leaving the box emits maxEnvelopesLeft with the box itself, so the screen does the saving.
    watchStyled(guard, txtMaxEnvelopes, lblMaxEnvelopes, QStringLiteral("MaxEnvelopes"), {},
                [this] { Q_EMIT maxEnvelopesLeft(txtMaxEnvelopes); });
}

void PrintListTab::PopulatelstPrint()
{
    // Only one button of each group can be checked, so the loop leaves that button's index in the
    // filter.
    basPrintList::Filter filter;
    for (int i = 1; i <= 10; ++i)
        if (optALL[i]->isChecked())
            filter.nameGroup = i;
    for (int i = 0; i < 3; ++i)
        if (optPrinted[i]->isChecked())
            filter.printed = i;
    // Not hidden for the fill: hiding the list would send its focus on to another control.
    lstPrint->setUpdatesEnabled(false);
    lstPrint->Clear();
    lstPrint->setColumns(6);
    // Width 0 hides the household ID, which SetTblPrint still reads from column 0.
    const std::vector<int> widths = {0, 44, 40, 58, 178, 75};
    const char *headers[6] = {"HouseHoldID", "Outer", "Inner", "Thanks", "Name", "City"};
    for (int c = 0; c < 6; ++c) {
        lstPrint->setColumnWidth(c, widths[c]);
        lstPrint->setColumnHeaderText(c, QString::fromLatin1(headers[c]));
    }
    lstPrint->setColumnHeaders(true);
    // A failed query leaves the list hidden and empty.
    const auto rows =
        basPrintList::PrintListRows(m_context.CurrentList(), m_context.GetEnvelopeType(), filter);
    // A mark column shows the mark or nothing.
    std::vector<std::vector<QString>> texts = {
        {}, {basPrintList::kMark}, {basPrintList::kMark}, {basPrintList::kMark}, {}, {}};
    // Only names and cities vary by row; Fit uses these texts to share the room between columns 4
    // and 5.
    texts[4].reserve(rows.size());
    texts[5].reserve(rows.size());
    for (const auto &r : rows) {
        // Cells follow the header order, with the ID as text in the hidden first column.
        lstPrint->AddRow({QString::number(r.householdId), r.outer, r.inner, r.thanks, r.name, r.city});
        texts[4].push_back(r.name);
        texts[5].push_back(r.city);
    }
    // The marks whole, the cities up to their share; the room left goes to the names.
    ListColumns::Fit(lstPrint, widths, texts, 4, 5);
    lstPrint->setUpdatesEnabled(true);
}

void PrintListTab::CountPrinted(const QString &envelopeType, std::int32_t mailListID)
{
    const auto counts = basPrintList::CountPrinted(envelopeType, mailListID);
    // The counts are passed as doubles because CountText takes a double.
    lblCounts->setText(QStringLiteral("Printed: ") + basUtilities::CountText(double(counts.printed)));
    lblTotal->setText(QStringLiteral("TOTAL: ") + basUtilities::CountText(double(counts.total)));
}

void PrintListTab::SetTblPrint()
{
    try {
        std::vector<std::int32_t> households;
        // Every selected row is collected, in list order, as the household ID read back from
        // column 0.
        for (int r = 0; r < lstPrint->ListCount(); ++r)
            if (lstPrint->Selected(r))
                households.push_back(lstPrint->ColumnText(r, 0).toInt());
        basPrintList::SetTblPrint(m_context.CurrentList(), m_context.GetEnvelopeType(), households);
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("SetTblPrint"), kForm, QString::number(e.number()), e.message(),
                            QStringLiteral("1000"));
    }
}

void PrintListTab::UnselectlstPrint()
{
    lstPrint->deselectAll();
}

bool PrintListTab::printSelected()
{
    CommandRunner &commands = m_commands;
    // False when no printer is set up, so the caller neither refills the list nor recounts.
    if (!commands.printerIsSetUp())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    bool anySelected = false;
    // The scan stops at the first selected row; it only decides the closing message.
    for (int r = 0; r < lstPrint->ListCount() && !anySelected; ++r)
        anySelected = lstPrint->Selected(r);
    // The selection is stored before either run, even when it is empty.
    SetTblPrint();
    // The runs read the list from here, so it is set to this screen's list every time.
    basGlobal::CurrentMailListID = m_context.CurrentList();
    auto &sm = ui::ScreenManager::instance();
    if (basPrintOut::HasWord(false)) {
        const basPrintOut::Outcome o = commands.runPrintOut(m_context.GetEnvelopeType(), false, std::nullopt);
        // A failed run that still printed some envelopes is counted as printed before its failure
        // is told.
        if (o.status == basPrintOut::Outcome::Status::Succeeded ||
            (o.status == basPrintOut::Outcome::Status::Failed && o.envelopes > 0))
            commands.tellPrinted(o.envelopes, QStringLiteral("envelope"), QStringLiteral("envelopes"));
        // Printed with a failure left: only their marks could not be stored.
        if (o.status == basPrintOut::Outcome::Status::Failed && o.envelopes > 0)
            ui::MsgBox(basRunFailure::UnmarkedText(o.reason), ui::Buttons::OK, ui::Icon::Exclamation);
        else if (o.status == basPrintOut::Outcome::Status::Failed && !o.told)
            commands.tellUnprinted(QStringLiteral("envelopes"), 0, 0, o.reason);
    } else {
        sm.show(QStringLiteral("NowPrinting"));
        const basPrinting::RunResult r = basPrinting::GetPrintEnvelopes(false);
        sm.hide(QStringLiteral("NowPrinting"));
        commands.tellPrinted(r.printed, QStringLiteral("envelope"), QStringLiteral("envelopes"));
        // Printed with a failure left: only their marks could not be stored.
        if (r.failed && r.printed > 0)
            ui::MsgBox(basRunFailure::UnmarkedText(r.reason), ui::Buttons::OK, ui::Icon::Exclamation);
        // Envelopes left out before the run were named then; only the others count here.
        else if (!r.told && (r.failed || r.printed < r.queued - r.leftOut))
            commands.tellUnprinted(QStringLiteral("envelopes"), r.printed, r.queued - r.leftOut, r.reason);
    }
    // The run of an empty queue prints nothing and says nothing of its own.
    if (!anySelected)
        ui::MsgBox(QStringLiteral("No households are selected, so no envelopes were printed.\r\n"
                                  "Select the households to print in the list, then print again."),
                   ui::Buttons::OK, ui::Icon::Information);
    // True even when nothing was selected, so the caller refreshes the list and counters.
    return true;
}

void PrintListTab::imgPrintEnvelopes_Click(int index)
{
    // The line number is set before each step so it marks the step the command had reached.
    m_commands.run(QStringLiteral("imgPrintEnvelopes_Click"), [this, index](int &line) {
        switch (index) {
        case 0:
            line = 1100;
            // Clears the printed marks of this list for the current envelope type, then refills
            // the list and counters to show it.
            basPrintList::ResetPrinted(m_context.CurrentList(), m_context.GetEnvelopeType());
            line = 1200;
            PopulatelstPrint();
            CountPrinted(m_context.GetEnvelopeType(), m_context.CurrentList());
            break;
        case 1:
            line = 1300;
            if (printSelected()) {
                line = 1400;
                PopulatelstPrint();
                // The counters follow what the run marked.
                CountPrinted(m_context.GetEnvelopeType(), m_context.CurrentList());
            }
            break;
        case 2: {
            line = 1500;
            // A negative column means the type has no mark column, so every row is given an empty
            // mark.
            const int column = basPrintList::MarkColumn(m_context.GetEnvelopeType());
            std::vector<QString> marks;
            std::vector<bool> selected;
            for (int r = 0; r < lstPrint->ListCount(); ++r) {
                marks.push_back(column < 0 ? QString() : lstPrint->ColumnText(r, column));
                selected.push_back(lstPrint->Selected(r));
            }
            // SelectUnprinted changes selected in place, using the Max Envelopes text as typed,
            // and returns the last row it chose or a negative number.
            const int last = basPrintList::SelectUnprinted(marks, selected, txtMaxEnvelopes->text());
            std::vector<int> chosen;
            for (int r = 0; r < lstPrint->ListCount(); ++r)
                if (selected[r])
                    chosen.push_back(r);
            lstPrint->selectRows(chosen);
            // The last row chosen is turned off and on again by itself after the whole selection
            // is applied.
            if (last >= 0) {
                lstPrint->setSelected(last, false);
                lstPrint->setSelected(last, true);
            }
            break;
        }
        case 3:
            UnselectlstPrint();
            break;
        // Any other index does nothing.
        default:
            break;
        }
    });
}
