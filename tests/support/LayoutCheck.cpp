/*
 * Measures one window for what a user would see cut, crossed or unreadable, and turns each case
 * into a Finding. run() first numbers every widget in paint order. It then walks the shown widgets
 * of the window and hands each one to the measure for its type; those measures fill m_texts and
 * m_drawn. Once every widget has been seen, the cross checks compare all those texts and drawn
 * regions with each other. A grab of the window, taken once, then serves the contrast test.
 * Findings collect in m_found, which run() moves out, so Check() and CheckOpenList() each build a
 * fresh Checker.
 */
#include "support/LayoutCheck.h"
#include "support/LayoutChecker.h"
#include "support/LayoutParts.h"

#include "platform/ui/FocusGuard.h"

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

// An unnamed widget is told by its class name, so an unnamed label reads "QLabel".
QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The path runs from the top down because each name is prepended. For example, window > "box" >
// unnamed line edit gives "box/QLineEdit". The window itself is left out of the path unless w is
// the window, where the path is just the window's name.
QString pathOf(const QWidget *w, const QWidget *window)
{
    QStringList parts;
    for (const QWidget *p = w; p && p != window; p = p->parentWidget())
        parts.prepend(nameOf(p));
    return parts.isEmpty() ? nameOf(window) : parts.join(QLatin1Char('/'));
}

// Parts of a control that the control itself draws: what lies inside them is the control's.
bool isComposite(const QWidget *w)
{
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTabBar *>(w);
}

// Only ancestors strictly between w and the window count. A combo box is therefore not inside
// itself, but its own line edit is inside it.
bool insideComposite(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (isComposite(p))
            return true;
    return false;
}

// isVisible() is false when any ancestor is hidden, so the widgets of a hidden page drop out here
// too. Widgets of zero width or height count as not shown.
bool shown(const QWidget *w)
{
    return w->isVisible() && w->width() > 0 && w->height() > 0;
}

// A 100-character text keeps 77 characters plus "...", which makes exactly 80.
QString plain(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QLatin1String(" | "));
    return t.size() > 80 ? t.left(77) + QStringLiteral("...") : t;
}

// An "&" before a letter or digit at the start of a word: a mnemonic, not "Smith & Jones".
bool looksLikeMnemonic(const QString &text)
{
    // Static, so the pattern is compiled once. An escaped "&&File" does not match, because its
    // second "&" follows an "&", which is not in the set that may come before it.
    static const QRegularExpression re(QStringLiteral("(^|[\\s(\\[<\"'])&[\\p{L}\\p{N}]"));
    return re.match(text).hasMatch();
}

// The WCAG relative luminance: each sRGB channel is made linear, then the channels are weighted.
// White gives 1.0 and black gives 0.
double luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

