/*
 * Tests report production, printing and viewing end to end. Each test writes a temporary data file
 * of people, builds a report of bands over it, produces a document, and usually writes it to PDF
 * so the page words and their positions can be read back. The checks cover paging, headings,
 * totals, page numbers, wrapping and truncation. Printing tests swap the default printer's backend
 * for one that writes PDFs, and set it back to nullptr afterward so later tests get the default.
 * The viewer tests drive its buttons and scroll bar and check the page label and zoom.
 */
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/print/PdfBackend.h"
#include "platform/print/Printer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/MessageService.h"
#include "support/PdfText.h"
#include "LongWork.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>
#include <set>

using report::Band;
using report::Item;

namespace
{

// A data file with a table of people: Name, Amount (1, 2, ...), Note.
struct PeopleFile {
    // The folder and everything in it go away when the PeopleFile is destroyed, so each test's
    // data and output files live only as long as its PeopleFile.
    QTemporaryDir dir;
    // Declared after dir so that dir is already constructed when filePath is called; reordering
    // the two members would build the path from an unset directory.
    QString path = dir.filePath(QStringLiteral("people.db"));
    explicit PeopleFile(const std::vector<std::pair<QString, QString>> &people)
    {
        // The file exists, empty, before the connection opens it.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.close();
        auto c = db::Connection::open(path);
        c->execute(QStringLiteral("CREATE TABLE People (Name TEXT, Amount INTEGER, Note TEXT)"));
        // All inserts go through one transaction, committed only after the last row.
        db::Transaction tx(*c);
        // Amount is the 1-based position in the vector, so the report's ORDER BY Amount returns
        // rows in vector order. The sum over n rows is n(n+1)/2, for example 100 rows give 5050
        // and 60 give 1830.
        int amount = 0;
        for (const auto &[name, note] : people)
            c->execute(QStringLiteral("INSERT INTO People VALUES (?, ?, ?)"), {name, ++amount, note});
        tx.commit();
        c->close();
    }
    // n people named Person0001 and on, all with the same note.
    explicit PeopleFile(int n, const QString &note = QString()) : PeopleFile(numbered(n, note)) {}

private:
    // Zero-pads to four digits (7 becomes Person0007), so text order and number order agree up to
    // 9999 people.
    static std::vector<std::pair<QString, QString>> numbered(int n, const QString &note)
    {
        std::vector<std::pair<QString, QString>> people;
        for (int i = 1; i <= n; ++i)
            people.push_back({QStringLiteral("Person%1").arg(i, 4, 10, QLatin1Char('0')), note});
        return people;
    }
};

// Builds one report item in a 10-point Arial font with both font flags false. For Field items the
// text names a column, and for PageNumber items it is a pattern with %1 and %2.
Item text(const QString &name, const QRectF &box, const QString &t, Item::Kind kind = Item::Kind::Text)
{
    Item i;
    i.kind = kind;
    i.name = name;
    i.box = box;
    i.text = t;
    i.font = {QStringLiteral("Arial"), 10, false, false};
    return i;
}

// A title on the first page, a heading on every page, one line per person, a total after
// the last and "Page N of M" at the bottom of every page.
report::Report PeopleReport(const QString &file)
{
    report::Report r;
    r.title = QStringLiteral("People");
    r.setDataLocation(file);
    r.setQuery(QStringLiteral("SELECT * FROM People ORDER BY Amount"));
    // The 40-point title band prints only on the first page; the 20-point heading band repeats on
    // every page.
    r.addBand({Band::Kind::ReportHeader, QStringLiteral("Title"), 40,
               {text(QStringLiteral("lblTitle"), {0, 0, 300, 30}, QStringLiteral("Everyone"))}, {}, {}});
    r.addBand({Band::Kind::PageHeader, QStringLiteral("Heading"), 20,
               {text(QStringLiteral("lblName"), {0, 0, 100, 20}, QStringLiteral("Who"))}, {}, {}});
    // Each row band is 14 points high with a light grey background. txtTwice starts empty and is
    // filled by the format hook.
    Band detail{Band::Kind::Detail, QStringLiteral("Row"), 14,
                {text(QStringLiteral("fldName"), {0, 0, 100, 14}, QStringLiteral("Name"), Item::Kind::Field),
                 text(QStringLiteral("txtTwice"), {110, 0, 80, 14}, QString()),
                 text(QStringLiteral("fldNote"), {200, 0, 150, 14}, QStringLiteral("Note"), Item::Kind::Field)},
                QColor(240, 240, 240), {}};
    // Runs once per row with that row's fields, for example Amount 3 gives "x6".
    detail.format = [](report::Section &s) {
        s.setText(QStringLiteral("txtTwice"), QStringLiteral("x%1").arg(s.field(QStringLiteral("Amount")).toInt() * 2));
    };
    r.addBand(detail);
    Band total{Band::Kind::ReportFooter, QStringLiteral("Total"), 20,
               {text(QStringLiteral("txtTotal"), {0, 0, 300, 20}, QString())}, {}, {}};
    // The report footer's hook sees the whole result: rowCount and the sum of Amount over all
    // rows.
    total.format = [](report::Section &s) {
        s.setText(QStringLiteral("txtTotal"), QStringLiteral("Total %1 sum %2")
                                                  .arg(s.rowCount())
                                                  .arg(s.sum(QStringLiteral("Amount"))));
    };
    r.addBand(total);
    r.addBand({Band::Kind::PageFooter, QStringLiteral("Foot"), 20,
               {text(QStringLiteral("txtPage"), {0, 0, 300, 20}, QStringLiteral("Page %1 of %2"),
                     Item::Kind::PageNumber)},
               {}, {}});
    return r;
}

// Texts of a page's words in the order the PDF reader returns them.
QStringList WordsOf(const PdfPage &page)
{
    QStringList words;
    for (const PdfWord &w : page.words)
        words << w.text;
    return words;
}

} // namespace

