/*
 * Builds and runs the envelope print screen: five tab pages sharing one PrintContext (list key and
 * type options) and one CommandRunner, a mail list chooser and four envelope-type options above
 * the pages, and fifteen hidden fields holding the address, return and reply-card fonts. Choosing
 * a list or a type runs SetFields, which reloads sizes, style choices, fonts, the return and reply
 * addresses, the shared Max Envelopes count and whichever list page is current. Pages reach the
 * screen through the signals wire() connects: saving settings, changing a font, leaving a Max
 * Envelopes box, opening the nudge screen. Load failures are logged, not shown.
 */
#include "printscreen/PrintEnvelopes.h"

#include "platform/db/Error.h"
#include "platform/ui/ChooserFit.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Resizer.h"
#include "platform/ui/ScreenManager.h"
#include "printscreen/PrintListTab.h"
#include "printscreen/RepliesTab.h"
#include "printscreen/ReplyCardsTab.h"
#include "printscreen/ReturnAddressTab.h"
#include "printscreen/StyleTab.h"
#include "printscreen/TabControls.h"
#include "shell/NavigationBar.h"
#include "shell/TipsBox.h"
#include "shell/basFormColors.h"
#include "shell/basNavigation.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

using basEnvelopeSettings::Choice;
namespace es = basEnvelopeSettings;
using TabControls::kForm;

namespace
{
// The form's design size, which the background picture fills whole.
constexpr int kFormWidth = 12030;
constexpr int kFormHeight = 8670;

// Captions of the four type options, in the order of PrintContext's type names, so option i stands
// for type i.
const char *const kTypeCaptions[] = {"Outside", "Inside", "Thank You", "Standard"};

// The face a display control takes for a stored name: the name itself when it is installed
// (or stands for an installed face), else Arial's.
QString displayFamily(const QString &stored)
{
    // A blank or whitespace stored name falls back to Arial even when fontFamilyFor maps it to an
    // installed face.
    const QString family = ui::fontFamilyFor(stored);
    if (!stored.trimmed().isEmpty() && QFontDatabase::hasFamily(family))
        return family;
    return ui::fontFamilyFor(QStringLiteral("Arial"));
}
} // namespace

PrintEnvelopes::PrintEnvelopes() : ui::Form(kForm)
{
    // Only the controls are made here; Form_Load fills them with the stored data.
    build();
}

