#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QHeaderView;
class QWidget;

namespace ui
{

class Form;

// What the resizer does with one control, asked once per control before it first rescales it.
struct ResizeSettings {
    // The control keeps its designed size and face, at its designed distance from the nearest
    // edges of what holds it.
    bool keepDesign = false;
};

// The window resizer a screen opts into: whenever the window's size changes (maximised,
// restored, or resized by the window manager), every control of the screen, its pictures and
// its faces are rescaled in proportion to the window; at the designed size everything stands
// exactly as designed. What the screen's code changes meanwhile (a control moved, a face made
// bold) is taken as a change of the design, in the scale the screen then shows.
class Resizer : public QObject
{
    Q_OBJECT
public:
    explicit Resizer(Form *form);

    // Asked once per control before its first rescale: the screen may keep it at its design.
    std::function<void(QWidget *control, ResizeSettings &settings)> ResizeControl;

    double scaleX() const { return m_sx; }
    double scaleY() const { return m_sy; }
    // Faces scale by the smaller of the two, so a text keeps its proportions.
    double fontScale() const { return std::min(m_sx, m_sy); }

    // Rescales the controls to the window's size.
    void rescale();

Q_SIGNALS:
    // The controls stand at the window's new scale.
    void rescaled();

private:
    struct Control {
        QPointer<QWidget> widget;
        QRect designed, applied;
        bool placed = false; // its geometry follows the scale (the screen placed it)
        bool keep = false;
    };
    struct Face {
        QPointer<QWidget> widget;
        QFont designed, applied;
        bool own = false;  // set on the widget itself, not taken from what holds it
        bool keep = false; // the face of a control that keeps its design
    };
    struct Header {
        QPointer<QHeaderView> header;
        QList<int> designed, applied;
    };

    void collect();
    void addControls(QWidget *container);
    void addFaces(QWidget *widget);
    ResizeSettings settingsFor(QWidget *control);
    void syncControl(Control &c);
    void syncFace(Face &f);
    void syncHeader(Header &h);
    QRect scaled(const Control &c, const QSize &holder, const QSize &designedHolder) const;
    QFont scaledFont(const QFont &font, double scale) const;

    Form *m_form;
    double m_sx = 1, m_sy = 1;
    bool m_applying = false;
    QHash<QWidget *, int> m_controlIndex, m_faceIndex;
    QHash<QHeaderView *, int> m_headerIndex;
    QList<Control> m_controls;
    QList<Face> m_faces;
    QList<Header> m_headers;
};

// The scale of faces of the window the widget stands on: 1 unless a resizer rescaled it. Code
// that sets a designed point size while the window may be rescaled multiplies by it.
double FaceScale(const QWidget *widget);

} // namespace ui
