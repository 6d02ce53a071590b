#pragma once

#include "platform/print/PrinterBackend.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace print
{

// The one folder that every print without a printer goes to, whatever prints it: the printer
// object's documents, the reports and the document engine's print-outs. The program sets it
// once at its start; until then it is empty and no printout can be made.
void SetPrintoutFolder(const QString &folder);
QString PrintoutFolder();

// What a printout holds, as its file and its PDF title name it: the parts that are not empty
// ("Outside envelopes", the list's name) joined by " - ", each made safe for a file name (no
// path separators, control characters or characters other systems refuse; blanks collapsed;
// a long part cut), so the user can tell the files apart.
QString PrintoutName(const QStringList &parts);

// A new PDF file in the folder, named by what it holds and the date and time it was begun
// ("Outside envelopes - Wedding - 2026-12-15 21-04-07.pdf"; the time alone without a name),
// with " (2)" and so on when that name is taken, open for writing. No earlier file is ever
// replaced. Throws PrintError when the folder or the file cannot be made, telling the user why
// (a file standing where the folder should be, a folder they may not write in) and what to do.
std::unique_ptr<QFile> OpenNewPrintout(const QString &name, const QString &folder = PrintoutFolder());
// The failure of a printout file that could not be written whole, with the system's reason
// when there is one.
PrintError PrintoutNotWritten(const QString &file, const QString &reason = QString());

// A printout file is whole: the user is told where it is, since no printer gave them paper,
// once control is back in the event loop and the input given during the run is handled;
// several files are told in the order written. While a Deliveries lives the file is its to
// tell, and nothing is said here.
void TellPrintoutWritten(const QString &file);

// Where a document went whole: a printer (its name), or, with none installed, a PDF file.
struct Delivery {
    QString printer;
    QString file;
};

// While one lives, every document a device takes whole is noted in it, so the work that
// printed them can say in one message how many went where; the PDF files among them are not
// told on their own. The innermost one notes them.
class Deliveries
{
public:
    Deliveries();
    ~Deliveries();
    Deliveries(const Deliveries &) = delete;
    Deliveries &operator=(const Deliveries &) = delete;
    const std::vector<Delivery> &list() const { return m_list; }

private:
    friend void NoteDelivered(const Delivery &delivery);
    std::vector<Delivery> m_list;
    Deliveries *m_outer;
};

// A device took a document whole (the printer object, the document engine).
void NoteDelivered(const Delivery &delivery);

// What the end of a run says: how many of what (one: "envelope", many: "envelopes") went to
// which printer or into which PDF file.
QString DeliveredText(int count, const QString &one, const QString &many, const std::vector<Delivery> &where);

// Said as a printout file is (TellPrintoutWritten): once control is back in the event loop and
// the input given during the run is handled, in turn with the files.
void TellAfterRun(const QString &text);

} // namespace print
