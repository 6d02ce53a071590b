#include "printscreen/RepliesTab.h"

#include "platform/db/Error.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/LongText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Resizer.h"
#include "platform/ui/TextLines.h"
#include "printscreen/ListColumns.h"
#include "printscreen/PrintContext.h"
#include "printscreen/TabControls.h"
#include "printscreen/basReplies.h"
#include "store/basErrors.h"
#include "store/basUtilities.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>

using namespace TabControls;

namespace
{
// Designed from the tab control's top edge; the page starts below its row of tabs.
constexpr int kStrip = 360;

// Steps a label's face down from its designed size until its text, wrapped where the label
// wraps and bold as while its box has the focus, fits the label; a long household name
// would otherwise run under the box below it.
void fitWrapped(QLabel *l, double designedPoints)
{
    // Sizes in the scale the window shows, rescaled or not.
    const double scale = ui::FaceScale(l);
    const double smallest = 6 * scale, step = 0.75 * scale;
    QFont bold = l->font();
    bold.setBold(true);
    const QRect room = l->contentsRect();
    double size = designedPoints * scale;
    for (; size - step >= smallest; size -= step) {
        bold.setPointSizeF(size);
        const QRect need =
            QFontMetrics(bold).boundingRect(room, int(l->alignment()) | Qt::TextWordWrap, l->text());
        if (need.height() <= room.height() && need.width() <= room.width())
            break;
    }
    QFont f = l->font();
    f.setPointSizeF(size);
    l->setFont(f);
}
// The attendance question for a household. A name the label cannot hold even at the smallest
// face is cut with "…" to a line of it, so the question still reads to its end.
QString attendanceQuestion(const QLabel *l, const QString &name)
{
    QFont smallest = l->font();
    smallest.setBold(true);
    smallest.setPointSizeF(6 * ui::FaceScale(l));
    const QFontMetrics fm(smallest);
    const QRect room = l->contentsRect();
    const int holds = std::max(1, room.height() / std::max(1, fm.lineSpacing())) * room.width();
    const QString shown = ui::AdvanceUpTo(fm, name, holds) > holds ? ui::ElidedRight(fm, name, room.width()) : name;
    return QStringLiteral("How many people from the ") + shown + QStringLiteral(" family will attend?");
}
} // namespace

