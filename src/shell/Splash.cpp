#include "shell/Splash.h"

#include "platform/db/Connection.h"
#include "platform/sys/FileOps.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "shell/basFormColors.h"
#include "shell/basReadINI.h"
#include "shell/basStartup.h"
#include "store/BasVersions.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace
{
Splash::Compactor &compactor()
{
    static Splash::Compactor c;
    return c;
}

QLabel *transparentLabel(QWidget *parent, const QString &text, const QFont &font)
{
    auto *l = new QLabel(text, parent);
    l->setProperty("transparent", true);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setFont(font);
    return l;
}

// A data file the start-up does not use: it is left as it is, and the start-up stops.
bool refused(const basDataFile::Check &check)
{
    return check.state == basDataFile::State::Foreign || check.state == basDataFile::State::ReadOnly;
}

// The statement numbers of the compaction, as the error log records them.
struct StepFailed {
    int line;
    QString number;
    QString description;
};
} // namespace

void Splash::setCompactorForTests(Compactor c)
{
    compactor() = std::move(c);
}

Splash::Splash() : ui::Form(QStringLiteral("Splash"))
{
    setDesignSize(8790, 4530);
    // Borderless and kept out of the task bar.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);

    imgBackGround0 = place(new ui::Picture(this), 0, 0, 8790, 4530);
    imgBackGround0->setObjectName(QStringLiteral("imgBackGround0"));
    imgLogo = place(new ui::Picture(this), 360, 240, 2475, 1020);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));

    lblCompanyProduct = transparentLabel(this, QStringLiteral("Wedding Mailings"),
                                         ui::designFont(QStringLiteral("Arial"), 18, true));
    lblCompanyProduct->setObjectName(QStringLiteral("lblCompanyProduct"));
    place(lblCompanyProduct, 1620, 1620);
    lblCompanyProduct->adjustSize();

    lblProductName = transparentLabel(this, QString(), ui::designFont(QStringLiteral("Arial"), 27.75, true));
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    place(lblProductName, 1605, 2055);

    lblWarning = transparentLabel(this, QStringLiteral("This program is protected by copyright law."),
                                  ui::designFont(QStringLiteral("Arial"), 9.75, true));
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setWordWrap(true);
    place(lblWarning, 4020, 3120, 4545, 525);

    lblVersion = transparentLabel(this, QString(), ui::designFont(QStringLiteral("Arial"), 12, true));
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    place(lblVersion, 195, 3540);

    lblCopyright = transparentLabel(this, QStringLiteral("All rights reserved."),
                                    ui::designFont(QStringLiteral("Arial"), 9.75, true));
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    lblCopyright->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblCopyright, 4665, 3660, 3885, 285);

    txtStatus = place(new QLineEdit(this), 195, 3960, 8370, 300);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setReadOnly(true);
    txtStatus->setFocusPolicy(Qt::NoFocus);
    txtStatus->setFrame(false);
    txtStatus->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    ui::setTag(txtStatus, QStringLiteral("None"));
    ui::setBackColor(txtStatus, ui::colorFromNumber(0x000080));
    ui::setForeColor(txtStatus, Qt::white);

    Timer1[0] = new QTimer(this);
    Timer1[0]->setObjectName(QStringLiteral("Timer1"));
    Timer1[0]->setSingleShot(true);
    Timer1[0]->setInterval(300);
    connect(Timer1[0], &QTimer::timeout, this, &Splash::Timer1_Timer);
}

void Splash::Form_Load()
{
    basReadINI::LoadAppSettings();
    basFormColors::SetFormColors(this);
    lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(kMajor).arg(kMinor).arg(kRevision));
    lblVersion->adjustSize();
    lblProductName->setText(basGlobal::AppTitle);
    lblProductName->adjustSize();
    setWindowTitle(basGlobal::AppTitle);
    centreOnScreen();
    // What backups killed half-way left takes room the compaction may need.
    basDataFile::RemoveAbandonedBackupParts(basUtilities::AppFolder());
    CompactAndRepairDB();
    Timer1[0]->start();
}

void Splash::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void Splash::setStatus(const QString &text)
{
    txtStatus->setText(text);
}

