#include "guests/frmStates.h"

#include "guests/basHouseholds.h"
#include "platform/ui/RecordGrid.h"

frmStates::frmStates() : ui::Form(QStringLiteral("frmStates"))
{
    // A small tool window with only a close box, not shown in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("State Abbreviations"));
    setDesignSize(3150, 9270);
    lstStates = place(new ui::RecordGrid(this), 0, -30, 3165, 9300);
    lstStates->setObjectName(QStringLiteral("lstStates"));
}

void frmStates::Form_Load()
{
    lstStates->setRows(0);
    const auto rows = basHouseholds::States();
    if (rows.empty())
        return;
    // The code beside its name, both readable in the window's width.
    lstStates->setCols(2);
    lstStates->setColWidth(0, 600);
    lstStates->setColWidth(1, 2200);
    lstStates->setRows(int(rows.size()));
    for (int n = 0; n < int(rows.size()); ++n) {
        lstStates->setTextMatrix(n, 0, rows[std::size_t(n)].text);
        lstStates->setTextMatrix(n, 1, rows[std::size_t(n)].description);
    }
}