std::vector<Finding> Checker::run()
{
    int order = 0;
    // Must run before the walk, because drawn() and crossings() read m_order.
    number(m_window, order);
    // The grab is taken lazily, only when some enabled text needs it, and only after every measure
    // has run.
    QImage picture;
    bool pictured = false;
    // findChildren() also returns widgets of child windows such as popups and dialogs; the
    // window() test leaves them to their own check.
    for (QWidget *w : m_window->findChildren<QWidget *>()) {
        if (!shown(w) || w->window() != m_window)
            continue;
        // Parts of a composite skip the outside test, the text-box test and the per-type measures.
        // Headers, item views, tab bars and line edits are still measured, so the edit inside a
        // combo box or spin box is checked.
        const bool inner = insideComposite(w, m_window);
        if (!inner)
            outside(w);
        if (auto *h = qobject_cast<QHeaderView *>(w))
            header(h);
        if (auto *v = qobject_cast<QAbstractItemView *>(w)) {
            cells(v);
            rows(v);
            face(v);
        }
        if (auto *t = qobject_cast<QTabBar *>(w))
            tabs(t);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            edit(e);
        if (auto *e = qobject_cast<QTextEdit *>(w); e && !inner)
            textBox(e, e->toPlainText(), e->isReadOnly());
        if (auto *e = qobject_cast<QPlainTextEdit *>(w); e && !inner)
            textBox(e, e->toPlainText(), e->isReadOnly());
        if (inner)
            continue;
        // Exactly one measure per widget. Widgets of no listed type are recorded as drawn over
        // their whole box, in the role that role() gives them.
        if (auto *l = qobject_cast<QLabel *>(w))
            label(l);
        else if (auto *b = qobject_cast<QPushButton *>(w))
            push(b);
        else if (auto *c = qobject_cast<QCheckBox *>(w))
            option(c, true);
        else if (auto *r = qobject_cast<QRadioButton *>(w))
            option(r, false);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            group(g);
        else if (auto *c = qobject_cast<QComboBox *>(w))
            combo(c);
        else
            drawn(w, role(w), QRegion(box(w)));
    }
    // Applies only when the checked widget is a real top-level window with a title.
    if (!m_window->windowTitle().isEmpty() && m_window->isWindow() &&
        looksLikeMnemonic(m_window->windowTitle()))
        add(Kind::Ampersand, m_window, m_window->windowTitle(), QStringLiteral("in the window's title"));
    // These checks compare every pair of texts and drawn regions, so they must follow the walk.
    // Their order among themselves only changes the order of the findings.
    crossings();
    overlaps();
    frameLines();
    series();
    for (const TextItem &t : m_texts) {
        // Disabled texts are not held to the contrast.
        if (!t.widget->isEnabled())
            continue;
        if (!pictured) {
            // Converting to RGB32 lets faint() read each scan line as QRgb values.
            picture = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            pictured = true;
        }
        faint(t, picture);
    }
    // Moving leaves m_found empty, so a second run() would not return the first run's findings.
    return std::move(m_found);
}

// Depth-first and pre-order, in child order: a parent gets a lower number than its children, and a
// later sibling a higher one than an earlier sibling and its children. For example, window 0,
// first child 1, its child 2, second child 3. Child windows are left out.
void Checker::number(QWidget *w, int &order)
{
    m_order.insert(w, order++);
    for (QObject *o : w->children())
        if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow())
            number(c, order);
}

void Checker::add(Kind kind, const QWidget *w, const QString &text, const QString &detail)
{
    // Each finding carries the state label that the Checker was built with.
    m_found.push_back({kind, nameOf(m_window), pathOf(w, m_window), plain(text), detail, m_state});
}

Role Checker::role(const QWidget *w)
{
    // Labels are excluded here and then fall through to Background below. Scroll areas (lists,
    // text boxes) are the only frames counted as solid.
    if (auto *f = qobject_cast<const QFrame *>(w); f && !qobject_cast<const QLabel *>(f)) {
        if (qobject_cast<const QAbstractScrollArea *>(w))
            return Role::Solid;
        return Role::Background;
    }
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
        qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
        qobject_cast<const QProgressBar *>(w) || qobject_cast<const QTabWidget *>(w) ||
        qobject_cast<const QTabBar *>(w))
        return Role::Solid;
    return Role::Background;
}

void Checker::drawn(QWidget *w, Role r, const QRegion &region)
{
    // A label showing a pixmap as a background covers its whole box. value() gives 0 for a widget
    // that number() never reached.
    const bool fills =
        w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent) ||
        (r == Role::Background && qobject_cast<QLabel *>(w) && !static_cast<QLabel *>(w)->pixmap().isNull());
    m_drawn.push_back({w, r, region, fills, m_order.value(w)});
}

// The border of a framed box: where its lines are drawn.
QRegion Checker::border(const QRect &r, int width)
{
    // For example, a 100×50 box with width 2 gives a 2 px ring. When width reaches half the
    // smaller side, the inner rect is invalid and the whole box is returned.
    return QRegion(r).subtracted(QRegion(r.adjusted(width, width, -width, -width)));
}

