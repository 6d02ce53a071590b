/*
 * Tests the layoutcheck checker on hand-built windows. Each case in two tables builds one layout
 * fault in a faulty or a sound form, and one parameterised test expects Check to report the faulty
 * form under the case's kind and control path, with no finding of another kind, and the sound form
 * not at all. Small helpers make a window, show it, measure text and match findings. The
 * LayoutWalk tests hide a fault in a state such as focus, a second tab page, a chosen first row or
 * option, or an opened drop-down, and expect Walk with that option on to name the state and put
 * the window back.
 */
#include "support/LayoutCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lc = layoutcheck;

namespace
{

// A small window, shown, with its children placed by hand.
std::unique_ptr<QWidget> window(int width = 400, int height = 300)
{
    // The widget is returned unshown and without a parent, so a case can add children before
    // show(). The unique_ptr owns the whole tree, because every child a case builds is parented,
    // directly or through a panel, to this window.
    auto w = std::make_unique<QWidget>();
    // "win" is the control path the window-title Ampersand case expects, so a finding on the
    // window itself is named by this object name.
    w->setObjectName(QStringLiteral("win"));
    w->resize(width, height);
    return w;
}

void show(QWidget *w)
{
    // An ASSERT inside a void helper returns only from the helper. A window that is never exposed
    // fails the test, but the caller still goes on to run Check.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
}

int textWidth(const QWidget *w, const QString &text)
{
    // The pen advance of the string in the widget's current font. The cases size a box a few
    // pixels either side of this value, so that the faulty and sound forms fall on either side of
    // an exact fit.
    return QFontMetrics(w->font()).horizontalAdvance(text);
}

std::string kinds(const std::vector<lc::Finding> &found)
{
    // Each finding's description is put on its own line. The result is streamed as the failure
    // message, so a failed expectation lists everything that was found.
    return lc::Describe(found).join(QLatin1Char('\n')).toStdString();
}

bool has(const std::vector<lc::Finding> &found, lc::Kind kind, const QString &control)
{
    // Kind and control path must both match. A finding of the right kind on another control does
    // not count.
    for (const lc::Finding &f : found)
        if (f.kind == kind && f.control == control)
            return true;
    return false;
}

// Rows of the given height more (or less) than the face's own line.
class RowsOf : public QStyledItemDelegate
{
public:
    // The delegate is parented to the view, so it is deleted with the view.
    RowsOf(QAbstractItemView *view, int more) : QStyledItemDelegate(view), m_more(more) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Only the height is replaced: the font's line height plus m_more. A negative m_more makes
        // rows lower than the face's own line. For example, a 15-pixel line gives 25-pixel rows
        // with 10 and 12-pixel rows with -3.
        s.setHeight(QFontMetrics(option.font).height() + m_more);
        return s;
    }

private:
    int m_more;
};

// Rows with room for the face's accents and descenders, as the program's lists have.
template <class View> View *roomyRows(View *v)
{
    // Every list that tests some other fault gets the same 10-pixel margin that the sound RowLower
    // case uses.
    v->setItemDelegate(new RowsOf(v, 10));
    return v;
}

// Sets the text, object name and geometry in one call. The Latin-1 name becomes the last part of
// the control path that a case expects.
QLabel *label(QWidget *parent, const char *name, const QString &text, QRect at)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(at);
    return l;
}

// One fault per case, built in its faulty form or in its sound form; only the faulty form
// may be found, and only with the kind the case names.
struct Case {
    const char *name;
    lc::Kind kind;
    // The slash-joined object names from below the window down to the control, for example
    // "panel/lbl" for a label inside the panel.
    const char *control;
    // Builds children into the given window before it is shown. The bool picks the faulty form.
    std::function<void(QWidget *, bool faulty)> build;
};

