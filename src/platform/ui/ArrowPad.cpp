/*
 * Builds the four arrow buttons once, keeps them indexed by Direction, forwards each button's
 * click to its own signal, and lays them out again as a cross on every resize.
 */
#include "platform/ui/ArrowPad.h"

#include <QToolButton>

namespace ui
{

ArrowPad::ArrowPad(QWidget *parent) : QWidget(parent)
{
    // Both arrays are in Direction order, so index i is the Direction value used to index
    // m_buttons.
    const Qt::ArrowType arrows[] = {Qt::LeftArrow, Qt::RightArrow, Qt::UpArrow, Qt::DownArrow};
    const char *names[] = {"Left", "Right", "Up", "Down"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(this);
        b->setArrowType(arrows[i]);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        m_buttons[i] = b;
    }
    connect(m_buttons[Left], &QToolButton::clicked, this, &ArrowPad::ClickLeft);
    connect(m_buttons[Right], &QToolButton::clicked, this, &ArrowPad::ClickRight);
    connect(m_buttons[Up], &QToolButton::clicked, this, &ArrowPad::ClickUp);
    connect(m_buttons[Down], &QToolButton::clicked, this, &ArrowPad::ClickDown);
    setFocusPolicy(Qt::NoFocus);
}

void ArrowPad::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A cross of three by three cells; the middle one stays empty.
    const int w = width() / 3;
    // Integer division drops the remainder: a 100 by 50 pad gives 33 by 16 cells, leaving one
    // pixel column and two rows blank at the right and bottom.
    const int h = height() / 3;
    m_buttons[Up]->setGeometry(w, 0, w, h);
    m_buttons[Left]->setGeometry(0, h, w, h);
    m_buttons[Right]->setGeometry(2 * w, h, w, h);
    m_buttons[Down]->setGeometry(w, 2 * h, w, h);
}

} // namespace ui
