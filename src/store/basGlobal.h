#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <cstdint>

// Program-wide state; every other module keeps none of its own.
namespace basGlobal {

extern db::ConnectionPtr DataDb; // the data file, (re)opened by basUtilities::OpenDataDb
extern db::ConnectionPtr TipsDb; // the tips file, opened by basUtilities::OpenTipsDb

// Print context.
extern std::int32_t CurrentMailListID;
extern QString CurrentEnvelopeType;
extern std::int32_t CurrentHouseholdID;

extern QString ListsChangedFlag; // "Changed" or "OK"
// The mail-list trees' drag and drop: the tree last pressed on a node ("TreeView1" or
// "TreeView2") and the action a drop left to run ("DropADD", "DropRemove" or "Done").
extern QString DragSourceTree;
extern QString PendingDropAction;

// Settings-file values, as the texts read at start-up.
extern QString AppTitle;
extern QString ExitBackColor;
extern QString ExitForeColor;
extern QString EnterForeColor;
extern QString EnterBackColor;
extern QString LightColor;
extern QString DarkColor;

// Where the last press on a screen's background happened.
extern float MouseDownX;
extern float MouseDownY;

// The key and screen of the tip last written by basNavigation::ShowTip.
extern QString LastTipKey;
extern QString LastTipForm;

extern db::Recordset PreviewHouseholds;
extern std::int16_t AdvancedStep;
extern QString SavedLayoutCode;

// Settings cache of the direct printing: each value as the database gave it, unset until its
// loader first runs. The envelope sizes are kept per type in the order of PrintTypeIndex.
struct PrintFont {
    db::Value Name, Bold, Italic, Color, Size;
};
struct PrintNudge {
    db::Value Left, Top;
};
extern db::Value EffectiveLeftMargin;
extern db::Value EffectiveTopMargin;
extern db::Value EnvelopeHeight[5]; // Outside, Inside, ThankYou, Standard, RSVP
extern db::Value EnvelopeWidth[5];
extern PrintFont ReturnFont;
extern PrintFont AddressFont;
extern PrintNudge ReturnNudge;
extern PrintNudge AddressNudge;
extern db::Value FeedVertical;   // "TOP", "MIDDLE", "BOTTOM"
extern db::Value FeedHorizontal; // "Left", "Middle", "Right"
extern db::Value PageOrientation; // 1 portrait, 2 landscape
extern QString ReturnLines[4];
extern QString AddressLines[6];

} // namespace basGlobal
