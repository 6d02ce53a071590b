#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <initializer_list>

class QPushButton;
class TipsBox;

namespace ui
{
class Form;
class Picture;
class PictureButton;
} // namespace ui

// The navigation bar of the task screens: five picture buttons (address entry, mail lists,
// envelope printing, reports, main menu), the tips box above them, and optionally the caption
// buttons in the top right corner (minimise, restore, maximise, close, help). A screen mounts
// one in its constructor; the bar wires every control to the shared navigation routines.
class NavigationBar : public QObject
{
    Q_OBJECT
public:
    struct Layout {
        int buttonsLeft = 0; // twips, from the screen's left edge
        int buttonsTop = 0;  // top of the first button
        int pitch = 780;     // from one button's top to the next
        int tipsLeft = 0, tipsTop = 0, tipsWidth = 2535, tipsHeight = 1500;
        bool captionButtons = true;
        int formWidth = 0; // twips; 0: the screen's width
    };
    // The usual place on a screen of that width: near the right edge, tips at the top.
    static Layout rightEdge(int formWidthTwips);

    NavigationBar(ui::Form *form, const Layout &layout);

    // The screen's background picture: pressing and releasing on it moves the window.
    void attachBackground(ui::Picture *background);

    std::array<ui::PictureButton *, 5> picButton{};
    std::array<QPushButton *, 5> cmdSize{};
    TipsBox *txtTips = nullptr;

private:
    ui::Form *m_form;
};

// Makes the caption buttons of a screen in its top right corner: minimise (0), maximise (2)
// with restore (1) hidden in the same place, close (3), help (4). Indexes not in `which` are
// left out. Each click calls basNavigation::CaptionButton unless `onClick` is given.
std::array<QPushButton *, 5> MakeCaptionButtons(ui::Form *form, int formWidthTwips,
                                                std::initializer_list<int> which,
                                                std::function<void(int)> onClick = {});

// Pressing and releasing on a screen's background picture moves the window by the distance
// between the two points.
void AttachDragBackground(ui::Form *form, ui::Picture *background);
