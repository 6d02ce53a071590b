#pragma once

#include "platform/db/Value.h"
#include "platform/print/Printer.h"

#include <QString>

// The direct printing's settings cache: every value of the current list and envelope type that
// an envelope is printed with, loaded from the list, the system defaults and the layout code.
namespace basPrinting
{

// The program's printer object.
print::Printer &PrinterObject();

// Index of an envelope type in the cache's size arrays; -1 for anything else.
int PrintTypeIndex(const QString &envelopeType);

// The current type as it names columns ("InSide" gives "Inside"); column names come only from
// the fixed list. Throws db::Error for any other type.
QString ColumnType();

// Getters: the cached value, loaded first when it is blank.
db::Value GetLeftMargin();
db::Value GetTopMargin();
db::Value GetEnvelopeHeight(const QString &envelopeType);
db::Value GetEnvelopeWidth(const QString &envelopeType);
db::Value GetFontName(bool isReturn);
db::Value GetFontBold(bool isReturn);
db::Value GetFontItalic(bool isReturn);
db::Value GetFontColor(bool isReturn);
db::Value GetFontSize(bool isReturn);
db::Value GetNudgeLeft(bool isReturn);
db::Value GetNudgeTop(bool isReturn);
// "TOP", "MIDDLE", "BOTTOM" (vertical) or "Left", "Middle", "Right"; empty when unknown.
QString GetFeedPosition(bool vertical);
db::Value GetOrientation();
// True when the cached orientation is landscape (2).
bool IsLandscape();
QString GetReturnAddressLine(int n);
QString GetAddressLine(int n);

// Loaders; errors pass to the caller.
void LoadMargins();
void LoadEnvelopeHeight(const QString &envelopeType);
void LoadEnvelopeWidth(const QString &envelopeType);
void LoadFontName(bool isReturn);
void LoadFontBold(bool isReturn);
void LoadFontItalic(bool isReturn);
void LoadFontColor(bool isReturn);
void LoadFontSize(bool isReturn);
void LoadNudgeLeft(bool isReturn, bool isReply);
void LoadNudgeTop(bool isReturn, bool isReply);
// Both read the stored layout code; one that cannot be read leaves the value blank and throws
// basLayoutCode::Unreadable.
void LoadOrientation();
void LoadFeedPosition(bool vertical);
void LoadFeedPosition(); // both directions
void LoadReturnAddress();
// Reloads the whole cache for the current list and type for a run. False (and one error-log
// row naming the step) when any step failed: the cache then holds a mix and must not be
// printed with. A stored layout code that cannot be read is also told to the user when told
// is given (and set); any other failure's reason for the user goes to reason when given.
bool LoadVariables(bool *told = nullptr, QString *reason = nullptr);
// The same reload for what only looks (the preview's measure): it logs and tells nothing,
// since a setting that cannot be read is an error only for a run that needs it.
bool LoadVariablesSilently();
// Only inside a catch block: when the exception being handled is a stored layout code that
// cannot be read (basLayoutCode::Unreadable), tells the user once and answers true.
bool TellUnreadableLayoutCode();

// A setting as the printer takes it: a number (unset counts as 0), a text or a flag. A
// Null or a text that is no number is an error, as a property of the printer would refuse it.
double NumberOf(const db::Value &value);
QString TextOf(const db::Value &value);
bool FlagOf(const db::Value &value);

// The cached font of the return (or address) block as the printer takes it, and its colour.
// A part of it the printer cannot use fails telling the user FontNotSetText.
print::Font CachedFont(bool isReturn);
std::int64_t CachedColor(bool isReturn);
// What the user reads when a part of a font of the list (size, name, style, colour) is empty.
QString FontNotSetText(bool isReturn);

} // namespace basPrinting
