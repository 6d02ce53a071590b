#pragma once

#include "platform/ui/Form.h"

class NavigationBar;
class QLabel;

namespace ui {
class Picture;
}

// The reports screen as it stands until the reports are built: its background, its
// navigation bar and its caption buttons.
class PrintReports : public ui::Form {
    Q_OBJECT
public:
    PrintReports();

    void Form_Load() override;

    ui::Picture *imgBackGround0;
    QLabel *lblTitle;
    NavigationBar *bar;
};
