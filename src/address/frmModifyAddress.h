#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace ui
{
class PictureButton;
}

// The override editor: the four envelope texts of one household on one mail list, one box
// shown at a time, saved together.
class frmModifyAddress : public QDialog
{
    Q_OBJECT
public:
    explicit frmModifyAddress(QWidget *parent = nullptr);

    // Fills the window for the list, household and type without showing it.
    void Prepare(std::int32_t mailListID, std::int32_t householdID, const QString &envelopeType);
    void LoadFields();
    void ShowAddressField(const QString &envelopeType);

    void optEnvelopeStyle_Click(int index);
    void imgSave_Click(int index);

    // Texts as the boxes hold them (line feeds) and as the file stores them (CR LF).
    static QString ToEditorText(const QString &stored);
    static QString ToStoredText(const QString &edited);
    // The instruction caption of a type, lines joined by CR LF.
    static QString InstructionCaption(const QString &envelopeType);
    // The option button of a type (0 to 3), -1 for an unknown type.
    static int OptionIndex(const QString &envelopeType);

    // A box's text as it would be stored.
    QString StoredText(QPlainTextEdit *box) const;
    QPlainTextEdit *AddressBox(int index) const;

    QFrame *Shape1;
    QLabel *Label1;
    QLabel *lblEnvelopeType;
    QGroupBox *frameEnvelopeStyle;
    std::array<QRadioButton *, 4> optEnvelopeStyle{};
    QPlainTextEdit *txtOutside;
    QPlainTextEdit *txtInside;
    QPlainTextEdit *txtThankYou;
    QPlainTextEdit *txtStandard;
    std::array<ui::PictureButton *, 2> imgSave{};
    QLineEdit *txtMaillistID;
    QLineEdit *txtHouseholdID;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

namespace basMakeAddress
{
// Opens the override editor for the household, list and type, modal; returns when it closes.
// An unknown type opens nothing.
void ModifyAddress(std::int32_t mailListID, std::int32_t householdID, const QString &envelopeType);
} // namespace basMakeAddress