void PrintEnvelopes::build()
{
    setDesignSize(kFormWidth, kFormHeight);
    ui::setTag(this, QStringLiteral("fLight"));
    // The background fills the whole design size and tracks the mouse, so a move over the bare
    // form shows the form's tip.
    imgBackGround0 = place(new ui::Picture(this), 0, 0, kFormWidth, kFormHeight);
    imgBackGround0->setObjectName(QStringLiteral("imgBackGround0"));
    imgBackGround0->setScaledContents(true);
    imgBackGround0->setMouseTracking(true);

    // The navigation bar brings the tips box that showTip writes to.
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
    // All five pages share the screen's context; the print list, reply-card and return-address
    // pages also share its command runner, so only one command runs at a time across them.
    style = new StyleTab(m_context);
    printList = new PrintListTab(m_context, m_commands);
    replies = new RepliesTab(m_context);
    replyCards = new ReplyCardsTab(m_context, m_commands);
    returnAddress = new ReturnAddressTab(m_context, m_commands);
    // A print command's count passes through the same save as leaving a Max Envelopes box, so the
    // three boxes agree before the count is used.
    m_commands.setCountKeeper([this](QLineEdit *box) { MaxEnvelopes_LostFocus(box); });
    const std::pair<PrintTab *, const char *> tabs[] = {{style, "Set Envelope Style"},
                                                        {printList, "Print Envelopes"},
                                                        {replies, "Track R.S.V.P.s"},
                                                        {replyCards, "Print R.S.V.P.s"},
                                                        {returnAddress, "Return Address"}};
    // The order fixes the tab indices SetFields and tabPrint_Click test: 1 is the print list, 2
    // the replies, 3 the reply cards.
    for (int i = 0; i < 5; ++i) {
        tabPrint->addTab(tabs[i].first, QString::fromLatin1(tabs[i].second));
        // Each page's select-list label is kept for the chooser's focus highlighting.
        lblSelectList[i] = tabs[i].first->lblSelectList;
        wire(tabs[i].first);
    }
    // Mouse tracking lets the filter see moves over the tab bar with no button held, to show the
    // form's tip.
    tabPrint->tabBar()->setMouseTracking(true);
    tabPrint->tabBar()->installEventFilter(this);
    // Every choice's drop-down starts as the style page's, then the two justification choices are
    // taken from the pages that show them; loading, refreshing and saving all reach the drop-downs
    // through this array by Choice.
    for (int i = 0; i < es::ChoiceCount; ++i)
        cbo[i] = style->cbo[i];
    cbo[es::JustifiedRSVP] = replyCards->cboJustifiedRSVP;
    cbo[es::JustifiedReturn] = returnAddress->cboJustifiedReturn;

    // The chooser and the type options stand above the pages, so every tab shows them.
    cboMaillists = place(new QComboBox(this), 1905, 1200, 3600, 375);
    cboMaillists->setObjectName(QStringLiteral("cboMaillists"));
    cboMaillists->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 12));
    ui::fitToLongestRow(cboMaillists);
    // activated fires only on a user's choice, not on setCurrentIndex, which is why Form_Load
    // calls cboMaillists_Click itself.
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
        // Two per row: option 0 sits at (120, 90), 1 at (1680, 90), 2 at (120, 420), 3 at (1680,
        // 420) within the frame.
        o->setGeometry(ui::twipsRect(120 + (i % 2) * 1560, 90 + (i / 2) * 330, 1500, 300));
        connect(o, &QRadioButton::clicked, this, [this, i] { OptEnvelopeType_Click(i); });
        OptEnvelopeType[i] = o;
    }
    // With the first option checked, the type reads Outside before any click.
    OptEnvelopeType[0]->setChecked(true);
    // The context gets copies of the option pointers, so it reads the same four buttons.
    m_context.typeOptions = OptEnvelopeType;
    // tabPrint_Click reads the current index itself, so the argument it gets does not matter.
    connect(tabPrint, &QTabWidget::currentChanged, this, [this](int) { tabPrint_Click(0); });

    // The hidden key field is what the context's CurrentList reads.
    txtMailListID = TabControls::hiddenBox(this, "txtMailListID");
    m_context.mailListID = txtMailListID;
    // Three fonts of five fields each; this table and the names below run in step, entry i naming
    // entry i.
    QLineEdit **fonts[] = {&txtFontName,         &txtFontSize,       &txtFontBold,       &txtFontItalic,
                           &txtFontColor,        &txtReturnFontName, &txtReturnFontSize, &txtReturnFontBold,
                           &txtReturnFontItalic, &txtReturnColor,    &txtRSVPFontName,   &txtRSVPFontSize,
                           &txtRSVPFontBold,     &txtRSVPFontItalic, &txtRsvpColor};
    const char *fontNames[] = {"txtFontName",       "txtFontSize",       "txtFontBold",
                               "txtFontItalic",     "txtFontColor",      "txtReturnFontName",
                               "txtReturnFontSize", "txtReturnFontBold", "txtReturnFontItalic",
                               "txtReturnColor",    "txtRSVPFontName",   "txtRSVPFontSize",
                               "txtRSVPFontBold",   "txtRSVPFontItalic", "txtRsvpColor"};
    for (int i = 0; i < 15; ++i)
        *fonts[i] = TabControls::hiddenBox(this, fontNames[i]);

    // Runs after every page exists, since it hands the focus guard to each of them.
    watchFocus();

    PVResizer1 = new ui::Resizer(this);
    PVResizer1->setObjectName(QStringLiteral("PVResizer1"));
    // The resizer asks about each control; the handler may mark one to keep its design size.
    PVResizer1->ResizeControl = [this](QWidget *control, ui::ResizeSettings &settings) {
        PVResizer1_ResizeControl(control, settings);
    };
    // The preview keeps the list's font at its own size, centred on its marker.
    connect(PVResizer1, &ui::Resizer::rescaled, style, &StyleTab::PositionDisplayName);
}