TEST(ReportEngine, PagesHoldEveryRowOnceWithHeadingsTotalsAndPageNumbers)
{
    // Body: 792 - 72 = 720 pt; footer 20; first page: title 40 + heading 20, then rows of 14.
    PeopleFile data(100);
    report::Report r = PeopleReport(data.path);
    auto doc = r.produce();
    ASSERT_EQ(doc->rowCount(), 100);
    // 640 / 14 = 45.7, truncated to 45 whole rows, because a row is never split here.
    const int firstPageRows = (720 - 20 - 60) / 14; // 45
    // 680 / 14 = 48.6, truncated to 48, so 45 + 48 = 93 rows fill two pages and the remaining 7 go
    // on the third.
    const int laterPageRows = (720 - 20 - 20) / 14; // 48
    ASSERT_EQ(doc->pageCount(), 3);
    EXPECT_EQ(100 - firstPageRows - laterPageRows, 7);

    const QString pdf = data.dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(doc->writePdf(pdf));
    const std::vector<PdfPage> pages = ReadPdfPages(pdf);
    ASSERT_EQ(pages.size(), 3u);
    QStringList names;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const QStringList words = WordsOf(pages[p]);
        // Only the first page carries the title; every page carries exactly one heading.
        EXPECT_EQ(words.count(QStringLiteral("Everyone")), p == 0 ? 1 : 0);
        EXPECT_EQ(words.count(QStringLiteral("Who")), 1);
        // The last "Page" word is taken because the footer is the lowest text on a page. The four
        // words from there read "Page", the number, "of" and the count.
        const int at = int(words.lastIndexOf(QStringLiteral("Page")));
        ASSERT_GE(at, 0);
        EXPECT_EQ(words.mid(at, 4).join(QLatin1Char(' ')), QStringLiteral("Page %1 of 3").arg(p + 1));
        // Names are gathered page by page in reading order, so the later check on all 100 proves
        // each row appears exactly once and in Amount order.
        for (const QString &w : words) {
            if (w.startsWith(QLatin1String("Person")))
                names << w;
        }
        // The page number stands below every row of its page.
        const PdfWord *page = FindWord(pages[p], QStringLiteral("Page"));
        for (const PdfWord &w : pages[p].words) {
            if (w.text.startsWith(QLatin1String("Person"))) {
                // y grows down the page in these coordinates, so a smaller yMax means higher up.
                EXPECT_LT(w.yMax, page->yMin);
            }
        }
    }
    ASSERT_EQ(names.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(names[i], QStringLiteral("Person%1").arg(i + 1, 4, 10, QLatin1Char('0')));
    const QStringList last = WordsOf(pages[2]);
    // 100 rows and 1 + 2 + ... + 100 = 5050 in the footer, which lands on the last page.
    EXPECT_TRUE(last.join(QLatin1Char(' ')).contains(QStringLiteral("Total 100 sum 5050")));
    // The format hook ran for each row with that row's values.
    EXPECT_TRUE(WordsOf(pages[0]).contains(QStringLiteral("x2")));
    EXPECT_TRUE(last.contains(QStringLiteral("x200")));
}

