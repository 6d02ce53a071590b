/*
 * Builds the style tab: nine labelled choice lists from one table, the envelope size boxes, and
 * the preview with its position box and five buttons. The preview walks the global
 * PreviewHouseholds recordset. GetDisplayAddress reopens it for the current list; Previous and
 * Next move it without passing either end, and each move recomposes the address of the household
 * under the cursor and rewrites the position text. setDisplayCaption keeps the last caption and
 * sets the Modified mark. For a real household it measures the envelope as printing would and
 * overlays a picture of the lines that cross an edge. The label is then sized to its text, capped
 * at the design box and centred on the hidden marker frame.
 */
#include "printscreen/StyleTab.h"

#include "address/EnvelopePicture.h"
#include "address/basMakeAddress.h"
#include "address/basPrintingEdges.h"
#include "address/frmModifyAddress.h"
#include "platform/db/Error.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/Picture.h"
#include "printout/basPrintOut.h"
#include "printscreen/PreviewLabel.h"
#include "printscreen/PrintContext.h"
#include "printscreen/TabControls.h"
#include "printscreen/basPreview.h"
#include "shell/basNavigation.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using basEnvelopeSettings::Choice;
namespace es = basEnvelopeSettings;
using namespace TabControls;

namespace
{
// The preview's design box and the marker its centre sits on (twips on the tab page).
constexpr int kPreviewWidth = 4935;
constexpr int kPreviewHeight = 2640;
// The preview is centred on this point: with integer halves its design box starts at 2715 - 2467 =
// 248 across and 5535 - 1320 = 4215 down.
constexpr int kMarkerLeft = 2715;
constexpr int kMarkerTop = 5535;

// Per move button, indexed as imgMove: the picture stem for both of its faces and the tip key
// shown while the mouse moves over it.
struct MoveButton {
    const char *picture;
    const char *tip;
};
const MoveButton kMoveButtons[] = {{"btnPrevious", "MovePrevious"},
                                   {"btnNext", "MoveNext"},
                                   {"btnNudge", "cmdNudge"},
                                   {"btnModifyThisAddress", "ModifyThisAddress"},
                                   {"btnChangeFont", "cmdChangeAddressFont"}};

// Per choice list of the tab, in the order they are built (the left column, then the right):
// its place, the label made bold on focus, the tip key on focus (empty: none), and whether
// leaving it saves.
struct ChoiceWiring {
    Choice choice;
    int left, top;
    const char *label;
    const char *caption;
    const char *tip;
    // False leaves no save on leaving the list; a click on the list still saves, as wired in the
    // constructor.
    bool validate;
};
// Each row's choice indexes cbo and cboLabel, so the nine rows fill nine slots and the remaining
// slots stay null.
const ChoiceWiring kChoices[] = {
    {es::AddressStyle, 240, 840, "lblAddressStyle", "Address Style", "cboAddressStyle", true},
    {es::Children, 240, 1480, "lblChildren", "Children", "cboChildren", true},
    {es::Address, 240, 2120, "lblAddress", "Address", "cboAddress", true},
    {es::Guests, 240, 2760, "lblGuests", "Guests", "cboGuest", true},
    {es::SpellOutState, 240, 3400, "lblSpellOutState", "Spell Out State", "SpellOutState", true},
    {es::Justified, 4440, 840, "lblJustified", "Justified", "CenterJustified", true},
    {es::ReturnAddress, 4440, 2120, "lblReturnAddress", "Return Address", "cboReturnAddress", true},
    {es::Nickname, 4440, 2760, "lblNickname", "Nickname", "", false},
    {es::OmitLastName, 4440, 3400, "lblOmitLastName", "Omit Last Name (Informal Only)", "", false},
};
} // namespace

