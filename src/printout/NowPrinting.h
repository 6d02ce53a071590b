#pragma once

#include "platform/ui/Form.h"

class QLineEdit;
class QTextEdit;

// The notice shown while envelopes go to the printer by the direct printing. It is hidden,
// not unloaded, between runs, so its text is set once. Its showing returns once it is painted
// on the screen, since the run that follows holds the event loop.
class NowPrinting : public ui::Form
{
    Q_OBJECT
public:
    NowPrinting();
    void Form_Load() override;
    void setVisible(bool visible) override;

    QTextEdit *txtMessage;
    QLineEdit *Text1;

protected:
    void showEvent(QShowEvent *event) override;
};
