#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace sys
{

// One program per folder: a lock on a file there, which the system releases when the process
// ends however it ends, and a local socket through which a later start asks the holder to
// bring its windows forward.
class InstanceLock : public QObject
{
    Q_OBJECT
public:
    explicit InstanceLock(const QString &lockFile, QObject *parent = nullptr);
    ~InstanceLock() override;

    // True when this process holds the lock now (or already did); false when another holds it.
    // A lock file that cannot be made at all does not stop the program: it is not another
    // program's, and the folder's other files will say what is wrong.
    bool acquire();
    bool isHeld() const { return m_fd >= 0; }
    // Asks the holder to come forward; true when it took the request.
    bool askHolderToComeForward(int timeoutMs = 2000) const;

Q_SIGNALS:
    void comeForwardRequested();

private:
    QString serverName() const;

    QString m_lockFile;
    int m_fd = -1;
    QLocalServer *m_server = nullptr;
};

} // namespace sys
