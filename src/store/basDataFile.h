#pragma once

#include <QString>

// The check every program of ours makes of a folder's data file before it uses it (the
// program at its start, the backup program before its copy), and the part files of backups.
namespace basDataFile {

// The data file of a folder: "Data.mdb", found regardless of letter case.
QString FindDataFile(const QString &folder);

enum class State {
    Sound,    // a data file of ours, whole, that this user may write to
    Missing,  // no data file under any spelling
    Foreign,  // empty, not a database, damaged or another program's: never to be touched
    ReadOnly, // a data file of ours that this user may not write to
    Busy      // could not be read just now (another program holds it): nothing is known
};

struct Check {
    State state = State::Missing;
    QString path;    // the file found; folder/Data.mdb when there is none
    QString title;   // the title of the program's box for a refused file
    QString problem; // what is wrong, naming the file (empty when nothing is)
    QString advice;  // what the user can do about it
};

// Reads the data file of the folder and changes nothing.
Check CheckDataFile(const QString &folder);

// The name a backup's copy is written under until it is whole:
// "<target>.<process>-<n>.part", the process being this one.
QString BackupPartName(const QString &target);
// Removes what backups whose process is gone left of their copies (the part files and their
// journals); no file of another naming and no part of a backup still running.
void RemoveAbandonedBackupParts(const QString &folder);

} // namespace basDataFile
