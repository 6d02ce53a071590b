#include "support/LayoutCheck.h"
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
#include <QTest>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace layoutcheck
{

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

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

bool insideComposite(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (isComposite(p))
            return true;
    return false;
}

bool shown(const QWidget *w)
{
    return w->isVisible() && w->width() > 0 && w->height() > 0;
}

namespace
{

// The toolkit keeps the style options of its controls to itself; these name them from a
// derived class, which may, and call them on the control.
struct PushAccess : QPushButton {
    static void init(const QPushButton *w, QStyleOptionButton *o) { (w->*(&PushAccess::initStyleOption))(o); }
};
struct CheckAccess : QCheckBox {
    static void init(const QCheckBox *w, QStyleOptionButton *o) { (w->*(&CheckAccess::initStyleOption))(o); }
};
struct RadioAccess : QRadioButton {
    static void init(const QRadioButton *w, QStyleOptionButton *o) { (w->*(&RadioAccess::initStyleOption))(o); }
};
struct EditAccess : QLineEdit {
    static void init(const QLineEdit *w, QStyleOptionFrame *o) { (w->*(&EditAccess::initStyleOption))(o); }
};
struct ComboAccess : QComboBox {
    static void init(const QComboBox *w, QStyleOptionComboBox *o) { (w->*(&ComboAccess::initStyleOption))(o); }
};
struct GroupAccess : QGroupBox {
    static void init(const QGroupBox *w, QStyleOptionGroupBox *o) { (w->*(&GroupAccess::initStyleOption))(o); }
};
struct HeaderAccess : QHeaderView {
    static void init(const QHeaderView *h, QStyleOptionHeader *o, int logical)
    {
        // The header's own font and state first, as it does before drawing a section.
        o->initFrom(h);
        (h->*(&HeaderAccess::initStyleOptionForIndex))(o, logical);
    }
};
struct TabAccess : QTabBar {
    static QSize need(const QTabBar *t, int index) { return (t->*(&TabAccess::tabSizeHint))(index); }
};

QString plain(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QLatin1String(" | "));
    return t.size() > 80 ? t.left(77) + QStringLiteral("...") : t;
}

// An "&" before a letter or digit at the start of a word: a mnemonic, not "Smith & Jones".
bool looksLikeMnemonic(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("(^|[\\s(\\[<\"'])&[\\p{L}\\p{N}]"));
    return re.match(text).hasMatch();
}

// What a fitted chooser shows of its text, cut with "…", and the face a chooser keeps at least.
const char *const kShownText = "vlShownText";
constexpr double kSmallestFace = 8;

double luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// A text as drawn: where, in window coordinates, and in which colour.
struct TextItem {
    QWidget *widget;
    QRect rect;
    QString text;
    QColor pen;
};

// What a control draws, for telling what it crosses.
enum class Role {
    Text,       // a frameless text: only the text counts
    Solid,      // draws over its whole box
    Outline,    // a frame and perhaps a text: only those count
    Background, // a picture, a panel or a container: behind what is placed on it
};

struct Drawn {
    QWidget *widget;
    Role role;
    QRegion region; // window coordinates
    bool fills;     // a background that paints its whole box
    int order;      // paint order, back to front
};

class Checker
{
public:
    Checker(QWidget *window, const QString &state, bool openList = false, const QStringList &freeText = {})
        : m_window(window), m_state(state), m_openList(openList), m_freeText(freeText)
    {
    }

    std::vector<Finding> run()
    {
        int order = 0;
        number(m_window, order);
        QImage picture;
        bool pictured = false;
        for (QWidget *w : m_window->findChildren<QWidget *>()) {
            if (!shown(w) || w->window() != m_window)
                continue;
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
        if (!m_window->windowTitle().isEmpty() && m_window->isWindow() && looksLikeMnemonic(m_window->windowTitle()))
            add(Kind::Ampersand, m_window, m_window->windowTitle(), QStringLiteral("in the window's title"));
        crossings();
        overlaps();
        frameLines();
        series();
        for (const TextItem &t : m_texts) {
            if (!t.widget->isEnabled())
                continue;
            if (!pictured) {
                picture = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
                pictured = true;
            }
            faint(t, picture);
        }
        return std::move(m_found);
    }

private:
    void number(QWidget *w, int &order)
    {
        m_order.insert(w, order++);
        for (QObject *o : w->children())
            if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow())
                number(c, order);
    }

