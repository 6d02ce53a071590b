#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace docengine
{

// Lengths are inches throughout; colours are RGB numbers with red in the low byte.

struct CharFormat {
    QString family = QStringLiteral("Times New Roman");
    double points = 12;
    bool bold = false;
    bool italic = false;
    std::uint32_t color = 0;
    bool operator==(const CharFormat &) const = default;
};

enum class Alignment { Left, Centre };

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    // From the left margin; below 0 the paragraph starts left of the margin.
    double leftIndent = 0;
    // Left tab stops from the left margin, in any order.
    QList<double> tabStops;
    bool operator==(const ParagraphFormat &) const = default;
};

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    double width = 8.5;
    double height = 11;
    Orientation orientation = Orientation::Portrait;
    double leftMargin = 1.25;
    double rightMargin = 1.25;
    double topMargin = 1;
    double bottomMargin = 1;
    // From the top edge of the paper to the top of the page header.
    double headerDistance = 0.5;
    // The body of each page centred between the top and the bottom margin.
    bool centreVertically = false;
    // Lines longer than the width between the margins go on over further lines; without, a
    // paragraph stays one line however long, and what passes the margin stands past it.
    bool wrapLines = true;
};

// The failures a document reports; a caller maps them to its own handling.
class DocError : public std::runtime_error
{
public:
    enum class Kind {
        InvalidValue,  // a size, margin, format or operation the document cannot take
        SaveFailed,    // the file could not be written
        PrinterFailed, // the printer or the printout file refused the document
    };
    // userText: what the user is told, its reason and what to do, where the failure has one.
    DocError(Kind kind, const QString &description, const QString &userText = QString())
        : std::runtime_error(description.toStdString()), m_kind(kind), m_description(description),
          m_userText(userText)
    {
    }
    Kind kind() const { return m_kind; }
    QString description() const { return m_description; }
    QString userText() const { return m_userText; }

private:
    Kind m_kind;
    QString m_description;
    QString m_userText;
};

} // namespace docengine
