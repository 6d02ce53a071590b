/*
 * A fixed-size modal dialog in which the user types, for each envelope type, how an address will
 * print. Four text boxes share one rectangle, and four radio buttons pick which box is shown.
 * Index i of the buttons, of the boxes and of Schema::EnvelopeTypes must name the same type, since
 * LoadFields and optEnvelopeStyle_Click index all three alike. Prepare stores the list and
 * household keys in two hidden fields, fills every box from basMakeAddress::MakeAddress and
 * selects the given type. Save reads all four boxes back as stored text and hands them to
 * SaveModifiedAddress.
 */
#include "address/frmModifyAddress.h"

#include "platform/ui/TextLines.h"

#include "address/basMakeAddress.h"
#include "platform/ui/Colors.h"
#include "platform/ui/LongText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Twips.h"
#include "store/Schema.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace
{

using ui::twipsRect;

QFont sansFont(double points, bool bold)
{
    return ui::designFont(QStringLiteral("MS Sans Serif"), points, bold);
}

void whiteBackground(QWidget *w)
{
    ui::setBackColor(w, Qt::white);
}

const QChar kParagraphSeparator(0x2029);
const QChar kLineSeparator(0x2028);

} // namespace

frmModifyAddress::frmModifyAddress(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmModifyAddress"));
    setWindowTitle(QStringLiteral("Modify Address"));
    setModal(true);
    setFixedSize(ui::twipsSize(4290, 5520));
    // The window's own colour, not passed on to its text boxes.
    QPalette pal = palette();
    // The colour text is parsed first; the fixed QColor is used only when it does not parse.
    pal.setColor(QPalette::Window,
                 ui::colorFromText(QStringLiteral("&H0083533B")).value_or(QColor(0x3B, 0x53, 0x83)));
    setPalette(pal);
    // Autofill is needed for the palette's window colour to be painted on the dialog itself.
    setAutoFillBackground(true);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(twipsRect(90, 90, 4155, 4755));
    // The ID selector keeps the border style to this one frame.
    Shape1->setStyleSheet(
        QStringLiteral("QFrame#Shape1 { border: 3px solid white; background: transparent; }"));
    // After raise() the frame lies over the other widgets, so mouse events must pass through it to
    // them.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(120, 120, 4095, 735));
    Label1->setWordWrap(true);
    Label1->setText(
        QStringLiteral("From here you can override the way this address will look by typing it exactly as "
                       "you would like it to appear."));
    {
        QPalette p = Label1->palette();
        // The label takes the application's text-entry colours, Base behind and Text in front,
        // rather than the dialog's window colour.
        p.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Base));
        p.setColor(QPalette::WindowText, QGuiApplication::palette().color(QPalette::Text));
        Label1->setPalette(p);
        Label1->setAutoFillBackground(true);
    }

    lblEnvelopeType = new QLabel(this);
    lblEnvelopeType->setObjectName(QStringLiteral("lblEnvelopeType"));
    lblEnvelopeType->setGeometry(twipsRect(120, 840, 4095, 735));
    lblEnvelopeType->setAlignment(Qt::AlignCenter);
    lblEnvelopeType->setFont(sansFont(12, true));
    whiteBackground(lblEnvelopeType);

    frameEnvelopeStyle = new QGroupBox(this);
    frameEnvelopeStyle->setObjectName(QStringLiteral("frameEnvelopeStyle"));
    frameEnvelopeStyle->setGeometry(twipsRect(120, 1920, 4095, 960));
    whiteBackground(frameEnvelopeStyle);
    // Button i stands for Schema::EnvelopeTypes().at(i) in optEnvelopeStyle_Click, so the captions
    // must follow that order.
    static const char *captions[] = {"Outside", "Inside", "Thank You", "Standard"};
    static const int geometry[][3] = {
        {240, 240, 1215}, {240, 600, 1215}, {2280, 240, 1455}, {2280, 600, 1575}};
    for (int i = 0; i < 4; ++i) {
        QRadioButton *opt = new QRadioButton(QString::fromLatin1(captions[i]), frameEnvelopeStyle);
        opt->setObjectName(QStringLiteral("optEnvelopeStyle%1").arg(i));
        opt->setGeometry(twipsRect(geometry[i][0], geometry[i][1], geometry[i][2], 255));
        opt->setFont(sansFont(9.75, true));
        whiteBackground(opt);
        optEnvelopeStyle[static_cast<std::size_t>(i)] = opt;
        // Setting the choice by code runs the same handling as a click.
        connect(opt, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optEnvelopeStyle_Click(i);
        });
    }

    // All four boxes take the same rectangle; only the box of the selected type is visible at a
    // time.
    auto makeBox = [this](const char *name) {
        QPlainTextEdit *box = new QPlainTextEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(twipsRect(120, 2880, 4095, 1935));
        box->setFont(sansFont(12, true));
        box->setTabChangesFocus(true);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        ui::WrapLongRuns(box);
        return box;
    };
    txtOutside = makeBox("txtOutside");
    txtInside = makeBox("txtInside");
    txtThankYou = makeBox("txtThankYou");
    txtStandard = makeBox("txtStandard");

    // Picture buttons take no focus, so the box being edited keeps it.
    auto makeButton = [this](int index, const char *picture, int left) {
        auto *b = new ui::PictureButton(this);
        b->setObjectName(QStringLiteral("imgSave%1").arg(index));
        b->setGeometry(twipsRect(left, 4920, 1110, 450));
        const QString name = QString::fromLatin1(picture);
        b->setPictures(basUtilities::AppFile(name + QStringLiteral(".gif")),
                       basUtilities::AppFile(name + QStringLiteral("_Over.gif")));
        // Index 0 saves and index 1 closes, as imgSave_Click dispatches.
        connect(b, &ui::PictureButton::Click, this, [this, index] { imgSave_Click(index); });
        imgSave[static_cast<std::size_t>(index)] = b;
    };
    makeButton(1, "btnClose", 1905);
    makeButton(0, "btnSave", 3105);

    // The keys live in hidden line edits. Prepare writes them, and LoadFields and Save read them
    // back through HiddenKey.
    txtMaillistID = new QLineEdit(this);
    txtMaillistID->setObjectName(QStringLiteral("txtMaillistID"));
    txtMaillistID->setGeometry(twipsRect(120, 5040, 375, 285));
    txtMaillistID->hide();
    txtHouseholdID = new QLineEdit(this);
    txtHouseholdID->setObjectName(QStringLiteral("txtHouseholdID"));
    txtHouseholdID->setGeometry(twipsRect(480, 5040, 375, 285));
    txtHouseholdID->hide();

    // Raised last so that its border draws over the boxes and labels placed inside it.
    Shape1->raise();
}

