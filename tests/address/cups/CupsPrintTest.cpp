// A direct print run through the system's default printer: a CUPS daemon of the test's own
// (its configuration, spool and socket in a temporary folder) with a cups-pdf queue as the
// default printer, whose PDF is read back.
#include "address/basPrinting.h"
#include "platform/print/Printer.h"
#include "platform/print/SystemPrinterBackend.h"
#include "platform/ui/MessageService.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace G = basGlobal;

namespace
{

const QString kQueue = QStringLiteral("VowlistTest");

// Runs the event loop until the condition holds or the time is up; it is checked again when
// a watched path changes and at least every 100 ms.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs, const QStringList &watch = {})
{
    QDeadlineTimer deadline(timeoutMs);
    QFileSystemWatcher watcher;
    for (const QString &p : watch)
        if (QFileInfo::exists(p))
            watcher.addPath(p);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(std::min<qint64>(100, deadline.remainingTime()), &loop, &QEventLoop::quit);
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, &QEventLoop::quit);
        QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

struct Tool {
    int exitCode = -1;
    QString output;
};

Tool Run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Tool t;
    if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit)
        t.exitCode = p.exitCode();
    t.output = QString::fromLocal8Bit(p.readAll());
    return t;
}

// Where cups-pdf writes a job of the user running the test.
QString CupsPdfOutputFolder()
{
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QByteArray &raw : conf.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(QLatin1String("Out ")))
                out = line.mid(4).trimmed();
        }
    const passwd *pw = getpwuid(getuid());
    out.replace(QLatin1String("${HOME}"), pw ? QString::fromLocal8Bit(pw->pw_dir) : QDir::homePath());
    out.replace(QLatin1String("${USER}"), pw ? QString::fromLocal8Bit(pw->pw_name) : QString());
    return out;
}

class CupsDaemon
{
public:
    ~CupsDaemon() { stop(); }

    // Empty when the daemon runs; otherwise why it could not start.
    QString start()
    {
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        if (!QFileInfo(QStringLiteral("/usr/sbin/cupsd")).isExecutable())
            return QStringLiteral("cupsd is not installed (Debian package cups)");
        const QString root = m_dir.path();
        for (const char *sub : {"conf/ppd", "conf/ssl", "spool/tmp", "cache", "state", "log"})
            QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
        // Filters run as another user and need to reach the spool and its scratch folder.
        QFile::setPermissions(root, QFileDevice::Permissions(0x7755));
        QFile(root + QStringLiteral("/spool")).setPermissions(QFileDevice::Permissions(0x7755));
        QFile(root + QStringLiteral("/spool/tmp")).setPermissions(QFileDevice::Permissions(0x7777));
        m_socket = root + QStringLiteral("/cups.sock");
        write(root + QStringLiteral("/conf/cupsd.conf"),
              QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(m_socket));
        write(root + QStringLiteral("/conf/cups-files.conf"),
              QStringLiteral(
                  "ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                  "StateDir %1/state\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                  "PageLog %1/log/page_log\nSystemGroup root\n")
                  .arg(root));
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/conf/cupsd.conf"),
                       QStringLiteral("-s"), root + QStringLiteral("/conf/cups-files.conf")});
        if (!m_cupsd.waitForStarted(10000))
            return QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
        const bool up = WaitUntil(
            [&] {
                if (m_cupsd.state() != QProcess::Running)
                    return true;
                // lpstat exits 0 either way; only its text tells whether the daemon answered.
                const Tool r = Run(QStringLiteral("lpstat"), {QStringLiteral("-h"), m_socket, QStringLiteral("-r")});
                return r.exitCode == 0 && r.output.contains(QLatin1String("scheduler is running"));
            },
            20000, {root});
        if (m_cupsd.state() != QProcess::Running)
            return QStringLiteral("cupsd ended at once: ") + QString::fromLocal8Bit(m_cupsd.readAll()) +
                   log(QStringLiteral("error_log"));
        if (!up)
            return QStringLiteral("cupsd did not answer on its socket within 20 s") +
                   log(QStringLiteral("error_log"));
        return QString();
    }

    QString socket() const { return m_socket; }
    QString log(const QString &name) const
    {
        QFile f(m_dir.filePath(QStringLiteral("log/") + name));
        return f.open(QIODevice::ReadOnly) ? QStringLiteral("\n") + QString::fromLocal8Bit(f.readAll())
                                           : QString();
    }
    Tool admin(const QString &program, QStringList args) const
    {
        args.prepend(m_socket);
        args.prepend(QStringLiteral("-h"));
        return Run(program, args);
    }

    void stop()
    {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }

private:
    static void write(const QString &path, const QString &text)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toUtf8());
    }

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_socket;
};

std::int32_t AddHousehold(std::int32_t list, const QString &last, const QString &street)
{
    db::Connection &c = *G::DataDb;
    c.execute(QStringLiteral(
                  "INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, HomeCity, HomeState, HomeZip) "
                  "VALUES (?, ?, 'Tacoma', 'WA', '98402')"),
              {last, street});
    const auto h = static_cast<std::int32_t>(c.lastInsertRowId());
    c.execute(
        QStringLiteral("INSERT INTO tblMember (HouseholdID, PrefixID, FirstName, NickName, LastName, Sex, "
                       "Relationship) VALUES (?, (SELECT PrefixID FROM tlkpPrefix WHERE Prefix = 'Ms.'), "
                       "'Ida', 'Ida', ?, 'F', 5)"),
        {h, last});
    const auto m = static_cast<std::int32_t>(c.lastInsertRowId());
    c.execute(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID) VALUES (?, ?)"),
              {list, h});
    c.execute(
        QStringLiteral("INSERT INTO tblMailListMember (MailListID, HouseholdID, MemberID) VALUES (?, ?, ?)"),
        {list, h, m});
    c.execute(QStringLiteral(
                  "INSERT INTO tblPrint (HouseholdID, MailListID, EnvelopeType) VALUES (?, ?, 'Standard')"),
              {h, list});
    return h;
}

