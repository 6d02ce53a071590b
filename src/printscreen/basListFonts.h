#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The three fonts of a mail list (address, return address, reply card) and the justification
// shown with each: read as the screen's hidden font fields hold them, and written back in one
// update of the font's five columns.
namespace basListFonts
{

enum Kind { Address, Return, ReplyCard };

// A font as the hidden fields hold it: name, size and colour as the column's text, bold as
// "Bold" or "Not Bold", italic as "Italic" or "Not Italic"; centred from the justification
// column of the envelope type (the reply card's own for the reply card). A missing flag reads
// as not bold, not italic, left-aligned.
struct Fields {
    QString name, size, bold, italic, color;
    bool centred = false;
};

// The list's font of that kind for the envelope type; nullopt when the list has no row.
// Throws db::Error on failure and for a type that names no columns.
std::optional<Fields> Load(std::int32_t mailListID, Kind kind, const QString &envelopeType);

// A font chosen in the dialog.
struct Choice {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    quint32 color = 0;
};
// What the dialog opens with: the fields as they stand (only "Bold" and "Italic" turn those
// on, an empty colour is black). Throws db::Error when the size or colour is not a number.
Choice Seed(const Fields &fields);
// Writes the five columns of the font in one update. Throws db::Error on failure.
void Save(std::int32_t mailListID, Kind kind, const Choice &choice);

// The size a display control takes: the field's number, or the kind's usual size when the
// field holds none.
double DisplaySize(Kind kind, const QString &size);

} // namespace basListFonts
