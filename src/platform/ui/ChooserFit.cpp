#include "platform/ui/ChooserFit.h"

#include "platform/ui/DropDown.h"
#include "platform/ui/LongText.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

namespace ui
{

namespace
{
constexpr double kStep = 0.5;
constexpr int kGap = 8;     // kept free before the next control
// The text's margins inside its field and a text cursor at its end: a closed list's label, a
// typing box's text box.
constexpr int kListPad = 6;
constexpr int kTypedPad = 5;

// The toolkit keeps a combo box's style option to itself; a derived class may name it.
struct ComboOption : QComboBox {
    static void init(const QComboBox *c, QStyleOptionComboBox *o) { (c->*(&ComboOption::initStyleOption))(o); }
};

class RowFit : public QObject
{
public:
    RowFit(QWidget *box, QComboBox *combo, const QString &alsoHolds)
        : QObject(combo), m_box(box), m_combo(combo), m_alsoHolds(alsoHolds)
    {
        QAbstractItemModel *model = combo->model();
        const auto refit = [this] { fit(); };
        connect(model, &QAbstractItemModel::rowsInserted, this, refit);
        connect(model, &QAbstractItemModel::rowsRemoved, this, refit);
        connect(model, &QAbstractItemModel::modelReset, this, refit);
        connect(model, &QAbstractItemModel::dataChanged, this, refit);
        connect(model, &QAbstractItemModel::layoutChanged, this, refit);
        connect(combo, &QComboBox::currentTextChanged, this, [this] { showText(); });
        if (QLineEdit *edit = combo->lineEdit())
            edit->installEventFilter(this);
        else
            combo->installEventFilter(this);
        // A screen that places or sizes the box anew, or gives it another face, has it fitted
        // again at that size.
        box->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && !m_fitting &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::FontChange)) {
            if (m_box->geometry() != m_applied || m_box->font().pointSizeF() != m_appliedPoints)
                fit();
            return false;
        }
        if (event->type() == QEvent::Paint && (watched == m_combo->lineEdit() || watched == m_combo))
            return paintShown(watched);
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            showText();
        return false;
    }

