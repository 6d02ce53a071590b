#include "platform/sys/InstanceLock.h"

#include <QCryptographicHash>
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

InstanceLock::InstanceLock(const QString &lockFile, QObject *parent) : QObject(parent), m_lockFile(lockFile) {}

InstanceLock::~InstanceLock()
{
    delete m_server;
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

QString InstanceLock::serverName() const
{
    const QString where = QFileInfo(m_lockFile).absoluteFilePath();
    return QStringLiteral("vl-") +
           QString::fromLatin1(QCryptographicHash::hash(where.toUtf8(), QCryptographicHash::Sha1).toHex().left(24));
}

bool InstanceLock::acquire()
{
    if (m_fd >= 0)
        return true;
    // Not inherited by programs started from here (the backup), so it ends with this process.
    const int fd = ::open(QFile::encodeName(m_lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held;
    }
    m_fd = fd;
    m_server = new QLocalServer;
    // An abstract name leaves no socket file behind when the process dies.
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (m_server->listen(serverName())) {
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
    return true;
}

bool InstanceLock::askHolderToComeForward(int timeoutMs) const
{
    QLocalSocket s;
    s.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    s.connectToServer(serverName());
    if (!s.waitForConnected(timeoutMs))
        return false;
    s.write(kRequest);
    if (!s.waitForBytesWritten(timeoutMs) || !s.waitForReadyRead(timeoutMs))
        return false;
    return s.readAll().contains(kAnswer);
}

} // namespace sys