void Checker::outside(QWidget *w)
{
    QWidget *parent = w->parentWidget();
    // The pages of stacked widgets and tab widgets are not tested against their holder.
    if (!parent || qobject_cast<QStackedWidget *>(parent) || qobject_cast<QTabWidget *>(parent))
        return;
    const QRect g = w->geometry();
    const QRect p = parent->rect();
    // Both rects use QRect's inclusive right() and bottom(). For example, x = -3 with a right edge
    // 5 px past the parent gives "3 px left, 5 px right of its parent".
    if (p.contains(g))
        return;
    QStringList by;
    if (g.left() < 0)
        by << QStringLiteral("%1 px left").arg(-g.left());
    if (g.top() < 0)
        by << QStringLiteral("%1 px above").arg(-g.top());
    if (g.right() > p.right())
        by << QStringLiteral("%1 px right").arg(g.right() - p.right());
    if (g.bottom() > p.bottom())
        by << QStringLiteral("%1 px below").arg(g.bottom() - p.bottom());
    add(Kind::Outside, w, QString(),
        QStringLiteral("%1 of its %2")
            .arg(by.join(QStringLiteral(", ")),
                 parent == m_window ? QStringLiteral("window") : QStringLiteral("parent")));
}

// Width and height findings of a text drawn at `text` within what its box shows.
void Checker::fits(QWidget *w, const QString &shownText, const QRect &text, const QRect &clip)
{
    // Both rects must be in the same coordinates. A text that is shifted out of its clip is
    // flagged even when its width would fit.
    if (text.left() < clip.left() || text.right() > clip.right())
        add(Kind::TextWider, w, shownText,
            QStringLiteral("needs %1 px, has %2").arg(text.width()).arg(clip.width()));
    if (text.top() < clip.top() || text.bottom() > clip.bottom())
        add(Kind::TextTaller, w, shownText,
            QStringLiteral("needs %1 px, has %2").arg(text.height()).arg(clip.height()));
}

// A control standing over another: over a control's box, the lines of a frame, a framed
// label's box or a filled caption. What a control stands on wholly (a page of tabs) holds it;
// a text it covers is found as a crossed text. A pair is told once, of the upper control.
void Checker::overlaps()
{
    for (const Drawn &a : m_drawn) {
        // Only solid controls outside composites are taken as the upper control of a pair.
        if (a.role != Role::Solid || insideComposite(a.widget, m_window))
            continue;
        const QRect mine = box(a.widget);
        for (const Drawn &b : m_drawn) {
            if (related(a.widget, b.widget) || insideComposite(b.widget, m_window))
                continue;
            QRegion theirs;
            // A page of tabs holds what is placed over it wholly.
            const bool holder = qobject_cast<const QTabWidget *>(a.widget) || qobject_cast<const QStackedWidget *>(a.widget);
            // A tab or stacked widget is not said to overlap what lies wholly within its box.
            if (holder && mine.contains(box(b.widget)))
                continue;
            if (b.role == Role::Solid) {
                // A solid b painted later is skipped here and told when it becomes a, so each pair
                // is told once. A b whose box holds a's box wholly is skipped, since a stands
                // inside it.
                if (b.order > a.order || box(b.widget).contains(mine))
                    continue;
                // Boxes stacked on their frames (one column of figures) hide none of their text.
                auto *e = qobject_cast<const QLineEdit *>(b.widget);
                // Only a line edit's text line counts, so boxes stacked frame on frame do not
                // overlap.
                theirs = e ? QRegion(toWindow(e, editLine(e))) : QRegion(box(b.widget));
            } else if (b.role == Role::Outline) {
                // A group box draws its frame's lines; a framed label is one box.
                theirs = qobject_cast<const QLabel *>(b.widget) ? QRegion(box(b.widget)) : b.region;
            } else if (b.role == Role::Text && b.fills) {
                // A frameless text counts only when it fills its box.
                theirs = QRegion(box(b.widget));
            } else {
                continue;
            }
            if (!theirs.intersects(mine))
                continue;
            QString text;
            if (auto *c = qobject_cast<const QComboBox *>(a.widget))
                text = c->currentText();
            else if (auto *e = qobject_cast<const QLineEdit *>(a.widget))
                text = e->displayText();
            else if (auto *btn = qobject_cast<const QAbstractButton *>(a.widget))
                text = btn->text();
            // "under" can only arise for an outline or text painted after a, because later solid
            // controls were skipped above.
            add(Kind::Overlaps, a.widget, text,
                QStringLiteral("%1 %2").arg(b.order > a.order ? QStringLiteral("under") : QStringLiteral("over"),
                                            pathOf(b.widget, m_window)));
        }
    }
}

