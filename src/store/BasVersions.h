#pragma once

#include <QString>

// The data file's schema version and the steps that bring it to the current one.
namespace BasVersions {

// The greatest version recorded in the file ("0" without one). Releases the shared
// connection. Throws when the file cannot be read.
QString GetDbVersion();
// Runs every step above the file's version, in order, stopping at the first that fails.
// False only when the version could not be read.
bool UpgradeDatabase();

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
