/*
 * Builds the band structure the three report layouts share, and supplies the hooks that fill each
 * row while a report is produced. The constructor sets the page, the query and the logo band.
 * Subclasses then add headings, a household band, totals and a page footer through the protected
 * helpers. During produce, beginProduce opens one first-names reader, Logo_Format records the list
 * name that documentName uses, Household_Format fills the phone and names of each row, and
 * endProduce drops the reader.
 */
#include "reports/ReportLayout.h"

#include "platform/print/PrintoutFile.h"
#include "platform/report/ReportDocument.h"
#include "reports/CrystalReport1.h"
#include "reports/CrystalReport2.h"
#include "reports/CrystalReport3.h"
#include "reports/basReports.h"

#include <QDate>
#include <map>

using report::Band;
using report::Item;

namespace
{
// Letter paper is 612 points wide, and 612 minus two 36-point margins leaves 540. Every rule and
// every right-aligned column ends at this edge.
constexpr double kWidth = 540; // letter portrait inside half-inch margins, points
const QColor kRule(110, 110, 110);
const QColor kHeadingText(60, 60, 60);
} // namespace

ReportLayout::ReportLayout(const QString &entry, const QString &title, const QString &logoSection,
                           const QString &householdSection)
    : m_entry(entry), m_logoSection(logoSection), m_householdSection(householdSection)
{
    this->title = title;
    page.size = QPageSize::Letter;
    page.orientation = QPageLayout::Portrait;
    page.margins = QMarginsF(36, 36, 36, 36);
    // The stored query sorts as any SQLite does; the report reads its rows as a person reads names.
    setQuery(QStringLiteral("SELECT * FROM qryRptPhoneList ORDER BY HouseHoldName COLLATE READING, HouseholdID"));
    setDataLocation(basReports::DataFile());

    // The logo section: logo at the left, the title and the list's name in the middle, the
    // day of printing at the right.
    Band logo{Band::Kind::ReportHeader, logoSection, 80, {}, {}, {}};
    // The three top items sit side by side: the picture at 0 to 140, the title and list name at
    // 150 to 390, and the printed date at 400 to 540, ending exactly at kWidth.
    Item picture;
    picture.kind = Item::Kind::Picture;
    picture.name = QStringLiteral("imgLogo");
    picture.box = QRectF(0, 0, 140, 56);
    logo.items.push_back(picture);
    Item heading = textItem(QStringLiteral("lblTitle"), QRectF(150, 0, 240, 30), 20, true, Qt::AlignHCenter);
    heading.text = title;
    logo.items.push_back(heading);
    // The list's name shows whole: on a second line, then in a smaller face, above the rule.
    Item list = fieldItem(QStringLiteral("MailListName"), QRectF(150, 32, 240, 32), 12, false, Qt::AlignHCenter);
    // This replaces the vertical centring that textItem added. A name that wraps to two lines
    // starts at the top of its 32-point box and ends by y 64, just above the rule at 66.
    list.align = Qt::AlignHCenter | Qt::AlignTop;
    list.fitLines = 2;
    list.minSize = 8;
    logo.items.push_back(list);
    Item printed = textItem(QStringLiteral("txtPrinted"), QRectF(400, 0, 140, 14), 8, false, Qt::AlignRight);
    printed.color = kHeadingText;
    logo.items.push_back(printed);
    Item rule;
    rule.kind = Item::Kind::Line;
    rule.box = QRectF(0, 66, kWidth, 0);
    rule.color = kRule;
    logo.items.push_back(rule);
    logo.format = [this](report::Section &s) { Logo_Format(s); };
    addBand(std::move(logo));
}

ReportLayout::~ReportLayout() = default;

Item ReportLayout::textItem(const QString &name, const QRectF &box, double size, bool bold, Qt::Alignment align)
{
    Item i;
    i.kind = Item::Kind::Text;
    i.name = name;
    i.box = box;
    i.font = {QStringLiteral("Arial"), size, bold, false};
    // Every text item is centred vertically in its box, whatever horizontal alignment the caller
    // passes.
    i.align = align | Qt::AlignVCenter;
    return i;
}

Item ReportLayout::fieldItem(const QString &column, const QRectF &box, double size, bool bold, Qt::Alignment align)
{
    Item i = textItem(column, box, size, bold, align);
    i.kind = Item::Kind::Field;
    // A field item differs only in its kind, and in its text holding the column name instead of
    // literal words.
    i.text = column;
    return i;
}

void ReportLayout::addHeadings(std::initializer_list<Column> columns)
{
    Band headings{Band::Kind::PageHeader, QStringLiteral("PageHeader"), 22, {}, {}, {}};
    for (const Column &c : columns) {
        // Each item is named "lbl" plus its heading, so "Phone" gives "lblPhone". It spans y 2 to
        // 18, leaving the rule at 19 inside the 22-point band.
        Item h = textItem(QStringLiteral("lbl") + c.heading, QRectF(c.left, 2, c.width, 16), 9, true, c.align);
        h.text = c.heading;
        h.color = kHeadingText;
        headings.items.push_back(h);
    }
    Item rule;
    rule.kind = Item::Kind::Line;
    rule.box = QRectF(0, 19, kWidth, 0);
    rule.color = kRule;
    headings.items.push_back(rule);
    addBand(std::move(headings));
}

