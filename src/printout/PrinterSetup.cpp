/*
 * Walks the user through setting up envelope printing on nine pages held in a stacked widget,
 * numbered 1 to 9 by currentTab and showTab, with page 8 unused. Form_Load and the single-shot
 * Timer1 each ask basPrintOut::HasWord. On true the form offers OK, with Next as well when no
 * printer is installed; otherwise prepare loads the stored layout code into txtReport and into
 * basGlobal's SavedLayoutCode. Next and Back go through nextStep and backStep: a page 2 picture
 * sets a code, page 3 prints a test envelope, and a No leads to a retry, six advanced codes, or
 * failure page 7. Cancel restores the saved code, and every way out ends in closeWizard.
 */
#include "printout/PrinterSetup.h"

#include "address/BasPrinterSetup.h"
#include "address/basLayoutCode.h"
#include "platform/print/PrintoutFile.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/TextLines.h"
#include "printout/FeedPicture.h"
#include "printout/basPrintOut.h"
#include "printout/basPrinterWizard.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

#include <exception>

namespace W = basPrinterWizard;
namespace G = basGlobal;

namespace
{
constexpr int kWidth = 7200;
constexpr int kHeight = 4560;
// Pages are numbered from 1; the pages array is sized kTabs + 1 so each page sits at its own
// number and index 0 stays empty.
constexpr int kTabs = 9;

void setText(QLabel *label, const QString &stored)
{
    // Later label texts go through here so stored texts get the same EditorText conversion the
    // constructor's captions get.
    label->setText(ui::EditorText(stored));
}

// A test envelope printed is said with where it went, as the end of every run is.
BasPrinterSetup::TestPrint PrintTestEnvelope(QString *reason)
{
    // Created before the print so it is in place while the print runs; a result other than
    // Printed, or a print with no delivery listed, returns with no message.
    print::Deliveries went;
    const BasPrinterSetup::TestPrint printed = BasPrinterSetup::PrintTestEnvelope(reason);
    if (printed == BasPrinterSetup::TestPrint::Printed && !went.list().empty())
        print::TellAfterRun(print::DeliveredText(1, QStringLiteral("test envelope"), QStringLiteral("test envelopes"),
                                                 went.list()));
    return printed;
}

// Options of one frame; clearing them leaves none selected.
void group(QWidget *owner, std::initializer_list<QRadioButton *> options)
{
    // Parented to owner, so the group lives as long as the form while the buttons keep their own
    // visual parents.
    auto *g = new QButtonGroup(owner);
    for (QRadioButton *o : options)
        g->addButton(o);
}

void clear(std::initializer_list<QRadioButton *> options)
{
    // The group comes from the first option, so the list must not be empty and all options must
    // share one group. An exclusive group will not let its checked button be turned off, so
    // exclusivity is lifted while unchecking and then restored.
    QButtonGroup *g = (*options.begin())->group();
    if (g)
        g->setExclusive(false);
    for (QRadioButton *o : options)
        o->setChecked(false);
    if (g)
        g->setExclusive(true);
}

template <class W> W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// Builds control-array names, e.g. indexed("optFeed", 1) gives "optFeed(1)".
QString indexed(const char *array, int index)
{
    return QString::fromLatin1(array) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// Draws picture U or D number n: U is the front side and D the back. Numbers 1-3, 4-6 and 7-9 give
// the three turns, and the position within the trio gives the place.
QImage feedImage(QChar letter, int n)
{
    using namespace FeedPicture;
    const Side side = letter == QLatin1Char('U') ? Side::Front : Side::Back;
    const Turn turn = n <= 3 ? Turn::CounterClockwise : n <= 6 ? Turn::Upright : Turn::Clockwise;
    const int i = (n - 1) % 3; // 0, 1, 2 within the trio
    Place place = Place::Middle;
    // The front trios run right to left, the back ones left to right, except the clockwise
    // backs, which run right to left as the fronts do.
    const bool rightFirst = side == Side::Front || turn == Turn::Clockwise;
    // The middle of each trio stays Middle; the first goes right when rightFirst holds and the
    // third goes the other way. E.g. D7: back, clockwise, i = 0, rightFirst true, so Right; D4:
    // back, upright, i = 0, rightFirst false, so Left.
    if (i != 1)
        place = (i == 0) == rightFirst ? Place::Right : Place::Left;
    return Draw(side, turn, place);
}
} // namespace

PrinterSetup::PrinterSetup() : ui::Form(QStringLiteral("PrinterSetup"))
{
    // A fixed dialog without control box: it closes through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Printer Setup"));
    setDesignSize(kWidth, kHeight);
    // Auto-fill must be on for the background color set next to be painted.
    setAutoFillBackground(true);
    ui::setBackColor(this, ui::colorFromNumber(0x00C0C0C0));

    // Page t lives at index t - 1 of the stack; currentTab and showTab do the conversion.
    tabFeed = named(place(new QStackedWidget(this), 120, 120, kWidth - 240, 3480), QStringLiteral("tabFeed"));
    QWidget *pages[kTabs + 1] = {};
    for (int t = 1; t <= kTabs; ++t) {
        pages[t] = new QWidget;
        pages[t]->setObjectName(QStringLiteral("Tab%1").arg(t));
        tabFeed->addWidget(pages[t]);
    }
    // Reparents a widget onto a page and places it in design units, returning it so creation and
    // placement fit one expression.
    auto at = [](QWidget *page, QWidget *w, int left, int top, int width, int height) {
        w->setParent(page);
        w->setGeometry(ui::twipsRect(left, top, width, height));
        return w;
    };
    auto label = [&](QWidget *page, const QString &name, const QString &text, int left, int top, int width,
                     int height) {
        auto *l = named(new QLabel, name);
        // The designed captions mark the Next button's letter as a mnemonic; a label stands
        // for no shortcut, so it shows the caption as the designed labels draw it.
        l->setText(ui::CaptionText(ui::EditorText(text)));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        at(page, l, left, top, width, height);
        return l;
    };

    // 1: welcome.
    Label1 = label(pages[1], QStringLiteral("Label1"),
                   QStringLiteral("This wizard will walk you through setting up your printer."), 480, 600, 6000, 600);
    Label1->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 12, true));
    Label2 = label(pages[1], QStringLiteral("Label2"), QStringLiteral("Press &Next > to begin . . ."), 480, 1500,
                   6000, 1500);
    Label2->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 9.75));
    // Plain text, so texts set later through setText are shown as written rather than guessed to
    // be rich text.
    Label2->setTextFormat(Qt::PlainText);

    // 2: feed.
    buildFeedPage(pages[2]);

    // 3: insert envelope.
    lblInsert = label(pages[3], QStringLiteral("lblInsert"),
                      QStringLiteral("Place a standard business size envelope in the printer and press &Next >"),
                      480, 1200, 6000, 800);
    lblInsert->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 9.75));

    // 4: printed correctly?
    lblPrintedCorrectly = label(pages[4], QStringLiteral("lblPrintedCorrectly"),
                                QStringLiteral("Did the envelope print correctly?"), 240, 240, 6400, 360);
    lblPrintedCorrectly->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    imgEnvelope = named(new ui::Picture, QStringLiteral("imgEnvelope"));
    at(pages[4], imgEnvelope, 480, 840, 3000, 1320);
    imgEnvelope->setPixmap(QPixmap::fromImage(FeedPicture::DrawEnvelope(400, false)));
    auto *framePrint = named(new QGroupBox(QStringLiteral("Print Correctly?")), QStringLiteral("Frame1"));
    at(pages[4], framePrint, 4080, 900, 2000, 1100);
    optPrintOK[0] = named(new QRadioButton(QStringLiteral("Yes"), framePrint), indexed("optPrintOK", 0));
    optPrintOK[1] = named(new QRadioButton(QStringLiteral("No"), framePrint), indexed("optPrintOK", 1));
    optPrintOK[0]->setGeometry(ui::twipsRect(240, 330, 1500, 285));
    optPrintOK[1]->setGeometry(ui::twipsRect(240, 690, 1500, 285));
    // Each frame's options get their own group so answers on different pages do not uncheck one
    // another.
    group(this, {optPrintOK[0], optPrintOK[1]});

    // 5: try again.
    lblTryAgain = label(pages[5], QStringLiteral("lblTryAgain"), QString(), 240, 180, 6400, 1800);
    const char *tryTexts[] = {"Try again", "Advanced", "Setup later"};
    for (int i = 0; i < 3; ++i) {
        optTryAgain[i] = named(new QRadioButton(QString::fromLatin1(tryTexts[i])), indexed("optTryAgain", i));
        at(pages[5], optTryAgain[i], 600, 2100 + 360 * i, 2400, 285);
    }
    group(this, {optTryAgain[0], optTryAgain[1], optTryAgain[2]});
    // Try again starts checked, and the exclusive group keeps one option checked after that, so
    // Next on page 5 always has a choice to act on.
    optTryAgain[0]->setChecked(true);

    // 6: advanced.
    lblAdvanced = label(pages[6], QStringLiteral("lblAdvanced"), QStringLiteral("Advanced"), 240, 180, 3000, 400);
    lblAdvanced->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 12, true));
    lblStep = label(pages[6], QStringLiteral("lblStep"), QStringLiteral("Step 1 of 6"), 5280, 240, 1400, 300);
    lblInsertEnvelope = label(pages[6], QStringLiteral("lblInsertEnvelope"),
                              QStringLiteral(" 1.  Insert a standard envelope and press &Next >"), 240, 900, 6400, 300);
    lblPrintOK = label(pages[6], QStringLiteral("lblPrintOK"), QStringLiteral("2 .  Did it print properly?"), 240,
                       1440, 6400, 300);
    framePrintOK = named(new QGroupBox(QStringLiteral("Print Correctly?")), QStringLiteral("framePrintOK"));
    at(pages[6], framePrintOK, 600, 1860, 2000, 1100);
    optPrintOKStep[0] = named(new QRadioButton(QStringLiteral("Yes"), framePrintOK), indexed("optPrintOKStep", 0));
    optPrintOKStep[1] = named(new QRadioButton(QStringLiteral("No"), framePrintOK), indexed("optPrintOKStep", 1));
    optPrintOKStep[0]->setGeometry(ui::twipsRect(240, 330, 1500, 285));
    optPrintOKStep[1]->setGeometry(ui::twipsRect(240, 690, 1500, 285));
    group(this, {optPrintOKStep[0], optPrintOKStep[1]});
    // The question and its frame stay hidden until a step's test envelope has printed;
    // advancedStep reads lblPrintOK's hidden state to tell printing from answering.
    lblPrintOK->hide();
    framePrintOK->hide();

    // 7: failure.
    lblSorry = label(pages[7], QStringLiteral("lblSorry"),
                     QStringLiteral("Sorry we were unable to set up your printer. "), 240, 360, 6400, 400);
    lblSorry->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    lblPossibleCauses = label(pages[7], QStringLiteral("lblPossibleCauses"), QString(), 240, 1000, 6400, 1800);

    // 9: finished (8 stays empty and is never shown).
    lblFinished = label(pages[9], QStringLiteral("lblFinished"), QStringLiteral("Finished!"), 240, 360, 6400, 500);
    lblFinished->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    lblCongratulations =
        label(pages[9], QStringLiteral("lblCongratulations"),
              QStringLiteral("Congratulations!  You have successfully set up your printer.\r\n"
                             "You can re-run this wizard any time by selecting 'Setup Printer' from the Menu."),
              240, 1080, 6400, 1000);

    // The buttons along the bottom, OK on Next's place; the code box below the pages.
    cmdCancel = named(place(new QPushButton(QStringLiteral("&Cancel"), this), 2520, 3720, 1335, 375),
                      QStringLiteral("cmdCancel"));
    cmdBack = named(place(new QPushButton(QStringLiteral("< &Back"), this), 4020, 3720, 1335, 375),
                    QStringLiteral("cmdBack"));
    cmdNext = named(place(new QPushButton(QStringLiteral("&Next >"), this), 5520, 3720, 1335, 375),
                    QStringLiteral("cmdNext"));
    cmdOK = named(place(new QPushButton(QStringLiteral("&OK"), this), 5520, 3720, 1335, 375),
                  QStringLiteral("cmdOK"));
    // Shown only through offerOnlyOK, which sets it on Next's place; showDetected then moves it
    // onto Back's place so Next can show beside it.
    cmdOK->hide();
    txtReport = named(place(new QLineEdit(this), 60, 4200, 1800, 300), QStringLiteral("txtReport"));
    txtReport->setFrame(false);
    ui::setBackColor(txtReport, ui::colorFromNumber(0x00C0C0C0));
    // The code box is entered only by a click: neither Tab nor a page's change puts the focus
    // there, so no stray key lands in it.
    txtReport->setFocusPolicy(Qt::ClickFocus);
    // Cancel is not a way into the code box's check: a click on it puts back the opening's
    // code whatever the box holds.
    cmdCancel->setFocusPolicy(Qt::TabFocus);

    // Started by Form_Load; being single-shot, Timer1_Timer runs once from the event loop after
    // Form_Load returns, unless closeWizard stops it first.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);

    connect(cmdNext, &QPushButton::clicked, this, &PrinterSetup::cmdNext_Click);
    connect(cmdBack, &QPushButton::clicked, this, &PrinterSetup::cmdBack_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &PrinterSetup::cmdCancel_Click);
    connect(cmdOK, &QPushButton::clicked, this, &PrinterSetup::cmdOK_Click);
    connect(Timer1, &QTimer::timeout, this, &PrinterSetup::Timer1_Timer);
    // Only the option being turned on acts, so a switch within a group, which also turns the other
    // option off, is handled once. optPrintOKStep has no handler; advancedStep reads its checks
    // when Next is pressed.
    for (int i = 0; i < 2; ++i) {
        connect(optFeed[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optFeed_Click(i);
        });
        connect(optPrintOK[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optPrintOK_Click(i);
        });
    }
    // Fires on both check and uncheck, since either changes which pictures show.
    connect(chkRotation, &QCheckBox::toggled, this, [this] { chkRotation_Click(); });
    // The code box's check is handed to the focus guard; setting cancel inside txtReport_Validate
    // is how it refuses the text.
    focusGuard().watch(txtReport, {[this](bool &cancel) { txtReport_Validate(cancel); }, {}, {}});
}

