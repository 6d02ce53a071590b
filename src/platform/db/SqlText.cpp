/*
 * Inspects raw SQL text with a small hand-written scanner before it is prepared. isQuery tells
 * reading statements from the rest by their first keyword. skipRefusedRows walks an INSERT INTO
 * past its table name and column list. It then appends ON CONFLICT DO NOTHING to a multi-row
 * VALUES list, or wraps a SELECT/WITH source so the clause can follow it. The helpers skip quoted
 * texts and names, match whole keywords and count top-level commas, so brackets and quotes do not
 * derail the scan.
 */
#include "platform/db/SqlText.h"

namespace db::sqltext {

bool isQuery(const QString &sql)
{
    int i = 0;
    // Leading parentheses are skipped so "(SELECT ...)" counts. The keyword test is a
    // case-insensitive prefix match.
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == QLatin1Char('(')))
        ++i;
    auto startsWith = [&](const char *word) {
        return sql.mid(i, static_cast<int>(qstrlen(word))).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    return startsWith("SELECT") || startsWith("WITH");
}

namespace {

// Skips a quoted name or text starting at i; returns the index after it.
int skipQuoted(const QString &sql, int i)
{
    const QChar open = sql[i];
    // A bracketed name closes on "]" and has no doubling. Other quotes treat a doubled quote as
    // literal, so 'it''s' is skipped whole. An unclosed quote runs to the end of the text.
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    for (++i; i < sql.size(); ++i) {
        if (sql[i] != close)
            continue;
        if (close != QLatin1Char(']') && i + 1 < sql.size() && sql[i + 1] == close) {
            ++i; // a doubled quote stands for itself
            continue;
        }
        return i + 1;
    }
    return i;
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`');
}

int skipSpaces(const QString &sql, int i)
{
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    return i;
}

bool wordAt(const QString &sql, int i, QLatin1String word)
{
    if (sql.size() - i < word.size() || sql.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    const int end = i + static_cast<int>(word.size());
    // The next character must not continue an identifier, so VALUES does not match VALUESX.
    return end == sql.size() || !(sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_'));
}

// Commas outside brackets and quotes from i on.
int topLevelCommas(const QString &sql, int i)
{
    int depth = 0;
    int commas = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (isQuote(c)) {
            i = skipQuoted(sql, i);
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0)
            ++commas;
        ++i;
    }
    return commas;
}

} // namespace

QString skipRefusedRows(const QString &sql)
{
    int i = skipSpaces(sql, 0);
    if (!wordAt(sql, i, QLatin1String("INSERT")))
        return sql;
    // 6 and 4 are the lengths of INSERT and INTO.
    i = skipSpaces(sql, i + 6);
    if (!wordAt(sql, i, QLatin1String("INTO")))
        return sql; // INSERT OR ...: the statement says itself what a refusal does
    i = skipSpaces(sql, i + 4);
    // The table name, perhaps with its schema.
    while (i < sql.size()) {
        if (isQuote(sql[i]))
            i = skipQuoted(sql, i);
        else
            while (i < sql.size() && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_') ||
                                      sql[i] == QLatin1Char('$')))
                ++i;
        if (i < sql.size() && sql[i] == QLatin1Char('.'))
            ++i;
        else
            break;
    }
    i = skipSpaces(sql, i);
    // A column list is skipped by bracket depth, with quotes skipped too, stopping just after its
    // closing parenthesis.
    if (i < sql.size() && sql[i] == QLatin1Char('(')) {
        int depth = 0;
        while (i < sql.size()) {
            if (isQuote(sql[i])) {
                i = skipQuoted(sql, i);
                continue;
            }
            if (sql[i] == QLatin1Char('('))
                ++depth;
            else if (sql[i] == QLatin1Char(')') && --depth == 0) {
                ++i;
                break;
            }
            ++i;
        }
        i = skipSpaces(sql, i);
    }
    QString rest = sql.mid(i).trimmed();
    while (rest.endsWith(QLatin1Char(';')))
        rest.chop(1);
    // A statement that already has a conflict clause or RETURNING is left alone. The test is on
    // the raw text, so these words inside a string also count.
    if (rest.contains(QLatin1String("ON CONFLICT"), Qt::CaseInsensitive) ||
        rest.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive))
        return sql;
    const QString head = sql.left(i);
    // Example: INSERT INTO t (a) SELECT a FROM s; becomes INSERT INTO t (a) SELECT * FROM (SELECT
    // a FROM s) WHERE true ON CONFLICT DO NOTHING, with the trailing semicolon gone from rest.
    if (wordAt(rest, 0, QLatin1String("SELECT")) || wordAt(rest, 0, QLatin1String("WITH")))
        // The WHERE keeps the conflict clause from being read as part of a join.
        return head + QStringLiteral("SELECT * FROM (") + rest + QStringLiteral(") WHERE true ON CONFLICT DO NOTHING");
    // A VALUES list counts as several rows when a comma stands outside its brackets. VALUES
    // (1,2),(3,4) has one and gets the clause; VALUES (1,2) has none and is left as written, as
    // are DEFAULT VALUES and other forms.
    if (wordAt(rest, 0, QLatin1String("VALUES")) && topLevelCommas(rest, 6) > 0)
        return head + rest + QStringLiteral(" ON CONFLICT DO NOTHING");
    return sql;
}

} // namespace db::sqltext
