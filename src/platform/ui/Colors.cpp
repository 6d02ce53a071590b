#include "platform/ui/Colors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace ui
{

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
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

std::optional<QColor> colorFromText(const QString &text)
{
    const auto n = colorNumberFromText(text);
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
void applyToList(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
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
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Button, color);
    widget->setPalette(p);
    const bool transparentLabel = qobject_cast<QLabel *>(widget) && widget->property("transparent").toBool();
    widget->setAutoFillBackground(!transparentLabel);
    applyToList(widget, QPalette::Base, color);
}

void setForeColor(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    QPalette p = widget->palette();
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    widget->setPalette(p);
    applyToList(widget, QPalette::Text, color);
}

QColor backColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::Base);
}

QColor foreColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::Text);
}

void setTag(QWidget *widget, const QString &tag)
{
    widget->setProperty("tag", tag);
}

QString tag(const QWidget *widget)
{
    return widget->property("tag").toString();
}

} // namespace ui
