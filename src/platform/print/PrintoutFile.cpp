#include "platform/print/PrintoutFile.h"

#include "platform/msg/MessageService.h"
#include "platform/print/PrinterBackend.h"
#include "platform/sys/Repaint.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <deque>

namespace print
{

namespace
{
QString &folderSetting()
{
    static QString folder;
    return folder;
}
} // namespace

void SetPrintoutFolder(const QString &folder)
{
    folderSetting() = folder;
}

QString PrintoutFolder()
{
    return folderSetting();
}

namespace
{
// A list's name of 50 characters stays whole; a whole name with its time and number stays
// well inside what a file system takes (255 bytes).
constexpr int kPartChars = 60;
constexpr int kPartBytes = 120;
constexpr int kNameBytes = 200;

QString SafePart(const QString &text, int maxChars, int maxBytes)
{
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        // Separators and what another system refuses in a name (the file may be copied to
        // a stick) become blanks, as do control characters.
        const bool refused = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                             c.isSpace() || QStringView(u"/\\:*?\"<>|").contains(c);
        if (refused) {
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
    if (out.size() > maxChars || out.toUtf8().size() > maxBytes) {
        const QChar ellipsis(0x2026); // three bytes
        while (!out.isEmpty() && (out.size() + 1 > maxChars || out.toUtf8().size() + 3 > maxBytes))
            out.chop(out.size() > 1 && out.back().isLowSurrogate() ? 2 : 1);
        out = out.trimmed() + ellipsis;
    }
    // No hidden file and no name of the folder itself or its parent.
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    while (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out.trimmed();
}
} // namespace

QString PrintoutName(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts)
        if (const QString safe = SafePart(part, kPartChars, kPartBytes); !safe.isEmpty())
            kept << safe;
    return kept.join(QStringLiteral(" - "));
}

namespace
{

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Why the folder cannot be made, told as the user can mend it: the first part of its path
// that exists decides.
[[noreturn]] void FolderRefused(const QString &folder)
{
    if (folder.isEmpty())
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("No folder for printouts is set"),
                         QStringLiteral("The printout could not be saved, since the program has no folder for "
                                        "printouts.\r\nStart the program again, then print again."));
    const QString wanted = QDir::cleanPath(QDir(folder).absolutePath());
    QString part = wanted;
    while (!QFileInfo::exists(part) && !QFileInfo(part).isSymLink()) {
        const QString up = QFileInfo(part).absolutePath();
        if (up == part)
            break;
        part = up;
    }
    const QFileInfo found(part);
    // The folder on a line of its own, so a long path does not break the sentence.
    const QString intro =
        QStringLiteral("The printout could not be saved, because its folder cannot be made:\r\n%1\r\n").arg(Shown(wanted));
    if (found.exists() && !found.isDir()) {
        const QString where = part == wanted ? QStringLiteral("A file of that name stands in its place.")
                                             : QStringLiteral("The file %1 stands in its way.").arg(Shown(part));
        throw PrintError(PrintError::PrinterFailed,
                         QStringLiteral("The folder for printouts cannot be made: %1 is a file").arg(Shown(part)),
                         intro + where + QStringLiteral(" Move or rename that file, then print again."));
    }
    if (found.isDir() && !found.isWritable())
        throw PrintError(PrintError::PrinterFailed,
                         QStringLiteral("The folder for printouts cannot be made: %1 is not writable").arg(Shown(part)),
                         intro + QStringLiteral("You may not write in %1. Make that folder writable for yourself, then "
                                                "print again.")
                                     .arg(Shown(part)));
    throw PrintError(PrintError::PrinterFailed,
                     QStringLiteral("The folder for printouts cannot be made: %1").arg(Shown(wanted)),
                     intro + QStringLiteral("Make room on the disk and make sure you may write there, then print "
                                            "again."));
}

} // namespace

PrintError PrintoutNotWritten(const QString &file, const QString &reason)
{
    const QString folder = Shown(QFileInfo(file).absolutePath());
    return PrintError(PrintError::PrinterFailed,
                      QStringLiteral("The printout cannot be written: %1").arg(reason.isEmpty() ? Shown(file) : reason),
                      QStringLiteral("The printout could not be saved in its folder%2:\r\n%1\r\nMake room on the disk "
                                     "and make sure you may write in that folder, then print again.")
                          .arg(folder, reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason)));
}

namespace
{
std::unique_ptr<QFile> OpenFile(const QString &name, const QString &folder);
} // namespace