RepliesTab::RepliesTab(PrintContext &context, QWidget *parent) : PrintTab(2, context, parent)
{
    lstRSVP = place(new ui::ColumnList(this), 75, 1275 - kStrip, 5835, 6075);
    lstRSVP->setObjectName(QStringLiteral("lstRSVP"));
    connect(lstRSVP, &ui::ColumnList::SelChange, this, [this](int) { lstRSVP_SelChange(); });
    // A row can become current without being highlighted (the list reached by the keyboard)
    // and be unselected while it stays current: the chosen household follows both.
    connect(lstRSVP->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { lstRSVP_SelChange(); });
    connect(lstRSVP, &ui::ColumnList::DblClick, this, [this] { txtWillAttend->setFocus(); });
    connect(lstRSVP, &ui::ColumnList::KeyPress, this, [this](int key) { lstRSVP_KeyPress(key); });
    connect(lstRSVP, &ui::ColumnList::MouseMove, this,
            [this](int, int, int, int) { Q_EMIT tipRequested(QStringLiteral("lstRSVP")); });

    // The question ends where the answer box starts, so no line of it is covered.
    lblHowMany = place(label(this, QString(), "lblHowMany"), 6240, 1065 - kStrip, 1995, 1800 - 1065 - 15);
    lblHowMany->setAlignment(Qt::AlignCenter);
    lblHowMany->setWordWrap(true);
    txtWillAttend = place(new QLineEdit(this), 6525, 1800 - kStrip, 1410, 360);
    txtWillAttend->setObjectName(QStringLiteral("txtWillAttend"));
    txtWillAttend->setAlignment(Qt::AlignCenter);
    lblGifts = place(label(this, QStringLiteral("Gift/Notes"), "lblGifts"), 6120, 2160 - kStrip, 2250, 255);
    txtMailListHouseholdNotes = place(new QTextEdit(this), 6120, 2415 - kStrip, 2250, 2025);
    txtMailListHouseholdNotes->setObjectName(QStringLiteral("txtMailListHouseholdNotes"));
    txtMailListHouseholdNotes->setAcceptRichText(false);
    txtMailListHouseholdNotes->setTabChangesFocus(true);
    ui::WrapLongRuns(txtMailListHouseholdNotes);
    lblAddGuests = place(label(this, QStringLiteral("* People Invited Includes 1 Guest"), "lblAddGuests"),
                         5940, 4470 - kStrip, 2640, 255);
    lblAddGuests->setAlignment(Qt::AlignCenter);
    fitWrapped(lblAddGuests, kLabelPoints);
    lblAddGuests->setVisible(false);

    buildTotals();

    imgResetRSVPCount = place(new ui::PictureButton(this), 5985, 6660 - kStrip, 2520, 675);
    imgResetRSVPCount->setObjectName(QStringLiteral("imgResetRSVPCount"));
    imgResetRSVPCount->setPictures(picture("btnResetRSVPCount", false), picture("btnResetRSVPCount", true));
    imgResetRSVPCount->setScaledContents(true);
    connect(imgResetRSVPCount, &ui::Picture::Click, this, [this] { imgResetRSVPCount_Click(); });
    connect(imgResetRSVPCount, &ui::Picture::MouseMove, this,
            [this](int, int, int, int) { Q_EMIT tipRequested(QStringLiteral("ResetRSVP")); });

    chkNotesChanged = new QCheckBox(QStringLiteral("Notes Changed"), this);
    chkNotesChanged->setObjectName(QStringLiteral("chkNotesChanged"));
    chkNotesChanged->setVisible(false);
    txtHouseHoldID = hiddenBox(this, "txtHouseHoldID");
    showNoHousehold();
}

void RepliesTab::buildTotals()
{
    const char *captions[] = {"Total Invitations", "People Invited", "RSVPs Returned", "% Returned",
                              "Total Attendees"};
    const char *names[] = {"txtTotalInvitations", "txtTotalPeopleInvited", "txtRSVPsReturned",
                           "txtPercentRSVP", "txtRSVPTotalPeople"};
    QLineEdit **boxes[] = {&txtTotalInvitations, &txtTotalPeopleInvited, &txtRSVPsReturned, &txtPercentRSVP,
                           &txtRSVPTotalPeople};
    QLabel *totalLabels[5];
    int boxWidth = ui::twips(690);
    int captionWidth = 0;
    for (int i = 0; i < 5; ++i) {
        QLabel *l =
            place(label(this, QString::fromLatin1(captions[i])), 5985, 4815 - kStrip + i * 345, 1680, 360);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *box = place(new QLineEdit(this), 7695, 4815 - kStrip + i * 345, 690, 360);
        box->setObjectName(QString::fromLatin1(names[i]));
        box->setAlignment(Qt::AlignRight);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        *boxes[i] = box;
        totalLabels[i] = l;
        // A count has at most five digits; the percentage is widest at 100.00%.
        boxWidth = std::max(boxWidth,
                            widthToShow(box, i == 3 ? QStringLiteral("100.00%") : QStringLiteral("88888")));
        // A little room: a face drawn larger (the window maximised) grows not quite in step.
        captionWidth = std::max(captionWidth, l->fontMetrics().horizontalAdvance(l->text()) + 3);
    }
    // The designed 690 twips fit a narrower face than today's: the boxes take the width their
    // widest value needs, out to the reset button's right edge and then leftwards; the captions
    // end where the boxes start, reaching left as far as the reply list if they need to.
    const int boxRight =
        std::min(ui::twips(5985 + 2520), std::max(ui::twips(7695 + 690), ui::twips(7695) + boxWidth));
    const int boxLeft = boxRight - boxWidth;
    const int captionRight = boxLeft - ui::twips(30);
    const int captionLeft =
        std::max(ui::twips(75 + 5835 + 15), std::min(ui::twips(5985), captionRight - captionWidth));
    for (int i = 0; i < 5; ++i) {
        QLineEdit *box = *boxes[i];
        box->setGeometry(boxLeft, box->y(), boxWidth, box->height());
        totalLabels[i]->setGeometry(captionLeft, box->y(), captionRight - captionLeft, box->height());
    }
}