TEST(ReportEngine, EmptyDataGivesOnePageWithHeadingsAndTotal)
{
    // With no rows at all, the report still gives one page with its title, heading, footer and a
    // total of zero rows and zero sum.
    PeopleFile data(0);
    report::Report r = PeopleReport(data.path);
    auto doc = r.produce();
    ASSERT_EQ(doc->pageCount(), 1);
    const QString pdf = data.dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(doc->writePdf(pdf));
    const QString all = WordsOf(ReadPdfPages(pdf).at(0)).join(QLatin1Char(' '));
    EXPECT_TRUE(all.contains(QStringLiteral("Total 0 sum 0")));
    EXPECT_TRUE(all.contains(QStringLiteral("Page 1 of 1")));
}

TEST(ReportEngine, AFailedQueryThrowsAndNoDocumentComesOut)
{
    PeopleFile data(1);
    report::Report r = PeopleReport(data.path);
    // A query on a missing table makes produce throw db::Error instead of returning a document.
    r.setQuery(QStringLiteral("SELECT * FROM Nobody"));
    EXPECT_THROW(r.produce(), db::Error);
    // The same holds for a data file that was never created in the temporary folder.
    r.setDataLocation(data.dir.filePath(QStringLiteral("missing.db")));
    EXPECT_THROW(r.produce(), db::Error);
}

TEST(ReportEngine, SingleLineTextsShowLineBreaksAsBlanksAndEndInAnEllipsis)
{
    // The note holds a CR LF pair and 10,000 W letters, far wider than its 150-point single-line
    // box.
    const QString note = QStringLiteral("Line one\r\nline two ") + QString(10000, QLatin1Char('W'));
    PeopleFile data(3, note);
    report::Report r = PeopleReport(data.path);
    auto doc = r.produce();
    ASSERT_EQ(doc->pageCount(), 1);
    const QString pdf = data.dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(doc->writePdf(pdf));
    const PdfPage page = ReadPdfPages(pdf).at(0);
    // Page content starts 36 points from the left edge, so item x positions are offset by that
    // margin. Tolerances of 1 point allow for glyph edges.
    const double left = 36;
    const PdfWord *one = nullptr;
    const PdfWord *two = nullptr;
    for (const PdfWord &w : page.words) {
        if (w.text.startsWith(QLatin1String("WW"))) {
            // The note's box spans 200..350 pt.
            EXPECT_GE(w.xMin, left + 199);
            EXPECT_LE(w.xMax, left + 351);
            // The visible part of the W run ends in U+2026, the horizontal ellipsis.
            EXPECT_TRUE(w.text.endsWith(QChar(0x2026)));
        }
        // Only the first occurrence of each word is kept, which is the first row's note.
        if (w.text == QLatin1String("Line") && !one)
            one = &w;
        if (w.text == QLatin1String("two") && !two)
            two = &w;
    }
    ASSERT_TRUE(one && two);
    // "two" lies to the right of "Line" at about the same height, so the line break became a blank
    // on one line instead of starting a new line.
    EXPECT_GT(two->xMin, one->xMax);
    EXPECT_NEAR(one->yMin, two->yMin, 1.0);
}

