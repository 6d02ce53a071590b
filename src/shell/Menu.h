#pragma once

#include "platform/ui/Form.h"

#include <array>

class QLabel;
class QPushButton;
class TipsBox;

namespace ui
{
class Picture;
class PictureButton;
} // namespace ui

// The main menu: picture buttons to the task screens, the look-up screen, the printer set-up,
// the backup program and Quit; a tips box; one caption button that opens the About box.
// Unloading it ends the program.
class Menu : public ui::Form
{
    Q_OBJECT
public:
    Menu();

    void Form_Load() override;
    // Unloading the menu ends the program: every other screen is asked first.
    bool Form_QueryUnload() override;
    void Form_Unload() override;

    // Writes the fixed text of a key into the tips box when it differs from what it shows.
    void SetNotes(const QString &key);

    std::array<ui::PictureButton *, 9> picButton{}; // 0 to 3 and 5 to 8
    std::array<QPushButton *, 5> cmdSize{};         // only 4
    TipsBox *txtTips;
    QLabel *lblMenuTitle;
    ui::Picture *imgLogo;
    ui::Picture *imgBackGround0;

protected:
    void changeEvent(QEvent *event) override;

private:
    void cmdSize_Click(int index);
};
