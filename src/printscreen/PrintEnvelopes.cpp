#include "printscreen/PrintEnvelopes.h"

#include "address/basMakeAddress.h"
#include "address/frmModifyAddress.h"
#include "platform/db/Error.h"
#include "platform/ui/ChooserFit.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "platform/ui/TextLines.h"
#include "platform/ui/Twips.h"
#include "printscreen/basPreview.h"
#include "printscreen/basPrintCommands.h"
#include "printscreen/basPrintList.h"
#include "printscreen/basReplies.h"
#include "address/basPrinting.h"
#include "address/basPrintRSVP.h"
#include "printout/basPrintOut.h"
#include "printout/frmPrintOut.h"
#include "platform/ui/MessageService.h"
#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include "shell/NavigationBar.h"
#include "shell/TipsBox.h"
#include "shell/basFormColors.h"
#include "shell/basNavigation.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <stdexcept>

using basEnvelopeSettings::Choice;
namespace es = basEnvelopeSettings;

namespace
{
const QString kForm = QStringLiteral("PrintEnvelopes");
constexpr int kFormWidth = 12030;
constexpr int kFormHeight = 8670;
// The preview's design box and the marker its centre sits on (twips on the tab page).
constexpr int kPreviewWidth = 4935;
constexpr int kPreviewHeight = 2640;
constexpr int kMarkerLeft = 2715;
constexpr int kMarkerTop = 5535;

const char *const kTypes[] = {"Outside", "Inside", "ThankYou", "Standard"};
const char *const kTypeCaptions[] = {"Outside", "Inside", "Thank You", "Standard"};

struct MoveButton {
    const char *picture;
    const char *tip;
};
const MoveButton kMoveButtons[] = {{"btnPrevious", "MovePrevious"},
                                   {"btnNext", "MoveNext"},
                                   {"btnNudge", "cmdNudge"},
                                   {"btnModifyThisAddress", "ModifyThisAddress"},
                                   {"btnChangeFont", "cmdChangeAddressFont"}};

// Per choice list: the label made bold on focus, the tip key on focus (empty: none), and
// whether leaving it saves.
struct ChoiceWiring {
    const char *label;
    const char *caption;
    const char *tip;
    bool validate;
};
const ChoiceWiring kChoiceWiring[es::ChoiceCount] = {
    {"lblAddressStyle", "Address Style", "cboAddressStyle", true},
    {"lblChildren", "Children", "cboChildren", true},
    {"lblAddress", "Address", "cboAddress", true},
    {"lblReturnAddress", "Return Address", "cboReturnAddress", true},
    {"lblNickname", "Nickname", "", false},
    {"lblGuests", "Guests", "cboGuest", true},
    {"lblJustified", "Justified", "CenterJustified", true},
    {"lblSpellOutState", "Spell Out State", "SpellOutState", true},
    {"", "Justified", "CenterJustified", true},
    {"", "Justified", "CenterJustified", true},
    {"lblOmitLastName", "Omit Last Name (Informal Only)", "", false},
};

QString picture(const char *stem, bool pressed)
{
    return basUtilities::AppFile(QString::fromLatin1(stem) + (pressed ? QStringLiteral("_Over.gif")
                                                                      : QStringLiteral(".gif")));
}

QLineEdit *hiddenBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setVisible(false);
    return box;
}

constexpr double kLabelPoints = 9.75;

QLabel *label(QWidget *parent, const QString &text, const char *name = "")
{
    auto *l = new QLabel(text, parent);
    if (*name)
        l->setObjectName(QString::fromLatin1(name));
    l->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), kLabelPoints));
    return l;
}

void setBold(QLabel *l, bool bold)
{
    if (!l)
        return;
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
}

// The face a display control takes for a stored name: the name itself when it is installed
// (or stands for an installed face), else Arial's.
QString displayFamily(const QString &stored)
{
    const QString family = ui::fontFamilyFor(stored);
    if (!stored.trimmed().isEmpty() && QFontDatabase::hasFamily(family))
        return family;
    return ui::fontFamilyFor(QStringLiteral("Arial"));
}

// Every paragraph of a multi-line box takes the box's alignment.
void alignParagraphs(QTextEdit *box)
{
    QTextCursor c(box->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(box->property("centred").toBool() ? Qt::AlignHCenter : Qt::AlignLeft);
    c.mergeBlockFormat(f);
}

void setMultiLineText(QTextEdit *box, const QString &stored)
{
    box->setPlainText(ui::EditorText(stored));
    alignParagraphs(box);
}

// Width a box needs to show a text whole in its own font: its frame and the contents
// margins, plus the 2 pixels a line edit keeps each side of its text.
int widthToShow(const QLineEdit *box, const QString &text)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    const QMargins m = box->textMargins();
    return box->width() - contents.width() + m.left() + m.right() + 4 + box->fontMetrics().horizontalAdvance(text);
}

// Steps a label's face down from its designed size until its text, wrapped where the label
// wraps and bold as while its box has the focus, fits the label; a long household name
// would otherwise run under the box below it.
void fitWrapped(QLabel *l, double designedPoints)
{
    constexpr double kSmallest = 6;
    QFont bold = l->font();
    bold.setBold(true);
    const QRect room = l->contentsRect();
    double size = designedPoints;
    for (; size - 0.75 >= kSmallest; size -= 0.75) {
        bold.setPointSizeF(size);
        const QRect need = QFontMetrics(bold).boundingRect(room, int(l->alignment()) | Qt::TextWordWrap, l->text());
        if (need.height() <= room.height() && need.width() <= room.width())
            break;
    }
    QFont f = l->font();
    f.setPointSizeF(size);
    l->setFont(f);
}

QTextEdit *addressBox(QWidget *parent, const char *name)
{
    auto *box = new QTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAcceptRichText(false);
    box->setTabChangesFocus(true);
    ui::setTag(box, QStringLiteral("None"));
    return box;
}

void setAlignment(QTextEdit *box, bool centred)
{
    box->setProperty("centred", centred);
    alignParagraphs(box);
}
} // namespace

PrintEnvelopes::PrintEnvelopes() : ui::Form(kForm)
{
    build();
}

void PrintEnvelopes::build()
{
    setDesignSize(kFormWidth, kFormHeight);
    ui::setTag(this, QStringLiteral("fLight"));
    imgBackGround0 = place(new ui::Picture(this), 0, 0, kFormWidth, kFormHeight);
    imgBackGround0->setObjectName(QStringLiteral("imgBackGround0"));
    imgBackGround0->setScaledContents(true);
    imgBackGround0->setMouseTracking(true);

    bar = new NavigationBar(this, NavigationBar::rightEdge(kFormWidth));
    bar->attachBackground(imgBackGround0);
    connect(imgBackGround0, &ui::Picture::MouseMove, this,
            [this](int, int, int, int) { showTip(QStringLiteral("FormPrintEnvelopes")); });
    txtTips = bar->txtTips;
    txtTips->setObjectName(QStringLiteral("txtTips"));
    ui::setTag(txtTips, QStringLiteral("fLight"));

    imgLogo = place(new ui::Picture(this), 9255, 6120, 2535, 2280);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setScaledContents(true);

    tabPrint = place(new QTabWidget(this), 315, 690, 8655, 7440);
    tabPrint->setObjectName(QStringLiteral("tabPrint"));
    tabPrint->tabBar()->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 9.75));
    // Five tabs in one row, as designed: no scrolling, narrower padding.
    tabPrint->setUsesScrollButtons(false);
    tabPrint->tabBar()->setExpanding(true);
    tabPrint->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 6px; }"));
    const char *captions[] = {"Set Envelope Style", "Print Envelopes", "Track R.S.V.P.s", "Print R.S.V.P.s",
                              "Return Address"};
    for (int i = 0; i < 5; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("tabPage%1").arg(i));
        page->setMouseTracking(true);
        page->installEventFilter(this);
        tabPrint->addTab(page, QString::fromLatin1(captions[i]));
        lblSelectList[i] = place(label(page, QStringLiteral("Select List")), 240, 150, 1300, 300);
        lblSelectList[i]->setObjectName(i == 0 ? QStringLiteral("lblSelectList")
                                               : QStringLiteral("lblSelectList%1").arg(i));
    }
    tabPrint->tabBar()->setMouseTracking(true);
    tabPrint->tabBar()->installEventFilter(this);

    buildStyleTab(tabPrint->widget(0));

    buildPrintTab(tabPrint->widget(1));

    buildTrackTab(tabPrint->widget(2));
    buildReplyTab(tabPrint->widget(3));
    buildReturnTab(tabPrint->widget(4));

    // The chooser and the type options stand above the pages, so every tab shows them.
    cboMaillists = place(new QComboBox(this), 1815, 1200, 3600, 375);
    cboMaillists->setObjectName(QStringLiteral("cboMaillists"));
    cboMaillists->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 12));
    ui::fitToLongestRow(cboMaillists);
    connect(cboMaillists, qOverload<int>(&QComboBox::activated), this, [this] { cboMaillists_Click(); });

    frameEnvelopeType = place(new QGroupBox(this), 5640, 1080, 3240, 780);
    frameEnvelopeType->setObjectName(QStringLiteral("frameEnvelopeType"));
    ui::setTag(frameEnvelopeType, QStringLiteral("fLight"));
    frameEnvelopeType->setMouseTracking(true);
    frameEnvelopeType->installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        auto *o = new QRadioButton(QString::fromLatin1(kTypeCaptions[i]), frameEnvelopeType);
        o->setObjectName(basNavigation::ControlName("OptEnvelopeType", i));
        ui::setTag(o, QStringLiteral("fLight"));
        o->setGeometry(ui::twipsRect(120 + (i % 2) * 1560, 90 + (i / 2) * 330, 1500, 300));
        connect(o, &QRadioButton::clicked, this, [this, i] { OptEnvelopeType_Click(i); });
        OptEnvelopeType[i] = o;
    }
    OptEnvelopeType[0]->setChecked(true);
    connect(tabPrint, &QTabWidget::currentChanged, this, [this](int) { tabPrint_Click(0); });

    txtMailListID = hiddenBox(this, "txtMailListID");
    txtHouseHoldID = hiddenBox(this, "txtHouseHoldID");
    txtHouseHoldID->setText(QStringLiteral("0"));
    txtFontName = hiddenBox(this, "txtFontName");
    txtFontSize = hiddenBox(this, "txtFontSize");
    txtFontBold = hiddenBox(this, "txtFontBold");
    txtFontItalic = hiddenBox(this, "txtFontItalic");
    txtFontColor = hiddenBox(this, "txtFontColor");
    txtReturnFontName = hiddenBox(this, "txtReturnFontName");
    txtReturnFontSize = hiddenBox(this, "txtReturnFontSize");
    txtReturnFontBold = hiddenBox(this, "txtReturnFontBold");
    txtReturnFontItalic = hiddenBox(this, "txtReturnFontItalic");
    txtReturnColor = hiddenBox(this, "txtReturnColor");
    txtRSVPFontName = hiddenBox(this, "txtRSVPFontName");
    txtRSVPFontSize = hiddenBox(this, "txtRSVPFontSize");
    txtRSVPFontBold = hiddenBox(this, "txtRSVPFontBold");
    txtRSVPFontItalic = hiddenBox(this, "txtRSVPFontItalic");
    txtRsvpColor = hiddenBox(this, "txtRsvpColor");

    for (int i = 0; i < es::ChoiceCount; ++i) {
        const auto c = Choice(i);
        connect(cbo[i], &ui::DropDown::Click, this, [this, c] { ChoiceSave(c, c == es::ReturnAddress); });
    }
    watchFocus();
}