namespace
{

// The note's left edge and width inside NotesReport's row, before the 36-point page margin is
// added.
constexpr double kNoteLeft = 110, kNoteWidth = 150; // the note's column, points

// A report whose rows wrap the name and the note: the name over a line "row N" that a format
// hook sets, the note beside them, the amount at the right.
report::Report NotesReport(const QString &file)
{
    // Starts from PeopleReport and replaces only the Row band, so title, heading, total and page
    // footer stay as they were. The txtTwice item is dropped.
    report::Report r = PeopleReport(file);
    Band *row = r.band(QStringLiteral("Row"));
    row->height = 30;
    Item name = text(QStringLiteral("fldName"), {0, 2, 100, 13}, QStringLiteral("Name"), Item::Kind::Field);
    // txtRow sits at y 15, just under the 13-point name line that starts at y 2.
    Item below = text(QStringLiteral("txtRow"), {0, 15, 100, 13}, QString());
    Item note = text(QStringLiteral("fldNote"), {kNoteLeft, 2, kNoteWidth, 13}, QStringLiteral("Note"),
                     Item::Kind::Field);
    Item amount = text(QStringLiteral("fldAmount"), {270, 2, 40, 13}, QStringLiteral("Amount"), Item::Kind::Field);
    for (Item *i : {&name, &below, &note, &amount})
        i->align = Qt::AlignLeft | Qt::AlignVCenter;
    // Only the name and the note wrap; the amount and txtRow stay single lines.
    name.wrap = note.wrap = true;
    row->items = {name, below, note, amount};
    // Replaces the inherited hook, which set txtTwice, an item no longer in the band.
    row->format = [](report::Section &s) {
        s.setText(QStringLiteral("txtRow"), QStringLiteral("row%1").arg(s.field(QStringLiteral("Amount")).toInt()));
    };
    return r;
}

// For example Words("note", 3) gives "note1 note2 note3".
QString Words(const QString &prefix, int n)
{
    QStringList words;
    for (int i = 1; i <= n; ++i)
        words << prefix + QString::number(i);
    return words.join(QLatin1Char(' '));
}

} // namespace

TEST(ReportEngine, WrappedTextsGrowTheirRowAndMoveTheTextBelowThemDown)
{
    const QString note = QStringLiteral("First line\r\n") + Words(QStringLiteral("note"), 40);
    const QString longName = QStringLiteral("Person ") + Words(QStringLiteral("name"), 12);
    // Three rows: Ann with a long two-part note, a 13-word name with a short note, and Cy with an
    // empty note.
    PeopleFile data({{QStringLiteral("Ann"), note}, {longName, QStringLiteral("short")}, {QStringLiteral("Cy"), {}}});
    auto doc = NotesReport(data.path).produce();
    const QString pdf = data.dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(doc->writePdf(pdf));
    const std::vector<PdfPage> pages = ReadPdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const double left = 36;

    // The whole note, in its order, inside its column; its own line break kept.
    const auto column = PdfColumnWords(pages, left + kNoteLeft - 1, left + kNoteLeft + kNoteWidth);
    QStringList shown;
    for (const PdfPlacedWord &w : column) {
        // "short" is the second row's note, so everything before it is Ann's note alone.
        if (w.word.text == QLatin1String("short"))
            break;
        shown << w.word.text;
        EXPECT_LE(w.word.xMax, left + kNoteLeft + kNoteWidth + 0.5) << w.word.text.toStdString();
    }
    // The CR LF becomes a blank when the shown words are joined, so the word order must match the
    // note exactly.
    EXPECT_EQ(shown.join(QLatin1Char(' ')), QString(note).replace(QLatin1String("\r\n"), QLatin1String(" ")));
    ASSERT_GE(column.size(), 4u);
    // column[0] and [1] are "First" and "line", and [2] is "note1". note1 starting lower shows
    // that the note's own line break was kept.
    EXPECT_LT(column[1].word.yMin + 1, column[2].word.yMin); // "note1" starts a line of its own
    // The last column word is "short", so size() - 2 is "note40". At least 40 points below "First"
    // means the note took at least four more 10-point lines.
    EXPECT_GE(column[column.size() - 2].word.yMin - column.front().word.yMin, 4 * 10.0);
    const PdfPage &page = pages[0];
    // The first word "1" is the first row's amount in its single-line box.
    const PdfWord *amount1 = FindWord(page, QStringLiteral("1"));
    ASSERT_TRUE(amount1);
    EXPECT_NEAR(amount1->yMin, column.front().word.yMin, 1.0); // the first lines of a row share a line

    // The next row starts below the note; its long name wraps and pushes "row2" below it.
    const PdfWord *lastNoteWord = FindWord(page, QStringLiteral("note40"));
    const PdfWord *person = FindWord(page, QStringLiteral("Person"));
    const PdfWord *name12 = FindWord(page, QStringLiteral("name12"));
    const PdfWord *row2 = FindWord(page, QStringLiteral("row2"));
    const PdfWord *row3 = FindWord(page, QStringLiteral("row3"));
    ASSERT_TRUE(lastNoteWord && person && name12 && row2 && row3);
    // The second row begins below the whole note, so the first row grew to fit its wrapped text.
    EXPECT_GT(person->yMin, lastNoteWord->yMax);
    EXPECT_GT(name12->yMin, person->yMax);
    // txtRow, designed 13 points below the name, moves down with the name's extra lines.
    EXPECT_GT(row2->yMin, name12->yMax);
    EXPECT_GT(FindWord(page, QStringLiteral("Cy"))->yMin, row2->yMax);
    for (const PdfWord &w : page.words) {
        // Wrapped text is shown in full, so no word carries an ellipsis.
        EXPECT_FALSE(w.text.contains(QChar(0x2026))) << w.text.toStdString();
        if (w.text.startsWith(QLatin1String("name")) || w.text == QLatin1String("Person")) {
            // Name words stay inside the 0..100-point name box plus half a point.
            EXPECT_LE(w.xMax, left + 100.5) << w.text.toStdString();
        }
    }
    // A row with nothing to wrap keeps the designed height.
    EXPECT_NEAR(row3->yMin - FindWord(page, QStringLiteral("Cy"))->yMin, 13, 1.5);
}