StyleTab::StyleTab(PrintContext &context, QWidget *parent) : PrintTab(0, context, parent)
{
    // Left column, then right column: a label over each list.
    for (const ChoiceWiring &w : kChoices) {
        cboLabel[w.choice] =
            place(label(this, QString::fromLatin1(w.caption), w.label), w.left, w.top, 3600, 240);
        // The list stands 240 twips under its label, the label's own height.
        auto *box = place(new ui::DropDown(this), w.left, w.top + 240, 3600, 330);
        // The object name comes from the settings table for the choice, not from the tip column
        // here.
        box->setObjectName(QString::fromLatin1(es::List(w.choice).control));
        const Choice c = w.choice;
        // A click saves the choice at once; the second argument is true only for the
        // return-address list.
        connect(box, &ui::DropDown::Click, this,
                [this, c] { Q_EMIT choiceSaveRequested(c, c == es::ReturnAddress); });
        cbo[w.choice] = box;
    }

    lblEnvelopeSize =
        place(label(this, QStringLiteral("Envelope Size"), "lblEnvelopeSize"), 4440, 1480, 3600, 240);
    sizeBoxes(4440, 1720, "txtWidth", "txtHeight", txtWidth, txtHeight);

    // The marker is never shown; only its position is used, to centre the preview.
    boxPosition = place(new QFrame(this), kMarkerLeft, kMarkerTop, 165, 150);
    boxPosition->setObjectName(QStringLiteral("boxPosition"));
    boxPosition->setVisible(false);
    // Starts at the full design box centred on the marker; PositionDisplayName resizes it to its
    // text later.
    lblDisplayFont = place(new PreviewLabel(this), kMarkerLeft - kPreviewWidth / 2, kMarkerTop - kPreviewHeight / 2,
                           kPreviewWidth, kPreviewHeight);
    lblDisplayFont->setObjectName(QStringLiteral("lblDisplayFont"));
    lblDisplayFont->setTextFormat(Qt::PlainText);
    lblDisplayFont->setAttribute(Qt::WA_TranslucentBackground);
    ui::setTag(lblDisplayFont, QStringLiteral("None"));

    // Hidden until a composed caption reports the household's address as modified.
    lblIsModified = place(new QLabel(QStringLiteral("Modified"), this), 5400, 4140, 1500, 300);
    lblIsModified->setObjectName(QStringLiteral("lblIsModified"));
    lblIsModified->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), kLabelPoints, true));
    lblIsModified->setVisible(false);

    txtRecord = place(new QLineEdit(this), 6560, 4560, 900, 330);
    txtRecord->setObjectName(QStringLiteral("txtRecord"));
    txtRecord->setAlignment(Qt::AlignCenter);
    txtRecord->setReadOnly(true);
    txtRecord->setFocusPolicy(Qt::NoFocus);
    // The designed point size is kept before fitLine can shrink it, so each position update starts
    // again from the full size.
    m_recordPoints = txtRecord->font().pointSizeF();

    // The next button ends inside the page (designed at 7500, it stood a pixel past its edge).
    const int places[5][2] = {{5400, 4500}, {7485, 4500}, {6480, 5100}, {6480, 5760}, {6480, 6420}};
    // The first two, Previous and Next, are 1110 by 450 twips; the other three are 1200 by 600.
    for (int i = 0; i < 5; ++i) {
        auto *b = new ui::PictureButton(this);
        b->setObjectName(basNavigation::ControlName("imgMove", i));
        // With automatic swapping off, the pressed face is loaded by ingMoveDown on MouseDown and
        // the plain face on MouseUp.
        b->setAutoSwap(false);
        b->LoadPicture(picture(kMoveButtons[i].picture, false));
        b->setScaledContents(true);
        place(b, places[i][0], places[i][1], i < 2 ? 1110 : 1200, i < 2 ? 450 : 600);
        connect(b, &ui::Picture::Click, this, [this, i] { imgMove_Click(i); });
        connect(b, &ui::Picture::MouseDown, this, [this, i](int, int, int, int) { ingMoveDown(true, i); });
        connect(b, &ui::Picture::MouseUp, this, [this, i](int, int, int, int) { ingMoveDown(false, i); });
        connect(b, &ui::Picture::MouseMove, this, [this, i](int, int, int, int) {
            Q_EMIT tipRequested(QString::fromLatin1(kMoveButtons[i].tip));
        });
        imgMove[i] = b;
    }
    // The designed box between the two buttons holds "2 of 41" but not a guest book's
    // "10000 of 10000": the box stands on the line of the "Modified" mark instead, ending
    // where the next button ends, as wide as five-digit positions need.
    const int width = std::max(txtRecord->width(), widthToShow(txtRecord, QStringLiteral("99999 of 99999")));
    const QRect next = imgMove[1]->geometry();
    // next.right() + 1 is one past the button's last pixel, so subtracting the width makes both
    // right edges meet.
    txtRecord->setGeometry(next.right() + 1 - width, lblIsModified->y(), width, txtRecord->height());
}