void PrintEnvelopes::buildStyleTab(QWidget *page)
{
    // Left column, then right column: a label over each control.
    const Choice left[] = {es::AddressStyle, es::Children, es::Address, es::Guests, es::SpellOutState};
    const Choice right[] = {es::Justified, es::ReturnAddress, es::Nickname, es::OmitLastName};
    auto makeChoice = [&](Choice c, int x, int y) {
        cboLabel[c] = place(label(page, QString::fromLatin1(kChoiceWiring[c].caption), kChoiceWiring[c].label), x, y,
                            3600, 240);
        auto *box = place(new ui::DropDown(page), x, y + 240, 3600, 330);
        box->setObjectName(QString::fromLatin1(es::List(c).control));
        cbo[c] = box;
    };
    for (int i = 0; i < 5; ++i)
        makeChoice(left[i], 240, 840 + i * 640);
    makeChoice(right[0], 4440, 840);
    for (int i = 0; i < 3; ++i)
        makeChoice(right[i + 1], 4440, 840 + (i + 2) * 640);

    lblEnvelopeSize = place(label(page, QStringLiteral("Envelope Size"), "lblEnvelopeSize"), 4440, 1480, 3600, 240);
    place(label(page, QStringLiteral("W")), 4440, 1780, 240, 300);
    txtWidth = place(new QLineEdit(page), 4700, 1720, 1200, 330);
    txtWidth->setObjectName(QStringLiteral("txtWidth"));
    txtWidth->setToolTip(QStringLiteral("Enter the envelope width "));
    place(label(page, QStringLiteral("X")), 6000, 1780, 240, 300);
    txtHeight = place(new QLineEdit(page), 6300, 1720, 1200, 330);
    txtHeight->setObjectName(QStringLiteral("txtHeight"));
    txtHeight->setToolTip(QStringLiteral("Enter the envelope height"));
    place(label(page, QStringLiteral("H")), 7560, 1780, 240, 300);

    boxPosition = place(new QFrame(page), kMarkerLeft, kMarkerTop, 165, 150);
    boxPosition->setObjectName(QStringLiteral("boxPosition"));
    boxPosition->setVisible(false);
    lblDisplayFont = place(new QLabel(page), kMarkerLeft - kPreviewWidth / 2, kMarkerTop - kPreviewHeight / 2,
                           kPreviewWidth, kPreviewHeight);
    lblDisplayFont->setObjectName(QStringLiteral("lblDisplayFont"));
    lblDisplayFont->setTextFormat(Qt::PlainText);
    lblDisplayFont->setAttribute(Qt::WA_TranslucentBackground);
    ui::setTag(lblDisplayFont, QStringLiteral("None"));

    lblIsModified = place(new QLabel(QStringLiteral("Modified"), page), 5400, 4140, 1500, 300);
    lblIsModified->setObjectName(QStringLiteral("lblIsModified"));
    QFont bold = ui::designFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    lblIsModified->setFont(bold);
    lblIsModified->setVisible(false);

    txtRecord = place(new QLineEdit(page), 6560, 4560, 900, 330);
    txtRecord->setObjectName(QStringLiteral("txtRecord"));
    txtRecord->setAlignment(Qt::AlignCenter);
    txtRecord->setReadOnly(true);
    txtRecord->setFocusPolicy(Qt::NoFocus);

    const int places[5][2] = {{5400, 4500}, {7500, 4500}, {6480, 5100}, {6480, 5760}, {6480, 6420}};
    for (int i = 0; i < 5; ++i) {
        auto *b = new ui::PictureButton(page);
        b->setObjectName(basNavigation::ControlName("imgMove", i));
        b->setAutoSwap(false);
        b->LoadPicture(picture(kMoveButtons[i].picture, false));
        b->setScaledContents(true);
        place(b, places[i][0], places[i][1], i < 2 ? 1110 : 1200, i < 2 ? 450 : 600);
        connect(b, &ui::Picture::Click, this, [this, i] { imgMove_Click(i); });
        connect(b, &ui::Picture::MouseDown, this, [this, i](int, int, int, int) { ingMoveDown(true, i); });
        connect(b, &ui::Picture::MouseUp, this, [this, i](int, int, int, int) { ingMoveDown(false, i); });
        connect(b, &ui::Picture::MouseMove, this,
                [this, i](int, int, int, int) { showTip(QString::fromLatin1(kMoveButtons[i].tip)); });
        imgMove[i] = b;
    }
}

