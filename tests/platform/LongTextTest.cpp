/*
 * Checks the helpers that keep very long texts usable against what Qt or a slow letter-by-letter
 * measure gives for the whole text. The helpers cover measuring and eliding, tooltips kept to the
 * screen, wrap modes and inserted break points for unbroken runs, the part of a printed line
 * between two edges, and drawing a huge line on an image page. kTexts and Repeat build inputs of
 * up to 100,000 characters. A helper that looks at only part of a text must still give the answer
 * the whole text would. The tooltip test needs a running GUI application with a primary screen.
 */
#include "platform/print/FontMetrics.h"
#include "platform/print/ImageBackend.h"
#include "platform/print/PainterBackend.h"
#include "platform/ui/LongText.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QToolTip>
#include <gtest/gtest.h>

namespace
{

// One piece of 27 characters; 100,000 is not a multiple of 27, so Repeat cuts it mid-piece and the
// long texts end inside a word.
const QString kWords = QStringLiteral("1200 Lakeview Avenue North ");

// Builds a text of exactly length characters by appending piece until it is long enough, then
// cutting the excess; piece must be non-empty or s never grows. For example Repeat("ab", 5)
// appends three times to get "ababab" and truncates it to "ababa".
QString Repeat(const QString &piece, int length)
{
    QString s;
    while (s.size() < length)
        s += piece;
    s.truncate(length);
    return s;
}

// Texts a user may store: short ones, one of words and one unbroken of 100,000 characters,
// accents written as combining marks, letters outside the basic plane, and blanks at the ends.
const struct {
    const char *name;
    // For the marked and the astral texts the piece divides the count evenly: 12 units times 250
    // and 5 units times 600 are both 3000. So those texts end on a whole piece and never part a
    // letter from its mark or split a surrogate pair.
    QString text;
} kTexts[] = {
    {"short", QStringLiteral("Mr. and Mrs. John Smith")},
    {"words", Repeat(kWords, 100000)},
    {"unbroken", Repeat(QStringLiteral("Lakeviewavenuenorth"), 100000)},
    {"combining marks", Repeat(QString::fromUtf8("Zoe\u0308 Rene\u0301e "), 3000)},
    {"outside the basic plane", Repeat(QString::fromUtf8("\U0001D4D0\U0001D4D1 "), 3000)},
    {"blanks at the ends", QStringLiteral("   ") + Repeat(kWords, 500) + QStringLiteral("   ")},
};

} // namespace

// Every text is tried at every width, and at width 0 any non-empty text must be cut.
TEST(LongText, MeasuresAndCutsAsTheWholeTextWouldBe)
{
    const QFont font(QStringLiteral("Liberation Sans"), 10);
    const QFontMetrics fm(font);
    const QFontMetricsF fmf(font);
    for (const auto &t : kTexts) {
        for (const int width : {0, 40, 180, 600}) {
            SCOPED_TRACE(testing::Message() << t.name << " in " << width);
            const int whole = fm.horizontalAdvance(t.text);
            // AdvanceUpTo need only be exact when the whole text fits; past the width the test
            // accepts any value above it, so the helper is free to stop measuring early.
            const int advance = ui::AdvanceUpTo(fm, t.text, width);
            if (whole <= width)
                EXPECT_EQ(advance, whole);
            else
                EXPECT_GT(advance, width);
            // The floating-point form is held only to the same fits-or-not answer as QFontMetricsF
            // gives for the whole text.
            const qreal advanceF = ui::AdvanceUpTo(fmf, t.text, qreal(width));
            EXPECT_EQ(advanceF > width, fmf.horizontalAdvance(t.text) > width);

            // Eliding must match Qt's own result character for character, at the right and in the
            // middle, with both metrics classes.
            EXPECT_EQ(ui::ElidedRight(fm, t.text, width), fm.elidedText(t.text, Qt::ElideRight, width));
            EXPECT_EQ(ui::ElidedRight(fmf, t.text, qreal(width)), fmf.elidedText(t.text, Qt::ElideRight, width));
            EXPECT_EQ(ui::ElidedMiddle(fm, t.text, width), fm.elidedText(t.text, Qt::ElideMiddle, width));

            // What a box as wide shows of the start is what it shows of the whole text.
            const QString start = ui::StartWiderThan(fm, t.text, width);
            // The start is a prefix of the text of at most 2 * width + 16 characters, e.g. 96 at
            // width 40 and 16 at width 0, and eliding it gives what eliding the whole text gives.
            EXPECT_TRUE(t.text.startsWith(start));
            EXPECT_LE(start.size(), 2 * width + 16);
            EXPECT_EQ(fm.elidedText(start, Qt::ElideRight, width), fm.elidedText(t.text, Qt::ElideRight, width));
        }
    }
}