TEST(ReportEngine, PagesBreakBetweenRowsAndOnlyARowTallerThanAPageGoesOnOverPages)
{
    // Rows of some twelve lines each, then one of far more lines than a page holds, then one more.
    std::vector<std::pair<QString, QString>> people;
    for (int i = 1; i <= 30; ++i)
        people.push_back({QStringLiteral("P%1").arg(i), Words(QStringLiteral("r%1w").arg(i), 30)});
    // 1500 words are far more than one page's worth of lines, so this row has to run on over
    // pages.
    people.push_back({QStringLiteral("Tall"), Words(QStringLiteral("t"), 1500)});
    people.push_back({QStringLiteral("Last"), QStringLiteral("end")});
    PeopleFile data(people);
    auto doc = NotesReport(data.path).produce();
    const QString pdf = data.dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(doc->writePdf(pdf));
    const std::vector<PdfPage> pages = ReadPdfPages(pdf);
    // The PDF holds exactly as many pages as the document reports.
    ASSERT_EQ(int(pages.size()), doc->pageCount());
    const double left = 36;
    const auto column = PdfColumnWords(pages, left + kNoteLeft - 1, left + kNoteLeft + kNoteWidth);

    // Every word once, in order; each short row on one page.
    QStringList expected;
    // Every note's words in row order, to compare with the column read across pages.
    for (const auto &p : people)
        expected << p.second.split(QLatin1Char(' '));
    QStringList shown;
    std::map<QString, std::set<int>> rowPages;
    for (const PdfPlacedWord &w : column) {
        shown << w.word.text;
        // The text before the first 'w' names the row, for example "r5w12" gives "r5". Words of
        // the tall row and "end" have no 'w' and stay whole.
        rowPages[w.word.text.section(QLatin1Char('w'), 0, 0)].insert(w.page);
    }
    ASSERT_EQ(shown, expected);
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(rowPages[QStringLiteral("r%1").arg(i)].size(), 1u) << i;
    std::set<int> tallPages;
    // Only the tall row's words begin with 't'.
    for (const PdfPlacedWord &w : column)
        if (w.word.text.startsWith(QLatin1Char('t')))
            tallPages.insert(w.page);
    EXPECT_GE(tallPages.size(), 3u);

    // Each page has its heading and its number, and the rows stand between them.
    for (const PdfPlacedWord &w : column) {
        const PdfWord *who = FindWord(pages[std::size_t(w.page)], QStringLiteral("Who"));
        const PdfWord *number = FindWord(pages[std::size_t(w.page)], QStringLiteral("Page"));
        ASSERT_TRUE(who && number) << w.page;
        EXPECT_GT(w.word.yMin, who->yMax) << w.word.text.toStdString();
        EXPECT_LT(w.word.yMax, number->yMin) << w.word.text.toStdString();
    }
    // 30 short rows plus Tall and Last make 32.
    EXPECT_TRUE(WordsOf(pages.back()).join(QLatin1Char(' ')).contains(QStringLiteral("Total 32")));
}

