/*
 * Parses the tips source into entries: each line loses a trailing CR, header lines fill Form, Key
 * and Title until a blank line starts the body, and body lines are kept verbatim until a "---"
 * line or the end of the text closes the block. flush finishes a block, drops trailing blank body
 * lines, joins the rest with CR LF and resets the state for the next block.
 */
#include "TipsSource.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>

std::vector<TipEntry> ReadTipsSource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    std::vector<TipEntry> out;
    TipEntry cur;
    QStringList body;
    bool inBody = false;
    int lineNo = 0;
    // A block with no Form, no Key and no text, such as one left by a leading or doubled "---", is
    // skipped; the line reported in an error is where the block closed.
    auto flush = [&]() {
        if (cur.formName.isEmpty() && cur.fieldName.isEmpty() && body.isEmpty())
            return;
        if (cur.formName.isEmpty() || cur.fieldName.isEmpty())
            throw std::runtime_error("tips block without Form or Key before line " + std::to_string(lineNo));
        while (!body.isEmpty() && body.last().trimmed().isEmpty())
            body.removeLast();
        cur.description = body.join(QStringLiteral("\r\n"));
        out.push_back(cur);
        cur = TipEntry();
        body.clear();
        inBody = false;
    };
    for (const QString &raw : lines) {
        ++lineNo;
        QString line = raw;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line == QLatin1String("---")) {
            flush();
            continue;
        }
        if (!inBody) {
            // Comment lines are allowed only before Form; a blank line before Form is ignored
            // rather than starting a body.
            if (line.startsWith(QLatin1String("#")) && cur.formName.isEmpty())
                continue;
            if (line.startsWith(QLatin1String("Form: ")))
                cur.formName = line.mid(6).trimmed();
            else if (line.startsWith(QLatin1String("Key: ")))
                cur.fieldName = line.mid(5).trimmed();
            else if (line.startsWith(QLatin1String("Title: ")))
                cur.title = line.mid(7).trimmed();
            else if (line.trimmed().isEmpty())
                inBody = !cur.formName.isEmpty();
            else
                throw std::runtime_error("unexpected header line " + std::to_string(lineNo));
        } else {
            body << line;
        }
    }
    flush();
    return out;
}