std::unique_ptr<QFile> OpenNewPrintout(const QString &name, const QString &folder)
{
    // Without its file the document cannot begin at all.
    try {
        return OpenFile(name, folder);
    } catch (const PrintError &e) {
        throw e.refusingDocument();
    }
}

namespace
{

std::unique_ptr<QFile> OpenFile(const QString &name, const QString &folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        FolderRefused(folder);
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString safe = SafePart(name, kNameBytes, kNameBytes);
    const QString stem = QDir(folder).filePath(safe.isEmpty() ? time : safe + QStringLiteral(" - ") + time);
    // NewOnly makes the file or fails: an earlier printout of the same moment keeps its file.
    for (int n = 1; n < 10000; ++n) {
        const QString path = n == 1 ? stem + QStringLiteral(".pdf") : stem + QStringLiteral(" (%1).pdf").arg(n);
        auto file = std::make_unique<QFile>(path);
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file;
        if (!QFile::exists(path))
            throw PrintoutNotWritten(path, file->errorString());
    }
    throw PrintError(PrintError::PrinterFailed, QStringLiteral("No free name for the printout"),
                     QStringLiteral("The printout could not be saved: the folder %1 holds too many printouts of "
                                    "that name.\r\nMove some of them elsewhere, then print again.")
                         .arg(Shown(folder)));
}

} // namespace

namespace
{
Deliveries *g_deliveries = nullptr;

// One message waiting to be said: a printout file (said only while it is there) or a text.
struct Telling {
    QString file;
    QString text;
};

void Tell(Telling telling)
{
    // Said once the job is done: when the run that printed it has finished its own steps
    // (the marks stored, the notice hidden) and control is back in the event loop, after what
    // the user did during the run, which the box would otherwise swallow; of a file gone by
    // then nothing is said. They are said in the order given, whichever call comes first to
    // saying them.
    static std::deque<Telling> waiting;
    static bool saying = false;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    waiting.push_back(std::move(telling));
    QMetaObject::invokeMethod(
        app,
        [] {
            if (saying)
                return;
            saying = true;
            sys::DeliverPendingInput();
            while (!waiting.empty()) {
                const Telling next = waiting.front();
                waiting.pop_front();
                if (!next.text.isEmpty())
                    ui::MsgBox(next.text, ui::Buttons::OK, ui::Icon::Information);
                else if (QFileInfo::exists(next.file))
                    ui::MsgBox(QStringLiteral("No printer is installed, so the printout was saved as a PDF file:\r\n") +
                                   QDir::toNativeSeparators(QFileInfo(next.file).absoluteFilePath()),
                               ui::Buttons::OK, ui::Icon::Information);
            }
            saying = false;
        },
        Qt::QueuedConnection);
}
} // namespace

void TellPrintoutWritten(const QString &file)
{
    if (g_deliveries)
        return; // the work that printed it says where it went
    Tell({file, QString()});
}

Deliveries::Deliveries() : m_outer(g_deliveries)
{
    g_deliveries = this;
}

Deliveries::~Deliveries()
{
    g_deliveries = m_outer;
}

void NoteDelivered(const Delivery &delivery)
{
    if (g_deliveries)
        g_deliveries->m_list.push_back(delivery);
}

QString DeliveredText(int count, const QString &one, const QString &many, const std::vector<Delivery> &where)
{
    QStringList printers, files;
    for (const Delivery &d : where) {
        if (!d.file.isEmpty()) {
            const QString file = QDir::toNativeSeparators(QFileInfo(d.file).absoluteFilePath());
            if (!files.contains(file))
                files << file;
        } else if (!printers.contains(d.printer)) {
            printers << d.printer;
        }
    }
    const QString what = QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
    QStringList quoted;
    for (const QString &p : printers)
        quoted << QStringLiteral("\"%1\"").arg(p);
    const QString toPrinters = (printers.size() == 1 ? QStringLiteral("the printer ") : QStringLiteral("the printers ")) +
                               quoted.join(QStringLiteral(", "));
    const QString intoFiles = (files.size() == 1 ? QStringLiteral("the PDF file:") : QStringLiteral("the PDF files:")) +
                              QStringLiteral("\r\n") + files.join(QStringLiteral("\r\n"));
    if (files.isEmpty())
        return QStringLiteral("%1 went to %2.").arg(what, toPrinters);
    if (printers.isEmpty())
        return QStringLiteral("No printer is installed, so %1 went into %2").arg(what, intoFiles);
    return QStringLiteral("%1 went to %2 and into %3").arg(what, toPrinters, intoFiles);
}

void TellAfterRun(const QString &text)
{
    Tell({QString(), text});
}

} // namespace print
