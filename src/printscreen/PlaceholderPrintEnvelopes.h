#pragma once

#include "shell/PlaceholderScreen.h"

// The envelope print screen's stand-in: its load sets the lists-changed flag back, as the
// real screen's does.
class PlaceholderPrintEnvelopes : public PlaceholderScreen
{
    Q_OBJECT
public:
    PlaceholderPrintEnvelopes();
    void Form_Load() override;
};
