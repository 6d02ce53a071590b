/*
 * Converts between designed twips and device-independent pixels at 15 twips to the pixel, rounding
 * to the nearest, and maps designed font names to faces used here.
 */
#include "platform/ui/Twips.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <cmath>

namespace ui
{

int twips(int twipsValue)
{
    // Rounds half away from zero: 100 twips is 6.67 pixels, giving 7, and 7 pixels back is 105
    // twips, so a round trip can move a value.
    return static_cast<int>(std::lround(twipsValue / kTwipsPerPixel));
}

int pixelsToTwips(int pixels)
{
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

QSize twipsSize(int width, int height)
{
    return QSize(twips(width), twips(height));
}

QString fontFamilyFor(const QString &designedFamily)
{
    const QString f = designedFamily.trimmed();
    if (f.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0) {
        // With no application running the system font cannot be asked for, so a fixed sans face is
        // returned.
        if (qGuiApp)
            return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        return QStringLiteral("DejaVu Sans");
    }
    if (f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (f.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (f.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    // Any other name comes back trimmed but otherwise as given.
    return f;
}

QFont designFont(const QString &family, double pointSize, bool bold, bool italic, bool underline)
{
    QFont font(fontFamilyFor(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

} // namespace ui
