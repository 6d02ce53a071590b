#pragma once

// What the display shows of a window, read back from the X server, beside the window drawn as
// it should look. Needs the program on a real display (the xcb platform).

#include "support/Patience.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace shownpixels
{

// The window's pixels as the display has them.
inline QImage OnScreen(QWidget *window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window drawn as it should look now, as an image of its own size.
inline QImage Expected(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How far the screen shows an area as the widget, drawn as it should look, shows it: the share
// of its text's pixels (those that stand out from the colour at the area's corner) shown alike,
// or of the other pixels, whichever is less. A list of a like colour behind does not pass for
// the text.
inline double ShownAlike(const QImage &screen, const QImage &expected, const QRect &area)
{
    const QRgb ground = expected.pixel(area.topLeft() + QPoint(1, 1));
    auto apart = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    int text = 0, textAlike = 0, rest = 0, restAlike = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb want = expected.pixel(x, y);
            const bool alike = x < screen.width() && y < screen.height() && apart(screen.pixel(x, y), want) <= 48;
            if (apart(want, ground) < 90) {
                ++rest;
                restAlike += alike;
            } else {
                ++text;
                textAlike += alike;
            }
        }
    if (text < 100 || rest == 0)
        return 0.0;
    return std::min(double(textAlike) / text, double(restAlike) / rest);
}

// Waits until the display shows the widget as its window draws it now (the program's paint has
// reached the screen), handling events meanwhile. False when it did not in the time.
inline bool WaitUntilShown(QWidget *w, int ms = patience::kMs)
{
    QWidget *window = w->window();
    const QRect area(w->mapTo(window, QPoint()), w->size());
    return QTest::qWaitFor([&] { return ShownAlike(OnScreen(window), Expected(window), area) > 0.9; }, ms);
}

} // namespace shownpixels
