#include "guests/FieldLabel.h"

#include <QFontMetrics>

#include <algorithm>

namespace
{
constexpr double kSmallestPoints = 6.0;
constexpr double kStepPoints = 0.25;

QFont boldOf(QFont f)
{
    f.setBold(true);
    return f;
}

// What the caption takes as drawn in its box, which can be a pixel more than its advance.
int widthOf(const QFont &f, const QString &text)
{
    const QFontMetrics fm(f);
    const QRect drawn = fm.boundingRect(QRect(0, 0, 1 << 16, 1 << 10), Qt::AlignLeft | Qt::TextSingleLine, text);
    return std::max(fm.horizontalAdvance(text), drawn.width());
}
} // namespace

FieldLabel::FieldLabel(const QString &caption, QWidget *parent)
    : QLabel(caption, parent), m_points(font().pointSizeF())
{
}

void FieldLabel::growLeftInto(int room)
{
    const int missing = widthOf(boldOf(font()), text()) - contentsRect().width();
    const int grow = std::clamp(missing, 0, std::max(room, 0));
    if (grow > 0)
        setGeometry(geometry().adjusted(-grow, 0, 0, 0));
}

void FieldLabel::setBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    // Every change starts again from the designed face, so a stepped bold never lingers.
    if (m_points > 0)
        f.setPointSizeF(m_points);
    const int room = contentsRect().width();
    while (bold && m_points > 0 && f.pointSizeF() - kStepPoints >= kSmallestPoints &&
           widthOf(f, text()) > room)
        f.setPointSizeF(f.pointSizeF() - kStepPoints);
    setFont(f);
}
