#pragma once

#include <QDateTime>
#include <QString>

// Copies the guest data file into a new file beside it, named by date and time. The copy is
// taken page by page through the database engine, so it is consistent even while the main
// program still has the file open.
namespace basBackup
{

struct Result {
    bool ok = false;
    QString source; // the data file
    QString target; // the copy written (empty when none was)
    QString error;  // why no copy was written
};

// The first free name for a copy taken at `when`: "Data_Backup_yyyy-MM-dd_HH-mm-ss.mdb",
// with " (2)", " (3)", ... added when that name is taken. Never the name of an existing file.
QString BackupName(const QString &folder, const QDateTime &when);

// Copies the data file of the folder (found and checked as the program does at its start);
// writes nothing for a file the program would refuse; never overwrites an earlier copy.
Result BackupData(const QString &folder, const QDateTime &when = QDateTime::currentDateTime());

// What the user is told about a result: title and text of the message.
struct Message {
    QString title;
    QString text;
    bool failure = false;
};
Message ResultMessage(const Result &result);

// The backup program: backs up and tells the user the result in a message box. The exit
// code: 0 when a copy was written.
int Run(const QString &folder, const QDateTime &when = QDateTime::currentDateTime());

} // namespace basBackup