void PrintEnvelopes::PVResizer1_ResizeControl(QWidget *control, ui::ResizeSettings &settings)
{
    // A control of an array is named with its index: "cmdSize(3)".
    const QString name = control->objectName().section(QLatin1Char('('), 0, 0);
    // The preview label and the size buttons keep their designed size as the window scales.
    if (name == QLatin1String("lblDisplayFont") || name == QLatin1String("cmdSize"))
        settings.keepDesign = true;
}

void PrintEnvelopes::wire(PrintTab *tab)
{
    connect(tab, &PrintTab::tipRequested, this, &PrintEnvelopes::showTip);
    connect(tab, &PrintTab::saveRequested, this, &PrintEnvelopes::SaveMailListInfo);
    // A page asking to save its sizes is told through refused when SaveMailListInfo answers false.
    connect(tab, &PrintTab::sizeSaveRequested, this, [this](bool &refused) { refused = !SaveMailListInfo(); });
    connect(tab, &PrintTab::choiceSaveRequested, this, &PrintEnvelopes::ChoiceSave);
    connect(tab, &PrintTab::maxEnvelopesLeft, this, &PrintEnvelopes::MaxEnvelopes_LostFocus);
    connect(tab, &PrintTab::nudgeRequested, this, &PrintEnvelopes::ShowNudge);
    // Any kind other than Address or Return opens the reply-card font.
    connect(tab, &PrintTab::fontRequested, this, [this](basListFonts::Kind kind) {
        if (kind == basListFonts::Address)
            ShowAddressFont();
        else if (kind == basListFonts::Return)
            ShowReturnFont();
        else
            ShowRSVPFont();
    });
}

void PrintEnvelopes::watchFocus()
{
    ui::FocusGuard &guard = focusGuard();
    replies->watchFocus(guard);
    guard.watch(
        cboMaillists,
        {{},
         [this] {
             // Entering the chooser shows its tip, bolds the first four pages' select-list labels
             // and takes the enter colours; a colour text that cannot be read gives black on
             // white.
             showTip(QStringLiteral("cboMailList"));
             for (int i = 0; i < 4; ++i)
                 TabControls::setBold(lblSelectList[i], true);
             ui::setForeColor(cboMaillists, ui::colorFromText(basGlobal::EnterForeColor).value_or(Qt::black));
             ui::setBackColor(cboMaillists, ui::colorFromText(basGlobal::EnterBackColor).value_or(Qt::white));
         },
         [this] {
             // Leaving puts the labels back to normal weight, makes sure they show, and takes the
             // exit colours with the same fallbacks.
             for (int i = 0; i < 4; ++i) {
                 TabControls::setBold(lblSelectList[i], false);
                 lblSelectList[i]->setVisible(true);
             }
             ui::setForeColor(cboMaillists, ui::colorFromText(basGlobal::ExitForeColor).value_or(Qt::black));
             ui::setBackColor(cboMaillists, ui::colorFromText(basGlobal::ExitBackColor).value_or(Qt::white));
         }});
    style->watchFocus(guard);
    printList->watchFocus(guard);
    replyCards->watchFocus(guard);
    returnAddress->watchFocus(guard);
}

void PrintEnvelopes::showTip(const QString &key)
{
    // The tips box shows whatever text basErrors holds for the key.
    txtTips->setText(basErrors::GetTip(key));
}

bool PrintEnvelopes::eventFilter(QObject *watched, QEvent *event)
{
    // Only mouse moves are looked at; every event still goes on to the form's own filter, so none
    // is consumed here.
    if (event->type() == QEvent::MouseMove) {
        if (watched == tabPrint->tabBar())
            showTip(QStringLiteral("FormPrintEnvelopes"));
        else if (watched == frameEnvelopeType)
            showTip(QStringLiteral("EnvelopeType"));
    }
    return ui::Form::eventFilter(watched, event);
}

void PrintEnvelopes::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    // A household edited on another screen meanwhile shows as it is stored now.
    if (event->spontaneous())
        return;
    // A preview that cannot be composed is logged with error 0 and step 1000; the screen still
    // shows.
    try {
        style->ComposePreview();
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("ComposePreview"), kForm, QStringLiteral("0"), TabControls::errorText(e),
                            QStringLiteral("1000"));
    }
}

