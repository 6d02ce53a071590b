/*
 * EditorText folds every line break to LF; StoredText folds first, then writes each LF as CR LF.
 */
#include "platform/ui/TextLines.h"

namespace ui {

QString EditorText(const QString &stored)
{
    QString text = stored;
    // CR LF goes first, so one "\r\n" becomes one LF and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString StoredText(const QString &edited)
{
    return EditorText(edited).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

} // namespace ui
