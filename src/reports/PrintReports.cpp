#include "reports/PrintReports.h"

#include "address/basAddress.h"
#include "platform/print/PrinterBackend.h"
#include "platform/sys/Repaint.h"
#include "platform/ui/ChooserFit.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/ItemRows.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Resizer.h"
#include "platform/ui/ScreenManager.h"
#include "reports/ReportLayout.h"
#include "reports/ReportWindow.h"
#include "shell/NavigationBar.h"
#include "shell/TipsBox.h"
#include "shell/basFormColors.h"
#include "shell/basNavigation.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QShowEvent>
#include <QWindow>

namespace
{
constexpr int kWidth = 11955;
constexpr int kHeight = 8565;
const QString kCrLf = QStringLiteral("\r\n");

QLabel *heading(ui::Form *form, const QString &name, const QString &text, int left, int top, int width, int height)
{
    auto *l = form->place(new QLabel(text, form), left, top, width, height);
    l->setObjectName(name);
    ui::setTag(l, QStringLiteral("fLight"));
    return l;
}

// The step headings in one face: bold 18 point where the system's sans face fits every
// heading's box, else the largest size that fits them all.
void sizeHeadings(std::initializer_list<QLabel *> headings)
{
    QFont font = ui::designFont(QStringLiteral("MS Sans Serif"), 18, true);
    auto fits = [&headings](const QFont &f) {
        const QFontMetrics fm(f);
        for (const QLabel *l : headings)
            if (fm.horizontalAdvance(l->text()) > l->contentsRect().width() - 2 ||
                fm.height() > l->contentsRect().height())
                return false;
        return true;
    };
    while (font.pointSizeF() > 10 && !fits(font))
        font.setPointSizeF(font.pointSizeF() - 0.5);
    for (QLabel *l : headings)
        l->setFont(font);
}

// The report list marks the chosen entry only. The focus frame the style draws on an entry the
// keyboard reached without choosing it would look like a choice that Preview does not see.
// Its rows hold the face's accents and descenders, as the program's other lists do.
class ChosenEntryDelegate : public ui::ItemRows
{
public:
    using ui::ItemRows::ItemRows;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        ui::ItemRows::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected))
            option->state &= ~QStyle::State_HasFocus;
    }
};

// The keyboard reaching the report list without a chosen entry leaves no entry current, so
// the first arrow key chooses the first entry rather than the one after an unmarked one.
class ReportList : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QListWidget::focusInEvent(event);
        if (const QListWidgetItem *current = currentItem(); current && !current->isSelected())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
};

void setBold(QLabel *label, bool bold)
{
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
}

// A failure of a handler is logged and told; the screen stays as it was.
void reportFailure(const QString &routine, const QString &what, const QString &message)
{
    basErrors::LogError(routine, QStringLiteral("PrintReports"), QStringLiteral("UNK"), what, QStringLiteral("XXX"));
    ui::MsgBox(message + kCrLf + what, ui::Buttons::OK, ui::Icon::Exclamation);
}
} // namespace

