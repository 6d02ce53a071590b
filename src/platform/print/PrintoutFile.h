#pragma once

#include <QFile>
#include <QString>
#include <memory>

namespace print
{

// The one folder that every print without a printer goes to, whatever prints it: the printer
// object's documents, the reports and the document engine's print-outs. The program sets it
// once at its start; until then it is empty and no printout can be made.
void SetPrintoutFolder(const QString &folder);
QString PrintoutFolder();

// A new PDF file in the folder, named by the date and time ("2026-12-15 21-04-07-120.pdf",
// with " (2)" and so on when that name is taken), open for writing. No earlier file is ever
// replaced. Throws PrintError when the folder or the file cannot be made.
std::unique_ptr<QFile> OpenNewPrintout(const QString &folder = PrintoutFolder());

// A printout file is whole: the user is told where it is, since no printer gave them paper,
// once control is back in the event loop.
void TellPrintoutWritten(const QString &file);

} // namespace print