// Builds page 2: the question, the steps, the feed frame, the rotation box, eighteen pictures
// U1-U9 and D1-D9, and nine pointers. The pictures and pointers are created at the origin and
// placed by layPictures.
void PrinterSetup::buildFeedPage(QWidget *page)
{
    auto at = [page](QWidget *w, int left, int top, int width, int height) {
        w->setParent(page);
        w->setGeometry(ui::twipsRect(left, top, width, height));
    };
    Label7 = named(new QLabel(QStringLiteral("Which direction do you feed envelopes into your printer?")),
                   QStringLiteral("Label7"));
    Label7->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    at(Label7, 120, 120, 6600, 360);
    lblSteps = named(new QLabel(ui::EditorText(QStringLiteral("1. Select Feed Method either Face up or Face Down.\r\n"
                                                              "2.  Select the Rotation of the envelope.\r\n"
                                                              "3. Select one of the pictured envelopes by clicking "
                                                              "on it.\r\n"
                                                              "4. Press Next>."))),
                     QStringLiteral("lblSteps"));
    lblSteps->setWordWrap(true);
    lblSteps->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    at(lblSteps, 120, 600, 3000, 1440);
    // The steps may take the room down to the feed frame below them.
    ui::FitWrapped(lblSteps, ui::twips(2100 - 15));

    auto *frame = named(new QGroupBox(QStringLiteral("Feed Method")), QStringLiteral("Frame2"));
    at(frame, 120, 2100, 1560, 1020);
    optFeed[0] = named(new QRadioButton(QStringLiteral("Face up"), frame), indexed("optFeed", 0));
    optFeed[1] = named(new QRadioButton(QStringLiteral("Face Down"), frame), indexed("optFeed", 1));
    optFeed[0]->setGeometry(ui::twipsRect(150, 300, 1350, 285));
    optFeed[1]->setGeometry(ui::twipsRect(150, 630, 1350, 285));
    group(this, {optFeed[0], optFeed[1]});
    // Checked before the constructor connects the toggled signals, so this does not run
    // optFeed_Click.
    optFeed[0]->setChecked(true);
    chkRotation = named(new QCheckBox(QStringLiteral("&Clockwise rotation")), QStringLiteral("chkRotation"));
    at(chkRotation, 120, 3150, 3000, 285);

    for (int n = 1; n <= 9; ++n) {
        for (const QChar letter : {QLatin1Char('U'), QLatin1Char('D')}) {
            auto *p = new ui::Picture;
            // The name, one letter and one digit, is the key picture() parses and SelectPointer
            // receives.
            p->setObjectName(QString(letter) + QString::number(n));
            p->setPixmap(QPixmap::fromImage(feedImage(letter, n)));
            p->setToolTip(QString());
            at(p, 0, 0, 630, 750);
            const QString name = p->objectName();
            // The name is captured by value so each picture reports its own key.
            connect(p, &ui::Picture::Click, this, [this, name] { SelectPointer(name); });
            (letter == QLatin1Char('U') ? U : D)[n] = p;
        }
        // Pointer n - 1 belongs to picture n on either side and stays hidden until that picture is
        // chosen.
        auto *hand = named(new QLabel(QStringLiteral("\u261F")), indexed("lblPoint", n - 1));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(26.25);
        hand->setFont(f);
        hand->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        at(hand, 0, 0, 630, 540);
        hand->hide();
        lblPoint[n - 1] = hand;
    }
}

