#pragma once

#include "platform/report/Report.h"

#include <QString>
#include <memory>

namespace basReports
{
class FirstNamesReader;
}

// What the three report layouts share: letter pages, the rows of qryRptPhoneList, a logo
// section with the logo, the title and the list's name, column headings on every page, a
// household section that fills the first names and the phone, a total of households after
// the last row and "Page N of M" at the bottom of every page.
class ReportLayout : public report::Report
{
public:
    ~ReportLayout() override;

    // The layout's two sections.
    const QString &logoSection() const { return m_logoSection; }
    const QString &householdSection() const { return m_householdSection; }

    // Format hooks, run by the engine whenever it formats the section.
    void Logo_Format(report::Section &section);
    void Household_Format(report::Section &section);

protected:
    void beginProduce() override;
    void endProduce() override;

    struct Column {
        QString heading;
        double left;
        double width;
        Qt::Alignment align = Qt::AlignLeft;
    };
    // entry: the report's name in the reports screen's list, which names its printouts.
    ReportLayout(const QString &entry, const QString &title, const QString &logoSection,
                 const QString &householdSection);
    // The entry and the list's name.
    QString documentName() const override;
    // Headings over the columns, a rule below them.
    void addHeadings(std::initializer_list<Column> columns);
    // The household section of the given height with the layout's cells. Every cell wraps, so
    // nothing a guest wrote is cut: the row grows to its tallest cell.
    report::Band &addHouseholdSection(double height, std::vector<report::Item> cells);
    // The report footer: the count of households and any further text the layout sets in
    // "txtTotals" with its own footer hook.
    report::Band &addTotals();
    void addPageFooter();

    static report::Item textItem(const QString &name, const QRectF &box, double size = 9, bool bold = false,
                                 Qt::Alignment align = Qt::AlignLeft);
    static report::Item fieldItem(const QString &column, const QRectF &box, double size = 9, bool bold = false,
                                  Qt::Alignment align = Qt::AlignLeft);

private:
    QString m_entry;
    QString m_listName; // of the rows, read by the logo section
    QString m_logoSection;
    std::unique_ptr<basReports::FirstNamesReader> m_names;
    QString m_householdSection;
};

// The layout of a report entry by its layout name ("CrystalReport1", "CrystalReport2" or
// "CrystalReport3"), pointed at the data file; nullptr for any other name.
std::unique_ptr<ReportLayout> NewLayout(const QString &layoutName);

// Prints a layout on the printer object with the program-wide instance of that layout, made at
// its first print. Throws db::Error when the rows cannot be read and print::PrintError when
// the report cannot be printed.
void PrintLayout(const QString &layoutName);