void PrintEnvelopes::closeEvent(QCloseEvent *event)
{
    // The window never closes itself: the event is refused and the close is handed to
    // basNavigation::CaptionButton.
    event->ignore();
    basNavigation::CaptionButton(this, 3);
}

std::int32_t PrintEnvelopes::CurrentList() const
{
    return m_context.CurrentList();
}

void PrintEnvelopes::Form_Load()
{
    // Colours first, then the chooser's rows and the style drop-downs' rows, which SetFields needs
    // in place before it selects in them.
    basFormColors::SetFormColors(this);
    RefreshcboMailList();
    RefreshStyleCBOs();
    {
        // Signals are blocked, so tabPrint_Click runs just once, by the call below, whether or not
        // the index changed.
        const QSignalBlocker block(tabPrint);
        tabPrint->setCurrentIndex(0);
    }
    tabPrint_Click(0);
    // The chooser's first row, chosen as a user would: the whole screen loads for it.
    if (cboMaillists->count() > 0) {
        cboMaillists->setCurrentIndex(0);
        cboMaillists_Click();
    } else {
        // With no lists at all, the screen loads for key 0.
        txtMailListID->setText(QStringLiteral("0"));
        SetFields(true);
    }
    setWindowTitle(basGlobal::AppTitle + QStringLiteral(" - Print Envelopes"));
    basGlobal::ListsChangedFlag = QStringLiteral("OK");
    // The name is placed once SetFields has loaded the fonts; centring comes last, after
    // everything is sized.
    style->PositionDisplayName();
    centreOnScreen();
}

void PrintEnvelopes::RefreshcboMailList()
{
    // Rows already shown go first; after a failure the chooser keeps only the rows added before
    // it.
    cboMaillists->clear();
    try {
        basUtilities::OpenDataDb();
        // Ordered by name without regard to case, the key breaking ties between equal names; each
        // row carries its key as a 64-bit item value.
        db::Recordset rs = basGlobal::DataDb->openSnapshot(
            QStringLiteral("SELECT MailListID, MailListName FROM tblMailList ORDER BY MailListName COLLATE "
                           "NOCASE, MailListID"));
        if (basUtilities::HasRecords(rs, true)) {
            for (; !rs.eof(); rs.moveNext())
                cboMaillists->addItem(
                    rs.field(QStringLiteral("MailListName")).toString(),
                    QVariant::fromValue(qint64(rs.field(QStringLiteral("MailListID")).toInt())));
        }
    } catch (...) {
        // Any throw is logged with fixed texts rather than its own, so the log shows only that the
        // chooser failed to fill.
        basErrors::LogError(QStringLiteral("RefreshcboMailList"), kForm, QStringLiteral("UNK"),
                            QStringLiteral("UNK"), QStringLiteral("XXX"));
    }
}

void PrintEnvelopes::cboMaillists_Click()
{
    const int row = cboMaillists->currentIndex();
    // No chosen row gives key 0.
    const qint64 id = row >= 0 ? cboMaillists->itemData(row).toLongLong() : 0;
    txtMailListID->setText(QString::number(id));
    // The global current list follows the chooser too; SetFields(true) then reloads everything and
    // fetches a new preview address.
    basGlobal::CurrentMailListID = std::int32_t(id);
    SetFields(true);
}

void PrintEnvelopes::OptEnvelopeType_Click(int)
{
    // Same list, another type: SetFields(false) keeps the preview's household and only recomposes
    // it.
    SetFields(false);
}

QString PrintEnvelopes::GetEnvelopeType()
{
    return m_context.GetEnvelopeType();
}

