/*
 * Runs the nudge screen, which moves the address or the return address of one envelope type on a
 * drawn mock-up of the envelope. The constructor lays out every widget in inches. Small invisible
 * MockupPart widgets mark flap, seal, guides and stamp, and their visibility tells drawFace what
 * to paint. ShowFields shows or hides widgets for the chosen part and redraws. GetNudge copies the
 * stored row into the four text boxes and the two hidden centring check boxes. GetPosition turns
 * that text into label places and redraws. Each arrow press goes through step, which rewrites one
 * box, stores it with SetNudge and calls GetPosition, so the boxes are the state every method
 * reads.
 */
#include "printout/Nudge.h"

#include "address/EnvelopePicture.h"
#include "address/EnvelopeLayout.h"
#include "platform/ui/ArrowPad.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "shell/basReadINI.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <exception>

namespace N = basNudge;

namespace
{
constexpr int kWidth = 11220;
constexpr int kHeight = 7155;

// The screen's scale unit is the inch.
int px(double inches)
{
    // Inches become a rounded count of 1440ths of an inch, which ui::twips then converts; 0.25
    // inch gives 360.
    return ui::twips(int(std::lround(inches * 1440.0)));
}
QRect inches(double left, double top, double width, double height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// A named part of the mock-up (a flap line, a seal, a guide line, the stamp): its visibility
// says whether the drawn face shows it, and its box where. It draws nothing itself.
class MockupPart : public QWidget
{
public:
    MockupPart(QWidget *parent, const QString &name, const QRect &at) : QWidget(parent)
    {
        setObjectName(name);
        setGeometry(at);
        // Mouse events pass through to whatever lies below, so a part never blocks clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

QString indexed(const char *array, int index)
{
    // indexed("OptEnvelopeType", 2) gives "OptEnvelopeType(2)", the object name findChild can look
    // up.
    return QString::fromLatin1(array) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// The guide lines cross at the middle of a label's home place.
void guides(QWidget *parent, QWidget *&horizontal, QWidget *&vertical, const QString &hName, const QString &vName,
            QRectF home)
{
    // Each guide is a strip 0.04 inch thick spanning the home place. For a home 2 by 1 inch at (3,
    // 2), the horizontal strip is at (3, 2.48) and measures 2 by 0.04.
    horizontal =
        new MockupPart(parent, hName, inches(home.left(), home.center().y() - 0.02, home.width(), 0.04));
    vertical = new MockupPart(parent, vName, inches(home.center().x() - 0.02, home.top(), 0.04, home.height()));
}
} // namespace

Nudge::Nudge() : ui::Form(QStringLiteral("Nudge"))
{
    setDesignSize(kWidth, kHeight);
    imgBackGround0 = new ui::Picture(this);
    imgBackGround0->setObjectName(QStringLiteral("imgBackGround0"));
    imgBackGround0->setGeometry(rect());
    imgLogo = new ui::Picture(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(inches(5.95, 0.083, 1.7, 0.62));

    // The envelope face on its shadow; the face is drawn from the mock-up's layout.
    const QRectF face = N::MockupFace();
    shpShadow = new QWidget(this);
    shpShadow->setObjectName(QStringLiteral("shpShadow"));
    // The shadow sits 0.06 inch right of and below the face. It is created before the face, so the
    // face, a later sibling, stacks above it.
    shpShadow->setGeometry(inches(face.left() + 0.06, face.top() + 0.06, face.width(), face.height()));
    shpShadow->setAutoFillBackground(true);
    shpShadow->setPalette(QPalette(Qt::black));
    shpShadow->setStyleSheet(QStringLiteral("background: black;"));
    shpFace = new ui::Picture(this);
    shpFace->setObjectName(QStringLiteral("shpFace"));
    shpFace->setGeometry(inches(face.left(), face.top(), face.width(), face.height()));
    shpFace->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The flap from the upper corners to the middle, and its seal.
    const QPointF middle = face.center();
    // FlapLine1 covers the box from the face's top-left corner to its centre, and FlapLine2 the
    // box from the top middle to the right. Only their visibility is read, as m.flap.
    FlapLine1 = new MockupPart(this, QStringLiteral("FlapLine1"),
                               inches(face.left(), face.top(), middle.x() - face.left(), middle.y() - face.top()));
    FlapLine2 = new MockupPart(this, QStringLiteral("FlapLine2"),
                               inches(middle.x(), face.top(), face.right() - middle.x(), middle.y() - face.top()));
    // Flap is a 0.6 by 0.4 inch box centred on the face's middle, with the 0.4 by 0.26 Flap1
    // inside it.
    Flap = new MockupPart(this, QStringLiteral("Flap"), inches(middle.x() - 0.3, middle.y() - 0.2, 0.6, 0.4));
    Flap1 = new MockupPart(this, QStringLiteral("Flap1"), inches(middle.x() - 0.2, middle.y() - 0.13, 0.4, 0.26));

    // Guide lines: 1 and 2 for the address, 4 and 3 for the return address at the upper left,
    // 5 and 6 for the return address centred under the upper edge.
    const QRectF addressHome = N::AddressHome();
    const QRectF returnHome = N::ReturnHome();
    guides(this, Line[1], Line[2], QStringLiteral("Line1"), QStringLiteral("Line2"), addressHome);
    // For the return address the horizontal guide is Line4 and the vertical one is Line3, the
    // reverse of the address pair's order.
    guides(this, Line[4], Line[3], QStringLiteral("Line4"), QStringLiteral("Line3"), returnHome);
    guides(this, Line[5], Line[6], QStringLiteral("Line5"), QStringLiteral("Line6"), N::ReturnCentredHome());

    const QRectF stamp = N::MockupStamp();
    imgStamp = new MockupPart(this, QStringLiteral("imgStamp"),
                              inches(stamp.left(), stamp.top(), stamp.width(), stamp.height()));
    // The labels start at their home places; GetPosition moves them from the boxes' values.
    m_addressAt = addressHome.topLeft();
    m_returnAt = returnHome.topLeft();

    auto label = [this](const QString &name, const QString &text, double points, QRectF at) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), points));
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setWordWrap(true);
        l->setGeometry(inches(at.left(), at.top(), at.width(), at.height()));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    lblReturnAddress = label(QStringLiteral("lblReturnAddress"), QStringLiteral("Return Address"), 12, returnHome);
    lblAddress = label(QStringLiteral("lblAddress"), QStringLiteral("Mail to Address"), 18, addressHome);
    // These are the designed sizes. captionSize and ShownLabel work from them after GetPosition
    // has cut a label down.
    m_returnSize = lblReturnAddress->size();
    m_addressSize = lblAddress->size();

    // The two pads on one place in the lower left of the face, on a small panel of the face's
    // colour: a strip along the face's lower edge below where the address label can be
    // nudged to (half of two inches below its home), so the panel covers no part of it.
    const QRectF reach = addressHome.adjusted(-1.0, -1.0, 1.0, 1.0);
    // The reach is the address home grown by an inch on every side. The strip starts 0.04 inch
    // below it and ends at most 0.42 inch lower, but never closer than 0.04 inch to the face's
    // bottom.
    const double stripTop = reach.bottom() + 0.04;
    const double stripHeight = std::min(0.42, face.bottom() - 0.04 - stripTop);
    pnlMove = new QWidget(this);
    pnlMove->setObjectName(QStringLiteral("pnlMove"));
    pnlMove->setGeometry(inches(0.3, stripTop, 2.25, stripHeight));
    pnlMove->setAutoFillBackground(true);
    QPalette panel = pnlMove->palette();
    // The panel is painted in the envelope's paper colour so it blends into the drawn face.
    panel.setColor(QPalette::Window, ui::colorFromNumber(EnvelopeFace::paper));
    pnlMove->setPalette(panel);
    lblMove = new QLabel(QStringLiteral("Press Arrow to Nudge Address"), pnlMove);
    lblMove->setObjectName(QStringLiteral("lblMove"));
    lblMove->setWordWrap(true);
    lblMove->setAlignment(Qt::AlignCenter);
    lblMove->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 8.25));
    lblMove->setGeometry(inches(0, 0, 1.5, stripHeight));
    Amove = new ui::ArrowPad(pnlMove);
    Amove->setObjectName(QStringLiteral("Amove"));
    Rmove = new ui::ArrowPad(pnlMove);
    Rmove->setObjectName(QStringLiteral("Rmove"));
    // Both pads share one place and start hidden. ShowFields shows only the pad for the chosen
    // part.
    for (ui::ArrowPad *pad : {Amove, Rmove}) {
        pad->setGeometry(inches(1.55, 0, 0.66, stripHeight));
        pad->hide();
    }

