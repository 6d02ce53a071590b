#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QTextEdit;

namespace ui
{
class StepAside;
}

// The notice shown while envelopes go to the printer by the direct printing. It is hidden,
// not unloaded, between runs, so its text is set once. Its showing returns once it is painted
// on the screen, since the run that follows holds the event loop. The user cannot close it (a
// run cannot be stopped between envelopes), so it shows no close box; while the run asks the
// user something it steps aside.
class NowPrinting : public ui::Form
{
    Q_OBJECT
public:
    NowPrinting();
    void Form_Load() override;
    void setVisible(bool visible) override;

    QTextEdit *txtMessage;
    QLineEdit *Text1;
    QLabel *lblCaption;

private:
    ui::StepAside *m_stepAside;
};
