#include "shell/basOpenDocument.h"

#include "platform/ui/MessageService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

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

// The desktop's opener says whether it found a program only when it ends, which on a desktop
// without a session of its own is when that program ends: it runs on beside the program, and
// a failure it ends with goes to late. False when it cannot be started.
bool RunOpener(const QString &path, const std::function<void(int)> &late)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty())
        return false;
    auto *opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(program);
    opener->setArguments({path});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener, [opener, late](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        if (status == QProcess::NormalExit && code == 0)
            return;
        // Its codes: 2 no such file, 3 no program for it, 4 the program failed.
        if (late)
            late(status != QProcess::NormalExit ? 0 : code == 2 ? kFileNotFound : code == 3 || code == 4 ? kNoAssociation : 0);
    });
    opener->start();
    if (!opener->waitForStarted()) {
        delete opener;
        return false;
    }
    return true;
}

int Open(const QString &file, const std::function<void(int)> &late)
{
    if (!QFileInfo(file).isFile())
        return kFileNotFound;
    const QString path = QFileInfo(file).absoluteFilePath();
    bool opened = false;
    try {
        opened = opener() ? opener()(QUrl::fromLocalFile(path)) : RunOpener(path, late);
    } catch (...) {
        opened = false;
    }
    return opened ? kSuccess : kNoAssociation;
}

void TellNotOpened(int code, const QString &file)
{
    // Says where the file is, so the user can still open it by hand.
    ui::MsgBox(ShellErrorText(code) + QStringLiteral("\r\n") + QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()),
               ui::Buttons::OK, ui::Icon::None);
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
    return Open(file, {});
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
    const int code = Open(file, [file](int late) { TellNotOpened(late, file); });
    if (code <= 32)
        TellNotOpened(code, file);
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