void StyleTab::watchFocus(ui::FocusGuard &guard)
{
    // Lists marked to validate save on leaving with false for the second argument; the others get
    // an empty validate and no save.
    for (const ChoiceWiring &w : kChoices) {
        const Choice c = w.choice;
        std::function<void()> validate;
        if (w.validate)
            validate = [this, c] { Q_EMIT choiceSaveRequested(c, false); };
        watchStyled(guard, cbo[c], cboLabel[c], QString::fromLatin1(w.tip), validate);
    }
    // A size that is no number is refused: the focus stays in its box, and every way out of
    // the screen stops there.
    const auto sizeCheck = [this](bool &cancel) { Q_EMIT sizeSaveRequested(cancel); };
    watchChecked(guard, txtWidth, lblEnvelopeSize, QStringLiteral("txtWidth"), sizeCheck);
    watchChecked(guard, txtHeight, lblEnvelopeSize, QStringLiteral("txtHeight"), sizeCheck);
}

void StyleTab::setDisplayCaption(const QString &caption, bool modified, std::int32_t household)
{
    m_caption = caption;
    lblDisplayFont->setText(basPreview::ShownCaption(caption));
    lblIsModified->setVisible(modified);
    QImage picture;
    // With no household (the default 0) nothing is measured, and the null picture clears any
    // earlier overlay.
    if (household != 0) {
        // Measured as the print commands print it: as a document's page, else as a direct run.
        const QString type = m_context.GetEnvelopeType();
        const auto fit = basPrintOut::PrintsDocuments()
                             ? basPrintOut::MeasurePage(m_context.CurrentList(), type, household)
                             : basPrinting::MeasureEnvelope(m_context.CurrentList(), type, household);
        // No measurement, or one with no line past an edge, leaves the picture null.
        if (fit && !fit->crossings.empty()) {
            try {
                const double ratio = lblDisplayFont->devicePixelRatioF();
                // 1440 twips per inch over twips per pixel gives logical pixels per inch, and the
                // ratio scales to device pixels; at 15 twips per pixel and ratio 2, that is 96
                // then 192.
                const double ppi = 1440.0 / ui::kTwipsPerPixel * ratio;
                const QSizeF box(ui::twips(kPreviewWidth) * ratio, ui::twips(kPreviewHeight) * ratio);
                picture = EnvelopePicture::Crossings(*fit, EnvelopeBlock::Part::Address, ppi, box);
                // With the ratio set, the picture draws at the box's logical size on high-density
                // screens.
                picture.setDevicePixelRatio(ratio);
            } catch (...) {
                // Any exception while drawing drops the picture and keeps the text alone.
                picture = QImage(); // a font the printer refuses: the caption alone
            }
        }
    }
    // Always set, so a caption without crossings also removes an earlier picture.
    lblDisplayFont->setCrossings(picture);
    PositionDisplayName();
}

void StyleTab::GetDisplayAddress(bool)
{
    try {
        // Each call replaces the global recordset for the current list; an empty one gives an
        // empty caption, no mark and no picture.
        basGlobal::PreviewHouseholds = basPreview::OpenPreviewHouseholds(m_context.CurrentList());
        if (!basGlobal::PreviewHouseholds.eof())
            ComposePreview();
        else
            setDisplayCaption(QString(), false);
        SetRecordPosition();
    } catch (...) {
        basErrors::LogError(QStringLiteral("GetDisplayAddress"), kForm, QStringLiteral("UNK"),
                            QStringLiteral("UNK"), QStringLiteral("XXX"));
    }
}

