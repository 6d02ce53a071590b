/*
 * Renders the three report layouts to PDF from the ReportData households and checks what a PDF
 * reader finds on the pages: title, list name, row order, first names, phone forms, addresses,
 * totals, logo, margins, wrapping and very long texts. Each test builds a fresh ReportData, may
 * change its rows through SQL or column setters, then calls Render, which builds a layout by name,
 * writes its PDF into the temporary folder and reads the pages back. PageLines groups words into
 * lines, and BodyWords cuts out the rows between the column headings and the totals, so checks can
 * rest on positions. GetPhone is tested alone from a table of inputs.
 */
#include "ReportData.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "reports/ReportLayout.h"
#include "reports/basReports.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <tuple>

using db::Value;

// The cases expect only the digits 0 to 9 to count: ten digits print as "(206) 555-1234", seven as
// "555-1234", any other count as bare digits ("1-206-555-1234" gives eleven, "12065551234";
// "555-12" gives "55512"), and no digits, null or empty give an empty text.
TEST(GetPhone, KeepsTheDigitsAndFormatsSevenAndTen)
{
    // Each case pairs an input Value (strings, a 64-bit integer, a null Value and a default Value)
    // with its expected text in UTF-8.
    const struct {
        Value phone;
        const char *expected;
    } cases[] = {
        {Value(QStringLiteral("2065551234")), "(206) 555-1234"},
        {Value(QStringLiteral("206-555-1234")), "(206) 555-1234"},
        {Value(QStringLiteral("(206) 555-1234")), "(206) 555-1234"},
        {Value(QStringLiteral("206.555.1234")), "(206) 555-1234"},
        {Value(QStringLiteral(" 206 555 12 34 ")), "(206) 555-1234"},
        {Value(QStringLiteral("555-1234")), "555-1234"},
        {Value(QStringLiteral("555 1234")), "555-1234"},
        {Value(QStringLiteral("1-206-555-1234")), "12065551234"},
        {Value(QStringLiteral("555-12")), "55512"},
        {Value(QStringLiteral("ext. none")), ""},
        {Value(QStringLiteral("(___) ___-____")), ""}, // the empty mask of the phone field
        {Value(QString()), ""},
        {Value::null(), ""},
        {Value(), ""},
        {Value(2065551234LL), "(206) 555-1234"},
        {Value(QStringLiteral("\u0662\u0660\u0666 555 1234")), "555-1234"}, // only 0 to 9 count
    };
    // The loop gives no index, so the input's text streamed after a failure names the case that
    // failed.
    for (const auto &c : cases)
        EXPECT_EQ(basReports::GetPhone(c.phone), QString::fromUtf8(c.expected)) << c.phone.toString().toStdString();
}

namespace
{

// The pages read back from a rendered PDF, with the file's path kept so PdfImageCount can look at
// the same file.
struct Rendered {
    std::vector<PdfPage> pages;
    QString file;
    // Pages are joined by newlines, each in reading order, so contains() checks see one page's
    // line as one run of text.
    QString text() const
    {
        QStringList all;
        for (const PdfPage &p : pages)
            all << PageText(p);
        return all.join(QLatin1Char('\n'));
    }
};

// The PDF is named after the layout in the given folder, so rendering the same layout twice in one
// test writes over the earlier file.
Rendered Render(const QString &layoutName, const QString &folder)
{
    auto layout = NewLayout(layoutName);
    EXPECT_TRUE(layout);
    const QString file = QDir(folder).filePath(layoutName + QStringLiteral(".pdf"));
    EXPECT_TRUE(layout->produce()->writePdf(file));
    // Checks work on the pages as read from the written file, not on the layout's own data.
    return {ReadPdfPages(file), file};
}

// What each layout must show: the title that starts its first line, and whether phones and the
// street and city lines print.
struct LayoutCase {
    const char *layout;
    const char *title;
    bool phones;
    bool address;
};
// CrystalReport2 is the mail list without phones or address, CrystalReport3 adds phones,
// CrystalReport1 adds phones and the address.
const LayoutCase kLayouts[] = {
    {"CrystalReport2", "Mail List", false, false},
    {"CrystalReport3", "Phones", true, false},
    {"CrystalReport1", "Phones", true, true},
};

// Index of a word on a page by its text, -1 when absent.
int WordAt(const PdfPage &page, const QString &text)
{
    // A linear scan that returns the first word in page.words order whose text matches exactly.
    for (std::size_t i = 0; i < page.words.size(); ++i)
        if (page.words[i].text == text)
            return int(i);
    return -1;
}

} // namespace

