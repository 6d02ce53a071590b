#include "platform/ui/Resizer.h"

#include "platform/ui/ArrowPad.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <climits>
#include <cmath>

namespace ui
{

namespace
{

int scaledEdge(int edge, double scale)
{
    return int(std::lround(edge * scale));
}

int unscaled(int value, double scale)
{
    return int(std::lround(value / scale));
}

// A control the screen placed whose own children it lays out itself (or holds none): its
// children are left to it. Panels, frames and the pages of a tab control hold controls that
// the screen placed.
bool laysOutItsChildren(QWidget *w)
{
    return w->layout() || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLabel *>(w) ||
           qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractScrollArea *>(w) || qobject_cast<QComboBox *>(w) ||
           qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractSlider *>(w) || qobject_cast<QTabBar *>(w) ||
           qobject_cast<QProgressBar *>(w) || qobject_cast<DropDown *>(w) || qobject_cast<ColumnList *>(w) ||
           qobject_cast<ArrowPad *>(w);
}

// The pages of a tab control or a stack: sized by it, holding controls the screen placed.
QList<QWidget *> pagesOf(QWidget *w)
{
    QList<QWidget *> pages;
    if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            pages.append(tabs->widget(i));
    } else if (auto *stack = qobject_cast<QStackedWidget *>(w)) {
        for (int i = 0; i < stack->count(); ++i)
            pages.append(stack->widget(i));
    }
    return pages;
}

// The tab control or stack whose page it is.
QWidget *ownerOf(QWidget *page)
{
    QWidget *stack = page->parentWidget();
    if (auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr); tabs && tabs->indexOf(page) >= 0)
        return tabs;
    return stack;
}

// The toolkit keeps a tab control's style option to itself; a derived class may name it.
struct TabsAccess : QTabWidget {
    static void init(const QTabWidget *t, QStyleOptionTabWidgetFrame *o) { (t->*(&TabsAccess::initStyleOption))(o); }
};

// The marks of options and tick boxes, and their room beside the text, grow with the faces of
// the window they stand on; the toolkit draws them at one size whatever the face.
class ScaledMarks : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return int(std::lround(base * FaceScale(widget)));
        default:
            return base;
        }
    }
};

} // namespace

Resizer::Resizer(Form *form) : QObject(form), m_form(form)
{
    form->setResizer(this);
}

ResizeSettings Resizer::settingsFor(QWidget *control)
{
    ResizeSettings s;
    if (ResizeControl)
        ResizeControl(control, s);
    return s;
}

void Resizer::addControls(QWidget *container, QWidget *page)
{
    for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        if (!m_controlIndex.contains(child)) {
            Control c;
            c.widget = child;
            c.placed = true;
            c.page = page;
            c.keep = settingsFor(child).keepDesign;
            const QRect now = child->geometry();
            if (c.keep || (m_sx == 1 && m_sy == 1)) {
                c.designed = now;
            } else {
                // Met for the first time at another scale: what it shows is taken in that scale.
                const QPoint o = originNow(c), d = originDesigned(c);
                c.designed = QRect(QPoint(unscaled(now.x() + o.x(), m_sx) - d.x(), unscaled(now.y() + o.y(), m_sy) - d.y()),
                                   QPoint(unscaled(now.x() + now.width() + o.x(), m_sx) - d.x() - 1,
                                          unscaled(now.y() + now.height() + o.y(), m_sy) - d.y() - 1));
            }
            c.applied = now;
            m_controlIndex.insert(child, int(m_controls.size()));
            m_controls.append(c);
        }
        const QList<QWidget *> pages = pagesOf(child);
        for (QWidget *p : pages) {
            designedOrigin(p);
            // The page's place follows its holder's layout, which may come after a rescale.
            for (QWidget *holder : {p->parentWidget(), ownerOf(p)}) {
                if (holder && !m_pageHolders.contains(holder)) {
                    holder->installEventFilter(this);
                    m_pageHolders.append(holder);
                }
            }
            addControls(p, p);
        }
        if (pages.isEmpty() && !laysOutItsChildren(child))
            addControls(child);
    }
}