Band &ReportLayout::addHouseholdSection(double height, std::vector<Item> cells)
{
    // Wrapping is forced on here, so a subclass need not set it on each cell it passes.
    for (Item &cell : cells)
        cell.wrap = true;
    Band household{Band::Kind::Detail, m_householdSection, height, std::move(cells), QColor(242, 242, 242), {}};
    household.format = [this](report::Section &s) { Household_Format(s); };
    // The band is returned so the calling layout can still change it after it is added.
    return addBand(std::move(household));
}

Band &ReportLayout::addTotals()
{
    Band totals{Band::Kind::ReportFooter, QStringLiteral("ReportFooter"), 34, {}, {}, {}};
    Item rule;
    rule.kind = Item::Kind::Line;
    rule.box = QRectF(0, 4, kWidth, 0);
    rule.color = kRule;
    totals.items.push_back(rule);
    totals.items.push_back(textItem(QStringLiteral("txtHouseholds"), QRectF(0, 8, 200, 16), 9, true));
    totals.items.push_back(textItem(QStringLiteral("txtTotals"), QRectF(200, 8, kWidth - 200, 16), 9, true));
    // The count comes from the section's rows, so 37 rows print "Households: 37". This hook leaves
    // txtTotals empty.
    auto households = [](report::Section &s) {
        s.setText(QStringLiteral("txtHouseholds"), QStringLiteral("Households: %1").arg(s.rowCount()));
    };
    totals.format = households;
    return addBand(std::move(totals));
}

void ReportLayout::addPageFooter()
{
    Band footer{Band::Kind::PageFooter, QStringLiteral("PageFooter"), 18, {}, {}, {}};
    // Room for a list's name of 50 wide letters; "Page 999 of 999" needs less than the rest.
    Item list = fieldItem(QStringLiteral("MailListName"), QRectF(0, 4, 430, 14), 8);
    list.color = kHeadingText;
    footer.items.push_back(list);
    // The page number starts ten points right of the list name's 430-point box and takes the
    // remaining 100 points to the right edge.
    Item number = textItem(QStringLiteral("txtPage"), QRectF(440, 4, kWidth - 440, 14), 8, false, Qt::AlignRight);
    number.kind = Item::Kind::PageNumber;
    number.text = QStringLiteral("Page %1 of %2");
    number.color = kHeadingText;
    footer.items.push_back(number);
    addBand(std::move(footer));
}

void ReportLayout::Logo_Format(report::Section &section)
{
    // The name is taken from the row at hand when the logo band formats. Until then, documentName
    // sees the empty name that beginProduce left.
    m_listName = section.field(QStringLiteral("MailListName")).toString();
    section.setPicture(QStringLiteral("imgLogo"), basReports::LogoPicture());
    section.setText(QStringLiteral("txtPrinted"),
                    QStringLiteral("Printed ") + QDate::currentDate().toString(QStringLiteral("MMMM d, yyyy")));
}

QString ReportLayout::documentName() const
{
    return print::PrintoutName({m_entry, m_listName});
}

void ReportLayout::beginProduce()
{
    // Clearing the name keeps a second produce of the same layout from naming its printout after
    // the previous run's list.
    m_listName.clear();
    // One connection for the first names of a whole report: opening one per household
    // costs a reading of the schema each time.
    m_names = std::make_unique<basReports::FirstNamesReader>(dataLocation());
}

void ReportLayout::endProduce()
{
    m_names.reset();
}

void ReportLayout::Household_Format(report::Section &section)
{
    // Guards a hook run without beginProduce, so the reader exists before the first read.
    if (!m_names)
        beginProduce();
    const QString names = m_names->read(section.field(QStringLiteral("HouseholdID")),
                                        section.field(QStringLiteral("MailListID")));
    section.setText(QStringLiteral("txtPhone"), basReports::GetPhone(section.field(QStringLiteral("HomePhone"))));
    section.setText(QStringLiteral("txtFirstNames"), names);
}

std::unique_ptr<ReportLayout> NewLayout(const QString &layoutName)
{
    if (layoutName == QLatin1String("CrystalReport1"))
        return std::make_unique<CrystalReport1>();
    if (layoutName == QLatin1String("CrystalReport2"))
        return std::make_unique<CrystalReport2>();
    if (layoutName == QLatin1String("CrystalReport3"))
        return std::make_unique<CrystalReport3>();
    return nullptr;
}

void PrintLayout(const QString &layoutName)
{
    // Kept until the program ends; each print points the layout at the data file again.
    static auto *instances = new std::map<QString, std::unique_ptr<ReportLayout>>;
    // operator[] inserts an empty entry for a name not seen before. An unknown name keeps that
    // empty entry, so each later call tries NewLayout again and returns without printing.
    std::unique_ptr<ReportLayout> &layout = (*instances)[layoutName];
    if (!layout)
        layout = NewLayout(layoutName);
    if (!layout)
        return;
    layout->setDataLocation(basReports::DataFile());
    report::PrintDocument(*layout->produce());
}