TEST(ReportEngine, AHundredThousandLetterTextShowsItsStartInsideItsBox)
{
    // Repeats the piece and cuts the result to exactly 100,000 characters.
    const auto repeat = [](const QString &piece) {
        QString s;
        while (s.size() < 100000)
            s += piece;
        return s.left(100000);
    };
    const QString words = repeat(QStringLiteral("Lakeview Avenue North "));
    const QString unbroken = repeat(QStringLiteral("Lakeviewavenuenorth"));
    const QString blanks = QStringLiteral("Ann") + QString(100000, QLatin1Char(' ')) + QStringLiteral("Bee");
    // Rows: an unbroken name with a spaced note, a spaced name with an unbroken note, and Cy with
    // a note of 100,000 blanks between two words.
    PeopleFile data({{unbroken, words}, {words, unbroken}, {QStringLiteral("Cy"), blanks}});
    report::Report r = PeopleReport(data.path);
    // The note takes two lines of its box, in a face down to 8 points, where it needs them.
    Band *row = r.band(QStringLiteral("Row"));
    row->height = 30;
    // items[2] is fldNote in PeopleReport's Row band, after fldName and txtTwice.
    Item &note = row->items[2];
    // 28 points high, room for two lines inside the 30-point row.
    note.box = QRectF(200, 0, 150, 28);
    note.fitLines = 2;
    note.minSize = 8;
    auto doc = r.produce();
    ASSERT_EQ(doc->pageCount(), 1);

    std::vector<QStringList> noteLines;
    // Bands are counted in the order they were added: Title 0, Heading 1, Row 2. A row index of 0
    // or more marks a band placed for a data row, and its three cells follow the band's three
    // items.
    for (const auto &placed : doc->pages()[0].bands)
        if (placed.row >= 0 && placed.band == 2) {
            ASSERT_EQ(placed.cells.size(), 3u);
            noteLines.push_back(placed.cells[2].lines);
        }
    ASSERT_EQ(noteLines.size(), 3u);
    // Too long for the smallest face: two lines, the second cut, each no wider than the box.
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        // Both long notes keep only two lines, whether or not they contain blanks, and the second
        // line ends cut. Under 200 characters in all shows that the rest of the 100,000 was
        // dropped.
        ASSERT_EQ(noteLines[std::size_t(i)].size(), 2);
        EXPECT_TRUE(noteLines[std::size_t(i)][0].startsWith(QStringLiteral("Lakeview")));
        EXPECT_TRUE(noteLines[std::size_t(i)][1].endsWith(QChar(0x2026)));
        EXPECT_LT(noteLines[std::size_t(i)].join(QString()).size(), 200);
    }
    // A run of blanks breaks where the rest fits the second line.
    EXPECT_EQ(noteLines[2], (QStringList{QStringLiteral("Ann"), QStringLiteral("Bee")}));

    const QString pdf = data.dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(doc->writePdf(pdf));
    const PdfPage page = ReadPdfPages(pdf).at(0);
    const double left = 36;
    const PdfWord *who = FindWord(page, QStringLiteral("Who"));
    const PdfWord *cy = FindWord(page, QStringLiteral("Cy"));
    ASSERT_TRUE(who && cy);
    int cutNames = 0;
    for (const PdfWord &w : page.words) {
        // The first two rows, their doubled amounts aside.
        if (w.yMin <= who->yMax || w.yMin >= cy->yMin || (w.xMin >= left + 105 && w.xMin < left + 199))
            continue;
        if (w.xMin < left + 105) {
            // A name: one line, cut at the end of its box.
            EXPECT_LE(w.xMax, left + 101) << w.text.toStdString();
            // Both long names are single-line and cut, so exactly two names end in an ellipsis;
            // Cy's row is skipped above.
            cutNames += w.text.endsWith(QChar(0x2026));
        } else {
            EXPECT_GE(w.xMin, left + 199) << w.text.toStdString();
            EXPECT_LE(w.xMax, left + 351) << w.text.toStdString();
        }
    }
    EXPECT_EQ(cutNames, 2);
}