// Maps a key like "D7" to its picture; a wrong length, a non-digit, 0, or a letter other than U or
// D gives null.
ui::Picture *PrinterSetup::picture(const QString &name) const
{
    if (name.size() != 2 || !name[1].isDigit())
        return nullptr;
    const int n = name[1].digitValue();
    if (n < 1 || n > 9)
        return nullptr;
    if (name[0] == QLatin1Char('U'))
        return U[n];
    if (name[0] == QLatin1Char('D'))
        return D[n];
    return nullptr;
}

int PrinterSetup::currentTab() const
{
    return tabFeed->currentIndex() + 1;
}

// Numbers outside 1 to 9 are ignored and leave the current page.
void PrinterSetup::showTab(int tab)
{
    if (tab >= 1 && tab <= kTabs)
        tabFeed->setCurrentIndex(tab - 1);
}

void PrinterSetup::Form_Load()
{
    setWindowTitle(QStringLiteral("Printer Setup"));
    centreOnScreen();
    showTab(1);
    // Started before the check below, so Timer1_Timer's own check runs afterwards on every path of
    // this method and sets the buttons from its own result.
    Timer1->start();
    try {
        // A true result skips the walk: no code is prepared, and only OK, or OK with Next when no
        // printer is installed, is offered.
        if (basPrintOut::HasWord(false)) {
            cmdBack->hide();
            cmdCancel->hide();
            cmdNext->hide();
            if (W::NoPrinterInstalled()) {
                showDetected();
                return;
            }
            Label1->clear();
            setText(Label2, QStringLiteral("Your printer setup is complete..."));
            offerOnlyOK();
            return;
        }
        prepare();
        focusPage();
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("Form_Load"), QStringLiteral("PrinterSetup"), QStringLiteral("UNK"),
                            QString::fromLocal8Bit(e.what()), QStringLiteral("XXX"));
    }
}

