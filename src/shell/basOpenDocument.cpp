#include "shell/basOpenDocument.h"

#include "platform/ui/MessageService.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace basOpenDocument
{

namespace
{
constexpr int kSuccess = 42;
constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;

Opener &opener()
{
    static Opener o;
    return o;
}

Starter &starter()
{
    static Starter s;
    return s;
}
} // namespace

void SetOpenerForTests(Opener o)
{
    opener() = std::move(o);
}

void SetStarterForTests(Starter s)
{
    starter() = std::move(s);
}

int ShellOpen(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return kFileNotFound;
    const QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    bool opened = false;
    try {
        opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
    } catch (...) {
        opened = false;
    }
    return opened ? kSuccess : kNoAssociation;
}

QString ShellErrorText(int code)
{
    switch (code) {
    case 2:
        return QStringLiteral("File not found");
    case 3:
        return QStringLiteral("Path not found");
    case 5:
        return QStringLiteral("Access denied");
    case 8:
        return QStringLiteral("Out of memory");
    case 11:
        return QStringLiteral("Invalid EXE file or error in EXE image");
    case 26:
        return QStringLiteral("A sharing violation occurred");
    case 27:
        return QStringLiteral("Incomplete or invalid file association");
    case 28:
        return QStringLiteral("DDE Time out");
    case 29:
        return QStringLiteral("DDE transaction failed");
    case 30:
        return QStringLiteral("DDE busy");
    case 31:
        return QStringLiteral("No association for file extension");
    case 32:
        return QStringLiteral("DLL not found");
    default:
        return QStringLiteral("Unknown error");
    }
}

void OpenDocument(const QString &file)
{
    const int code = ShellOpen(file);
    // Says where the file is, so the user can still open it by hand.
    if (code <= 32)
        ui::MsgBox(ShellErrorText(code) + QStringLiteral("\r\n") + QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()),
                   ui::Buttons::OK, ui::Icon::None);
}

bool StartProgram(const QString &program)
{
    try {
        const QFileInfo info(program);
        if (!info.isFile() || !info.isExecutable())
            return false;
        if (starter())
            return starter()(info.absoluteFilePath());
        return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
    } catch (...) {
        return false;
    }
}

} // namespace basOpenDocument
