#pragma once

#include "platform/ui/Form.h"

#include <QString>

class QPushButton;

// The printer set-up wizard's stand-in: Finish records the set-up as done, Cancel restores
// the layout code found at load; either unloads it and gives the main menu the focus.
class PlaceholderPrinterSetup : public ui::Form
{
    Q_OBJECT
public:
    PlaceholderPrinterSetup();
    void Form_Load() override;
    void Form_Unload() override;
    void cmdFinish_Click();
    void cmdCancel_Click();

    QPushButton *cmdFinish;
    QPushButton *cmdCancel;

private:
    QString m_savedLayoutCode;
};
