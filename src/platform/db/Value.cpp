/*
 * Implements the conversions of the Value variant and the number rules they share. Every reader
 * switches on kind(). Empty and Null read as blank text, 0 or false; Booleans read as -1/0 numbers
 * and "True"/"False" texts; texts go through parseNumber. parseNumber accepts a strict ASCII
 * decimal form with optional thousands separators, and formatNumber writes doubles back in their
 * shortest round-trip form.
 */
#include "platform/db/Value.h"

#include <charconv>
#include <cmath>
#include <string>

namespace db {

bool Value::isBlank() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null:
        return true;
    case Kind::Text:
        return std::get<QString>(m_data).isEmpty();
    default:
        return false;
    }
}

QString Value::toString() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null:
        return QString();
    case Kind::Bool:
        // Booleans print as "True"/"False", which toBool accepts in turn.
        return std::get<bool>(m_data) ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Int:
        return QString::number(std::get<std::int64_t>(m_data));
    case Kind::Double:
        return formatNumber(std::get<double>(m_data));
    case Kind::Text:
        return std::get<QString>(m_data);
    }
    return QString();
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Bool:
        // True counts as -1, not 1.
        return std::get<bool>(m_data) ? -1.0 : 0.0;
    case Kind::Int:
        return static_cast<double>(std::get<std::int64_t>(m_data));
    case Kind::Double:
        return std::get<double>(m_data);
    case Kind::Text: {
        double d = 0;
        // A text that is not a number reads 0: "abc" and "" both give 0.0.
        return parseNumber(std::get<QString>(m_data), &d) ? d : 0.0;
    }
    default:
        return 0.0;
    }
}

std::int64_t Value::toInt() const
{
    switch (kind()) {
    case Kind::Int:
        return std::get<std::int64_t>(m_data);
    case Kind::Bool:
        return std::get<bool>(m_data) ? -1 : 0;
    default: {
        double d = toDouble();
        if (!std::isfinite(d))
            return 0;
        // Round half to even, as the engine's integer conversion does.
        return static_cast<std::int64_t>(std::nearbyint(d));
    }
    }
}

bool Value::toBool() const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(m_data);
    case Kind::Int:
        return std::get<std::int64_t>(m_data) != 0;
    case Kind::Double:
        return std::get<double>(m_data) != 0.0;
    case Kind::Text: {
        const QString &s = std::get<QString>(m_data);
        // Surrounding white space is ignored, so " yes " is true. "False" and "No" fail the number
        // test below and give false.
        QString t = s.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
            return true;
        double d = 0;
        // s goes in untrimmed, since parseNumber trims spaces and tabs itself. "0" and "0.0" give
        // false; "2" gives true.
        return parseNumber(s, &d) && d != 0.0;
    }
    default:
        return false;
    }
}

bool Value::isNumeric() const
{
    switch (kind()) {
    case Kind::Bool:
    case Kind::Int:
    case Kind::Double:
        return true;
    case Kind::Text:
        // A text is numeric only when parseNumber accepts all of it.
        return parseNumber(std::get<QString>(m_data));
    default:
        return false;
    }
}

bool parseNumber(const QString &text, double *out)
{
    // Only ASCII forms count; anything else fails the test.
    std::string s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() > 127)
            return false;
        s.push_back(static_cast<char>(c.unicode()));
    }
    std::size_t i = 0, n = s.size();
    auto isBlankChar = [](char c) { return c == ' ' || c == '\t'; };
    // Only spaces and tabs are trimmed; a newline or any other character makes the parse fail
    // later.
    while (i < n && isBlankChar(s[i]))
        ++i;
    while (n > i && isBlankChar(s[n - 1]))
        --n;
    if (i >= n)
        return false;
    std::string clean;
    // A "+" is dropped because from_chars accepts no plus sign.
    if (s[i] == '+' || s[i] == '-') {
        if (s[i] == '-')
            clean.push_back('-');
        ++i;
    }
    bool digits = false, point = false;
    for (; i < n; ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            clean.push_back(c);
            digits = true;
        } else if (c == ',' && !point && digits) {
            // a thousands separator stands before a group of exactly three digits
            auto isDigit = [&](std::size_t k) { return k < n && s[k] >= '0' && s[k] <= '9'; };
            // Example: "1,234,567" passes, since each comma is followed by three digits and then a
            // non-digit; "1,23" and "1,2345" fail. A comma after the point or before any digit
            // stops the digit loop, and the parse then fails.
            if (!isDigit(i + 1) || !isDigit(i + 2) || !isDigit(i + 3) || isDigit(i + 4))
                return false;
        } else if (c == '.' && !point) {
            point = true;
            clean.push_back('.');
        } else {
            break;
        }
    }
    // Example: "1,234.5" builds "1234.5" and yields 1234.5.
    if (!digits)
        return false;
    if (i < n) {
        if (s[i] != 'e' && s[i] != 'E')
            return false;
        clean.push_back('e');
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            clean.push_back(s[i++]);
        bool expDigits = false;
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
            clean.push_back(s[i]);
            expDigits = true;
        }
        // An exponent needs digits and must end the text: "1e5" passes, while "1e" and "1e5x"
        // fail.
        if (!expDigits || i != n)
            return false;
    }
    double d = 0;
    auto res = std::from_chars(clean.data(), clean.data() + clean.size(), d);
    // A value from_chars cannot represent, such as one out of range, fails the parse.
    if (res.ec != std::errc() || res.ptr != clean.data() + clean.size())
        return false;
    if (out)
        *out = d;
    return true;
}

QString formatNumber(double d)
{
    // Also catches -0.0, which compares equal to 0.0, so negative zero prints "0".
    if (d == 0.0)
        return QStringLiteral("0");
    char buf[64];
    // to_chars without a format gives the shortest text that reads back to the same double: 0.1
    // gives "0.1" and 2.5 gives "2.5".
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
}

} // namespace db