// Only Close and the close box leave without saving; Escape does not throw typed texts away.
void frmModifyAddress::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QPlainTextEdit *frmModifyAddress::AddressBox(int index) const
{
    switch (index) {
    case 0:
        return txtOutside;
    case 1:
        return txtInside;
    case 2:
        return txtThankYou;
    case 3:
        return txtStandard;
    default:
        return nullptr;
    }
}

void frmModifyAddress::Prepare(std::int32_t mailListID, std::int32_t householdID, const QString &envelopeType)
{
    // The keys must be in the hidden fields before LoadFields runs, because it reads them from
    // there.
    txtHouseholdID->setText(QString::number(householdID));
    txtMaillistID->setText(QString::number(mailListID));
    LoadFields();
    for (int i = 0; i < 4; ++i)
        AddressBox(i)->hide();
    const int index = OptionIndex(envelopeType);
    // An unknown type leaves every box hidden and no button changed.
    if (index < 0)
        return;
    QRadioButton *opt = optEnvelopeStyle[static_cast<std::size_t>(index)];
    // A button that is already checked emits no toggled signal, so the click handling is called
    // directly. Otherwise, checking the button runs the handler through the connection.
    if (opt->isChecked())
        optEnvelopeStyle_Click(index);
    else
        opt->setChecked(true);
    AddressBox(index)->show();
}

// A hidden key field's number; "0" (none) for anything that is not one.
static std::int32_t HiddenKey(const QLineEdit *field)
{
    // Empty or non-numeric text gives 0, through toInt's ok flag.
    bool ok = false;
    const std::int32_t key = field->text().toInt(&ok);
    return ok ? key : 0;
}