// Runs every layout against one fixture, so all three read the same rows.
TEST(ReportLayouts, EachReportShowsTheListsHouseholdsNamesPhonesTotalsAndLogo)
{
    ReportData data;
    for (const LayoutCase &c : kLayouts) {
        SCOPED_TRACE(c.layout);
        const Rendered r = Render(QString::fromLatin1(c.layout), data.app.path());
        // Three short households fit on one page.
        ASSERT_EQ(r.pages.size(), 1u);
        const PdfPage &page = r.pages[0];
        const QString text = r.text();
        const QStringList lines = PageLines(page);
        ASSERT_GE(lines.size(), 2);
        // The first line must start with the layout's title followed by " Printed ".
        EXPECT_TRUE(lines[0].startsWith(QString::fromLatin1(c.title) + QStringLiteral(" Printed "))) << text.toStdString();
        EXPECT_EQ(lines[1], QStringLiteral("Wedding"));
        // Households with members on the list, by name without regard to case; Dunn has none.
        const int a = WordAt(page, QStringLiteral("abbott")), b = WordAt(page, QStringLiteral("Baker")),
                  ca = WordAt(page, QStringLiteral("Carter"));
        // ASSERT here because the indexes are used into page.words below, where -1 would be out of
        // range.
        ASSERT_TRUE(a >= 0 && b >= 0 && ca >= 0);
        // Comparing tops: abbott stands above Baker although it is lower case, so the rows sort
        // without regard to case.
        EXPECT_LT(page.words[a].yMin, page.words[b].yMin);
        EXPECT_LT(page.words[b].yMin, page.words[ca].yMin);
        // Dunn is on the list without members, so it has no row.
        EXPECT_EQ(WordAt(page, QStringLiteral("Dunn")), -1);
        // First names in the order they were entered; the member without one keeps its place;
        // Zed is not on the list.
        EXPECT_TRUE(text.contains(QStringLiteral("Tom, , Ann"))) << text.toStdString();
        // Zed is a member of Baker but was never put on the list.
        EXPECT_FALSE(text.contains(QStringLiteral("Zed")));
        EXPECT_TRUE(text.contains(QStringLiteral("\u00c8ve")));
        // Baker's "206.555.1234" has ten digits, so it prints formatted only in the layouts that
        // show phones.
        EXPECT_EQ(text.contains(QStringLiteral("(206) 555-1234")), c.phones);
        // abbott's row is found by its first word; its "555 1234" must end the line as the
        // seven-digit form.
        const QStringList abbott = lines.filter(QRegularExpression(QStringLiteral("^abbott ")));
        ASSERT_EQ(abbott.size(), 1);
        EXPECT_EQ(abbott[0].endsWith(QStringLiteral(" 555-1234")), c.phones) << abbott[0].toStdString();
        // Carter's "1-800-555-0000" has eleven digits, so it prints as bare digits.
        EXPECT_EQ(text.contains(QStringLiteral("18005550000")), c.phones);
        EXPECT_EQ(text.contains(QStringLiteral("12 Elm St")), c.address);
        // The city line joins city, state and ZIP as "Seattle, WA 98101".
        EXPECT_EQ(text.contains(QStringLiteral("Seattle, WA 98101")), c.address);
        // The count covers abbott, Baker and Carter, not the memberless Dunn.
        EXPECT_TRUE(text.contains(QStringLiteral("Households: 3")));
        EXPECT_TRUE(text.endsWith(QStringLiteral("Page 1 of 1"))) << text.toStdString();
        // The single picture is the logo the fixture copied into the folder.
        EXPECT_EQ(PdfImageCount(r.file), 1);
        // Everything stays inside the half-inch margins.
        for (const PdfWord &w : page.words) {
            // 36 points is half an inch; 0.1 point is left for rounding.
            EXPECT_GE(w.xMin, 35.9) << w.text.toStdString();
            EXPECT_LE(w.xMax, page.width - 35.9) << w.text.toStdString();
        }
    }
}

