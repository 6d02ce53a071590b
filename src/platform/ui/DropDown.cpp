/*
 * Builds two multi-column list controls on one shared row store: DropDown, an editable combo box
 * whose popup is a tree view, and ColumnList, a plain list view with headers, alignment and
 * selection. Both hold a ColumnRows over their item model for every row and cell access, and each
 * keeps its own list of designed column widths, where 0 hides a column. DropDown's methods that
 * change rows or columns set m_updating, save the shown text and put it back, so that only the
 * events they choose reach the program. Mouse moves from the inner widgets of both controls pass
 * through emitMouseMove and come out as signals in twips.
 */
#include "platform/ui/DropDown.h"

#include "platform/ui/Colors.h"
#include "platform/ui/ItemRows.h"
#include "platform/ui/LongText.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeView>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>
#include <functional>
#include <limits>

namespace ui
{

namespace
{
// The width a column gets until it is given one, passed to the view's setColumnWidth as is.
constexpr int kDefaultWidth = 100;

// A mouse move on a part of the control, reported in twips from the control's corner with
// the buttons and keys held as numbers (1 left, 2 right; 1 Shift, 2 Ctrl).
void emitMouseMove(QWidget *control, QObject *watched, QEvent *event,
                   const std::function<void(int, int, int, int)> &report)
{
    // The event is always a mouse move here, since both event filters call this only for
    // QEvent::MouseMove.
    auto *e = static_cast<QMouseEvent *>(event);
    auto *w = static_cast<QWidget *>(watched);
    // The press point is mapped from the child that received it to the whole control, so a move
    // over the line edit and one over the box's frame are measured from the same corner.
    const QPoint p = w->mapTo(control, e->position().toPoint());
    // Both buttons held give 3, and Shift with Ctrl gives 3 too; other buttons and keys add
    // nothing.
    int button = 0;
    if (e->buttons() & Qt::LeftButton)
        button |= 1;
    if (e->buttons() & Qt::RightButton)
        button |= 2;
    int shift = 0;
    if (e->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (e->modifiers() & Qt::ControlModifier)
        shift |= 2;
    report(button, shift, pixelsToTwips(p.x()), pixelsToTwips(p.y()));
}
// The drop-down's arrow as narrow as the designed box's: the toolkit's own arrow takes a fifth
// of a narrow box, which then cuts a ZIP+4 or a relationship it was designed to hold. The text
// field takes what the arrow gives up, so no letter ever stands under the arrow.
class SlimArrow : public QProxyStyle
{
public:
    // Pixels taken from the left of the arrow and given to the right of the text field; with an
    // arrow 20 wide at x 80, the arrow becomes 15 wide from x 85 and the field's right edge moves
    // from 79 to 84.
    static constexpr int kGivenUp = 5;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        QRect r = QProxyStyle::subControlRect(control, option, part, widget);
        // Boxes whose part is no wider than the amount given up keep the toolkit's rectangles.
        if (control == CC_ComboBox && r.width() > kGivenUp) {
            if (part == SC_ComboBoxArrow)
                r.setLeft(r.left() + kGivenUp);
            else if (part == SC_ComboBoxEditField)
                r.setRight(r.right() + kGivenUp);
        }
        return r;
    }
};

// The box of the drop-down, which widens its list to its rows before and as it opens.
class PopupBox : public QComboBox
{
public:
    explicit PopupBox(QWidget *parent) : QComboBox(parent) {}
    // Callbacks set by DropDown: opening runs before the list is laid out and shown, opened after
    // it is on screen.
    std::function<void()> opening, opened;

    void showPopup() override
    {
        if (opening)
            opening();
        // The list is sized before this call, so it opens at the width computed from its rows
        // rather than being resized once visible.
        QComboBox::showPopup();
        if (opened)
            opened();
    }
};
} // namespace

// The list box's rows, aligned by column: the alignment is the column's, not each cell's.
class ColumnModel : public QStandardItemModel
{
public:
    explicit ColumnModel(QObject *parent) : QStandardItemModel(0, 1, parent) {}

