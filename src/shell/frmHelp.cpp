/*
 * A tips editor window that lets the user browse, add, save and delete rows of tblHelp in the tips
 * database through the single recordset rs, which it keeps open from Form_Load until Form_Unload.
 * The constructor places the widgets and connects them. Form_Load opens rs in rowid order, shows
 * the first row and fills the list. Each navigation button moves rs and then calls ShowRecord,
 * which copies the current row into the edit boxes. Save and Delete change rs and then rebuild the
 * list. The list shows field names grouped under form-name headings, and clicking an entry moves
 * rs to the first row with that FieldName.
 */
#include "shell/frmHelp.h"

#include "platform/ui/Colors.h"
#include "platform/ui/ItemRows.h"
#include "platform/ui/MessageService.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include "platform/ui/TextLines.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace
{
// Separator drawn above and below each form-name heading in the list. List1_Click ignores items
// whose text equals it, and it ignores blank items.
const QString kRule = QStringLiteral("========");


// Error path shared by Save and Delete. It logs the failure under the given routine and this form,
// then shows the exception text on a second line of a message box. Form_Load only logs, so a
// failed load shows nothing.
void report(const char *routine, const std::exception &e)
{
    basErrors::LogError(QString::fromLatin1(routine), QStringLiteral("frmHelp"), QStringLiteral("UNK"),
                        QString::fromUtf8(e.what()), QStringLiteral("XXX"));
    ui::MsgBox(QStringLiteral("The tips file could not be changed.") + QStringLiteral("\r\n") +
                   QString::fromUtf8(e.what()),
               ui::Buttons::OK, ui::Icon::Exclamation);
}
} // namespace