void PrintEnvelopes::SetFields(bool newList)
{
    // line records the last step reached, logged with any error to tell where the load stopped.
    int line = 1000;
    try {
        // Read first so CurrentEnvelopeType matches the options before any loader uses it.
        GetEnvelopeType();
        line = 1100;
        // The print list is filled only while its page shows; tabPrint_Click fills it when the
        // page is opened.
        if (tabPrint->currentIndex() == 1) {
            printList->PopulatelstPrint();
            line = 1200;
            printList->CountPrinted(GetEnvelopeType(), CurrentList());
        }
        line = 1700;
        GetFieldValues();
        line = 1800;
        // A new list fetches its preview address afresh; the same list recomposes only while the
        // preview records stand on a row, neither before the first nor past the last.
        if (newList) {
            style->GetDisplayAddress(true);
        } else if (basGlobal::PreviewHouseholds.isOpen() && !basGlobal::PreviewHouseholds.bof() &&
                   !basGlobal::PreviewHouseholds.eof()) {
            style->ComposePreview();
        }
        line = 2200;
        GetReturnAddressFont(CurrentList());
        line = 2300;
        GetRSVPFont(CurrentList());
        line = 2400;
        basUtilities::OpenDataDb();
        db::Recordset rs = basGlobal::DataDb->openSnapshot(QStringLiteral(
            "SELECT ReturnAddress, RSVPAddress, MaxEnvelopes FROM SystemDefaults WHERE DefaultID = 1"));
        // No defaults row leaves the return address, the count and the reply address as they were.
        if (basUtilities::HasRecords(rs)) {
            line = 2500;
            TabControls::setMultiLineText(returnAddress->txtSetReturnAddress,
                                          rs.field(QStringLiteral("ReturnAddress")).toString());
            line = 2900;
            // The one stored count goes into all three pages' Max Envelopes boxes.
            setMaxEnvelopes(rs.field(QStringLiteral("MaxEnvelopes")).toString());
            line = 3200;
            TabControls::setMultiLineText(replyCards->txtRSVPAddress,
                                          rs.field(QStringLiteral("RSVPAddress")).toString());
        }
        line = 3500;
        const db::Value cards = basUtilities::LookupValue(QStringLiteral("RSVPcount"), QStringLiteral("tblMailList"),
                                                          QStringLiteral("MailListID = ?"), {CurrentList()});
        // A blank count shows an empty box; otherwise CountText writes the number.
        replyCards->txtRSVPsPrinted->setText(cards.isBlank() ? QString() : basUtilities::CountText(cards.toDouble()));
        line = 3700;
        // The notes box and the key it saves to name the reply list's chosen household; a new
        // list has none until one of its rows is chosen.
        if (newList)
            replies->showNoHousehold();
        else
            replies->showChosen();
        // The reply list is refreshed only while its page shows, as with the print list above.
        if (tabPrint->currentIndex() == 2) {
            line = 3750;
            replies->GetRSVPCounts();
            replies->PopulatelstRSVP();
        }
        line = 3800;
        // For a new list the preview is composed again here, now that its address font has been
        // loaded above.
        if (newList && basGlobal::PreviewHouseholds.isOpen() && !basGlobal::PreviewHouseholds.bof() &&
            !basGlobal::PreviewHouseholds.eof())
            style->ComposePreview();
    } catch (const db::Error &e) {
        // A database error logs its own number and message, any other std::exception logs 0 and
        // its text; the step reached goes with both.
        basErrors::LogError(QStringLiteral("SetFields"), kForm, QString::number(e.number()), e.message(),
                            QString::number(line));
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("SetFields"), kForm, QStringLiteral("0"),
                            TabControls::errorText(e), QString::number(line));
    }
}

void PrintEnvelopes::tabPrint_Click(int)
{
    const int tab = tabPrint->currentIndex();
    // The type options are hidden on the two reply pages, 2 and 3, and shown on the others.
    frameEnvelopeType->setVisible(tab != 2 && tab != 3);
    // The reply page reloads its counts, then its list; the print list page below reloads its
    // list, then its printed count for the current type and list; other pages load nothing when
    // chosen.
    if (tab == 2) {
        replies->GetRSVPCounts();
        replies->PopulatelstRSVP();
        return;
    }
    if (tab != 1)
        return;
    try {
        printList->PopulatelstPrint();
        printList->CountPrinted(GetEnvelopeType(), CurrentList());
    } catch (const db::Error &e) {
        // Only database errors are caught here, always logged at step 1000.
        basErrors::LogError(QStringLiteral("tabPrint_Click"), kForm, QString::number(e.number()), e.message(),
                            QStringLiteral("1000"));
    }
}

