#pragma once

#include <QString>
#include <array>
#include <cstdint>

class QLineEdit;
class QRadioButton;

// The mail list and the envelope type that every page of the envelope print screen works on,
// as the screen's frame holds them: the list's key in the hidden key field, the type in the
// selected envelope-type option.
class PrintContext
{
public:
    // The frame's controls, set once the screen has made them.
    QLineEdit *mailListID = nullptr;
    std::array<QRadioButton *, 4> typeOptions{};

    // The current mail list's key.
    std::int32_t CurrentList() const;
    // "Outside", "Inside", "ThankYou" or "Standard" from the selected option (the first when
    // none is); keeps CurrentEnvelopeType equal to it.
    QString GetEnvelopeType() const;
    // The current type as the nudge screen's envelope options count it, 0 to 3.
    int typeOption() const;
};
