#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <vector>

// The data file's baseline schema (what the shipped empty file holds before any upgrade
// step), its fixed rows, and the tips file's schema.
namespace Schema {

// The four envelope types whose settings have columns of their own, in column order.
const QStringList &EnvelopeTypes();
// Those four and "RSVP": every type with a size of its own, in the order of the print
// settings cache.
const QStringList &SizedEnvelopeTypes();
// True for "Outside", "Inside", "ThankYou", "Standard" and "RSVP" (without regard to case).
bool IsEnvelopeType(const QString &type);
// The type spelled as the columns are named ("InSide" gives "Inside"); empty when unknown.
QString CanonicalEnvelopeType(const QString &type);

// Creates every baseline table, key, unique pair and relation and adds the fixed rows.
void CreateBaseline(db::Connection &c);
// Creates the tips table.
void CreateTips(db::Connection &c);

// A table (or the stored query, a view) that the program uses in the data file, and the
// version of the file from which it is there: 0 for the baseline's, else the upgrade step that
// creates it.
struct DataTable {
    const char *name;
    int sinceVersion;
    bool view = false;
};
const std::vector<DataTable> &DataTables();

// What a file in the place of the data file is.
enum class DataFileState {
    Missing,   // no such file
    Sound,     // a database holding the data file's tables, whole
    Foreign,   // empty, not a database, damaged, or a database of another program
    Unreadable // could not be read just now (locked, for instance): nothing is known
};
// Reads the file without changing it.
DataFileState CheckDataFile(const QString &path);

// Creates a new, empty database file (tools and tests only; the program never creates one).
db::ConnectionPtr CreateFile(const QString &path);

} // namespace Schema
