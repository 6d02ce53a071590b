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

std::unique_ptr<QFile> OpenNewPrintout(const QString &folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw PrintError(PrintError::PrinterFailed, QStringLiteral("The folder for printouts cannot be made"));
    const QString stem =
        QDir(folder).filePath(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss-zzz")));
    // NewOnly makes the file or fails: an earlier printout of the same moment keeps its file.
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? stem + QStringLiteral(".pdf") : stem + QStringLiteral(" (%1).pdf").arg(n);
        auto file = std::make_unique<QFile>(name);
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file;
        if (!QFile::exists(name))
            throw PrintError(PrintError::PrinterFailed,
                             QStringLiteral("The printout cannot be written: %1").arg(file->errorString()));
    }
    throw PrintError(PrintError::PrinterFailed, QStringLiteral("No free name for the printout"));
}

void TellPrintoutWritten(const QString &file)
{
    // Said once the job is done: when the run that printed it has finished its own steps
    // (the marks stored, the notice hidden) and control is back in the event loop, after what
    // the user did during the run, which the box would otherwise swallow; of a file gone by
    // then nothing is said. The files are said in the order written, whichever call comes
    // first to saying them.
    static std::deque<QString> waiting;
    static bool saying = false;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    waiting.push_back(file);
    QMetaObject::invokeMethod(
        app,
        [] {
            if (saying)
                return;
            saying = true;
            sys::DeliverPendingInput();
            while (!waiting.empty()) {
                const QString next = waiting.front();
                waiting.pop_front();
                if (QFileInfo::exists(next))
                    ui::MsgBox(QStringLiteral("No printer is installed, so the printout was saved as a PDF file:\r\n") +
                                   QDir::toNativeSeparators(QFileInfo(next).absoluteFilePath()),
                               ui::Buttons::OK, ui::Icon::Information);
            }
            saying = false;
        },
        Qt::QueuedConnection);
}

} // namespace print