void PrintEnvelopes::buildPrintTab(QWidget *page)
{
    // The list as wide as its columns; the name groups and the commands beside it.
    lblMaxEnvelopes = place(label(page, QStringLiteral("Max Envelopes"), "lblMaxEnvelopes"), 7340, 840, 1240, 480);
    lblMaxEnvelopes->setWordWrap(true);
    lblMaxEnvelopes->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    txtMaxEnvelopes = place(new QLineEdit(page), 7340, 1320, 1200, 330);
    txtMaxEnvelopes->setObjectName(QStringLiteral("txtMaxEnvelopes"));

    auto *names = place(new QGroupBox(page), 120, 840, 900, 3700);
    names->setObjectName(QStringLiteral("frameALL"));
    ui::setTag(names, QStringLiteral("fLight"));
    const char *groups[] = {"", "ALL", "ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "ST", "UVW", "XYZ"};
    for (int i = 1; i <= 10; ++i) {
        auto *o = new QRadioButton(QString::fromLatin1(groups[i]), names);
        o->setObjectName(basNavigation::ControlName("optALL", i));
        ui::setTag(o, QStringLiteral("fLight"));
        o->setGeometry(ui::twipsRect(60, 60 + (i - 1) * 350, 820, 300));
        connect(o, &QRadioButton::clicked, this, [this] { PopulatelstPrint(); });
        optALL[i] = o;
    }
    optALL[1]->setChecked(true);

    auto *printed = place(new QGroupBox(page), 1080, 5990, 4200, 420);
    printed->setObjectName(QStringLiteral("frameprinted"));
    ui::setTag(printed, QStringLiteral("fLight"));
    const char *states[] = {"ALL", "Printed", "Not Printed"};
    const int lefts[] = {60, 960, 2260, 3960};
    for (int i = 0; i < 3; ++i) {
        auto *o = new QRadioButton(QString::fromLatin1(states[i]), printed);
        o->setObjectName(basNavigation::ControlName("optPrinted", i));
        ui::setTag(o, QStringLiteral("fLight"));
        o->setGeometry(ui::twipsRect(lefts[i], 60, lefts[i + 1] - lefts[i], 300));
        connect(o, &QRadioButton::clicked, this, [this] { PopulatelstPrint(); });
        optPrinted[i] = o;
    }
    optPrinted[0]->setChecked(true);

    lstPrint = place(new ui::ColumnList(page), 1080, 840, 6200, 5040);
    lstPrint->setObjectName(QStringLiteral("lstPrint"));
    lstPrint->setMultiSelect(true);
    connect(lstPrint, &ui::ColumnList::MouseMove, this, [this](int, int, int, int) { showTip(QStringLiteral("lstPrint")); });

    // Within the page: the tab's lower edge stands at about 7000.
    lblCounts = place(label(page, QStringLiteral("0"), "lblCounts"), 1080, 6520, 2000, 300);
    lblTotal = place(label(page, QStringLiteral("0"), "lblTotal"), 3420, 6520, 2000, 300);

    // Top to bottom: select, deselect, reset, and the larger print button, each at its
    // picture's size, so no caption is squeezed.
    const CommandButton commands[4] = {{"btnResetEnvelopes", "cmdResetPrintFlag", 7340, 3240, 1200, 600},
                                       {"btnPrintSelectedEnvelopes", "cmdPrintEnvelopes", 7340, 3960, 1200, 900},
                                       {"btnSelectEnvelopes", "cmdSelectEnvelopes", 7340, 1800, 1200, 600},
                                       {"btnDeSelectEnvelopes", "cmdDeselectAll", 7340, 2520, 1200, 600}};
    for (int i = 0; i < 4; ++i)
        imgPrintEnvelopes[i] =
            commandButton(page, "imgPrintEnvelopes", i, commands[i], [this, i] { imgPrintEnvelopes_Click(i); });
}

void PrintEnvelopes::buildTrackTab(QWidget *page)
{
    // Designed from the tab control's top edge; the page starts below its row of tabs.
    constexpr int kStrip = 360;
    lstRSVP = place(new ui::ColumnList(page), 75, 1275 - kStrip, 5835, 6075);
    lstRSVP->setObjectName(QStringLiteral("lstRSVP"));
    connect(lstRSVP, &ui::ColumnList::SelChange, this, [this](int) { lstRSVP_SelChange(); });
    connect(lstRSVP, &ui::ColumnList::DblClick, this, [this] { txtWillAttend->setFocus(); });
    connect(lstRSVP, &ui::ColumnList::KeyPress, this, [this](int key) { lstRSVP_KeyPress(key); });
    connect(lstRSVP, &ui::ColumnList::MouseMove, this, [this](int, int, int, int) { showTip(QStringLiteral("lstRSVP")); });

    // The question ends where the answer box starts, so no line of it is covered.
    lblHowMany = place(label(page, QString(), "lblHowMany"), 6240, 1065 - kStrip, 1995, 1800 - 1065 - 15);
    lblHowMany->setAlignment(Qt::AlignCenter);
    lblHowMany->setWordWrap(true);
    txtWillAttend = place(new QLineEdit(page), 6525, 1800 - kStrip, 1410, 360);
    txtWillAttend->setObjectName(QStringLiteral("txtWillAttend"));
    txtWillAttend->setAlignment(Qt::AlignCenter);
    lblGifts = place(label(page, QStringLiteral("Gift/Notes"), "lblGifts"), 6120, 2160 - kStrip, 2250, 255);
    txtMailListHouseholdNotes = place(new QTextEdit(page), 6120, 2415 - kStrip, 2250, 2025);
    txtMailListHouseholdNotes->setObjectName(QStringLiteral("txtMailListHouseholdNotes"));
    txtMailListHouseholdNotes->setAcceptRichText(false);
    txtMailListHouseholdNotes->setTabChangesFocus(true);
    lblAddGuests = place(label(page, QStringLiteral("* People Invited Includes 1 Guest"), "lblAddGuests"), 5940, 4470 - kStrip,
                         2640, 255);
    lblAddGuests->setAlignment(Qt::AlignCenter);
    fitWrapped(lblAddGuests, kLabelPoints);
    lblAddGuests->setVisible(false);

    const char *captions[] = {"Total Invitations", "People Invited", "RSVPs Returned", "% Returned", "Total Attendees"};
    const char *names[] = {"txtTotalInvitations", "txtTotalPeopleInvited", "txtRSVPsReturned", "txtPercentRSVP",
                           "txtRSVPTotalPeople"};
    QLineEdit **boxes[] = {&txtTotalInvitations, &txtTotalPeopleInvited, &txtRSVPsReturned, &txtPercentRSVP,
                           &txtRSVPTotalPeople};
    QLabel *totalLabels[5];
    int boxWidth = ui::twips(690);
    int captionWidth = 0;
    for (int i = 0; i < 5; ++i) {
        QLabel *l = place(label(page, QString::fromLatin1(captions[i])), 5985, 4815 - kStrip + i * 345, 1680, 360);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *box = place(new QLineEdit(page), 7695, 4815 - kStrip + i * 345, 690, 360);
        box->setObjectName(QString::fromLatin1(names[i]));
        box->setAlignment(Qt::AlignRight);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        *boxes[i] = box;
        totalLabels[i] = l;
        // A count has at most five digits; the percentage is widest at 100.00%.
        boxWidth = std::max(boxWidth, widthToShow(box, i == 3 ? QStringLiteral("100.00%") : QStringLiteral("88888")));
        captionWidth = std::max(captionWidth, l->fontMetrics().horizontalAdvance(l->text()));
    }
    // The designed 690 twips fit a narrower face than today's: the boxes take the width their
    // widest value needs, out to the reset button's right edge and then leftwards; the captions
    // end where the boxes start, reaching left as far as the reply list if they need to.
    const int boxRight = std::min(ui::twips(5985 + 2520), std::max(ui::twips(7695 + 690), ui::twips(7695) + boxWidth));
    const int boxLeft = boxRight - boxWidth;
    const int captionRight = boxLeft - ui::twips(30);
    const int captionLeft =
        std::max(ui::twips(75 + 5835 + 15), std::min(ui::twips(5985), captionRight - captionWidth));
    for (int i = 0; i < 5; ++i) {
        QLineEdit *box = *boxes[i];
        box->setGeometry(boxLeft, box->y(), boxWidth, box->height());
        totalLabels[i]->setGeometry(captionLeft, box->y(), captionRight - captionLeft, box->height());
    }

    imgResetRSVPCount = place(new ui::PictureButton(page), 5985, 6660 - kStrip, 2520, 675);
    imgResetRSVPCount->setObjectName(QStringLiteral("imgResetRSVPCount"));
    imgResetRSVPCount->setPictures(picture("btnResetRSVPCount", false), picture("btnResetRSVPCount", true));
    imgResetRSVPCount->setScaledContents(true);
    connect(imgResetRSVPCount, &ui::Picture::Click, this, [this] { imgResetRSVPCount_Click(); });
    connect(imgResetRSVPCount, &ui::Picture::MouseMove, this,
            [this](int, int, int, int) { showTip(QStringLiteral("ResetRSVP")); });

    chkNotesChanged = new QCheckBox(QStringLiteral("Notes Changed"), page);
    chkNotesChanged->setObjectName(QStringLiteral("chkNotesChanged"));
    chkNotesChanged->setVisible(false);
}

void PrintEnvelopes::buildReplyTab(QWidget *page)
{
    place(label(page, QStringLiteral("Justified")), 240, 840, 3600, 240);
    cbo[es::JustifiedRSVP] = place(new ui::DropDown(page), 240, 1080, 3600, 330);
    cbo[es::JustifiedRSVP]->setObjectName(QStringLiteral("cboJustifiedRSVP"));

    lblRSVPWidth = place(label(page, QStringLiteral("Envelope Size"), "lblRSVPWidth"), 240, 1480, 3600, 240);
    place(label(page, QStringLiteral("W")), 240, 1780, 240, 300);
    txtRSVPWidth = place(new QLineEdit(page), 500, 1720, 1200, 330);
    txtRSVPWidth->setObjectName(QStringLiteral("txtRSVPWidth"));
    txtRSVPWidth->setToolTip(QStringLiteral("Enter the envelope width "));
    place(label(page, QStringLiteral("X")), 1800, 1780, 240, 300);
    txtRSVPHeight = place(new QLineEdit(page), 2100, 1720, 1200, 330);
    txtRSVPHeight->setObjectName(QStringLiteral("txtRSVPHeight"));
    txtRSVPHeight->setToolTip(QStringLiteral("Enter the envelope height"));
    place(label(page, QStringLiteral("H")), 3360, 1780, 240, 300);

    lblMaxEnvelopes1 = place(label(page, QStringLiteral("Max Envelopes"), "lblMaxEnvelopes1"), 240, 2120, 1800, 240);
    txtMaxEnvelopes1 = place(new QLineEdit(page), 240, 2360, 1200, 330);
    txtMaxEnvelopes1->setObjectName(QStringLiteral("txtMaxEnvelopes1"));
    place(label(page, QStringLiteral("Printed")), 2100, 2120, 1200, 240);
    txtRSVPsPrinted = place(new QLineEdit(page), 2100, 2360, 1200, 330);
    txtRSVPsPrinted->setObjectName(QStringLiteral("txtRSVPsPrinted"));
    txtRSVPsPrinted->setReadOnly(true);
    txtRSVPsPrinted->setFocusPolicy(Qt::NoFocus);

    txtRSVPAddress = place(addressBox(page, "txtRSVPAddress"), 4440, 840, 3960, 2400);

    // Top to bottom: font, nudge, reset the counter, and the larger print button.
    const CommandButton commands[4] = {{"btnChangeFont", "cmdchangeRSVPFont", 4440, 3480, 1200, 600},
                                       {"btnNudge", "cmdNudge", 4440, 4200, 1200, 600},
                                       {"btnResetCounter", "cmdResetCounter", 4440, 4920, 1200, 600},
                                       {"btnPrintRSVPs", "cmdPrintRSVPs", 4440, 5640, 2520, 675}};
    for (int i = 0; i < 4; ++i)
        imgPrintRSVPs[i] = commandButton(page, "imgPrintRSVPs", i, commands[i], [this, i] { imgPrintRSVPs_Click(i); });
}

void PrintEnvelopes::buildReturnTab(QWidget *page)
{
    place(label(page, QStringLiteral("Justified")), 240, 840, 3600, 240);
    cbo[es::JustifiedReturn] = place(new ui::DropDown(page), 240, 1080, 3600, 330);
    cbo[es::JustifiedReturn]->setObjectName(QStringLiteral("cboJustifiedReturn"));
    place(label(page, QStringLiteral("Max Envelopes")), 240, 1480, 1800, 240);
    txtMaxEnvelopes2 = place(new QLineEdit(page), 240, 1720, 1200, 330);
    txtMaxEnvelopes2->setObjectName(QStringLiteral("txtMaxEnvelopes2"));
    // Below the type options, which stand over this tab's top right.
    place(label(page, QStringLiteral("Return Address")), 4440, 1000, 3600, 240);
    txtSetReturnAddress = place(addressBox(page, "txtSetReturnAddress"), 4440, 1240, 3960, 2400);

    place(label(page, QStringLiteral("Printed")), 2100, 1480, 1200, 240);
    txtReturnsPrinted = place(new QLineEdit(page), 2100, 1720, 1200, 330);
    txtReturnsPrinted->setObjectName(QStringLiteral("txtReturnsPrinted"));
    txtReturnsPrinted->setAlignment(Qt::AlignRight);
    txtReturnsPrinted->setReadOnly(true);
    txtReturnsPrinted->setFocusPolicy(Qt::NoFocus);

    // Top to bottom on the left: font, nudge, reset the counter, print; the save button under
    // the return address. No tips but the font's.
    const CommandButton commands[5] = {{"btnChangeFont", "cmdShowReturnFont", 240, 2400, 1200, 600},
                                       {"btnSave", "", 4440, 3720, 1110, 450},
                                       {"btnPrintEnvelopes", "", 240, 4560, 2535, 705},
                                       {"btnResetCounter", "", 240, 3840, 1200, 600},
                                       {"btnNudge", "", 240, 3120, 1200, 600}};
    for (int i = 0; i < 5; ++i)
        imgReturnAddress[i] =
            commandButton(page, "imgReturnAddress", i, commands[i], [this, i] { imgReturnAddress_Click(i); });
}

ui::PictureButton *PrintEnvelopes::commandButton(QWidget *page, const char *array, int index, const CommandButton &c,
                                                 const std::function<void()> &click)
{
    auto *b = place(new ui::PictureButton(page), c.left, c.top, c.width, c.height);
    b->setObjectName(basNavigation::ControlName(array, index));
    b->setPictures(picture(c.stem, false), picture(c.stem, true));
    b->setScaledContents(true);
    connect(b, &ui::Picture::Click, this, click);
    if (*c.tip) {
        const QString tip = QString::fromLatin1(c.tip);
        connect(b, &ui::Picture::MouseMove, this, [this, tip](int, int, int, int) { showTip(tip); });
    }
    return b;
}

void PrintEnvelopes::watchFocus()
{
    ui::FocusGuard &guard = focusGuard();
    {
        ui::FocusGuard::Handlers h;
        h.validate = [this](bool &) { txtWillAttend_Validate(); };
        h.gotFocus = [this] { focusStyle(txtWillAttend, lblHowMany, QStringLiteral("txtWillAttend"), true); };
        h.lostFocus = [this] { focusStyle(txtWillAttend, lblHowMany, QString(), false); };
        guard.watch(txtWillAttend, h);
    }
    {
        ui::FocusGuard::Handlers h;
        h.validate = [this](bool &) { SaveNotes(); };
        h.gotFocus = [this] {
            focusStyle(txtMailListHouseholdNotes, lblGifts, QStringLiteral("Gift"), true);
            chkNotesChanged->setChecked(true);
        };
        h.lostFocus = [this] {
            focusStyle(txtMailListHouseholdNotes, lblGifts, QString(), false);
            SaveNotes();
        };
        guard.watch(txtMailListHouseholdNotes, h);
    }
    guard.watch(cboMaillists, {{},
                               [this] {
                                   showTip(QStringLiteral("cboMailList"));
                                   for (int i = 0; i < 4; ++i)
                                       setBold(lblSelectList[i], true);
                                   ui::setForeColor(cboMaillists, ui::colorFromText(basGlobal::EnterForeColor).value_or(Qt::black));
                                   ui::setBackColor(cboMaillists, ui::colorFromText(basGlobal::EnterBackColor).value_or(Qt::white));
                               },
                               [this] {
                                   for (int i = 0; i < 4; ++i) {
                                       setBold(lblSelectList[i], false);
                                       lblSelectList[i]->setVisible(true);
                                   }
                                   ui::setForeColor(cboMaillists, ui::colorFromText(basGlobal::ExitForeColor).value_or(Qt::black));
                                   ui::setBackColor(cboMaillists, ui::colorFromText(basGlobal::ExitBackColor).value_or(Qt::white));
                               }});

    for (int i = 0; i < es::ChoiceCount; ++i) {
        const auto c = Choice(i);
        const ChoiceWiring &w = kChoiceWiring[i];
        const QString tip = QString::fromLatin1(w.tip);
        QLabel *l = *w.label ? cboLabel[i] : nullptr;
        // The two justification lists of the reply and return tabs only show their tip.
        const bool styled = *w.label != 0;
        ui::FocusGuard::Handlers h;
        if (w.validate)
            h.validate = [this, c](bool &) { ChoiceSave(c, false); };
        h.gotFocus = [this, i, l, tip, styled] {
            if (styled)
                focusStyle(cbo[i], l, tip, true);
            else
                showTip(tip);
        };
        if (styled)
            h.lostFocus = [this, i, l] { focusStyle(cbo[i], l, QString(), false); };
        guard.watch(cbo[i], h);
    }

    struct Box {
        QLineEdit *box;
        QLabel *label;
        const char *tip;
    };
    const Box sizes[] = {{txtWidth, lblEnvelopeSize, "txtWidth"},
                         {txtHeight, lblEnvelopeSize, "txtHeight"},
                         {txtRSVPWidth, lblRSVPWidth, "txtRSVPWidth"},
                         {txtRSVPHeight, lblRSVPWidth, "txtRSVPHeight"}};
    for (const Box &b : sizes) {
        QLineEdit *box = b.box;
        QLabel *l = b.label;
        const QString tip = QString::fromLatin1(b.tip);
        guard.watch(box, {[this](bool &) { SaveMailListInfo(); }, [this, box, l, tip] { focusStyle(box, l, tip, true); },
                          [this, box, l] { focusStyle(box, l, QString(), false); }});
    }
    const Box counts[] = {{txtMaxEnvelopes, lblMaxEnvelopes, "MaxEnvelopes"},
                          {txtMaxEnvelopes1, lblMaxEnvelopes1, "MaxEnvelopes"}};
    for (const Box &b : counts) {
        QLineEdit *box = b.box;
        QLabel *l = b.label;
        guard.watch(box, {{}, [this, box, l] { focusStyle(box, l, QStringLiteral("MaxEnvelopes"), true); },
                          [this, box, l] {
                              focusStyle(box, l, QString(), false);
                              MaxEnvelopes_LostFocus(box);
                          }});
    }
    guard.watch(txtMaxEnvelopes2, {{}, [this] { showTip(QStringLiteral("MaxEnvelopes")); },
                                   [this] { MaxEnvelopes_LostFocus(txtMaxEnvelopes2); }});
    guard.watch(txtRSVPAddress, {[this](bool &) {
                                     basUtilities::SetSystemDefault(ui::StoredText(txtRSVPAddress->toPlainText()),
                                                                    QStringLiteral("RSVPAddress"));
                                 },
                                 [this] { showTip(QStringLiteral("txtRSVPAddress")); },
                                 {}});
    guard.watch(txtSetReturnAddress,
                {[this](bool &) {
                     basUtilities::SetSystemDefault(ui::StoredText(txtSetReturnAddress->toPlainText()),
                                                    QStringLiteral("ReturnAddress"));
                 },
                 [this] { showTip(QStringLiteral("txtSetReturnAddress")); },
                 {}});
}

void PrintEnvelopes::focusStyle(QWidget *control, QLabel *l, const QString &tipKey, bool entering)
{
    if (entering && !tipKey.isEmpty())
        showTip(tipKey);
    setBold(l, entering);
    const QColor fore = ui::colorFromText(entering ? basGlobal::EnterForeColor : basGlobal::ExitForeColor)
                            .value_or(QColor(Qt::black));
    const QColor back = ui::colorFromText(entering ? basGlobal::EnterBackColor : basGlobal::ExitBackColor)
                            .value_or(QColor(Qt::white));
    if (auto *d = qobject_cast<ui::DropDown *>(control)) {
        d->setForeColor(fore);
        d->setBackColor(back);
    } else {
        ui::setForeColor(control, fore);
        ui::setBackColor(control, back);
    }
}

void PrintEnvelopes::showTip(const QString &key)
{
    txtTips->setText(basErrors::GetTip(key));
}

bool PrintEnvelopes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == tabPrint->tabBar() || watched->objectName().startsWith(QLatin1String("tabPage")))
            showTip(QStringLiteral("FormPrintEnvelopes"));
        else if (watched == frameEnvelopeType)
            showTip(QStringLiteral("EnvelopeType"));
    }
    return ui::Form::eventFilter(watched, event);
}