    void fit()
    {
        if (m_fitting)
            return;
        m_fitting = true;
        // What the screen placed and chose stays the design, until the screen changes it; a
        // box only moved (a maximised face) keeps its designed size.
        const QRect now = m_box->geometry();
        if (now != m_applied) {
            if (m_applied.isValid() && now.size() == m_applied.size())
                m_designed.moveTopLeft(now.topLeft());
            else
                m_designed = now;
        }
        if (m_box->font().pointSizeF() != m_appliedPoints)
            m_designedPoints = m_box->font().pointSizeF();
        QFont font = m_box->font();
        if (m_designedPoints > 0)
            font.setPointSizeF(m_designedPoints);
        const int widest = room();
        int need = needed(font, widest);
        while (need > widest && m_designedPoints > 0 && font.pointSizeF() - kStep >= kSmallestChooserPoints - 1e-9) {
            font.setPointSizeF(font.pointSizeF() - kStep);
            need = needed(font, widest);
        }
        m_box->setFont(font);
        m_box->setGeometry(QRect(m_designed.topLeft(),
                                 QSize(std::clamp(need, m_designed.width(), widest), m_designed.height())));
        m_applied = m_box->geometry();
        m_appliedPoints = font.pointSizeF();
        m_fitting = false;
        showText();
    }

private:
    // The combo box's field for its text, in the combo box.
    QRect field(const QSize &size) const
    {
        QStyleOptionComboBox opt;
        opt.initFrom(m_combo);
        opt.rect = QRect(QPoint(0, 0), size);
        opt.editable = m_combo->isEditable();
        opt.frame = m_combo->hasFrame();
        return m_combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, m_combo);
    }

    int pad() const { return m_combo->isEditable() ? kTypedPad : kListPad; }

    // The box's width that shows the longest row whole in this face; past `widest`, some width
    // past it (a row longer than the room is measured no further).
    int needed(const QFont &font, int widest) const
    {
        const QFontMetrics fm(font);
        const QAbstractItemModel *model = m_combo->model();
        const QModelIndex root = m_combo->rootModelIndex();
        int text = m_alsoHolds.isEmpty() ? 0 : AdvanceUpTo(fm, m_alsoHolds, widest);
        for (int r = 0; r < model->rowCount(root) && text <= widest; ++r)
            text = std::max(text, AdvanceUpTo(fm,
                                              model->index(r, m_combo->modelColumn(), root).data(Qt::DisplayRole).toString(),
                                              widest));
        return text + pad() + m_designed.width() - field(m_designed.size()).width();
    }

    // The widest the box may grow to the right: up to the next control of the window beside
    // it, shown or hidden for now (a save picture that shows once something is typed), or the
    // edge of a panel or window that holds it.
    int room() const
    {
        QWidget *parent = m_box->parentWidget();
        if (!parent)
            return m_designed.width();
        QWidget *window = m_box->window();
        const QPoint offset = parent->mapTo(window, QPoint(0, 0));
        const QRect mine = m_designed.translated(offset);
        int bound = offset.x() + parent->width();
        for (QWidget *p = parent; p && p != window; p = p->parentWidget())
            bound = std::min(bound, p->mapTo(window, QPoint(p->width(), 0)).x());
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (w == m_box || w->isWindow() || m_box->isAncestorOf(w) || w->isAncestorOf(m_box))
                continue;
            // A control never placed is no neighbour (a hidden key field).
            if (!w->isVisibleTo(window) && !w->testAttribute(Qt::WA_Moved))
                continue;
            const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
            if (r.isEmpty() || r.bottom() < mine.top() || r.top() > mine.bottom())
                continue;
            if (r.contains(mine))
                bound = std::min(bound, r.right() + 1 - kGap);
            else if (r.left() > mine.left())
                bound = std::min(bound, r.left() - kGap);
        }
        return std::max(m_designed.width(), bound - mine.left());
    }

    // The current text cut with "…" to what the box shows of it; empty when it shows whole.
    QString shown() const
    {
        const QString text = m_combo->currentText();
        if (text.isEmpty())
            return QString();
        const int room = field(m_combo->size()).width() - pad();
        const QFontMetrics fm(m_combo->font());
        if (AdvanceUpTo(fm, text, room) <= room)
            return QString();
        return ElidedRight(fm, text, room);
    }

    bool typing() const { return m_combo->lineEdit() && m_combo->lineEdit()->hasFocus(); }

    void showText()
    {
        const QString cut = shown();
        QObject *holder = m_combo->lineEdit() ? static_cast<QObject *>(m_combo->lineEdit()) : m_combo;
        holder->setProperty(kShownTextProperty, cut);
        const QString tip = cut.isEmpty() ? QString() : TipText(m_combo->currentText(), m_box->screen());
        if (m_box->toolTip() != tip)
            m_box->setToolTip(tip);
        m_combo->update();
        if (m_combo->lineEdit())
            m_combo->lineEdit()->update();
    }

    // A text cut shows so while the user is not typing in the box; typed, it scrolls.
    bool paintShown(QObject *watched)
    {
        const QString cut = shown();
        if (cut.isEmpty() || typing())
            return false;
        if (watched == m_combo) {
            QStylePainter p(m_combo);
            p.setPen(m_combo->palette().color(QPalette::Text));
            QStyleOptionComboBox o;
            ComboOption::init(m_combo, &o);
            p.drawComplexControl(QStyle::CC_ComboBox, o);
            o.currentText = cut;
            p.drawControl(QStyle::CE_ComboBoxLabel, o);
            return true;
        }
        // The drop-down's text box, not being typed in: its ground and the cut text where the
        // box draws its text.
        QLineEdit *edit = m_combo->lineEdit();
        QPainter p(edit);
        const QPalette::ColorGroup group = edit->isEnabled() ? QPalette::Active : QPalette::Disabled;
        p.fillRect(edit->rect(), edit->palette().brush(group, QPalette::Base));
        p.setPen(edit->palette().color(group, QPalette::Text));
        p.setFont(edit->font());
        const QRect r = edit->rect().marginsRemoved(edit->textMargins()).adjusted(2, 0, -2, 0);
        p.drawText(r, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, cut);
        return true;
    }

    QWidget *m_box;
    QComboBox *m_combo;
    QString m_alsoHolds;
    QRect m_designed, m_applied;
    double m_designedPoints = 0, m_appliedPoints = -1;
    bool m_fitting = false;
};

} // namespace

void fitToLongestRow(QWidget *chooser, const QString &alsoHolds)
{
    auto *combo = qobject_cast<QComboBox *>(chooser);
    if (auto *drop = qobject_cast<DropDown *>(chooser))
        combo = drop->comboBox();
    if (!combo || combo->property("fitsLongestRow").toBool())
        return;
    combo->setProperty("fitsLongestRow", true);
    new RowFit(chooser, combo, alsoHolds);
}

} // namespace ui
