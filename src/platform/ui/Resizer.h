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
    // The control keeps its designed size and face, near the edges of what holds it as
    // designed: on the window, those that keep their design stay together, the one nearest an
    // edge as far off it as the window's scale puts it.
    bool keepDesign = false;
};

// The window resizer a screen opts into: whenever the window's size changes (maximised,
// restored, or resized by the window manager), every control of the screen, its pictures and
// its faces are rescaled in proportion to the window (a control on a page of tabs in
// proportion to the window too, wherever its tab control lays the page out), and so are the
// marks of its options and tick boxes; at the designed size everything stands exactly as
// designed. What the screen's code changes meanwhile (a control moved, a face made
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // The controls stand at the window's new scale.
    void rescaled();

private:
    struct Control {
        QPointer<QWidget> widget;
        QRect designed, applied; // in what holds it
        // The page of tabs (or of a stack) it stands on: placed in the window's proportions,
        // as the page's own place does not follow them (the tab bar grows with its face).
        QPointer<QWidget> page;
        bool placed = false; // its geometry follows the scale (the screen placed it)
        bool keep = false;
    };
    // How far the controls that keep their design move off each edge of the window: the
    // nearest one's distance scales, and the others keep their places beside it.
    struct KeptShift {
        int left = 0, top = 0, right = 0, bottom = 0;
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
    void addControls(QWidget *container, QWidget *page = nullptr);
    QPoint designedOrigin(QWidget *page);
    QPoint designedPlace(QWidget *w);
    QPoint pageOffset(QWidget *page) const;
    QPoint originNow(const Control &c) const;
    QPoint originDesigned(const Control &c);
    KeptShift keptShift() const;
    void place(Control &c, const KeptShift &shift);
    // Places the controls of the pages a tab control or stack holds; true when one moved.
    bool placePages(QWidget *holder);
    void scaleMarks(QWidget *option);
    void addFaces(QWidget *widget);
    ResizeSettings settingsFor(QWidget *control);
    void syncControl(Control &c);
    void syncFace(Face &f);
    void syncHeader(Header &h);
    QRect scaled(const Control &c, const QSize &holder, const QSize &designedHolder, const KeptShift &shift) const;
    QFont scaledFont(const QFont &font, double scale) const;

    Form *m_form;
    double m_sx = 1, m_sy = 1;
    bool m_applying = false;
    QHash<QWidget *, int> m_controlIndex, m_faceIndex;
    QHash<QHeaderView *, int> m_headerIndex;
    QHash<QWidget *, QPoint> m_pageOrigin; // designed, in the window
    QList<QPointer<QWidget>> m_pageHolders;
    QList<Control> m_controls;
    QList<Face> m_faces;
    QList<Header> m_headers;
};

// Set true on a list's header whose columns the list fits itself to its width and face: the
// resizer leaves their widths to it.
inline constexpr const char *kFitsItsColumns = "vlFitsItsColumns";

// The scale of faces of the window the widget stands on: 1 unless a resizer rescaled it. Code
// that sets a designed point size while the window may be rescaled multiplies by it.
double FaceScale(const QWidget *widget);

} // namespace ui
