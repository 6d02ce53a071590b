#include "platform/db/Error.h"

#include "platform/db/EngineMessage.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace db {

static int jetCodeFor(const QString &message)
{
    if (message.startsWith(QLatin1String("no such table")) ||
        message.startsWith(QLatin1String("no such view")))
        return Error::TableNotFound;
    if (message.contains(QLatin1String("already exists")))
        return Error::ObjectExists;
    return Error::NoJetCode;
}

Error::Error(int code, const QString &message)
    : std::runtime_error(message.toStdString()), m_code(code), m_jet(jetCodeFor(message)),
      m_message(message)
{
}

QString lastMessage(sqlite3 *db, int rc)
{
    if (!db)
        return QString::fromUtf8(sqlite3_errstr(rc));
    QString msg = QString::fromUtf8(sqlite3_errmsg(db));
    // "disk I/O error" alone does not say why; the system's reason does (a full disk, say).
    const int primary = rc & 0xff;
    if (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN) {
        int why = sqlite3_system_errno(db);
        // The engine says a disk that refused a write for want of room in words of its own and
        // keeps no system reason for it; the system says it thus.
        if (!why && primary == SQLITE_FULL)
            why = ENOSPC;
        if (why)
            msg += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(why)));
    }
    return msg;
}

} // namespace db