// Each call overwrites the saved code Cancel restores with the one stored now and resets the
// advanced walk to step 1; m_codeInUse turns the code box's check on.
void PrinterSetup::prepare()
{
    m_codeInUse = true;
    G::AdvancedStep = 1;
    txtReport->setText(W::StoredLayoutCode());
    G::SavedLayoutCode = txtReport->text();
    layPictures();
}

void PrinterSetup::layPictures()
{
    for (int n = 1; n <= 9; ++n) {
        U[n]->move(U[n]->x(), ui::twips(1650));
        D[n]->move(D[n]->x(), ui::twips(1650));
        // Pointers sit on a row above the pictures; e.g. n = 2 puts pointer 1 at 3400 + 800 =
        // 4200.
        lblPoint[n - 1]->move(ui::twips(3400 + 800 * (n - 1)), ui::twips(1100));
    }
    // Pointers 7-9 take the places of 1-3, as pictures 7-9 share the places of 1-3 below.
    for (int i = 0; i < 3; ++i)
        lblPoint[6 + i]->move(lblPoint[i]->pos());
    // Side by side: 1 or 7 at the left, 2 or 8 in the middle, 3 or 9 at the right.
    for (int n : {1, 2, 3, 7, 8, 9}) {
        // E.g. n = 8: (8 - 1) % 3 = 1, so 3305 + 800 = 4105, the middle place. Pictures 4-6 keep
        // the left they were built with.
        const int left = ui::twips(3305 + 800 * ((n - 1) % 3));
        U[n]->move(left, U[n]->y());
        D[n]->move(left, D[n]->y());
    }
    // Which pictures show depends on feed and rotation through basPrinterWizard::PictureShown, the
    // same test optFeed_Click applies.
    const bool faceUp = optFeed[0]->isChecked();
    const bool clockwise = chkRotation->isChecked();
    for (int n = 1; n <= 9; ++n) {
        U[n]->setVisible(W::PictureShown(n, QLatin1Char('U'), faceUp, clockwise));
        D[n]->setVisible(W::PictureShown(n, QLatin1Char('D'), faceUp, clockwise));
    }
}

