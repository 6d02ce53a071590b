#include "platform/ui/TextFit.h"

#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <utility>

namespace ui
{

void SetBoxText(QLineEdit *box, const QString &text)
{
    box->setText(text);
    if (!box->hasFocus())
        box->setCursorPosition(0);
}

namespace
{
// A box the user leaves shows its text from the start again: the caret, and with it the view,
// would stay where the typing left it, or at the end of a text the program put in while the
// user was in it. A message box or the box's own list taking the focus for a while is no
// leaving.
class StartOnLeave : public QObject
{
public:
    explicit StartOnLeave(QLineEdit *box) : QObject(box), m_box(box) { box->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        // After the box has handled its leaving (which drops its selection); a refused value
        // has the focus back by then and stays as it is.
        QMetaObject::invokeMethod(
            m_box,
            [box = m_box] {
                if (!box->hasFocus() && box->cursorPosition() != 0)
                    box->setCursorPosition(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QLineEdit *m_box;
};
} // namespace

void ShowStartOfBoxes(QWidget *window)
{
    static const char *const kTaken = "vlShowsStart";
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        // A spin box keeps its own view of its number.
        if (qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
            continue;
        if (!box->hasFocus() && box->cursorPosition() != 0)
            box->setCursorPosition(0);
        if (box->property(kTaken).toBool())
            continue;
        box->setProperty(kTaken, true);
        new StartOnLeave(box);
        // A text typed (which the box tells of first) stays as the typing leaves it; a text put
        // in by the program goes to its start once the change is done, as the box puts its
        // cursor at the end after telling of it.
        auto typed = std::make_shared<bool>(false);
        QObject::connect(box, &QLineEdit::textEdited, box, [typed] { *typed = true; });
        QObject::connect(box, &QLineEdit::textChanged, box, [box, typed] {
            if (std::exchange(*typed, false) || box->hasFocus())
                return;
            QMetaObject::invokeMethod(
                box,
                [box] {
                    if (!box->hasFocus() && box->cursorPosition() != 0)
                        box->setCursorPosition(0);
                },
                Qt::QueuedConnection);
        });
    }
}

QString CaptionText(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

namespace
{
int heightNeeded(const QLabel *label, const QFont &font)
{
    const QRect room = label->contentsRect();
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, room.width(), 1 << 20), int(label->alignment()) | Qt::TextWordWrap, label->text())
        .height();
}
} // namespace

void FitWrapped(QLabel *label, int bottom)
{
    const int frame = label->height() - label->contentsRect().height();
    const int need = heightNeeded(label, label->font()) + frame;
    if (need <= label->height())
        return;
    const int room = std::max(label->height(), bottom - label->y());
    label->resize(label->width(), std::min(need, room));
    QFont font = label->font();
    while (font.pointSizeF() > 6 && heightNeeded(label, font) + frame > label->height())
        font.setPointSizeF(std::max(6.0, font.pointSizeF() - 0.5));
    label->setFont(font);
}

} // namespace ui