void PrintEnvelopes::ShowNudge(int envelopeOption, int addressOption)
{
    auto &sm = ui::ScreenManager::instance();
    // Without a registered nudge screen the request does nothing.
    if (!sm.isRegistered(QStringLiteral("Nudge")))
        return;
    // The nudge screen takes this one's place: the box being edited is left first.
    if (!leaveEditing())
        return;
    // The nudge screen reads and stores the nudges of the list held here, so it is set to
    // this screen's list every time.
    basGlobal::CurrentMailListID = CurrentList();
    ui::Form *nudge = sm.show(QStringLiteral("Nudge"));
    // show may give no form; this screen then stays as it was.
    if (!nudge)
        return;
    // Chosen in this order, each running its click even when it is chosen already.
    if (auto *o = nudge->findChild<QAbstractButton *>(
            basNavigation::ControlName("OptEnvelopeType", envelopeOption)))
        o->click();
    if (auto *o =
            nudge->findChild<QAbstractButton *>(basNavigation::ControlName("optAddressType", addressOption)))
        o->click();
    // Hidden only once the nudge screen shows, so a refused edit or a failed show leaves this
    // screen visible.
    hide();
}

// Settings ------------------------------------------------------------------------------

void PrintEnvelopes::setMaxEnvelopes(const QString &text)
{
    // The three pages' Max Envelopes boxes are always given the same text.
    printList->txtMaxEnvelopes->setText(text);
    replyCards->txtMaxEnvelopes1->setText(text);
    returnAddress->txtMaxEnvelopes2->setText(text);
}

void PrintEnvelopes::RefreshStyleCBOs()
{
    for (int i = 0; i < es::ChoiceCount; ++i) {
        ui::DropDown *box = cbo[i];
        box->Clear();
        // Two columns: the caption shows, the second holds the stored value at width 0, where
        // GetFieldValues searches for it.
        box->setColumns(2);
        box->setColumnWidth(1, 0);
        box->setLocked(true);
        for (const es::ChoiceRow &r : es::List(Choice(i)).rows) {
            box->AddItem(QString::fromLatin1(r.caption));
            box->setColumnText(box->ListCount() - 1, 1, QString::fromLatin1(r.value));
        }
        // No row is chosen until GetFieldValues selects the list's stored value.
        box->setListIndex(-1);
    }
}

void PrintEnvelopes::clearFieldValues()
{
    // Empties the four size boxes and leaves every drop-down with no row chosen.
    for (QLineEdit *b :
         {style->txtWidth, style->txtHeight, replyCards->txtRSVPWidth, replyCards->txtRSVPHeight})
        b->clear();
    for (ui::DropDown *b : cbo)
        b->setListIndex(-1);
}

void PrintEnvelopes::GetFieldValues()
{
    try {
        // Loaded for the current list and type; an answer without a value means the list has no
        // stored row.
        const auto f = es::GetFieldValues(CurrentList(), GetEnvelopeType());
        if (!f) {
            // No row for the list: nothing of the list shown before may stay.
            clearFieldValues();
            return;
        }
        style->txtWidth->setText(f->width);
        style->txtHeight->setText(f->height);
        replyCards->txtRSVPWidth->setText(f->rsvpWidth);
        replyCards->txtRSVPHeight->setText(f->rsvpHeight);
        for (int i = 0; i < es::ChoiceCount; ++i) {
            const QString &v = f->choices[i];
            // An empty stored value chooses no row; otherwise the row whose hidden value column
            // equals it is searched for.
            cbo[i]->setListIndex(v.isEmpty() ? -1 : cbo[i]->Search(-1, 1, v));
        }
    } catch (const db::Error &e) {
        // After a database error the boxes are cleared as for a missing row, so nothing of the
        // previous list stays.
        clearFieldValues();
        basErrors::LogError(QStringLiteral("GetFieldValues"), kForm, QString::number(e.number()), e.message(),
                            QStringLiteral("1000"));
    }
}

