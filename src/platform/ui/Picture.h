#pragma once

#include <QLabel>
#include <QString>

namespace ui
{

// Mouse buttons and shift keys as event arguments: 1 left, 2 right, 4 middle; 1 Shift,
// 2 Ctrl, 4 Alt.
int mouseButtonCode(Qt::MouseButtons buttons);
int shiftCode(Qt::KeyboardModifiers modifiers);

// An image control: shows a picture file stretched to its designed size, takes no focus and
// reports presses, releases and moves in twips from its top-left corner.
class Picture : public QLabel
{
    Q_OBJECT
public:
    explicit Picture(QWidget *parent = nullptr);

    // Loads a picture file. A missing or unreadable file keeps the picture shown before and
    // answers false.
    bool LoadPicture(const QString &path);
    QString picturePath() const { return m_path; }

Q_SIGNALS:
    void Click();
    void MouseDown(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QString m_path;
    bool m_pressed = false;
};

// A picture that acts as a button: it shows its pressed picture while held and its normal
// picture otherwise, and takes no keyboard focus, so pressing it ends no field's editing.
class PictureButton : public Picture
{
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent = nullptr);
    void setPictures(const QString &normalPath, const QString &pressedPath);
    // The pictures swap on press and release unless the owner does it itself.
    void setAutoSwap(bool on) { m_autoSwap = on; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_normal;
    QString m_pressed;
    bool m_autoSwap = true;
};

} // namespace ui
