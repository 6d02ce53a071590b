#include "shell/FormHelp.h"

#include "platform/ui/Colors.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MessageService.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include "platform/ui/TextLines.h"

#include <QTextLayout>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>

namespace
{
const QString kForm = QStringLiteral("FORM");


db::Recordset helpPage(const QString &formName)
{
    basUtilities::OpenTipsDb();
    return basGlobal::TipsDb->openTable(QStringLiteral("tblHelp"),
                                        QStringLiteral("FormName = ? AND FieldName = ?"), {formName, kForm},
                                        QStringLiteral("rowid"));
}
} // namespace

FormHelp::FormHelp() : ui::Form(QStringLiteral("FormHelp"))
{
    // A fixed window with a close box only: nothing to minimise or maximise. A dialog, so it
    // stays in front of the screen whose help it shows.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setDesignSize(5925, 6075);
    ui::setBackColor(this, ui::colorFromNumber(0xC0C0C0));

    Shape1 = place(new QFrame(this), 30, 480, 435, 5565);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    ui::setBackColor(Shape1, Qt::white);

    txtHelp = place(new QPlainTextEdit(this), 150, 480, 5640, 5550);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setFrameShape(QFrame::NoFrame);
    txtHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtHelp->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 9.75));
    // Tab leaves the text for the title and types nothing.
    txtHelp->setTabChangesFocus(true);
    // The text on the white of the strip beside it, one page.
    ui::setBackColor(txtHelp, Qt::white);
    fitPage();

    // After the text in the focus order, so the window opens in the text.
    // Designed from 15 twips above the window's edge: the part inside the window is kept.
    txtTitle = place(new QLineEdit(this), 30, 0, 5625, 390);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setFrame(false);
    txtTitle->setReadOnly(true);
    txtTitle->setAlignment(Qt::AlignHCenter);
    txtTitle->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 18, true));
    ui::setBackColor(txtTitle, ui::colorFromNumber(0xC0C0C0));

    txtFormName = new QLineEdit(this);
    txtFormName->setObjectName(QStringLiteral("txtFormName"));
    txtFormName->hide();
    txtHelpID = new QLineEdit(this);
    txtHelpID->setObjectName(QStringLiteral("txtHelpID"));
    txtHelpID->hide();
    txtHelpID->setText(QStringLiteral("0"));

    focusGuard().watch(txtHelp, {[this](bool &cancel) { txtHelp_Validate(cancel); }, {}, {}});
    focusGuard().watch(txtTitle, {[this](bool &cancel) { txtTitle_Validate(cancel); }, {}, {}});
}

void FormHelp::fitPage()
{
    // The page (the strip and the text beside it) stands inside the window's frame, as far off
    // its left, right and bottom edges as the text is from the strip's edge, and shows whole
    // lines: the last one is not cut at the page's foot.
    const int margin = ui::twips(120);
    const QRect strip = Shape1->geometry();
    const QRect text = txtHelp->geometry();
    const int room = height() - margin - text.top();
    // The strip is the text's margin: a margin of the text's own would stand only above its
    // first line and cut the last one of a page scrolled on.
    txtHelp->document()->setDocumentMargin(0);
    // A line's height as the text lays its lines out.
    QTextLayout probe(QStringLiteral("X"), txtHelp->font());
    probe.beginLayout();
    QTextLine first = probe.createLine();
    first.setLineWidth(width());
    const int line = std::max(1, int(std::ceil(first.height())));
    probe.endLayout();
    const int lines = std::max(1, room / line);
    const int pageHeight = lines * line;
    Shape1->setGeometry(margin, strip.top(), strip.width(), pageHeight);
    txtHelp->setGeometry(margin + ui::twips(120), text.top(), width() - 2 * margin - ui::twips(120), pageHeight);
}

void FormHelp::Form_Load()
{
    // The blanks that centred the words on another system's title bar are left out here.
    setWindowTitle(basGlobal::AppTitle + QStringLiteral(" Help"));
    centreOnScreen();
}

void FormHelp::GetHelpFields()
{
    db::Recordset rs = helpPage(txtFormName->text());
    if (basUtilities::HasRecords(rs, false)) {
        txtHelpID->setText(rs.field(QStringLiteral("HelpID")).toString());
        txtHelp->setPlainText(ui::EditorText(rs.field(QStringLiteral("Description")).toString()));
        txtTitle->setText(rs.field(QStringLiteral("Title")).toString());
    } else {
        txtHelpID->setText(QStringLiteral("0"));
        txtHelp->setPlainText(QString());
        txtTitle->setText(QString());
    }
}

void FormHelp::SaveHelp()
{
    try {
        db::Recordset rs = helpPage(txtFormName->text());
        if (basUtilities::HasRecords(rs, false))
            rs.edit();
        else
            rs.addNew();
        rs.setField(QStringLiteral("Description"), ui::StoredText(txtHelp->toPlainText()));
        rs.setField(QStringLiteral("Title"), txtTitle->text());
        rs.setField(QStringLiteral("FieldName"), kForm);
        rs.setField(QStringLiteral("FormName"), txtFormName->text());
        rs.update();
        GetHelpFields();
    } catch (const std::exception &e) {
        basErrors::LogError(QStringLiteral("SaveHelp"), QStringLiteral("FormHelp"), QStringLiteral("UNK"),
                            QString::fromUtf8(e.what()), QStringLiteral("XXX"));
        ui::MsgBox(QStringLiteral("The help text could not be saved."), ui::Buttons::OK,
                   ui::Icon::Exclamation);
    }
}

void FormHelp::txtHelp_Validate(bool &)
{
    SaveHelp();
}

void FormHelp::txtTitle_Validate(bool &)
{
    SaveHelp();
}
