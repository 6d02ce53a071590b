/*
 * Keeps the process-wide connections basGlobal::DataDb and TipsDb open on files of the program
 * folder, reopening a connection only when it is closed or points elsewhere. On that connection it
 * builds one-value lookups, settings reads and writes, and small formatting helpers. The program
 * folder comes from a test override if one is set, else from a cached executable folder. File
 * names are matched regardless of letter case through FindFile. Settings live in two places:
 * columns of the single SystemDefaults row with DefaultID 1, and name/value rows in tblDefault.
 */
#include "store/basUtilities.h"


#include "store/basErrors.h"
#include "store/basGlobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <charconv>
#include <cmath>

using db::Value;

namespace basUtilities {

namespace {
// Set only by SetAppFolderForTests; an empty text means no override.
QString &folderOverride()
{
    static QString folder;
    return folder;
}

// Filled on first use by AppFolder and reused after that.
QString &cachedFolder()
{
    static QString folder;
    return folder;
}

const QString kDataFileName = QStringLiteral("Data.mdb");

// Whether the path names the data file of the folder, in whatever spelling: a test of the
// text only, as it runs before nearly every query.
bool isDataFileOf(const QString &path, const QString &folder)
{
    // Example: folder "/opt/app" and path "/opt/app/DATA.MDB" give lengths 17 = 8+1+8, the same
    // prefix, '/' at index 8 and a case-blind match of the rest, so the result is true. A file in
    // a subfolder fails on the length.
    return path.size() == folder.size() + 1 + kDataFileName.size() && path.startsWith(folder) &&
           path[folder.size()] == QLatin1Char('/') &&
           QStringView(path).mid(folder.size() + 1).compare(kDataFileName, Qt::CaseInsensitive) == 0;
}
} // namespace

void OpenDataDb()
{
    using basGlobal::DataDb;
    // An open connection is reused only while it still points at the data file of the current
    // program folder.
    if (DataDb && DataDb->isOpen() && isDataFileOf(DataDb->path(), AppFolder()))
        return;
    // Replaces any previous connection object; a failed open throws, and DataDb keeps its old
    // value.
    DataDb = db::Connection::open(DataFile());
}

void OpenTipsDb()
{
    using basGlobal::TipsDb;
    const QString path = AppFolder() + QStringLiteral("/VLTips.mdb");
    // Unlike the data file, this path must match exactly, spelling and case included.
    if (TipsDb && TipsDb->isOpen() && TipsDb->path() == path)
        return;
    TipsDb = db::Connection::open(path);
}

bool HasRecords(db::Recordset &rs, bool moveLast)
{
    // A recordset sits at both BOF and EOF only when it has no rows.
    if (rs.bof() && rs.eof())
        return false;
    if (moveLast)
        rs.moveLast();
    // Every caller gets a recordset placed on its first row.
    rs.moveFirst();
    return true;
}

Value LookupValue(const QString &field, const QString &table, const QString &criteria, const db::Params &params)
{
    OpenDataDb();
    Value v = basGlobal::DataDb->queryValue(
        QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + criteria,
        params);
    // No matching row gives the empty text, the same as GetMailListField.
    if (v.isEmpty())
        return Value(QString());
    return v;
}

Value SumValue(const QString &field, const QString &table, const QString &criteria, const db::Params &params)
{
    OpenDataDb();
    Value v = basGlobal::DataDb->queryValue(QStringLiteral("SELECT SUM(") + field + QStringLiteral(") AS SumOf FROM ") +
                                                table + QStringLiteral(" WHERE ") + criteria,
                                            params);
    // An empty value comes back as the number 0.
    if (v.isEmpty())
        return Value(0);
    return v;
}

Value CountRows(const QString &table, const QString &criteria, const db::Params &params)
{
    OpenDataDb();
    Value v = basGlobal::DataDb->queryValue(
        QStringLiteral("SELECT Count(*) AS CountOF FROM ") + table + QStringLiteral(" WHERE ") + criteria, params);
    if (v.isEmpty())
        return Value(0);
    return v;
}

bool ItemExists(db::Connection &connection, const QString &tableName, bool /*checkName*/)
{
    try {
        // Any exception, of any type, is reported as the table being absent.
        return connection.tableExists(tableName);
    } catch (...) {
        return false;
    }
}

void SetSystemDefault(const Value &value, const QString &column)
{
    try {
        // The column goes into the SQL unquoted, so only plain names pass; the throw is logged by
        // the handler below.
        if (!IsSafeName(column))
            throw db::Error(3265, QStringLiteral("Item not found in this collection: %1").arg(column));
        OpenDataDb();
        // An empty value is written as Null; only the row with DefaultID 1 is updated.
        basGlobal::DataDb->execute(
            QStringLiteral("UPDATE SystemDefaults SET ") + column + QStringLiteral(" = ? WHERE DefaultID = 1"),
            {value.isEmpty() ? Value::null() : value});
    } catch (...) {
        // Every failure is logged with the same fixed texts, carrying no detail of the error.
        basErrors::LogError(QStringLiteral("SetSystemDefault"), QStringLiteral("None"), QStringLiteral("UNK"),
                            QStringLiteral("UNK"), QStringLiteral("XXX"));
    }
}

QString GetDefault(const QString &name)
{
    int line = 0;
    try {
        line = 1000;
        OpenDataDb();
        line = 1200;
        // If several rows share a name, the one with the lowest rowid supplies the value.
        Value v = basGlobal::DataDb->queryValue(
            QStringLiteral("SELECT DefaultValue FROM tblDefault WHERE DefaultName = ? ORDER BY rowid"), {name});
        line = 1400;
        return v.toString();
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("GetDefault"), QStringLiteral("basUtilities"), QString::number(e.number()),
                            e.message(), QString::number(line));
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("GetDefault"), QStringLiteral("basUtilities"), QStringLiteral("0"),
                            QString::fromUtf8(e.what()), QString::number(line));
    }
    return QString();
}

