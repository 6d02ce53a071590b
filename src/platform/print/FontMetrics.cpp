#include "platform/print/FontMetrics.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <array>
#include <memory>
#include <optional>

namespace print
{

namespace
{

// Metrics are taken at this resolution and scaled: fine enough that rounding the pixel size
// moves nothing by a visible amount.
constexpr double kMetricsDpi = 1200.0;

struct CachedMetrics {
    Font font;
    std::optional<QFontMetricsF> metrics;
    // Advances of the Latin-1 characters one by one, in device pixels; negative until asked.
    std::array<double, 256> advances;
};

// An envelope's few fonts (the printer's own, the return address's, the address's) taken in
// turn, each line measured and placed, keep their metrics.
CachedMetrics &cachedFor(const Font &font)
{
    static std::array<CachedMetrics, 4> cache;
    static std::size_t next = 0;
    for (CachedMetrics &c : cache)
        if (c.metrics && c.font == font)
            return c;
    CachedMetrics &c = cache[next];
    next = (next + 1) % cache.size();
    c.font = font;
    c.metrics.emplace(toQFont(font, kMetricsDpi));
    c.advances.fill(-1);
    return c;
}

const QFontMetricsF &metricsFor(const Font &font)
{
    return *cachedFor(font).metrics;
}

// A line long enough that laying it out shows (thousands of letters) is measured and placed
// by the preview, the edge measuring and the drawing of one envelope in turn: its width and its
// layout are kept for the next of them.
constexpr qsizetype kLongLine = 1000;

struct LongWidth {
    Font font;
    QString text;
    double pixels = 0;
};

struct LongLayout {
    Font font;
    QString text;
    std::unique_ptr<QTextLayout> layout;
};

template <typename Entry, std::size_t N>
Entry *find(std::array<Entry, N> &cache, const Font &font, const QString &text)
{
    for (Entry &e : cache)
        if (e.text.size() == text.size() && !e.text.isNull() && e.font == font && e.text == text)
            return &e;
    return nullptr;
}

template <typename Entry, std::size_t N>
Entry &replace(std::array<Entry, N> &cache, std::size_t &next)
{
    Entry &e = cache[next];
    next = (next + 1) % N;
    return e;
}

// One line laid out from 0 without wrapping, glyphs kept for the positions asked of it.
std::unique_ptr<QTextLayout> layOut(const Font &font, const QString &text)
{
    auto layout = std::make_unique<QTextLayout>(text, toQFont(font, kMetricsDpi));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

} // namespace

QFont toQFont(const Font &font, double dpi)
{
    QFont f(font.name);
    f.setPixelSize(std::max(1, qRound(font.size * dpi / 72.0)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setKerning(false);
    return f;
}

double lineHeightInches(const Font &font)
{
    return metricsFor(font).height() / kMetricsDpi;
}

double textWidthInches(const Font &font, const QString &text)
{
    if (text.size() < kLongLine)
        return metricsFor(font).horizontalAdvance(text) / kMetricsDpi;
    static std::array<LongWidth, 4> cache;
    static std::size_t next = 0;
    if (const LongWidth *e = find(cache, font, text))
        return e->pixels / kMetricsDpi;
    LongWidth &e = replace(cache, next);
    e = {font, text, metricsFor(font).horizontalAdvance(text)};
    return e.pixels / kMetricsDpi;
}

std::optional<double> characterWidthsInches(const Font &font, const QString &text)
{
    CachedMetrics &c = cachedFor(font);
    double sum = 0;
    for (const QChar ch : text) {
        if (ch.unicode() > 0xFF)
            return std::nullopt;
        double &a = c.advances[ch.unicode()];
        if (a < 0)
            a = c.metrics->horizontalAdvance(ch);
        sum += a;
    }
    return sum / kMetricsDpi;
}

std::pair<int, int> graphemesWithin(const Font &font, const QString &text, double lo, double hi)
{
    if (text.isEmpty() || hi < lo)
        return {0, 0};
    std::unique_ptr<QTextLayout> own;
    const QTextLayout *layout = nullptr;
    if (text.size() < kLongLine) {
        own = layOut(font, text);
        layout = own.get();
    } else {
        static std::array<LongLayout, 2> cache;
        static std::size_t next = 0;
        LongLayout *e = find(cache, font, text);
        if (!e) {
            e = &replace(cache, next);
            *e = {font, text, layOut(font, text)};
        }
        layout = e->layout.get();
    }
    if (layout->lineCount() < 1)
        return {0, 0};
    const QTextLine line = layout->lineAt(0);
    if (!line.isValid())
        return {0, 0};
    const int n = int(text.size());
    const auto x = [&](int pos) { return line.cursorToX(pos) / kMetricsDpi; };
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const auto boundaryAt = [&](int pos) {
        graphemes.setPosition(pos);
        if (!graphemes.isAtBoundary())
            graphemes.toPreviousBoundary();
        return int(graphemes.position());
    };
    const auto step = [&](int pos, bool forward) {
        graphemes.setPosition(pos);
        return int(forward ? graphemes.toNextBoundary() : graphemes.toPreviousBoundary());
    };
    // The layout finds the place of lo and hi at once; a few steps then settle on whole
    // graphemes. In a left-to-right line x grows with the position, so one or two steps do; a
    // line of another direction is only looked at near those places.
    constexpr int kSteps = 16;
    int from = boundaryAt(line.xToCursor(lo * kMetricsDpi));
    for (int i = 0; i < kSteps && from >= 0 && from < n && x(from) < lo; ++i)
        from = step(from, true);
    for (int i = 0, p = 0; i < kSteps && from > 0 && (p = step(from, false)) >= 0 && x(p) >= lo; ++i)
        from = p;
    int to = boundaryAt(line.xToCursor(hi * kMetricsDpi));
    for (int i = 0; i < kSteps && to > 0 && x(to) > hi; ++i)
        to = step(to, false);
    for (int i = 0, p = 0; i < kSteps && to >= 0 && to < n && (p = step(to, true)) > 0 && x(p) <= hi; ++i)
        to = p;
    if (from < 0 || to < 0 || to <= from || x(from) < lo || x(to) > hi)
        return {0, 0};
    return {from, to};
}

double ascentInches(const Font &font)
{
    return metricsFor(font).ascent() / kMetricsDpi;
}

} // namespace print