    auto box = [this](const QString &name, QRectF at) {
        auto *b = new QLineEdit(QStringLiteral("0"), this);
        b->setObjectName(name);
        b->setAlignment(Qt::AlignCenter);
        b->setGeometry(inches(at.left(), at.top(), at.width(), at.height()));
        return b;
    };
    // Both pairs in the strip of the pads' panel, where no label is ever shown: the top
    // boxes at the face's right, the left boxes in the middle of its lower edge.
    txtAV = box(QStringLiteral("txtAV"), QRectF(5.0, 4.2, 0.62, 0.26));
    txtRV = box(QStringLiteral("txtRV"), QRectF(5.0, 4.2, 0.62, 0.26));
    txtAH = box(QStringLiteral("txtAH"), QRectF(2.64, 4.2, 0.62, 0.26));
    txtRH = box(QStringLiteral("txtRH"), QRectF(2.64, 4.2, 0.62, 0.26));

    fraEnvelopeType = new QGroupBox(this);
    fraEnvelopeType->setObjectName(QStringLiteral("fraEnvelopeType"));
    fraEnvelopeType->setGeometry(inches(6.05, 0.9, 1.6, 1.95));
    // Each button's id is its index, and both groups keep their options mutually exclusive.
    auto *types = new QButtonGroup(this);
    const char *typeTexts[] = {"Outside", "Inside", "Thank You", "Standard", "RSVP"};
    for (int i = 0; i < 5; ++i) {
        OptEnvelopeType[i] = new QRadioButton(QString::fromLatin1(typeTexts[i]), fraEnvelopeType);
        OptEnvelopeType[i]->setObjectName(indexed("OptEnvelopeType", i));
        OptEnvelopeType[i]->setGeometry(inches(0.12, 0.12 + 0.35 * i, 1.4, 0.3));
        types->addButton(OptEnvelopeType[i], i);
    }
    // Outside is chosen until the user picks another; GetNudgeEnvelopeType turns the checked index
    // into the stored type.
    OptEnvelopeType[0]->setChecked(true);
    auto *fraAddressType = new QGroupBox(this);
    fraAddressType->setObjectName(QStringLiteral("fraAddressType"));
    fraAddressType->setGeometry(inches(6.05, 2.95, 1.6, 0.85));
    auto *kinds = new QButtonGroup(this);
    const char *kindTexts[] = {"Address", "Return Address"};
    for (int i = 0; i < 2; ++i) {
        optAddressType[i] = new QRadioButton(QString::fromLatin1(kindTexts[i]), fraAddressType);
        optAddressType[i]->setObjectName(indexed("optAddressType", i));
        optAddressType[i]->setGeometry(inches(0.12, 0.1 + 0.35 * i, 1.4, 0.3));
        kinds->addButton(optAddressType[i], i);
    }
    optAddressType[0]->setChecked(true);

