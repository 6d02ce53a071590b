#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Opening documents with their associated program and starting programs.
namespace basOpenDocument
{

// Asks the desktop to open the file; answers the shell's code: greater than 32 for success
// (the desktop's opener started), 2 when the file does not exist, 31 when no program would
// open it.
int ShellOpen(const QString &file);

// Opens a document; a failure is told in a message box with the text of the code and where
// the file is, also one that the desktop's opener finds only after it started.
void OpenDocument(const QString &file);

// The text OpenDocument shows for a result code of 32 or less.
QString ShellErrorText(int code);

// Starts a program by its full path, without a shell in between. False when it could not be
// started (missing or not executable).
bool StartProgram(const QString &program);

// Tests replace the desktop's opener and the program starter; an empty function puts the
// real one back.
using Opener = std::function<bool(const QUrl &)>;
using Starter = std::function<bool(const QString &program)>;
void SetOpenerForTests(Opener opener);
void SetStarterForTests(Starter starter);

} // namespace basOpenDocument
