#pragma once

#include "platform/db/Connection.h"

#include <QString>

// The data file's schema version and the steps that bring it to the current one.
namespace BasVersions {

// The greatest version recorded in the file. A file whose version log is lost (missing, empty
// or without a version) has reached the version its contents tell (FileVersion). Releases the
// shared connection. Throws when the file cannot be read or its version cannot be told.
QString GetDbVersion();
// Runs every step above the file's version, in order, stopping at the first that fails; a
// file whose version log was lost first gets it back at the version its contents tell.
// False only when the version could not be read or told (then nothing is changed).
bool UpgradeDatabase();

// The version a file has reached: the greatest one its log records, or, when the log is lost,
// the one told by the tables, columns and stored query each step creates. -1 when the file
// holds a step's creations only in part, or a later step's without an earlier one's. Changes
// nothing.
int FileVersion(db::Connection &c);
// The version told by the contents alone, as for a file whose log is lost (-1 as above).
int VersionFromContents(db::Connection &c);

// One step each; each runs in one transaction, so a failed step leaves the file as it was.
bool UpgradeTo1();
bool UpgradeTo2();
bool UpgradeTo3();
bool UpgradeTo4();
bool UpgradeTo5();
bool UpgradeTo6();
bool UpgradeTo7();

// The stored report query's statement.
QString PhoneListQuerySql();

} // namespace BasVersions
