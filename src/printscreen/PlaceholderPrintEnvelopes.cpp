/*
 * A placeholder screen named PrintEnvelopes whose load also sets the lists-changed flag to "OK".
 */
#include "printscreen/PlaceholderPrintEnvelopes.h"

#include "store/basGlobal.h"

PlaceholderPrintEnvelopes::PlaceholderPrintEnvelopes()
    : PlaceholderScreen(QStringLiteral("PrintEnvelopes"), QStringLiteral(" - Print Envelopes"))
{
}

void PlaceholderPrintEnvelopes::Form_Load()
{
    PlaceholderScreen::Form_Load();
    basGlobal::ListsChangedFlag = QStringLiteral("OK");
}
