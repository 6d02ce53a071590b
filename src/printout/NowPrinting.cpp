#include "printout/NowPrinting.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Notice.h"
#include "platform/ui/Painted.h"
#include "store/basGlobal.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace
{
// The caption's strip above the designed face.
constexpr int kCaption = ui::kNoticeCaptionTwips;
} // namespace

NowPrinting::NowPrinting() : ui::Form(QStringLiteral("NowPrinting"))
{
    // Kept out of the task bar; its caption is its own, with no close box beside it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblCaption = place(ui::MakeNotice(this, QStringLiteral("Printing . . .")), 0, 0, 3765, kCaption);
    setDesignSize(3765, kCaption + 2280);
    m_stepAside = new ui::StepAside(this);
    // The system colour the notice's boxes sit on.
    const QColor system = palette().color(QPalette::Button);
    ui::setBackColor(this, system);

    txtMessage = place(new QTextEdit(this), 75, kCaption + 75, 3630, 1905);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setAcceptRichText(false);
    txtMessage->setFrameShape(QFrame::NoFrame);
    txtMessage->setFocusPolicy(Qt::NoFocus);
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(13.5);
    f.setBold(true);
    txtMessage->setFont(f);
    ui::setForeColor(txtMessage, ui::colorFromNumber(0x0083533B));
    ui::setBackColor(txtMessage, system);

    Text1 = place(new QLineEdit(this), 0, kCaption + 2085, 75, 195);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFrame(false);
    // Nothing on a notice takes the focus, so no caret blinks on it.
    Text1->setFocusPolicy(Qt::NoFocus);
    ui::setForeColor(Text1, system);
    ui::setBackColor(Text1, system);
}

void NowPrinting::Form_Load()
{
    txtMessage->setPlainText(QStringLiteral("Please wait...\n\n") + basGlobal::AppTitle +
                             QStringLiteral("\nis printing your envelope(s)."));
    // Every line centred.
    QTextCursor c(txtMessage->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(centred);
}

void NowPrinting::setVisible(bool visible)
{
    const bool showing = visible && !isVisible();
    if (!visible)
        m_stepAside->hidden();
    // Placed before it is mapped: a move while the window manager maps it can leave the
    // program believing the window stands elsewhere.
    if (showing)
        centreOnScreen();
    ui::Form::setVisible(visible);
    if (showing) {
        raise();
        ui::WaitUntilPainted(this);
    }
}
