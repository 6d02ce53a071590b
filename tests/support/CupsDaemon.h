#pragma once

// A CUPS daemon of the test's own (its configuration, spool and socket in a temporary folder),
// for tests that print through the system's default printer and read back what a cups-pdf
// queue wrote.

#include "support/PdfText.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

// Runs the event loop until the condition holds or the time is up; it is checked again when
// a watched path changes and at least every 100 ms.
inline bool WaitUntil(const std::function<bool()> &condition, int timeoutMs, const QStringList &watch = {})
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

inline Tool Run(const QString &program, const QStringList &args)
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
inline QString CupsPdfOutputFolder()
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
        m_started = QDateTime::currentDateTime().addSecs(-1);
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

    // Adds a cups-pdf queue and makes it the default printer; empty when done, else why not.
    QString addPdfQueue(const QString &queue) const
    {
        const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        if (!QFile::exists(ppd))
            return QStringLiteral("printer-driver-cups-pdf is not installed");
        const Tool add = admin(QStringLiteral("lpadmin"),
                               {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                                QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), ppd,
                                // keeps the fonts' text readable in the PDF
                                QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")});
        if (add.exitCode != 0)
            return add.output;
        const Tool def = admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue});
        return def.exitCode == 0 ? QString() : def.output;
    }

    // Starts the daemon with a cups-pdf queue as the default printer and points this process at
    // it, which must come before anything in the process asks for printers. Empty when ready;
    // otherwise why not, with skip set when the machine cannot run the test at all.
    QString startPdfPrinter(const QString &queue, bool *skip)
    {
        *skip = true;
        const QString why = start();
        if (!why.isEmpty())
            return QStringLiteral("no print system for this test: ") + why;
        if (geteuid() != 0)
            return QStringLiteral("cups-pdf writes its files only for a daemon running as root");
        *skip = false;
        // cups-pdf writes every daemon's files into one folder under names of the job's title
        // and number, which every daemon counts from 1: a run beside this one would write the
        // same name. Its users take turns, till this daemon stops.
        m_turn = ::open(QDir::temp().filePath(QStringLiteral("vowlist-cups-pdf.lock")).toLocal8Bit().constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_turn < 0 || ::flock(m_turn, LOCK_EX) != 0)
            return QStringLiteral("no turn at the cups-pdf folder");
        const QString added = addPdfQueue(queue);
        if (!added.isEmpty())
            return added;
        qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        m_output = CupsPdfOutputFolder();
        QDir().mkpath(m_output);
        m_before = QDir(m_output).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        return QString();
    }

    // The queue's PDF of that many pages, begun since startPdfPrinter, that holds the word.
    QString waitForPdf(const QString &queue, std::size_t pages, const QString &word) const
    {
        return waitForPdf(queue, m_output, m_before, pages, word);
    }

    // The PDF the queue wrote into the folder that was not there before and holds the word
    // (other runs may print into the same folder at the same time), once the queue is empty
    // and the file reads as a whole PDF of that many pages, moved into the daemon's own
    // folder; empty after 60 s.
    QString waitForPdf(const QString &queue, const QString &folder, const QStringList &before, std::size_t pages,
                       const QString &word) const
    {
        QString written;
        const bool done = WaitUntil(
            [&] {
                if (!admin(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}).output.trimmed().isEmpty())
                    return false;
                // Every daemon numbers its jobs from 1, so an earlier run may have left a file of
                // the same name: one written since this daemon started counts as well.
                for (const QFileInfo &f : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
                    if (before.contains(f.fileName()) && f.lastModified() < m_started)
                        continue;
                    const QString found = f.filePath();
                    const std::vector<PdfPage> read = ReadPdfPages(found);
                    if (read.size() == pages && FindWord(read.front(), word)) {
                        // Taken out of the shared folder at once, before another run reuses its name.
                        const QString mine = m_dir.filePath(QStringLiteral("received.pdf"));
                        QFile::remove(mine);
                        if (!QFile::rename(found, mine) && !(QFile::copy(found, mine) && QFile::remove(found)))
                            return false;
                        if (ReadPdfPages(mine).size() != pages)
                            return false;
                        written = mine;
                        return true;
                    }
                }
                return false;
            },
            60000, {folder});
        return done ? written : QString();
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
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000)) {
                m_cupsd.kill();
                m_cupsd.waitForFinished(5000);
            }
        }
        if (m_turn >= 0)
            ::close(std::exchange(m_turn, -1));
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
    QDateTime m_started;
    QString m_output;
    QStringList m_before;
    int m_turn = -1; // the lock held while this daemon's queue may write into the shared folder
};