// Only the mail list layout has the flag, reply, guest and note columns.
TEST(ReportLayouts, TheMailListShowsMarksRepliesGuestsAndNotes)
{
    ReportData data;
    const Rendered r = Render(QStringLiteral("CrystalReport2"), data.app.path());
    const PdfPage &page = r.pages.at(0);
    const QString text = r.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Household First names Out In Thanks Std Reply Guests Notes")));
    // One reply (Baker) and Baker's 3 guests.
    EXPECT_TRUE(text.contains(QStringLiteral("Replies: 1 Guests attending: 3")));
    const PdfWord &baker = page.words[WordAt(page, QStringLiteral("Baker"))];
    // A word counts as in a row and column when its top lies within 2 points of the row's top and
    // it lies inside the heading's width widened by 12 points on each side.
    auto onRow = [&page](const PdfWord &row, const QString &word, const QString &heading) {
        const PdfWord &column = page.words[WordAt(page, heading)];
        for (const PdfWord &w : page.words)
            if (w.text == word && std::abs(w.yMin - row.yMin) < 2 && w.xMin >= column.xMin - 12 &&
                w.xMax <= column.xMax + 12)
                return true;
        return false;
    };
    // Baker's outside envelope flag prints as "." under Out; its inside flag is unset.
    EXPECT_TRUE(onRow(baker, QStringLiteral("."), QStringLiteral("Out")));
    EXPECT_FALSE(onRow(baker, QStringLiteral("."), QStringLiteral("In")));
    // Baker's reply flag prints as "K" under Reply.
    EXPECT_TRUE(onRow(baker, QStringLiteral("K"), QStringLiteral("Reply")));
    EXPECT_TRUE(onRow(baker, QStringLiteral("3"), QStringLiteral("Guests")));
    EXPECT_TRUE(onRow(baker, QStringLiteral("Bring"), QStringLiteral("Notes")));
    const PdfWord &carter = page.words[WordAt(page, QStringLiteral("Carter"))];
    // Carter has only the standard envelope flag and no reply.
    EXPECT_TRUE(onRow(carter, QStringLiteral("."), QStringLiteral("Std")));
    EXPECT_FALSE(onRow(carter, QStringLiteral("K"), QStringLiteral("Reply")));
}