// Where a page stands in the window at the design.
QPoint Resizer::designedOrigin(QWidget *page)
{
    if (const auto it = m_pageOrigin.constFind(page); it != m_pageOrigin.constEnd())
        return *it;
    const QPoint at = designedPlace(ownerOf(page)) + pageOffset(page);
    m_pageOrigin.insert(page, at);
    return at;
}

// Where a control stands in the window at the design.
QPoint Resizer::designedPlace(QWidget *w)
{
    if (!w || w == m_form)
        return QPoint();
    if (const auto it = m_pageOrigin.constFind(w); it != m_pageOrigin.constEnd())
        return *it;
    if (const auto it = m_controlIndex.constFind(w); it != m_controlIndex.constEnd())
        return m_controls[*it].designed.topLeft() + designedPlace(w->parentWidget());
    // Not placed by the resizer (a tab control's own stack): where it stands, in the design's scale.
    return QPoint(unscaled(w->x(), m_sx), unscaled(w->y(), m_sy)) + designedPlace(w->parentWidget());
}

// A page's place in its tab control or stack, in the design's scale.
QPoint Resizer::pageOffset(QWidget *page) const
{
    QWidget *owner = ownerOf(page);
    auto *tabs = qobject_cast<QTabWidget *>(owner);
    if (!tabs)
        return page->mapTo(owner, QPoint(0, 0));
    // Shown, the tab control has laid its pages out; else it does so as its style tells.
    QPoint at;
    if (tabs->isVisible()) {
        at = page->mapTo(tabs, QPoint(0, 0));
    } else {
        QStyleOptionTabWidgetFrame o;
        TabsAccess::init(tabs, &o);
        at = tabs->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &o, tabs).topLeft();
    }
    return QPoint(unscaled(at.x(), m_sx), unscaled(at.y(), m_sy));
}

QPoint Resizer::originNow(const Control &c) const
{
    return c.page ? c.page->mapTo(m_form, QPoint(0, 0)) : QPoint();
}

QPoint Resizer::originDesigned(const Control &c)
{
    return c.page ? designedOrigin(c.page) : QPoint();
}