bool PrintEnvelopes::SaveMailListInfo()
{
    // Gathers the four sizes and each drop-down's chosen row index, -1 where none is chosen.
    es::SaveInput in;
    in.width = style->txtWidth->text();
    in.height = style->txtHeight->text();
    in.rsvpWidth = replyCards->txtRSVPWidth->text();
    in.rsvpHeight = replyCards->txtRSVPHeight->text();
    for (int i = 0; i < es::ChoiceCount; ++i)
        in.rows[i] = cbo[i]->ListIndex();
    if (es::SaveMailListInfo(CurrentList(), GetEnvelopeType(), in)) {
        // On success everything is reloaded from storage, so the boxes show what was stored.
        SetFields(false);
        return true;
    }
    // A size that cannot be read saved nothing: the user is told, and the screen shows what
    // is stored again. Any other failure is in the error log.
    const std::pair<QLineEdit *, const char *> sizes[] = {{style->txtWidth, "envelope width"},
                                                          {style->txtHeight, "envelope height"}};
    // Width is checked before height and only the first unreadable one is told; for width "abc"
    // the typed text is kept, the boxes are refilled from storage, and the message names "envelope
    // width" and "abc".
    for (const auto &[box, what] : sizes) {
        if (!es::SizeNumber(box->text())) {
            // Copied before GetFieldValues overwrites the box.
            const QString typed = box->text();
            GetFieldValues();
            ui::MsgBox(es::NotANumber(QString::fromLatin1(what), typed), ui::Buttons::OK,
                       ui::Icon::Exclamation);
            return false;
        }
    }
    // Both sizes readable: the answer is still true, so a page's size save is not refused.
    return true;
}

void PrintEnvelopes::ChoiceSave(Choice c, bool returnRule)
{
    ui::DropDown *box = cbo[c];
    // A drop-down with nothing chosen takes its list's default row before saving.
    if (box->ListIndex() < 0)
        box->setListIndex(es::List(c).defaultRow);
    // Under the return rule, choosing the first row also sets the return address's justification
    // to its second row.
    if (returnRule && box->ListIndex() == 0)
        cbo[es::JustifiedReturn]->setListIndex(1);
    // Saves every choice, not only this one, and reloads the screen on success.
    SaveMailListInfo();
}

void PrintEnvelopes::MaxEnvelopes_LostFocus(QLineEdit *box)
{
    // While the three boxes agree there is nothing to save; otherwise the box just left wins: with
    // 50, 50 and 75 typed in the third, 75 is saved and the number SaveMaxEnvelopes answers is
    // written to all three.
    if (!es::MaxEnvelopesDiffer(printList->txtMaxEnvelopes->text(), replyCards->txtMaxEnvelopes1->text(),
                                returnAddress->txtMaxEnvelopes2->text()))
        return;
    setMaxEnvelopes(QString::number(es::SaveMaxEnvelopes(box->text())));
}

// Fonts ---------------------------------------------------------------------------------