void PrinterSetup::Timer1_Timer()
{
    Timer1->stop();
    Timer1->setInterval(0);
    setText(Label2, QStringLiteral("Checking Printer..."));
    // Every button is hidden while the check runs so none can be pressed; each branch below shows
    // the ones it needs.
    cmdBack->hide();
    cmdCancel->hide();
    cmdNext->hide();
    cmdOK->hide();
    try {
        if (basPrintOut::HasWord(true)) {
            if (W::NoPrinterInstalled()) {
                showDetected();
            } else {
                Label1->clear();
                setText(Label2, QStringLiteral("Vowlist was able to auto-detect your printer settings\r\n\r\n"
                                               "Your printer setup is complete..."));
                offerOnlyOK();
            }
            // Both true outcomes beep after the page is set.
            QApplication::beep();
            return;
        }
        cmdBack->show();
        cmdCancel->show();
        cmdNext->show();
        cmdOK->hide();
        // What the test envelope will become, where no printer takes it.
        if (W::NoPrinterInstalled())
            setText(Label2, W::WelcomeWithoutPrinterText(print::PrintoutFolder()));
        prepare();
        focusPage();
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("Timer1_Timer"), QStringLiteral("PrinterSetup"), QStringLiteral("UNK"),
                            QString::fromLocal8Bit(e.what()), QStringLiteral("XXX"));
        // Never leave the window without a way out.
        cmdCancel->show();
    }
}

