#include "printout/NowPrinting.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Painted.h"
#include "store/basGlobal.h"

#include <QLineEdit>
#include <QTextEdit>
#include <QTextBlock>
#include <QTextCursor>

NowPrinting::NowPrinting() : ui::Form(QStringLiteral("NowPrinting"))
{
    // A caption without minimise or maximise, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Printing . . ."));
    setDesignSize(3765, 2280);
    // The system colour the notice's boxes sit on.
    const QColor system = palette().color(QPalette::Button);
    ui::setBackColor(this, system);

    txtMessage = place(new QTextEdit(this), 75, 75, 3630, 1905);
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

    Text1 = place(new QLineEdit(this), 0, 2085, 75, 195);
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
    ui::Form::setVisible(visible);
    if (showing) {
        raise();
        ui::WaitUntilPainted(this);
    }
}

void NowPrinting::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    centreOnScreen();
}
