#include "shell/NavigationBar.h"

#include "platform/ui/Form.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Twips.h"
#include "shell/TipsBox.h"
#include "shell/basNavigation.h"
#include "store/basGlobal.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <functional>

namespace
{
constexpr int kButtonWidth = 2535;
constexpr int kButtonHeight = 705;
constexpr int kCaptionWidth = 285;
constexpr int kCaptionHeight = 270;

QStyle::StandardPixmap captionIcon(int index)
{
    switch (index) {
    case 0:
        return QStyle::SP_TitleBarMinButton;
    case 1:
        return QStyle::SP_TitleBarNormalButton;
    case 2:
        return QStyle::SP_TitleBarMaxButton;
    case 3:
        return QStyle::SP_TitleBarCloseButton;
    default:
        return QStyle::SP_TitleBarContextHelpButton;
    }
}

const char *captionTip(int index)
{
    static const char *tips[] = {"Minimize", "Restore", "Maximize", "Close", "Help"};
    return tips[index];
}
} // namespace

std::array<QPushButton *, 5> MakeCaptionButtons(ui::Form *form, int formWidthTwips,
                                                std::initializer_list<int> which,
                                                std::function<void(int)> onClick)
{
    std::array<QPushButton *, 5> buttons{};
    // Left to right: minimise, maximise (restore in the same place), close, help.
    const int slot[5] = {0, 1, 1, 2, 3};
    const int right = formWidthTwips - 120;
    for (int index : which) {
        auto *b = new QPushButton(form);
        b->setObjectName(basNavigation::ControlName("cmdSize", index));
        b->setIcon(QApplication::style()->standardIcon(captionIcon(index)));
        b->setToolTip(QString::fromLatin1(captionTip(index)));
        b->setFlat(true);
        const int left = right - (4 - slot[index]) * kCaptionWidth;
        form->place(b, left, 60, kCaptionWidth, kCaptionHeight);
        QObject::connect(b, &QPushButton::clicked, form, [form, index, onClick] {
            if (onClick)
                onClick(index);
            else
                basNavigation::CaptionButton(form, std::int16_t(index));
        });
        buttons[index] = b;
    }
    if (buttons[1])
        buttons[1]->setVisible(false);
    return buttons;
}

NavigationBar::Layout NavigationBar::rightEdge(int formWidthTwips)
{
    Layout l;
    l.formWidth = formWidthTwips;
    l.buttonsLeft = formWidthTwips - kButtonWidth - 240;
    l.tipsLeft = l.buttonsLeft;
    l.tipsTop = 480;
    l.tipsHeight = 1500;
    l.buttonsTop = l.tipsTop + l.tipsHeight + 120;
    return l;
}

NavigationBar::NavigationBar(ui::Form *form, const Layout &layout) : QObject(form), m_form(form)
{
    txtTips = new TipsBox(form);
    form->place(txtTips, layout.tipsLeft, layout.tipsTop, layout.tipsWidth, layout.tipsHeight);

    for (int i = 0; i < 5; ++i) {
        const auto index = std::int16_t(i);
        auto *b = new ui::PictureButton(form);
        b->setObjectName(basNavigation::ControlName("picButton", i));
        b->setAutoSwap(false);
        b->LoadPicture(basNavigation::NormalPicture(index));
        form->place(b, layout.buttonsLeft, layout.buttonsTop + i * layout.pitch, kButtonWidth, kButtonHeight);
        connect(b, &ui::Picture::Click, form, [form, index] { basNavigation::NavigateTo(form, index); });
        connect(b, &ui::Picture::MouseDown, form,
                [form, index](int, int, int, int) { basNavigation::ButtonDown(form, index); });
        connect(b, &ui::Picture::MouseUp, form,
                [form, index](int, int, int, int) { basNavigation::ButtonUp(form, index); });
        connect(b, &ui::Picture::MouseMove, form, [form, index](int, int, int, int) {
            basNavigation::ShowTip(form, basNavigation::TipKey(index));
        });
        picButton[i] = b;
    }

    if (layout.captionButtons) {
        const int width = layout.formWidth > 0 ? layout.formWidth : ui::pixelsToTwips(form->width());
        cmdSize = MakeCaptionButtons(form, width, {0, 1, 2, 3, 4});
    }
}

void NavigationBar::attachBackground(ui::Picture *background)
{
    AttachDragBackground(m_form, background);
}

void AttachDragBackground(ui::Form *form, ui::Picture *background)
{
    QObject::connect(background, &ui::Picture::MouseDown, form, [](int, int, int x, int y) {
        basGlobal::MouseDownX = float(x);
        basGlobal::MouseDownY = float(y);
    });
    QObject::connect(background, &ui::Picture::MouseUp, form,
                     [form](int, int, int x, int y) { basNavigation::DragForm(form, float(x), float(y)); });
}