    QRect box(const QWidget *w) const { return QRect(w->mapTo(m_window, QPoint(0, 0)), w->size()); }
    QRect toWindow(const QWidget *w, const QRect &r) const { return r.translated(w->mapTo(m_window, QPoint(0, 0))); }

    void add(Kind kind, const QWidget *w, const QString &text, const QString &detail)
    {
        m_found.push_back({kind, nameOf(m_window), pathOf(w, m_window), plain(text), detail, m_state});
    }

    static Role role(const QWidget *w)
    {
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

    void drawn(QWidget *w, Role r, const QRegion &region)
    {
        const bool fills = w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent) ||
                           (r == Role::Background && qobject_cast<QLabel *>(w) &&
                            !static_cast<QLabel *>(w)->pixmap().isNull());
        m_drawn.push_back({w, r, region, fills, m_order.value(w)});
    }

    // The border of a framed box: where its lines are drawn.
    static QRegion border(const QRect &r, int width)
    {
        return QRegion(r).subtracted(QRegion(r.adjusted(width, width, -width, -width)));
    }

    void outside(QWidget *w)
    {
        QWidget *parent = w->parentWidget();
        if (!parent || qobject_cast<QStackedWidget *>(parent) || qobject_cast<QTabWidget *>(parent))
            return;
        const QRect g = w->geometry();
        const QRect p = parent->rect();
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
            QStringLiteral("%1 of its %2").arg(by.join(QStringLiteral(", ")),
                                               parent == m_window ? QStringLiteral("window") : QStringLiteral("parent")));
    }

    // Width and height findings of a text drawn at `text` within what its box shows.
    void fits(QWidget *w, const QString &shownText, const QRect &text, const QRect &clip)
    {
        if (text.left() < clip.left() || text.right() > clip.right())
            add(Kind::TextWider, w, shownText,
                QStringLiteral("needs %1 px, has %2").arg(text.width()).arg(clip.width()));
        if (text.top() < clip.top() || text.bottom() > clip.bottom())
            add(Kind::TextTaller, w, shownText,
                QStringLiteral("needs %1 px, has %2").arg(text.height()).arg(clip.height()));
    }

    void label(QLabel *l)
    {
        const QString text = l->text();
        const bool framed = l->frameShape() != QFrame::NoFrame && l->frameWidth() > 0;
        if (!l->pixmap().isNull() || text.isEmpty()) {
            drawn(l, framed ? Role::Outline : Role::Background,
                  framed ? border(box(l), l->frameWidth()) : QRegion(box(l)));
            return;
        }
        const QFontMetrics fm(l->font());
        QRect cr = l->contentsRect();
        const int m = l->margin();
        cr.adjust(m, m, -m, -m);
        int indent = l->indent();
        if (indent < 0 && l->frameWidth() > 0)
            indent = fm.horizontalAdvance(QLatin1Char('x')) / 2 - m;
        const Qt::Alignment align = l->alignment();
        if (indent > 0) {
            if (align & Qt::AlignLeft)
                cr.setLeft(cr.left() + indent);
            if (align & Qt::AlignRight)
                cr.setRight(cr.right() - indent);
            if (align & Qt::AlignTop)
                cr.setTop(cr.top() + indent);
            if (align & Qt::AlignBottom)
                cr.setBottom(cr.bottom() - indent);
        }
        const bool rich = l->textFormat() == Qt::RichText ||
                          (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        QRect br;
        QString shownText = text;
        if (rich) {
            QTextDocument doc;
            doc.setDocumentMargin(0);
            doc.setDefaultFont(l->font());
            doc.setHtml(text);
            if (l->wordWrap())
                doc.setTextWidth(cr.width());
            const QSize size(int(std::ceil(l->wordWrap() ? doc.size().width() : doc.idealWidth())),
                             int(std::ceil(doc.size().height())));
            br = QStyle::alignedRect(Qt::LeftToRight, align, size, cr);
            shownText = doc.toPlainText();
        } else {
            const bool mnemonic = l->buddy() != nullptr;
            const int flags = int(align) | (l->wordWrap() ? Qt::TextWordWrap : 0) | (mnemonic ? Qt::TextShowMnemonic : 0);
            br = fm.boundingRect(cr, flags, text);
            if (!mnemonic && looksLikeMnemonic(text))
                add(Kind::Ampersand, l, text, QStringLiteral("drawn without mnemonic handling"));
        }
        const QRect clip = framed ? l->contentsRect() : l->rect();
        fits(l, shownText, br, clip);
        const QRect where = toWindow(l, br.intersected(clip));
        m_texts.push_back({l, where, shownText, l->palette().color(l->foregroundRole())});
        QRegion region(where);
        if (framed)
            region += border(box(l), l->frameWidth());
        if (l->autoFillBackground())
            region = QRegion(box(l));
        drawn(l, framed ? Role::Outline : Role::Text, region);
    }

    void push(QPushButton *b)
    {
        drawn(b, Role::Solid, QRegion(box(b)));
        QStyleOptionButton o;
        PushAccess::init(b, &o);
        if (o.text.isEmpty())
            return;
        const QRect cr = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        QSize need = QFontMetrics(b->font()).size(Qt::TextShowMnemonic, o.text);
        if (!o.icon.isNull())
            need.rwidth() += o.iconSize.width() + 4;
        const QRect text = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, need, cr);
        fits(b, o.text, text, cr);
        m_texts.push_back({b, toWindow(b, text.intersected(cr)), o.text, b->palette().color(QPalette::ButtonText)});
    }

    template <class Button> void option(Button *b, bool check)
    {
        QStyleOptionButton o;
        if constexpr (std::is_same_v<Button, QCheckBox>)
            CheckAccess::init(b, &o);
        else
            RadioAccess::init(b, &o);
        QStyle *s = b->style();
        const QRect indicator =
            s->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &o, b);
        if (o.text.isEmpty()) {
            drawn(b, Role::Solid, QRegion(toWindow(b, indicator)));
            return;
        }
        const QRect cr = s->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b);
        QSize need = QFontMetrics(b->font()).size(Qt::TextShowMnemonic, o.text);
        if (!o.icon.isNull())
            need.rwidth() += o.iconSize.width() + 4;
        const QRect text = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, need, cr);
        fits(b, o.text, text, b->rect());
        const QRect where = toWindow(b, text.intersected(b->rect()));
        m_texts.push_back({b, where, o.text, b->palette().color(b->foregroundRole())});
        drawn(b, Role::Text, QRegion(where) + QRegion(toWindow(b, indicator)));
    }

    void group(QGroupBox *g)
    {
        QStyleOptionGroupBox o;
        GroupAccess::init(g, &o);
        const QRect frame = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, g);
        QRegion region = g->isFlat() ? QRegion() : border(toWindow(g, frame), 2);
        if (!o.text.isEmpty()) {
            const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
            fits(g, o.text, title, g->rect());
            const QRect where = toWindow(g, title.intersected(g->rect()));
            m_texts.push_back({g, where, o.text, g->palette().color(g->foregroundRole())});
            region += where;
        }
        if (g->autoFillBackground())
            region = QRegion(box(g));
        drawn(g, Role::Outline, region);
    }

    // The part of a combo box's field that shows its text, in the combo box: the field
    // without the arrow's part, and of a box that takes typing, what its text box has of that.
    static QRect textRoom(QComboBox *c)
    {
        QStyleOptionComboBox o;
        ComboAccess::init(c, &o);
        o.subControls = QStyle::SC_All;
        QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        const QRect arrow = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, c);
        if (QLineEdit *e = c->lineEdit()) {
            QStyleOptionFrame f;
            EditAccess::init(e, &f);
            const QRect inner = e->style()->subElementRect(QStyle::SE_LineEditContents, &f, e).marginsRemoved(e->textMargins());
            field &= inner.translated(e->pos()).adjusted(2, 0, -2, 0); // the text box's own margin either side
        } else {
            field.adjust(1, 0, -1, 0);
        }
        if (arrow.isValid() && field.right() >= arrow.left())
            field.setRight(arrow.left() - 1);
        return field;
    }

    // A chooser's text: whole in its room, or cut with "…" to it, the whole of it in its tooltip.
    void chooserText(QComboBox *c, QWidget *holder, const QString &text)
    {
        if (text.isEmpty())
            return;
        const int room = textRoom(c).width();
        const QFontMetrics fm(c->font());
        const int need = fm.horizontalAdvance(text);
        if (need <= room)
            return;
        bool tipped = false;
        for (QWidget *w = c; w && w != m_window && !tipped; w = w->parentWidget())
            tipped = w->toolTip() == text;
        const QString cut = holder->property(kShownText).toString();
        const bool typing = c->lineEdit() && c->lineEdit()->hasFocus();
        const bool cutWhole = cut.endsWith(QChar(0x2026)) && fm.horizontalAdvance(cut) <= room;
        if (tipped && (typing || cutWhole))
            return;
        add(Kind::TextWider, c, text,
            QStringLiteral("needs %1 px, has %2 beside its arrow%3")
                .arg(need)
                .arg(room)
                .arg(tipped ? QStringLiteral(", not cut with \"…\"") : QStringLiteral(", and no tooltip holds it")));
    }

    void combo(QComboBox *c)
    {
        drawn(c, Role::Solid, QRegion(box(c)));
        m_combos.push_back(c);
        if (QFontInfo(c->font()).pointSizeF() < kSmallestFace - 0.01)
            add(Kind::FaceSmall, c, c->currentText(),
                QStringLiteral("%1 pt, %2 at the least").arg(QFontInfo(c->font()).pointSizeF()).arg(kSmallestFace));
        if (!c->isEditable()) {
            QStyleOptionComboBox o;
            ComboAccess::init(c, &o);
            chooserText(c, c, o.currentText);
        }
        rowsWhole(c);
    }

    // Every row of a drop-down's list shows whole in its closed box, as the box shows the row
    // chosen, but in a box of free texts (a city), or one that cuts a row with "…" and its tooltip.
    void rowsWhole(QComboBox *c)
    {
        const QAbstractItemModel *m = c->model();
        if (!m || m_freeText.contains(c->objectName()) ||
            (c->parentWidget() && m_freeText.contains(c->parentWidget()->objectName())))
            return;
        QObject *holder = c->lineEdit() ? static_cast<QObject *>(c->lineEdit()) : c;
        if (holder->dynamicPropertyNames().contains(kShownText))
            return;
        const QFontMetrics fm(c->font());
        const int room = textRoom(c).width();
        QString widest;
        int need = 0;
        for (int r = 0; r < m->rowCount(c->rootModelIndex()); ++r) {
            const QString text = m->index(r, c->modelColumn(), c->rootModelIndex()).data(Qt::DisplayRole).toString();
            if (text == c->currentText())
                continue; // shown now: measured as the box's text
            if (const int w = fm.horizontalAdvance(text); w > need) {
                need = w;
                widest = text;
            }
        }
        if (need > room)
            add(Kind::RowCut, c, widest, QStringLiteral("needs %1 px, has %2 beside its arrow").arg(need).arg(room));
    }

    // A chooser grown over a control beside or below it.
    void overlaps()
    {
        for (QComboBox *c : m_combos) {
            const QRect mine = box(c);
            for (const Drawn &d : m_drawn) {
                // What the chooser stands on wholly (a page of tabs) holds it; a text it covers is
                // found as a crossed text.
                if (related(c, d.widget) || d.role != Role::Solid || insideComposite(d.widget, m_window) ||
                    box(d.widget).contains(mine))
                    continue;
                if (d.region.intersects(mine))
                    add(Kind::Overlaps, c, c->currentText(), QStringLiteral("over %1").arg(pathOf(d.widget, m_window)));
            }
        }
    }

    void edit(QLineEdit *e)
    {
        const QString text = e->displayText();
        if (text.isEmpty())
            return;
        if (auto *chooser = qobject_cast<QComboBox *>(e->parentWidget())) {
            chooserText(chooser, e, text);
            const QFontMetrics fm(e->font());
            if (!e->hasFocus() && e->property(kShownText).toString().isEmpty() &&
                fm.horizontalAdvance(text.left(e->cursorPosition())) > textRoom(chooser).width())
                add(Kind::ShowsEnd, chooser, text, QStringLiteral("shown from its caret at %1").arg(e->cursorPosition()));
            return;
        }
        QStyleOptionFrame o;
        EditAccess::init(e, &o);
        const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
        const int room = r.width() - 2 * 2; // the box's own margin either side
        const QFontMetrics fm(e->font());
        const int need = fm.horizontalAdvance(text);
        if (need <= room)
            return;
        if (e->isReadOnly()) {
            add(Kind::TextWider, e, text, QStringLiteral("needs %1 px, has %2").arg(need).arg(room));
            return;
        }
        // The box keeps its cursor in view: with the cursor past what fits, the start is hidden.
        if (!e->hasFocus() && fm.horizontalAdvance(text.left(e->cursorPosition())) > room)
            add(Kind::ShowsEnd, e, text, QStringLiteral("needs %1 px, has %2, shown from its caret at %3")
                                             .arg(need)
                                             .arg(room)
                                             .arg(e->cursorPosition()));
    }

    // A multi-line box whose text cannot be scrolled to is cut.
    void textBox(QAbstractScrollArea *box, const QString &text, bool readOnly)
    {
        if (readOnly && looksLikeMnemonic(text))
            add(Kind::Ampersand, box, text, QStringLiteral("drawn without mnemonic handling"));
        auto *t = qobject_cast<QTextEdit *>(box);
        if (!t || text.isEmpty() || box->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            return;
        const int need = int(std::ceil(t->document()->size().height()));
        if (need > box->viewport()->height())
            add(Kind::TextTaller, box, text,
                QStringLiteral("needs %1 px, has %2").arg(need).arg(box->viewport()->height()));
    }

    void header(QHeaderView *h)
    {
        if (h->orientation() != Qt::Horizontal || !h->model())
            return;
        for (int logical = 0; logical < h->count(); ++logical) {
            if (h->isSectionHidden(logical) || h->sectionSize(logical) <= 0)
                continue;
            const QString text = h->model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            if (looksLikeMnemonic(text))
                add(Kind::Ampersand, h, text, QStringLiteral("a column heading"));
            // The heading is drawn in its section's label part, cut at the list's visible edge.
            QStyleOptionHeader o;
            HeaderAccess::init(h, &o, logical);
            const int left = h->sectionViewportPosition(logical);
            const int right = left + h->sectionSize(logical);
            o.rect = QRect(left, 0, h->sectionSize(logical), h->height());
            QRect room = h->style()->subElementRect(QStyle::SE_HeaderLabel, &o, h);
            room.setLeft(std::max(room.left(), 0));
            room.setRight(std::min(room.right(), h->viewport()->width() - 1));
            int need = o.fontMetrics.horizontalAdvance(o.text);
            if (!o.icon.isNull())
                need += h->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, h) +
                        h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            if (need <= room.width())
                continue;
            const QString why = right <= h->viewport()->width()
                                    ? QStringLiteral("the column shows %1 px of it, the heading needs %2")
                                          .arg(room.width())
                                          .arg(need)
                                    : QStringLiteral("the column runs %1 px past the list's visible edge, which "
                                                     "leaves %2 px of the %3 its heading needs")
                                          .arg(right - h->viewport()->width())
                                          .arg(room.width())
                                          .arg(need);
            add(Kind::HeadingWider, h, text, why);
        }
    }

    void cells(QAbstractItemView *v)
    {
        QHeaderView *h = nullptr;
        if (auto *t = qobject_cast<QTreeView *>(v))
            h = t->header();
        else if (auto *t = qobject_cast<QTableView *>(v))
            h = t->horizontalHeader();
        if (!v->model() || v->model()->rowCount() == 0)
            return;
        if (!h) {
            if (m_openList)
                plainCells(v);
            return;
        }
        QWidget *vp = v->viewport();
        int used = 0;
        for (int logical = 0; logical < h->count(); ++logical)
            if (!h->isSectionHidden(logical))
                used = std::max(used, h->sectionViewportPosition(logical) + h->sectionSize(logical));
        const int spare = vp->width() - used;
        const QFontMetrics fm(v->font());
        if (spare < fm.averageCharWidth() && !m_openList)
            return;
        const int margin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        QSet<int> reported;
        for (int y = 0; y < vp->height();) {
            const QModelIndex first = v->indexAt(QPoint(1, y));
            if (!first.isValid())
                break;
            const QRect rowRect = v->visualRect(first);
            for (int c = 0; c < v->model()->columnCount(first.parent()); ++c) {
                if (h->isSectionHidden(c) || reported.contains(c))
                    continue;
                const QModelIndex i = first.siblingAtColumn(c);
                const QString text = i.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                const QRect r = v->visualRect(i);
                const int need = fm.horizontalAdvance(text) + margin;
                if (need > r.width()) {
                    if (m_openList) {
                        add(Kind::CellCut, v, text,
                            QStringLiteral("column %1 is %2 px, the cell needs %3, in a list that can open wider")
                                .arg(c)
                                .arg(r.width())
                                .arg(need));
                        reported.insert(c);
                        continue;
                    }
                    add(Kind::CellCut, v, text,
                        QStringLiteral("column %1 is %2 px, the cell needs %3, %4 px unused at the list's right")
                            .arg(c)
                            .arg(r.width())
                            .arg(need)
                            .arg(spare));
                    reported.insert(c);
                }
            }
            y = std::max(y + 1, rowRect.bottom() + 1);
        }
    }

    // The entries of an open list without columns, each within the list's width.
    void plainCells(QAbstractItemView *v)
    {
        const QFontMetrics fm(v->font());
        const int margin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        for (int r = 0; r < v->model()->rowCount(v->rootIndex()); ++r) {
            const QModelIndex i = v->model()->index(r, 0, v->rootIndex());
            const QString text = i.data(Qt::DisplayRole).toString();
            const int need = fm.horizontalAdvance(text) + margin;
            if (!text.isEmpty() && need > v->viewport()->width()) {
                add(Kind::CellCut, v, text,
                    QStringLiteral("the list is %1 px, the entry needs %2, in a list that can open wider")
                        .arg(v->viewport()->width())
                        .arg(need));
                return;
            }
        }
    }

    // The first row shown, as the list draws a line of text: centred in the row by the face's
    // ascent and descent. The accents above capitals and the descenders of the face, which
    // reach past those in some faces, must stand inside the row.
    void rows(QAbstractItemView *v)
    {
        if (!v->model() || v->model()->rowCount(v->rootIndex()) == 0)
            return;
        const QModelIndex first = v->indexAt(QPoint(2, 2));
        if (!first.isValid())
            return;
        const QRect row = v->visualRect(first);
        if (row.height() <= 0)
            return;
        const QVariant f = first.data(Qt::FontRole);
        const QFont font = f.isValid() ? f.value<QFont>() : v->font();
        const QFontMetrics fm(font);
        const QRect ink = fm.tightBoundingRect(QString::fromUtf8("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝŸŠŽĆČĘŁŃŚŹŻgjpqyçşţ,;"));
        const int baseline = row.top() + (row.height() - fm.height()) / 2 + fm.ascent();
        const int top = baseline + ink.top();
        const int bottom = baseline + ink.bottom();
        if (top < row.top() || bottom > row.bottom())
            add(Kind::RowLower, v, first.data(Qt::DisplayRole).toString(),
                QStringLiteral("rows of %1 px, the face's accents and descenders need %2")
                    .arg(row.height())
                    .arg(2 * std::max(row.top() - top, bottom - row.bottom()) + row.height()));
    }

    // What holds a list: the first of its parents that is not only a frame around it.
    void face(QAbstractItemView *v)
    {
        const QWidget *holder = v->parentWidget();
        while (holder && holder != m_window && holder->size() == v->size() && holder->parentWidget())
            holder = holder->parentWidget();
        if (!holder || v->isWindow() || v->window() != m_window || (holder == v->window() && m_openList))
            return;
        const double own = QFontInfo(v->font()).pointSizeF();
        const double around = QFontInfo(holder->font()).pointSizeF();
        if (own < around - 0.1)
            add(Kind::FaceSmaller, v, QString(),
                QStringLiteral("%1 pt in %2 pt of %3").arg(own).arg(around).arg(pathOf(holder, m_window)));
    }

    void tabs(QTabBar *t)
    {
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i))
                continue;
            const int need = TabAccess::need(t, i).width();
            if (need > t->tabRect(i).width())
                add(Kind::TextWider, t, t->tabText(i),
                    QStringLiteral("tab %1 is %2 px, needs %3").arg(i).arg(t->tabRect(i).width()).arg(need));
        }
    }

    bool related(const QWidget *a, const QWidget *b) const
    {
        return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
    }

    // Something below a text shows through unless the text or one of its own parents, up to
    // where the two meet, paints its whole box over it.
    bool hidesBelow(const QWidget *text, const QWidget *below, const QRect &where) const
    {
        for (const QWidget *p = text; p && p != m_window && !p->isAncestorOf(below); p = p->parentWidget()) {
            const bool opaque = p->autoFillBackground() || p->testAttribute(Qt::WA_OpaquePaintEvent) ||
                                (qobject_cast<const QPushButton *>(p) && !static_cast<const QPushButton *>(p)->isFlat());
            if (opaque && box(p).contains(where))
                return true;
        }
        return false;
    }

    void crossings()
    {
        for (const TextItem &t : m_texts) {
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
                    if (d.role == Role::Background && !d.fills)
                        continue;
                } else {
                    if (d.role == Role::Background || hidesBelow(t.widget, d.widget, meet.boundingRect()))
                        continue;
                }
                add(Kind::Crossed, t.widget, t.text,
                    QStringLiteral("%1 %2").arg(above ? QStringLiteral("covered by") : QStringLiteral("crossed by"),
                                                pathOf(d.widget, m_window)));
            }
        }
    }

    // The lines a background picture paints (a frame, a rule) in window coordinates: rows or
    // columns of it where a run of a quarter of its length at least stands out from the
    // picture a few pixels either side of it. A gradient, a text or a ring makes no such run.
    std::vector<QRect> paintedLines(QLabel *picture) const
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

    static std::vector<QRect> linesOf(const QImage &img)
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
                        const auto at = [&](int line) { return across ? img.pixel(i, line) : img.pixel(line, i); };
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
    void frameLines()
    {
        const int windowArea = m_window->width() * m_window->height();
        const auto large = [windowArea](const QRect &r) { return r.width() * r.height() * 4 >= windowArea; };
        for (const Drawn &pictured : m_drawn) {
            auto *picture = qobject_cast<QFrame *>(pictured.widget);
            if (!picture || qobject_cast<QAbstractScrollArea *>(picture))
                continue;
            auto *label = qobject_cast<QLabel *>(picture);
            std::vector<QRect> lines;
            const bool background = label && pictured.role == Role::Background && !label->pixmap().isNull() &&
                                    large(box(label));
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
                lines = {QRect(b.left(), b.top(), b.width(), fw), QRect(b.left(), b.bottom() - fw + 1, b.width(), fw),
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
                            .arg(line.height() == 1 ? QStringLiteral("horizontal") : QStringLiteral("vertical"))
                            .arg(line.height() == 1 ? QStringLiteral("at y") : QStringLiteral("at x"))
                            .arg(line.height() == 1 ? m.top() : m.left())
                            .arg(pathOf(picture, m_window)) +
                            (background ? QString() : QStringLiteral("'s frame")));
                    break;
                }
            }
        }
    }

    // Labels of one parent standing in a column at one left edge, in boxes of one height and
    // in one face and weight, are one series (the numbered steps of a screen): shown in
    // different sizes they look unequal.
    void series()
    {
        QHash<QString, QList<QLabel *>> groups;
        for (const TextItem &t : m_texts) {
            auto *l = qobject_cast<QLabel *>(t.widget);
            if (!l || t.text.isEmpty())
                continue;
            const QFontInfo face(l->font());
            const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                                    .arg(quintptr(l->parentWidget()))
                                    .arg(l->x())
                                    .arg(l->height())
                                    .arg(face.family())
                                    .arg(face.bold());
            groups[key] << l;
        }
        for (const QList<QLabel *> &g : std::as_const(groups)) {
            if (g.size() < 2)
                continue;
            double largest = 0;
            for (QLabel *l : g)
                largest = std::max(largest, QFontInfo(l->font()).pointSizeF());
            for (QLabel *l : g) {
                const double size = QFontInfo(l->font()).pointSizeF();
                if (size < largest - 0.1)
                    add(Kind::Uneven, l, l->text(),
                        QStringLiteral("%1 pt where the others have %2 pt").arg(size).arg(largest));
            }
        }
    }

    // The text's colour against the middle brightness of what its box shows; the text's own
    // strokes are the smaller part of the box.
    void faint(const TextItem &t, const QImage &picture)
    {
        const QRect r = t.rect.intersected(picture.rect());
        if (r.width() < 2 || r.height() < 2)
            return;
        std::vector<double> lum;
        lum.reserve(size_t(r.width()) * size_t(r.height()));
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                lum.push_back(luminance(line[x]));
        }
        std::nth_element(lum.begin(), lum.begin() + long(lum.size() / 2), lum.end());
        const double back = lum[lum.size() / 2];
        const double pen = luminance(t.pen.rgb());
        const double ratio = (std::max(back, pen) + 0.05) / (std::min(back, pen) + 0.05);
        if (ratio < kLeastContrast)
            add(Kind::Faint, t.widget, t.text,
                QStringLiteral("contrast %1:1 of its colour %2 on what lies behind it")
                    .arg(ratio, 0, 'f', 1)
                    .arg(t.pen.name()));
    }

    // The contrast asked of large text; small text on screens here is held to the same.
    static constexpr double kLeastContrast = 3.0;

    QWidget *m_window;
    QString m_state;
    bool m_openList = false;
    QStringList m_freeText;
    QHash<const QWidget *, int> m_order;
    std::vector<QComboBox *> m_combos;
    std::vector<TextItem> m_texts;
    std::vector<Drawn> m_drawn;
    std::vector<Finding> m_found;
};

} // namespace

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
        return QStringLiteral("label smaller than the others of its column");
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
        return QStringLiteral("chooser over another control");
    }
    return QString();
}

QString Describe(const Finding &f)
{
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
    return Checker(list, state, true).run();
}

} // namespace layoutcheck
