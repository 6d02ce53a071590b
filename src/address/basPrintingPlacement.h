#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <optional>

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

// Splits a text at CR LF into count lines (lines[0] .. lines[count - 1]); lines the text does
// not reach are left as they are.
void SplitLines(const QString &text, QString *lines, int count);

} // namespace basPrinting