PrintReports::PrintReports() : ui::Form(QStringLiteral("PrintReports"))
{
    setDesignSize(kWidth, kHeight);
    imgBackGround0 = place(new ui::Picture(this), 0, 0, kWidth, kHeight);
    imgBackGround0->setObjectName(QStringLiteral("imgBackGround0"));
    imgLogo = place(new ui::Picture(this), 9180, 450, 2460, 795);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setScaledContents(true);

    Shape3 = place(new QLabel(this), 1710, 1815, 6150, 4830);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    ui::setTag(Shape3, QStringLiteral("fLight"));

    // The headings reach to the panel's right edge (the face is wider than the design's) and
    // end where the control below them starts, so nothing lies over their text.
    constexpr int headingLeft = 1845;
    constexpr int headingWidth = 1710 + 6150 - 135 - headingLeft;
    lblMailLists = heading(this, QStringLiteral("lblMailLists"), QStringLiteral("1  Select a list"), headingLeft,
                           1905, headingWidth, 2325 - 1905);
    cboMaillists = place(new ui::DropDown(this), 2310, 2325, 4860, 450);
    cboMaillists->setObjectName(QStringLiteral("cboMaillists"));
    ui::fitToLongestRow(cboMaillists);
    lblListReports = heading(this, QStringLiteral("lblListReports"), QStringLiteral("2  Select a report"),
                             headingLeft, 3015, headingWidth, 3435 - 3015);
    lstReports = place(new ReportList(this), 2295, 3435, 4890, 1920);
    lstReports->setObjectName(QStringLiteral("lstReports"));
    lstReports->setMouseTracking(true);
    lstReports->setItemDelegate(new ChosenEntryDelegate(lstReports));
    lstReports->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 12, false));
    lblPrint = heading(this, QStringLiteral("lblPrint"), QStringLiteral("3  Preview or Print report"), headingLeft,
                       5490, headingWidth, 495);
    sizeHeadings({lblMailLists, lblListReports, lblPrint});

    const int saveLeft[2] = {5415, 6585};
    for (int i = 0; i < 2; ++i) {
        auto *b = place(new ui::PictureButton(this), saveLeft[i], 6030, 1110, 450);
        b->setObjectName(basNavigation::ControlName("imgSave", i));
        b->setAutoSwap(false);
        b->setScaledContents(true);
        connect(b, &ui::Picture::Click, this, [this, i] { imgSave_Click(i); });
        connect(b, &ui::Picture::MouseDown, this, [this, i](int, int, int, int) { imgSaveDown(true, i); });
        connect(b, &ui::Picture::MouseUp, this, [this, i](int, int, int, int) { imgSaveDown(false, i); });
        connect(b, &ui::Picture::MouseMove, this, [this, i](int, int, int, int) {
            showTip(i == 0 ? QStringLiteral("cmdPreview") : QStringLiteral("cmdPrintReport"));
        });
        imgSave[std::size_t(i)] = b;
    }

    NavigationBar::Layout nav;
    nav.buttonsLeft = 9180;
    nav.buttonsTop = 4455;
    nav.pitch = 787;
    nav.tipsLeft = 9405;
    nav.tipsTop = 1605;
    nav.tipsWidth = 2010;
    nav.tipsHeight = 2520;
    nav.formWidth = kWidth;
    bar = new NavigationBar(this, nav);
    bar->attachBackground(imgBackGround0);
    txtTips = bar->txtTips;
    txtTips->setObjectName(QStringLiteral("txtTips"));
    ui::setTag(txtTips, QStringLiteral("fLight"));

    // The panel lies behind the steps, the background behind everything.
    Shape3->lower();
    imgBackGround0->lower();
    PVResizer1 = new ui::Resizer(this);
    PVResizer1->setObjectName(QStringLiteral("PVResizer1"));

    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &PrintReports::noteFocusWindow);
    connect(cboMaillists, &ui::DropDown::Click, this, &PrintReports::cboMaillists_Click);
    cboMaillists->comboBox()->installEventFilter(this);
    cboMaillists->comboBox()->lineEdit()->installEventFilter(this);
    connect(cboMaillists, &ui::DropDown::MouseMove, this,
            [this](int, int, int, int) { showTip(QStringLiteral("cboReportMailList")); });
    connect(lstReports, &QListWidget::entered, this, [this] { showTip(QStringLiteral("lstReports")); });
    connect(imgBackGround0, &ui::Picture::MouseMove, this,
            [this](int, int, int, int) { showTip(QStringLiteral("FormPrintReports")); });

    // The heading of the step being worked on stands bold.
    for (QLabel *heading : {lblMailLists, lblListReports})
        heading->setProperty(ui::kWeightShowsFocus, true);
    ui::FocusGuard &guard = focusGuard();
    guard.watch(cboMaillists, {[this](bool &cancel) { cboMaillists_Validate(cancel); },
                               [this] {
                                   setBold(lblMailLists, true);
                                   showTip(QStringLiteral("cboReportMailList"));
                               },
                               [this] { setBold(lblMailLists, false); }});
    guard.watch(lstReports, {{},
                             [this] {
                                 setBold(lblListReports, true);
                                 showTip(QStringLiteral("lstReports"));
                             },
                             [this] { setBold(lblListReports, false); }});
}

