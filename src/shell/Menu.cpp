/*
 * Builds the main menu at its design size and puts every control at a fixed design position, then
 * routes the picture buttons' click, press, release and move events to basNavigation with each
 * button's own index. Moving over the background fills the tips box, and each activation of the
 * menu fills it again. Pressing on the background stores the press point in basGlobal, and
 * releasing there drags the window from it. Closing the menu first asks every screen through
 * ScreenManager, then shuts the program down.
 */
#include "shell/Menu.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "shell/NavigationBar.h"
#include "shell/TipsBox.h"
#include "shell/basFormColors.h"
#include "shell/basNavigation.h"
#include "shell/basStartup.h"
#include "store/basGlobal.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace
{
constexpr int kWidth = 9345;
constexpr int kHeight = 4965;
// These are the design tops of the four button rows, picked by rowOf: button 6 has row 0 and lands
// at (6555, 1605), and button 5 has row 1 and lands at (6555, 2385).
constexpr int kRows[4] = {1605, 2385, 3180, 3960};
} // namespace

Menu::Menu() : ui::Form(QStringLiteral("Menu"))
{
    setDesignSize(kWidth, kHeight);
    ui::setBackColor(this, *ui::colorFromText(QStringLiteral("&HFFC0C0")));

    imgBackGround0 = place(new ui::Picture(this), 0, 0, kWidth, kHeight);
    imgBackGround0->setObjectName(QStringLiteral("imgBackGround0"));
    imgLogo = place(new ui::Picture(this), 555, 330, 2505, 1050);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));

    lblMenuTitle = place(new QLabel(this), 3915, 420, 5130, 870);
    lblMenuTitle->setObjectName(QStringLiteral("lblMenuTitle"));
    lblMenuTitle->setAlignment(Qt::AlignCenter);
    lblMenuTitle->setProperty("transparent", true);
    lblMenuTitle->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 13.5, true));

    txtTips = place(new TipsBox(this), 675, 1875, 2685, 2550);
    txtTips->setText(QStringLiteral("This is a test"));

    // Buttons 0 to 3 in the left column; set-up, look-up, backup and Quit in the right one.
    const int columnOf[9] = {3930, 3930, 3930, 3930, 0, 6555, 6555, 6555, 6555};
    // Index 4's -1 is never read because the loop skips 4, so picButton[4] stays nullptr.
    const int rowOf[9] = {0, 1, 2, 3, -1, 1, 0, 2, 3};
    for (int i = 0; i < 9; ++i) {
        if (i == 4)
            continue;
        // Each lambda captures its own copy of the index, so every button reports itself to
        // basNavigation.
        const auto index = std::int16_t(i);
        auto *b = new ui::PictureButton(this);
        b->setObjectName(basNavigation::ControlName("picButton", i));
        b->setAutoSwap(false);
        ui::setBackColor(b, *ui::colorFromText(QStringLiteral("&HD2B7A2")));
        b->LoadPicture(basNavigation::NormalPicture(index));
        place(b, columnOf[i], kRows[rowOf[i]], 2535, 705);
        connect(b, &ui::Picture::Click, this, [this, index] { basNavigation::NavigateTo(this, index); });
        connect(b, &ui::Picture::MouseDown, this,
                [this, index](int, int, int, int) { basNavigation::ButtonDown(this, index); });
        connect(b, &ui::Picture::MouseUp, this,
                [this, index](int, int, int, int) { basNavigation::ButtonUp(this, index); });
        connect(b, &ui::Picture::MouseMove, this, [this, index](int, int, int, int) {
            basNavigation::ShowTip(this, basNavigation::TipKey(index));
        });
        picButton[i] = b;
    }

    // Only caption button 4 is made, and the next line sets its design position.
    cmdSize = MakeCaptionButtons(this, kWidth, {4}, [this](int index) { cmdSize_Click(index); });
    place(cmdSize[4], 8730, 285, 285, 270);

    connect(imgBackGround0, &ui::Picture::MouseMove, this,
            [this](int, int, int, int) { SetNotes(QStringLiteral("BackGround")); });
    // The press point is kept globally for the release handler below, so a drag needs a press on
    // the background before its release.
    connect(imgBackGround0, &ui::Picture::MouseDown, this, [](int, int, int x, int y) {
        basGlobal::MouseDownX = float(x);
        basGlobal::MouseDownY = float(y);
    });
    connect(imgBackGround0, &ui::Picture::MouseUp, this,
            [this](int, int, int x, int y) { basNavigation::DragForm(this, float(x), float(y)); });
}

void Menu::Form_Load()
{
    basFormColors::SetFormColors(this);
    setWindowTitle(basGlobal::AppTitle + QStringLiteral(" - Main Menu"));
    lblMenuTitle->setText(basGlobal::AppTitle + QStringLiteral("\nMain Menu"));
    centreOnScreen();
}

bool Menu::Form_QueryUnload()
{
    return ui::ScreenManager::instance().queryUnloadAll(this);
}

void Menu::Form_Unload()
{
    // Unloading the main menu ends the program: every other screen goes, the last loaded first.
    basStartup::Shutdown();
}

void Menu::SetNotes(const QString &key)
{
    // Only the "BackGround" key has text; any other key leaves the tips box as it is.
    if (key != QLatin1String("BackGround"))
        return;
    const QString crlf = QStringLiteral("\r\n");
    const QString text = crlf + crlf + crlf + crlf + QStringLiteral("Select a button to the right") + crlf +
                         QStringLiteral("to navigate to other areas") + crlf +
                         QStringLiteral("of the program") + crlf + crlf + QStringLiteral("---->>>");
    // Setting the text only when it differs stops repeated mouse moves from rewriting the same
    // text.
    if (txtTips->text() != text)
        txtTips->setText(text);
    // If LightColor does not parse as a colour, the tips box keeps its current fore colour.
    if (auto c = ui::colorFromText(basGlobal::LightColor))
        ui::setForeColor(txtTips, *c);
}

void Menu::changeEvent(QEvent *event)
{
    ui::Form::changeEvent(event);
    // The base class handles the event first; then each activation of the menu brings back its
    // background tip.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        SetNotes(QStringLiteral("BackGround"));
}

// The index is ignored because only one caption button exists.
void Menu::cmdSize_Click(int)
{
    ui::ScreenManager::instance().show(QStringLiteral("About"));
}