void PrinterSetup::optFeed_Click(int)
{
    // The index passed is unused; the shown set is worked out from the current checks. Every
    // pointer is hidden and Next is disabled until a picture is picked again, since the earlier
    // pick may no longer be on show.
    const bool faceUp = optFeed[0]->isChecked();
    const bool clockwise = chkRotation->isChecked();
    for (int n = 1; n <= 9; ++n) {
        U[n]->setVisible(W::PictureShown(n, QLatin1Char('U'), faceUp, clockwise));
        D[n]->setVisible(W::PictureShown(n, QLatin1Char('D'), faceUp, clockwise));
        lblPoint[n - 1]->hide();
    }
    cmdNext->setEnabled(false);
}

void PrinterSetup::chkRotation_Click()
{
    // Rotation changes the shown set just as a feed change does.
    optFeed_Click(1);
}

void PrinterSetup::SelectPointer(const QString &name)
{
    // Clearing every pointer and frame first keeps at most one picture marked; an unknown name
    // stops after that with Next unchanged.
    for (QLabel *p : lblPoint)
        p->hide();
    for (int n = 1; n <= 9; ++n) {
        U[n]->setFrameStyle(QFrame::NoFrame);
        D[n]->setFrameStyle(QFrame::NoFrame);
    }
    ui::Picture *pic = picture(name);
    if (!pic)
        return;
    // picture() already checked that the digit is 1-9, so e.g. "U4" shows pointer 3.
    const int n = name.right(1).toInt();
    lblPoint[n - 1]->show();
    pic->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The layout code comes from the picture's key under the current feed; it is put in the box
    // and passed on before Next is enabled.
    txtReport->setText(W::LayoutCodeOf(W::PictureKey(name, optFeed[0]->isChecked())));
    SetReport();
    cmdNext->setEnabled(true);
}

void PrinterSetup::SetReport()
{
    // Hands the box's text as it stands to basPrinterWizard::SetReport.
    W::SetReport(txtReport->text());
}

void PrinterSetup::txtReport_Validate(bool &cancel)
{
    // Where only OK is offered the box holds no code of the wizard's: leaving it stores nothing.
    if (!m_codeInUse)
        return;
    const QString text = txtReport->text();
    const std::optional<basLayoutCode::LayoutCode> code = basLayoutCode::Read(text);
    if (!code) {
        // A code the wizard put there and the user left as it was is not the user's to answer for.
        if (!txtReport->isModified())
            return;
        ui::MsgBox(basLayoutCode::NotACodeText(text), ui::Buttons::OK, ui::Icon::Exclamation);
        cancel = true;
        return;
    }
    // A readable code is written back in the form basLayoutCode::Text gives it, and that text is
    // what SetReport passes on.
    txtReport->setText(basLayoutCode::Text(*code));
    SetReport();
}