    // Picture buttons: 1 Reset, 0 Close.
    for (int i = 0; i < 2; ++i) {
        // Reset (1) sits at 3.95 inches down and Close (0) at 4.4.
        imgButtons[i] = new ui::PictureButton(this);
        imgButtons[i]->setObjectName(indexed("imgButtons", i));
        imgButtons[i]->setGeometry(inches(6.35, i == 1 ? 3.95 : 4.4, 1.11, 0.45));
        connect(imgButtons[i], &ui::Picture::Click, this, [this, i] { imgButtons_Click(i); });
    }

    // The hidden check boxes hold whether each label is centred. GetNudge sets them from the
    // stored row, and ShowFields, drawFace and GetPosition read them.
    chkAddressCenter = new QCheckBox(this);
    chkAddressCenter->setObjectName(QStringLiteral("chkAddressCenter"));
    chkAddressCenter->hide();
    chkReturnCenter = new QCheckBox(this);
    chkReturnCenter->setObjectName(QStringLiteral("chkReturnCenter"));
    chkReturnCenter->hide();

    for (int i = 0; i < 5; ++i)
        connect(OptEnvelopeType[i], &QRadioButton::clicked, this, [this, i] { OptEnvelopeType_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(optAddressType[i], &QRadioButton::clicked, this, [this, i] { optAddressType_Click(i); });
    // Left and up step negative, right and down positive. Horizontal moves edit the H box and
    // vertical moves the V box of the pad's own part.
    connect(Amove, &ui::ArrowPad::ClickLeft, this, [this] { step(txtAH, N::Part::Address, false); });
    connect(Amove, &ui::ArrowPad::ClickRight, this, [this] { step(txtAH, N::Part::Address, true); });
    connect(Amove, &ui::ArrowPad::ClickUp, this, [this] { step(txtAV, N::Part::Address, false); });
    connect(Amove, &ui::ArrowPad::ClickDown, this, [this] { step(txtAV, N::Part::Address, true); });
    connect(Rmove, &ui::ArrowPad::ClickLeft, this, [this] { step(txtRH, N::Part::Return, false); });
    connect(Rmove, &ui::ArrowPad::ClickRight, this, [this] { step(txtRH, N::Part::Return, true); });
    connect(Rmove, &ui::ArrowPad::ClickUp, this, [this] { step(txtRV, N::Part::Return, false); });
    connect(Rmove, &ui::ArrowPad::ClickDown, this, [this] { step(txtRV, N::Part::Return, true); });
}

void Nudge::Form_Load()
{
    const QString folder = basUtilities::AppFolder();
    const QString title = basGlobal::AppTitle;
    // The INI entries name the pictures, and the given file names are used when an entry is
    // absent.
    imgBackGround0->LoadPicture(basUtilities::AppFile(
        basReadINI::ReadIni(title, QStringLiteral("BackgroundPic"), QString(), QStringLiteral("VL.bmp"))));
    imgLogo->LoadPicture(basUtilities::AppFile(
        basReadINI::ReadIni(title, QStringLiteral("LogoName"), QString(), QStringLiteral("zedlogo.jpg"))));
    imgButtons[1]->setPictures(folder + QStringLiteral("/btnResetBlue.gif"), folder + QStringLiteral("/btnResetBlue_Over.gif"));
    imgButtons[0]->setPictures(folder + QStringLiteral("/btnCloseBlue.gif"), folder + QStringLiteral("/btnCloseBlue_Over.gif"));
    centreOnScreen();
    // ShowFields sets which parts show, GetNudge fills the boxes and GetPosition then places the
    // labels from them.
    ShowFields();
    GetNudge();
    GetPosition();
}

N::Part Nudge::part() const
{
    // The return address is the part only when the second option is checked; otherwise it is the
    // address.
    return optAddressType[1]->isChecked() ? N::Part::Return : N::Part::Address;
}

QString Nudge::GetNudgeEnvelopeType() const
{
    // An empty string comes back only when no option is checked.
    for (int i = 0; i < 5; ++i)
        if (OptEnvelopeType[i]->isChecked())
            return N::NudgeEnvelopeType(i);
    return QString();
}

void Nudge::OptEnvelopeType_Click(int)
{
    // The new type's row is read first, so ShowFields and GetPosition see its values and centring.
    GetNudge();
    ShowFields();
    GetPosition();
}

void Nudge::optAddressType_Click(int)
{
    ShowFields();
    GetPosition();
}

void Nudge::SetVisible(const QString &controlName, bool visible)
{
    // findChild searches by object name through all descendants, and an unknown name does nothing.
    // isVisibleTo(this) compares against the widget's own flag even while the form is hidden, so
    // setVisible runs only on a change.
    QWidget *w = findChild<QWidget *>(controlName);
    if (w && w->isVisibleTo(this) != visible)
        w->setVisible(visible);
}

void Nudge::ShowFields()
{
    const bool address = !optAddressType[1]->isChecked();
    SetVisible(QStringLiteral("Amove"), address);
    SetVisible(QStringLiteral("Rmove"), !address);
    SetVisible(QStringLiteral("lblAddress"), address);
    SetVisible(QStringLiteral("lblReturnAddress"), !address);
    for (const char *name : {"txtAH", "txtAV"})
        SetVisible(QString::fromLatin1(name), address);
    for (const char *name : {"txtRH", "txtRV"})
        SetVisible(QString::fromLatin1(name), !address);
    SetVisible(QStringLiteral("Line1"), address);
    SetVisible(QStringLiteral("Line2"), address);
    if (address) {
        // For the address, every return guide and flap part is hidden. The stamp shows except when
        // the second envelope type ("Inside") is chosen.
        for (const char *name : {"Line3", "Line4", "Line5", "Line6", "Flap", "Flap1", "FlapLine1", "FlapLine2"})
            SetVisible(QString::fromLatin1(name), false);
        SetVisible(QStringLiteral("imgStamp"), !OptEnvelopeType[1]->isChecked());
        lblAddress->setAlignment((chkAddressCenter->isChecked() ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        drawFace();
        return;
    }
    // The centred return address goes on the flap.
    const bool onFlap = chkReturnCenter->isChecked();
    // A centred return address shows the flap and the centred guides 5 and 6. Otherwise the stamp
    // and the upper-left guides 3 and 4 show.
    for (const char *name : {"Flap", "Flap1", "FlapLine1", "FlapLine2", "Line5", "Line6"})
        SetVisible(QString::fromLatin1(name), onFlap);
    for (const char *name : {"imgStamp", "Line3", "Line4"})
        SetVisible(QString::fromLatin1(name), !onFlap);
    lblReturnAddress->setAlignment((onFlap ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    drawFace();
}

void Nudge::drawFace()
{
    const bool address = part() == N::Part::Address;
    N::Mockup m;
    m.part = part();
    m.at = address ? m_addressAt : m_returnAt;
    m.centred = (address ? chkAddressCenter : chkReturnCenter)->isChecked();
    m.stamp = imgStamp->isVisibleTo(this);
    m.flap = FlapLine1->isVisibleTo(this);
    // Line[0] is never set; indices 1 to 6 match the guides' names.
    for (int i = 1; i <= 6; ++i)
        m.guides[i] = Line[i]->isVisibleTo(this);
    const QLabel *label = address ? lblAddress : lblReturnAddress;
    const auto in = [](int p) { return ui::pixelsToTwips(p) / 1440.0; };
    const QRect g = label->geometry();
    // Label pixels become inches by way of twips divided by 1440, matching the mock-up's units.
    m.shown = QRectF(in(g.left()), in(g.top()), in(g.width()), in(g.height()));
    m.caption = captionArea(label);
    try {
        // Pixels per inch come from the face widget's width over the mock-up face's width. If
        // drawing throws, the error is logged and the face keeps its previous picture.
        const double pixelsPerInch = shpFace->width() / N::MockupFace().width();
        shpFace->setPixmap(QPixmap::fromImage(EnvelopePicture::Draw(N::MockupLayout(m), pixelsPerInch)));
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("drawFace"), QStringLiteral("Nudge"), QStringLiteral("UNK"),
                            QString::fromLocal8Bit(e.what()), QStringLiteral("XXX"));
    }
}

void Nudge::GetNudge()
{
    try {
        const auto n = N::ReadNudges(basGlobal::CurrentMailListID, GetNudgeEnvelopeType());
        // With no stored row all four boxes show 0, and the centring check boxes keep whatever
        // they held.
        if (!n) {
            for (QLineEdit *b : {txtAV, txtAH, txtRH, txtRV})
                b->setText(QStringLiteral("0"));
            return;
        }
        txtAV->setText(n->addressTop);
        txtAH->setText(n->addressLeft);
        txtRH->setText(n->returnLeft);
        txtRV->setText(n->returnTop);
        chkReturnCenter->setChecked(n->returnCenter);
        chkAddressCenter->setChecked(n->addressCenter);
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("GetNudge"), QStringLiteral("Nudge"), QStringLiteral("UNK"),
                            QString::fromLocal8Bit(e.what()), QStringLiteral("XXX"));
    }
}

void Nudge::GetPosition()
{
    // A box that holds no number leaves its label, and the drawn block, where they stand.
    const auto rh = N::NudgeNumber(txtRH->text());
    const auto rv = N::NudgeNumber(txtRV->text());
    const auto ah = N::NudgeNumber(txtAH->text());
    const auto av = N::NudgeNumber(txtAV->text());
    if (rh)
        m_returnAt.setX(N::ReturnLabelLeft(*rh, chkReturnCenter->isChecked()));
    if (rv)
        m_returnAt.setY(N::ReturnLabelTop(*rv));
    if (ah)
        m_addressAt.setX(N::AddressLabelLeft(*ah));
    if (av)
        m_addressAt.setY(N::AddressLabelTop(*av));
    // A label nudged past the face's edge, or down to the pads' panel, shows the part of its box
    // on the face above the panel, moved in as far as its caption needs to read whole; the face
    // shows the block where it truly stands, inside that part and below the caption.
    lblReturnAddress->setGeometry(N::ShownLabel(QRect(QPoint(px(m_returnAt.x()), px(m_returnAt.y())), m_returnSize),
                                                labelRoom(), captionSize(lblReturnAddress)));
    lblAddress->setGeometry(N::ShownLabel(QRect(QPoint(px(m_addressAt.x()), px(m_addressAt.y())), m_addressSize),
                                          labelRoom(), captionSize(lblAddress)));
    drawFace();
}

QRect Nudge::labelRoom() const
{
    // Inside the face's outline, above the pads' panel.
    const QRect face = shpFace->geometry().adjusted(3, 3, -3, -3);
    // The room is the face less 3 pixels on each side, ending 3 pixels above the panel. With the
    // face's top at 100 and the panel at 400, it runs from 103 with height 294.
    return face.intersected(QRect(face.left(), face.top(), face.width(), pnlMove->y() - 3 - face.top()));
}

namespace
{
// A framed label keeps its text half an "x" off the edges it is aligned to.
int indentOf(const QLabel *label)
{
    // An explicit indent wins. Otherwise QLabel indents a framed label by half the width of an
    // "x".
    if (label->indent() >= 0)
        return label->indent();
    return label->frameWidth() > 0 ? QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2 : 0;
}
} // namespace

QSize Nudge::captionSize(const QLabel *label) const
{
    // The caption as the label draws it in its designed width, its frame, indent and a little room.
    const int frame = label->frameWidth();
    const int indent = indentOf(label);
    const QSize designed = label == lblAddress ? m_addressSize : m_returnSize;
    // The caption wraps in the designed width less frame and indent on both sides, then 6 and 4
    // pixels are added. With width 200, frame 1 and indent 4, text wraps in 190; a 150 by 20
    // caption gives 166 by 34.
    const QRect text = QFontMetrics(label->font())
                           .boundingRect(QRect(0, 0, designed.width() - 2 * frame - 2 * indent, designed.height()),
                                         int(Qt::AlignLeft | Qt::AlignTop) | Qt::TextWordWrap, label->text());
    return text.size() + QSize(2 * frame + 2 * indent + 6, 2 * frame + 2 * indent + 4);
}

QRectF Nudge::captionArea(const QLabel *label) const
{
    // Where the label draws its caption, in inches from the window's top left.
    QRect inside = label->contentsRect();
    const int indent = indentOf(label);
    const Qt::Alignment align = label->alignment();
    // The indent counts only on the sides the label aligns to, so a centred caption gets none on
    // its left.
    if (align & Qt::AlignLeft)
        inside.setLeft(inside.left() + indent);
    if (align & Qt::AlignTop)
        inside.setTop(inside.top() + indent);
    // The text rectangle is clipped to the contents and moved into window coordinates by the
    // label's position.
    const QRect text = QFontMetrics(label->font())
                           .boundingRect(inside, int(align) | Qt::TextWordWrap, label->text())
                           .intersected(inside)
                           .translated(label->pos());
    const auto in = [](int p) { return ui::pixelsToTwips(p) / 1440.0; };
    return QRectF(in(text.left()), in(text.top()), in(text.width()), in(text.height()));
}

bool Nudge::SetNudge()
{
    const N::Part p = part();
    QLineEdit *left = p == N::Part::Address ? txtAH : txtRH;
    QLineEdit *top = p == N::Part::Address ? txtAV : txtRV;
    const auto l = N::NudgeNumber(left->text());
    const auto t = N::NudgeNumber(top->text());
    // Either box failing to parse reloads every box and both check boxes from the stored row.
    if (!l || !t) {
        // Text that is no number is never stored: the boxes show the row again.
        GetNudge();
        return false;
    }
    try {
        // Only the chosen part's left and top values are stored, for the current list and envelope
        // type.
        return N::StoreNudges(basGlobal::CurrentMailListID, GetNudgeEnvelopeType(), p, *l, *t);
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("SetNudge"), QStringLiteral("Nudge"), QStringLiteral("UNK"),
                            QString::fromLocal8Bit(e.what()), QStringLiteral("XXX"));
        return false;
    }
}

void Nudge::step(QLineEdit *box, N::Part p, bool positive)
{
    const auto value = N::NudgeNumber(box->text());
    // A box whose text is not a number is refilled from the stored row, and the labels are placed
    // again.
    if (!value) {
        GetNudge();
        GetPosition();
        return;
    }
    const auto next = N::Step(*value, p, positive);
    // When Step gives no next value the box, the store and the labels stay as they are.
    if (!next)
        return;
    box->setText(N::NudgeText(*next));
    SetNudge();
    GetPosition();
}

void Nudge::imgButtons_Click(int index)
{
    // Reset zeroes only the chosen part's boxes, then stores them and moves its label home.
    if (index == 1) {
        if (part() == N::Part::Address) {
            txtAH->setText(QStringLiteral("0"));
            txtAV->setText(QStringLiteral("0"));
        } else {
            txtRH->setText(QStringLiteral("0"));
            txtRV->setText(QStringLiteral("0"));
        }
        SetNudge();
        GetPosition();
        return;
    }
    if (index == 0) {
        // Close shows the print screen again before unloading this one.
        auto &sm = ui::ScreenManager::instance();
        sm.show(QStringLiteral("PrintEnvelopes"));
        sm.unload(this);
    }
}

void Nudge::closeEvent(QCloseEvent *event)
{
    // The window manager's close is the screen's Close.
    event->ignore();
    imgButtons_Click(0);
}
