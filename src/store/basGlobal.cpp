/*
 * Defines the program-wide state with its start values. Both connections stay empty until their
 * openers run, the print context starts at zero or empty, and the list flag starts at "OK". The
 * settings texts start as defaults in the same form the settings file gives them. The print
 * settings cache starts unset, with one envelope size slot for each of the five sized types.
 */
#include "store/basGlobal.h"

namespace basGlobal {

db::ConnectionPtr DataDb;
db::ConnectionPtr TipsDb;
std::int32_t CurrentMailListID = 0;
QString CurrentEnvelopeType;
std::int32_t CurrentHouseholdID = 0;
QString ListsChangedFlag = QStringLiteral("OK");
QString DragSourceTree;
QString PendingDropAction;
QString AppTitle = QStringLiteral("Vowlist");
QString ExitBackColor = QStringLiteral("&HE9D6CD");
QString ExitForeColor = QStringLiteral("8606523");
QString EnterForeColor = QStringLiteral("8606523");
QString EnterBackColor = QStringLiteral("&HFFFFFF");
QString LightColor = QStringLiteral("&HE9D6CD");
QString DarkColor = QStringLiteral("8606523");
float MouseDownX = 0;
QString LastTipKey;
QString LastTipForm;
float MouseDownY = 0;
db::Recordset PreviewHouseholds;
std::int16_t AdvancedStep = 0;
QString SavedLayoutCode;

db::Value EffectiveLeftMargin;
db::Value EffectiveTopMargin;
db::Value EnvelopeHeight[5];
db::Value EnvelopeWidth[5];
PrintFont ReturnFont;
PrintFont AddressFont;
PrintNudge ReturnNudge;
PrintNudge AddressNudge;
db::Value FeedVertical;
db::Value FeedHorizontal;
db::Value PageOrientation;
QString ReturnLines[4];
QString AddressLines[6];

} // namespace basGlobal
