#include "platform/ui/MaskedEdit.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QValidator>

#include <limits>

namespace ui
{

namespace
{

qsizetype digitsIn(const QString &text)
{
    qsizetype n = 0;
    for (QChar c : text)
        n += c >= QLatin1Char('0') && c <= QLatin1Char('9') ? 1 : 0;
    return n;
}

// A text shown without the mask takes no more digits than the mask has places: typing or
// pasting that would add digits past them is refused; a longer stored text may be shortened.
class PlacesValidator : public QValidator
{
public:
    PlacesValidator(QLineEdit *box, qsizetype places) : QValidator(box), m_places(places), m_before(digitsIn(box->text()))
    {
        // The box's text is the edited one while it is checked: the digits before come from here.
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_before = digitsIn(text); });
    }
    State validate(QString &input, int &) const override
    {
        const qsizetype digits = digitsIn(input);
        return digits > m_places && digits > m_before ? Invalid : Acceptable;
    }

private:
    qsizetype m_places;
    qsizetype m_before;
};

} // namespace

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
        setValidator(nullptr);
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

void MaskedEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason || hasSelectedText())
        return;
    const int blank = firstBlank();
    if (blank >= 0 && cursorPosition() > blank)
        setCursorPosition(blank);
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
    // Text set by code is not checked: the limit applies to the user's edits that follow.
    setValidator(nullptr);
    QLineEdit::setText(text);
    if (m_unmasked && m_limitDigits) {
        if (!m_limit)
            m_limit = new PlacesValidator(this, m_mask.count(QLatin1Char('#')));
        setValidator(m_limit);
    }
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
