#pragma once

#include <QWidget>

class QToolButton;

namespace ui
{

// A four-way arrow pad: four arrow buttons in a cross, each raising its own event. The
// buttons take no focus, so pressing one ends no field's editing.
class ArrowPad : public QWidget
{
    Q_OBJECT
public:
    enum Direction { Left, Right, Up, Down };

    explicit ArrowPad(QWidget *parent = nullptr);
    QToolButton *button(Direction d) const { return m_buttons[d]; }

Q_SIGNALS:
    void ClickLeft();
    void ClickRight();
    void ClickUp();
    void ClickDown();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_buttons[4] = {};
};

} // namespace ui