frmHelp::frmHelp() : ui::Form(QStringLiteral("frmHelp"))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setDesignSize(5235, 4365);
    setWindowTitle(QStringLiteral("Form1"));

    // Builds one labelled edit row. The label's name is "lbl" plus the edit's name minus its first
    // three characters, so "txtTitle" gives "lblTitle". Labels sit at left 120 and edits at left
    // 1200, and the rows are 360 design units apart (120, 480, 840, then txtID at 1200).
    auto field = [this](const char *name, const char *label, int top) {
        auto *l = place(new QLabel(QString::fromLatin1(label), this), 120, top, 1080, 285);
        l->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(name).mid(3));
        auto *e = place(new QLineEdit(this), 1200, top, 1800, 285);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    txtFormName = field("txtFormName", "Form Name", 120);
    txtFieldName = field("txtFieldName", "Field Name", 480);
    txtTitle = field("txtTitle", "Title", 840);
    // Read-only because the ID comes only from the row or from the "0" that Add writes.
    // cmdSave_Click reads it to choose between editing the row and adding one.
    txtID = place(new QLineEdit(this), 1200, 1200, 1800, 285);
    txtID->setObjectName(QStringLiteral("txtID"));
    txtID->setReadOnly(true);

    txtDescription = place(new QPlainTextEdit(this), 120, 1560, 2880, 2040);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    ui::setBackColor(txtDescription, *ui::colorFromText(QStringLiteral("&H83533B")));
    ui::setForeColor(txtDescription, *ui::colorFromText(QStringLiteral("&HE9D6CD")));

    List1 = place(new QListWidget(this), 3120, 120, 1995, 3480);
    List1->setObjectName(QStringLiteral("List1"));
    ui::ShowRowsWhole(List1);

    // All buttons share the top 3720 and the height 375. Their lefts leave a gap of about 60
    // between neighbours.
    auto button = [this](const char *name, const char *caption, int left, int top, int width) {
        auto *b = place(new QPushButton(QString::fromLatin1(caption), this), left, top, width, 375);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cmdFirst = button("cmdFirst", "|<", 120, 3720, 600);
    cmdPrevious = button("cmdPrevious", "<", 780, 3720, 600);
    cmdNext = button("cmdNext", ">", 1440, 3720, 600);
    cmdLast = button("cmdLast", ">|", 2100, 3720, 600);
    cmdAdd = button("cmdAdd", "ADD", 2880, 3720, 700);
    cmdSave = button("cmdSave", "Save", 3640, 3720, 700);
    cmdDelete = button("cmdDelete", "Delete", 4400, 3720, 715);

    // Lambdas let the handlers stay ordinary member functions rather than declared slots.
    connect(cmdFirst, &QPushButton::clicked, this, [this] { cmdFirst_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { cmdLast_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    // The clicked item is not passed on. List1_Click reads currentItem() instead.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem *) { List1_Click(); });
}

// OpenTipsDb runs first so that TipsDb is ready before the table opens. On an empty table,
// moveFirst is skipped and ShowRecord returns at once. A failure is only logged, and rs may stay
// closed, which is why every handler tests rs.isOpen().
void frmHelp::Form_Load()
{
    try {
        basUtilities::OpenTipsDb();
        rs = basGlobal::TipsDb->openTable(QStringLiteral("tblHelp"), {}, {}, QStringLiteral("rowid"));
        if (basUtilities::HasRecords(rs, false))
            rs.moveFirst();
        ShowRecord();
        FillList();
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("Form_Load"), QStringLiteral("frmHelp"), QStringLiteral("UNK"),
                            QString::fromUtf8(e.what()), QStringLiteral("XXX"));
    }
}

void frmHelp::Form_Unload()
{
    rs.close();
}

// A usable current row needs an open recordset positioned past BOF, before EOF and at a
// non-negative position. ShowRecord, Save and Delete all rely on it.
bool frmHelp::onRow() const
{
    return rs.isOpen() && !rs.bof() && !rs.eof() && rs.absolutePosition() >= 0;
}

// When there is no current row the boxes keep whatever they showed before. cmdSave_Click writes
// the description back through ui::StoredText, the counterpart of the EditorText call used here.
void frmHelp::ShowRecord()
{
    if (!onRow())
        return;
    try {
        txtFieldName->setText(rs.field(QStringLiteral("FieldName")).toString());
        txtTitle->setText(rs.field(QStringLiteral("Title")).toString());
        txtDescription->setPlainText(ui::EditorText(rs.field(QStringLiteral("Description")).toString()));
        txtID->setText(rs.field(QStringLiteral("HelpID")).toString());
        txtFormName->setText(rs.field(QStringLiteral("FormName")).toString());
    } catch (const std::exception &) {
        // A row deleted meanwhile shows nothing new.
    }
}

// Reads a separate snapshot, so rebuilding the list never moves rs. For example, rows (Name,
// frmA), (Addr, frmA) and (Id, frmB) give: blank, rule, frmA, rule, blank, Addr, Name, blank,
// rule, frmB, rule, blank, Id. Any error leaves the list as far as it got.
void frmHelp::FillList()
{
    List1->clear();
    try {
        basUtilities::OpenTipsDb();
        db::Recordset list = basGlobal::TipsDb->openSnapshot(
            QStringLiteral("SELECT FieldName, FormName FROM tblHelp ORDER BY FormName, FieldName"));
        QString form;
        bool first = true;
        for (; !list.eof(); list.moveNext()) {
            const QString name = list.field(1).toString();
            // A new heading block starts at the first row and whenever the form name differs from
            // the previous one by db::sameText. The ORDER BY keeps each form's rows together.
            if (first || !db::sameText(name, form)) {
                List1->addItems({QString(), kRule, name, kRule, QString()});
                form = name;
                first = false;
            }
            List1->addItem(list.field(0).toString());
        }
    } catch (const std::exception &) {
    }
}

void frmHelp::cmdFirst_Click()
{
    if (rs.isOpen() && rs.recordCount() > 0) {
        rs.moveFirst();
        ShowRecord();
    }
}

void frmHelp::cmdLast_Click()
{
    if (rs.isOpen() && rs.recordCount() > 0) {
        rs.moveLast();
        ShowRecord();
    }
}

// Stepping back from the first row lands on BOF, and moveFirst puts rs back on that row. The
// display already shows it, so nothing is redrawn. cmdNext_Click does the same at the end of the
// table.
void frmHelp::cmdPrevious_Click()
{
    if (!rs.isOpen() || rs.recordCount() == 0)
        return;
    rs.movePrevious();
    if (rs.bof()) {
        rs.moveFirst();
        return;
    }
    ShowRecord();
}

void frmHelp::cmdNext_Click()
{
    if (!rs.isOpen() || rs.recordCount() == 0)
        return;
    rs.moveNext();
    if (rs.eof()) {
        rs.moveLast();
        return;
    }
    ShowRecord();
}

// Only clears the boxes. Form name and rs are left as they are, so a new tip keeps the current
// form name, and the ID "0" makes Save add a row.
void frmHelp::cmdAdd_Click()
{
    txtID->setText(QStringLiteral("0"));
    txtFieldName->clear();
    txtTitle->clear();
    txtDescription->clear();
    txtFieldName->setFocus();
}

// Example: ID "0" gives addNew. ID "12" while rs stands on a row edits that row. On failure,
// cancelUpdate drops the pending edit or add before the message is shown.
void frmHelp::cmdSave_Click()
{
    if (!rs.isOpen())
        return;
    try {
        // A row is edited only when the window stands on it; otherwise the texts become a new row.
        if (basUtilities::NumOrZero(txtID->text()) != 0 && onRow())
            rs.edit();
        else
            rs.addNew();
        rs.setField(QStringLiteral("Title"), txtTitle->text());
        rs.setField(QStringLiteral("FieldName"), txtFieldName->text());
        rs.setField(QStringLiteral("Description"), ui::StoredText(txtDescription->toPlainText()));
        rs.setField(QStringLiteral("FormName"), txtFormName->text());
        rs.update();
        ShowRecord();
        FillList();
    } catch (const std::exception &e) {
        rs.cancelUpdate();
        report("cmdSave_Click", e);
    }
}

// After the delete, rs steps back. If the first row was the one deleted, that step hits BOF, and
// moveFirst runs only while rows remain.
void frmHelp::cmdDelete_Click()
{
    if (!onRow())
        return;
    try {
        rs.deleteCurrent();
        rs.movePrevious();
        if (rs.bof() && rs.recordCount() > 0)
            rs.moveFirst();
        ShowRecord();
        FillList();
    } catch (const std::exception &e) {
        report("cmdDelete_Click", e);
    }
}

// Searches a clone so that a failed search leaves rs where it was. Only a match copies the clone's
// position back into rs. The form-name headings are not filtered, so clicking one moves rs only if
// some row's FieldName equals it.
void frmHelp::List1_Click()
{
    QListWidgetItem *item = List1->currentItem();
    if (!item || !rs.isOpen())
        return;
    const QString text = item->text();
    if (text.isEmpty() || text == kRule)
        return;
    db::Recordset copy = rs.clone();
    if (copy.findFirst(QStringLiteral("FieldName"), db::Value(text))) {
        rs = copy;
        ShowRecord();
    }
}