void PrintEnvelopes::applyFont(QWidget *control, basListFonts::Kind kind, const basListFonts::Fields &f)
{
    // Starts from the control's own font, so whatever the stored fields do not set stays.
    QFont font = control->font();
    font.setFamily(displayFamily(f.name));
    font.setPointSizeF(basListFonts::DisplaySize(kind, f.size));
    // Bold and italic come on only for the exact texts "Bold" and "Italic"; anything else, empty
    // included, turns them off.
    font.setBold(f.bold == QLatin1String("Bold"));
    font.setItalic(f.italic == QLatin1String("Italic"));
    control->setFont(font);
    const auto color = ui::colorNumberFromText(f.color);
    // A colour text that cannot be read gives colour number 0.
    ui::setForeColor(control, ui::colorFromNumber(color.value_or(0)));
    // A text box aligns through alignBox; a label is centred or left-aligned across, and always
    // centred down.
    if (auto *edit = qobject_cast<QTextEdit *>(control)) {
        TabControls::alignBox(edit, f.centred);
    } else if (auto *l = qobject_cast<QLabel *>(control)) {
        l->setAlignment((f.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
}

void PrintEnvelopes::GetReturnAddressFont(std::int32_t mailListID)
{
    try {
        // Both fonts belong to the list and the current type; reading the type also keeps
        // CurrentEnvelopeType in step.
        const QString T = GetEnvelopeType();
        const auto ret = basListFonts::Load(mailListID, basListFonts::Return, T);
        const auto addr = basListFonts::Load(mailListID, basListFonts::Address, T);
        // If either font is missing, all ten hidden fields are cleared and the controls keep the
        // fonts they showed.
        if (!ret || !addr) {
            for (QLineEdit *b :
                 {txtReturnFontName, txtReturnFontSize, txtReturnFontBold, txtReturnFontItalic,
                  txtReturnColor, txtFontName, txtFontSize, txtFontBold, txtFontItalic, txtFontColor})
                b->clear();
            return;
        }
        txtReturnFontName->setText(ret->name);
        txtReturnFontSize->setText(ret->size);
        txtReturnFontBold->setText(ret->bold);
        txtReturnColor->setText(ret->color);
        txtReturnFontItalic->setText(ret->italic);
        applyFont(returnAddress->txtSetReturnAddress, basListFonts::Return, *ret);
        txtFontName->setText(addr->name);
        txtFontSize->setText(addr->size);
        txtFontBold->setText(addr->bold);
        txtFontColor->setText(addr->color);
        txtFontItalic->setText(addr->italic);
        applyFont(style->lblDisplayFont, basListFonts::Address, *addr);
        // The preview name is placed again for the new address font's size.
        style->PositionDisplayName();
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("GetReturnAddressFont"), kForm, QString::number(e.number()),
                            e.message(), QStringLiteral("1000"));
    }
}

void PrintEnvelopes::GetRSVPFont(std::int32_t mailListID)
{
    try {
        // The reply-card font is loaded with an empty type: one per list, whatever the envelope
        // type.
        const auto f = basListFonts::Load(mailListID, basListFonts::ReplyCard, QString());
        // With no stored font its five fields are cleared; the reply address keeps its look.
        if (!f) {
            for (QLineEdit *b :
                 {txtRSVPFontName, txtRSVPFontSize, txtRsvpColor, txtRSVPFontBold, txtRSVPFontItalic})
                b->clear();
            return;
        }
        txtRSVPFontName->setText(f->name);
        txtRSVPFontSize->setText(f->size);
        txtRsvpColor->setText(f->color);
        txtRSVPFontBold->setText(f->bold);
        txtRSVPFontItalic->setText(f->italic);
        applyFont(replyCards->txtRSVPAddress, basListFonts::ReplyCard, *f);
    } catch (const db::Error &) {
        // The reply-card font reports nothing; its fields keep what they held.
    }
}

void PrintEnvelopes::changeFont(basListFonts::Kind kind, bool trueTypeOnly, const QString &routine)
{
    // Rows are picked by kind, so their order must follow basListFonts::Kind's values: address,
    // return, reply card.
    QLineEdit *const fields[3][5] = {
        {txtFontName, txtFontSize, txtFontBold, txtFontItalic, txtFontColor},
        {txtReturnFontName, txtReturnFontSize, txtReturnFontBold, txtReturnFontItalic, txtReturnColor},
        {txtRSVPFontName, txtRSVPFontSize, txtRSVPFontBold, txtRSVPFontItalic, txtRsvpColor}};
    QLineEdit *const *f = fields[kind];
    try {
        basListFonts::Fields current{f[0]->text(), f[1]->text(), f[2]->text(),
                                     f[3]->text(), f[4]->text(), false};
        // The dialog starts from the font the hidden fields hold now, as Seed reads them.
        const basListFonts::Choice seed = basListFonts::Seed(current);
        ui::FontChoice choice{seed.name, seed.size, seed.bold, seed.italic, seed.color};
        if (!ui::ShowFont(choice, trueTypeOnly, this))
            return; // Cancel changes nothing.
        basListFonts::Save(CurrentList(), kind,
                           {choice.name, choice.size, choice.bold, choice.italic, choice.color});
    } catch (const db::Error &e) {
        // A database error is logged under the routine given, unless it is empty, and nothing is
        // reloaded.
        if (!routine.isEmpty())
            basErrors::LogError(routine, kForm, QString::number(e.number()), e.message(),
                                QStringLiteral("1000"));
        return;
    }
    // Reloaded from storage, so the controls show what was saved: the reply-card font alone, or
    // the return and address fonts together.
    if (kind == basListFonts::ReplyCard) {
        GetRSVPFont(CurrentList());
    } else {
        GetReturnAddressFont(CurrentList());
        if (kind == basListFonts::Address)
            style->PositionDisplayName();
    }
}

void PrintEnvelopes::ShowAddressFont()
{
    // The address font is limited to TrueType faces; the return and reply-card fonts are not.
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
