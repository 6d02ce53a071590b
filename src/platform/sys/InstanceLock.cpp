#include "platform/sys/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sys
{

namespace
{
constexpr char kRequest[] = "come forward\n";
constexpr char kAnswer[] = "ok\n";
} // namespace

InstanceLock::InstanceLock(const QString &folder, QObject *parent) : QObject(parent), m_folder(folder) {}

InstanceLock::~InstanceLock()
{
    release();
}

void InstanceLock::release()
{
    delete m_server;
    m_server = nullptr;
    if (m_folderFd >= 0)
        ::close(m_folderFd); // releases the lock
    m_folderFd = -1;
}

QString InstanceLock::serverName(const QString &folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    const QString where = canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    return QStringLiteral("vl-") +
           QString::fromLatin1(QCryptographicHash::hash(where.toUtf8(), QCryptographicHash::Sha1).toHex().left(24));
}

bool InstanceLock::acquire()
{
    if (m_held)
        return true;
    // Not inherited by programs started from here (the backup), so it ends with this process.
    m_folderFd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd >= 0 && ::flock(m_folderFd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(m_folderFd);
        m_folderFd = -1;
        if (held)
            return false;
        // A file system without folder locks: the server's name alone guards the folder.
    }
    m_server = new QLocalServer;
    // An abstract name leaves no socket file behind when the process dies.
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!m_server->listen(serverName(m_folder))) {
        if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
            release();
            return false;
        }
        // Without the server this program runs all the same; it cannot be brought forward.
        delete m_server;
        m_server = nullptr;
    } else {
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *s = m_server->nextPendingConnection()) {
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QLocalSocket::readyRead, this, [this, s] {
                    if (!s->readAll().contains(kRequest))
                        return;
                    s->write(kAnswer);
                    s->flush();
                    Q_EMIT comeForwardRequested();
                });
            }
        });
    }
    m_held = true;
    return true;
}

bool InstanceLock::askHolderToComeForward(int timeoutMs) const
{
    QLocalSocket s;
    s.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    s.connectToServer(serverName(m_folder));
    if (!s.waitForConnected(timeoutMs))
        return false;
    s.write(kRequest);
    if (!s.waitForBytesWritten(timeoutMs) || !s.waitForReadyRead(timeoutMs))
        return false;
    return s.readAll().contains(kAnswer);
}

} // namespace sys