void PrintEnvelopes::closeEvent(QCloseEvent *event)
{
    event->ignore();
    basNavigation::CaptionButton(this, 3);
}

std::int32_t PrintEnvelopes::CurrentList() const
{
    return std::int32_t(txtMailListID->text().toLong());
}

void PrintEnvelopes::Form_Load()
{
    basFormColors::SetFormColors(this);
    RefreshcboMailList();
    RefreshStyleCBOs();
    {
        const QSignalBlocker block(tabPrint);
        tabPrint->setCurrentIndex(0);
    }
    tabPrint_Click(0);
    // The chooser's first row, chosen as a user would: the whole screen loads for it.
    if (cboMaillists->count() > 0) {
        cboMaillists->setCurrentIndex(0);
        cboMaillists_Click();
    } else {
        txtMailListID->setText(QStringLiteral("0"));
        SetFields(true);
    }
    setWindowTitle(basGlobal::AppTitle + QStringLiteral(" - Print Envelopes"));
    basGlobal::ListsChangedFlag = QStringLiteral("OK");
    PositionDisplayName();
    centreOnScreen();
}

void PrintEnvelopes::RefreshcboMailList()
{
    cboMaillists->clear();
    try {
        basUtilities::OpenDataDb();
        db::Recordset rs = basGlobal::DataDb->openSnapshot(QStringLiteral(
            "SELECT MailListID, MailListName FROM tblMailList ORDER BY MailListName COLLATE NOCASE, MailListID"));
        if (basUtilities::HasRecords(rs, true)) {
            for (; !rs.eof(); rs.moveNext())
                cboMaillists->addItem(rs.field(QStringLiteral("MailListName")).toString(),
                                      QVariant::fromValue(qint64(rs.field(QStringLiteral("MailListID")).toInt())));
        }
    } catch (...) {
        basErrors::LogError(QStringLiteral("RefreshcboMailList"), kForm, QStringLiteral("UNK"), QStringLiteral("UNK"),
                            QStringLiteral("XXX"));
    }
}

