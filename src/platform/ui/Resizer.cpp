#include "platform/ui/Resizer.h"

#include "platform/ui/ArrowPad.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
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

void Resizer::addControls(QWidget *container)
{
    for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        if (!m_controlIndex.contains(child)) {
            Control c;
            c.widget = child;
            c.placed = true;
            c.keep = settingsFor(child).keepDesign;
            const QRect now = child->geometry();
            // Met for the first time at another scale: what it shows is taken in that scale.
            c.designed = c.keep ? now
                                : QRect(QPoint(unscaled(now.x(), m_sx), unscaled(now.y(), m_sy)),
                                        QPoint(unscaled(now.x() + now.width(), m_sx) - 1,
                                               unscaled(now.y() + now.height(), m_sy) - 1));
            c.applied = now;
            m_controlIndex.insert(child, int(m_controls.size()));
            m_controls.append(c);
        }
        const QList<QWidget *> pages = pagesOf(child);
        for (QWidget *page : pages)
            addControls(page);
        if (pages.isEmpty() && !laysOutItsChildren(child))
            addControls(child);
    }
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
    for (QHeaderView *h : m_form->findChildren<QHeaderView *>()) {
        if (h->window() != m_form || h->orientation() != Qt::Horizontal || m_headerIndex.contains(h))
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
        const int left = now.x() != c.applied.x() ? unscaled(now.x(), m_sx) : was.x();
        const int top = now.y() != c.applied.y() ? unscaled(now.y(), m_sy) : was.y();
        const int right = now.right() != c.applied.right() ? unscaled(now.x() + now.width(), m_sx)
                                                           : was.x() + was.width();
        const int bottom = now.bottom() != c.applied.bottom() ? unscaled(now.y() + now.height(), m_sy)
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

QRect Resizer::scaled(const Control &c, const QSize &holder, const QSize &designedHolder) const
{
    const QRect d = c.designed;
    if (!c.keep) {
        const int left = scaledEdge(d.x(), m_sx), top = scaledEdge(d.y(), m_sy);
        return QRect(left, top, scaledEdge(d.x() + d.width(), m_sx) - left,
                     scaledEdge(d.y() + d.height(), m_sy) - top);
    }
    // Its designed distance from the nearer edges of what holds it.
    if (!designedHolder.isValid())
        return QRect(QPoint(scaledEdge(d.center().x(), m_sx) - d.width() / 2,
                            scaledEdge(d.center().y(), m_sy) - d.height() / 2),
                     d.size());
    const int left = d.center().x() < designedHolder.width() / 2
                         ? d.x()
                         : holder.width() - (designedHolder.width() - d.x());
    const int top = d.center().y() < designedHolder.height() / 2
                        ? d.y()
                        : holder.height() - (designedHolder.height() - d.y());
    return QRect(QPoint(left, top), d.size());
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
        if (h.header)
            syncHeader(h);
    collect();

    m_sx = sx;
    m_sy = sy;
    for (Control &c : m_controls) {
        if (!c.widget || !c.placed)
            continue;
        QWidget *holder = c.widget->parentWidget();
        QSize designedHolder;
        if (holder == m_form)
            designedHolder = design;
        const QRect to = scaled(c, holder ? holder->size() : QSize(), designedHolder);
        if (c.widget->geometry() != to)
            c.widget->setGeometry(to);
        c.applied = c.widget->geometry();
    }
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
        if (!h.header)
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
    m_applying = false;
    Q_EMIT rescaled();
}

double FaceScale(const QWidget *widget)
{
    const auto *form = widget ? qobject_cast<const Form *>(widget->window()) : nullptr;
    return form && form->resizer() ? form->resizer()->fontScale() : 1.0;
}

} // namespace ui