void PrintReports::Form_Load()
{
    basFormColors::SetFormColors(this);
    imgSaveDown(false, 0);
    imgSaveDown(false, 1);
    lstReports->clear();
    for (const ReportEntry &e : kReportEntries)
        lstReports->addItem(QString::fromLatin1(e.entry));
    lstReports->setCurrentRow(-1);
    RefreshcboMailList();
    chooseFirstList();
    setWindowTitle(basGlobal::AppTitle + QStringLiteral(" - Print Reports"));
    centreOnScreen();
}

void PrintReports::Form_Activate()
{
    RefreshcboMailList();
    chooseFirstList();
}

void PrintReports::changeEvent(QEvent *event)
{
    ui::Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isUnloading() && m_activateOnReturn) {
        m_activateOnReturn = false;
        Form_Activate();
    }
}

void PrintReports::showEvent(QShowEvent *event)
{
    ui::Form::showEvent(event);
    if (!event->spontaneous())
        m_activateOnReturn = true;
}

void PrintReports::noteFocusWindow(QWindow *window)
{
    // No window (another program has the focus) and this screen itself change nothing.
    if (!window || window == windowHandle())
        return;
    QWidget *taker = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            taker = w;
    bool own = false;
    for (QWidget *w = taker; w && !own; w = w->parentWidget())
        own = w == this;
    m_activateOnReturn = !own;
}

void PrintReports::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (!isUnloading())
        basNavigation::CaptionButton(this, 3);
}

void PrintReports::RefreshcboMailList()
{
    cboMaillists->Clear();
    cboMaillists->setColumns(2);
    cboMaillists->setColumnWidth(1, 0);
    try {
        basUtilities::OpenDataDb();
        db::Recordset rs = basGlobal::DataDb->openSnapshot(
            QStringLiteral("SELECT MailListID, MailListName FROM tblMailList ORDER BY MailListName"));
        if (!basUtilities::HasRecords(rs, true))
            return;
        for (int row = 0; !rs.eof(); rs.moveNext(), ++row) {
            cboMaillists->AddItem(rs.field(QStringLiteral("MailListName")).toString());
            cboMaillists->setColumnText(row, 1, rs.field(QStringLiteral("MailListID")).toString());
        }
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("RefreshcboMailList"), name(), QStringLiteral("UNK"),
                            QString::fromLocal8Bit(e.what()), QStringLiteral("XXX"));
    }
}

void PrintReports::chooseFirstList()
{
    cboMaillists->setListIndex(0);
    writePrintParam();
}

void PrintReports::writePrintParam()
{
    const int row = cboMaillists->ListIndex();
    if (row < 0)
        return;
    const db::Value id(cboMaillists->ColumnText(row, 1));
    if (!id.isNumeric())
        return;
    try {
        basUtilities::OpenDataDb();
        basGlobal::DataDb->execute(QStringLiteral("UPDATE PrintParam SET MailListID = ? WHERE ParamID = 1"),
                                   {id.toInt()});
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("cboMaillists_Click"), name(), QStringLiteral("UNK"),
                            QString::fromLocal8Bit(e.what()), QStringLiteral("XXX"));
    }
}

void PrintReports::cboMaillists_Click()
{
    writePrintParam();
}