void Resizer::scaleMarks(QWidget *option)
{
    // Given once: a style sheet on the control wraps the style it was given.
    const QString name = QStringLiteral("vlScaledMarks");
    if (option->findChild<QStyle *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *style = new ScaledMarks(QStyleFactory::create(QApplication::style()->name()));
    style->setObjectName(name);
    style->setParent(option);
    option->setStyle(style);
}

void Resizer::addFaces(QWidget *widget)
{
    const auto add = [this](QWidget *w, bool own) {
        if (m_faceIndex.contains(w))
            return;
        Face f;
        f.widget = w;
        f.own = own;
        if (const auto it = m_controlIndex.constFind(w); it != m_controlIndex.constEnd())
            f.keep = m_controls[*it].keep;
        f.applied = w->font();
        f.designed = w->font();
        const double scale = f.keep ? 1.0 : fontScale();
        if (scale != 1) {
            if (f.designed.pixelSize() > 0)
                f.designed.setPixelSize(std::max(1, int(std::lround(f.designed.pixelSize() / scale))));
            else
                f.designed.setPointSizeF(f.designed.pointSizeF() / scale);
        }
        m_faceIndex.insert(w, int(m_faces.size()));
        m_faces.append(f);
    };
    add(widget, widget->testAttribute(Qt::WA_SetFont));
    for (QWidget *w : widget->findChildren<QWidget *>()) {
        if (w->window() != m_form)
            continue;
        const bool kept = m_controlIndex.contains(w) && m_controls[m_controlIndex.value(w)].keep;
        // A face of its own, or none from what holds it: one with a style sheet hands down
        // no face, so each control under it is given its own.
        const bool inherits = !w->testAttribute(Qt::WA_SetFont) && w->parentWidget() &&
                              !w->parentWidget()->testAttribute(Qt::WA_StyleSheet);
        if (!kept && inherits && !m_controlIndex.contains(w))
            continue;
        // Inside a control that keeps its design, its faces stay too.
        bool inKept = false;
        for (QWidget *p = w->parentWidget(); p && p != m_form && !inKept; p = p->parentWidget())
            if (const auto it = m_controlIndex.constFind(p); it != m_controlIndex.constEnd())
                inKept = m_controls[*it].keep;
        if (!inKept)
            add(w, w->testAttribute(Qt::WA_SetFont));
    }
}

void Resizer::collect()
{
    addControls(m_form);
    addFaces(m_form);
    for (QWidget *w : m_form->findChildren<QWidget *>()) {
        if (w->window() != m_form || !(qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w)))
            continue;
        if (const auto it = m_faceIndex.constFind(w); it != m_faceIndex.constEnd() && m_faces[*it].keep)
            continue;
        bool kept = false;
        for (QWidget *p = w; p && p != m_form && !kept; p = p->parentWidget())
            if (const auto it = m_controlIndex.constFind(p); it != m_controlIndex.constEnd())
                kept = m_controls[*it].keep;
        if (!kept)
            scaleMarks(w);
    }
    for (QHeaderView *h : m_form->findChildren<QHeaderView *>()) {
        if (h->window() != m_form || h->orientation() != Qt::Horizontal || m_headerIndex.contains(h) ||
            h->property(kFitsItsColumns).toBool())
            continue;
        Header entry;
        entry.header = h;
        for (int i = 0; i < h->count(); ++i) {
            entry.applied.append(h->sectionSize(i));
            entry.designed.append(unscaled(h->sectionSize(i), m_sx));
        }
        m_headerIndex.insert(h, int(m_headers.size()));
        m_headers.append(entry);
    }
}