void frmModifyAddress::LoadFields()
{
    const std::int32_t household = HiddenKey(txtHouseholdID);
    const std::int32_t list = HiddenKey(txtMaillistID);
    const QStringList &types = Schema::EnvelopeTypes();
    // Box i gets the text MakeAddress builds for types.at(i), turned into editor text.
    for (int i = 0; i < 4; ++i) {
        bool modified = false;
        ui::SetWrappedText(AddressBox(i), ToEditorText(basMakeAddress::MakeAddress(household, list, types.at(i),
                                                                                   modified, false, false)));
    }
}

void frmModifyAddress::ShowAddressField(const QString &envelopeType)
{
    for (int i = 0; i < 4; ++i)
        AddressBox(i)->hide();
    const int index = OptionIndex(envelopeType);
    if (index >= 0)
        AddressBox(index)->show();
    // The caption follows the type: "ThankYou" gives "Enter thank you address" with "then press
    // Save." on a second line.
    lblEnvelopeType->setText(ToEditorText(InstructionCaption(envelopeType)));
}

void frmModifyAddress::optEnvelopeStyle_Click(int)
{
    for (int i = 0; i < 4; ++i) {
        // The checked button is found by scanning, and its index picks the type from
        // Schema::EnvelopeTypes.
        if (optEnvelopeStyle[static_cast<std::size_t>(i)]->isChecked()) {
            ShowAddressField(Schema::EnvelopeTypes().at(i));
            return;
        }
    }
}

void frmModifyAddress::imgSave_Click(int index)
{
    // Save reads the keys back from the hidden fields and stores all four boxes at once, not only
    // the one shown.
    if (index == 0) {
        const std::int32_t household = HiddenKey(txtHouseholdID);
        const std::int32_t list = HiddenKey(txtMaillistID);
        try {
            basMakeAddress::SaveModifiedAddress(StoredText(txtOutside), StoredText(txtInside),
                                                StoredText(txtThankYou), StoredText(txtStandard), list,
                                                household);
        } catch (...) {
            // Nothing was stored; the window stays open with the texts as typed.
            ui::MsgBox(QStringLiteral("The address could not be saved."), ui::Buttons::OK,
                       ui::Icon::Exclamation);
            return;
        }
        // The dialog closes only after the store has returned without throwing.
        accept();
    } else if (index == 1) {
        reject();
    }
}

QString frmModifyAddress::StoredText(QPlainTextEdit *box) const
{
    // toRawText keeps the document's own paragraph and line separators (U+2029 and U+2028). Both
    // become '\n' before the conversion to stored text.
    QString text = box->document()->toRawText();
    text.replace(kParagraphSeparator, QLatin1Char('\n'));
    text.replace(kLineSeparator, QLatin1Char('\n'));
    return ToStoredText(text);
}

QString frmModifyAddress::ToEditorText(const QString &stored)
{
    return ui::EditorText(stored);
}

QString frmModifyAddress::ToStoredText(const QString &edited)
{
    return ui::StoredText(edited);
}

QString frmModifyAddress::InstructionCaption(const QString &envelopeType)
{
    const QString type = Schema::CanonicalEnvelopeType(envelopeType);
    // ThankYou is shown as two words, and other canonical types are lowercased. A type with an
    // empty canonical name is shown as given, lowercased. "Outside" gives "Enter outside address".
    const QString shown = type == QLatin1String("ThankYou")
                              ? QStringLiteral("thank you")
                              : (type.isEmpty() ? envelopeType : type).toLower();
    return QStringLiteral("Enter ") + shown + QStringLiteral(" address\r\nthen press Save.");
}

int frmModifyAddress::OptionIndex(const QString &envelopeType)
{
    // The type is made canonical first, so spellings the Schema maps to one type find the same
    // button. The answer is -1 when the type is not in the list.
    return static_cast<int>(Schema::EnvelopeTypes().indexOf(Schema::CanonicalEnvelopeType(envelopeType)));
}

namespace basMakeAddress
{

void ModifyAddress(std::int32_t mailListID, std::int32_t householdID, const QString &envelopeType)
{
    const QString type = Schema::CanonicalEnvelopeType(envelopeType);
    // Types outside Schema::EnvelopeTypes open no dialog at all.
    if (!Schema::EnvelopeTypes().contains(type))
        return;
    // The dialog is parented to the active window and run modally with exec, so the call returns
    // only once the dialog closes.
    frmModifyAddress form(QApplication::activeWindow());
    form.Prepare(mailListID, householdID, type);
    form.exec();
}

} // namespace basMakeAddress
