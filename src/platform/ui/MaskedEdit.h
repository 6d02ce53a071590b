#pragma once

#include <QLineEdit>
#include <QString>

class QValidator;

namespace ui
{

// A text box with an input mask: "#" stands for a digit, every other character of the mask
// is a literal shown in place; places not yet typed show the prompt character. A text set by
// code that does not fit the mask (an international number, a number stored by another
// program) is shown as it is, without the mask, and read back unchanged unless the user
// edits it (with limitDigits, its edits add no digits past the mask's places). Once such a
// box is emptied the mask applies again.
class MaskedEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MaskedEdit(const QString &mask, QChar prompt = QLatin1Char('_'), QWidget *parent = nullptr);

    QString Mask() const { return m_mask; }
    // The box's full text: with the mask, the literals and prompt characters included, and
    // the empty text when no digit has been typed; without it, the text as shown.
    QString Text() const;
    void setText(const QString &text);
    // True while a text that does not fit the mask is shown.
    bool isUnmasked() const { return m_unmasked; }
    // Edits of a text shown without the mask may add no digits past the mask's places; a
    // longer text set by code may still be shortened. Takes effect from the next text set.
    void setLimitDigits(bool on) { m_limitDigits = on; }
    bool fitsMask(const QString &text) const;
    // With the mask: some of its places typed and some still blank.
    bool isPartlyFilled() const;
    // The user changed the text since code last set it.
    bool isEdited() const { return m_edited; }

Q_SIGNALS:
    // The text changed, by the user or by code.
    void Change();

protected:
    // A click into the blanks of the mask puts the caret at its first blank, so what is typed
    // next fills the blanks in order.
    void mousePressEvent(QMouseEvent *event) override;
    // Entered other than by a click (a Tab, the window's activation, the program), with nothing
    // selected: the caret at the first blank, so the digits typed fill the blanks in order.
    void focusInEvent(QFocusEvent *event) override;

private:
    // The first place of the mask still blank; -1 when every place is typed.
    int firstBlank() const;
    void applyMask(bool on);
    void onTextChanged();

    QString m_mask;
    QChar m_prompt;
    QString m_stored;
    bool m_unmasked = false;
    bool m_edited = false;
    bool m_updating = false;
    bool m_limitDigits = false;
    QValidator *m_limit = nullptr; // the digit limit of a text shown without the mask
};

} // namespace ui