TEST(LongText, ATipKeepsToTheScreenLineByLine)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // Measured in the tooltip font, since that is the font the tip is shown in and so the one its
    // width must fit in.
    const QFontMetrics fm(QToolTip::font());
    const QRect room = screen->availableGeometry();

    // Short texts, and texts with line breaks of their own, come back unchanged.
    EXPECT_EQ(ui::TipText(QStringLiteral("Brown, Bob & Sue"), screen), QStringLiteral("Brown, Bob & Sue"));
    EXPECT_EQ(ui::TipText(QStringLiteral("Line one\nLine two"), screen), QStringLiteral("Line one\nLine two"));

    // A single line of 100,000 characters keeps its start, ends in U+2026 and is no wider than the
    // available screen width.
    const QString oneLine = ui::TipText(Repeat(kWords, 100000), screen);
    EXPECT_TRUE(oneLine.startsWith(QStringLiteral("1200 Lakeview Avenue North 1200")));
    EXPECT_TRUE(oneLine.endsWith(QChar(0x2026)));
    EXPECT_LE(fm.horizontalAdvance(oneLine), room.width());

    // 5000 short lines are far more than a screen holds; the lines kept must fit the available
    // height at the font's line spacing, more than three must remain, and the first is kept.
    QStringList many;
    for (int i = 0; i < 5000; ++i)
        many << QStringLiteral("Guest %1").arg(i);
    const QStringList shown = ui::TipText(many.join(QLatin1Char('\n')), screen).split(QLatin1Char('\n'));
    EXPECT_GT(shown.size(), 3);
    EXPECT_LE(shown.size() * fm.lineSpacing(), room.height());
    EXPECT_EQ(shown.front(), QStringLiteral("Guest 0"));
}

// WrapModeFor gives WrapAnywhere only for a run of more than 2000 characters without a break: 2000
// letters keep word wrapping and 2001 do not. A line break ends a run, so two runs of 1500 either
// side of a newline keep word wrapping.
TEST(LongText, ARunOfThousandsOfLettersWrapsAnywhereAndALayoutOfItsOwnGetsPlacesToBreak)
{
    const struct {
        const char *name;
        QString text;
        QTextOption::WrapMode mode;
    } cases[] = {
        {"empty", QString(), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"words of any number", Repeat(kWords, 100000), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a run of 2,000", QString(2000, QLatin1Char('M')), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a run of 2,001", QString(2001, QLatin1Char('M')), QTextOption::WrapAnywhere},
        {"a long run after words", Repeat(kWords, 500) + QString(5000, QLatin1Char('M')), QTextOption::WrapAnywhere},
        {"lines of long runs", QString(1500, QLatin1Char('M')) + QStringLiteral("\n") + QString(1500, QLatin1Char('M')),
         QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::WrapModeFor(c.text), c.mode);
        const QString breakable = ui::BreakableRuns(c.text);
        // BreakableRuns may only add kRunBreak characters: with them removed, the text comes back
        // exactly.
        EXPECT_EQ(QString(breakable).remove(ui::kRunBreak), c.text);
        if (c.mode == QTextOption::WrapAnywhere) {
            // Where a long run exists at least one break is added, and splitting at whitespace or
            // U+200B leaves no piece longer than 1000; texts that keep word wrapping come back
            // untouched.
            EXPECT_GT(breakable.count(ui::kRunBreak), 0);
            for (const QString &run : breakable.split(QRegularExpression(QStringLiteral("[\\s\\x{200B}]"))))
                EXPECT_LE(run.size(), 1000);
        } else {
            EXPECT_EQ(breakable, c.text);
        }
    }
}