void Splash::CompactAndRepairDB()
{
    // The data file is never missing, and the previous generation is replaced only once its
    // successor is whole: the file as it was gets a second name beside DataOrig.mdb (a link,
    // which costs no space on a nearly full disk; a copy where the file system cannot link
    // it), the compacted file takes the place of Data.mdb in one atomic rename, and the second
    // name then takes the place of DataOrig.mdb in another.
    sys::FileOps &files = sys::fileOps();
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
    // The one check of the data file at the start: a file that is not a data file of ours, or
    // that this user may not write to, is never compacted, moved or replaced.
    m_dataCheck = basDataFile::CheckDataFile(basUtilities::AppFolder());
    if (refused(m_dataCheck))
        return;
    const QString data = m_dataCheck.path;
    const QString compacted = basUtilities::AppFolder() + QStringLiteral("/DataCompacted.mdb");
    const QString orig = basUtilities::AppFolder() + QStringLiteral("/DataOrig.mdb");
    const QString successor = orig + QStringLiteral(".part");
    int line = 1000;
    const auto fileStep = [&](int step, bool ok) {
        line = step;
        if (!ok)
            throw StepFailed{step, QStringLiteral("75"), files.lastError()};
    };
    // A failed compaction leaves none of its files behind: their space is free again, for the
    // log entry that says why among others.
    const auto removeOwnFiles = [&] {
        for (const QString &f : {compacted, successor})
            if (files.exists(f))
                files.remove(f);
    };
    try {
        line = 1100;
        if (files.exists(compacted))
            fileStep(1200, files.remove(compacted));
        line = 1300;
        if (compactor())
            compactor()(data, compacted);
        else
            db::Connection::compact(data, compacted);
        line = 1400;
        {
            auto test = db::Connection::open(compacted, true);
            test->queryValue(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            line = 1500;
            test->close();
        }
        line = 1600;
        if (files.exists(successor))
            fileStep(1700, files.remove(successor));
        // A data file that is a link stays one: the file it points to is kept and replaced.
        // The new file gets the permissions of the one it replaces.
        const QFileInfo dataInfo(data);
        const QString real = dataInfo.isSymLink() ? dataInfo.canonicalFilePath() : data;
        fileStep(1800, files.linkOrCopy(real, successor));
        QFile::setPermissions(compacted, QFileInfo(real).permissions());
        fileStep(1900, files.replace(compacted, real));
        // The previous file taking the name DataOrig.mdb is the end of step 1800.
        fileStep(1800, files.replace(successor, orig));
    } catch (const StepFailed &f) {
        removeOwnFiles();
        basErrors::LogError(QStringLiteral("CompactAndRepairDB"), QStringLiteral("frmSplash"), f.number,
                            f.description, QString::number(f.line));
    } catch (const db::Error &e) {
        removeOwnFiles();
        basErrors::LogError(QStringLiteral("CompactAndRepairDB"), QStringLiteral("frmSplash"),
                            QString::number(e.number()), e.message(), QString::number(line));
    } catch (const std::exception &e) {
        removeOwnFiles();
        basErrors::LogError(QStringLiteral("CompactAndRepairDB"), QStringLiteral("frmSplash"),
                            QStringLiteral("0"), QString::fromLocal8Bit(e.what()), QString::number(line));
    }
}

bool Splash::CheckEnvironment()
{
    sys::FileOps &files = sys::fileOps();
    const QString folder = basUtilities::AppFolder();
    bool result = true;
    if (!files.canWriteIn(folder)) {
        // Every save, the compaction and the error log write there: the program would start
        // and then fail at the first save.
        ui::MsgBox(QStringLiteral("This program can not write to its folder %1 (%2).\r\n"
                                  "This program can not continue and will be shut down.\r\n\r\n"
                                  "Allow writing to the folder, or install the program in a folder "
                                  "you can write to.")
                       .arg(QDir::toNativeSeparators(folder), files.lastError()),
                   ui::Buttons::OK, ui::Icon::Stop, QStringLiteral("Program folder not writable"));
        result = false;
    } else if (refused(m_dataCheck)) {
        ui::MsgBox(m_dataCheck.problem + QStringLiteral("\r\nThis program can not continue and will be shut "
                                                        "down.\r\n\r\n") +
                       m_dataCheck.advice,
                   ui::Buttons::OK, ui::Icon::Stop, m_dataCheck.title);
        result = false;
    } else if (!files.exists(basUtilities::DataFile())) {
        const QString empty = basUtilities::AppFile(QStringLiteral("Data_Empty.mdb"));
        const QString data = folder + QStringLiteral("/Data.mdb");
        if (!files.exists(empty)) {
            ui::MsgBox(QStringLiteral("The data file for this progarm could not be found.\r\n"
                                      "This program can not continue and will be shut down.\r\n\r\n"
                                      "Try reinsatlling the program"),
                       ui::Buttons::OK, ui::Icon::Stop, QStringLiteral("Data.mdb file missing"));
            result = false;
        } else if (!files.copy(empty, data)) {
            // As fatal as a missing empty file (there would be no data file), and said as it is.
            ui::MsgBox(QStringLiteral("The empty data file %1 could not be copied to %2.\r\n%3\r\n"
                                      "This program can not continue and will be shut down.")
                           .arg(QDir::toNativeSeparators(empty), QDir::toNativeSeparators(data), files.lastError()),
                       ui::Buttons::OK, ui::Icon::Stop, QStringLiteral("Data.mdb file missing"));
            result = false;
        }
    }
    if (!files.exists(basUtilities::AppFile(QStringLiteral("AppInfo.ini")))) {
        ui::MsgBox(QStringLiteral("The AppInfo.ini file is missing from ") + folder +
                       QStringLiteral(".\r\nTry copying it from the installation CD to this location."),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("AppInfo file missing"));
    }
    return result;
}

void Splash::Timer1_Timer()
{
    auto &sm = ui::ScreenManager::instance();
    Timer1[0]->stop();
    setStatus(QStringLiteral(" Checking Environment..."));
    if (!CheckEnvironment()) {
        sm.unload(this);
        return;
    }
    setStatus(QStringLiteral(" Checking Version Information..."));
    BasVersions::UpgradeDatabase();
    setStatus(QStringLiteral(" Loading program please wait"));
    basStartup::Wait(0.5);
    setStatus(QStringLiteral(" Loading forms please wait  ../.."));
    basStartup::Wait(0.5);
    sm.load(QStringLiteral("PrintEnvelopes"));
    setStatus(QStringLiteral(" Loading forms please wait  ../..   ../.."));
    basStartup::Wait(1);
    sm.load(QStringLiteral("EnterAddresses"));
    setStatus(QStringLiteral(" Loading forms please wait  ../..   ../.. "));
    basStartup::Wait(1);
    sm.load(QStringLiteral("MailLists"));
    setStatus(QStringLiteral(" Loading forms please wait  ../..   ../..   ../.."));
    if (!basStartup::HasWord(false))
        basStartup::PromptPrinterSetup(true);
    setStatus(QStringLiteral(" Finished"));
    basStartup::Wait(0.5);
    if (ui::Form *menu = sm.show(QStringLiteral("Menu"))) {
        QApplication::beep();
        menu->activateWindow();
        menu->setFocus();
    }
    sm.unload(this);
}
