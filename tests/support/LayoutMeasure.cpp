/*
 * Measures, control by control, where each kind of control draws its text and how much room that
 * text has, and reports text that is wider or taller than its room, marks and faces that are too
 * small, and stray ampersands. The small access structs at the top reach the controls' protected
 * style-option and size-hint methods, so each check sees the same rectangles the style uses when
 * it paints. Each Checker method asks the style for those rectangles and compares them with font
 * metrics. It passes any problem to add(), the painted area to drawn() and the text with its
 * bounding rectangle to fits(), and pushes the text's window rectangle and colour onto m_texts.
 * textRoom, chooserText and rowsWhole share one measure of a combo box's text room, so a closed
 * box, its line edit and its rows are all judged against the same width.
 */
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

namespace
{

// The toolkit keeps the style options of its controls to itself; these name them from a
// derived class, which may, and call them on the control.
struct PushAccess : QPushButton {
    // &PushAccess::initStyleOption has the type of a pointer to a QPushButton member, so it can be
    // applied to w itself; no PushAccess object is ever made. The structs below use the same
    // trick.
    static void init(const QPushButton *w, QStyleOptionButton *o) { (w->*(&PushAccess::initStyleOption))(o); }
};
struct CheckAccess : QCheckBox {
    static void init(const QCheckBox *w, QStyleOptionButton *o) { (w->*(&CheckAccess::initStyleOption))(o); }
};
struct RadioAccess : QRadioButton {
    static void init(const QRadioButton *w, QStyleOptionButton *o)
    {
        (w->*(&RadioAccess::initStyleOption))(o);
    }
};
struct EditAccess : QLineEdit {
    static void init(const QLineEdit *w, QStyleOptionFrame *o) { (w->*(&EditAccess::initStyleOption))(o); }
};
struct ComboAccess : QComboBox {
    static void init(const QComboBox *w, QStyleOptionComboBox *o)
    {
        (w->*(&ComboAccess::initStyleOption))(o);
    }
};
struct GroupAccess : QGroupBox {
    static void init(const QGroupBox *w, QStyleOptionGroupBox *o)
    {
        (w->*(&GroupAccess::initStyleOption))(o);
    }
};
struct HeaderAccess : QHeaderView {
    // logical is the logical section index, the same one the model's headerData takes.
    static void init(const QHeaderView *h, QStyleOptionHeader *o, int logical)
    {
        // The header's own font and state first, as it does before drawing a section.
        o->initFrom(h);
        (h->*(&HeaderAccess::initStyleOptionForIndex))(o, logical);
    }
};
struct TabAccess : QTabBar {
    // tabSizeHint is the width the tab asks for; tabs() compares it with the width the tab was
    // given.
    static QSize need(const QTabBar *t, int index) { return (t->*(&TabAccess::tabSizeHint))(index); }
};

} // namespace

