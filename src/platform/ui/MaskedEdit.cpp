#include "platform/ui/MaskedEdit.h"

#include <QMouseEvent>

#include <limits>

namespace ui
{

MaskedEdit::MaskedEdit(const QString &mask, QChar prompt, QWidget *parent)
    : QLineEdit(parent), m_mask(mask), m_prompt(prompt)
{
    applyMask(true);
    connect(this, &QLineEdit::textChanged, this, &MaskedEdit::onTextChanged);
    connect(this, &QLineEdit::textEdited, this, [this] { m_edited = true; });
}

void MaskedEdit::applyMask(bool on)
{
    m_updating = true;
    if (on) {
        // QLineEdit's mask language: "0" an optional digit, "\\" escapes a literal.
        QString qtMask;
        for (QChar c : m_mask) {
            if (c == QLatin1Char('#')) {
                qtMask += QLatin1Char('0');
            } else {
                if (QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c))
                    qtMask += QLatin1Char('\\');
                qtMask += c;
            }
        }
        setInputMask(qtMask + QLatin1Char(';') + m_prompt);
    } else {
        setInputMask(QString());
        // A text that does not fit the mask is kept whole, however long.
        setMaxLength(std::numeric_limits<int>::max());
    }
    m_unmasked = !on;
    m_updating = false;
}

bool MaskedEdit::fitsMask(const QString &text) const
{
    if (text.size() != m_mask.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar m = m_mask[i];
        const QChar c = text[i];
        if (m == QLatin1Char('#')) {
            if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != m_prompt)
                return false;
        } else if (c != m) {
            return false;
        }
    }
    return true;
}

int MaskedEdit::firstBlank() const
{
    if (m_unmasked)
        return -1;
    const QString shown = displayText();
    for (qsizetype i = 0; i < shown.size() && i < m_mask.size(); ++i)
        if (m_mask[i] == QLatin1Char('#') && !shown[i].isDigit())
            return int(i);
    return -1;
}

bool MaskedEdit::isPartlyFilled() const
{
    return firstBlank() >= 0 && !Text().isEmpty();
}

void MaskedEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || hasSelectedText())
        return;
    // A click on a typed digit before the blanks stays there, so that digit can be mended.
    const int blank = firstBlank();
    if (blank >= 0 && cursorPosition() > blank)
        setCursorPosition(blank);
}

void MaskedEdit::setText(const QString &text)
{
    m_updating = true;
    const bool masked = text.isEmpty() || fitsMask(text);
    if (masked != !m_unmasked)
        applyMask(masked);
    m_updating = true;
    QLineEdit::setText(text);
    m_stored = text;
    m_edited = false;
    m_updating = false;
    Q_EMIT Change();
}

QString MaskedEdit::Text() const
{
    if (m_unmasked)
        return m_edited ? QLineEdit::text() : m_stored;
    const QString shown = displayText();
    for (qsizetype i = 0; i < shown.size() && i < m_mask.size(); ++i) {
        if (m_mask[i] == QLatin1Char('#') && shown[i].isDigit())
            return shown;
    }
    return QString();
}

void MaskedEdit::onTextChanged()
{
    if (m_updating)
        return;
    if (m_unmasked && m_edited && QLineEdit::text().isEmpty())
        applyMask(true);
    Q_EMIT Change();
}

} // namespace ui