void RepliesTab::watchFocus(ui::FocusGuard &guard)
{
    {
        // As a styled box, but a number that is no count keeps the focus with its message.
        ui::FocusGuard::Handlers h;
        h.validate = [this](bool &cancel) { cancel = !txtWillAttend_Validate(); };
        h.gotFocus = [this] {
            Q_EMIT tipRequested(QStringLiteral("txtWillAttend"));
            focusStyle(txtWillAttend, lblHowMany, true);
        };
        h.lostFocus = [this] { focusStyle(txtWillAttend, lblHowMany, false); };
        guard.watch(txtWillAttend, h);
    }
    {
        ui::FocusGuard::Handlers h;
        h.validate = [this](bool &) { SaveNotes(); };
        h.gotFocus = [this] {
            Q_EMIT tipRequested(QStringLiteral("Gift"));
            focusStyle(txtMailListHouseholdNotes, lblGifts, true);
            chkNotesChanged->setChecked(true);
        };
        h.lostFocus = [this] {
            focusStyle(txtMailListHouseholdNotes, lblGifts, false);
            SaveNotes();
        };
        guard.watch(txtMailListHouseholdNotes, h);
    }
}

void RepliesTab::PopulatelstRSVP()
{
    // Not hidden for the fill: hiding the list would send its focus on to another control.
    lstRSVP->setUpdatesEnabled(false);
    lstRSVP->Clear();
    lstRSVP->setColumns(5);
    const std::vector<int> widths = {0, 180, 80, 60, 40};
    const char *headers[5] = {"HouseHoldID", "Name", "Attendees", "RSVP", "Invited"};
    for (int c = 0; c < 5; ++c) {
        lstRSVP->setColumnWidth(c, widths[c]);
        lstRSVP->setColumnHeaderText(c, QString::fromLatin1(headers[c]));
    }
    lstRSVP->setColumnAlignment(2, Qt::AlignHCenter);
    lstRSVP->setColumnAlignment(3, Qt::AlignRight);
    lstRSVP->setColumnAlignment(4, Qt::AlignHCenter);
    lstRSVP->setColumnHeaders(true);
    bool filled = true;
    // Any count of attendees a household can answer, and the answer's mark.
    std::vector<std::vector<QString>> texts = {
        {}, {}, {QStringLiteral("32767  ")}, {QStringLiteral("X")}, {}};
    try {
        for (const auto &r : basReplies::ReplyRows(m_context.CurrentList())) {
            lstRSVP->AddRow({QString::number(r.householdId), r.name, r.attendees, r.rsvp, r.invited});
            texts[1].push_back(r.name);
            texts[4].push_back(r.invited);
        }
    } catch (const std::exception &) {
        // The rows read so far stay; the fill ends quietly.
        filled = false;
    }
    // Every heading and answer whole; the room left goes to the names.
    ListColumns::Fit(lstRSVP, widths, texts, 1);
    lstRSVP->setUpdatesEnabled(true);
    if (!filled) {
        showNoHousehold();
        return;
    }
    // A refilled list has no chosen row.
    showNoHousehold();
}