// A label with a pixmap or no text is checked only for its painted area. Otherwise its text
// rectangle is laid out as the label lays it out: contents rectangle, less the margin and the
// indent, then aligned.
void Checker::label(QLabel *l)
{
    const QString text = l->text();
    const bool framed = l->frameShape() != QFrame::NoFrame && l->frameWidth() > 0;
    // Such a label paints its frame if it has one, or else its whole box, and has no text to
    // measure.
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
    // A negative indent on a framed label means half the width of an 'x' less the margin. For
    // example, an 'x' 8 px wide with a margin of 1 gives an indent of 3.
    if (indent < 0 && l->frameWidth() > 0)
        indent = fm.horizontalAdvance(QLatin1Char('x')) / 2 - m;
    const Qt::Alignment align = l->alignment();
    // The indent moves only the sides the text is aligned to, so centred text keeps its full
    // width.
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
    // AutoText counts as rich only when Qt::mightBeRichText guesses markup.
    const bool rich =
        l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QRect br;
    QString shownText = text;
    if (rich) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(l->font());
        doc.setHtml(text);
        // Only wrapped text gets a width to break at; unwrapped text is measured on one line by
        // idealWidth.
        if (l->wordWrap())
            doc.setTextWidth(cr.width());
        const QSize size(int(std::ceil(l->wordWrap() ? doc.size().width() : doc.idealWidth())),
                         int(std::ceil(doc.size().height())));
        br = QStyle::alignedRect(Qt::LeftToRight, align, size, cr);
        // The document's plain text is what is checked and stored, so markup tags add nothing to
        // the text.
        shownText = doc.toPlainText();
    } else {
        // Only a label with a buddy treats '&' as a mnemonic; without one, the '&' is drawn, which
        // the check below reports.
        const bool mnemonic = l->buddy() != nullptr;
        const int flags =
            int(align) | (l->wordWrap() ? Qt::TextWordWrap : 0) | (mnemonic ? Qt::TextShowMnemonic : 0);
        br = fm.boundingRect(cr, flags, text);
        if (!mnemonic && looksLikeMnemonic(text))
            add(Kind::Ampersand, l, text, QStringLiteral("drawn without mnemonic handling"));
    }
    // A framed label's text is clipped to inside the frame; an unframed one may use its whole
    // rect.
    const QRect clip = framed ? l->contentsRect() : l->rect();
    fits(l, shownText, br, clip);
    // Only the part of the text inside the clip is recorded, in window coordinates.
    const QRect where = toWindow(l, br.intersected(clip));
    m_texts.push_back({l, where, shownText, l->palette().color(l->foregroundRole())});
    QRegion region(where);
    if (framed)
        region += border(box(l), l->frameWidth());
    // A label that fills its background paints its whole box, whatever its text covers.
    if (l->autoFillBackground())
        region = QRegion(box(l));
    drawn(l, framed ? Role::Outline : Role::Text, region);
}

// The whole button counts as painted, even one without text. Its text is centred in the style's
// contents rectangle, with room for any icon.
void Checker::push(QPushButton *b)
{
    drawn(b, Role::Solid, QRegion(box(b)));
    QStyleOptionButton o;
    PushAccess::init(b, &o);
    // An icon-only button has no text to measure.
    if (o.text.isEmpty())
        return;
    const QRect cr = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    QSize need = QFontMetrics(b->font()).size(Qt::TextShowMnemonic, o.text);
    // An icon adds its width plus a 4 px gap before the text.
    if (!o.icon.isNull())
        need.rwidth() += o.iconSize.width() + 4;
    const QRect text = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, need, cr);
    fits(b, o.text, text, cr);
    m_texts.push_back(
        {b, toWindow(b, text.intersected(cr)), o.text, b->palette().color(QPalette::ButtonText)});
}

// check picks the cast, so b must be a QCheckBox when check is true and a QRadioButton otherwise.
void Checker::option(QAbstractButton *b, bool check)
{
    QStyleOptionButton o;
    if (check)
        CheckAccess::init(static_cast<QCheckBox *>(b), &o);
    else
        RadioAccess::init(static_cast<QRadioButton *>(b), &o);
    QStyle *s = b->style();
    const QRect indicator =
        s->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &o, b);
    // Without text, only the indicator is painted.
    if (o.text.isEmpty()) {
        drawn(b, Role::Solid, QRegion(toWindow(b, indicator)));
        return;
    }
    // A mark well below its text's height was left at its size while the face grew.
    const int face = QFontInfo(b->font()).pixelSize();
    // The mark is compared with the face's pixel size. With a 16 px face, for example, the
    // indicator must be at least kSmallestMark × 16 px high.
    if (indicator.height() < kSmallestMark * face)
        add(Kind::MarkSmall, b, o.text,
            QStringLiteral("its mark %1 px high beside a %2 px face").arg(indicator.height()).arg(face));
    const QRect cr =
        s->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b);
    QSize need = QFontMetrics(b->font()).size(Qt::TextShowMnemonic, o.text);
    if (!o.icon.isNull())
        need.rwidth() += o.iconSize.width() + 4;
    // The text sits at the left of the contents rectangle and is centred vertically.
    const QRect text = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, need, cr);
    // The room checked is the whole button rect, not only the contents rectangle, so text may run
    // past the contents as long as it stays on the button.
    fits(b, o.text, text, b->rect());
    const QRect where = toWindow(b, text.intersected(b->rect()));
    m_texts.push_back({b, where, o.text, b->palette().color(b->foregroundRole())});
    drawn(b, Role::Text, QRegion(where) + QRegion(toWindow(b, indicator)));
}

