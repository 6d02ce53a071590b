#pragma once

// Reads back a PDF with poppler's pdftotext -bbox and pdffonts: the words of each page with
// their boxes in points, and the names of the fonts the file uses.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points from the page's top-left corner
};

struct PdfPage {
    double width = 0, height = 0; // points
    std::vector<PdfWord> words;
};

inline QString RunTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline std::vector<PdfPage> ReadPdfPages(const QString &file)
{
    std::vector<PdfPage> pages;
    const QString html =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([0-9.]+)" height="([0-9.]+)">|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            QString t = m.captured(7);
            t.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            pages.back().words.push_back({t, m.captured(3).toDouble(), m.captured(4).toDouble(),
                                          m.captured(5).toDouble(), m.captured(6).toDouble()});
        }
    }
    return pages;
}

// The first word of a page with that text, or nullptr.
inline const PdfWord *FindWord(const PdfPage &page, const QString &text)
{
    for (const PdfWord &w : page.words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// A word of a document with the page it stands on, counted from 0.
struct PdfPlacedWord {
    int page = 0;
    PdfWord word;
};

// The words of a column of every page, in reading order: those whose left edge lies in
// [left, right) points and that stand between top and bottom points.
inline std::vector<PdfPlacedWord> PdfColumnWords(const std::vector<PdfPage> &pages, double left, double right,
                                                 double top = 0, double bottom = 1e9)
{
    std::vector<PdfPlacedWord> out;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::vector<PdfWord> words;
        for (const PdfWord &w : pages[p].words)
            if (w.xMin >= left && w.xMin < right && w.yMin >= top && w.yMax <= bottom)
                words.push_back(w);
        std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
            return std::abs(a.yMin - b.yMin) > 1 ? a.yMin < b.yMin : a.xMin < b.xMin;
        });
        for (const PdfWord &w : words)
            out.push_back({int(p), w});
    }
    return out;
}

// Font names as pdffonts lists them (the subset prefix "ABCDEF+" taken off).
inline QStringList PdfFontNames(const QString &file)
{
    QStringList names;
    const QStringList lines = RunTool(QStringLiteral("pdffonts"), {file}).split(QLatin1Char('\n'));
    for (int i = 2; i < lines.size(); ++i) {
        QString name = lines[i].section(QLatin1Char(' '), 0, 0);
        if (name.isEmpty())
            continue;
        if (name.size() > 7 && name[6] == QLatin1Char('+'))
            name = name.mid(7);
        names << name;
    }
    return names;
}
