#include "guests/frmStates.h"

#include "guests/basHouseholds.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/Twips.h"

#include <QStyle>

#include <algorithm>

frmStates::frmStates() : ui::Form(QStringLiteral("frmStates"))
{
    // A small tool window with only a close box, not shown in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("State Abbreviations"));
    setDesignSize(3150, 9270);
    // The list fills the window (designed a little past its edges, which would cut its frame).
    lstStates = place(new ui::RecordGrid(this), 0, 0, 3150, 9270);
    lstStates->setObjectName(QStringLiteral("lstStates"));
}

void frmStates::Form_Load()
{
    lstStates->setRows(0);
    const auto rows = basHouseholds::States();
    if (rows.empty())
        return;
    // The codes as wide as the widest needs; the names take the rest of the window's width.
    lstStates->setCols(2);
    const QFontMetrics fm(lstStates->font());
    const int margin = 2 * (lstStates->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstStates) + 1) + 4;
    int widest = 0;
    for (const auto &r : rows)
        widest = std::max(widest, fm.horizontalAdvance(r.text));
    lstStates->setColWidth(0, ui::pixelsToTwips(widest + margin));
    lstStates->setColWidth(1, 1440);
    lstStates->setFillColumn(1);
    lstStates->setRows(int(rows.size()));
    for (int n = 0; n < int(rows.size()); ++n) {
        lstStates->setTextMatrix(n, 0, rows[std::size_t(n)].text);
        lstStates->setTextMatrix(n, 1, rows[std::size_t(n)].description);
    }
}