void Checker::group(QGroupBox *g)
{
    QStyleOptionGroupBox o;
    GroupAccess::init(g, &o);
    const QRect frame = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, g);
    // A flat group box has no frame; any other is counted as a 2 px border around the style's
    // frame rectangle.
    QRegion region = g->isFlat() ? QRegion() : border(toWindow(g, frame), 2);
    if (!o.text.isEmpty()) {
        const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        fits(g, o.text, title, g->rect());
        const QRect where = toWindow(g, title.intersected(g->rect()));
        m_texts.push_back({g, where, o.text, g->palette().color(g->foregroundRole())});
        region += where;
    }
    // A filled background replaces the frame and title with the whole box.
    if (g->autoFillBackground())
        region = QRegion(box(g));
    drawn(g, Role::Outline, region);
}

// The part of a combo box's field that shows its text, in the combo box: the field
// without the arrow's part, and of a box that takes typing, what its text box has of that.
QRect Checker::textRoom(QComboBox *c)
{
    QStyleOptionComboBox o;
    ComboAccess::init(c, &o);
    // Setting SC_All makes the style place the arrow as well as the edit field.
    o.subControls = QStyle::SC_All;
    QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    const QRect arrow = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, c);
    // With a line edit, the room is what the field and the edit's own contents area share, the
    // latter moved into the combo box's coordinates.
    if (QLineEdit *e = c->lineEdit()) {
        QStyleOptionFrame f;
        EditAccess::init(e, &f);
        const QRect inner =
            e->style()->subElementRect(QStyle::SE_LineEditContents, &f, e).marginsRemoved(e->textMargins());
        field &= inner.translated(e->pos()).adjusted(2, 0, -2, 0); // the text box's own margin either side
    } else {
        // A box that takes no typing loses 1 px on either side.
        field.adjust(1, 0, -1, 0);
    }
    // The field is kept left of the arrow. For example, a field ending at x 180 with the arrow
    // starting at 170 ends at 169.
    if (arrow.isValid() && field.right() >= arrow.left())
        field.setRight(arrow.left() - 1);
    return field;
}

// A chooser's text: whole in its room, or cut with "…" to it, the whole of it in its tooltip.
void Checker::chooserText(QComboBox *c, QWidget *holder, const QString &text)
{
    if (text.isEmpty())
        return;
    const int room = textRoom(c).width();
    const QFontMetrics fm(c->font());
    const int need = fm.horizontalAdvance(text);
    // Text that fits is fine, tooltip or not.
    if (need <= room)
        return;
    bool tipped = false;
    // The tooltip may be on the combo box or on any parent below the window.
    for (QWidget *w = c; w && w != m_window && !tipped; w = w->parentWidget())
        tipped = w->toolTip() == text;
    // kShownText on the holder is the cut text it actually shows, if any.
    const QString cut = holder->property(kShownText).toString();
    const bool typing = c->lineEdit() && c->lineEdit()->hasFocus();
    // The cut must end in an ellipsis (U+2026) and must itself fit the room.
    const bool cutWhole = cut.endsWith(QChar(0x2026)) && fm.horizontalAdvance(cut) <= room;
    // Text that is too wide is accepted only with its whole text in a tooltip, and only while it
    // is being typed in or when it is shown cut to fit.
    if (tipped && (typing || cutWhole))
        return;
    // The message says which half is missing: the cut, or the tooltip.
    add(Kind::TextWider, c, text,
        QStringLiteral("needs %1 px, has %2 beside its arrow%3")
            .arg(need)
            .arg(room)
            .arg(tipped ? QStringLiteral(", not cut with \"…\"")
                        : QStringLiteral(", and no tooltip holds it")));
}