namespace
{

// The part on the envelope as measured letter by letter, each letter's start and end the width
// of the text before it and with it: the slow way it was found before, for texts short enough.
std::pair<int, int> ByEveryPrefix(const print::Font &font, const QString &text, double lo, double hi)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    // from stays -1 until some grapheme lies between the edges, and to ends up as the end of the
    // last one found. A grapheme counts when the width before it is at least lo and the width
    // through it is at most hi, so a letter crossed by either edge is left out.
    int from = -1, to = 0, start = 0;
    double before = 0;
    // end is the next grapheme boundary as a UTF-16 index; toNextBoundary gives -1 after the last
    // one, which ends the loop, and an empty text ends it at once. Measuring text.left(end) for
    // every letter grows with the square of the length, so this is used only on short texts.
    for (int end = int(graphemes.toNextBoundary()); end > 0; start = end, end = int(graphemes.toNextBoundary())) {
        const double after = print::textWidthInches(font, text.left(end));
        if (before >= lo && after <= hi) {
            if (from < 0)
                from = start;
            to = end;
        }
        before = after;
    }
    // With nothing between the edges the answer is {0, 0}. For example, with edges at -2 and -1
    // inches no width through a letter is at most -1.
    return from < 0 ? std::pair{0, 0} : std::pair{from, to};
}

} // namespace

// graphemesWithin must agree with the slow measure for edges inside, before and past the line, for
// equal edges, and for combining marks, surrogate pairs and leading blanks. Since the ranges end
// on grapheme boundaries, a mark or the second half of a pair stays with its letter.
TEST(GraphemesWithin, FindsThePartOfALineBetweenTwoEdgesAsEveryLetterMeasuredWould)
{
    const print::Font times{QStringLiteral("Times New Roman"), 14, false, false};
    const QString line = QStringLiteral("1234 North Lakeshore Boulevard West, Apartment 5");
    // The whole line's width in inches; the cases place their edges as fractions of it.
    const double width = print::textWidthInches(times, line);
    const struct {
        const char *name;
        QString text;
        double lo, hi;
    } cases[] = {
        {"all of it", line, 0, width + 0.01},
        {"from its start to an edge", line, 0, width / 2},
        {"both ends past the edges", line, width / 4, width * 3 / 4},
        {"from an edge to its end", line, width / 3, width + 1},
        {"nothing between the edges", line, width / 2, width / 2},
        {"the edges before the line", line, -2, -1},
        {"the edges past the line", line, width + 1, width + 2},
        {"combining marks", QString::fromUtf8("Zoe\u0308 Rene\u0301e Lefe\u0300vre de l'E\u0301glise"), 0.3, 1.5},
        {"outside the basic plane", QString::fromUtf8("Mr. \U0001D4D0\U0001D4D1\U0001D4D2 Smith and family"), 0.2, 1.2},
        {"blanks before", QStringLiteral("      Mr. and Mrs. Smith"), 0.1, 1.1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(print::graphemesWithin(times, c.text, c.lo, c.hi), ByEveryPrefix(times, c.text, c.lo, c.hi));
    }
}

TEST(GraphemesWithin, ALineOfAHundredThousandLettersHasThePartOfItsStart)
{
    // Fed in the middle of the sheet, the envelope's edges stand where the start of a long line
    // runs past them: the part on it is that of the line's first hundred letters.
    const print::Font arial{QStringLiteral("Arial"), 12, false, false};
    for (const QString &piece : {kWords, QStringLiteral("Lakeviewavenuenorth")}) {
        // Both edge pairs end by 3.5 inches, which the test takes the first 200 characters of
        // either piece to pass at Arial 12, so the slow measure of that start is the expected
        // answer for the whole line.
        const QString longLine = Repeat(piece, 100000), start = longLine.left(200);
        SCOPED_TRACE(piece.toStdString());
        for (const auto &[lo, hi] : {std::pair{0.0, 3.5}, std::pair{0.7, 2.9}}) {
            const auto part = print::graphemesWithin(arial, longLine, lo, hi);
            EXPECT_EQ(part, ByEveryPrefix(arial, start, lo, hi));
            // A non-empty part shows that the edges were reached, not merely that both ways found
            // nothing.
            EXPECT_GT(part.second, part.first);
        }
        // Centred on the envelope, the line's middle is on it: its part begins where the
        // letters before it fill the distance.
        const double half = print::textWidthInches(arial, longLine) / 2;
        const auto [from, to] = print::graphemesWithin(arial, longLine, half - 1.5, half + 1.5);
        // from is the first boundary at or past the left edge: the text before it reaches half -
        // 1.5 inches, and one letter less falls short. to is likewise the last boundary within the
        // right edge. Each piece is ASCII, so one code unit is one letter.
        EXPECT_GE(print::textWidthInches(arial, longLine.left(from)), half - 1.5);
        EXPECT_LT(print::textWidthInches(arial, longLine.left(from - 1)), half - 1.5);
        EXPECT_LE(print::textWidthInches(arial, longLine.left(to)), half + 1.5);
        EXPECT_GT(print::textWidthInches(arial, longLine.left(to + 1)), half + 1.5);
    }
}

TEST(GraphemesWithin, LongLinesAskedAboutInTurnAnswerForTheirOwnFaceAndText)
{
    // The envelope's fonts and lines, of equal length, asked about in turn as a preview does.
    const print::Font faces[] = {{QStringLiteral("Arial"), 12, false, false},
                                 {QStringLiteral("Arial"), 12, true, false},
                                 {QStringLiteral("DejaVu Serif"), 10, false, true}};
    const QString lines[] = {Repeat(kWords, 5000), Repeat(QStringLiteral("Lakeviewavenuenorth"), 5000),
                             Repeat(QStringLiteral("W"), 5000)};
    // Three rounds over every face and line, so an answer kept from one face or text and given for
    // another would show up in a later round.
    for (int round = 0; round < 3; ++round)
        for (const print::Font &face : faces)
            for (const QString &line : lines) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(round).arg(face.name).arg(line.left(8)).toStdString());
                const QFontMetricsF fm(print::toQFont(face, 1200));
                // The width in inches must equal Qt's advance for the face made at 1200, divided
                // by 1200; for example, 2400 is 2 inches.
                EXPECT_DOUBLE_EQ(print::textWidthInches(face, line), fm.horizontalAdvance(line) / 1200);
                EXPECT_EQ(print::graphemesWithin(face, line, 0.5, 2.0), ByEveryPrefix(face, line.left(200), 0.5, 2.0));
            }
}

