/*
 * Shared helpers for the print-screen tabs: labels, hidden boxes and address boxes in the design
 * font; picture file names; the bold-and-colour focus look; width measuring for line edits; and
 * the text and alignment of multi-line address boxes. The address boxes keep two dynamic
 * properties, "centred" and "aligned". alignBox records the wanted alignment, and setMultiLineText
 * and alignBox apply it to every paragraph. Both skip the relayout when nothing has changed and
 * the box has already been aligned once.
 */
#include "printscreen/TabControls.h"

#include "platform/db/Error.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/LongText.h"
#include "platform/ui/Resizer.h"
#include "platform/ui/TextLines.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <cmath>

namespace TabControls
{

const QString kForm = QStringLiteral("PrintEnvelopes");

QLabel *label(QWidget *parent, const QString &text, const char *name)
{
    auto *l = new QLabel(text, parent);
    // An empty name leaves the object unnamed; name itself must not be null, as its first
    // character is read.
    if (*name)
        l->setObjectName(QString::fromLatin1(name));
    l->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), kLabelPoints));
    return l;
}

void setBold(QLabel *l, bool bold)
{
    // A null label is a no-op, so callers may pass none.
    if (!l)
        return;
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
}

QLineEdit *hiddenBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setVisible(false);
    return box;
}

QString picture(const char *stem, bool pressed)
{
    // "btnNext" gives "btnNext.gif", or "btnNext_Over.gif" when pressed, resolved through AppFile.
    return basUtilities::AppFile(QString::fromLatin1(stem) +
                                 (pressed ? QStringLiteral("_Over.gif") : QStringLiteral(".gif")));
}

QTextEdit *addressBox(QWidget *parent, const char *name)
{
    auto *box = new QTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAcceptRichText(false);
    box->setTabChangesFocus(true);
    ui::WrapLongRuns(box);
    ui::setTag(box, QStringLiteral("None"));
    return box;
}

namespace
{
// Every paragraph of a multi-line box takes the box's alignment.
void alignParagraphs(QTextEdit *box)
{
    QTextCursor c(box->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    // A box whose "centred" property was never set counts as left-aligned.
    f.setAlignment(box->property("centred").toBool() ? Qt::AlignHCenter : Qt::AlignLeft);
    c.mergeBlockFormat(f);
}
} // namespace

void setMultiLineText(QTextEdit *box, const QString &stored)
{
    // Every reload puts the stored texts back: a box laid out again only when they differ.
    const QString text = ui::EditorText(stored);
    // Only an unchanged text in a box that has been aligned before is skipped; a new text is
    // wrapped and realigned.
    if (box->toPlainText() == text && box->property("aligned").toBool())
        return;
    ui::SetWrappedText(box, text);
    alignParagraphs(box);
    box->setProperty("aligned", true);
}

void alignBox(QTextEdit *box, bool centred)
{
    // On the first call the property is invalid, so the box is always aligned once.
    const QVariant was = box->property("centred");
    box->setProperty("centred", centred);
    if (was.isValid() && was.toBool() == centred && box->property("aligned").toBool())
        return;
    alignParagraphs(box);
    box->setProperty("aligned", true);
}

int widthToShow(const QLineEdit *box, const QString &text)
{
    // The frame and the contents margins, plus the 2 pixels a line edit keeps each side of
    // its text.
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    const QMargins m = box->textMargins();
    // Box width minus contents width gives frame and padding: a 100-pixel box with 90 of contents,
    // no margins and text 57.3 wide needs 10 + 4 + 58 = 72.
    return box->width() - contents.width() + m.left() + m.right() + 4 +
           int(std::ceil(QFontMetricsF(box->font()).horizontalAdvance(text)));
}

void fitLine(QLineEdit *box, double designedPoints)
{
    // Sizes in the scale the window shows, rescaled or not.
    const double scale = ui::FaceScale(box);
    // Scaled floor and step: from a designed 8 points at scale 1, the tries are 8, 7.25 and 6.5,
    // and it stops at 6.5 even if still too wide, since 5.75 is under 6.
    const double smallest = 6 * scale, step = 0.75 * scale;
    QFont f = box->font();
    double size = designedPoints * scale;
    for (;; size -= step) {
        f.setPointSizeF(size);
        box->setFont(f);
        if (widthToShow(box, box->text()) <= box->width() || size - step < smallest)
            break;
    }
}

void focusStyle(QWidget *control, QLabel *l, bool entering)
{
    setBold(l, entering);
    // A colour text that does not parse falls back to black text on a white ground.
    const QColor fore = ui::colorFromText(entering ? basGlobal::EnterForeColor : basGlobal::ExitForeColor)
                            .value_or(QColor(Qt::black));
    const QColor back = ui::colorFromText(entering ? basGlobal::EnterBackColor : basGlobal::ExitBackColor)
                            .value_or(QColor(Qt::white));
    // Drop-downs take their colours through their own setters, other controls through the general
    // ones.
    if (auto *d = qobject_cast<ui::DropDown *>(control)) {
        d->setForeColor(fore);
        d->setBackColor(back);
    } else {
        ui::setForeColor(control, fore);
        ui::setBackColor(control, back);
    }
}

QString errorText(const std::exception &e)
{
    // A database error gives its own message; any other exception gives what() read as UTF-8.
    if (auto *d = dynamic_cast<const db::Error *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

} // namespace TabControls