// In each case the faulty and sound forms differ only in the values that the faulty flag picks.
// Everything else the build makes must go unreported in both forms.
const Case kCases[] = {
    {"a label wider than its box", lc::Kind::TextWider, "lbl",
     [](QWidget *w, bool faulty) {
         auto *l = label(w, "lbl", QStringLiteral("Relationship"), QRect(10, 10, 10, 20));
         l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
         // The width is the text's advance minus 6 when faulty, or plus 2 when sound. For a
         // 70-pixel advance that gives 64 or 72.
         l->resize(textWidth(l, l->text()) + (faulty ? -6 : 2), 20);
     }},
    {"two lines in a one-line box", lc::Kind::TextTaller, "lbl",
     [](QWidget *w, bool faulty) {
         auto *l = label(w, "lbl", QStringLiteral("Press Arrow to\nNudge Address"), QRect(10, 10, 200, 10));
         // The height is one or two line spacings plus 2. The text holds two lines, so only the
         // faulty one-line height cuts the second line.
         l->resize(200, QFontMetrics(l->font()).lineSpacing() * (faulty ? 1 : 2) + 2);
     }},
    {"a wrapped word longer than its line", lc::Kind::TextWider, "lbl",
     [](QWidget *w, bool faulty) {
         auto *l = label(w, "lbl", QStringLiteral("Llanfairpwllgwyngyll station"), QRect(10, 10, 10, 200));
         l->setWordWrap(true);
         // Wrapping moves the second word to its own line, but the long first word cannot be
         // broken. So the width comes from that word alone: 8 pixels short when faulty, 4 over
         // when sound.
         l->resize(textWidth(l, QStringLiteral("Llanfairpwllgwyngyll")) + (faulty ? -8 : 4), 200);
     }},
    {"a tick box whose text is cut", lc::Kind::TextWider, "chk",
     [](QWidget *w, bool faulty) {
         auto *c = new QCheckBox(QStringLiteral("Spell out Streets"), w);
         c->setObjectName(QStringLiteral("chk"));
         c->move(10, 10);
         // The faulty width is the size hint minus 20. The sound form keeps the whole hint, which
         // covers the indicator and the text.
         c->resize(c->sizeHint().width() - (faulty ? 20 : 0), c->sizeHint().height());
     }},
    {"a button whose caption is cut", lc::Kind::TextWider, "btn",
     [](QWidget *w, bool faulty) {
         auto *b = new QPushButton(QStringLiteral("&System Info..."), w);
         b->setObjectName(QStringLiteral("btn"));
         // The faulty width is only the caption's text advance, measured without the & and without
         // the button's margins. The sound width is the full size hint.
         b->setGeometry(10, 10, faulty ? textWidth(b, QStringLiteral("System Info")) : b->sizeHint().width(), 30);
     }},
    {"a frame title longer than the frame", lc::Kind::TextWider, "grp",
     [](QWidget *w, bool faulty) {
         auto *g = new QGroupBox(QStringLiteral("Print Correctly?"), w);
         g->setObjectName(QStringLiteral("grp"));
         // Only the width differs: 60 pixels against the title text, or 200 in the sound form.
         g->setGeometry(10, 10, faulty ? 60 : 200, 80);
     }},
    {"a closed list chooser cutting its choice", lc::Kind::TextWider, "cbo",
     [](QWidget *w, bool faulty) {
         auto *c = new QComboBox(w);
         c->setObjectName(QStringLiteral("cbo"));
         c->addItem(QStringLiteral("Rehearsal Dinner Invitees A"));
         // The sound width is the size hint plus 10. The faulty box is fixed at 120 pixels for the
         // 27-character choice.
         c->setGeometry(10, 10, faulty ? 120 : c->sizeHint().width() + 10, 28);
     }},
    {"a typed-in chooser cutting its choice", lc::Kind::TextWider, "cbo",
     [](QWidget *w, bool faulty) {
         auto *c = new QComboBox(w);
         c->setObjectName(QStringLiteral("cbo"));
         c->setEditable(true);
         c->addItem(QStringLiteral("Rehearsal Dinner Invitees A"));
         // For the editable box, the sound width is the text's advance plus 80 pixels rather than
         // the size hint.
         c->setGeometry(10, 10, faulty ? 120 : textWidth(c, c->currentText()) + 80, 28);
     }},
    {"a chooser cutting a name without an ellipsis and its tooltip", lc::Kind::TextWider, "cbo",
     [](QWidget *w, bool faulty) {
         auto *c = new QComboBox(w);
         c->setObjectName(QStringLiteral("cbo"));
         const QString name = QString(26, QLatin1Char('W'));
         c->addItem(name);
         // The box is 120 pixels wide in both forms. The sound form also stores a shortened text
         // in the "vlShownText" property, elided on the right to 60 pixels, and puts the whole
         // name in the tooltip. The case expects that pair not to be reported.
         c->setGeometry(10, 10, 120, 28);
         if (!faulty) {
             // As a chooser fitted to its rows cuts what no readable face holds.
             c->setProperty("vlShownText", QFontMetrics(c->font()).elidedText(name, Qt::ElideRight, 60));
             c->setToolTip(name);
         }
     }},
    {"a drop-down row its closed box cannot show whole", lc::Kind::RowCut, "cbo",
     [](QWidget *w, bool faulty) {
         auto *c = new QComboBox(w);
         c->setObjectName(QStringLiteral("cbo"));
         c->setEditable(true);
         c->addItems({QStringLiteral("Son"), QStringLiteral("Head of Household")});
         c->setCurrentIndex(0);
         // The current row is the short "Son", and only the other row is long. The faulty 70-pixel
         // box shows "Son" but cannot show "Head of Household" whole. The sound width, that row's
         // advance plus 60, can.
         c->setGeometry(10, 10, faulty ? 70 : textWidth(c, QStringLiteral("Head of Household")) + 60, 24);
     }},
    {"a chooser stepped down past reading", lc::Kind::FaceSmall, "cbo",
     [](QWidget *w, bool faulty) {
         auto *c = new QComboBox(w);
         c->setObjectName(QStringLiteral("cbo"));
         c->addItem(QStringLiteral("Wedding"));
         QFont f = c->font();
         // The font is 6 points when faulty and 8 when sound. The test expects 8 points not to be
         // reported as FaceSmall.
         f.setPointSizeF(faulty ? 6 : 8);
         c->setFont(f);
         c->setGeometry(10, 10, 200, 24);
     }},
    {"a chooser grown over the list below it", lc::Kind::Overlaps, "cbo",
     [](QWidget *w, bool faulty) {
         auto *list = roomyRows(new QListWidget(w));
         list->setGeometry(10, 50, 200, 100);
         auto *c = new QComboBox(w);
         c->setObjectName(QStringLiteral("cbo"));
         c->addItem(QStringLiteral("Wedding"));
         // The list starts at y 50. A height of 53 from y 10 reaches y 63, which is 13 pixels into
         // the list. A height of 30 ends at y 40, clear of it.
         c->setGeometry(10, 10, 200, faulty ? 53 : 30);
     }},
    {"a box standing inside a framed label", lc::Kind::Overlaps, "txt",
     [](QWidget *w, bool faulty) {
         auto *address = label(w, "address", QStringLiteral("Mail to Address"), QRect(100, 40, 200, 100));
         address->setFrameStyle(QFrame::Box | QFrame::Plain);
         address->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
         auto *e = new QLineEdit(QStringLiteral("0"), w);
         e->setObjectName(QStringLiteral("txt"));
         // The framed label spans y 40 to 140. The faulty box at y 90 lies inside the frame, below
         // its top-aligned text. The sound box at y 150 sits below the frame.
         e->setGeometry(faulty ? QRect(230, 90, 60, 24) : QRect(230, 150, 60, 24));
     }},
    {"a box over the text of the box above it", lc::Kind::Overlaps, "txtOwner",
     [](QWidget *w, bool faulty) {
         // Sound: stacked on each other's frames, as the mail-list boxes are designed.
         auto *name = new QLineEdit(QStringLiteral("Wedding Guests"), w);
         name->setGeometry(10, 10, 200, 24);
         auto *owner = new QLineEdit(QStringLiteral("Sample"), w);
         owner->setObjectName(QStringLiteral("txtOwner"));
         // The first box spans y 10 to 34. At y 30 the second box overlaps it by 4 pixels, which
         // the case counts as sound. At y 22 it overlaps by 12 pixels.
         owner->setGeometry(10, faulty ? 22 : 30, 200, 24);
     }},
    {"a frame's line over the corner of a list", lc::Kind::Overlaps, "lst",
     [](QWidget *w, bool faulty) {
         auto *list = roomyRows(new QListWidget(w));
         list->setObjectName(QStringLiteral("lst"));
         list->setGeometry(10, 60, 200, 120);
         auto *frame = new QGroupBox(w);
         frame->setObjectName(QStringLiteral("fra"));
         // The list begins at y 60 and x 10 to 210. The frame starts at x 150 and y 10. With
         // height 45 it ends at y 55; with height 56 it ends at y 66, over the list's top right
         // corner.
         frame->setGeometry(150, 10, 150, faulty ? 56 : 45);
     }},
    {"a chooser over the edge of a filled caption", lc::Kind::Overlaps, "cbo",
     [](QWidget *w, bool faulty) {
         auto *caption = label(w, "cap", QStringLiteral("Max Envelopes"), QRect(10, 40, 150, 30));
         caption->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
         caption->setAutoFillBackground(true);
         auto *c = new QComboBox(w);
         c->setObjectName(QStringLiteral("cbo"));
         c->addItem(QStringLiteral("Wedding"));
         // The caption fills y 40 to 70 and has bottom-aligned text. The chooser ends at y 38 when
         // sound. When faulty it ends at y 44, over the top edge of the caption's filled
         // background.
         c->setGeometry(10, 10, 150, faulty ? 34 : 28);
     }},
    {"a display box cutting its figure", lc::Kind::TextWider, "txt",
     [](QWidget *w, bool faulty) {
         auto *e = new QLineEdit(QStringLiteral("1 of 10000"), w);
         e->setObjectName(QStringLiteral("txt"));
         e->setReadOnly(true);
         // When faulty, the box is exactly as wide as the figure, with no room for the frame's
         // margins. The sound form adds 16 pixels.
         e->setGeometry(10, 10, textWidth(e, e->text()) + (faulty ? 0 : 16), 24);
     }},
    {"an edit box left at the end of a long text", lc::Kind::ShowsEnd, "txt",
     [](QWidget *w, bool faulty) {
         (new QPushButton(QStringLiteral("OK"), w))->setGeometry(10, 50, 80, 30); // holds the focus
         auto *e = new QLineEdit(w);
         e->setObjectName(QStringLiteral("txt"));
         e->setGeometry(10, 10, 80, 24);
         e->setText(QStringLiteral("Llanfairpwllgwyngyll-on-the-Menai"));
         // Setting the text leaves the cursor at its end. Only the sound form moves the cursor
         // back to 0, so the start of the text shows.
         if (!faulty)
             e->setCursorPosition(0);
     }},
    {"a column heading wider than its column", lc::Kind::HeadingWider, "list/QHeaderView",
     [](QWidget *w, bool faulty) {
         auto *v = roomyRows(new QTreeView(w));
         v->setObjectName(QStringLiteral("list"));
         auto *m = new QStandardItemModel(0, 2, v);
         m->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Invited")});
         v->setModel(m);
         v->setGeometry(10, 10, 300, 150);
         // With stretching off, the last section keeps the width it is given: "Invited" gets 20
         // pixels when faulty and 120 when sound.
         v->header()->setStretchLastSection(false);
         v->header()->resizeSection(0, 100);
         v->header()->resizeSection(1, faulty ? 20 : 120);
     }},
    {"a last column running under the scroll bar", lc::Kind::HeadingWider, "list/QHeaderView",
     [](QWidget *w, bool faulty) {
         auto *v = roomyRows(new QTreeView(w));
         v->setObjectName(QStringLiteral("list"));
         auto *m = new QStandardItemModel(40, 2, v);
         m->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Invited")});
         v->setModel(m);
         v->setGeometry(10, 10, 300, 150);
         // The vertical bar is always on and the horizontal one never shows. So part of the
         // 300-pixel width is taken by the bar, and nothing lets the user scroll sideways.
         v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
         v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         v->header()->setStretchLastSection(false);
         // The columns fill the list as if it had no scroll bar.
         v->header()->resizeSection(0, faulty ? 250 : 180);
         // The columns total 250 plus 70, which is 320, more than the 300-pixel list even before
         // the bar takes its share. The sound total is 180 plus 70, which is 250.
         v->header()->resizeSection(1, 70);
     }},
    {"a cell cut while the list has room", lc::Kind::CellCut, "list",
     [](QWidget *w, bool faulty) {
         auto *v = roomyRows(new QTreeView(w));
         v->setObjectName(QStringLiteral("list"));
         v->setRootIsDecorated(false);
         auto *m = new QStandardItemModel(0, 2, v);
         m->appendRow({new QStandardItem(QStringLiteral("Ferreira, François and Chloé")),
                       new QStandardItem(QStringLiteral("Minneapolis"))});
         v->setModel(m);
         v->setGeometry(10, 10, 380, 150);
         v->header()->setStretchLastSection(false);
         // The list is 380 pixels wide. The columns total 340 when sound and only 210 when faulty.
         // So the faulty form cuts the first cell while the view still has unused room.
         v->header()->resizeSection(0, faulty ? 90 : 250);
         v->header()->resizeSection(1, 120);
     }},
    {"a row lower than its face's accents and descenders", lc::Kind::RowLower, "list",
     [](QWidget *w, bool faulty) {
         auto *v = new QTreeView(w);
         v->setObjectName(QStringLiteral("list"));
         v->setHeaderHidden(true);
         v->setRootIsDecorated(false);
         // Rows are 3 pixels lower than the face's line when faulty and 10 higher when sound. The
         // rows hold texts that begin with accented capitals.
         v->setItemDelegate(new RowsOf(v, faulty ? -3 : 10));
         auto *m = new QStandardItemModel(0, 1, v);
         m->appendRow(new QStandardItem(QStringLiteral("Ömer")));
         m->appendRow(new QStandardItem(QStringLiteral("Åberg, Greta")));
         v->setModel(m);
         v->setGeometry(10, 10, 200, 150);
     }},
    {"a list stepped down to a smaller face", lc::Kind::FaceSmaller, "frame/list",
     [](QWidget *w, bool faulty) {
         // A frame of the list's own size around it is not what holds it.
         auto *frame = new QWidget(w);
         frame->setObjectName(QStringLiteral("frame"));
         frame->setGeometry(10, 10, 200, 150);
         auto *v = roomyRows(new QTreeView(frame));
         v->setObjectName(QStringLiteral("list"));
         v->setHeaderHidden(true);
         auto *m = new QStandardItemModel(0, 1, v);
         m->appendRow(new QStandardItem(QStringLiteral("Smith")));
         v->setModel(m);
         v->setGeometry(0, 0, 200, 150);
         // The window's font is raised one point first. The sound frame keeps that raised size,
         // and the list inherits it through the frame. The faulty frame drops to 6 points, which
         // the list inherits even though its own font is never set. So the finding is named
         // "frame/list".
         QFont f = w->font();
         f.setPointSizeF(f.pointSizeF() + 1);
         w->setFont(f);
         f.setPointSizeF(faulty ? 6 : f.pointSizeF());
         frame->setFont(f);
     }},
    {"a control reaching out of its window", lc::Kind::Outside, "lbl",
     [](QWidget *w, bool faulty) { label(w, "lbl", QStringLiteral("Logo"), QRect(faulty ? -2 : 0, 0, 60, 20)); }},
    {"a control reaching out of its panel", lc::Kind::Outside, "panel/lbl",
     [](QWidget *w, bool faulty) {
         auto *p = new QFrame(w);
         p->setObjectName(QStringLiteral("panel"));
         p->setGeometry(10, 10, 100, 40);
         // The panel is 100 pixels wide. A label at x 10 with width 100 reaches x 110, past the
         // panel's edge. With width 80 it ends at x 90.
         label(p, "lbl", QStringLiteral("Filter"), QRect(10, 10, faulty ? 100 : 80, 20));
     }},
    {"an & drawn for a mnemonic", lc::Kind::Ampersand, "lbl",
     [](QWidget *w, bool faulty) {
         auto *l = label(w, "lbl", QStringLiteral("Press &Next > to begin"), QRect(10, 10, 300, 24));
         // Only the sound form gives the label a buddy. The test expects the faulty form, with no
         // buddy, to report the label's text as Ampersand.
         if (!faulty) {
             auto *field = new QLineEdit(w);
             field->setGeometry(10, 50, 100, 24);
             l->setBuddy(field);
         }
     }},
    {"an & in a window title", lc::Kind::Ampersand, "win",
     [](QWidget *w, bool faulty) {
         // The faulty title has & directly before a letter. The sound title has & standing alone
         // between spaces.
         w->setWindowTitle(faulty ? QStringLiteral("&Printer Setup") : QStringLiteral("Smith & Jones"));
     }},
    {"a frame cutting through a text on a clear panel", lc::Kind::Crossed, "pnl/move",
     [](QWidget *w, bool faulty) {
         auto *address = label(w, "address", QStringLiteral("Mail to Address"), QRect(40, 20, 200, 100));
         address->setFrameStyle(QFrame::Box | QFrame::Plain);
         address->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
         auto *panel = new QWidget(w);
         panel->setObjectName(QStringLiteral("pnl"));
         // Sound: the panel below the box, clear of its frame.
         panel->setGeometry(20, faulty ? 100 : 130, 140, 60);
         // The address box spans y 20 to 120. The label sits 10 pixels into the panel, so its text
         // band runs from y 110 to 130 when faulty, across the box's bottom line. When sound it
         // runs from y 140 to 160.
         label(panel, "move", QStringLiteral("Press Arrow to Nudge"), QRect(0, 10, 140, 20))
             ->setAlignment(Qt::AlignCenter);
     }},
    {"a text covered by a control laid over it", lc::Kind::Crossed, "lbl",
     [](QWidget *w, bool faulty) {
         label(w, "lbl", QStringLiteral("Select List"), QRect(10, 10, 120, 24));
         auto *e = new QLineEdit(w);
         // The label spans x 10 to 130. An edit box starting at x 60 covers its right part.
         // Starting at x 140, it begins past the label.
         e->setGeometry(faulty ? 60 : 140, 10, 120, 24);
     }},
    {"a dark text on a dark panel", lc::Kind::Faint, "panel/chk",
     [](QWidget *w, bool faulty) {
         auto *p = new QFrame(w);
         p->setObjectName(QStringLiteral("panel"));
         p->setGeometry(0, 0, 300, 60);
         p->setAutoFillBackground(true);
         QPalette pal = p->palette();
         pal.setColor(QPalette::Window, QColor(0x3B, 0x53, 0x83));
         // Only the text colour changes. In both forms the panel is filled with its Window colour,
         // and the check box takes WindowText from the panel's palette.
         pal.setColor(QPalette::WindowText, faulty ? QColor(Qt::black) : QColor(0xE9, 0xD6, 0xCD));
         p->setPalette(pal);
         auto *c = new QCheckBox(QStringLiteral("International"), p);
         c->setObjectName(QStringLiteral("chk"));
         c->setGeometry(10, 10, c->sizeHint().width() + 10, c->sizeHint().height());
     }},
    {"one step of a screen's steps in a smaller size", lc::Kind::Uneven, "step2",
     [](QWidget *w, bool faulty) {
         const char *texts[] = {"1  Select a list", "2  Select a report", "3  Preview or Print report"};
         for (int i = 0; i < 3; ++i) {
             // Each label is named "step" except the second, so only that one can be the finding's
             // control. Only in the faulty form is its size 14 against the others' 16.
             auto *l = label(w, i == 1 ? "step2" : "step", QString::fromLatin1(texts[i]), QRect(10, 10 + 60 * i, 380, 40));
             QFont f = l->font();
             f.setBold(true);
             f.setPointSizeF(i == 1 && faulty ? 14 : 16);
             l->setFont(f);
         }
     }},
    {"one step of a screen's steps lighter than the others", lc::Kind::Uneven, "step1",
     [](QWidget *w, bool faulty) {
         const char *texts[] = {"1  Select a list", "2  Select a report", "3  Preview or Print report"};
         for (int i = 0; i < 3; ++i) {
             // The third step is 50 pixels high and the others 40. The test expects that
             // difference not to be reported, only the first step left plain in the faulty form.
             auto *l = label(w, i == 0 ? "step1" : "step", QString::fromLatin1(texts[i]),
                             QRect(10, 10 + 60 * i, 380, i == 2 ? 50 : 40));
             QFont f = l->font();
             f.setBold(!(i == 0 && faulty));
             f.setPointSizeF(16);
             l->setFont(f);
         }
     }},
    {"an option's mark left small beside a grown face", lc::Kind::MarkSmall, "opt",
     [](QWidget *w, bool faulty) {
         auto *o = new QRadioButton(QStringLiteral("Printed"), w);
         o->setObjectName(QStringLiteral("opt"));
         QFont f = o->font();
         // The text is 26 pixels when faulty and 14 when sound. The geometry follows the size hint
         // in both forms, so only the text's size next to the mark differs.
         f.setPixelSize(faulty ? 26 : 14);
         o->setFont(f);
         o->setGeometry(QRect(QPoint(10, 10), o->sizeHint() + QSize(10, 4)));
     }},
};