// Counts print as whole numbers at any size, in the rows and in the totals.
TEST(ReportLayouts, GuestCountsPrintAsWholeNumbersAtAnySize)
{
    // 70000 and 30000 are each above 32767 and add up to 100000, so a count cut to 16 bits or
    // printed in exponent form fails.
    ReportData data;
    ReportData::exec(QStringLiteral("UPDATE tblMailListHouseHold SET RSVPcount = ?, ysnRSVP = 1 "
                                    "WHERE MailListID = ? AND HouseholdID = ?"),
                     {70000, data.list, data.baker});
    ReportData::exec(QStringLiteral("UPDATE tblMailListHouseHold SET RSVPcount = ?, ysnRSVP = 1 "
                                    "WHERE MailListID = ? AND HouseholdID = ?"),
                     {30000, data.list, data.abbott});
    const QString text = Render(QStringLiteral("CrystalReport2"), data.app.path()).text();
    // Both households now count as replies: 70000 + 30000 = 100000 guests.
    EXPECT_TRUE(text.contains(QStringLiteral("Replies: 2 Guests attending: 100000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" 70000 "))) << text.toStdString();
    // "e+" would mean a number printed in exponent form.
    EXPECT_FALSE(text.contains(QStringLiteral("e+"))) << text.toStdString();
}

// The order is checked on the query's rows, not on the PDF.
TEST(ReportLayouts, RowsComeInTheOrderNamesAreRead)
{
    ReportData data;
    // Each added household gets one member, Al, on the list so it has a row.
    for (const char *name : {"Zeller", "Östberg", "Åberg"}) {
        const std::int32_t h = ReportData::household(QString::fromUtf8(name), {}, {}, {});
        AddressData::PutOnList(data.list, h, {ReportData::member(h, QStringLiteral("Al"))});
    }
    // Å sorts with A and Ö with O, and lower case abbott still comes first, as a reader would sort
    // them.
    const QStringList expected{QStringLiteral("abbott"), QStringLiteral("Åberg"),   QStringLiteral("Baker"),
                               QStringLiteral("Carter"), QStringLiteral("Östberg"), QStringLiteral("Zeller")};
    for (const LayoutCase &c : kLayouts) {
        auto layout = NewLayout(QString::fromLatin1(c.layout));
        ASSERT_TRUE(layout);
        // The rows as the report engine reads them: its query on a connection of its own.
        auto connection = db::Connection::open(layout->dataLocation(), true);
        db::Recordset rows = connection->openSnapshot(layout->query());
        QStringList names;
        // Walks the snapshot from its first row until eof.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            names << rows.field(QStringLiteral("HouseHoldName")).toString();
        EXPECT_EQ(names, expected) << c.layout;
    }
}

// showList points PrintParam at "Other", which holds only Carter.
TEST(ReportLayouts, AnotherListInPrintParamShowsOnlyItsHouseholds)
{
    ReportData data;
    ReportData::showList(data.other);
    const Rendered r = Render(QStringLiteral("CrystalReport3"), data.app.path());
    const QString text = r.text();
    // value(1) gives an empty text rather than failing when the page has fewer lines.
    EXPECT_EQ(PageLines(r.pages.at(0)).value(1), QStringLiteral("Other"));
    EXPECT_TRUE(text.contains(QStringLiteral("Carter")));
    EXPECT_FALSE(text.contains(QStringLiteral("Baker")));
    EXPECT_TRUE(text.contains(QStringLiteral("Households: 1")));
}

TEST(ReportLayouts, WithoutALogoFileTheReportPrintsNoLogo)
{
    // false skips copying the settings file and the logo.
    ReportData data(false);
    for (const LayoutCase &c : kLayouts) {
        const Rendered r = Render(QString::fromLatin1(c.layout), data.app.path());
        EXPECT_EQ(PdfImageCount(r.file), 0) << c.layout;
        EXPECT_TRUE(r.text().contains(QStringLiteral("Households: 3")));
    }
    // A settings file naming a picture that is not there: no logo either.
    QFile ini(data.app.file(QStringLiteral("AppInfo.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // A settings file with the section and key the code reads, naming a picture that does not
    // exist.
    ini.write("[Vowlist]\r\nLogoName=gone.jpg\r\n");
    ini.close();
    EXPECT_TRUE(basReports::LogoPicture().isNull());
}

// Renaming FirstName makes the first-names lookup fail for every household.
TEST(ReportLayouts, FirstNamesThatCannotBeReadShowErrorAndThePhoneStillShows)
{
    ReportData data;
    ReportData::exec(QStringLiteral("ALTER TABLE tblMember RENAME COLUMN FirstName TO GivenName"), {});
    const Rendered r = Render(QStringLiteral("CrystalReport3"), data.app.path());
    const QString text = r.text();
    // One "Error" for each of the three households with members on the list.
    EXPECT_EQ(text.count(QStringLiteral("Error")), 3) << text.toStdString();
    // Phones come from the household rows, so they still print.
    EXPECT_TRUE(text.contains(QStringLiteral("(206) 555-1234")));
    // FirstNames returns "Error" itself when the column cannot be read.
    EXPECT_EQ(basReports::FirstNames(basReports::DataFile(), Value(QStringLiteral("x")), Value(1)),
              QStringLiteral("Error"));
}

namespace
{

// The rows of every page: the words below the column headings' rule and above the totals and
// the page's foot.
std::vector<PdfPlacedWord> BodyWords(const std::vector<PdfPage> &pages, double left = 0, double right = 1e9)
{
    // Words from all pages, each tagged with its page's index.
    std::vector<PdfPlacedWord> out;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The "Household" heading's bottom marks where rows start.
        const PdfWord *heading = FindWord(pages[p], QStringLiteral("Household"));
        double bottom = -1;
        for (const PdfWord &w : pages[p].words)
            if (w.text == QLatin1String("Page") || w.text == QLatin1String("Households:"))
                bottom = bottom < 0 ? w.yMin : std::min(bottom, w.yMin);
        // A page without either mark gives no rows.
        if (!heading || bottom < 0)
            continue;
        // left and right count from the 36-point margin; one point of slack on the left, half a
        // point above the bottom mark.
        for (PdfPlacedWord &w : PdfColumnWords({pages[p]}, 36 + left - 1, 36 + right, heading->yMax + 1, bottom - 0.5)) {
            w.page = int(p);
            out.push_back(w);
        }
    }
    return out;
}

// The words' texts joined by single blanks, in the order given.
QString Joined(const std::vector<PdfPlacedWord> &words)
{
    QStringList texts;
    for (const PdfPlacedWord &w : words)
        texts << w.word.text;
    return texts.join(QLatin1Char(' '));
}

} // namespace

// A long name, street, first name and note must wrap inside their columns without cutting
// anything.
TEST(ReportLayouts, WhatAGuestWroteWrapsInItsColumnAndTheRowGrows)
{
    ReportData data;
    const QString name = QStringLiteral("Baker-Fitzgerald, Bartholomew and Genevieve");
    const QString street = QStringLiteral("12345 North Longwood Boulevard Extension, Apartment 1204B");
    QStringList words;
    // Adds "seat1", "seat2" and so on until the joined text is at least 300 characters long.
    for (int i = 1; words.join(QLatin1Char(' ')).size() < 300; ++i)
        words << QStringLiteral("seat%1").arg(i);
    // The note's CRLF must be read as a line break, not printed.
    const QString note = QStringLiteral("Vegetarian.\r\n") + words.join(QLatin1Char(' '));
    AddressData::SetHouseholdColumn(data.baker, QStringLiteral("HouseHoldName"), name);
    AddressData::SetHouseholdColumn(data.baker, QStringLiteral("HomeStreetAddress"), street);
    AddressData::SetMemberColumn(data.tom, QStringLiteral("FirstName"), QStringLiteral("Thomas Alexander"));
    ReportData::exec(QStringLiteral("UPDATE tblMailListHouseHold SET MailListHouseHoldNotes = ? WHERE HouseholdID = ?"),
                     {note, data.baker});
    // The member without a first name still keeps its empty place between the commas.
    const QString names = QStringLiteral("Thomas Alexander, , Ann");
    const struct {
        const char *layout;
        // Columns in points from the left margin and the texts they hold, the rows' order kept.
        std::vector<std::tuple<double, double, QString>> columns;
    } cases[] = {
        {"CrystalReport2",
         {{0, 128, QStringLiteral("abbott ") + name + QStringLiteral(" Carter")},
          {132, 252, QStringLiteral("Joe ") + names + QStringLiteral(" \u00c8ve")},
          {424, 540, QString(note).replace(QLatin1String("\r\n"), QLatin1String(" "))}}},
        {"CrystalReport3",
         {{0, 200, QStringLiteral("abbott ") + name + QStringLiteral(" Carter")},
          {208, 408, QStringLiteral("Joe ") + names + QStringLiteral(" \u00c8ve")}}},
        {"CrystalReport1",
         {{0, 200, QStringLiteral("abbott Joe ") + name + QLatin1Char(' ') + names + QStringLiteral(" Carter \u00c8ve")},
          // abbott's and Baker's city lines hold no city, state or ZIP.
          {208, 408, QStringLiteral(", ") + street + QStringLiteral(" , 12 Elm St Seattle, WA 98101")}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        const Rendered r = Render(QString::fromLatin1(c.layout), data.app.path());
        ASSERT_EQ(r.pages.size(), 1u);
        const QString text = r.text();
        // No ellipsis anywhere: nothing was cut to fit.
        EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
        for (const auto &[left, right, expected] : c.columns) {
            const std::vector<PdfPlacedWord> column = BodyWords(r.pages, left, right);
            EXPECT_EQ(Joined(column), expected) << left;
            for (const PdfPlacedWord &w : column) {
                // Every word stays within its column's right edge, with half a point of slack.
                EXPECT_LE(w.word.xMax, 36 + right + 0.5) << w.word.text.toStdString();
            }
        }
        // Carter's row starts below the last line of Baker's.
        const PdfPage &page = r.pages[0];
        const PdfWord &carter = page.words[WordAt(page, QStringLiteral("Carter"))];
        for (const PdfWord &w : page.words) {
            if (w.text == QLatin1String("Genevieve") || w.text == QLatin1String("Ann") ||
                w.text == QLatin1String("1204B") || w.text.startsWith(QLatin1String("seat"))) {
                // Each of Baker's last wrapped words ends above Carter's top, with half a point of
                // slack.
                EXPECT_LT(w.yMax, carter.yMin + 0.5) << w.text.toStdString();
            }
        }
    }
}

// Quotes, CRLFs, accents, SQL-like text and 10000-character runs must print whole and inside the
// margins.
TEST(ReportLayouts, AwkwardTextsPrintInsideTheLayoutAndWhole)
{
    ReportData data;
    // 10000 Ms, far more than one line or page holds.
    const QString longText = QString(10000, QLatin1Char('M'));
    const QString listName = QStringLiteral("O'Brien \"Best\"\r\nParty \u00e9t\u00e9 ") + longText;
    ReportData::exec(QStringLiteral("UPDATE tblMailList SET MailListName = ? WHERE MailListID = ?"),
                     {listName, data.list});
    AddressData::SetHouseholdColumn(data.baker, QStringLiteral("HouseHoldName"),
                                    QStringLiteral("Baker 'n' \"Sons\"\r\nLtd ") + longText);
    AddressData::SetMemberColumn(data.tom, QStringLiteral("FirstName"), QStringLiteral("T'o\"m\r\n") + longText);
    // The note is passed as a bound parameter, and the last check shows tblMember still has rows.
    ReportData::exec(QStringLiteral("UPDATE tblMailListHouseHold SET MailListHouseHoldNotes = ? WHERE HouseholdID = ?"),
                     {QStringLiteral("Notes; DROP TABLE tblMember; --\r\n") + longText, data.baker});
    // Every M of the household's name and first names shows, and of the notes where they print.
    const struct {
        const char *layout;
        int ms;
    } cases[] = {{"CrystalReport2", 30001}, {"CrystalReport3", 20000}, {"CrystalReport1", 20000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout);
        const Rendered r = Render(QString::fromLatin1(c.layout), data.app.path());
        // The long texts must push each report past one page.
        ASSERT_GT(r.pages.size(), 1u);
        const QString text = r.text();
        // The list's name heads the first page, on two lines at most, the rest cut.
        const QStringList lines = PageLines(r.pages[0]);
        // The list name's CRLF shows as a blank on the second line; the Ms follow on the third,
        // which ends with an ellipsis.
        EXPECT_EQ(lines.value(1), QStringLiteral("O'Brien \"Best\" Party \u00e9t\u00e9")) << text.toStdString();
        EXPECT_TRUE(lines.value(2).startsWith(QStringLiteral("MMM"))) << text.toStdString();
        EXPECT_TRUE(lines.value(2).endsWith(QChar(0x2026))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Baker 'n' \"Sons\"")));
        EXPECT_TRUE(text.contains(QStringLiteral("T'o\"m")));
        EXPECT_TRUE(text.contains(QStringLiteral("Households: 3")));
        // The last page's foot reads "Page N of N" with N the page count.
        EXPECT_TRUE(text.endsWith(QStringLiteral("Page %1 of %1").arg(r.pages.size()))) << text.right(40).toStdString();
        int ms = 0;
        for (const PdfPlacedWord &w : BodyWords(r.pages))
            ms += int(w.word.text.count(QLatin1Char('M')));
        EXPECT_EQ(ms, c.ms);
        // Rows keep their order: abbott, Baker, Carter.
        const std::vector<PdfPlacedWord> body = BodyWords(r.pages);
        auto at = [&body](const QString &word) {
            for (std::size_t i = 0; i < body.size(); ++i)
                if (body[i].word.text == word)
                    return int(i);
            return -1;
        };
        EXPECT_LT(at(QStringLiteral("abbott")), at(QStringLiteral("Baker")));
        EXPECT_LT(at(QStringLiteral("Baker")), at(QStringLiteral("Carter")));
        for (const PdfPage &page : r.pages)
            for (const PdfWord &w : page.words) {
                EXPECT_GE(w.xMin, 35.9) << w.text.toStdString();
                EXPECT_LE(w.xMax, page.width - 35.9) << w.text.left(40).toStdString();
                // No word runs to 200 characters, so the long runs were broken across lines.
                EXPECT_LT(w.text.size(), 200);
            }
    }
    // The note's SQL text did not run: tblMember still has rows.
    EXPECT_GT(basUtilities::CountRows(QStringLiteral("tblMember"), QStringLiteral("1 = 1")).toInt(), 0);
}

// The heading's words of the list's name on the first page: below the title, above the column
// headings, in reading order.
std::vector<PdfWord> HeadingListWords(const PdfPage &page)
{
    // The title's line ends above 36 + 31 points.
    const PdfWord *heading = FindWord(page, QStringLiteral("Household"));
    // Words between 36 + 31 points from the top and the top of the "Household" heading.
    std::vector<PdfWord> out;
    if (!heading)
        return out;
    for (const PdfPlacedWord &w : PdfColumnWords({page}, 0, page.width, 36 + 31, heading->yMin))
        out.push_back(w.word);
    return out;
}

// Long, wide and accented names must fit whole in the heading beside the logo.
TEST(ReportLayouts, TheListsNameStandsWholeInTheHeadingOfEveryReport)
{
    ReportData data;
    const struct {
        const char *what;
        QString name;
    } names[] = {
        {"49 characters", QStringLiteral("Rehearsal Dinner and Welcome Party, Friday Nights")},
        {"50 wide letters", QString(50, QLatin1Char('W'))},
        {"accents", QStringLiteral("\u00c5berg \u00d6stberg \u00c9lodie M\u00fcller-Garc\u00eda Family Reunion")},
    };
    for (const auto &n : names) {
        // Each name replaces the list's name in turn, then all layouts are rendered.
        ReportData::exec(QStringLiteral("UPDATE tblMailList SET MailListName = ? WHERE MailListID = ?"),
                         {n.name, data.list});
        for (const LayoutCase &c : kLayouts) {
            SCOPED_TRACE(std::string(n.what) + " " + c.layout);
            const Rendered r = Render(QString::fromLatin1(c.layout), data.app.path());
            ASSERT_FALSE(r.pages.empty());
            const std::vector<PdfWord> words = HeadingListWords(r.pages[0]);
            ASSERT_FALSE(words.empty()) << r.text().toStdString();
            QStringList shown;
            double top = 1e9, bottom = 0;
            for (const PdfWord &w : words) {
                shown << w.text;
                // Inside the heading's room beside the logo, at a face still read at a glance.
                EXPECT_GE(w.xMin, 36 + 150 - 0.5) << w.text.toStdString();
                EXPECT_LE(w.xMax, 36 + 390 + 0.5) << w.text.toStdString();
                // A word's height of at least 8 points keeps it legible at a glance.
                EXPECT_GE(w.yMax - w.yMin, 8.0) << w.text.toStdString();
                top = std::min(top, w.yMin);
                bottom = std::max(bottom, w.yMax);
            }
            // Whole, where a word may be broken between the lines only when it fills one.
            QString joined = shown.join(QLatin1Char(' '));
            // A name with no blanks may be broken across lines, so its pieces are compared joined
            // without blanks.
            if (!n.name.contains(QLatin1Char(' ')))
                joined.remove(QLatin1Char(' '));
            EXPECT_EQ(joined, n.name);
            // Above the rule under the heading (36 + 66 points from the page's top).
            EXPECT_LT(bottom, 36 + 66.0);
            // The page foot still shows it on one line.
            EXPECT_TRUE(PageLines(r.pages.back()).last().startsWith(n.name)) << PageLines(r.pages.back()).last().toStdString();
        }
    }
}
