#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace ui
{

// Colours are kept as the program stores them: a number with red in the low byte, written as
// decimal ("8606523") or as "&H" and hexadecimal digits ("&HE9D6CD"). They become QColor only
// where a widget takes them.
std::optional<quint32> colorNumberFromText(const QString &text);
std::optional<QColor> colorFromText(const QString &text);
QColor colorFromNumber(quint32 number);
quint32 colorToNumber(const QColor &color);

void setBackColor(QWidget *widget, const QColor &color);
void setForeColor(QWidget *widget, const QColor &color);
QColor backColor(const QWidget *widget);
QColor foreColor(const QWidget *widget);

// The free-text tag of a control ("fLight", "None", "NoBack" or empty).
void setTag(QWidget *widget, const QString &tag);
QString tag(const QWidget *widget);

} // namespace ui
