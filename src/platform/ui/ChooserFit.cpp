#include "platform/ui/ChooserFit.h"

#include "platform/ui/DropDown.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace ui
{

namespace
{
constexpr double kSmallest = 6;
constexpr double kStep = 0.5;
constexpr int kGap = 8;     // kept free before the next control
constexpr int kTextPad = 6; // the text's margins inside its field, a text cursor at its end

class RowFit : public QObject
{
public:
    RowFit(QWidget *box, QComboBox *combo) : QObject(combo), m_box(box), m_combo(combo)
    {
        QAbstractItemModel *model = combo->model();
        const auto refit = [this] { fit(); };
        connect(model, &QAbstractItemModel::rowsInserted, this, refit);
        connect(model, &QAbstractItemModel::rowsRemoved, this, refit);
        connect(model, &QAbstractItemModel::modelReset, this, refit);
        connect(model, &QAbstractItemModel::dataChanged, this, refit);
        connect(model, &QAbstractItemModel::layoutChanged, this, refit);
        fit();
    }

    void fit()
    {
        if (m_fitting)
            return;
        m_fitting = true;
        // What the screen placed and chose stays the design, until the screen changes it.
        if (m_box->geometry() != m_applied)
            m_designed = m_box->geometry();
        if (m_box->font().pointSizeF() != m_appliedPoints)
            m_designedPoints = m_box->font().pointSizeF();
        QFont font = m_box->font();
        if (m_designedPoints > 0)
            font.setPointSizeF(m_designedPoints);
        const int widest = room();
        int need = needed(font);
        while (need > widest && m_designedPoints > 0 && font.pointSizeF() - kStep >= kSmallest) {
            font.setPointSizeF(font.pointSizeF() - kStep);
            need = needed(font);
        }
        m_box->setFont(font);
        m_box->setGeometry(QRect(m_designed.topLeft(),
                                 QSize(std::clamp(need, m_designed.width(), widest), m_designed.height())));
        m_applied = m_box->geometry();
        m_appliedPoints = font.pointSizeF();
        m_fitting = false;
    }

private:
    // The box's width that shows the longest row whole in this face.
    int needed(const QFont &font) const
    {
        const QFontMetrics fm(font);
        const QAbstractItemModel *model = m_combo->model();
        const QModelIndex root = m_combo->rootModelIndex();
        int text = 0;
        for (int r = 0; r < model->rowCount(root); ++r)
            text = std::max(text, fm.horizontalAdvance(
                                      model->index(r, m_combo->modelColumn(), root).data(Qt::DisplayRole).toString()));
        QStyleOptionComboBox opt;
        opt.initFrom(m_combo);
        opt.rect = QRect(QPoint(0, 0), m_designed.size());
        opt.editable = m_combo->isEditable();
        opt.frame = m_combo->hasFrame();
        const QRect field =
            m_combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, m_combo);
        return text + kTextPad + m_designed.width() - field.width();
    }

    // The widest the box may grow to the right: up to the next control beside it, or the edge
    // of the panel or window that holds it.
    int room() const
    {
        QWidget *parent = m_box->parentWidget();
        if (!parent)
            return m_designed.width();
        int bound = parent->width();
        for (QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect r = w->geometry();
            if (w == m_box || w->isWindow() || r.isEmpty() || r.bottom() < m_designed.top() ||
                r.top() > m_designed.bottom())
                continue;
            if (r.contains(m_designed))
                bound = std::min(bound, r.right() + 1 - kGap);
            else if (r.left() > m_designed.left())
                bound = std::min(bound, r.left() - kGap);
        }
        return std::max(m_designed.width(), bound - m_designed.left());
    }

    QWidget *m_box;
    QComboBox *m_combo;
    QRect m_designed, m_applied;
    double m_designedPoints = 0, m_appliedPoints = -1;
    bool m_fitting = false;
};

} // namespace

void fitToLongestRow(QWidget *chooser)
{
    auto *combo = qobject_cast<QComboBox *>(chooser);
    if (auto *drop = qobject_cast<DropDown *>(chooser))
        combo = drop->comboBox();
    if (!combo || combo->property("fitsLongestRow").toBool())
        return;
    combo->setProperty("fitsLongestRow", true);
    new RowFit(chooser, combo);
}

} // namespace ui
