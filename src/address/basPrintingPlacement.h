#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <optional>
#include <vector>

// Where the blocks of an envelope go on the letter-size page, and how a text splits into its
// lines. The position tables are pure: they read only the settings handed to them.
namespace basPrinting
{

// What the position tables read for one block in one direction, as the settings hold them;
// a value is taken as a number only where the table uses it.
struct PlacementSettings {
    bool landscape = false;
    QString feed;           // "TOP", "MIDDLE", "BOTTOM" (vertical) or "Left", "Middle", "Right"
    db::Value margin;       // top or left
    db::Value envelopeSize; // height or width
    db::Value nudge;        // the block's own, top or left
};

// Positions in inches from the top-left corner of the printable area; no value when the
// feed position is unknown. Throws PrintError when a value used is no number.
std::optional<double> ReturnTop(const PlacementSettings &s);
std::optional<double> ReturnLeft(const PlacementSettings &s);
std::optional<double> AddressTop(const PlacementSettings &s);
std::optional<double> AddressLeft(const PlacementSettings &s);

// The settings cache's values for a block (return or address) in one direction.
PlacementSettings CachedPlacement(bool isReturn, bool vertical);

// The positions of the current list and type, from the settings cache.
std::optional<double> GetReturnTop();
std::optional<double> GetReturnLeft();
std::optional<double> GetAddressTop();
std::optional<double> GetAddressLeft();

// Where a block of an envelope starts, from the printable area's corner, and what the user
// calls it ("return address", "address").
struct BlockStart {
    QString name;
    double left = 0;
    double top = 0;
};

// The letter-size sheet as oriented, the printable area's corner at the effective margins
// from the sheet's own, and the size of the envelope laid on it.
struct Sheet {
    bool landscape = false;
    double marginLeft = 0;
    double marginTop = 0;
    double envelopeWidth = 0;
    double envelopeHeight = 0;
};

// What the user is told when a block would start off the sheet, where its text would be cut
// or lost: empty when every block starts on it.
// The sheet of the current list and type, from the settings cache; a setting that is no
// number throws as the envelopes' own reading does.
Sheet CurrentSheet();

QString OffPaperText(const Sheet &sheet, const std::vector<BlockStart> &blocks);

// Before a run of the current list and type, from the settings cache: when a block would
// start off the paper, says so once and answers false, and the run prints nothing. A setting
// that is no number is left to the envelopes, which fail on it and log it.
bool BlocksOnPaper(bool withReturn);
// The same check, told to no one: what BlocksOnPaper would say, empty when every block starts
// on the paper.
QString BlocksOffPaperText(bool withReturn);

// Splits a text at CR LF into count lines (lines[0] .. lines[count - 1]); lines the text does
// not reach are left as they are. What follows the last line is dropped, unless keepRest:
// then the last line runs on to the text's end, CR LF and all, and so prints every line.
void SplitLines(const QString &text, QString *lines, int count, bool keepRest = false);

} // namespace basPrinting