void Resizer::syncControl(Control &c)
{
    const QRect now = c.widget->geometry();
    if (now == c.applied)
        return;
    // The screen moved or sized it since: that is its design now, at the scale it was done in.
    if (c.keep) {
        if (m_sx == 1 && m_sy == 1)
            c.designed = now;
        else
            c.designed.setSize(now.size());
    } else {
        const QRect was = c.designed;
        // A control on a page is measured in the window, where its proportions are kept.
        const QPoint o = originNow(c), d = originDesigned(c);
        const int left = now.x() != c.applied.x() ? unscaled(now.x() + o.x(), m_sx) - d.x() : was.x();
        const int top = now.y() != c.applied.y() ? unscaled(now.y() + o.y(), m_sy) - d.y() : was.y();
        const int right = now.right() != c.applied.right() ? unscaled(now.x() + now.width() + o.x(), m_sx) - d.x()
                                                           : was.x() + was.width();
        const int bottom = now.bottom() != c.applied.bottom()
                               ? unscaled(now.y() + now.height() + o.y(), m_sy) - d.y()
                               : was.y() + was.height();
        c.designed = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    c.applied = now;
}

void Resizer::syncFace(Face &f)
{
    const QFont now = f.widget->font();
    if (now == f.applied)
        return;
    QFont designed = now;
    const double scale = f.keep ? 1.0 : fontScale();
    if (now.pixelSize() > 0) {
        designed.setPixelSize(now.pixelSize() == f.applied.pixelSize()
                                  ? f.designed.pixelSize()
                                  : std::max(1, int(std::lround(now.pixelSize() / scale))));
    } else {
        // Designed sizes come in hundredths of a point at the finest.
        designed.setPointSizeF(now.pointSizeF() == f.applied.pointSizeF()
                                   ? f.designed.pointSizeF()
                                   : std::round(now.pointSizeF() / scale * 100) / 100);
    }
    f.designed = designed;
    f.own = f.own || f.widget->testAttribute(Qt::WA_SetFont);
    f.applied = now;
}

void Resizer::syncHeader(Header &h)
{
    QHeaderView *header = h.header;
    if (header->count() != h.applied.size()) {
        h.designed.clear();
        h.applied.clear();
        for (int i = 0; i < header->count(); ++i) {
            h.applied.append(header->sectionSize(i));
            h.designed.append(unscaled(header->sectionSize(i), m_sx));
        }
        return;
    }
    for (int i = 0; i < header->count(); ++i) {
        const int now = header->sectionSize(i);
        if (now != h.applied[i]) {
            h.designed[i] = unscaled(now, m_sx);
            h.applied[i] = now;
        }
    }
}

QRect Resizer::scaled(const Control &c, const QSize &holder, const QSize &designedHolder, const KeptShift &shift) const
{
    const QRect d = c.designed;
    if (!c.keep) {
        const int left = scaledEdge(d.x(), m_sx), top = scaledEdge(d.y(), m_sy);
        return QRect(left, top, scaledEdge(d.x() + d.width(), m_sx) - left,
                     scaledEdge(d.y() + d.height(), m_sy) - top);
    }
    if (!designedHolder.isValid())
        return QRect(QPoint(scaledEdge(d.center().x(), m_sx) - d.width() / 2,
                            scaledEdge(d.center().y(), m_sy) - d.height() / 2),
                     d.size());
    // Off the nearer edges of what holds it, as the others that keep their design.
    const int left = d.center().x() < designedHolder.width() / 2
                         ? d.x() + shift.left
                         : holder.width() - (designedHolder.width() - d.x()) - shift.right;
    const int top = d.center().y() < designedHolder.height() / 2
                        ? d.y() + shift.top
                        : holder.height() - (designedHolder.height() - d.y()) - shift.bottom;
    return QRect(QPoint(left, top), d.size());
}

Resizer::KeptShift Resizer::keptShift() const
{
    // The controls that keep their design stand together (the caption buttons in their
    // corner): the one nearest an edge keeps its distance from it in the window's scale, as
    // the frame the background paints there does; the others keep their places beside it.
    const QSize design = m_form->designSize();
    int left = INT_MAX, top = INT_MAX, right = INT_MAX, bottom = INT_MAX;
    for (const Control &c : m_controls) {
        if (!c.widget || !c.keep || !c.placed || c.widget->parentWidget() != m_form)
            continue;
        const QRect d = c.designed;
        if (d.center().x() < design.width() / 2)
            left = std::min(left, d.x());
        else
            right = std::min(right, design.width() - (d.x() + d.width()));
        if (d.center().y() < design.height() / 2)
            top = std::min(top, d.y());
        else
            bottom = std::min(bottom, design.height() - (d.y() + d.height()));
    }
    const auto grown = [](int gap, double scale) { return gap == INT_MAX ? 0 : scaledEdge(gap, scale) - gap; };
    return {grown(left, m_sx), grown(top, m_sy), grown(right, m_sx), grown(bottom, m_sy)};
}

void Resizer::place(Control &c, const KeptShift &shift)
{
    QWidget *holder = c.widget->parentWidget();
    QRect to;
    if (c.page) {
        // Scaled in the window, then taken to where its page stands now.
        Control inWindow = c;
        inWindow.designed.translate(originDesigned(c));
        to = scaled(inWindow, QSize(), QSize(), shift).translated(-originNow(c));
    } else {
        to = scaled(c, holder ? holder->size() : QSize(), holder == m_form ? m_form->designSize() : QSize(), shift);
    }
    if (c.widget->geometry() != to)
        c.widget->setGeometry(to);
    c.applied = c.widget->geometry();
}

bool Resizer::placePages(QWidget *holder)
{
    bool moved = false;
    const KeptShift shift = keptShift();
    for (Control &c : m_controls) {
        if (!c.widget || !c.placed || !c.page || !holder->isAncestorOf(c.page))
            continue;
        syncControl(c);
        const QRect was = c.widget->geometry();
        place(c, shift);
        moved = moved || c.widget->geometry() != was;
    }
    return moved;
}

bool Resizer::eventFilter(QObject *watched, QEvent *event)
{
    // Pages laid out later (a tab control shown only now) take their controls along.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && !m_applying && !m_controls.isEmpty()) {
        if (auto *holder = qobject_cast<QWidget *>(watched); holder && m_pageHolders.contains(holder)) {
            m_applying = true;
            const bool moved = placePages(holder);
            m_applying = false;
            if (moved)
                Q_EMIT rescaled();
        }
    }
    return QObject::eventFilter(watched, event);
}

