#include "platform/db/Error.h"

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

} // namespace db
