#pragma once

#include "platform/ui/Form.h"

#include <array>

class NavigationBar;
class QLabel;
class QListWidget;
class QWindow;
class TipsBox;

namespace ui
{
class DropDown;
class Picture;
class PictureButton;
class Resizer;
} // namespace ui

// The reports screen: pick a mail list and one of three reports, then preview it in its
// viewer window or print it. The chosen list reaches the reports through PrintParam.
class PrintReports : public ui::Form
{
    Q_OBJECT
public:
    PrintReports();

    void Form_Load() override;
    void Form_Activate();

    void RefreshcboMailList();
    void imgSaveDown(bool pressed, int index);
    void imgSave_Click(int index);
    void cboMaillists_Click();
    void cboMaillists_Validate(bool &cancel);

    ui::Picture *imgBackGround0;
    ui::Picture *imgLogo;
    QLabel *Shape3;
    QLabel *lblMailLists;
    QLabel *lblListReports;
    QLabel *lblPrint;
    ui::DropDown *cboMaillists;
    QListWidget *lstReports;
    std::array<ui::PictureButton *, 2> imgSave{};
    TipsBox *txtTips;
    NavigationBar *bar;
    // Rescales the controls when the window size changes; none of its events is handled.
    ui::Resizer *PVResizer1;

protected:
    // The screen's activation: when it is shown, and when it becomes the active window again
    // after another window of the program had the focus. The return from a box or list of its
    // own is none, so a list chosen stays chosen after a message.
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The window manager's close is the screen's own close: the main menu shows even while a
    // viewer window stays open.
    void closeEvent(QCloseEvent *event) override;
    // Enter in the list box confirms the name typed, as leaving the box does.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Writes the chosen combo row's list into PrintParam; nothing without a chosen row.
    void writePrintParam();
    // Chooses the first list and writes it.
    void chooseFirstList();
    // Text that names no list: says so and chooses the first list.
    void refuseTypedName();
    // The list the box names becomes the one reported (PrintParam); text that names no list
    // is refused aloud (false).
    bool confirmTypedList();
    void showTip(const QString &key);
    // Notes whether the window that took the focus is another window of the program.
    void noteFocusWindow(QWindow *window);

    bool m_activateOnReturn = false;
};