bool Checker::related(const QWidget *a, const QWidget *b) const
{
    return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

// Something below a text shows through unless the text or one of its own parents, up to
// where the two meet, paints its whole box over it.
bool Checker::hidesBelow(const QWidget *text, const QWidget *below, const QRect &where) const
{
    for (const QWidget *p = text; p && p != m_window && !p->isAncestorOf(below); p = p->parentWidget()) {
        const bool opaque =
            p->autoFillBackground() || p->testAttribute(Qt::WA_OpaquePaintEvent) ||
            (qobject_cast<const QPushButton *>(p) && !static_cast<const QPushButton *>(p)->isFlat());
        if (opaque && box(p).contains(where))
            return true;
    }
    return false;
}

void Checker::crossings()
{
    for (const TextItem &t : m_texts) {
        // Texts with no measured rect cannot be crossed.
        if (t.rect.isEmpty())
            continue;
        const int textOrder = m_order.value(t.widget);
        for (const Drawn &d : m_drawn) {
            if (related(t.widget, d.widget))
                continue;
            const QRegion meet = d.region.intersected(t.rect);
            if (meet.isEmpty())
                continue;
            const bool above = d.order > textOrder;
            if (above) {
                // A container painted above a text covers it only when it fills its background.
                if (d.role == Role::Background && !d.fills)
                    continue;
            } else {
                // A background under a text is expected. Anything else below crosses the text
                // unless an opaque parent of the text paints over the place where they meet.
                if (d.role == Role::Background || hidesBelow(t.widget, d.widget, meet.boundingRect()))
                    continue;
            }
            add(Kind::Crossed, t.widget, t.text,
                QStringLiteral("%1 %2").arg(above ? QStringLiteral("covered by")
                                                  : QStringLiteral("crossed by"),
                                            pathOf(d.widget, m_window)));
        }
    }
}

// Labels of one parent standing in a column at one left edge, in boxes of one height and
// in one face and weight, are one series (the numbered steps of a screen): shown in
// different sizes they look unequal. And of three or more in one face and size at one left
// edge, one shown lighter while all the others are bold looks unequal too, unless its weight
// tells where the focus is.
void Checker::series()
{
    // A column key is parent pointer, x and family. groups add height and boldness to that key,
    // and columns add point size. A group flags sizes, a column flags weight.
    QHash<QString, QList<QLabel *>> groups, columns;
    for (const TextItem &t : m_texts) {
        auto *l = qobject_cast<QLabel *>(t.widget);
        if (!l || t.text.isEmpty())
            continue;
        const QFontInfo face(l->font());
        const QString column = QStringLiteral("%1|%2|%3")
                                   .arg(quintptr(l->parentWidget()))
                                   .arg(l->x())
                                   .arg(face.family());
        groups[QStringLiteral("%1|%2|%3").arg(column).arg(l->height()).arg(face.bold())] << l;
        columns[QStringLiteral("%1|%2").arg(column).arg(face.pointSizeF())] << l;
    }
    for (const QList<QLabel *> &g : std::as_const(groups)) {
        if (g.size() < 2)
            continue;
        double largest = 0;
        for (QLabel *l : g)
            largest = std::max(largest, QFontInfo(l->font()).pointSizeF());
        for (QLabel *l : g) {
            const double size = QFontInfo(l->font()).pointSizeF();
            // The 0.1 pt tolerance absorbs rounding in QFontInfo sizes. For example, 10.95 pt
            // beside 11 pt is not flagged.
            if (size < largest - 0.1)
                add(Kind::Uneven, l, l->text(),
                    QStringLiteral("%1 pt where the others have %2 pt").arg(size).arg(largest));
        }
    }
    for (const QList<QLabel *> &c : std::as_const(columns)) {
        const auto bold = std::count_if(c.begin(), c.end(), [](QLabel *l) { return QFontInfo(l->font()).bold(); });
        // Only a column of three or more where exactly one label is not bold. For example, two
        // bold and one light at 12 pt flags the light one, unless it carries the focus-weight
        // property.
        if (c.size() < 3 || bold != c.size() - 1)
            continue;
        for (QLabel *l : c)
            if (!QFontInfo(l->font()).bold() && !l->property(ui::kWeightShowsFocus).toBool())
                add(Kind::Uneven, l, l->text(), QStringLiteral("light where the others are bold"));
    }
}

// The text's colour against the middle brightness of what its box shows; the text's own
// strokes are the smaller part of the box.
void Checker::faint(const TextItem &t, const QImage &picture)
{
    const QRect r = t.rect.intersected(picture.rect());
    // Rects smaller than 2 px either way, or mostly off the picture, are not judged.
    if (r.width() < 2 || r.height() < 2)
        return;
    std::vector<double> lum;
    lum.reserve(size_t(r.width()) * size_t(r.height()));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            lum.push_back(luminance(line[x]));
    }
    // The median luminance of the box is taken as the background, since the strokes of the text
    // cover fewer pixels than the space around them.
    std::nth_element(lum.begin(), lum.begin() + long(lum.size() / 2), lum.end());
    const double back = lum[lum.size() / 2];
    const double pen = luminance(t.pen.rgb());
    // The WCAG contrast ratio. For example, background 1.0 and pen 0.4 give 1.05 / 0.45 ≈ 2.3,
    // which is below 3 and so flagged. A pen of 0.3 gives exactly 3.0 and passes.
    const double ratio = (std::max(back, pen) + 0.05) / (std::min(back, pen) + 0.05);
    if (ratio < kLeastContrast)
        add(Kind::Faint, t.widget, t.text,
            QStringLiteral("contrast %1:1 of its colour %2 on what lies behind it")
                .arg(ratio, 0, 'f', 1)
                .arg(t.pen.name()));
}