// A background picture with a frame painted 8 pixels in from its edges on a gradient, as
// the screens' backgrounds have, stretched over the whole window.
QLabel *framedBackground(QWidget *w)
{
    QImage img(w->size(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(255 - y / 6, 255 - y / 6, 255 - y / 10));
    QPainter p(&img);
    p.setPen(QColor(0xC2, 0xA2, 0x5E));
    // With a one-pixel pen, drawRect covers one pixel more than the given size. Width minus 17
    // from x 8 puts the right line at width minus 9, which leaves 8 pixels beyond it, as on the
    // left. In a 400 by 300 window the lines are at x 391 and y 291.
    p.drawRect(QRect(8, 8, img.width() - 17, img.height() - 17));
    p.setPen(QColor(0x3B, 0x53, 0x83));
    p.drawEllipse(QPoint(w->width() / 2, 40), 12, 12); // an ornament, not a line
    p.end();
    auto *back = new QLabel(w);
    back->setObjectName(QStringLiteral("back"));
    back->setGeometry(w->rect());
    // The picture is stretched to the label, and the label is given the whole window's rectangle.
    // So the painted frame covers the window it was made for.
    back->setScaledContents(true);
    back->setPixmap(QPixmap::fromImage(img));
    return back;
}

const Case kFrameCases[] = {
    {"a button on the top line of a painted frame", lc::Kind::OnFrameLine, "btn",
     [](QWidget *w, bool faulty) {
         framedBackground(w);
         auto *b = new QPushButton(QStringLiteral("X"), w);
         b->setObjectName(QStringLiteral("btn"));
         // The frame's top line is at y 8. The 18-pixel-high button covers it when it starts at y
         // 4 and lies below it when it starts at y 12.
         b->setGeometry(w->width() - 60, faulty ? 4 : 12, 20, 18);
     }},
    {"a picture over the right line of a painted frame", lc::Kind::OnFrameLine, "pic",
     [](QWidget *w, bool faulty) {
         framedBackground(w);
         QPixmap logo(60, 30);
         logo.fill(QColor(0x22, 0x34, 0x5A));
         auto *pic = new QLabel(w);
         pic->setObjectName(QStringLiteral("pic"));
         pic->setPixmap(logo);
         // The right line is at x 391 in the 400-pixel window. The 60-pixel picture starting at x
         // 336 reaches x 395, across the line. Starting at x 328, it ends at x 387.
         pic->setGeometry(w->width() - (faulty ? 64 : 72), 100, 60, 30);
     }},
    {"a label's text on the bottom line, its clear box over it", lc::Kind::OnFrameLine, "lbl",
     [](QWidget *w, bool faulty) {
         framedBackground(w);
         auto *l = label(w, "lbl", QStringLiteral("Add New Member"), QRect(40, w->height() - 40, 200, 34));
         // The label's box, y 260 to 294, crosses the bottom line at y 291 in both forms. Only
         // bottom alignment puts the text itself on the line, and that is the form the case
         // reports.
         l->setAlignment(Qt::AlignLeft | (faulty ? Qt::AlignBottom : Qt::AlignTop));
     }},
    {"a filled panel over a corner of a framed box", lc::Kind::OnFrameLine, "pnl",
     [](QWidget *w, bool faulty) {
         auto *address = label(w, "address", QStringLiteral("Mail to Address"), QRect(100, 40, 200, 100));
         address->setFrameStyle(QFrame::Box | QFrame::Plain);
         address->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
         auto *panel = new QWidget(w);
         panel->setObjectName(QStringLiteral("pnl"));
         // The framed box spans x 100 to 300 and y 40 to 140. The 120-pixel panel starting at x 20
         // reaches x 140. From y 120 it covers the box's bottom-left corner; from y 150 it lies
         // below the box.
         panel->setGeometry(20, faulty ? 120 : 150, 120, 80);
         panel->setAutoFillBackground(true);
     }},
};

// Each Case is one parameter. Both tables are instantiated below as two suites that share this one
// test.
class EachKind : public ::testing::TestWithParam<Case>
{
};

TEST_P(EachKind, IsFoundInItsFaultyFormOnlyAndUnderItsOwnKind)
{
    const Case &c = GetParam();
    // Each case runs twice, faulty then sound, each time in a fresh window, so nothing built for
    // one form is left for the other.
    for (const bool faulty : {true, false}) {
        SCOPED_TRACE(faulty ? "faulty" : "sound");
        auto w = window();
        // The case builds before show(), so the window is exposed with its final children when
        // Check runs.
        c.build(w.get(), faulty);
        show(w.get());
        const auto found = lc::Check(w.get());
        if (faulty) {
            // Besides its own fault, the faulty form may yield no finding of any other kind, even
            // on other controls. The sound form must yield nothing at all.
            EXPECT_TRUE(has(found, c.kind, QString::fromLatin1(c.control))) << kinds(found);
            for (const lc::Finding &f : found)
                EXPECT_EQ(f.kind, c.kind) << lc::Describe(f).toStdString();
        } else {
            EXPECT_TRUE(found.empty()) << kinds(found);
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    std::string n;
    // gtest names take only letters, digits and underscores, so every other character becomes an
    // underscore. For example, "an & drawn" gives "an___drawn".
    for (const char *p = info.param.name; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(LayoutCheck, EachKind, ::testing::ValuesIn(kCases), caseName);
INSTANTIATE_TEST_SUITE_P(FrameLines, EachKind, ::testing::ValuesIn(kFrameCases), caseName);

// A label that turns bold while its field has the focus, as the entry screen's do.
class BoldWhileFocused : public QObject
{
public:
    // The filter is parented to the field, so it is deleted with the field. The label is not
    // owned.
    BoldWhileFocused(QLineEdit *field, QLabel *label) : QObject(field), m_label(label) { field->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            QFont f = m_label->font();
            // The label turns bold on FocusIn and plain on FocusOut. Returning false lets the
            // field still handle every event as usual.
            f.setBold(e->type() == QEvent::FocusIn);
            m_label->setFont(f);
        }
        return false;
    }

private:
    QLabel *m_label;
};

TEST(LayoutWalk, MeasuresALabelInTheBoldFaceItTakesWhileItsFieldHasTheFocus)
{
    auto w = window();
    auto *l = label(w.get(), "lblRelationship", QStringLiteral("Relationship"), QRect(10, 10, 10, 22));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = l->font();
    bold.setBold(true);
    // This guards the premise: the bold text must be more than 2 pixels wider than the plain text,
    // or the label sized below would fit in both faces.
    ASSERT_GT(QFontMetrics(bold).horizontalAdvance(l->text()), textWidth(l, l->text()) + 2);
    l->resize(textWidth(l, l->text()) + 2, 22); // the plain face fits, the bold one does not
    auto *field = new QLineEdit(w.get());
    field->setObjectName(QStringLiteral("cboRelationship"));
    field->setGeometry(150, 10, 120, 22);
    new BoldWhileFocused(field, l);
    auto *other = new QLineEdit(w.get());
    other->setGeometry(150, 50, 120, 22);
    show(w.get());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // The focus goes to the other field first, so the label is plain when Check runs. The bold
    // face appears only when Walk moves the focus to cboRelationship.
    other->setFocus();

    EXPECT_TRUE(lc::Check(w.get()).empty()) << kinds(lc::Check(w.get()));
    const auto found = lc::Walk(w.get());
    // Exactly one finding is expected: the label, reported under the focus state, which is named
    // by the field's object name.
    ASSERT_EQ(found.size(), 1u) << kinds(found);
    EXPECT_EQ(found[0].kind, lc::Kind::TextWider);
    EXPECT_EQ(found[0].control, QStringLiteral("lblRelationship"));
    EXPECT_EQ(found[0].state, QStringLiteral("focus on cboRelationship"));
}

TEST(LayoutWalk, LooksAtEveryPageAndPutsThePagesBack)
{
    auto w = window();
    auto *tabs = new QTabWidget(w.get());
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->setGeometry(0, 0, 400, 300);
    auto *first = new QWidget;
    label(first, "fine", QStringLiteral("Fine"), QRect(10, 10, 100, 24));
    auto *second = new QWidget;
    second->setObjectName(QStringLiteral("second"));
    label(second, "cut", QStringLiteral("Return Address"), QRect(10, 10, 20, 24));
    // The pages have no parent until addTab puts them in the tab widget's stacked widget. That is
    // why the expected path passes through qt_tabwidget_stackedwidget.
    tabs->addTab(first, QStringLiteral("One"));
    tabs->addTab(second, QStringLiteral("Two"));
    show(w.get());

    // Check on the resting window is expected to report nothing, because the cut label is on the
    // hidden second page.
    EXPECT_TRUE(lc::Check(w.get()).empty());
    const auto found = lc::Walk(w.get(), {.pages = true, .focus = false, .popups = false, .firstRows = false, .options = false});
    ASSERT_EQ(found.size(), 1u) << kinds(found);
    EXPECT_EQ(found[0].control, QStringLiteral("tabs/qt_tabwidget_stackedwidget/second/cut"));
    EXPECT_EQ(found[0].state, QStringLiteral("page 2 of tabs"));
    // Walk with pages on must leave the first page current, as it was before the walk.
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST(LayoutWalk, ChoosesTheFirstRowOfEachListAsAUserStarting)
{
    auto w = window();
    (new QPushButton(QStringLiteral("OK"), w.get()))->setGeometry(10, 250, 80, 30); // holds the focus
    auto *list = roomyRows(new QListWidget(w.get()));
    list->setObjectName(QStringLiteral("lstHouseholds"));
    list->addItems({QStringLiteral("Brown, Ana"), QStringLiteral("Brown, Björn")});
    list->setGeometry(10, 10, 150, 200);
    auto *heading = label(w.get(), "lblHousehold", QString(), QRect(170, 10, 60, 24));
    // The heading shows the current row's text. With no current row it stays empty, so only a walk
    // that chooses the first row gives it "Brown, Ana" in its 60 pixels.
    QObject::connect(list, &QListWidget::currentTextChanged, heading, &QLabel::setText);
    list->setCurrentRow(-1);
    show(w.get());

    // The same walk with firstRows off finds nothing, so the finding below comes from choosing the
    // row.
    EXPECT_TRUE(lc::Walk(w.get(), {.pages = false, .focus = false, .popups = false, .firstRows = false, .options = false}).empty());
    const auto found = lc::Walk(w.get(), {.pages = false, .focus = false, .popups = false, .firstRows = true, .options = false});
    ASSERT_EQ(found.size(), 1u) << kinds(found);
    EXPECT_EQ(found[0].control, QStringLiteral("lblHousehold"));
    EXPECT_EQ(found[0].state, QStringLiteral("first rows chosen"));
}

TEST(LayoutWalk, ChoosesEachOptionInTurnAndPutsTheChoiceBack)
{
    auto w = window();
    auto *all = new QRadioButton(QStringLiteral("ALL"), w.get());
    all->setGeometry(10, 10, 80, 24);
    auto *printed = new QRadioButton(QStringLiteral("Printed"), w.get());
    printed->setObjectName(QStringLiteral("optPrinted"));
    printed->setGeometry(10, 40, 80, 24);
    all->setChecked(true);
    auto *count = label(w.get(), "lblCounts", QStringLiteral("0"), QRect(120, 10, 40, 24));
    // Only choosing Printed makes the count text long. The 40-pixel label holds "0".
    QObject::connect(printed, &QRadioButton::toggled, count, [count](bool on) {
        count->setText(on ? QStringLiteral("Printed: 10000") : QStringLiteral("0"));
    });
    show(w.get());

    EXPECT_TRUE(lc::Walk(w.get(), {.pages = false, .focus = false, .popups = false, .firstRows = false, .options = false}).empty());
    const auto found = lc::Walk(w.get(), {.pages = false, .focus = false, .popups = false, .firstRows = false, .options = true});
    ASSERT_EQ(found.size(), 1u) << kinds(found);
    EXPECT_EQ(found[0].control, QStringLiteral("lblCounts"));
    EXPECT_EQ(found[0].state, QStringLiteral("option optPrinted chosen"));
    // The walk must leave ALL checked again afterwards.
    EXPECT_TRUE(all->isChecked());
}

TEST(LayoutWalk, OpensEachDropDownAndMeasuresItsList)
{
    // The list could open as wide as its rows: a cell cut in it is found though its columns
    // leave no room unused.
    auto w = window();
    auto *c = new QComboBox(w.get());
    c->setObjectName(QStringLiteral("cboCity"));
    auto *m = new QStandardItemModel(0, 2, c);
    m->appendRow({new QStandardItem(QStringLiteral("Llanfairpwllgwyngyll-on-the-Menai")), new QStandardItem(QStringLiteral("WA"))});
    auto *list = roomyRows(new QTreeView);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    c->setModel(m);
    // The tree view becomes the chooser's drop-down. Its first column is 60 pixels and the last
    // one stretches, so the long city name is cut even though the columns fill the whole width.
    c->setView(list);
    list->header()->setStretchLastSection(true);
    list->header()->resizeSection(0, 60);
    c->setGeometry(10, 10, 300, 28);
    // With no current row the closed box shows no text, so Check on the resting window finds
    // nothing.
    c->setCurrentIndex(-1);
    show(w.get());

    EXPECT_TRUE(lc::Check(w.get()).empty());
    const auto found = lc::Walk(w.get(), {.pages = false, .focus = false, .popups = true, .firstRows = false, .options = false});
    ASSERT_EQ(found.size(), 1u) << kinds(found);
    EXPECT_EQ(found[0].kind, lc::Kind::CellCut);
    // Findings inside the opened list are named under the chooser with " (open list)" added.
    EXPECT_TRUE(found[0].control.startsWith(QStringLiteral("cboCity (open list)/"))) << found[0].control.toStdString();
    // The walk must close the drop-down again before it returns.
    EXPECT_FALSE(list->isVisible());

    // Its rows whole: nothing found.
    list->header()->resizeSection(0, QFontMetrics(list->font()).horizontalAdvance(m->item(0, 0)->text()) + 20);
    EXPECT_TRUE(lc::Walk(w.get(), {.pages = false, .focus = false, .popups = true, .firstRows = false, .options = false}).empty());
}

} // namespace