TEST(ReportEngine, PrintingGoesToThePrinterObjectsDevice)
{
    PeopleFile data(60);
    report::Report r = PeopleReport(data.path);
    auto doc = r.produce();
    const QString folder = data.dir.filePath(QStringLiteral("Printouts"));
    // The default printer now writes each job as a PDF into this folder; the backend is reset to
    // nullptr right after printing.
    print::DefaultPrinter().setBackend(std::make_shared<print::PdfBackend>(folder));
    report::PrintDocument(*doc);
    print::DefaultPrinter().setBackend(nullptr);
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    // One print job gives exactly one file.
    ASSERT_EQ(files.size(), 1);
    const std::vector<PdfPage> pages = ReadPdfPages(QDir(folder).filePath(files.first()));
    ASSERT_EQ(int(pages.size()), doc->pageCount());
    // 612 points is the width of a US Letter page.
    EXPECT_NEAR(pages[0].width, 612, 0.5);
    EXPECT_TRUE(WordsOf(pages.back()).join(QLatin1Char(' ')).contains(QStringLiteral("Total 60 sum 1830")));
}

TEST(ReportEngine, PrintingAndWritingLetWaitingEventsRunButThePreviewsPaintingDoesNot)
{
    PeopleFile data(60);
    report::Report r = PeopleReport(data.path);
    auto doc = r.produce();
    print::DefaultPrinter().setBackend(std::make_shared<print::PdfBackend>(data.dir.filePath(QStringLiteral("out"))));
    // EventsRunDuring tells whether events waiting in the queue were run while the work went on.
    // Printing and PDF writing both let them run.
    EXPECT_TRUE(EventsRunDuring([&] { report::PrintDocument(*doc); }));
    print::DefaultPrinter().setBackend(nullptr);
    EXPECT_TRUE(EventsRunDuring([&] { EXPECT_TRUE(doc->writePdf(data.dir.filePath(QStringLiteral("r.pdf")))); }));
    // The preview paints inside its own paint handling, where no other event may run.
    QPdfWriter writer(data.dir.filePath(QStringLiteral("preview.pdf")));
    // The writer takes the document's page layout so the painted pages match the produced ones.
    writer.setPageLayout(doc->pageSetup().layout());
    QPainter painter(&writer);
    // Painting straight onto a painter must not run other events, because the preview calls it
    // from inside its paint handling.
    EXPECT_FALSE(EventsRunDuring([&] { doc->paint(painter, writer); }));
}

TEST(ReportEngine, PrintingWithoutAPaintingDeviceFails)
{
    PeopleFile data(1);
    report::Report r = PeopleReport(data.path);
    auto doc = r.produce();
    // A backend that accepts every call but reports empty capabilities; printing on it throws
    // PrintError.
    struct NoPages : print::PrinterBackend {
        QString deviceName() const override { return QStringLiteral("Recorder"); }
        print::DeviceCaps capabilities(print::Orientation) override { return {}; }
        void beginJob(print::Orientation) override {}
        void beginPage(print::Orientation) override {}
        void drawText(const QString &, const print::Font &, std::uint32_t, double, double) override {}
        void endPage() override {}
        void discardPage() override {}
        void endJob() override {}
        void abortJob() override {}
    };
    print::DefaultPrinter().setBackend(std::make_shared<NoPages>());
    EXPECT_THROW(report::PrintDocument(*doc), print::PrintError);
    // Reached after the throw too, because EXPECT_THROW catches the exception.
    print::DefaultPrinter().setBackend(nullptr);
}