void Checker::combo(QComboBox *c)
{
    drawn(c, Role::Solid, QRegion(box(c)));
    // The 0.01 allowance keeps rounding in pointSizeF from reporting a face that is exactly
    // kSmallestFace.
    if (QFontInfo(c->font()).pointSizeF() < kSmallestFace - 0.01)
        add(Kind::FaceSmall, c, c->currentText(),
            QStringLiteral("%1 pt, %2 at the least")
                .arg(QFontInfo(c->font()).pointSizeF())
                .arg(kSmallestFace));
    // An editable box's text is checked when edit() reaches its line edit, which calls chooserText
    // with the line edit as holder.
    if (!c->isEditable()) {
        QStyleOptionComboBox o;
        ComboAccess::init(c, &o);
        chooserText(c, c, o.currentText);
    }
    rowsWhole(c);
}

// Every row of a drop-down's list shows whole in its closed box, as the box shows the row
// chosen, but in a box of free texts (a city), or one that cuts a row with "…" and its tooltip.
void Checker::rowsWhole(QComboBox *c)
{
    const QAbstractItemModel *m = c->model();
    // Boxes named in m_freeText, or whose parent is, hold texts of any length and are not held to
    // their rows.
    if (!m || m_freeText.contains(c->objectName()) ||
        (c->parentWidget() && m_freeText.contains(c->parentWidget()->objectName())))
        return;
    // When the box's text is cut on purpose (kShownText set), its rows may be cut too.
    QObject *holder = c->lineEdit() ? static_cast<QObject *>(c->lineEdit()) : c;
    if (holder->dynamicPropertyNames().contains(kShownText))
        return;
    const QFontMetrics fm(c->font());
    const int room = textRoom(c).width();
    QString widest;
    int need = 0;
    // Only the rows directly under the root index, in the box's model column, are measured.
    for (int r = 0; r < m->rowCount(c->rootModelIndex()); ++r) {
        const QString text =
            m->index(r, c->modelColumn(), c->rootModelIndex()).data(Qt::DisplayRole).toString();
        // The current text is checked separately by chooserText, with its tooltip and cut rules.
        if (text == c->currentText())
            continue; // shown now: measured as the box's text
        // Only a strictly wider row replaces the widest, so of equal widths the first is reported.
        if (const int w = fm.horizontalAdvance(text); w > need) {
            need = w;
            widest = text;
        }
    }
    if (need > room)
        add(Kind::RowCut, c, widest,
            QStringLiteral("needs %1 px, has %2 beside its arrow").arg(need).arg(room));
}

// Returns a rectangle one font height high, centred vertically in the edit's contents. For
// example, contents 30 px high with a font 18 px high start 6 px down.
QRect Checker::editLine(const QLineEdit *e)
{
    QStyleOptionFrame o;
    EditAccess::init(e, &o);
    const QRect r =
        e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    const int h = QFontMetrics(e->font()).height();
    return QRect(r.left(), r.top() + (r.height() - h) / 2, r.width(), h);
}

