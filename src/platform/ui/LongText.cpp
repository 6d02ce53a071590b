/*
 * Measures, elides and wraps texts while laying out only the part a given width can show. StartFor
 * turns a pixel limit into a length of text to take from the start. AdvanceUpTo, StartWiderThan
 * and the elide functions measure that start first, and measure the whole text only when the start
 * is no wider than the room. WrapModeFor and BreakableRuns scan runs of non-blank characters. The
 * box helpers apply WrapModeFor's mode before a text is set, and again after each change.
 */
#include "platform/ui/LongText.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>
#include <QTextEdit>
#include <QToolTip>

#include <algorithm>

namespace ui
{

namespace
{
// A start long enough that its advance passes `limit` when the text's does, as no letter of a
// face is narrower than half a pixel; never cut inside a surrogate pair.
qsizetype StartFor(const QString &text, double limit)
{
    // For a limit of 100 pixels n is 216: 200 characters of at least half a pixel each already
    // reach 100, and the 16 more pass it; a negative limit gives 16.
    qsizetype n = qsizetype(std::max(0.0, limit)) * 2 + 16;
    if (n >= text.size())
        return text.size();
    // A start that would end on the high half of a pair ends before that pair instead.
    if (text[n - 1].isHighSurrogate())
        --n;
    return n;
}

template <class Metrics, class Width> Width AdvanceOf(const Metrics &fm, const QString &text, Width limit)
{
    const qsizetype start = StartFor(text, double(limit));
    if (start < text.size()) {
        const Width w = fm.horizontalAdvance(text.left(start));
        // Otherwise the start fits, and only the whole text's advance can tell.
        if (w > limit)
            return w;
    }
    return fm.horizontalAdvance(text);
}

template <class Metrics, class Width> QString StartOf(const Metrics &fm, const QString &text, Width width)
{
    const qsizetype start = StartFor(text, double(width));
    if (start < text.size()) {
        QString head = text.left(start);
        if (fm.horizontalAdvance(head) > width)
            return head;
    }
    return text;
}

template <class Metrics, class Width> QString ElidedOf(const Metrics &fm, const QString &text, Width width)
{
    const qsizetype start = StartFor(text, double(width));
    if (start < text.size()) {
        const QString head = text.left(start);
        // A start wider than the room is cut where the whole text would be.
        if (fm.horizontalAdvance(head) > width)
            return fm.elidedText(head, Qt::ElideRight, width);
    }
    return fm.elidedText(text, Qt::ElideRight, width);
}

// Longer runs than this without a blank make a box wrap anywhere.
constexpr qsizetype kLongRun = 2000;

template <class Box> void Rewrap(Box *box, const QString &text)
{
    const QTextOption::WrapMode mode = WrapModeFor(text);
    if (box->wordWrapMode() != mode)
        box->setWordWrapMode(mode);
}
} // namespace

int AdvanceUpTo(const QFontMetrics &fm, const QString &text, int limit)
{
    return AdvanceOf(fm, text, limit);
}

qreal AdvanceUpTo(const QFontMetricsF &fm, const QString &text, qreal limit)
{
    return AdvanceOf(fm, text, limit);
}

QString StartWiderThan(const QFontMetrics &fm, const QString &text, int width)
{
    return StartOf(fm, text, width);
}

QString StartWiderThan(const QFontMetricsF &fm, const QString &text, qreal width)
{
    return StartOf(fm, text, width);
}

QString ElidedRight(const QFontMetrics &fm, const QString &text, int width)
{
    return ElidedOf(fm, text, width);
}

QString ElidedRight(const QFontMetricsF &fm, const QString &text, qreal width)
{
    return ElidedOf(fm, text, width);
}

QString ElidedMiddle(const QFontMetrics &fm, const QString &text, int width)
{
    qsizetype part = StartFor(text, width / 2.0);
    // Only a text longer than both parts together is shortened: a width of 200 gives parts of 216
    // characters, so a text of 432 or fewer is elided whole.
    if (2 * part < text.size()) {
        qsizetype from = text.size() - part;
        // The tail starts after a low surrogate, not inside its pair.
        if (text[from].isLowSurrogate())
            ++from;
        const QString head = text.left(part), tail = text.mid(from);
        // Both wider than half the room: the cut falls between them, as in the whole text.
        if (fm.horizontalAdvance(head) > width / 2 && fm.horizontalAdvance(tail) > width / 2)
            return fm.elidedText(head + tail, Qt::ElideMiddle, width);
    }
    return fm.elidedText(text, Qt::ElideMiddle, width);
}

QString TipText(const QString &text, const QScreen *screen)
{
    const QFontMetrics fm(QToolTip::font());
    // The tip's frame and margins aside.
    const QSize room = screen ? screen->availableGeometry().size() - QSize(16, 16) : QSize(1024, 768);
    // At least one line is kept, even when the room is lower than one line.
    const qsizetype most = std::max(1, room.height() / std::max(1, fm.lineSpacing()));
    QStringList lines;
    // Stopping at `from <= size` makes an empty text one empty line, and a text ending in a
    // newline end in an empty line; lines past `most` are dropped without any mark.
    for (qsizetype from = 0; from <= text.size() && lines.size() < most;) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = text.size();
        lines << ElidedRight(fm, text.mid(from, end - from), room.width());
        from = end + 1;
    }
    return lines.join(QLatin1Char('\n'));
}

QTextOption::WrapMode WrapModeFor(const QString &text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        // A blank ends the run: 2001 characters without one give WrapAnywhere.
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongRun)
            return QTextOption::WrapAnywhere;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

QString BreakableRuns(const QString &text)
{
    constexpr qsizetype kEvery = 1000;
    // A text with no run over 2000 comes back as it is, even when it holds runs over 1000.
    if (WrapModeFor(text) != QTextOption::WrapAnywhere)
        return text;
    QString out;
    // Room for one break per thousand characters.
    out.reserve(text.size() + text.size() / kEvery + 1);
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        // The break goes before the 1001st character of a run, never between a pair's halves; that
        // character then counts as 1 of the next run.
        if (run > kEvery && !c.isLowSurrogate()) {
            out += kRunBreak;
            run = 1;
        }
        out += c;
    }
    return out;
}

void WrapLongRuns(QTextEdit *box)
{
    Rewrap(box, box->toPlainText());
    // The box is the connection's context, so the rewrapping ends with the box.
    QObject::connect(box, &QTextEdit::textChanged, box, [box] { Rewrap(box, box->toPlainText()); });
}

void WrapLongRuns(QPlainTextEdit *box)
{
    Rewrap(box, box->toPlainText());
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] { Rewrap(box, box->toPlainText()); });
}

void SetWrappedText(QTextEdit *box, const QString &text)
{
    // The mode is set first so that setPlainText lays the text out under it.
    Rewrap(box, text);
    box->setPlainText(text);
}

void SetWrappedText(QPlainTextEdit *box, const QString &text)
{
    Rewrap(box, text);
    box->setPlainText(text);
}

} // namespace ui
