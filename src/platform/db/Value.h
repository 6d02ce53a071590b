#pragma once

#include <QString>
#include <cstdint>
#include <variant>

namespace db {

// A field value as the engine hands it over: unset, Null, yes/no, whole number,
// number with fraction, or text. Unset (a variable never assigned) is distinct from Null.
class Value {
public:
    enum class Kind { Empty, Null, Bool, Int, Double, Text };

    Value() = default;
    Value(bool b) : m_data(b) {}
    Value(int i) : m_data(static_cast<std::int64_t>(i)) {}
    Value(long i) : m_data(static_cast<std::int64_t>(i)) {}
    Value(long long i) : m_data(static_cast<std::int64_t>(i)) {}
    Value(double d) : m_data(d) {}
    Value(const QString &s) : m_data(s) {}
    Value(QString &&s) : m_data(std::move(s)) {}
    Value(const char *s) : m_data(QString::fromUtf8(s)) {}

    static Value null()
    {
        Value v;
        v.m_data = NullTag{};
        return v;
    }

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isText() const { return kind() == Kind::Text; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Double; }
    bool isBool() const { return kind() == Kind::Bool; }
    // Unset, Null or the empty text: what gives "" when joined to an empty text.
    bool isBlank() const;

    // Text form: unset and Null give "", Booleans "True"/"False", numbers in the C locale
    // with the shortest form that reads back the same.
    QString toString() const;
    // Numbers and Booleans convert directly (True is -1, as the engine counts); text
    // converts when it passes the numeric test, otherwise 0.
    double toDouble() const;
    std::int64_t toInt() const;
    // Non-zero numbers are true; Null and unset are false; text "True"/"Yes"/non-zero is true.
    bool toBool() const;

    // The numeric test: a number, a Boolean, or a text that converts completely to a number.
    bool isNumeric() const;

    bool operator==(const Value &o) const { return m_data == o.m_data; }
    bool operator!=(const Value &o) const { return !(*this == o); }

private:
    struct NullTag {
        bool operator==(const NullTag &) const { return true; }
    };
    std::variant<std::monostate, NullTag, bool, std::int64_t, double, QString> m_data;
};

// Parses a text by the numeric test (blanks around, sign, digits with optional point and
// thousands separators before groups of three digits, optional exponent). Locale-independent:
// "3,5" is not a number, so a decimal comma is never read as a thousands separator.
bool parseNumber(const QString &text, double *out = nullptr);
// Shortest round-trip text of a double in the C locale ("3.5", "4", "1e+20").
QString formatNumber(double d);

} // namespace db