void SetDefault(const QString &name, const QString &value)
{
    try {
        OpenDataDb();
        db::Recordset rs =
            basGlobal::DataDb->openTable(QStringLiteral("tblDefault"), QStringLiteral("DefaultName = ?"), {name});
        // HasRecords has placed the recordset on the first row, so an existing name updates that
        // row.
        if (HasRecords(rs)) {
            rs.edit();
            rs.setField(QStringLiteral("DefaultValue"), value);
        } else {
            // There is no row yet for the name, so one is added with both the name and the value.
            rs.addNew();
            rs.setField(QStringLiteral("DefaultValue"), value);
            rs.setField(QStringLiteral("DefaultName"), name);
        }
        // Commits whichever branch ran; if it fails, the handler below keeps the stored value
        // unchanged.
        rs.update();
    } catch (...) {
        // The stored value stays as it was.
    }
}

QString SqlLiteral(const Value &value, const QString &replacement, const QString &delimiter, bool bare,
                   bool asBoolean, bool forceQuote)
{
    // Null is tested first, so the flags never quote a null.
    if (value.isNull())
        return QStringLiteral("Null");
    // Numbers and booleans stay bare unless forceQuote is set without bare. Example: the number 5
    // with forceQuote gives '5'.
    if ((value.isNumber() || value.isBool()) && (!forceQuote || bare))
        return value.toString();
    // With bare, any value that isNumeric accepts is also returned unquoted.
    if (bare && value.isNumeric())
        return value.toString();
    // With asBoolean, any non-text value that reaches this point becomes True or False; a text
    // always goes on to be quoted.
    if (asBoolean && !value.isText())
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    QString text = value.toString();
    // Each delimiter inside the text is replaced, so with the defaults O'Hare becomes 'O''Hare'.
    text.replace(delimiter, replacement);
    return delimiter + text + delimiter;
}

double NumOrZero(const Value &value)
{
    return value.isNumeric() ? value.toDouble() : 0.0;
}

QString CountText(double count)
{
    // NaN, the infinities, and both zeros (-0 == 0) all give "0".
    if (!std::isfinite(count) || count == 0)
        return QStringLiteral("0");
    // Fixed notation: the shortest text that reads back as the number, never with an exponent.
    char buf[400];
    // Fixed notation of the largest double needs about 310 characters, so 400 bytes always fit.
    // Example: 1e5 gives "100000".
    const auto res = std::to_chars(buf, buf + sizeof buf, count, std::chars_format::fixed);
    return QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
}

QString CapitalizeFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Only the first character is upper-cased; the rest stays as given.
    return text.left(1).toUpper() + text.mid(1);
}

bool IsOne(const Value &value)
{
    // Text that isNumeric accepts also counts when it reads as 1.
    return value.isNumeric() && value.toDouble() == 1.0;
}

std::int16_t BoolToCheck(bool flag)
{
    return flag ? 1 : 0;
}

double AbsFromText(double number)
{
    return number < 0 ? -number : number;
}

QString AppFolder()
{
    // The test override wins over the cached folder.
    if (!folderOverride().isEmpty())
        return folderOverride();
    QString &cached = cachedFolder();
    if (cached.isEmpty()) {
        // Without an application object, the folder is taken from the canonical /proc/self/exe
        // path with its last segment dropped.
        if (QCoreApplication::instance())
            cached = QCoreApplication::applicationDirPath();
        else
            cached = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
        // Trailing separators are removed, but a lone "/" is kept.
        while (cached.size() > 1 && cached.endsWith(QLatin1Char('/')))
            cached.chop(1);
    }
    return cached;
}

QString AppFile(const QString &name)
{
    QString bare = name;
    // Leading separators are stripped so the name always lands under the program folder.
    while (bare.startsWith(QLatin1Char('\\')) || bare.startsWith(QLatin1Char('/')))
        bare.remove(0, 1);
    return FindFile(AppFolder(), bare);
}

QString FindFile(const QString &folder, const QString &name)
{
    const QString exact = folder + QLatin1Char('/') + name;
    // An existing exact spelling skips the directory scan.
    if (QFileInfo::exists(exact))
        return exact;
    QString found;
    const QStringList entries = QDir(folder).entryList(QDir::Files);
    // Among case-blind matches, the smallest by QString comparison (UTF-16 code order) wins, so
    // "DATA.MDB" is chosen over "data.mdb".
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || e < found))
            found = e;
    // With no match, the exact path is still returned, so opening it fails later rather than here.
    return found.isEmpty() ? exact : folder + QLatin1Char('/') + found;
}

QString DataFile()
{
    return FindFile(AppFolder(), kDataFileName);
}

void SetAppFolderForTests(const QString &folder)
{
    folderOverride() = folder;
    // Dropping both connections makes the next Open call connect to files of the new folder.
    basGlobal::DataDb.reset();
    basGlobal::TipsDb.reset();
}

QString ShortPrinterName(const QString &deviceName)
{
    // The later of the two separators wins. Example: \\server\HP gives "HP"; a name without a
    // separator comes back whole.
    int cut = std::max(deviceName.lastIndexOf(QLatin1Char('\\')), deviceName.lastIndexOf(QLatin1Char('/')));
    return cut >= 0 ? deviceName.mid(cut + 1) : deviceName;
}

bool IsSafeName(const QString &name)
{
    // Rejects the empty text and anything over 128 characters.
    if (name.isEmpty() || name.size() > 128)
        return false;
    for (QChar c : name) {
        // Letters and digits must be ASCII, so "é" is rejected even though it is a letter.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

} // namespace basUtilities