void PrintEnvelopes::cboMaillists_Click()
{
    const int row = cboMaillists->currentIndex();
    const qint64 id = row >= 0 ? cboMaillists->itemData(row).toLongLong() : 0;
    txtMailListID->setText(QString::number(id));
    basGlobal::CurrentMailListID = std::int32_t(id);
    SetFields(true);
}

void PrintEnvelopes::OptEnvelopeType_Click(int)
{
    SetFields(false);
}

QString PrintEnvelopes::GetEnvelopeType()
{
    int index = 0;
    for (int i = 0; i < 4; ++i)
        if (OptEnvelopeType[i]->isChecked())
            index = i;
    basGlobal::CurrentEnvelopeType = QString::fromLatin1(kTypes[index]);
    return basGlobal::CurrentEnvelopeType;
}

QString PrintEnvelopes::lineError(const std::exception &e) const
{
    if (auto *d = dynamic_cast<const db::Error *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

void PrintEnvelopes::SetFields(bool newList)
{
    int line = 1000;
    try {
        GetEnvelopeType();
        line = 1100;
        if (tabPrint->currentIndex() == 1) {
            PopulatelstPrint();
            line = 1200;
            CountPrinted(GetEnvelopeType(), CurrentList());
        }
        line = 1700;
        GetFieldValues();
        line = 1800;
        if (newList) {
            GetDisplayAddress(true);
        } else if (basGlobal::PreviewHouseholds.isOpen() && !basGlobal::PreviewHouseholds.bof() &&
                   !basGlobal::PreviewHouseholds.eof()) {
            ComposePreview();
        }
        line = 2200;
        GetReturnAddressFont(CurrentList());
        line = 2300;
        GetRSVPFont(CurrentList());
        line = 2400;
        basUtilities::OpenDataDb();
        db::Recordset rs = basGlobal::DataDb->openSnapshot(
            QStringLiteral("SELECT ReturnAddress, RSVPAddress, MaxEnvelopes FROM SystemDefaults WHERE DefaultID = 1"));
        if (basUtilities::HasRecords(rs)) {
            line = 2500;
            setMultiLineText(txtSetReturnAddress, rs.field(QStringLiteral("ReturnAddress")).toString());
            line = 2900;
            setMaxEnvelopes(rs.field(QStringLiteral("MaxEnvelopes")).toString());
            line = 3200;
            setMultiLineText(txtRSVPAddress, rs.field(QStringLiteral("RSVPAddress")).toString());
        }
        line = 3500;
        txtRSVPsPrinted->setText(basUtilities::LookupValue(QStringLiteral("RSVPcount"), QStringLiteral("tblMailList"),
                                                           QStringLiteral("MailListID = ?"), {CurrentList()})
                                     .toString());
        line = 3700;
        // Until a row of the reply list is chosen no household's notes are shown.
        txtHouseHoldID->setText(QStringLiteral("0"));
        txtMailListHouseholdNotes->clear();
        chkNotesChanged->setChecked(false);
        if (tabPrint->currentIndex() == 2) {
            line = 3750;
            GetRSVPCounts();
            PopulatelstRSVP();
        }
        line = 3800;
        if (newList && basGlobal::PreviewHouseholds.isOpen() && !basGlobal::PreviewHouseholds.bof() &&
            !basGlobal::PreviewHouseholds.eof())
            ComposePreview();
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("SetFields"), kForm, QString::number(e.number()), e.message(),
                            QString::number(line));
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("SetFields"), kForm, QStringLiteral("0"), lineError(e), QString::number(line));
    }
}

void PrintEnvelopes::tabPrint_Click(int)
{
    const int tab = tabPrint->currentIndex();
    frameEnvelopeType->setVisible(tab != 2 && tab != 3);
    if (tab == 2) {
        GetRSVPCounts();
        PopulatelstRSVP();
        return;
    }
    if (tab != 1)
        return;
    try {
        PopulatelstPrint();
        CountPrinted(GetEnvelopeType(), CurrentList());
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("tabPrint_Click"), kForm, QString::number(e.number()), e.message(),
                            QStringLiteral("1000"));
    }
}

// Reply tracking --------------------------------------------------------------------------

void PrintEnvelopes::PopulatelstRSVP()
{
    lstRSVP->setVisible(false);
    lstRSVP->Clear();
    lstRSVP->setColumns(5);
    const int widths[5] = {0, 180, 80, 60, 40};
    const char *headers[5] = {"HouseHoldID", "Name", "Attendees", "RSVP", "Invited"};
    for (int c = 0; c < 5; ++c) {
        lstRSVP->setColumnWidth(c, widths[c]);
        lstRSVP->setColumnHeaderText(c, QString::fromLatin1(headers[c]));
    }
    lstRSVP->setColumnAlignment(2, Qt::AlignHCenter);
    lstRSVP->setColumnAlignment(3, Qt::AlignRight);
    lstRSVP->setColumnAlignment(4, Qt::AlignHCenter);
    lstRSVP->setColumnHeaders(true);
    try {
        for (const auto &r : basReplies::ReplyRows(CurrentList()))
            lstRSVP->AddRow({QString::number(r.householdId), r.name, r.attendees, r.rsvp, r.invited});
    } catch (const std::exception &) {
        // The rows read so far stay; the fill ends quietly.
        lstRSVP->setVisible(true);
        return;
    }
    lstRSVP->setVisible(true);
    if (isVisible())
        cboMaillists->setFocus();
}

void PrintEnvelopes::GetRSVPCounts()
{
    const basReplies::Totals t = basReplies::GetRSVPCounts(CurrentList());
    auto put = [](QLineEdit *box, const std::optional<QString> &v) {
        if (v)
            box->setText(*v);
    };
    put(txtTotalInvitations, t.invitations);
    put(txtTotalPeopleInvited, t.peopleInvited);
    put(txtRSVPsReturned, t.returned);
    put(txtPercentRSVP, t.percent);
    put(txtRSVPTotalPeople, t.attendees);
    lblAddGuests->setVisible(t.guests);
}