// A line of 100,000 letters drawn by the image back end must match, pixel for pixel,
// drawPlacedText drawing it whole on a white image of the same size and resolution.
TEST(ImageBackend, ALineOfAHundredThousandLettersLooksAsIfDrawnWhole)
{
    constexpr double dpi = 72;
    const print::Font arial{QStringLiteral("Arial"), 12, false, false};
    const QString words = Repeat(kWords, 100000);
    const struct {
        const char *name;
        QString text;
        double x;
    } cases[] = {
        {"words", words, 1.0},
        {"unbroken", Repeat(QStringLiteral("Lakeviewavenuenorth"), 100000), 1.0},
        {"begun left of the sheet", words, -3.0},
        {"begun past its right edge", words, 9.0},
        {"right to left after a start left to right", QStringLiteral("12 ") + Repeat(QString::fromUtf8("שדרות הרצל "), 100000), 1.0},
        {"short", QStringLiteral("1200 Lakeview Avenue North"), 1.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        print::ImageBackend backend(dpi);
        backend.beginJob(print::Portrait);
        backend.drawText(c.text, arial, 0x000080, c.x, 2.0);
        ASSERT_EQ(backend.images().size(), 1u);
        const QImage &drawn = backend.images()[0];

        const print::DeviceCaps caps = backend.capabilities(print::Portrait);
        // The device's physical offsets are in pixels and become inches when divided by pixels per
        // inch, so 75 at 300 per inch is 0.25 inch. A zero resolution gives no offset rather than
        // a division by zero.
        const double ox = caps.logPixelsX > 0 ? double(caps.physicalOffsetX) / caps.logPixelsX : 0;
        const double oy = caps.logPixelsY > 0 ? double(caps.physicalOffsetY) / caps.logPixelsY : 0;
        // Size, format and dots per metre are copied so that the comparison of the two images
        // concerns their pixels alone.
        QImage whole(drawn.size(), drawn.format());
        whole.setDotsPerMeterX(drawn.dotsPerMeterX());
        whole.setDotsPerMeterY(drawn.dotsPerMeterY());
        whole.fill(Qt::white);
        {
            QPainter painter(&whole);
            painter.setRenderHint(QPainter::TextAntialiasing);
            print::drawPlacedText(painter, dpi, c.text, arial, 0x000080, c.x + ox, 2.0 + oy);
        }
        EXPECT_TRUE(drawn == whole);
        QImage blank(drawn.size(), drawn.format());
        blank.fill(Qt::white);
        // Only the line begun past 8.5 inches leaves the portrait sheet blank; the one begun at -3
        // inches is long enough to run onto it.
        EXPECT_EQ(whole == blank, c.x > 8.5) << "ink on the sheet where the line stands on it";
        ASSERT_EQ(backend.texts().size(), 1u);
        // However much of it is drawn, the recorded text is the whole line.
        EXPECT_EQ(backend.texts()[0].text, c.text) << "the recording keeps the whole line";
    }
}
