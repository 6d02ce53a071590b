#pragma once

#include "platform/ui/Form.h"

#include <QString>

class QLabel;
class QPushButton;

namespace ui
{
class Picture;
}

// Stand-ins, registered under the real screens' names, until those screens are built.

// A task screen that only shows its caption.
class PlaceholderScreen : public ui::Form
{
    Q_OBJECT
public:
    PlaceholderScreen(const QString &name, const QString &captionSuffix);
    void Form_Load() override;

protected:
    QString m_captionSuffix;
    QLabel *m_caption;
};

// The envelope print screen's stand-in: its load sets the lists-changed flag back, as the
// real screen's does.
class PlaceholderPrintEnvelopes : public PlaceholderScreen
{
    Q_OBJECT
public:
    PlaceholderPrintEnvelopes();
    void Form_Load() override;
};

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