void RepliesTab::GetRSVPCounts()
{
    const basReplies::Totals t = basReplies::GetRSVPCounts(m_context.CurrentList());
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

bool RepliesTab::txtWillAttend_Validate()
{
    const int row = chosenRow();
    if (row < 0)
        return true;
    const QString text = txtWillAttend->text();
    if (basReplies::IsRefusedAttendance(text)) {
        ui::MsgBox(QString::fromLatin1(basReplies::AttendanceRefusal), ui::Buttons::OK, ui::Icon::Exclamation);
        return false;
    }
    const auto count = basReplies::AttendanceFrom(text);
    if (!count)
        return true;
    try {
        if (!basReplies::RecordAnswer(m_context.CurrentList(), lstRSVP->ColumnText(row, 0).toInt(), text))
            return true;
    } catch (const std::exception &) {
        basErrors::LogError(QStringLiteral("txtWillAttend_Validate"), kForm, QStringLiteral("UNK"),
                            QStringLiteral("UNK"), QStringLiteral("XXX"));
        return true;
    }
    lstRSVP->setColumnText(row, 2, basUtilities::CountText(*count) + QStringLiteral("  "));
    lstRSVP->setColumnText(row, 3, QStringLiteral("X"));
    txtWillAttend->clear();
    GetRSVPCounts();
    return true;
}

void RepliesTab::SaveNotes()
{
    const int household = txtHouseHoldID->text().toInt();
    if (household == 0) {
        chkNotesChanged->setChecked(false);
        return;
    }
    try {
        basReplies::SaveNotes(m_context.CurrentList(), household,
                              ui::StoredText(txtMailListHouseholdNotes->toPlainText()));
        chkNotesChanged->setChecked(false);
    } catch (const std::exception &) {
        basErrors::LogError(QStringLiteral("SaveNotes"), kForm, QStringLiteral("UNK"), QStringLiteral("UNK"),
                            QStringLiteral("XXX"));
    }
}

void RepliesTab::lstRSVP_SelChange()
{
    if (chkNotesChanged->isChecked())
        SaveNotes();
    showChosen();
}

int RepliesTab::chosenRow() const
{
    const int row = lstRSVP->ListIndex();
    return row >= 0 && lstRSVP->Selected(row) ? row : -1;
}

void RepliesTab::showChosen()
{
    const int row = chosenRow();
    if (row < 0) {
        showNoHousehold();
        return;
    }
    const std::int32_t household = lstRSVP->ColumnText(row, 0).toInt();
    if (txtMailListHouseholdNotes->isEnabled() && txtHouseHoldID->text().toInt() == household)
        return; // shown already
    txtHouseHoldID->setText(QString::number(household));
    lblHowMany->setText(attendanceQuestion(lblHowMany, lstRSVP->ColumnText(row, 1)));
    fitWrapped(lblHowMany, kLabelPoints);
    try {
        setMultiLineText(txtMailListHouseholdNotes, basReplies::Notes(m_context.CurrentList(), household));
    } catch (const std::exception &) {
        txtMailListHouseholdNotes->clear();
    }
    txtWillAttend->setEnabled(true);
    txtMailListHouseholdNotes->setEnabled(true);
}

void RepliesTab::showNoHousehold()
{
    txtHouseHoldID->setText(QStringLiteral("0"));
    chkNotesChanged->setChecked(false);
    lblHowMany->clear();
    txtWillAttend->clear();
    txtMailListHouseholdNotes->clear();
    txtWillAttend->setEnabled(false);
    txtMailListHouseholdNotes->setEnabled(false);
}

void RepliesTab::lstRSVP_KeyPress(int keyAscii)
{
    // Without a chosen household the answer box stays empty.
    if (chosenRow() < 0)
        return;
    if (keyAscii >= '0' && keyAscii <= '9')
        txtWillAttend->setText(QString(QChar(keyAscii)));
    txtWillAttend_Validate();
}

void RepliesTab::imgResetRSVPCount_Click()
{
    try {
        basReplies::ResetReplies(m_context.CurrentList());
    } catch (const db::Error &e) {
        basErrors::LogError(QStringLiteral("imgResetRSVPCount_Click"), kForm, QString::number(e.number()),
                            e.message(), QStringLiteral("1000"));
        return;
    }
    // The notes on screen were reset with the stored ones.
    txtMailListHouseholdNotes->clear();
    chkNotesChanged->setChecked(false);
    PopulatelstRSVP();
    GetRSVPCounts();
}
