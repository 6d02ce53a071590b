#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace sys
{

// One program per folder. The guard is held on what no user can delete while the program
// runs: a lock on the folder itself and a local server under a name derived from the folder
// (abstract, so no socket file exists either). The system releases both when the process ends,
// however it ends; either one held by another process means another program runs there, so a
// file system that cannot lock a folder is still guarded by the name. Through the server a
// later start asks the holder to bring its windows forward.
class InstanceLock : public QObject
{
    Q_OBJECT
public:
    explicit InstanceLock(const QString &folder, QObject *parent = nullptr);
    ~InstanceLock() override;

    // True when this process holds the guard now (or already did); false when another holds
    // it. A guard that cannot be taken at all does not stop the program: it is not another
    // program's, and the folder's files will say what is wrong.
    bool acquire();
    bool isHeld() const { return m_held; }
    // Asks the holder to come forward; true when it took the request.
    bool askHolderToComeForward(int timeoutMs = 2000) const;

    // The server's name for a folder: the same for every path that leads to it.
    static QString serverName(const QString &folder);

Q_SIGNALS:
    void comeForwardRequested();

private:
    void release();

    QString m_folder;
    bool m_held = false;
    int m_folderFd = -1;
    QLocalServer *m_server = nullptr;
};

} // namespace sys