void StyleTab::ComposePreview()
{
    db::Recordset &rs = basGlobal::PreviewHouseholds;
    // Guards the field read below: a closed recordset or one with no current row gives an empty
    // preview.
    if (!rs.isOpen() || rs.bof() || rs.eof()) {
        setDisplayCaption(QString(), false);
        return;
    }
    bool modified = false;
    const auto household = std::int32_t(rs.field(QStringLiteral("HouseholdID")).toInt());
    // modified starts false; its value after the call decides whether the mark shows.
    const QString text = basMakeAddress::MakeAddress(household, m_context.CurrentList(),
                                                     m_context.GetEnvelopeType(), modified, true, false);
    setDisplayCaption(text, modified, household);
}

void StyleTab::SetRecordPosition()
{
    txtRecord->setText(basPreview::RecordPosition(basGlobal::PreviewHouseholds));
    // fitLine starts from the kept designed size and shrinks the font until the text fits.
    fitLine(txtRecord, m_recordPoints);
}

void StyleTab::PositionDisplayName()
{
    // The label first takes its text's natural size; each side is then capped at the design box,
    // so text 6000 twips wide is shown 4935 wide, centred on the marker.
    lblDisplayFont->adjustSize();
    int w = ui::pixelsToTwips(lblDisplayFont->width());
    int h = ui::pixelsToTwips(lblDisplayFont->height());
    w = std::min(w, kPreviewWidth);
    h = std::min(h, kPreviewHeight);
    // The marker stands where the window's scale puts it; the preview keeps its own size.
    const int markerLeft = ui::pixelsToTwips(boxPosition->x()), markerTop = ui::pixelsToTwips(boxPosition->y());
    place(lblDisplayFont, markerLeft - w / 2, markerTop - h / 2, w, h);
}

void StyleTab::imgMove_Click(int index)
{
    db::Recordset &rs = basGlobal::PreviewHouseholds;
    // An empty or closed list makes Previous and Next do nothing, not even recompose.
    const bool empty = !rs.isOpen() || rs.recordCount() == 0;
    // Previous and Next stop at the ends of the list.
    const auto step = [&](bool forward) {
        if (empty)
            return;
        if (forward) {
            // Next on the last row moves past the end and comes back, so the preview stays on the
            // last household.
            rs.moveNext();
            if (rs.eof())
                rs.moveLast();
        } else {
            rs.movePrevious();
            if (rs.bof())
                rs.moveFirst();
        }
        ComposePreview();
        SetRecordPosition();
    };
    try {
        switch (index) {
        case 0:
            step(false);
            return;
        case 1:
            step(true);
            return;
        case 2:
            Q_EMIT nudgeRequested(m_context.typeOption(), 0);
            return;
        case 3: {
            // No current household is raised as database error 3021 so the catch below logs it
            // like any other.
            if (empty || rs.bof() || rs.eof())
                throw db::Error(3021, QStringLiteral("No current record."));
            const auto household = std::int32_t(rs.field(QStringLiteral("HouseholdID")).toInt());
            // After the edit the preview is recomposed to show the change; the position is
            // unchanged.
            basMakeAddress::ModifyAddress(m_context.CurrentList(), household, m_context.GetEnvelopeType());
            ComposePreview();
            return;
        }
        case 4:
            Q_EMIT fontRequested(basListFonts::Address);
            return;
        default:
            return;
        }
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("imgMove_Click"), kForm, QString::number(e.number()), e.message(),
                            QStringLiteral("1000"));
    }
}

void StyleTab::ingMoveDown(bool pressed, int index)
{
    // Indexes outside the five buttons are ignored.
    if (index < 0 || index >= 5)
        return;
    // The pressed flag picks the "_Over" face; a picture that will not load is logged as a missing
    // file.
    if (!imgMove[index]->LoadPicture(picture(kMoveButtons[index].picture, pressed)))
        basErrors::LogError(QStringLiteral("ingMoveDown"), kForm, QStringLiteral("53"),
                            QStringLiteral("File not found"), QStringLiteral("1000"));
}
