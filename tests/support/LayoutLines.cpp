#include "support/LayoutCheck.h"
#include "support/LayoutChecker.h"
#include "support/LayoutParts.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace layoutcheck
{

// The lines a background picture paints (a frame, a rule) in window coordinates: rows or
// columns of it where a run of a quarter of its length at least stands out from the
// picture a few pixels either side of it. A gradient, a text or a ring makes no such run.
std::vector<QRect> Checker::paintedLines(QLabel *picture) const
{
    // A walk looks at one picture many times: its lines are found once per picture and size.
    static QHash<QString, std::vector<QRect>> found;
    const QString key = QStringLiteral("%1 %2x%3")
                            .arg(picture->pixmap().cacheKey())
                            .arg(picture->width())
                            .arg(picture->height());
    auto it = found.constFind(key);
    if (it == found.constEnd())
        it = found.insert(key, linesOf(picture->grab().toImage().convertToFormat(QImage::Format_RGB32)));
    std::vector<QRect> lines;
    for (const QRect &r : *it)
        lines.push_back(toWindow(picture, r));
    return lines;
}

std::vector<QRect> Checker::linesOf(const QImage &img)
{
    const int w = img.width(), h = img.height();
    std::vector<QRect> lines;
    if (w < 20 || h < 20)
        return lines;
    const auto apart = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    constexpr int kStep = 3, kContrast = 60;
    // across: along a row (a horizontal line) or along a column.
    const auto scan = [&](bool across) {
        const int length = across ? w : h, lines_ = across ? h : w;
        const int least = std::max(40, length / 4);
        for (int k = kStep; k < lines_ - kStep; ++k) {
            int run = 0;
            for (int i = 0; i <= length; ++i) {
                bool on = false;
                if (i < length) {
                    const auto at = [&](int line) {
                        return across ? img.pixel(i, line) : img.pixel(line, i);
                    };
                    const QRgb p = at(k);
                    on = apart(p, at(k - kStep)) > kContrast && apart(p, at(k + kStep)) > kContrast;
                }
                if (on) {
                    ++run;
                    continue;
                }
                if (run >= least) {
                    lines.push_back(across ? QRect(i - run, k, run, 1) : QRect(k, i - run, 1, run));
                }
                run = 0;
            }
        }
    };
    scan(true);
    scan(false);
    return lines;
}

// A control drawn over a painted line stands on it: a frame is kept clear. The lines are
// those a background picture paints and the frames of framed labels (an address box).
void Checker::frameLines()
{
    const int windowArea = m_window->width() * m_window->height();
    const auto large = [windowArea](const QRect &r) { return r.width() * r.height() * 4 >= windowArea; };
    for (const Drawn &pictured : m_drawn) {
        auto *picture = qobject_cast<QFrame *>(pictured.widget);
        if (!picture || qobject_cast<QAbstractScrollArea *>(picture))
            continue;
        auto *label = qobject_cast<QLabel *>(picture);
        std::vector<QRect> lines;
        const bool background =
            label && pictured.role == Role::Background && !label->pixmap().isNull() && large(box(label));
        if (background) {
            // Its frame: the lines along its edges (inner lines are guides or rules).
            const QRect b = box(label);
            for (const QRect &line : paintedLines(label)) {
                const bool alongEdge = line.height() == 1
                                           ? std::min(line.top() - b.top(), b.bottom() - line.top()) <= 16
                                           : std::min(line.left() - b.left(), b.right() - line.left()) <= 16;
                if (alongEdge)
                    lines.push_back(line);
            }
        } else if (picture->frameShape() == QFrame::Box && picture->frameWidth() > 0) {
            // A framed box (an address box, a panel marked as the one being edited).
            const QRect b = box(picture);
            const int fw = picture->frameWidth();
            lines = {
                QRect(b.left(), b.top(), b.width(), fw), QRect(b.left(), b.bottom() - fw + 1, b.width(), fw),
                QRect(b.left(), b.top(), fw, b.height()), QRect(b.right() - fw + 1, b.top(), fw, b.height())};
        }
        if (lines.empty())
            continue;
        for (const Drawn &d : m_drawn) {
            // What is placed in a framed box stands on its lines too; a background's own
            // controls are not in it.
            const bool inside = !background && picture->isAncestorOf(d.widget);
            if (d.widget == picture || d.widget->isAncestorOf(picture) || large(box(d.widget)))
                continue;
            if (!inside && (d.order <= pictured.order || related(d.widget, picture)))
                continue;
            if (d.role == Role::Background && !d.fills)
                continue;
            // A text crossing a box's frame is a crossed text (found as such); here only
            // what covers the frame.
            if (!background && (d.role == Role::Text || d.role == Role::Outline) && !d.fills)
                continue;
            for (const QRect &line : lines) {
                const QRegion meet = d.region.intersected(line);
                if (meet.isEmpty())
                    continue;
                const QRect m = meet.boundingRect();
                add(Kind::OnFrameLine, d.widget, QString(),
                    QStringLiteral("on the %1 line %2 %3 of %4")
                            .arg(line.height() == 1 ? QStringLiteral("horizontal")
                                                    : QStringLiteral("vertical"))
                            .arg(line.height() == 1 ? QStringLiteral("at y") : QStringLiteral("at x"))
                            .arg(line.height() == 1 ? m.top() : m.left())
                            .arg(pathOf(picture, m_window)) +
                        (background ? QString() : QStringLiteral("'s frame")));
                break;
            }
        }
    }
}

} // namespace layoutcheck
