/*
 * Converts colour numbers (red in the low byte, blue in the third) to and from QColor and text. It
 * sets a widget's back and fore colours through its palette, and each time either is set it
 * derives the disabled colours from the enabled ones again. A combo box also gets the colour on
 * its popup list's view. Tags are kept in a dynamic property.
 */
#include "platform/ui/Colors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ui
{

// Accepts decimal text, or hexadecimal after "&H" with an optional trailing "&" and at most 8
// digits; "&HFF&" gives 255, while "-1" or a value above 0xFFFFFFFF gives nothing.
std::optional<quint32> colorNumberFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    qlonglong n = 0;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        QString digits = t.mid(2);
        if (digits.endsWith(QLatin1Char('&')))
            digits.chop(1);
        if (digits.isEmpty() || digits.size() > 8)
            return std::nullopt;
        n = static_cast<qlonglong>(digits.toULongLong(&ok, 16));
    } else {
        n = t.toLongLong(&ok, 10);
    }
    if (!ok || n < 0 || n > 0xFFFFFFFFll)
        return std::nullopt;
    return static_cast<quint32>(n);
}

QColor colorFromNumber(quint32 number)
{
    // Red is the low byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

std::optional<QColor> colorFromText(const QString &text)
{
    const auto n = colorNumberFromText(text);
    // A number with any bit set above the low 24, such as 0x80000005, gives no colour here.
    if (!n || *n > 0xFFFFFF)
        return std::nullopt;
    return colorFromNumber(*n);
}

quint32 colorToNumber(const QColor &color)
{
    return static_cast<quint32>(color.red()) | (static_cast<quint32>(color.green()) << 8) |
           (static_cast<quint32>(color.blue()) << 16);
}

namespace
{
double luminance(const QColor &c)
{
    // Relative luminance of sRGB channels as in the WCAG formula; contrast below then ranges from
    // 1 for equal colours to 21 for black on white.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A disabled control's look, from its enabled colours: the ground lighter (a white one a
// light grey), the text grey and nearer the ground, yet still readable on it.
void setDisabledLook(QPalette &p)
{
    const QColor back = p.color(QPalette::Active, QPalette::Base);
    // A ground with lightness above 0.92 becomes a fixed light grey; any other is taken halfway to
    // white.
    const QColor ground = back.lightnessF() > 0.92 ? QColor(0xEE, 0xEE, 0xEE) : mix(back, Qt::white, 0.5);
    const QColor fore = p.color(QPalette::Active, QPalette::Text);
    const int grey = qGray(fore.rgb());
    QColor text = QColor(grey, grey, grey);
    // Starts with the grey text mixed 55% toward the ground and steps back 5% at a time until it
    // reaches a contrast of 3.5 to 1; if no step does, the last mix tried is kept.
    for (double t = 0.55; t > 0.0; t -= 0.05) {
        text = mix(QColor(grey, grey, grey), ground, t);
        if (contrast(text, ground) >= 3.5)
            break;
    }
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        p.setColor(QPalette::Disabled, role, ground);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, text);
}

void setEnabledColor(QPalette &p, QPalette::ColorRole role, const QColor &color)
{
    // Disabled is left alone, so the colours setDisabledLook wrote stay in place.
    p.setColor(QPalette::Active, role, color);
    p.setColor(QPalette::Inactive, role, color);
}

void applyToList(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // The popup list has its own palette, so the colour is set there as well for the open
        // list's rows to show it.
        if (combo->view()) {
            QPalette p = combo->view()->palette();
            p.setColor(role, color);
            combo->view()->setPalette(p);
        }
    }
}
} // namespace

void setBackColor(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    QPalette p = widget->palette();
    setEnabledColor(p, QPalette::Base, color);
    setEnabledColor(p, QPalette::Window, color);
    setEnabledColor(p, QPalette::Button, color);
    setDisabledLook(p);
    widget->setPalette(p);
    // A label whose "transparent" property is true keeps an unfilled background; every other
    // widget fills its background.
    const bool transparentLabel = qobject_cast<QLabel *>(widget) && widget->property("transparent").toBool();
    widget->setAutoFillBackground(!transparentLabel);
    applyToList(widget, QPalette::Base, color);
}

void setForeColor(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    QPalette p = widget->palette();
    setEnabledColor(p, QPalette::Text, color);
    setEnabledColor(p, QPalette::WindowText, color);
    setEnabledColor(p, QPalette::ButtonText, color);
    setDisabledLook(p);
    widget->setPalette(p);
    applyToList(widget, QPalette::Text, color);
}

QColor backColor(const QWidget *widget)
{
    // Reads the Active Base, the role setBackColor sets; a widget never given a colour returns its
    // palette's default.
    return widget->palette().color(QPalette::Active, QPalette::Base);
}

QColor foreColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::Active, QPalette::Text);
}

void setTag(QWidget *widget, const QString &tag)
{
    // A dynamic property, so any widget can carry a tag; tag() gives an empty text for a widget
    // never tagged.
    widget->setProperty("tag", tag);
}

QString tag(const QWidget *widget)
{
    return widget->property("tag").toString();
}

} // namespace ui
