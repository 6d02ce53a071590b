#include "platform/print/FontMetrics.h"

#include <QFontMetricsF>
#include <array>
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
    return metricsFor(font).horizontalAdvance(text) / kMetricsDpi;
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

double ascentInches(const Font &font)
{
    return metricsFor(font).ascent() / kMetricsDpi;
}

} // namespace print