void PrintEnvelopes::txtWillAttend_Validate()
{
    const int row = lstRSVP->ListIndex();
    if (row < 0)
        return;
    const QString text = txtWillAttend->text();
    const auto count = basReplies::AttendanceFrom(text);
    if (!count)
        return;
    try {
        if (!basReplies::RecordAnswer(CurrentList(), lstRSVP->ColumnText(row, 0).toInt(), text))
            return;
    } catch (const std::exception &) {
        basErrors::LogError(QStringLiteral("txtWillAttend_Validate"), kForm, QStringLiteral("UNK"),
                            QStringLiteral("UNK"), QStringLiteral("XXX"));
        return;
    }
    lstRSVP->setColumnText(row, 2, QString::number(*count) + QStringLiteral("  "));
    lstRSVP->setColumnText(row, 3, QStringLiteral("X"));
    txtWillAttend->clear();
    GetRSVPCounts();
}

void PrintEnvelopes::SaveNotes()
{
    const int household = txtHouseHoldID->text().toInt();
    if (household == 0) {
        chkNotesChanged->setChecked(false);
        return;
    }
    try {
        basReplies::SaveNotes(CurrentList(), household, ui::StoredText(txtMailListHouseholdNotes->toPlainText()));
        chkNotesChanged->setChecked(false);
    } catch (const std::exception &) {
        basErrors::LogError(QStringLiteral("SaveNotes"), kForm, QStringLiteral("UNK"), QStringLiteral("UNK"),
                            QStringLiteral("XXX"));
    }
}

void PrintEnvelopes::lstRSVP_SelChange()
{
    if (chkNotesChanged->isChecked())
        SaveNotes();
    const int row = lstRSVP->ListIndex();
    if (row < 0)
        return;
    const std::int32_t household = lstRSVP->ColumnText(row, 0).toInt();
    txtHouseHoldID->setText(QString::number(household));
    lblHowMany->setText(QStringLiteral("How many people from the ") + lstRSVP->ColumnText(row, 1) +
                        QStringLiteral(" family will attend?"));
    fitWrapped(lblHowMany, kLabelPoints);
    try {
        setMultiLineText(txtMailListHouseholdNotes, basReplies::Notes(CurrentList(), household));
    } catch (const std::exception &) {
        txtMailListHouseholdNotes->clear();
    }
}

void PrintEnvelopes::lstRSVP_KeyPress(int keyAscii)
{
    if (keyAscii >= '0' && keyAscii <= '9')
        txtWillAttend->setText(QString(QChar(keyAscii)));
    txtWillAttend_Validate();
}

void PrintEnvelopes::imgResetRSVPCount_Click()
{
    try {
        basReplies::ResetReplies(CurrentList());
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("imgResetRSVPCount_Click"), kForm, QString::number(e.number()), e.message(),
                            QStringLiteral("1000"));
        return;
    }
    // The notes on screen were reset with the stored ones.
    txtMailListHouseholdNotes->clear();
    chkNotesChanged->setChecked(false);
    PopulatelstRSVP();
    GetRSVPCounts();
}

// Print list ----------------------------------------------------------------------------

void PrintEnvelopes::PopulatelstPrint()
{
    basPrintList::Filter filter;
    for (int i = 1; i <= 10; ++i)
        if (optALL[i]->isChecked())
            filter.nameGroup = i;
    for (int i = 0; i < 3; ++i)
        if (optPrinted[i]->isChecked())
            filter.printed = i;
    lstPrint->setVisible(false);
    lstPrint->Clear();
    lstPrint->setColumns(6);
    const int widths[6] = {0, 44, 40, 58, 178, 75};
    const char *headers[6] = {"HouseHoldID", "Outer", "Inner", "Thanks", "Name", "City"};
    for (int c = 0; c < 6; ++c) {
        lstPrint->setColumnWidth(c, widths[c]);
        lstPrint->setColumnHeaderText(c, QString::fromLatin1(headers[c]));
    }
    lstPrint->setColumnHeaders(true);
    // A failed query leaves the list hidden and empty.
    const auto rows = basPrintList::PrintListRows(CurrentList(), GetEnvelopeType(), filter);
    for (const auto &r : rows)
        lstPrint->AddRow({QString::number(r.householdId), r.outer, r.inner, r.thanks, r.name, r.city});
    lstPrint->setVisible(true);
    if (isVisible())
        cboMaillists->setFocus();
}

void PrintEnvelopes::CountPrinted(const QString &envelopeType, std::int32_t mailListID)
{
    const auto counts = basPrintList::CountPrinted(envelopeType, mailListID);
    lblCounts->setText(QStringLiteral("Printed: ") + QString::number(counts.printed));
    lblTotal->setText(QStringLiteral("TOTAL: ") + QString::number(counts.total));
}

void PrintEnvelopes::SetTblPrint()
{
    try {
        std::vector<std::int32_t> households;
        for (int r = 0; r < lstPrint->ListCount(); ++r)
            if (lstPrint->Selected(r))
                households.push_back(lstPrint->ColumnText(r, 0).toInt());
        basPrintList::SetTblPrint(CurrentList(), GetEnvelopeType(), households);
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("SetTblPrint"), kForm, QString::number(e.number()), e.message(),
                            QStringLiteral("1000"));
    }
}

void PrintEnvelopes::UnselectlstPrint()
{
    lstPrint->deselectAll();
}

void PrintEnvelopes::setCommandsEnabled(bool on)
{
    for (auto *b : imgPrintEnvelopes)
        b->setEnabled(on);
    for (auto *b : imgPrintRSVPs)
        b->setEnabled(on);
    for (auto *b : imgReturnAddress)
        b->setEnabled(on);
}

bool PrintEnvelopes::printerIsSetUp()
{
    if (basSystemDefaults::GetSystemDefault(QStringLiteral("PrintWizardWasRun")).toBool())
        return true;
    if (ui::MsgBox(QStringLiteral("You have not set up your printer.\r\nWould you like to set it up now?"),
                   ui::Buttons::YesNo, ui::Icon::Exclamation) == ui::Answer::Yes)
        ui::ScreenManager::instance().show(QStringLiteral("PrinterSetup"));
    return false;
}

bool PrintEnvelopes::printSelected()
{
    if (!printerIsSetUp())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    SetTblPrint();
    // The runs read the list from here, so it is set to this screen's list every time.
    basGlobal::CurrentMailListID = CurrentList();
    auto &sm = ui::ScreenManager::instance();
    if (basPrintOut::HasWord(false)) {
        const basPrintOut::Outcome o = runPrintOut(GetEnvelopeType(), false, std::nullopt);
        if (o.status == basPrintOut::Outcome::Status::Failed && !o.told)
            tellUnprinted(QStringLiteral("envelopes"), 0, 0);
    } else {
        sm.show(QStringLiteral("NowPrinting"));
        const basPrinting::RunResult r = basPrinting::GetPrintEnvelopes(false);
        sm.hide(QStringLiteral("NowPrinting"));
        // Printed with a failure left: only their marks could not be stored.
        if (r.failed && r.printed > 0)
            ui::MsgBox(QStringLiteral("The envelopes were printed but could not be marked as printed.\r\n"
                                      "The error log holds the reason."),
                       ui::Buttons::OK, ui::Icon::Exclamation);
        else if (r.failed || r.printed < r.queued)
            tellUnprinted(QStringLiteral("envelopes"), r.printed, r.queued);
    }
    return true;
}