QFont Resizer::scaledFont(const QFont &font, double scale) const
{
    // Its size set on the control itself, not taken from what holds it.
    QFont f = font;
    if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() * scale))));
    else
        f.setPointSizeF(f.pointSizeF() * scale);
    return f;
}

void Resizer::rescale()
{
    if (m_applying)
        return;
    const QSize design = m_form->designSize();
    if (design.isEmpty())
        return;
    const double sx = double(m_form->width()) / design.width();
    const double sy = double(m_form->height()) / design.height();
    if (sx == m_sx && sy == m_sy && !m_controls.isEmpty())
        return;
    if (sx == 1 && sy == 1 && m_controls.isEmpty()) {
        m_sx = m_sy = 1;
        return; // at its design, as built
    }
    m_applying = true;
    // What the screen changed since the last rescale, in the scale it showed then.
    for (Control &c : m_controls)
        if (c.widget)
            syncControl(c);
    for (Face &f : m_faces)
        if (f.widget)
            syncFace(f);
    for (Header &h : m_headers)
        if (h.header && !h.header->property(kFitsItsColumns).toBool())
            syncHeader(h);
    collect();

    m_sx = sx;
    m_sy = sy;
    const KeptShift shift = keptShift();
    for (Control &c : m_controls)
        if (c.widget && c.placed)
            place(c, shift);
    const double fs = fontScale();
    for (Face &f : m_faces) {
        if (!f.widget)
            continue;
        const double scale = f.keep ? 1.0 : fs;
        if (fs == 1 && !f.own)
            f.widget->setFont(QFont());
        else
            f.widget->setFont(scaledFont(f.designed, scale));
        f.applied = f.widget->font();
    }
    for (Header &h : m_headers) {
        if (!h.header || h.header->property(kFitsItsColumns).toBool())
            continue;
        for (int i = 0; i < h.header->count() && i < h.designed.size(); ++i) {
            if (h.header->isSectionHidden(i) || h.designed[i] <= 0 ||
                h.header->sectionResizeMode(i) == QHeaderView::Stretch ||
                h.header->sectionResizeMode(i) == QHeaderView::ResizeToContents)
                continue;
            h.header->resizeSection(i, scaledEdge(h.designed[i], m_sx));
        }
        for (int i = 0; i < h.header->count() && i < h.applied.size(); ++i)
            h.applied[i] = h.header->sectionSize(i);
    }
    // A tab control lays its pages out anew for its bar's new face only when asked; what
    // stands on the pages follows them.
    for (const QPointer<QWidget> &holder : std::as_const(m_pageHolders)) {
        if (auto *tabs = qobject_cast<QTabWidget *>(holder.data())) {
            QEvent relayout(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(tabs, &relayout);
            placePages(tabs);
        }
    }
    m_applying = false;
    Q_EMIT rescaled();
}

double FaceScale(const QWidget *widget)
{
    const auto *form = widget ? qobject_cast<const Form *>(widget->window()) : nullptr;
    return form && form->resizer() ? form->resizer()->fontScale() : 1.0;
}

} // namespace ui
