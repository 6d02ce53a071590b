/*
 * Checks basUtilities::FindInList, which finds a drop-down on a screen by object name, ignoring
 * case, and returns the index of the first matching item, or -1 when the screen, the control or
 * the item is missing.
 */
#include "platform/ui/DropDown.h"
#include "shell/basScreenUtilities.h"
#include "store/basUtilities.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(FindInList, SearchesTheNamedDropDownOfTheScreen)
{
    QWidget screen;
    // Parented to screen, so FindInList can reach the drop-downs by object name and the screen
    // deletes them.
    auto *zip = new ui::DropDown(&screen);
    zip->setObjectName(QStringLiteral("cboZip"));
    for (const char *z : {"98101", "98052", "98004"})
        zip->AddItem(QString::fromLatin1(z));
    auto *prefix = new ui::DropDown(&screen);
    prefix->setObjectName(QStringLiteral("cboPrefix"));
    prefix->setColumns(3);
    prefix->AddItem(QStringLiteral("Mr."));
    prefix->setColumnText(0, 1, QStringLiteral("7"));
    prefix->AddItem(QStringLiteral("Ms."));
    prefix->setColumnText(1, 1, QStringLiteral("3"));

    // Traces: a partial search for "980" returns 1, because 98052 is the first item starting with
    // it. "9800" matches only 98004, so it returns 2. An exact search for "980" finds nothing and
    // returns -1. An exact "3" on cboPrefix returns 1 although that item's text is "Ms.", so the
    // search compares the text set in its other column.
    EXPECT_EQ(basUtilities::FindInList(&screen, QStringLiteral("cbozip"), QStringLiteral("98052"), false), 1);
    EXPECT_EQ(basUtilities::FindInList(&screen, QStringLiteral("cboZip"), QStringLiteral("980"), false), 1);
    EXPECT_EQ(basUtilities::FindInList(&screen, QStringLiteral("cboZip"), QStringLiteral("9800"), false), 2);
    EXPECT_EQ(basUtilities::FindInList(&screen, QStringLiteral("cboZip"), QStringLiteral("980"), true), -1);
    EXPECT_EQ(basUtilities::FindInList(&screen, QStringLiteral("cboPrefix"), QStringLiteral("3"), true), 1);
    EXPECT_EQ(basUtilities::FindInList(&screen, QStringLiteral("cboCity"), QStringLiteral("3"), true), -1);
    EXPECT_EQ(basUtilities::FindInList(nullptr, QStringLiteral("cboZip"), QStringLiteral("98052"), false),
              -1);
}
