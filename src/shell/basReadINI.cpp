/*
 * Reads key values from INI-style text files; nothing is cached, so each ReadIni call opens and
 * rereads the whole file. LoadAppSettings reads the application title first because the title then
 * names the section from which every colour setting is read.
 */
#include "shell/basReadINI.h"

#include "platform/ui/MessageService.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringDecoder>
#include <QStringList>

namespace basReadINI
{

namespace
{
// The file as lines; UTF-8 when it reads as such, else the Latin-1 code page.
bool readLines(const QString &path, QStringList *lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    // UTF-8 is tried first, and any decoding error makes the whole file reread as Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = QString::fromLatin1(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    *lines = text.split(QLatin1Char('\n'));
    for (QString &l : *lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return true;
}

bool isSectionLine(const QString &line)
{
    return line.startsWith(QLatin1Char('['));
}
} // namespace

QString ReadIni(const QString &section, const QString &key, const QString &path, const QString &defaultValue)
{
    const QString file = path.isEmpty() ? basUtilities::AppFile(QStringLiteral("AppInfo.ini")) : path;
    QStringList lines;
    if (!readLines(file, &lines))
        return defaultValue;
    const QString wanted = QLatin1Char('[') + section + QLatin1Char(']');
    qsizetype i = 0;
    // The first line equal to "[section]" once trimmed opens the section; when none is found, i
    // ends past the list and the loop below never runs.
    while (i < lines.size() && lines[i].trimmed() != wanted)
        ++i;
    for (++i; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // The next line that starts with "[" once trimmed closes the section.
        if (isSectionLine(line.trimmed()))
            break;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Only the key is trimmed, so "Light = &HE9D6CD" yields " &HE9D6CD" with its space; lines
        // without "=" are skipped, and the first matching line wins.
        if (eq >= 0 && line.left(eq).trimmed() == key)
            return line.mid(eq + 1);
    }
    return defaultValue;
}

void LoadAppSettings()
{
    using namespace basGlobal;
    // The title must come first: every read below uses it as the section name.
    AppTitle = ReadIni(QStringLiteral("Application Name"), QStringLiteral("AppTitle"), QString(),
                       QStringLiteral("Vowlist"));
    ui::SetApplicationTitle(AppTitle);
    ExitBackColor = ReadIni(AppTitle, QStringLiteral("ExitBackColor"), QString(), QStringLiteral("&HE9D6CD"));
    ExitForeColor = ReadIni(AppTitle, QStringLiteral("ExitForeColor"), QString(), QStringLiteral("8606523"));
    EnterForeColor =
        ReadIni(AppTitle, QStringLiteral("EnterForeColor"), QString(), QStringLiteral("8606523"));
    EnterBackColor =
        ReadIni(AppTitle, QStringLiteral("EnterBackColor"), QString(), QStringLiteral("&HFFFFFF"));
    LightColor = ReadIni(AppTitle, QStringLiteral("Light"), QString(), QStringLiteral("&HE9D6CD"));
    DarkColor = ReadIni(AppTitle, QStringLiteral("Dark"), QString(), QStringLiteral("8606523"));
}

} // namespace basReadINI
