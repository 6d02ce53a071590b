#pragma once

#include <QPushButton>

namespace ui
{

// A button a borderless screen draws in its caption corner (minimise, maximise, restore, close,
// help). It marks the focus whenever it holds it, however the focus came there, so no key
// acts on it unseen; a screen never opens with the focus on one (Form).
class CaptionButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CaptionButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ui
