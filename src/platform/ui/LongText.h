#pragma once

// Texts of any length (a user's street, name or note may hold a hundred thousand characters)
// measured, cut and wrapped at the cost of what a box shows of them, not of their length.
#include <QString>
#include <QTextOption>

class QFontMetrics;
class QFontMetricsF;
class QPlainTextEdit;
class QScreen;
class QTextEdit;

namespace ui
{

// A text's advance in the metrics where it is at most `limit`; past that, some advance past
// `limit`. Only the text's start up to the limit is laid out, so a long text costs no more
// than one that just fills the room.
int AdvanceUpTo(const QFontMetrics &fm, const QString &text, int limit);
qreal AdvanceUpTo(const QFontMetricsF &fm, const QString &text, qreal limit);

// A start of the text that is wider than `width` in the metrics where the text is (else the
// text itself): all a box `width` wide can show of it, cut at its end, and no more to lay out.
QString StartWiderThan(const QFontMetrics &fm, const QString &text, int width);
QString StartWiderThan(const QFontMetricsF &fm, const QString &text, qreal width);

// The text cut with "…" at its end to `width`, as the metrics' elidedText cuts it (the text
// itself when it fits), laying out only the start that shows.
QString ElidedRight(const QFontMetrics &fm, const QString &text, int width);
QString ElidedRight(const QFontMetricsF &fm, const QString &text, qreal width);

// The text cut with "…" in its middle to `width` (its start and its end kept), as the metrics'
// elidedText cuts it, laying out only the start and the end that show.
QString ElidedMiddle(const QFontMetrics &fm, const QString &text, int width);

// A text as a tip on the screen shows it: each line cut with "…" at the screen's width, and no
// more lines than the screen is tall.
QString TipText(const QString &text, const QScreen *screen);

// How a text wraps: between words, and inside a word longer than a line. A text holding a run
// of thousands of characters without a blank wraps anywhere instead, as such a run does
// anyway: the toolkit looks for a blank to the run's end at every line of it, which costs as
// the square of the run's length.
QTextOption::WrapMode WrapModeFor(const QString &text);

// The text with a zero-width space every thousand characters of a run without a blank, for a
// layout of its own that wraps it between words and inside a word longer than a line: so
// laid out, a long run costs as its length (the toolkit looks for a break to the next one at
// every line), and its lines break where they would, but for one in every thousand
// characters that ends at such a space. Drop the spaces from the lines taken out of it.
QString BreakableRuns(const QString &text);
inline constexpr QChar kRunBreak = QChar(0x200B);

// A box that wraps as WrapModeFor says for whatever it holds, a text typed or pasted too.
void WrapLongRuns(QTextEdit *box);
void WrapLongRuns(QPlainTextEdit *box);
// Puts a text into a box, wrapped as WrapModeFor says from its first layout on.
void SetWrappedText(QTextEdit *box, const QString &text);
void SetWrappedText(QPlainTextEdit *box, const QString &text);

} // namespace ui
