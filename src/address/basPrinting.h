#pragma once

#include "platform/db/Value.h"
#include "platform/print/Printer.h"

#include <QString>
#include <cstdint>
#include <optional>

// Direct printing of envelopes on the printer object: the print settings cache, the layout
// code, the positions on the letter-size page model, and the runs of the print queue.
namespace basPrinting
{

// The program's printer object, its PDF folder set to Printouts in the program folder.
print::Printer &PrinterObject();

// Index of an envelope type in the cache's size arrays; -1 for anything else.
int PrintTypeIndex(const QString &envelopeType);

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
void LoadOrientation();
void LoadFeedPosition(bool vertical);
void LoadFeedPosition(); // both directions
void LoadReturnAddress();
// Reloads the whole cache for the current list and type. False (and one error-log row)
// when any step failed: the cache then holds a mix and must not be printed with.
bool LoadVariables();

// Positions in inches from the top-left corner of the printable area; no value when the
// feed position is unknown.
std::optional<double> GetReturnTop();
std::optional<double> GetReturnLeft();
std::optional<double> GetAddressTop();
std::optional<double> GetAddressLeft();

// Splits a text at CR LF into count lines (lines[0] .. lines[count - 1]); lines the text does
// not reach are left as they are.
void SplitLines(const QString &text, QString *lines, int count);

// A setting as the printer takes it: a number (unset counts as 0), a text or a flag. A
// Null or a text that is no number is an error, as a property of the printer would refuse it.
double NumberOf(const db::Value &value);
QString TextOf(const db::Value &value);
bool FlagOf(const db::Value &value);

// Prints a line of a block at the block's left; a line that holds CR LF itself prints each
// of its parts on a line of its own.
void PrintBlockLine(print::Printer &printer, const QString &line, double left);

// Print runs.
void GetPrintEnvelopes(bool custom = false);
bool PrintEnvelope();
void SetAddress();
bool IncludeReturnAddress();
void SetEnvelopePrinted(std::int32_t mailListID, std::int32_t householdID, const QString &envelopeType);

} // namespace basPrinting
