/*
 * Shows picture files in labels and turns mouse events into event arguments. Picture decodes
 * through one cache shared by the process and keyed by path, which is checked against the file's
 * modification time and size. It reports presses, releases and moves as button and shift codes
 * with twips offsets. PictureButton loads its pressed or normal file on a left press or release
 * before passing the event on to Picture.
 */
#include "platform/ui/Picture.h"

#include "platform/ui/Twips.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPixmap>

namespace ui
{

// The bits add up: left and middle held together give 5.
int mouseButtonCode(Qt::MouseButtons b)
{
    int code = 0;
    if (b & Qt::LeftButton)
        code |= 1;
    if (b & Qt::RightButton)
        code |= 2;
    if (b & Qt::MiddleButton)
        code |= 4;
    return code;
}

// For example, Shift with Alt gives 5.
int shiftCode(Qt::KeyboardModifiers m)
{
    int code = 0;
    if (m & Qt::ShiftModifier)
        code |= 1;
    if (m & Qt::ControlModifier)
        code |= 2;
    if (m & Qt::AltModifier)
        code |= 4;
    return code;
}

Picture::Picture(QWidget *parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setScaledContents(true);
    // Without tracking, MouseMove would fire only while a button is held.
    setMouseTracking(true);
}

namespace
{
// The screens show the same few files again and again (each screen's background and logo,
// the buttons' two faces): a file is decoded once, and again when it changes. The picture is
// kept in the form a pixmap takes, so showing it again is a copy, not a conversion.
struct DecodedPicture {
    QDateTime modified;
    qint64 size = 0;
    QImage image;
};

QHash<QString, DecodedPicture> &decodedPictures()
{
    // Shared by every Picture; an entry leaves only when a read of its path fails.
    static QHash<QString, DecodedPicture> pictures;
    return pictures;
}
} // namespace

bool Picture::LoadPicture(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    auto &pictures = decodedPictures();
    auto known = pictures.constFind(path);
    // A hit needs both the modification time and the size to match; a change to either decodes the
    // file again.
    if (known != pictures.constEnd() && known->modified == info.lastModified() && known->size == info.size()) {
        setPixmap(QPixmap::fromImage(known->image));
    } else {
        QImageReader reader(path);
        // The format comes from the file's bytes, not its extension.
        reader.setDecideFormatFromContent(true);
        const QImage image = reader.read();
        if (image.isNull()) {
            // The stale entry goes; the picture shown before and m_path stay as they were.
            pictures.remove(path);
            return false;
        }
        const QPixmap pixmap = QPixmap::fromImage(image);
        setPixmap(pixmap);
        pictures.insert(path, {info.lastModified(), info.size(), pixmap.toImage()});
    }
    m_path = path;
    return true;
}

void Picture::mousePressEvent(QMouseEvent *e)
{
    m_pressed = true;
    // button() is the one button that caused the event, so the code holds a single bit.
    Q_EMIT MouseDown(mouseButtonCode(e->button()), shiftCode(e->modifiers()),
                     pixelsToTwips(e->position().toPoint().x()), pixelsToTwips(e->position().toPoint().y()));
}

void Picture::mouseReleaseEvent(QMouseEvent *e)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    Q_EMIT MouseUp(mouseButtonCode(e->button()), shiftCode(e->modifiers()),
                   pixelsToTwips(e->position().toPoint().x()), pixelsToTwips(e->position().toPoint().y()));
    // Click needs a left release inside the picture after a press on it.
    if (wasPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT Click();
}

void Picture::mouseMoveEvent(QMouseEvent *e)
{
    // buttons() gives every button held during the move, so the code may combine bits.
    Q_EMIT MouseMove(mouseButtonCode(e->buttons()), shiftCode(e->modifiers()),
                     pixelsToTwips(e->position().toPoint().x()), pixelsToTwips(e->position().toPoint().y()));
}

PictureButton::PictureButton(QWidget *parent) : Picture(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::setPictures(const QString &normalPath, const QString &pressedPath)
{
    m_normal = normalPath;
    m_pressed = pressedPath;
    // The result is ignored: a missing file leaves whatever was shown.
    LoadPicture(m_normal);
}

void PictureButton::mousePressEvent(QMouseEvent *e)
{
    // The pressed face is loaded only when one is set; otherwise the normal face stays.
    if (m_autoSwap && e->button() == Qt::LeftButton && !m_pressed.isEmpty())
        LoadPicture(m_pressed);
    Picture::mousePressEvent(e);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_autoSwap && e->button() == Qt::LeftButton && !m_normal.isEmpty())
        LoadPicture(m_normal);
    Picture::mouseReleaseEvent(e);
}

} // namespace ui