void PrinterSetup::focusPage()
{
    // The page's own controls take the focus (its chosen option first), else the way on.
    const auto takes = [this](QWidget *w) {
        return w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    // Three passes run in order: a checked radio button on the current page, then the page's first
    // focusable control in findChildren order, then Next, OK, Back and Cancel. Hidden controls
    // such as page 6's question frame, disabled ones and click-only ones like the code box never
    // qualify; if nothing does, the focus stays put.
    QWidget *target = nullptr;
    const QList<QWidget *> controls = tabFeed->currentWidget()->findChildren<QWidget *>();
    for (QWidget *w : controls) {
        auto *option = qobject_cast<QRadioButton *>(w);
        if (option && option->isChecked() && takes(w)) {
            target = w;
            break;
        }
    }
    for (QWidget *w : controls)
        if (!target && takes(w))
            target = w;
    for (QWidget *w : {static_cast<QWidget *>(cmdNext), static_cast<QWidget *>(cmdOK),
                       static_cast<QWidget *>(cmdBack), static_cast<QWidget *>(cmdCancel)})
        if (!target && takes(w))
            target = w;
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void PrinterSetup::optPrintOK_Click(int)
{
    // Either answer enables Next; nextStep reads which one is checked.
    cmdNext->setEnabled(true);
}

void PrinterSetup::finishedPage()
{
    // Next on page 9 reads "Finished!" and leads to case 9 of nextStep, which records the set-up
    // and closes.
    showTab(9);
    cmdBack->setEnabled(false);
    cmdNext->setText(QStringLiteral("&Finished!"));
}

void PrinterSetup::cmdNext_Click()
{
    nextStep();
    if (isVisible()) // not once the wizard closed
        focusPage();
}

void PrinterSetup::nextStep()
{
    switch (currentTab()) {
    case 1:
        // When showDetected offered the test envelope, the first Next switches to the full walk,
        // restoring Back and Cancel and preparing the code, before showing the feed page.
        if (m_testOffered)
            walkToTestEnvelope();
        showTab(2);
        // Next stays off on page 2 until SelectPointer marks a picture.
        cmdNext->setEnabled(false);
        return;
    case 2:
        showTab(3);
        return;
    case 3: {
        // Earlier answers are cleared so page 4 asks afresh, and Next stays off until
        // optPrintOK_Click enables it.
        clear({optPrintOK[0], optPrintOK[1]});
        QString reason;
        switch (PrintTestEnvelope(&reason)) {
        case BasPrinterSetup::TestPrint::Printed:
            cmdNext->setEnabled(false);
            showTab(4);
            return;
        case BasPrinterSetup::TestPrint::OffPaper:
            // Nothing printed, so there is nothing to ask about: back to the feeds.
            ui::MsgBox(W::FeedCannotPrintText(W::StoredLayoutCode()), ui::Buttons::OK, ui::Icon::Exclamation);
            cmdNext->setEnabled(false);
            showTab(2);
            return;
        case BasPrinterSetup::TestPrint::Failed:
            // Failed explains why; Stopped says nothing.
            ui::MsgBox(W::TestNotPrintedText(reason), ui::Buttons::OK, ui::Icon::Exclamation);
            break;
        case BasPrinterSetup::TestPrint::Stopped:
            break;
        }
        // Nothing printed: this page stays, so Next tries again once the cause is mended.
        return;
    }
    // With neither answer checked, page 4 stays as it is.
    case 4:
        if (optPrintOK[0]->isChecked()) {
            finishedPage();
        } else if (optPrintOK[1]->isChecked()) {
            showTab(5);
            setText(lblTryAgain, W::TryAgainText());
        }
        return;
    case 5:
        if (optTryAgain[0]->isChecked()) {
            showTab(2);
            cmdNext->setEnabled(false);
        } else if (optTryAgain[1]->isChecked()) {
            showTab(6);
            G::AdvancedStep = 1;
        } else if (optTryAgain[2]->isChecked()) {
            // Setup later takes the Cancel path: the saved code is restored and the wizard closes.
            cmdCancel_Click();
        }
        return;
    case 6:
        advancedStep();
        return;
    case 7:
        // Next on the failure page likewise acts as Cancel.
        cmdCancel_Click();
        return;
    case 9:
        // Only this path records the set-up as done before closing.
        W::RecordSetUpDone();
        closeWizard();
        return;
    default:
        return;
    }
}

void PrinterSetup::advancedStep()
{
    // Page 6 alternates: while the question is hidden, Next prints the current step's code; once
    // it is shown, Next reads the answer.
    if (lblPrintOK->isHidden()) {
        txtReport->setText(W::AdvancedCode(G::AdvancedStep));
        SetReport();
        QString reason;
        const BasPrinterSetup::TestPrint printed = PrintTestEnvelope(&reason);
        if (printed == BasPrinterSetup::TestPrint::Failed)
            ui::MsgBox(W::TestNotPrintedText(reason), ui::Buttons::OK, ui::Icon::Exclamation);
        // Nothing printed is nothing to ask about; the next Next tries again.
        if (printed != BasPrinterSetup::TestPrint::Printed)
            return;
        lblPrintOK->show();
        framePrintOK->show();
        return;
    }
    // Yes finishes; with no answer checked, Next does nothing.
    if (optPrintOKStep[0]->isChecked()) {
        finishedPage();
        return;
    }
    if (!optPrintOKStep[1]->isChecked())
        return;
    // A No moves one step on; e.g. a No at step 6 makes it 7, which leads to failure page 7 below.
    G::AdvancedStep = static_cast<std::int16_t>(G::AdvancedStep + 1);
    lblStep->setText(QStringLiteral("Step ") + QString::number(G::AdvancedStep) + QStringLiteral(" of 6"));
    // The new code goes into the box only; the next Next passes it on when the branch above sets
    // it again and calls SetReport.
    txtReport->setText(W::AdvancedCode(G::AdvancedStep));
    lblPrintOK->hide();
    framePrintOK->hide();
    clear({optPrintOKStep[0], optPrintOKStep[1]});
    if (G::AdvancedStep >= 7) {
        showTab(7);
        // The failure page shows a fixed code in the box; its Next then goes through
        // cmdCancel_Click, which restores the saved code.
        txtReport->setText(QStringLiteral("L5"));
        setText(lblPossibleCauses, W::PossibleCausesText(G::AppTitle));
    }
}

void PrinterSetup::cmdBack_Click()
{
    backStep();
    focusPage();
}

void PrinterSetup::backStep()
{
    switch (currentTab()) {
    // Back to page 1 re-enables Next, which page 2 had kept disabled until a pick.
    case 2:
        showTab(1);
        cmdNext->setEnabled(true);
        return;
    case 3:
        showTab(2);
        cmdNext->setEnabled(false);
        return;
    case 4:
        showTab(3);
        cmdNext->setEnabled(true);
        return;
    case 5:
        showTab(4);
        cmdNext->setEnabled(true);
        return;
    // Leaving page 6 resets its step label, code and question; G::AdvancedStep itself is reset
    // when nextStep's case 5 enters page 6 again.
    case 6:
        showTab(5);
        lblStep->setText(QStringLiteral("Step 1 of 6"));
        txtReport->setText(W::AdvancedCode(1));
        cmdNext->setEnabled(true);
        lblPrintOK->hide();
        framePrintOK->hide();
        return;
    // Pages 1, 7, 8 and 9 have no way back.
    default:
        return;
    }
}

void PrinterSetup::cmdCancel_Click()
{
    try {
        // Puts back the code prepare last saved, both in the box and through RestoreLayoutCode.
        txtReport->setText(G::SavedLayoutCode);
        W::RestoreLayoutCode(G::SavedLayoutCode);
    } catch (const std::exception &) {
        // Cancel goes on whatever fails on its way.
    }
    // The menu is activated before the wizard closes here, while OK closes first.
    if (ui::Form *menu = ui::ScreenManager::instance().find(QStringLiteral("Menu")))
        if (menu->isVisible())
            menu->activateWindow();
    closeWizard();
}

void PrinterSetup::cmdOK_Click()
{
    // OK restores no code; it only closes and hands the focus to a visible menu.
    closeWizard();
    if (ui::Form *menu = ui::ScreenManager::instance().find(QStringLiteral("Menu")))
        if (menu->isVisible())
            menu->activateWindow();
}

void PrinterSetup::offerOnlyOK()
{
    // Turns off the code check and the test offer; showDetected sets m_testOffered again after
    // calling this.
    m_codeInUse = false;
    m_testOffered = false;
    // OK takes Next's place and the focus; callers decide whether Next is shown.
    cmdOK->move(cmdNext->pos());
    cmdOK->show();
    cmdOK->setFocus(Qt::OtherFocusReason);
}

void PrinterSetup::showDetected()
{
    // The set-up is complete, and what was found is said: prints become PDF files, and a test
    // envelope shows how they are laid out.
    setText(Label1, W::NoPrinterHeading());
    setText(Label2, W::DetectedWithoutPrinterText(print::PrintoutFolder()));
    ui::FitWrapped(Label2, ui::twips(3480 - 60));
    cmdBack->hide();
    cmdCancel->hide();
    offerOnlyOK();
    m_testOffered = true;
    cmdOK->move(cmdBack->pos()); // beside Next, on Back's place
    // Next stays usable beside OK so nextStep's page 1 case can take up the test walk.
    cmdNext->setEnabled(true);
    cmdNext->show();
}

void PrinterSetup::walkToTestEnvelope()
{
    // From here the wizard walks the set-up as without the document printing: Cancel puts
    // back the code of the opening.
    m_testOffered = false;
    cmdOK->hide();
    cmdBack->show();
    cmdCancel->show();
    // prepare saves the stored code now, so a later Cancel restores this one.
    prepare();
}

void PrinterSetup::keyPressEvent(QKeyEvent *event)
{
    // Where OK is the only way out, Return and Escape take it, as a dialog's keys do.
    // Beside Next, Return stays the focused button's and only Escape takes OK.
    const int key = event->key();
    const bool onlyOK = !cmdNext->isVisible();
    // The keypad modifier is masked out so keypad Enter counts as Enter; any other modifier lets
    // the key pass on.
    if (cmdOK->isVisible() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (key == Qt::Key_Escape || (onlyOK && (key == Qt::Key_Return || key == Qt::Key_Enter)))) {
        event->accept();
        cmdOK_Click();
        return;
    }
    // Every other key goes the base form's way.
    ui::Form::keyPressEvent(event);
}

void PrinterSetup::closeWizard()
{
    // Stopping the timer first keeps a pending Timer1_Timer from acting on a form being unloaded.
    Timer1->stop();
    ui::ScreenManager::instance().unload(this);
}

void PrinterSetup::closeEvent(QCloseEvent *event)
{
    // The window manager's close acts as the way out the window offers.
    event->ignore();
    if (cmdOK->isVisible())
        cmdOK_Click();
    else
        cmdCancel_Click();
}