TEST(ReportViewer, NavigatesPagesZoomsAndKeepsItsReport)
{
    PeopleFile data(100);
    report::Report r = PeopleReport(data.path);
    report::ReportViewer viewer;
    viewer.resize(900, 700);
    viewer.setReportSource(r.produce());
    viewer.show();
    // ViewReport has finished its work by the time it returns, so the viewer is no longer busy.
    viewer.ViewReport();
    EXPECT_FALSE(viewer.IsBusy());
    viewer.ShowFirstPage();
    ASSERT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(viewer.lblPage->text(), QStringLiteral("Page 1 of 3"));
    EXPECT_FALSE(viewer.btnPrevious->isEnabled());

    struct Step {
        QToolButton *button;
        int page;
    };
    // Each click moves to the given page, and the label follows every step.
    for (const Step &s : {Step{viewer.btnNext, 2}, Step{viewer.btnNext, 3}, Step{viewer.btnPrevious, 2},
                          Step{viewer.btnLast, 3}, Step{viewer.btnFirst, 1}}) {
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(viewer.currentPage(), s.page);
        EXPECT_EQ(viewer.lblPage->text(), QStringLiteral("Page %1 of 3").arg(s.page));
    }
    QTest::mouseClick(viewer.btnLast, Qt::LeftButton);
    // On the last page Next is disabled, as Previous is on the first.
    EXPECT_FALSE(viewer.btnNext->isEnabled());

    // Scrolled back to the top by hand: the label follows.
    auto *view = viewer.preview()->findChild<QAbstractScrollArea *>();
    ASSERT_TRUE(view);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer.lblPage->text(), QStringLiteral("Page 1 of 3"));

    const double before = viewer.zoomFactor();
    QTest::mouseClick(viewer.btnZoomIn, Qt::LeftButton);
    EXPECT_GT(viewer.zoomFactor(), before);
    QTest::mouseClick(viewer.btnZoomOut, Qt::LeftButton);
    QTest::mouseClick(viewer.btnZoomOut, Qt::LeftButton);
    // One step in and two steps out end below the starting zoom.
    EXPECT_LT(viewer.zoomFactor(), before);
    QTest::mouseClick(viewer.btnFitPage, Qt::LeftButton);
    EXPECT_EQ(viewer.preview()->zoomMode(), QPrintPreviewWidget::FitInView);

    // New rows in the file change nothing in a report already produced.
    auto c = db::Connection::open(data.path);
    // Every row is deleted, yet viewing again shows the same three pages, because the viewer keeps
    // the document it was given.
    c->execute(QStringLiteral("DELETE FROM People"));
    c->close();
    viewer.ViewReport();
    EXPECT_EQ(viewer.pageCount(), 3);
}

TEST(ReportViewer, PrintButtonPrintsTheReportShownAndReportsAFailure)
{
    PeopleFile data(10);
    report::Report r = PeopleReport(data.path);
    report::ReportViewer viewer;
    viewer.setReportSource(r.produce());
    viewer.ViewReport();
    // Records the message boxes the viewer shows, instead of showing them.
    ui::ScriptedMessages boxes;

    const QString folder = data.dir.filePath(QStringLiteral("Printouts"));
    print::DefaultPrinter().setBackend(std::make_shared<print::PdfBackend>(folder));
    QTest::mouseClick(viewer.btnPrint, Qt::LeftButton);
    QCoreApplication::processEvents();
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(WordsOf(ReadPdfPages(QDir(folder).filePath(files.first())).at(0)).contains(QStringLiteral("Person0010")));
    ASSERT_EQ(boxes.shown.size(), 1u); // where the printout went
    // The one message names the full path of the printed file.
    EXPECT_TRUE(boxes.shown[0].text.endsWith(QDir(folder).filePath(files.first())));
    boxes.shown.clear();

    // A folder that cannot be made: the print fails with a message, nothing else happens.
    QFile blocker(data.dir.filePath(QStringLiteral("blocked")));
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    print::DefaultPrinter().setBackend(
        std::make_shared<print::PdfBackend>(data.dir.filePath(QStringLiteral("blocked/Printouts"))));
    QTest::mouseClick(viewer.btnPrint, Qt::LeftButton);
    print::DefaultPrinter().setBackend(nullptr);
    QCoreApplication::processEvents();
    // The failure shows one message box, with the exclamation icon.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("The report could not be printed.")));
    EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Exclamation);
}
