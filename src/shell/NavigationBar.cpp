/*
 * Builds a form's navigation controls: five picture buttons stacked under a tips box, and optional
 * caption buttons in the top right corner, all measured in twips. rightEdge gives the usual
 * layout. The constructor shifts both columns left together so neither crosses the frame
 * clearance. Each control's events go to basNavigation routines along with that control's index.
 * Restore and maximise share one slot and swap when the form's maximised state changes. A press
 * and then a release on the background drag the window.
 */
#include "shell/NavigationBar.h"

#include "platform/ui/CaptionButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Twips.h"
#include "shell/TipsBox.h"
#include "shell/basNavigation.h"
#include "store/basGlobal.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <functional>

namespace
{
constexpr int kButtonWidth = 2535;
constexpr int kButtonHeight = 705;
constexpr int kCaptionWidth = 285;
constexpr int kCaptionHeight = 270;
// The background's frame lines run 4 and 7 pixels in from the window's edges: what stands
// near an edge keeps 11 pixels off it.
constexpr int kFrameClear = 165;

// The caption buttons' glyphs, drawn alike in one box so none stands larger than another:
// minimise a bar at the foot, maximise a window, restore two windows, close a cross, help "?".
QIcon captionIcon(int index, const QColor &ink, qreal ratio)
{
    // The glyph is 10 logical pixels, and its pixmap holds ratio times as many device pixels, so
    // it stays sharp; ratio 2 gives 20x20.
    constexpr int kGlyph = 10;
    QPixmap pm(QSize(kGlyph, kGlyph) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QPen pen(ink, 1.0);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    const QRectF box(0.5, 0.5, kGlyph - 1, kGlyph - 1);
    switch (index) {
    case 0:
        p.fillRect(QRectF(1, kGlyph - 3, kGlyph - 2, 2), ink);
        break;
    case 1: {
        // The window behind shows above and right of the one in front.
        const QRectF back(3.5, 0.5, kGlyph - 4, kGlyph - 4), front(0.5, 3.5, kGlyph - 4, kGlyph - 4);
        p.drawRect(back);
        // Clearing the front window's area erases the back outline where the two overlap, so the
        // back window seems to stand behind.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillRect(front.adjusted(-0.5, -0.5, 0.5, 0.5), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawRect(front);
        p.fillRect(QRectF(front.left(), front.top(), front.width(), 1.5), ink);
        break;
    }
    case 2:
        p.drawRect(box);
        p.fillRect(QRectF(0.5, 0.5, kGlyph - 1, 2), ink);
        break;
    case 3:
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ink, 1.5));
        p.drawLine(QPointF(1.5, 1.5), QPointF(kGlyph - 1.5, kGlyph - 1.5));
        p.drawLine(QPointF(kGlyph - 1.5, 1.5), QPointF(1.5, kGlyph - 1.5));
        break;
    default: {
        QFont f = QApplication::font();
        f.setBold(true);
        f.setPixelSize(kGlyph + 1);
        p.setFont(f);
        p.drawText(QRectF(0, -1, kGlyph, kGlyph + 2), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    }
    p.end();
    return QIcon(pm);
}

const char *captionTip(int index)
{
    // index must lie in 0..4, the table's five entries.
    static const char *tips[] = {"Minimize", "Restore", "Maximize", "Close", "Help"};
    return tips[index];
}
} // namespace

std::array<QPushButton *, 5> MakeCaptionButtons(ui::Form *form, int formWidthTwips,
                                                std::initializer_list<int> which,
                                                std::function<void(int)> onClick)
{
    std::array<QPushButton *, 5> buttons{};
    // Left to right: minimise, maximise (restore in the same place), close, help; inside the
    // frame the background paints along the window's edges.
    const int slot[5] = {0, 1, 1, 2, 3};
    const int right = formWidthTwips - kFrameClear;
    for (int index : which) {
        auto *b = new ui::CaptionButton(form);
        b->setObjectName(basNavigation::ControlName("cmdSize", index));
        b->setIcon(captionIcon(index, b->palette().color(QPalette::ButtonText), b->devicePixelRatioF()));
        b->setIconSize(QSize(10, 10));
        b->setToolTip(QString::fromLatin1(captionTip(index)));
        b->setFlat(true);
        // Example at a 9000-twip form: right is 8835, so minimise starts at 7695, maximise and
        // restore at 7980, close at 8265 and help at 8550, ending at right.
        const int left = right - (4 - slot[index]) * kCaptionWidth;
        form->place(b, left, kFrameClear, kCaptionWidth, kCaptionHeight);
        // The index is captured per button, so each click reports its own index; an empty onClick
        // falls back to the shared routine.
        QObject::connect(b, &QPushButton::clicked, form, [form, index, onClick] {
            if (onClick)
                onClick(index);
            else
                basNavigation::CaptionButton(form, std::int16_t(index));
        });
        buttons[index] = b;
    }
    // Restore starts hidden, so maximise shows in the shared slot until maximisedChanged reports
    // true.
    if (buttons[1])
        buttons[1]->setVisible(false);
    // Maximised or restored by the window manager too, restore and maximise replace each other.
    if (buttons[1] && buttons[2]) {
        // The swap is wired only when both buttons were requested; otherwise the one made keeps
        // the visibility set above.
        QObject::connect(form, &ui::Form::maximisedChanged, buttons[1], [restore = buttons[1], maximise = buttons[2]](bool on) {
            restore->setVisible(on);
            maximise->setVisible(!on);
        });
    }
    return buttons;
}

NavigationBar::Layout NavigationBar::rightEdge(int formWidthTwips)
{
    Layout l;
    l.formWidth = formWidthTwips;
    // Example at 9000 twips: buttons and tips start at 6225, tips span 480 to 1980 below the
    // caption row (165 to 435), and the first button's top is 2100.
    l.buttonsLeft = formWidthTwips - kButtonWidth - 240;
    l.tipsLeft = l.buttonsLeft;
    l.tipsTop = 480;
    l.tipsHeight = 1500;
    l.buttonsTop = l.tipsTop + l.tipsHeight + 120;
    return l;
}

NavigationBar::NavigationBar(ui::Form *form, const Layout &given) : QObject(form), m_form(form)
{
    Layout layout = given;
    // The buttons and the tips stand inside the frame along the window's right edge.
    const int formWidth = layout.formWidth > 0 ? layout.formWidth : ui::pixelsToTwips(form->width());
    // The shift is how far the wider column passes the clearance, or 0. For example, buttonsLeft
    // 6400 at width 9000 gives 6400 + 2535 - 8835 = 100, so both columns move 100 twips left and
    // stay aligned.
    const int shift = std::max({0, layout.buttonsLeft + kButtonWidth - (formWidth - kFrameClear),
                                layout.tipsLeft + layout.tipsWidth - (formWidth - kFrameClear)});
    layout.buttonsLeft -= shift;
    layout.tipsLeft -= shift;
    txtTips = new TipsBox(form);
    form->place(txtTips, layout.tipsLeft, layout.tipsTop, layout.tipsWidth, layout.tipsHeight);

    // Each button sits one pitch below the previous one, and its index, captured by value, tells
    // basNavigation which button sent the event.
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

    // All five indexes and no onClick, so clicks go to basNavigation::CaptionButton; cmdSize stays
    // all null when captionButtons is false.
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
    // The press stores its point in basGlobal::MouseDownX and MouseDownY, so it must come before
    // the release; only the point arguments are used.
    QObject::connect(background, &ui::Picture::MouseDown, form, [](int, int, int x, int y) {
        basGlobal::MouseDownX = float(x);
        basGlobal::MouseDownY = float(y);
    });
    QObject::connect(background, &ui::Picture::MouseUp, form,
                     [form](int, int, int x, int y) { basNavigation::DragForm(form, float(x), float(y)); });
}
