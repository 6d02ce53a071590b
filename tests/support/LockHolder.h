#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// Another program that holds a database file: the engine's own shell (sqlite3) in a process of
// its own, inside a transaction that keeps the file locked until it is released (or the holder
// goes). What it holds is the engine's real lock on the file.
class LockHolder
{
public:
    enum class Kind {
        Whole,   // BEGIN EXCLUSIVE: no one else reads or writes
        Writing, // BEGIN IMMEDIATE: a save begun; others read, no one else writes
        Reading, // a read left open: others read; a write cannot end until it is done
    };

    explicit LockHolder(const QString &file, Kind kind = Kind::Whole)
    {
        m_shell.setProgram(QStringLiteral("sqlite3"));
        m_shell.setArguments({QStringLiteral("-batch"), file});
        m_shell.start();
        if (!m_shell.waitForStarted(10000))
            return;
        const char *begin = kind == Kind::Whole     ? "BEGIN EXCLUSIVE;\n"
                            : kind == Kind::Writing ? "BEGIN IMMEDIATE;\n"
                                                    : "BEGIN; SELECT count(*) > -1 FROM sqlite_master;\n";
        m_shell.write(QByteArray(".timeout 10000\n") + begin + "SELECT 'held';\n");
        QByteArray out;
        while (!out.contains("held") && m_shell.waitForReadyRead(10000))
            out += m_shell.readAllStandardOutput();
        m_holding = out.contains("held");
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    bool holding() const { return m_holding; }
    // The other program lets go of the file and ends.
    void release()
    {
        if (m_shell.state() == QProcess::NotRunning)
            return;
        m_shell.write("ROLLBACK;\n");
        m_shell.closeWriteChannel();
        if (!m_shell.waitForFinished(10000))
            m_shell.kill();
        m_holding = false;
    }

private:
    QProcess m_shell;
    bool m_holding = false;
};
