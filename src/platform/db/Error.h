#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure reported by the database engine: its own (extended) result code and message,
// and the error number the program tells two conditions by (3012, 3376).
class Error : public std::runtime_error {
public:
    enum JetCode {
        NoJetCode = 0,
        ObjectExists = 3012,    // an object of that name already exists
        TableNotFound = 3376,   // the table to drop does not exist
    };

    Error(int code, const QString &message);

    int code() const { return m_code; }
    int jetCode() const { return m_jet; }
    // The number the program logs: 3012 or 3376 where it applies, else the engine code.
    int number() const { return m_jet ? m_jet : m_code; }
    QString message() const { return m_message; }

private:
    int m_code;
    int m_jet;
    QString m_message;
};

} // namespace db
