#include "platform/print/PrintoutFile.h"

#include "platform/msg/MessageService.h"
#include "platform/print/PrinterBackend.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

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
    const QString text = QStringLiteral("No printer is installed, so the printout was saved as a PDF file:\r\n") +
                         QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    // Said once the job is done: when the run that printed it has finished its own steps
    // (the marks stored, the notice hidden) and control is back in the event loop; of a file
    // gone by then nothing is said.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app,
            [file, text] {
                if (QFileInfo::exists(file))
                    ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Information);
            },
            Qt::QueuedConnection);
}

} // namespace print