void Checker::edit(QLineEdit *e)
{
    // displayText is what is drawn, so a password box is measured by its mask characters.
    const QString text = e->displayText();
    if (text.isEmpty())
        return;
    // Inside a combo box the room is the combo box's text room, and findings name the combo box.
    if (auto *chooser = qobject_cast<QComboBox *>(e->parentWidget())) {
        chooserText(chooser, e, text);
        const QFontMetrics fm(e->font());
        // An unfocused edit with no cut text on show, whose text up to the caret is wider than the
        // room, is scrolled so that its start is hidden.
        if (!e->hasFocus() && e->property(kShownText).toString().isEmpty() &&
            fm.horizontalAdvance(text.left(e->cursorPosition())) > textRoom(chooser).width())
            add(Kind::ShowsEnd, chooser, text,
                QStringLiteral("shown from its caret at %1").arg(e->cursorPosition()));
        return;
    }
    QStyleOptionFrame o;
    EditAccess::init(e, &o);
    const QRect r =
        e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    // For example, contents 100 px wide leave 96 px for text.
    const int room = r.width() - 2 * 2; // the box's own margin either side
    const QFontMetrics fm(e->font());
    const int need = fm.horizontalAdvance(text);
    if (need <= room)
        return;
    // A read-only box that is too narrow is reported straight away, whatever its caret.
    if (e->isReadOnly()) {
        add(Kind::TextWider, e, text, QStringLiteral("needs %1 px, has %2").arg(need).arg(room));
        return;
    }
    // The box keeps its cursor in view: with the cursor past what fits, the start is hidden.
    if (!e->hasFocus() && fm.horizontalAdvance(text.left(e->cursorPosition())) > room)
        add(Kind::ShowsEnd, e, text,
            QStringLiteral("needs %1 px, has %2, shown from its caret at %3")
                .arg(need)
                .arg(room)
                .arg(e->cursorPosition()));
}

