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
#include <csignal>
#include <linux/capability.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

QString StageDir()
{
    return QStringLiteral(VL_STAGE_DIR);
}

void CopyShippedAssets(const QString &to)
{
    const QDir stage(StageDir());
    for (const QString &name : stage.entryList(QDir::Files)) {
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
        QFile::setPermissions(file(QStringLiteral("Data.mdb")), QFile::ReadOwner | QFile::WriteOwner);
    }
    QFile::copy(StageDir() + QStringLiteral("/VLTips.mdb"), file(QStringLiteral("VLTips.mdb")));
    QFile::setPermissions(file(QStringLiteral("VLTips.mdb")), QFile::ReadOwner | QFile::WriteOwner);
    basUtilities::SetAppFolderForTests(m_dir.path());
    print::SetPrintoutFolder(file(QStringLiteral("Printouts")));
    if (data == Data::Upgraded)
        BasVersions::UpgradeDatabase();
}

TempAppFolder::~TempAppFolder()
{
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
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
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
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

constexpr unsigned kOverride = 1u << CAP_DAC_OVERRIDE; // CAP_DAC_OVERRIDE < 32
} // namespace

WriteProtected::WriteProtected(const QString &folder) : m_folder(folder)
{
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    __user_cap_data_struct caps[2]{};
    if (capabilities(false, caps) && (caps[0].effective & kOverride)) {
        caps[0].effective &= ~kOverride;
        m_dropped = capabilities(true, caps);
        if (!m_dropped)
            throw std::runtime_error("cannot set aside the power to write anywhere");
    }
}

WriteProtected::~WriteProtected()
{
    if (m_dropped) {
        __user_cap_data_struct caps[2]{};
        capabilities(false, caps);
        caps[0].effective |= kOverride;
        capabilities(true, caps);
    }
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                        QFile::WriteUser | QFile::ExeUser);
}
