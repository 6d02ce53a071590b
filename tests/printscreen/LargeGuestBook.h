#pragma once

// The sample guest book of the manual trials on the print screen, and what its lists show.
#include "SampleData.h"

#include "platform/ui/DropDown.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "printscreen/ListColumns.h"
#include "printscreen/PrintScreenScreens.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// The sample guest book of the manual trials: 10,000 households with realistic names, cities
// and accents, all on the list "Wedding Guests".
class LargeGuestBook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::make_unique<TempAppFolder>(TempAppFolder::Data::None);
        SampleData::Write(StageDir() + QStringLiteral("/Data_Empty.mdb"), folder->path(), 10000);
        basUtilities::SetAppFolderForTests(folder->path()); // the writer leaves none set
        msgs = std::make_unique<ui::ScriptedMessages>();
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler([] {});
        printscreen::RegisterScreens(sm);
        basGlobal::PreviewHouseholds = db::Recordset();
    }
    void TearDown() override
    {
        ui::ScreenManager::instance().resetForTests();
        basGlobal::PreviewHouseholds = db::Recordset();
    }
    std::unique_ptr<TempAppFolder> folder;
    std::unique_ptr<ui::ScriptedMessages> msgs;
};

// Where a list's headings or texts do not show whole in its columns, or its columns do not
// show whole beside its scroll bar: the first such place, else empty. The names may end in
// "…": they take what the other columns leave; so may the cities of a city column at its
// share of the list.
inline std::string cutIn(ui::ColumnList *list, int nameColumn, int cityColumn = -1)
{
    QTreeView *view = list->view();
    QHeaderView *header = view->header();
    const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int cellMargin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const QFontMetricsF headings(header->font());
    const QFontMetricsF cells(view->font());
    int total = 0;
    for (int c = 0; c < list->Columns(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const int width = header->sectionSize(c);
        total += width;
        const QString heading = list->ColumnHeaderText(c);
        if (headings.horizontalAdvance(heading) + headerMargin > width)
            return "heading " + heading.toStdString();
        if (c == nameColumn)
            continue;
        const int share =
            int((view->width() - 2 * view->frameWidth() - view->verticalScrollBar()->sizeHint().width()) *
                ListColumns::kCityShare);
        if (c == cityColumn && width >= share)
            continue;
        for (int r = 0; r < list->ListCount(); ++r)
            if (cells.horizontalAdvance(list->ColumnText(r, c)) + cellMargin > width)
                return "row " + std::to_string(r) + " " + list->ColumnText(r, c).toStdString();
    }
    if (total > view->viewport()->width())
        return "columns " + std::to_string(total) + " beside the scroll bar in " +
               std::to_string(view->viewport()->width());
    return {};
}
