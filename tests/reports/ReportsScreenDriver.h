/*
 * Helpers that drive the PrintReports screen by mouse clicks as a user would, and read which list
 * PrintParam names. ChooseList by name finds the row whose first column matches, clicks it in the
 * open combo list and checks the combo's text; ChooseReport clicks a report entry.
 */
#pragma once

#include "platform/ui/DropDown.h"
#include "reports/PrintReports.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

// The reports screen driven as the user drives it, and the list that PrintParam names.
namespace reportsdriver
{

// Chooses a row of the list combo from its open list.
inline void ChooseList(PrintReports *s, int row)
{
    s->cboMaillists->comboBox()->showPopup();
    QTreeView *view = s->cboMaillists->listView();
    // Clicking before the popup is shown on screen would miss it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
}

inline void ChooseList(PrintReports *s, const QString &name)
{
    int row = 0;
    // The first row whose first column equals the name.
    while (row < s->cboMaillists->ListCount() && s->cboMaillists->ColumnText(row, 0) != name)
        ++row;
    ASSERT_LT(row, s->cboMaillists->ListCount()) << name.toStdString();
    ChooseList(s, row);
    ASSERT_EQ(s->cboMaillists->Text(), name);
}

inline void ChooseReport(PrintReports *s, const QString &entry)
{
    const auto items = s->lstReports->findItems(entry, Qt::MatchExactly);
    // The entry must match exactly one item.
    ASSERT_EQ(items.size(), 1);
    QTest::mouseClick(s->lstReports->viewport(), Qt::LeftButton, {}, s->lstReports->visualItemRect(items[0]).center());
}

inline qint64 PrintParamList()
{
    basUtilities::OpenDataDb();
    // Reads the list id from PrintParam's row 1, opening the data file first.
    return basGlobal::DataDb->queryValue(QStringLiteral("SELECT MailListID FROM PrintParam WHERE ParamID = 1")).toInt();
}

} // namespace reportsdriver
