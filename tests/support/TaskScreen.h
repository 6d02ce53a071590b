#pragma once

#include "platform/ui/Form.h"

#include <QString>

class NavigationBar;
class QListWidget;

namespace ui
{
class Picture;
}

// A task screen as the other subsystems build them: a background picture and the navigation
// bar. The print screen's load rebuilds its list of mail lists and sets the lists-changed flag
// back, as that screen does.
class TaskScreen : public ui::Form
{
public:
    explicit TaskScreen(const QString &name);
    void Form_Load() override;

    ui::Picture *imgBackGround0;
    NavigationBar *bar;
    QListWidget *lstMailLists;
    int loads = 0;
};

// The printer set-up wizard's stand-in for tests: shown modally, it closes itself as soon as it
// is up and counts how often it was shown.
class SetupStandIn : public ui::Form
{
public:
    explicit SetupStandIn(int *shown);
    void Form_Load() override;

private:
    int *m_shown;
};