void PrintEnvelopes::runCommand(const QString &routine, const std::function<void(int &line)> &body)
{
    // A second click while a run is under way waits for nothing: it is ignored.
    if (m_running)
        return;
    m_running = true;
    setCommandsEnabled(false);
    int line = 1000;
    try {
        body(line);
    } catch (const std::exception &e) {
        commandFailed(routine, e, line);
    } catch (...) {
        commandFailed(routine, std::runtime_error("Unknown error"), line);
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    setCommandsEnabled(true);
    m_running = false;
}

void PrintEnvelopes::commandFailed(const QString &routine, const std::exception &e, int line)
{
    if (auto *d = dynamic_cast<const db::Error *>(&e))
        basErrors::LogError(routine, kForm, QString::number(d->number()), d->message(), QString::number(line));
    else
        basErrors::LogError(routine, kForm, QStringLiteral("0"), lineError(e), QString::number(line));
    ui::MsgBox(QStringLiteral("The command could not be completed. The error log holds the reason."),
               ui::Buttons::OK, ui::Icon::Exclamation);
}

void PrintEnvelopes::tellUnprinted(const QString &what, int printed, int asked)
{
    const QString text = printed > 0 ? QStringLiteral("Only %1 of the %2 %3 were printed.").arg(printed).arg(asked).arg(what)
                                     : QStringLiteral("The %1 could not be printed.").arg(what);
    ui::MsgBox(text + QStringLiteral("\r\nThe error log holds the reason."), ui::Buttons::OK, ui::Icon::Exclamation);
}

void PrintEnvelopes::imgPrintEnvelopes_Click(int index)
{
    runCommand(QStringLiteral("imgPrintEnvelopes_Click"), [this, index](int &line) {
        switch (index) {
        case 0:
            line = 1100;
            basPrintList::ResetPrinted(CurrentList(), GetEnvelopeType());
            line = 1200;
            PopulatelstPrint();
            CountPrinted(GetEnvelopeType(), CurrentList());
            break;
        case 1:
            line = 1300;
            if (printSelected()) {
                line = 1400;
                PopulatelstPrint();
                // The counters follow what the run marked.
                CountPrinted(GetEnvelopeType(), CurrentList());
            }
            break;
        case 2: {
            line = 1500;
            const int column = basPrintList::MarkColumn(GetEnvelopeType());
            std::vector<QString> marks;
            std::vector<bool> selected;
            for (int r = 0; r < lstPrint->ListCount(); ++r) {
                marks.push_back(column < 0 ? QString() : lstPrint->ColumnText(r, column));
                selected.push_back(lstPrint->Selected(r));
            }
            const int last = basPrintList::SelectUnprinted(marks, selected, txtMaxEnvelopes->text());
            std::vector<int> chosen;
            for (int r = 0; r < lstPrint->ListCount(); ++r)
                if (selected[r])
                    chosen.push_back(r);
            lstPrint->selectRows(chosen);
            if (last >= 0) {
                lstPrint->setSelected(last, false);
                lstPrint->setSelected(last, true);
            }
            break;
        }
        case 3:
            UnselectlstPrint();
            break;
        default:
            break;
        }
    });
}

int PrintEnvelopes::typeOption()
{
    const QString type = GetEnvelopeType();
    for (int i = 0; i < 4; ++i)
        if (type == QLatin1String(kTypes[i]))
            return i;
    return 0;
}

void PrintEnvelopes::imgPrintRSVPs_Click(int index)
{
    runCommand(QStringLiteral("imgPrintRSVPs_Click"), [this, index](int &line) {
        switch (index) {
        case 0:
            ShowRSVPFont();
            break;
        case 1:
            ShowNudge(4, 0);
            break;
        case 2:
            line = 1100;
            basPrintCommands::ResetRepliesPrinted(CurrentList());
            txtRSVPsPrinted->setText(QStringLiteral("0"));
            break;
        case 3:
            line = 1200;
            printReplyCards();
            break;
        default:
            break;
        }
    });
}

void PrintEnvelopes::imgReturnAddress_Click(int index)
{
    runCommand(QStringLiteral("imgReturnAddress_Click"), [this, index](int &line) {
        switch (index) {
        case 0:
            ShowReturnFont();
            break;
        case 1:
            line = 1100;
            basUtilities::SetSystemDefault(ui::StoredText(txtSetReturnAddress->toPlainText()),
                                           QStringLiteral("ReturnAddress"));
            break;
        case 2:
            line = 1200;
            printReturnAddresses();
            break;
        case 4:
            ShowNudge(typeOption(), 1);
            break;
        default:
            break; // the reset-counter picture only swaps its pictures
        }
    });
}

std::optional<int> PrintEnvelopes::printCount(QLineEdit *box)
{
    const std::optional<int> n = basPrintCommands::PrintCount(box->text());
    if (!n)
        ui::MsgBox(QStringLiteral("Max Envelopes must be a whole number from 1 to 32767."), ui::Buttons::OK,
                   ui::Icon::Exclamation);
    return n;
}

basPrintOut::Outcome PrintEnvelopes::runPrintOut(const QString &envelopeType, bool returnOnly,
                                                 std::optional<int> copies)
{
    basPrintOut::Outcome outcome; // nothing printed unless the run says so
    auto &sm = ui::ScreenManager::instance();
    auto *out = qobject_cast<frmPrintOut *>(sm.load(QStringLiteral("frmPrintOut")));
    if (!out)
        return outcome;
    out->txtEnvelopeType->setText(envelopeType);
    out->chkReturnOnly->setChecked(returnOnly);
    if (copies)
        out->txtReturnCopies->setText(QString::number(*copies));
    const auto c = connect(out, &frmPrintOut::RunOver, this,
                           [&outcome](const basPrintOut::Outcome &o) { outcome = o; });
    sm.show(out, ui::ScreenManager::Mode::Modal);
    disconnect(c);
    return outcome;
}

void PrintEnvelopes::printReplyCards()
{
    if (!printerIsSetUp())
        return;
    // The reply tab's own box, on either path.
    const std::optional<int> count = printCount(txtMaxEnvelopes1);
    if (!count)
        return;
    basGlobal::CurrentMailListID = CurrentList();
    const QString what = QStringLiteral("reply cards");
    int printed = 0;
    if (basPrintOut::HasWord(false)) {
        const basPrintOut::Outcome o = runPrintOut(QStringLiteral("RSVP"), false, count);
        if (o.status == basPrintOut::Outcome::Status::Succeeded)
            printed = o.envelopes;
        else if (o.status == basPrintOut::Outcome::Status::Failed && !o.told)
            tellUnprinted(what, 0, *count);
    } else {
        printed = basPrintRSVP::PrintRSVPs(static_cast<std::int16_t>(*count));
        if (printed < *count)
            tellUnprinted(what, printed, *count);
    }
    // The counter grows by what reached the printer, nothing else.
    if (printed > 0)
        txtRSVPsPrinted->setText(QString::number(basPrintCommands::AddRepliesPrinted(CurrentList(), printed)));
}

void PrintEnvelopes::printReturnAddresses()
{
    // Return-address envelopes print only as a document; without one nothing happens.
    if (!basPrintOut::HasWord(false))
        return;
    const std::optional<int> count = printCount(txtMaxEnvelopes2);
    if (!count)
        return;
    basGlobal::CurrentMailListID = CurrentList();
    const basPrintOut::Outcome o = runPrintOut(GetEnvelopeType(), true, count);
    if (o.status == basPrintOut::Outcome::Status::Succeeded)
        txtReturnsPrinted->setText(basPrintCommands::ReturnsPrinted(txtReturnsPrinted->text(), o.envelopes));
    else if (o.status == basPrintOut::Outcome::Status::Failed && !o.told)
        tellUnprinted(QStringLiteral("return-address envelopes"), 0, *count);
    SaveMailListInfo();
}

void PrintEnvelopes::setMaxEnvelopes(const QString &text)
{
    txtMaxEnvelopes->setText(text);
    txtMaxEnvelopes1->setText(text);
    txtMaxEnvelopes2->setText(text);
}

// Settings ------------------------------------------------------------------------------

void PrintEnvelopes::RefreshStyleCBOs()
{
    for (int i = 0; i < es::ChoiceCount; ++i) {
        ui::DropDown *box = cbo[i];
        box->Clear();
        box->setColumns(2);
        box->setColumnWidth(1, 0);
        box->setLocked(true);
        for (const es::ChoiceRow &r : es::List(Choice(i)).rows) {
            box->AddItem(QString::fromLatin1(r.caption));
            box->setColumnText(box->ListCount() - 1, 1, QString::fromLatin1(r.value));
        }
        box->setListIndex(-1);
    }
}

void PrintEnvelopes::clearFieldValues()
{
    for (QLineEdit *b : {txtWidth, txtHeight, txtRSVPWidth, txtRSVPHeight})
        b->clear();
    for (ui::DropDown *b : cbo)
        b->setListIndex(-1);
}

void PrintEnvelopes::GetFieldValues()
{
    try {
        const auto f = es::GetFieldValues(CurrentList(), GetEnvelopeType());
        if (!f) {
            // No row for the list: nothing of the list shown before may stay.
            clearFieldValues();
            return;
        }
        txtWidth->setText(f->width);
        txtHeight->setText(f->height);
        txtRSVPWidth->setText(f->rsvpWidth);
        txtRSVPHeight->setText(f->rsvpHeight);
        for (int i = 0; i < es::ChoiceCount; ++i) {
            const QString &v = f->choices[i];
            cbo[i]->setListIndex(v.isEmpty() ? -1 : cbo[i]->Search(-1, 1, v));
        }
    } catch (const db::Error &e) {
        clearFieldValues();
        basErrors::LogError(QStringLiteral("GetFieldValues"), kForm, QString::number(e.number()), e.message(),
                            QStringLiteral("1000"));
    }
}

void PrintEnvelopes::SaveMailListInfo()
{
    es::SaveInput in;
    in.width = txtWidth->text();
    in.height = txtHeight->text();
    in.rsvpWidth = txtRSVPWidth->text();
    in.rsvpHeight = txtRSVPHeight->text();
    for (int i = 0; i < es::ChoiceCount; ++i)
        in.rows[i] = cbo[i]->ListIndex();
    if (es::SaveMailListInfo(CurrentList(), GetEnvelopeType(), in))
        SetFields(false);
}

void PrintEnvelopes::ChoiceSave(Choice c, bool returnRule)
{
    ui::DropDown *box = cbo[c];
    if (box->ListIndex() < 0)
        box->setListIndex(es::List(c).defaultRow);
    if (returnRule && box->ListIndex() == 0)
        cbo[es::JustifiedReturn]->setListIndex(1);
    SaveMailListInfo();
}

void PrintEnvelopes::MaxEnvelopes_LostFocus(QLineEdit *box)
{
    if (!es::MaxEnvelopesDiffer(txtMaxEnvelopes->text(), txtMaxEnvelopes1->text(), txtMaxEnvelopes2->text()))
        return;
    setMaxEnvelopes(QString::number(es::SaveMaxEnvelopes(box->text())));
}

// Preview -------------------------------------------------------------------------------

void PrintEnvelopes::setDisplayCaption(const QString &caption, bool modified)
{
    m_caption = caption;
    lblDisplayFont->setText(basPreview::ShownCaption(caption));
    lblIsModified->setVisible(modified);
    PositionDisplayName();
}

void PrintEnvelopes::GetDisplayAddress(bool)
{
    try {
        basGlobal::PreviewHouseholds = basPreview::OpenPreviewHouseholds(CurrentList());
        if (!basGlobal::PreviewHouseholds.eof())
            ComposePreview();
        else
            setDisplayCaption(QString(), false);
        SetRecordPosition();
    } catch (...) {
        basErrors::LogError(QStringLiteral("GetDisplayAddress"), kForm, QStringLiteral("UNK"), QStringLiteral("UNK"),
                            QStringLiteral("XXX"));
    }
}

void PrintEnvelopes::ComposePreview()
{
    db::Recordset &rs = basGlobal::PreviewHouseholds;
    if (!rs.isOpen() || rs.bof() || rs.eof()) {
        setDisplayCaption(QString(), false);
        return;
    }
    bool modified = false;
    const auto household = std::int32_t(rs.field(QStringLiteral("HouseholdID")).toInt());
    const QString text = basMakeAddress::MakeAddress(household, CurrentList(), GetEnvelopeType(), modified, true, false);
    setDisplayCaption(text, modified);
}

void PrintEnvelopes::SetRecordPosition()
{
    txtRecord->setText(basPreview::RecordPosition(basGlobal::PreviewHouseholds));
}

void PrintEnvelopes::PositionDisplayName()
{
    lblDisplayFont->adjustSize();
    int w = ui::pixelsToTwips(lblDisplayFont->width());
    int h = ui::pixelsToTwips(lblDisplayFont->height());
    w = std::min(w, kPreviewWidth);
    h = std::min(h, kPreviewHeight);
    place(lblDisplayFont, kMarkerLeft - w / 2, kMarkerTop - h / 2, w, h);
}

void PrintEnvelopes::imgMove_Click(int index)
{
    db::Recordset &rs = basGlobal::PreviewHouseholds;
    const bool empty = !rs.isOpen() || rs.recordCount() == 0;
    try {
        switch (index) {
        case 0:
            if (empty)
                return;
            rs.movePrevious();
            if (rs.bof())
                rs.moveFirst();
            ComposePreview();
            SetRecordPosition();
            return;
        case 1:
            if (empty)
                return;
            rs.moveNext();
            if (rs.eof())
                rs.moveLast();
            ComposePreview();
            SetRecordPosition();
            return;
        case 2:
            ShowNudge(typeOption(), 0);
            return;
        case 3: {
            if (empty || rs.bof() || rs.eof())
                throw db::Error(3021, QStringLiteral("No current record."));
            const auto household = std::int32_t(rs.field(QStringLiteral("HouseholdID")).toInt());
            basMakeAddress::ModifyAddress(CurrentList(), household, GetEnvelopeType());
            ComposePreview();
            return;
        }
        case 4:
            ShowAddressFont();
            return;
        default:
            return;
        }
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("imgMove_Click"), kForm, QString::number(e.number()), e.message(),
                            QStringLiteral("1000"));
    }
}