    Qt::Alignment alignment(int column) const
    {
        // Columns without a set alignment, including negative ones, read as left-aligned.
        return column >= 0 && column < m_alignments.size() ? m_alignments[column] : Qt::AlignLeft;
    }
    void setAlignment(int column, Qt::Alignment alignment)
    {
        // Every column up to the one set is given left alignment, so the list is indexable by
        // column number.
        while (m_alignments.size() <= column)
            m_alignments.append(Qt::AlignLeft);
        m_alignments[column] = alignment;
        // Views re-read the alignment only when told the column's data changed; with no rows, or a
        // column the model does not have yet, there is nothing to repaint.
        if (rowCount() > 0 && column < columnCount())
            Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The vertical centring is added to every column's alignment, so a value set as
        // Qt::AlignRight shows as right and centred.
        if (role == Qt::TextAlignmentRole && index.isValid())
            return QVariant::fromValue(alignment(index.column()) | Qt::AlignVCenter);
        return QStandardItemModel::data(index, role);
    }

private:
    QList<Qt::Alignment> m_alignments;
};

int ColumnRows::count() const
{
    return m_model->rowCount();
}

int ColumnRows::columns() const
{
    return m_model->columnCount();
}

void ColumnRows::setColumns(int n)
{
    // At least one column always remains: 0 or a negative count gives one column.
    m_model->setColumnCount(std::max(1, n));
}

QString ColumnRows::text(int row, int column) const
{
    // Out-of-range rows or columns read as empty text rather than failing.
    if (row < 0 || row >= count() || column < 0 || column >= columns())
        return QString();
    const QStandardItem *item = m_model->item(row, column);
    return item ? item->text() : QString();
}

void ColumnRows::setText(int row, int column, const QString &text)
{
    // Only existing rows can be written; a column beyond the last adds columns up to it.
    if (row < 0 || row >= count() || column < 0)
        return;
    if (column >= columns())
        setColumns(column + 1);
    QStandardItem *item = m_model->item(row, column);
    // A cell may have no item, for example in a column added after its row, so one is made on
    // first write, read-only like the others.
    if (!item) {
        item = new QStandardItem;
        item->setEditable(false);
        m_model->setItem(row, column, item);
    }
    item->setText(text);
}

qint64 ColumnRows::itemData(int row) const
{
    if (row < 0 || row >= count())
        return 0;
    // The number is kept on the row's column 0 item under a role of its own; rows out of range
    // read as 0.
    return m_model->item(row, 0)->data(Qt::UserRole + 1).toLongLong();
}

void ColumnRows::setItemData(int row, qint64 value)
{
    if (row >= 0 && row < count())
        m_model->item(row, 0)->setData(value, Qt::UserRole + 1);
}

int ColumnRows::add(const QString &text, int row)
{
    QList<QStandardItem *> items;
    // Every column of the new row gets an item so later cell writes and the row's number find one;
    // only column 0 holds the text.
    for (int c = 0; c < columns(); ++c) {
        auto *item = new QStandardItem(c == 0 ? text : QString());
        item->setEditable(false);
        items.append(item);
    }
    // A negative row or one past the end appends; otherwise the new row goes before the given one
    // and takes its index.
    if (row < 0 || row >= count()) {
        m_model->appendRow(items);
        return count() - 1;
    }
    m_model->insertRow(row, items);
    return row;
}

int ColumnRows::add(const QStringList &cells)
{
    // Extra cells widen the whole list rather than being dropped; fewer cells leave the remaining
    // columns empty.
    if (cells.size() > columns())
        setColumns(int(cells.size()));
    QList<QStandardItem *> items;
    items.reserve(columns());
    for (int c = 0; c < columns(); ++c) {
        auto *item = new QStandardItem(c < cells.size() ? cells[c] : QString());
        item->setEditable(false);
        items.append(item);
    }
    m_model->appendRow(items);
    return count() - 1;
}

void ColumnRows::clear()
{
    m_model->removeRows(0, m_model->rowCount());
}

int ColumnRows::search(int start, bool exact, const QString &text) const
{
    // The search starts after start: -1 begins at row 0, 2 at row 3; starting from the last row or
    // beyond finds nothing and gives -1.
    for (int r = std::max(0, start + 1); r < count(); ++r) {
        if (exact) {
            // An exact search looks at every column, hidden ones included, so a row can be found
            // by a key it does not show.
            for (int c = 0; c < columns(); ++c)
                if (this->text(r, c).compare(text, Qt::CaseInsensitive) == 0)
                    return r;
        } else if (this->text(r, 0).startsWith(text, Qt::CaseInsensitive)) {
            return r;
        }
    }
    return -1;
}

int ColumnRows::rowOfText(const QString &text) const
{
    // Used after each edit of the text to know which row, if any, the typed text names.
    for (int r = 0; r < count(); ++r)
        if (this->text(r, 0).compare(text, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

DropDown::DropDown(QWidget *parent)
    : QWidget(parent), m_combo(new PopupBox(this)), m_view(new QTreeView),
      m_model(new QStandardItemModel(0, 1, this)), m_rows(m_model)
{
    // The style is parented to the box so it lives as long as the box does.
    auto *arrow = new SlimArrow;
    arrow->setParent(m_combo);
    m_combo->setStyle(arrow);
    m_combo->setEditable(true);
    // A text of any length is shown and kept whole.
    m_combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    // Typed text is never added to the list, and the completer is removed so typing does not fill
    // or change the text by itself.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setCompleter(nullptr);
    m_combo->setModel(m_model);
    m_view->setHeaderHidden(true);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setUniformRowHeights(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setAllColumnsShowFocus(true);
    m_combo->setView(m_view);
    ShowRowsWhole(m_view);
    m_combo->setModelColumn(0);
    // No row is chosen at first, matching m_listIndex of -1.
    m_combo->setCurrentIndex(-1);
    m_combo->setMaxVisibleItems(12);
    m_widths = {kDefaultWidth};
    setFocusProxy(m_combo);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_combo->setMouseTracking(true);
    m_combo->lineEdit()->setMouseTracking(true);
    // The filter on both the box and its line edit gives one place for mouse moves and for presses
    // on a locked box.
    m_combo->installEventFilter(this);
    m_combo->lineEdit()->installEventFilter(this);
    auto *box = static_cast<PopupBox *>(m_combo);
    // The list is sized to its rows just before it opens and widened again once shown.
    box->opening = [this] { fitPopup(true); };
    box->opened = [this] { widenOpenList(); };
    // editTextChanged fires for user typing and for code that sets the text; m_updating tells the
    // two apart.
    connect(m_combo, &QComboBox::editTextChanged, this, &DropDown::onEditText);
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, &DropDown::onActivated);
}

QString DropDown::Text() const
{
    return m_combo->currentText();
}

void DropDown::setText(const QString &text)
{
    // Typed by code: the same rules as typed by the user.
    m_combo->setEditText(text);
    // setEditText above emits editTextChanged, so the chosen row is looked up again and Change is
    // sent, as when the user types.
    showStart();
}

void DropDown::showStart()
{
    // A text the program puts into the box shows from its start while the user is not in it;
    // the box's cursor, and so its view, would stay at the text's end.
    QLineEdit *edit = m_combo->lineEdit();
    // Only while the line edit has no focus, so the cursor of a user typing in the box is not
    // moved.
    if (!edit->hasFocus() && edit->cursorPosition() != 0)
        edit->setCursorPosition(0);
}

void DropDown::onEditText(const QString &text)
{
    // Methods that change the box themselves set m_updating and decide on Change on their own, so
    // the edit signals they cause are dropped here.
    if (m_updating)
        return;
    // A text equal to a row's column 0, letter case aside, chooses that row; any other text leaves
    // no row chosen (-1).
    m_listIndex = m_rows.rowOfText(text);
    Q_EMIT Change();
}

void DropDown::onActivated(int row)
{
    const QString before = Text();
    // setCurrentIndex and setEditText would both reach onEditText; with m_updating set, this
    // method alone decides the signals.
    m_updating = true;
    m_combo->setCurrentIndex(row);
    m_combo->setEditText(m_rows.text(row, 0));
    m_updating = false;
    // Choosing the row already chosen with its text already shown sends Click without Change.
    const bool changed = m_listIndex != row || before != Text();
    m_listIndex = row;
    if (changed)
        Q_EMIT Change();
    Q_EMIT Click();
}

void DropDown::setListIndex(int row)
{
    const QString before = Text();
    const int beforeIndex = m_listIndex;
    m_updating = true;
    // A row out of range, such as -1 or 5 in a list of 5, empties the text and leaves no row
    // chosen.
    if (row >= 0 && row < ListCount()) {
        m_combo->setCurrentIndex(row);
        m_combo->setEditText(m_rows.text(row, 0));
        m_listIndex = row;
    } else {
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText(QString());
        m_listIndex = -1;
    }
    showStart();
    m_updating = false;
    // Change is sent once, and only when the row or the text differs from before.
    if (beforeIndex != m_listIndex || before != Text())
        Q_EMIT Change();
}

int DropDown::ListCount() const
{
    return m_rows.count();
}

QString DropDown::ColumnText(int row, int column) const
{
    return m_rows.text(row, column);
}

void DropDown::setColumnText(int row, int column, const QString &text)
{
    m_updating = true;
    // Writing the cell shown in the box could change the box's text; the saved text is put back so
    // the box keeps showing it.
    const QString shown = Text();
    m_rows.setText(row, column, text);
    if (m_combo->currentText() != shown)
        m_combo->setEditText(shown);
    showStart();
    m_updating = false;
}

int DropDown::ColumnWidth(int column) const
{
    // Columns with no width set read as the default, so the list of widths can be shorter than the
    // column count.
    return column >= 0 && column < m_widths.size() ? m_widths[column] : kDefaultWidth;
}

void DropDown::setColumnWidth(int column, int width)
{
    if (column < 0)
        return;
    while (m_widths.size() <= column)
        m_widths.append(kDefaultWidth);
    // Negative widths become 0, which hides the column.
    m_widths[column] = std::max(0, width);
    // fitPopup with no argument applies the designed widths only, without measuring rows.
    fitPopup();
}

int DropDown::Columns() const
{
    return m_rows.columns();
}

void DropDown::setColumns(int n)
{
    m_updating = true;
    const QString shown = Text();
    m_rows.setColumns(n);
    // Each column gets a width, so a new column shows at the default width rather than being
    // hidden.
    while (m_widths.size() < m_rows.columns())
        m_widths.append(kDefaultWidth);
    if (m_combo->currentText() != shown)
        m_combo->setEditText(shown);
    showStart();
    m_updating = false;
    fitPopup();
}

qint64 DropDown::ItemData(int row) const
{
    return m_rows.itemData(row);
}

void DropDown::setItemData(int row, qint64 value)
{
    m_rows.setItemData(row, value);
}

void DropDown::AddItem(const QString &text, int row)
{
    m_updating = true;
    const QString shown = Text();
    const int added = m_rows.add(text, row);
    // Inserting at or before the chosen row moves the chosen row down: chosen row 3 with a row
    // added at 1 becomes 4. Appending, by -1 or a row past the end, leaves it.
    if (m_listIndex >= added && row >= 0)
        ++m_listIndex;
    // The combo box would choose the first row added; the choice stays the program's.
    if (m_combo->currentIndex() != m_listIndex)
        m_combo->setCurrentIndex(m_listIndex);
    if (m_combo->currentText() != shown)
        m_combo->setEditText(shown);
    showStart();
    m_updating = false;
    fitPopup();
}

void DropDown::Clear()
{
    m_updating = true;
    const QString shown = Text();
    // Removing the rows can change the box's text; it is saved before and written back after.
    m_rows.clear();
    m_listIndex = -1;
    // Clearing the rows leaves the text box as it was.
    m_combo->setEditText(shown);
    showStart();
    m_updating = false;
}

int DropDown::Search(int start, int exact, const QString &text) const
{
    // Any nonzero exact gives an exact search.
    return m_rows.search(start, exact != 0, text);
}

void DropDown::setBackColor(const QColor &color)
{
    // The line edit is coloured as well, so the text area shows the colour too.
    ui::setBackColor(m_combo, color);
    ui::setBackColor(m_combo->lineEdit(), color);
}

void DropDown::setForeColor(const QColor &color)
{
    ui::setForeColor(m_combo, color);
    ui::setForeColor(m_combo->lineEdit(), color);
}

void DropDown::setLocked(bool locked)
{
    // A box that takes no typing is a drop-down list: it opens on a click anywhere on it.
    m_combo->lineEdit()->setReadOnly(locked);
    // The arrow cursor replaces the text cursor while no typing is taken.
    if (locked)
        m_combo->lineEdit()->setCursor(Qt::ArrowCursor);
    else
        m_combo->lineEdit()->unsetCursor();
}

bool DropDown::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse moves are reported and still passed on, so the box handles them as usual.
    if (event->type() == QEvent::MouseMove)
        emitMouseMove(this, watched, event,
                      [this](int b, int s, int x, int y) { Q_EMIT MouseMove(b, s, x, y); });
    // A locked box hands each press to pressOnArrow, which decides whether the press is consumed.
    if (event->type() == QEvent::MouseButtonPress && m_combo->lineEdit()->isReadOnly())
        return pressOnArrow(watched, static_cast<QMouseEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

bool DropDown::pressOnArrow(QObject *watched, QMouseEvent *press)
{
    // The option describes the box as editable and with its frame, as set up, so the style gives
    // the same arrow rectangle the box paints, including SlimArrow's narrowing.
    QStyleOptionComboBox opt;
    opt.initFrom(m_combo);
    opt.editable = true;
    opt.frame = m_combo->hasFrame();
    opt.subControls = QStyle::SC_All;
    const QRect arrow = m_combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, m_combo);
    const QPoint at = static_cast<QWidget *>(watched)->mapTo(m_combo, press->position().toPoint());
    // Presses other than the left button, a style with no arrow, and presses already on the box's
    // own arrow go on unchanged.
    if (press->button() != Qt::LeftButton || arrow.isEmpty() || (watched == m_combo && arrow.contains(at)))
        return false;
    // The press the box takes on its arrow: the list opens as there, and the release that
    // ends this click leaves it open.
    QMouseEvent onArrow(QEvent::MouseButtonPress, QPointF(arrow.center()), m_combo->mapToGlobal(QPointF(arrow.center())),
                        Qt::LeftButton, press->buttons(), press->modifiers());
    // The original press is consumed; the line edit never sees it, so it neither moves the cursor
    // nor selects text.
    QCoreApplication::sendEvent(m_combo, &onArrow);
    return true;
}

void DropDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The box fills the whole control, and the list's minimum width follows the new width.
    m_combo->setGeometry(rect());
    fitPopup();
}

namespace
{
// The widest an open list may be: the width of the screen it opens on.
int ScreenRoom(const QWidget *w)
{
    const QScreen *screen = w->screen();
    // With no screen known there is no limit.
    return screen ? screen->availableGeometry().width() : std::numeric_limits<int>::max();
}
} // namespace

void DropDown::fitPopup(bool toRows)
{
    // The designed widths; as the list opens, each shown column as wide as its longest text
    // too, so the list opens as wide as its longest row, though never wider than the screen (a
    // longer row ends in "…", whole in its tip).
    const int cellMargin = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1);
    const QFontMetrics fm(m_view->font());
    const int screen = ScreenRoom(this);
    int total = 0;
    for (int c = 0; c < m_rows.columns(); ++c) {
        int w = ColumnWidth(c);
        // Only a width of exactly 0 hides a column; setColumnWidth never stores a negative one.
        m_view->setColumnHidden(c, w == 0);
        if (w <= 0)
            continue;
        if (toRows) {
            // A column may grow to the screen's width less the margin, or stays at its designed
            // width if that is wider.
            const int most = std::max(w, screen - cellMargin);
            // The loop stops early once the column has reached its limit, so long lists are not
            // all measured. With a designed 100, a 1920 screen, a margin of 6 and a longest text
            // of 240 pixels, the column becomes 246.
            for (int r = 0; r < m_rows.count() && w < most; ++r)
                w = std::max(w, std::min(AdvanceUpTo(fm, m_rows.text(r, c), most) + cellMargin, most));
        }
        m_view->setColumnWidth(c, w);
        total += w;
    }
    int scrollBar = 0;
    // Past the 12 rows the box shows, the list has a scroll bar, and its width is added so it does
    // not cover the last column.
    if (toRows && m_rows.count() > m_combo->maxVisibleItems())
        scrollBar = m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
    // With columns of 100 and 60, a frame of 1 and no scroll bar: 160 + 2 + 0 + 4 = 166.
    const int wanted = total + 2 * m_view->frameWidth() + scrollBar + 4;
    // Never narrower than the box itself: with the 166 above and a box 200 wide, the list is 200.
    // Only when opening is it also held to the screen.
    m_view->setMinimumWidth(std::max(toRows ? std::min(wanted, screen) : wanted, width()));
}

void DropDown::widenOpenList()
{
    // The box sizes its list by the text of its first column only, and the first time by a
    // list not yet laid out: the open list is widened to what its rows need, kept on screen.
    QWidget *list = m_view->window();
    // When the view's window is the control's own window, the list is not in a popup of its own
    // and is left as it is.
    if (!list || list == window() || !list->isVisible())
        return;
    // The popup holds the view in a frame of its own; that difference is added so the view itself
    // gets its minimum width.
    const int wanted = m_view->minimumWidth() + (list->width() - m_view->width());
    if (list->width() >= wanted)
        return;
    QRect g = list->geometry();
    g.setWidth(wanted);
    if (const QScreen *screen = list->screen()) {
        const QRect room = screen->availableGeometry();
        g.setWidth(std::min(g.width(), room.width()));
        // An overflowing list is moved left: 400 wide from x 1700 on a screen ending at 1919 would
        // end at 2099, so it moves to start at 1520.
        if (g.right() > room.right())
            g.moveRight(room.right());
        // A list as wide as the screen is then put at the screen's left edge.
        if (g.left() < room.left())
            g.moveLeft(room.left());
    }
    list->setGeometry(g);
}

ColumnList::ColumnList(QWidget *parent)
    : QWidget(parent), m_view(new QTreeView(this)), m_model(new ColumnModel(this)), m_rows(m_model)
{
    m_view->setModel(m_model);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setUniformRowHeights(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setAllColumnsShowFocus(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShowRowsWhole(m_view);
    m_view->header()->setStretchLastSection(false);
    m_view->header()->setSectionsMovable(false);
    m_view->setMouseTracking(true);
    m_view->viewport()->setMouseTracking(true);
    // Mouse moves over the rows arrive at the viewport, key presses at the view, so both are
    // watched.
    m_view->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);
    m_widths = {kDefaultWidth};
    setFocusProxy(m_view);
    setFocusPolicy(Qt::StrongFocus);
    // The current row, not the selection, drives m_current and SelChange.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ColumnList::onCurrentChanged);
    connect(m_view, &QTreeView::doubleClicked, this, [this] { Q_EMIT DblClick(); });
}

int ColumnList::ListCount() const
{
    return m_rows.count();
}

int ColumnList::ListIndex() const
{
    return m_current;
}

void ColumnList::setListIndex(int row)
{
    // A row out of range only clears the current row, which sends SelChange(-1) through
    // onCurrentChanged if a row was current; the selection is left as it is.
    if (row < 0 || row >= ListCount()) {
        m_view->selectionModel()->clearCurrentIndex();
        return;
    }
    // NoUpdate moves the current row without selecting it; a single-select list then selects the
    // row, a multi-select list keeps its selection.
    m_view->selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
    if (!MultiSelect())
        setSelected(row, true);
}

QString ColumnList::Text() const
{
    // With no current row (-1) the text is empty.
    return m_rows.text(m_current, 0);
}

QString ColumnList::ColumnText(int row, int column) const
{
    return m_rows.text(row, column);
}

void ColumnList::setColumnText(int row, int column, const QString &text)
{
    m_rows.setText(row, column, text);
}

int ColumnList::Columns() const
{
    return m_rows.columns();
}

void ColumnList::setColumns(int n)
{
    m_rows.setColumns(n);
    while (m_widths.size() < m_rows.columns())
        m_widths.append(kDefaultWidth);
    applyWidths();
}

int ColumnList::ColumnWidth(int column) const
{
    return column >= 0 && column < m_widths.size() ? m_widths[column] : kDefaultWidth;
}

void ColumnList::setColumnWidth(int column, int width)
{
    if (column < 0)
        return;
    while (m_widths.size() <= column)
        m_widths.append(kDefaultWidth);
    m_widths[column] = std::max(0, width);
    applyWidths();
}

QString ColumnList::ColumnHeaderText(int column) const
{
    return m_model->headerData(column, Qt::Horizontal).toString();
}

void ColumnList::setColumnHeaderText(int column, const QString &text)
{
    // Naming a header past the last column adds columns up to it.
    if (column >= Columns())
        setColumns(column + 1);
    m_model->setHeaderData(column, Qt::Horizontal, text);
}

bool ColumnList::ColumnHeaders() const
{
    return !m_view->isHeaderHidden();
}

void ColumnList::setColumnHeaders(bool shown)
{
    m_view->setHeaderHidden(!shown);
}

void ColumnList::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0)
        return;
    m_model->setAlignment(column, alignment);
}

Qt::Alignment ColumnList::ColumnAlignment(int column) const
{
    return m_model->alignment(column);
}

void ColumnList::AddItem(const QString &text, int row)
{
    m_rows.add(text, row);
}

void ColumnList::AddRow(const QStringList &cells)
{
    m_rows.add(cells);
}

void ColumnList::Clear()
{
    // The selection is cleared before the rows go, and m_current is reset here so ListIndex reads
    // -1 right after.
    m_view->selectionModel()->clear();
    m_rows.clear();
    m_current = -1;
}

int ColumnList::Search(int start, int exact, const QString &text) const
{
    return m_rows.search(start, exact != 0, text);
}

bool ColumnList::MultiSelect() const
{
    return m_view->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void ColumnList::setMultiSelect(bool on)
{
    m_view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ColumnList::Selected(int row) const
{
    // Out-of-range rows read as not selected.
    return row >= 0 && row < ListCount() && m_view->selectionModel()->isRowSelected(row, QModelIndex());
}

void ColumnList::setSelected(int row, bool selected)
{
    if (row < 0 || row >= ListCount())
        return;
    auto flags = (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows;
    // In a single-select list, selecting a row drops the one selected before; deselecting works
    // the same in both modes.
    if (selected && !MultiSelect())
        flags |= QItemSelectionModel::Clear;
    m_view->selectionModel()->select(m_model->index(row, 0), flags);
}

void ColumnList::selectRows(const std::vector<int> &rows)
{
    // Single-select lists ignore this call.
    if (!MultiSelect())
        return;
    // Sorted rows let neighbours be joined into ranges: 7, 3, 4, 5, 4, 9 become 3 to 5, 7 and 9,
    // three ranges in one selection instead of six single selects.
    std::vector<int> sorted(rows);
    std::sort(sorted.begin(), sorted.end());
    QItemSelection selection;
    // last starts at -2 so that row 0 is never taken as following it.
    int first = -1, last = -2;
    const auto flush = [&] {
        if (first >= 0)
            selection.select(m_model->index(first, 0), m_model->index(last, 0));
    };
    for (int r : sorted) {
        // Rows out of range and repeats are skipped; a repeat is always next to its twin after
        // sorting.
        if (r < 0 || r >= ListCount() || r == last)
            continue;
        if (r != last + 1) {
            flush();
            first = r;
        }
        last = r;
    }
    flush();
    if (!selection.isEmpty())
        m_view->selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    showFirstSelected();
}

void ColumnList::showFirstSelected()
{
    // The first selected row of the whole list, at the top of the view unless it shows already.
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    int first = rows.front().row();
    // The selected rows may come in any order, so the smallest is searched for.
    for (const QModelIndex &i : rows)
        first = std::min(first, i.row());
    // A row's place is read from a column that shows (the first may hold a hidden key).
    int column = 0;
    // The search stops at the last column even if it too is hidden.
    while (column + 1 < m_rows.columns() && m_view->isColumnHidden(column))
        ++column;
    const QModelIndex index = m_model->index(first, column);
    const QRect shown = m_view->viewport()->rect();
    const QRect row = m_view->visualRect(index);
    // An invalid rectangle means the row is not laid out in view; a row cut by the top or bottom
    // edge also counts as not shown.
    if (!row.isValid() || row.top() < shown.top() || row.bottom() > shown.bottom())
        m_view->scrollTo(index, QAbstractItemView::PositionAtTop);
}

void ColumnList::deselectAll()
{
    m_view->selectionModel()->clearSelection();
}

void ColumnList::onCurrentChanged()
{
    const QModelIndex current = m_view->selectionModel()->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    // Only a change of row is reported: moving within the same row, or a repeat, sends nothing.
    if (row == m_current)
        return;
    m_current = row;
    Q_EMIT SelChange(row);
}

bool ColumnList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        emitMouseMove(this, watched, event,
                      [this](int b, int s, int x, int y) { Q_EMIT MouseMove(b, s, x, y); });
    } else if (event->type() == QEvent::KeyPress && watched == m_view) {
        // Keys with no text, such as arrows, are not reported; a key that gives several characters
        // reports its first one's code.
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (!text.isEmpty())
            Q_EMIT KeyPress(text.at(0).unicode());
    }
    // Nothing is consumed: the view still handles every move and key.
    return QWidget::eventFilter(watched, event);
}

void ColumnList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The view fills the whole control.
    m_view->setGeometry(rect());
}

void ColumnList::applyWidths()
{
    for (int c = 0; c < m_rows.columns(); ++c) {
        // Columns past the list of widths get the default width through ColumnWidth.
        const int w = ColumnWidth(c);
        m_view->setColumnHidden(c, w == 0);
        if (w > 0)
            m_view->setColumnWidth(c, w);
    }
}

} // namespace ui
