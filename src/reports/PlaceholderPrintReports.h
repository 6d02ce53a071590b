#pragma once

#include "platform/ui/Form.h"

class NavigationBar;
class QLabel;

namespace ui
{
class Picture;
}

// A stand-in for the reports screen "PrintReports" until the reports are built: its background, its
// navigation bar and its caption buttons.
class PlaceholderPrintReports : public ui::Form
{
    Q_OBJECT
public:
    PlaceholderPrintReports();

    void Form_Load() override;

    ui::Picture *imgBackGround0;
    QLabel *lblTitle;
    NavigationBar *bar;
};