void PrintEnvelopes::ShowNudge(int envelopeOption, int addressOption)
{
    auto &sm = ui::ScreenManager::instance();
    if (!sm.isRegistered(QStringLiteral("Nudge")))
        return;
    // The nudge screen reads and stores the nudges of the list held here, so it is set to
    // this screen's list every time.
    basGlobal::CurrentMailListID = CurrentList();
    ui::Form *nudge = sm.show(QStringLiteral("Nudge"));
    if (!nudge)
        return;
    // Chosen in this order, each running its click even when it is chosen already.
    if (auto *o = nudge->findChild<QAbstractButton *>(basNavigation::ControlName("OptEnvelopeType", envelopeOption)))
        o->click();
    if (auto *o = nudge->findChild<QAbstractButton *>(basNavigation::ControlName("optAddressType", addressOption)))
        o->click();
    hide();
}

void PrintEnvelopes::ingMoveDown(bool pressed, int index)
{
    if (index < 0 || index >= 5)
        return;
    if (!imgMove[index]->LoadPicture(picture(kMoveButtons[index].picture, pressed)))
        basErrors::LogError(QStringLiteral("ingMoveDown"), kForm, QStringLiteral("53"),
                            QStringLiteral("File not found"), QStringLiteral("1000"));
}

// Fonts ---------------------------------------------------------------------------------

void PrintEnvelopes::applyFont(QWidget *control, basListFonts::Kind kind, const basListFonts::Fields &f)
{
    QFont font = control->font();
    font.setFamily(displayFamily(f.name));
    font.setPointSizeF(basListFonts::DisplaySize(kind, f.size));
    font.setBold(f.bold == QLatin1String("Bold"));
    font.setItalic(f.italic == QLatin1String("Italic"));
    control->setFont(font);
    const auto color = ui::colorNumberFromText(f.color);
    ui::setForeColor(control, ui::colorFromNumber(color.value_or(0)));
    if (auto *edit = qobject_cast<QTextEdit *>(control)) {
        setAlignment(edit, f.centred);
    } else if (auto *l = qobject_cast<QLabel *>(control)) {
        l->setAlignment((f.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
}

void PrintEnvelopes::GetReturnAddressFont(std::int32_t mailListID)
{
    try {
        const QString T = GetEnvelopeType();
        const auto ret = basListFonts::Load(mailListID, basListFonts::Return, T);
        const auto addr = basListFonts::Load(mailListID, basListFonts::Address, T);
        if (!ret || !addr) {
            for (QLineEdit *b : {txtReturnFontName, txtReturnFontSize, txtReturnFontBold, txtReturnFontItalic,
                                 txtReturnColor, txtFontName, txtFontSize, txtFontBold, txtFontItalic, txtFontColor})
                b->clear();
            return;
        }
        txtReturnFontName->setText(ret->name);
        txtReturnFontSize->setText(ret->size);
        txtReturnFontBold->setText(ret->bold);
        txtReturnColor->setText(ret->color);
        txtReturnFontItalic->setText(ret->italic);
        applyFont(txtSetReturnAddress, basListFonts::Return, *ret);
        txtFontName->setText(addr->name);
        txtFontSize->setText(addr->size);
        txtFontBold->setText(addr->bold);
        txtFontColor->setText(addr->color);
        txtFontItalic->setText(addr->italic);
        applyFont(lblDisplayFont, basListFonts::Address, *addr);
        PositionDisplayName();
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("GetReturnAddressFont"), kForm, QString::number(e.number()), e.message(),
                            QStringLiteral("1000"));
    }
}

void PrintEnvelopes::GetRSVPFont(std::int32_t mailListID)
{
    try {
        const auto f = basListFonts::Load(mailListID, basListFonts::ReplyCard, QString());
        if (!f) {
            for (QLineEdit *b : {txtRSVPFontName, txtRSVPFontSize, txtRsvpColor, txtRSVPFontBold, txtRSVPFontItalic})
                b->clear();
            return;
        }
        txtRSVPFontName->setText(f->name);
        txtRSVPFontSize->setText(f->size);
        txtRsvpColor->setText(f->color);
        txtRSVPFontBold->setText(f->bold);
        txtRSVPFontItalic->setText(f->italic);
        applyFont(txtRSVPAddress, basListFonts::ReplyCard, *f);
    } catch (const db::Error &) {
        // The reply-card font reports nothing; its fields keep what they held.
    }
}

void PrintEnvelopes::changeFont(basListFonts::Kind kind, bool trueTypeOnly, const QString &routine)
{
    QLineEdit *const fields[3][5] = {
        {txtFontName, txtFontSize, txtFontBold, txtFontItalic, txtFontColor},
        {txtReturnFontName, txtReturnFontSize, txtReturnFontBold, txtReturnFontItalic, txtReturnColor},
        {txtRSVPFontName, txtRSVPFontSize, txtRSVPFontBold, txtRSVPFontItalic, txtRsvpColor}};
    QLineEdit *const *f = fields[kind];
    try {
        basListFonts::Fields current{f[0]->text(), f[1]->text(), f[2]->text(), f[3]->text(), f[4]->text(), false};
        const basListFonts::Choice seed = basListFonts::Seed(current);
        ui::FontChoice choice{seed.name, seed.size, seed.bold, seed.italic, seed.color};
        if (!ui::ShowFont(choice, trueTypeOnly, this))
            return; // Cancel changes nothing.
        basListFonts::Save(CurrentList(), kind,
                           {choice.name, choice.size, choice.bold, choice.italic, choice.color});
    } catch (const db::Error &e) {
        if (!routine.isEmpty())
            basErrors::LogError(routine, kForm, QString::number(e.number()), e.message(), QStringLiteral("1000"));
        return;
    }
    if (kind == basListFonts::ReplyCard) {
        GetRSVPFont(CurrentList());
    } else {
        GetReturnAddressFont(CurrentList());
        if (kind == basListFonts::Address)
            PositionDisplayName();
    }
}

void PrintEnvelopes::ShowAddressFont()
{
    changeFont(basListFonts::Address, true, QStringLiteral("imgMove_Click"));
}

void PrintEnvelopes::ShowReturnFont()
{
    changeFont(basListFonts::Return, false, QStringLiteral("ShowReturnFont"));
}

void PrintEnvelopes::ShowRSVPFont()
{
    changeFont(basListFonts::ReplyCard, false, QStringLiteral("imgPrintRSVPs_Click"));
}