void PrintReports::refuseTypedName()
{
    ui::MsgBox(QStringLiteral("The value you entered is not in the list.") + kCrLf +
                   QStringLiteral("Please select an item from the list."),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Invaled Entry"));
    chooseFirstList();
}

bool PrintReports::confirmTypedList()
{
    const int row = cboMaillists->ListIndex();
    if (row < 0) {
        refuseTypedName();
        return false;
    }
    // A name typed in other letters shows as its list is spelled.
    if (cboMaillists->Text() != cboMaillists->ColumnText(row, 0))
        cboMaillists->setListIndex(row);
    writePrintParam();
    return true;
}

void PrintReports::cboMaillists_Validate(bool &cancel)
{
    cancel = false; // the focus moves on either way
    confirmTypedList();
}

bool PrintReports::eventFilter(QObject *watched, QEvent *event)
{
    // The box passes its keys to its text without the text's filters, so both are watched.
    if ((watched == cboMaillists->comboBox() || watched == cboMaillists->comboBox()->lineEdit()) &&
        event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirmTypedList();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void PrintReports::imgSaveDown(bool pressed, int index)
{
    if (index < 0 || index > 1)
        return;
    const QString file = QString::fromLatin1(index == 0 ? "btnPreview" : "btnPrint") +
                         (pressed ? QStringLiteral("_Over") : QString()) + QStringLiteral(".gif");
    imgSave[std::size_t(index)]->LoadPicture(basUtilities::AppFile(file));
}

void PrintReports::imgSave_Click(int index)
{
    // The list the box names is the one reported, typed and not yet left too (a picture
    // takes no focus, so the box's check has not run): text that names no list is refused
    // and nothing opens.
    if (!confirmTypedList())
        return;
    const db::Value id(cboMaillists->ColumnText(cboMaillists->ListIndex(), 1));
    try {
        if (!basAddress::MailListHasMembers(std::int32_t(id.toInt()))) {
            ui::MsgBox(QStringLiteral("You can not view this report because there are no names in the list.") + kCrLf +
                           QStringLiteral("Go to the Manage Maillist page and add the names you want") + kCrLf +
                           QStringLiteral("from the left side to the right side."),
                       ui::Buttons::OK, ui::Icon::Exclamation);
            return;
        }
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("imgSave_Click"), QString::fromLocal8Bit(e.what()),
                      QStringLiteral("The report could not be made."));
        return;
    }
    const QListWidgetItem *chosen = lstReports->currentItem();
    const QString entry = chosen && chosen->isSelected() ? chosen->text() : QString();
    for (const ReportEntry &e : kReportEntries) {
        if (entry != QLatin1String(e.entry))
            continue;
        if (index == 0) {
            ui::ScreenManager::instance().show(QString::fromLatin1(e.window));
            return;
        }
        // One print at a time: the pictures are disabled while it runs, and what the user did
        // meanwhile is handled before they are enabled again, so a second click prints nothing.
        for (ui::PictureButton *b : imgSave)
            b->setEnabled(false);
        try {
            PrintLayout(QString::fromLatin1(e.layout));
        } catch (const print::PrintError &ex) {
            // The log keeps what failed; the user reads it as they can mend it.
            basErrors::LogError(QStringLiteral("imgSave_Click"), QStringLiteral("PrintReports"), QStringLiteral("UNK"),
                                ex.description(), QStringLiteral("XXX"));
            ui::MsgBox(QStringLiteral("The report could not be printed.") + kCrLf +
                           (ex.userText().isEmpty() ? ex.description() : ex.userText()),
                       ui::Buttons::OK, ui::Icon::Exclamation);
        } catch (const std::exception &ex) {
            reportFailure(QStringLiteral("imgSave_Click"), QString::fromLocal8Bit(ex.what()),
                          QStringLiteral("The report could not be printed."));
        }
        const QPointer<PrintReports> alive(this);
        sys::DeliverPendingInput();
        if (!alive)
            return; // that input closed the screen
        for (ui::PictureButton *b : imgSave)
            b->setEnabled(true);
        return;
    }
}

void PrintReports::showTip(const QString &key)
{
    basNavigation::ShowTip(this, key);
}
