/*
 * Reads, writes and explains printer layout codes. Read checks the length and each character in
 * turn, and Text writes a parsed code back in capitals. The message functions wrap FormText in
 * user-facing texts that use CR LF line breaks. ReadStored joins Read with the Unreadable
 * exception, for steps that cannot go on without a code.
 */
#include "address/basLayoutCode.h"

namespace basLayoutCode
{

std::optional<LayoutCode> Read(const QString &text)
{
    // Only two or three characters are accepted. "l3" reads as landscape at position 3 with no
    // feed, and "P0" fails because the digit must be 1 to 9.
    if (text.size() < 2 || text.size() > 3)
        return std::nullopt;
    const QChar page = text.at(0).toUpper();
    const QChar digit = text.at(1);
    if ((page != QLatin1Char('L') && page != QLatin1Char('P')) || digit < QLatin1Char('1') ||
        digit > QLatin1Char('9'))
        return std::nullopt;
    LayoutCode code;
    code.landscape = page == QLatin1Char('L');
    // The character's code minus '0' gives the number, so '7' becomes 7.
    code.position = digit.unicode() - '0';
    if (text.size() == 3) {
        const QChar feed = text.at(2).toUpper();
        if (feed != QLatin1Char('U') && feed != QLatin1Char('D'))
            return std::nullopt;
        // The feed letter is kept in capitals, so a code read from "l1u" is written back as "L1U".
        code.feed = feed;
    }
    return code;
}

QString Text(const LayoutCode &code)
{
    QString text =
        (code.landscape ? QStringLiteral("L") : QStringLiteral("P")) + QString::number(code.position);
    // A null QChar means the code had no feed letter, so nothing is appended.
    if (!code.feed.isNull())
        text += code.feed;
    return text;
}

QString FormText()
{
    return QStringLiteral("A layout code is L (landscape) or P (portrait), then the feed position, a digit "
                          "1 to 9, and if you like U or D (face up or down), such as \"L1U\".");
}

QString NotACodeText(const QString &typed)
{
    return QStringLiteral("\"%1\" is not a layout code.\r\n").arg(typed) + FormText() +
           QStringLiteral("\r\nNothing was stored.");
}

QString UnreadableText(const QString &stored)
{
    const QString what = stored.isEmpty()
                             ? QStringLiteral("No printer layout code is stored")
                             : QStringLiteral("The printer layout code \"%1\" cannot be read").arg(stored);
    return what + QStringLiteral(", so the printer's feed is not known.\r\n") + FormText() +
           QStringLiteral(
               "\r\nNothing was printed. Run Setup Printer on the main menu to set up your printer.");
}

Unreadable::Unreadable(const QString &stored, const QString &step)
    : print::PrintError(5, stored.isEmpty()
                               ? QStringLiteral("%1: no layout code is stored").arg(step)
                               : QStringLiteral("%1: the layout code \"%2\" cannot be read").arg(step, stored)),
      m_code(stored)
{
}

LayoutCode ReadStored(const QString &stored, const QString &step)
{
    const std::optional<LayoutCode> code = Read(stored);
    if (!code)
        throw Unreadable(stored, step);
    return *code;
}

} // namespace basLayoutCode
