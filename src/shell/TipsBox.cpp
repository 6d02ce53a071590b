/*
 * A read-only, frameless tips box. setText turns CRLF into LF, centres every paragraph and moves
 * the cursor to the start. text() turns LF back into CRLF, so a round trip returns the original
 * line breaks.
 */
#include "shell/TipsBox.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Twips.h"

TipsBox::TipsBox(QWidget *parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("txtTips"));
    setFrameShape(QFrame::NoFrame);
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    ui::setTag(this, QStringLiteral("fLight"));
}

void TipsBox::setText(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(plain);
    // Selecting everything makes setAlignment apply to every paragraph, not only the cursor's; the
    // selection is then dropped at the start.
    selectAll();
    setAlignment(Qt::AlignHCenter);
    QTextCursor c = textCursor();
    c.clearSelection();
    c.movePosition(QTextCursor::Start);
    setTextCursor(c);
}

QString TipsBox::text() const
{
    return toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}
