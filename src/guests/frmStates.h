#pragma once

#include "platform/ui/Form.h"

namespace ui
{
class RecordGrid;
}

// The list of state codes with their names, to look a code up while typing an address.
class frmStates : public ui::Form
{
    Q_OBJECT
public:
    frmStates();
    void Form_Load() override;

    ui::RecordGrid *lstStates;
};