TEST(DefaultPrinter, TwoEnvelopeRunThroughCupsPdfQueue)
{
    CupsDaemon cups;
    const QString why = cups.start();
    if (!why.isEmpty())
        GTEST_SKIP() << "no print system for this test: " << why.toStdString();
    if (geteuid() != 0)
        GTEST_SKIP() << "cups-pdf writes its files only for a daemon running as root";
    const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
    ASSERT_TRUE(QFile::exists(ppd)) << "printer-driver-cups-pdf is not installed";
    const Tool add =
        cups.admin(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), kQueue, QStringLiteral("-E"), QStringLiteral("-v"),
                    QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), ppd,
                    // keeps the fonts' text readable in the PDF
                    QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")});
    ASSERT_EQ(add.exitCode, 0) << add.output.toStdString();
    const Tool def = cups.admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), kQueue});
    ASSERT_EQ(def.exitCode, 0) << def.output.toStdString();

    // Before anything in this process asks for printers.
    qputenv("CUPS_SERVER", cups.socket().toLocal8Bit());
    ASSERT_EQ(QPrinterInfo::defaultPrinterName(), kQueue);
    ASSERT_TRUE(print::SystemPrinterBackend::available());

    const QString outFolder = CupsPdfOutputFolder();
    QDir().mkpath(outFolder);
    const QStringList before = QDir(outFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files);

    TempAppFolder folder;
    ui::ScriptedMessages boxes;
    basUtilities::OpenDataDb();
    G::DataDb->execute(
        QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', ReturnAddress = ? WHERE DefaultID = 1"),
        {QStringLiteral("Vale Family\r\n3 Fern Way\r\nOlympia, WA 98501")});
    G::DataDb->execute(
        QStringLiteral("INSERT INTO tblMailList (MailListName, AddressFontName, AddressFontSize) "
                       "VALUES ('Reception', 'Arial', 12)"));
    const auto list = static_cast<std::int32_t>(G::DataDb->lastInsertRowId());
    const std::int32_t first = AddHousehold(list, QStringLiteral("Quill"), QStringLiteral("41 Harbor View"));
    const std::int32_t second = AddHousehold(list, QStringLiteral("Rowe"), QStringLiteral("8 Summit Crest"));

    print::DefaultPrinter().setBackend(nullptr);
    EXPECT_EQ(basPrinting::PrinterObject().deviceName(), kQueue);
    basPrinting::GetPrintEnvelopes(false);

    basUtilities::OpenDataDb();
    EXPECT_EQ(G::DataDb->queryValue(QStringLiteral("SELECT count(*) FROM tblErrorLog")).toInt(), 0);
    for (std::int32_t h : {first, second})
        EXPECT_TRUE(
            G::DataDb
                ->queryValue(QStringLiteral("SELECT StandardEnvelopePrinted FROM tblMailListHouseHold WHERE "
                                            "MailListID = ? AND HouseholdID = ?"),
                             {list, h})
                .toBool());
    EXPECT_FALSE(QDir(folder.file(QStringLiteral("Printouts"))).exists()); // it went to the printer

    QString written;
    const bool done = WaitUntil(
        [&] {
            const QStringList now = QDir(outFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
            for (const QString &f : now)
                if (!before.contains(f))
                    written = QDir(outFolder).filePath(f);
            if (written.isEmpty())
                return false;
            // Finished when the queue holds no job and the file reads as a whole PDF.
            return cups.admin(QStringLiteral("lpstat"), {QStringLiteral("-o"), kQueue})
                       .output.trimmed()
                       .isEmpty() &&
                   ReadPdfPages(written).size() == 2;
        },
        60000, {outFolder});
    ASSERT_TRUE(done) << "no PDF from the queue in 60 s; found '" << written.toStdString() << "'"
                      << cups.log(QStringLiteral("error_log")).toStdString();

    const std::vector<PdfPage> pages = ReadPdfPages(written);
    const QStringList fonts = PdfFontNames(written);
    QFile::remove(written);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(FindWord(pages[0], QStringLiteral("Harbor")));
    EXPECT_TRUE(FindWord(pages[0], QStringLiteral("Fern")));
    EXPECT_TRUE(FindWord(pages[1], QStringLiteral("Fern")));
    EXPECT_FALSE(FindWord(pages[0], QStringLiteral("Summit")));
    EXPECT_TRUE(FindWord(pages[1], QStringLiteral("Summit")));
    EXPECT_TRUE(FindWord(pages[1], QStringLiteral("Tacoma,")) ||
                FindWord(pages[1], QStringLiteral("Tacoma")));
    // The list's address font, and the return address in its default font.
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.join(u' ').toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSerif"))) << fonts.join(u' ').toStdString();

    print::DefaultPrinter().setBackend(nullptr);
    cups.stop();
}

} // namespace