// A multi-line box whose text cannot be scrolled to is cut.
void Checker::textBox(QAbstractScrollArea *box, const QString &text, bool readOnly)
{
    // Only a read-only box is checked for a stray '&', as text the user types may hold one.
    if (readOnly && looksLikeMnemonic(text))
        add(Kind::Ampersand, box, text, QStringLiteral("drawn without mnemonic handling"));
    auto *t = qobject_cast<QTextEdit *>(box);
    // Only a QTextEdit with its vertical scroll bar always off is checked; any other can be
    // scrolled to the rest of its text.
    if (!t || text.isEmpty() || box->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        return;
    // The document's laid-out height is compared with the viewport's height.
    const int need = int(std::ceil(t->document()->size().height()));
    if (need > box->viewport()->height())
        add(Kind::TextTaller, box, text,
            QStringLiteral("needs %1 px, has %2").arg(need).arg(box->viewport()->height()));
}

void Checker::header(QHeaderView *h)
{
    // Only a horizontal header with a model has column headings to measure.
    if (h->orientation() != Qt::Horizontal || !h->model())
        return;
    for (int logical = 0; logical < h->count(); ++logical) {
        // Hidden or zero-width sections have nothing shown to cut.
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
        // The viewport position is negative when the list is scrolled past the section's left
        // edge.
        const int left = h->sectionViewportPosition(logical);
        const int right = left + h->sectionSize(logical);
        o.rect = QRect(left, 0, h->sectionSize(logical), h->height());
        QRect room = h->style()->subElementRect(QStyle::SE_HeaderLabel, &o, h);
        // The label room is clamped to the viewport, so the part scrolled or running past its edge
        // does not count.
        room.setLeft(std::max(room.left(), 0));
        room.setRight(std::min(room.right(), h->viewport()->width() - 1));
        // o.fontMetrics comes from the header through initFrom in HeaderAccess.
        int need = o.fontMetrics.horizontalAdvance(o.text);
        // An icon takes the small icon size plus the header margin from the room.
        if (!o.icon.isNull())
            need += h->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, h) +
                    h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        if (need <= room.width())
            continue;
        // The reason depends on whether the section ends inside the viewport or runs past its
        // right edge.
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

void Checker::cells(QAbstractItemView *v)
{
    // Only tree and table views have a header whose columns are checked. Any other list is checked
    // by plainCells, and only when it is an open list.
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
    // used is the right edge of the rightmost visible section, in viewport coordinates.
    for (int logical = 0; logical < h->count(); ++logical)
        if (!h->isSectionHidden(logical))
            used = std::max(used, h->sectionViewportPosition(logical) + h->sectionSize(logical));
    const int spare = vp->width() - used;
    const QFontMetrics fm(v->font());
    // A list with less than one average character of unused width at its right is not held to its
    // cells, except an open list, which can open wider.
    if (spare < fm.averageCharWidth() && !m_openList)
        return;
    // For example, a focus frame margin of 2 gives 6 px added to each cell's text.
    const int margin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    QSet<int> reported;
    // Rows are walked down the viewport through the index at x = 1, one visible row at a time.
    for (int y = 0; y < vp->height();) {
        const QModelIndex first = v->indexAt(QPoint(1, y));
        if (!first.isValid())
            break;
        const QRect rowRect = v->visualRect(first);
        for (int c = 0; c < v->model()->columnCount(first.parent()); ++c) {
            // Each column is reported once, at its first cut cell.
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
        // Moving to below the row, or at least 1 px, ensures the loop ends even for an empty row
        // rectangle.
        y = std::max(y + 1, rowRect.bottom() + 1);
    }
}

// The entries of an open list without columns, each within the list's width.
void Checker::plainCells(QAbstractItemView *v)
{
    const QFontMetrics fm(v->font());
    const int margin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    // Only first-column entries under the root are measured, and only the first one too wide is
    // reported.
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
void Checker::rows(QAbstractItemView *v)
{
    if (!v->model() || v->model()->rowCount(v->rootIndex()) == 0)
        return;
    // The row under (2, 2) is the first one shown at the top left.
    const QModelIndex first = v->indexAt(QPoint(2, 2));
    if (!first.isValid())
        return;
    const QRect row = v->visualRect(first);
    if (row.height() <= 0)
        return;
    const QVariant f = first.data(Qt::FontRole);
    // A row's own font, if the model gives one, is what the row is drawn in.
    const QFont font = f.isValid() ? f.value<QFont>() : v->font();
    const QFontMetrics fm(font);
    const QRect ink =
        fm.tightBoundingRect(QString::fromUtf8("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝŸŠŽĆČĘŁŃŚŹŻgjpqyçşţ,;"));
    // For example, a row from 0 to 19 (height 20) with a font 16 px high and an ascent of 12 gives
    // a baseline of 2 + 12 = 14.
    const int baseline = row.top() + (row.height() - fm.height()) / 2 + fm.ascent();
    // The ink rectangle's top is negative (above the baseline), so top and bottom are where the
    // ink starts and ends in the row.
    const int top = baseline + ink.top();
    const int bottom = baseline + ink.bottom();
    if (top < row.top() || bottom > row.bottom())
        add(Kind::RowLower, v, first.data(Qt::DisplayRole).toString(),
            QStringLiteral("rows of %1 px, the face's accents and descenders need %2")
                .arg(row.height())
                .arg(2 * std::max(row.top() - top, bottom - row.bottom()) + row.height()));
}

// What holds a list: the first of its parents that is not only a frame around it.
void Checker::face(QAbstractItemView *v)
{
    const QWidget *holder = v->parentWidget();
    // The climb goes up through parents of exactly the view's size, stopping at the window or at a
    // widget with no parent.
    while (holder && holder != m_window && holder->size() == v->size() && holder->parentWidget())
        holder = holder->parentWidget();
    // Lists that are windows, or in another window, are skipped; so is an open list whose holder
    // is its own window.
    if (!holder || v->isWindow() || v->window() != m_window || (holder == v->window() && m_openList))
        return;
    const double own = QFontInfo(v->font()).pointSizeF();
    const double around = QFontInfo(holder->font()).pointSizeF();
    // The 0.1 pt allowance keeps rounding from reporting faces of the same size.
    if (own < around - 0.1)
        add(Kind::FaceSmaller, v, QString(),
            QStringLiteral("%1 pt in %2 pt of %3").arg(own).arg(around).arg(pathOf(holder, m_window)));
}

void Checker::tabs(QTabBar *t)
{
    for (int i = 0; i < t->count(); ++i) {
        if (!t->isTabVisible(i))
            continue;
        // The tab's size hint is the width it needs for its text, icon and buttons, compared with
        // the width it was given.
        const int need = TabAccess::need(t, i).width();
        if (need > t->tabRect(i).width())
            add(Kind::TextWider, t, t->tabText(i),
                QStringLiteral("tab %1 is %2 px, needs %3").arg(i).arg(t->tabRect(i).width()).arg(need));
    }
}

} // namespace layoutcheck