QString KindName(Kind kind)
{
    switch (kind) {
    case Kind::TextWider:
        return QStringLiteral("text wider than its box");
    case Kind::TextTaller:
        return QStringLiteral("text taller than its box");
    case Kind::ShowsEnd:
        return QStringLiteral("box shows the end of its text");
    case Kind::HeadingWider:
        return QStringLiteral("heading wider than its column");
    case Kind::CellCut:
        return QStringLiteral("cell cut while the list has room");
    case Kind::Outside:
        return QStringLiteral("control outside its parent");
    case Kind::Ampersand:
        return QStringLiteral("& shown for a mnemonic");
    case Kind::Crossed:
        return QStringLiteral("text crossed by a control");
    case Kind::Faint:
        return QStringLiteral("text faint on its background");
    case Kind::Uneven:
        return QStringLiteral("label smaller or lighter than the others of its column");
    case Kind::RowLower:
        return QStringLiteral("row lower than its face's accents and descenders");
    case Kind::FaceSmaller:
        return QStringLiteral("list in a smaller face than what holds it");
    case Kind::OnFrameLine:
        return QStringLiteral("control on a painted frame line");
    case Kind::RowCut:
        return QStringLiteral("drop-down row wider than its box");
    case Kind::FaceSmall:
        return QStringLiteral("chooser in a face too small to read");
    case Kind::Overlaps:
        return QStringLiteral("control over another control");
    case Kind::MarkSmall:
        return QStringLiteral("mark small beside its text");
    }
    // Reached only for a value outside the enum.
    return QString();
}

QString Describe(const Finding &f)
{
    // For example: main: text wider than its box: box/QLabel "Name" (needs 120 px, has 100) [page
    // 2]. Empty text, detail or state parts are left out.
    QString s = f.window + QStringLiteral(": ") + KindName(f.kind) + QStringLiteral(": ") + f.control;
    if (!f.text.isEmpty())
        s += QStringLiteral(" \"") + f.text + QLatin1Char('"');
    if (!f.detail.isEmpty())
        s += QStringLiteral(" (") + f.detail + QLatin1Char(')');
    if (!f.state.isEmpty())
        s += QStringLiteral(" [") + f.state + QLatin1Char(']');
    return s;
}

QStringList Describe(const std::vector<Finding> &findings)
{
    QStringList out;
    for (const Finding &f : findings)
        out << Describe(f);
    return out;
}

std::vector<Finding> Check(QWidget *window, const QString &state, const QStringList &freeText)
{
    return Checker(window, state, false, freeText).run();
}

std::vector<Finding> CheckOpenList(QWidget *list, const QString &state)
{
    // The list itself is the checked window, so the paths are relative to it, and its title is
    // only tested if it is a top-level window.
    return Checker(list, state, true).run();
}

} // namespace layoutcheck
