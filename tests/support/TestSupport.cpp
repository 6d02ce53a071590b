/*
 * Test fixtures that change the process's surroundings while they live and put them back when they
 * go: a temporary program folder with fresh data files, a file size limit that stands for a full
 * disk, a thread without the power to write past permissions, and a read-only folder. RunAs forks
 * a child that becomes a plain user, runs the given body and sends its result back through a pipe.
 * ShowsWhole measures a combo box's text field against the text's width.
 */
#include "support/TestSupport.h"

#include "platform/print/PrintoutFile.h"
#include "store/BasVersions.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <cerrno>
#include <csignal>
#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

QString StageDir()
{
    return QStringLiteral(VL_STAGE_DIR);
}

void CopyShippedAssets(const QString &to)
{
    const QDir stage(StageDir());
    for (const QString &name : stage.entryList(QDir::Files)) {
        // Data files, the registry file and executables are skipped. A failing copy, such as a
        // name already in the target, is ignored.
        if (name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) || name == QLatin1String("registry.ini") ||
            QFileInfo(stage.filePath(name)).isExecutable())
            continue;
        QFile::copy(stage.filePath(name), to + QLatin1Char('/') + name);
    }
}

TempAppFolder::TempAppFolder(Data data)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    if (data != Data::None) {
        if (!QFile::copy(StageDir() + QStringLiteral("/Data_Empty.mdb"), file(QStringLiteral("Data.mdb"))))
            throw std::runtime_error("cannot copy the empty data file");
        // Owner read and write only, whatever the staged file carried, so the test can write its
        // copy.
        QFile::setPermissions(file(QStringLiteral("Data.mdb")), QFile::ReadOwner | QFile::WriteOwner);
    }
    QFile::copy(StageDir() + QStringLiteral("/VLTips.mdb"), file(QStringLiteral("VLTips.mdb")));
    QFile::setPermissions(file(QStringLiteral("VLTips.mdb")), QFile::ReadOwner | QFile::WriteOwner);
    // Set after the files are in place, so the program folder never points at a half-filled
    // folder.
    basUtilities::SetAppFolderForTests(m_dir.path());
    print::SetPrintoutFolder(file(QStringLiteral("Printouts")));
    // Last, once the program folder points here, so the upgrade works on this copy; Baseline
    // leaves the file as staged.
    if (data == Data::Upgraded)
        BasVersions::UpgradeDatabase();
}

TempAppFolder::~TempAppFolder()
{
    // The databases are closed before the pointers are cleared; m_dir removes the folder only
    // after this body has run.
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
    if (basGlobal::TipsDb)
        basGlobal::TipsDb->close();
    basUtilities::SetAppFolderForTests(QString());
    print::SetPrintoutFolder(QString());
}

bool ShowsWhole(QComboBox *combo, const QString &text)
{
    int field = 0;
    if (combo->isEditable()) {
        // The line edit's width less 5 for margins and the cursor: a 100-pixel box takes text up
        // to 95 pixels wide.
        field = combo->lineEdit()->width() - 5;
    } else {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.frame = combo->hasFrame();
        field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo).width() - 2;
    }
    return QFontMetrics(combo->font()).horizontalAdvance(text) <= field;
}

FullDisk::FullDisk(unsigned long long bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_saved = limit.rlim_cur;
    // SIGXFSZ is ignored, so a write past the limit fails with EFBIG instead of the signal ending
    // the process. The old handler is kept for the destructor.
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes; the hard limit stays as it was.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_saved;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_signal);
}

namespace
{
// The calling thread's capabilities (the system call, as no library for them is installed).
bool capabilities(bool set, __user_cap_data_struct (&data)[2])
{
    // Version 3 takes two data words; pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

// Below 32, so the bit lies in the first data word and only caps[0] is touched.
constexpr unsigned kOverride = 1u << CAP_DAC_OVERRIDE; // CAP_DAC_OVERRIDE < 32
} // namespace

NoWriteOverride::NoWriteOverride()
{
    __user_cap_data_struct caps[2]{};
    // Nothing changes unless the override is in effect; m_dropped then stays false and the
    // destructor does nothing.
    if (capabilities(false, caps) && (caps[0].effective & kOverride)) {
        caps[0].effective &= ~kOverride;
        // Only the effective set loses the bit; the permitted set keeps it, so the destructor can
        // raise it again.
        m_dropped = capabilities(true, caps);
        if (!m_dropped)
            throw std::runtime_error("cannot set aside the power to write anywhere");
    }
}

NoWriteOverride::~NoWriteOverride()
{
    if (m_dropped) {
        __user_cap_data_struct caps[2]{};
        capabilities(false, caps);
        caps[0].effective |= kOverride;
        capabilities(true, caps);
    }
}

WriteProtected::WriteProtected(const QString &folder) : m_folder(folder)
{
    // No write bit is left, and group and others get nothing.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    m_noOverride = std::make_unique<NoWriteOverride>();
}

WriteProtected::~WriteProtected()
{
    // The capability comes back first; the folder then ends with the owner's full rights, whatever
    // it had before.
    m_noOverride.reset();
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                        QFile::WriteUser | QFile::ExeUser);
}

std::optional<PlainUser> FindPlainUser()
{
    if (::geteuid() != 0)
        return PlainUser{::geteuid(), ::getegid()};
    const passwd *nobody = ::getpwnam("nobody");
    // A "nobody" with uid 0 would not be a plain user.
    if (!nobody || nobody->pw_uid == 0)
        return std::nullopt;
    return PlainUser{nobody->pw_uid, nobody->pw_gid};
}

bool GiveTo(const PlainUser &user, const QString &path)
{
    // Without root nothing is changed, and true is returned.
    if (::geteuid() != 0)
        return true;
    return ::chown(QFile::encodeName(path).constData(), user.uid, user.gid) == 0;
}

std::optional<QByteArray> RunAs(const PlainUser &user, const std::function<QByteArray()> &body)
{
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(out[0]);
        // The groups and the gid are set before the uid, because once the uid is no longer root
        // those calls would fail.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
            ::_exit(2);
        // Also ends a run without root that was asked to act as another user, with status 2.
        if (::geteuid() != user.uid)
            ::_exit(2);
        const QByteArray result = body();
        const char *data = result.constData();
        qsizetype left = result.size();
        while (left > 0) {
            const ssize_t n = ::write(out[1], data, static_cast<size_t>(left));
            // Status 3 is a failed write and 0 a full one; the parent treats any status but 0 as
            // failure.
            if (n <= 0)
                ::_exit(3);
            data += n;
            left -= n;
        }
        ::_exit(0);
    }
    ::close(out[1]);
    // The write end was closed just above, so read returns 0 when the child's end closes and the
    // loop ends.
    QByteArray result;
    char block[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], block, sizeof block);
        // An interrupted read is retried; any other error ends reading as end of file does.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.append(block, n);
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Output counts only after a normal exit with status 0; a child killed by a signal gives
    // empty.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return result;
}
