#pragma once

#include "platform/ui/Form.h"
#include "printout/basPrintOut.h"
#include "printscreen/basEnvelopeSettings.h"
#include "printscreen/basListFonts.h"

#include <QString>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

class NavigationBar;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class TipsBox;

namespace ui
{
class ColumnList;
class DropDown;
class Picture;
class PictureButton;
} // namespace ui

// The envelope print screen: one mail list and one envelope type at a time. Every change is
// saved at once and ends in one reload, SetFields, which shows the list's settings, the
// preview of one household and the list's fonts as the file holds them.
class PrintEnvelopes : public ui::Form
{
    Q_OBJECT
public:
    PrintEnvelopes();

    void Form_Load() override;

    void RefreshcboMailList();
    void cboMaillists_Click();
    void OptEnvelopeType_Click(int index);
    QString GetEnvelopeType();
    void SetFields(bool newList);
    void tabPrint_Click(int previousTab);

    // Settings (the choice lists, the size boxes, Max Envelopes).
    void RefreshStyleCBOs();
    void GetFieldValues();
    void SaveMailListInfo();
    void ChoiceSave(basEnvelopeSettings::Choice choice, bool returnRule);
    void MaxEnvelopes_LostFocus(QLineEdit *box);

    // Preview.
    void GetDisplayAddress(bool forLabel);
    void ComposePreview();
    void SetRecordPosition();
    void PositionDisplayName();
    void imgMove_Click(int index);
    // Opens the nudge screen for this list with its envelope option (0 to 3 the types, 4 the
    // reply card) and address option (0 address, 1 return address), and hides this screen.
    void ShowNudge(int envelopeOption, int addressOption);
    void ingMoveDown(bool pressed, int index);

    // Fonts.
    void GetReturnAddressFont(std::int32_t mailListID);
    void GetRSVPFont(std::int32_t mailListID);
    void ShowReturnFont();
    void ShowAddressFont();
    void ShowRSVPFont();

    std::int32_t CurrentList() const;

    // Frame.
    ui::Picture *imgBackGround0;
    ui::Picture *imgLogo;
    NavigationBar *bar;
    TipsBox *txtTips;
    QComboBox *cboMaillists;
    QGroupBox *frameEnvelopeType;
    std::array<QRadioButton *, 4> OptEnvelopeType{};
    QTabWidget *tabPrint;
    std::array<QLabel *, 5> lblSelectList{};

    // Tab 0: style.
    std::array<ui::DropDown *, basEnvelopeSettings::ChoiceCount> cbo{};
    std::array<QLabel *, basEnvelopeSettings::ChoiceCount> cboLabel{};
    QLabel *lblEnvelopeSize;
    QLineEdit *txtWidth;
    QLineEdit *txtHeight;
    QLabel *lblDisplayFont;
    QFrame *boxPosition;
    QLabel *lblIsModified;
    QLineEdit *txtRecord;
    std::array<ui::PictureButton *, 5> imgMove{};

    // Tab 1: print list.
    QLabel *lblMaxEnvelopes;
    QLineEdit *txtMaxEnvelopes;
    ui::ColumnList *lstPrint;
    std::array<QRadioButton *, 11> optALL{};    // 1 "ALL" to 10 "XYZ"; 0 unused
    std::array<QRadioButton *, 3> optPrinted{}; // "ALL", "Printed", "Not Printed"
    QLabel *lblCounts;
    QLabel *lblTotal;
    std::array<ui::PictureButton *, 4> imgPrintEnvelopes{};

    void PopulatelstPrint();
    void CountPrinted(const QString &envelopeType, std::int32_t mailListID);
    void SetTblPrint();
    void UnselectlstPrint();
    // 0 reset the marks, 1 print the selected, 2 select unprinted, 3 deselect all.
    void imgPrintEnvelopes_Click(int index);

    // Tab 2: reply tracking.
    ui::ColumnList *lstRSVP;
    QLabel *lblHowMany;
    QLineEdit *txtWillAttend;
    QLabel *lblGifts;
    QTextEdit *txtMailListHouseholdNotes;
    QLabel *lblAddGuests;
    QLineEdit *txtTotalInvitations, *txtTotalPeopleInvited, *txtRSVPsReturned, *txtPercentRSVP, *txtRSVPTotalPeople;
    ui::PictureButton *imgResetRSVPCount;
    QCheckBox *chkNotesChanged;

    void PopulatelstRSVP();
    void GetRSVPCounts();
    void txtWillAttend_Validate();
    void SaveNotes();
    void lstRSVP_SelChange();
    void lstRSVP_KeyPress(int keyAscii);
    void imgResetRSVPCount_Click();

    // Tab 3: reply cards.
    QLabel *lblRSVPWidth;
    QLineEdit *txtRSVPWidth;
    QLineEdit *txtRSVPHeight;
    QLabel *lblMaxEnvelopes1;
    QLineEdit *txtMaxEnvelopes1;
    QLineEdit *txtRSVPsPrinted;
    QTextEdit *txtRSVPAddress;
    // 0 font, 1 nudge, 2 reset the printed count, 3 print reply cards.
    std::array<ui::PictureButton *, 4> imgPrintRSVPs{};
    void imgPrintRSVPs_Click(int index);

    // Tab 4: return address.
    QLineEdit *txtMaxEnvelopes2;
    QTextEdit *txtSetReturnAddress;
    // Return-address envelopes printed since the screen was loaded; never stored.
    QLineEdit *txtReturnsPrinted;
    // 0 font, 1 save the return address, 2 print, 3 only a picture, 4 nudge.
    std::array<ui::PictureButton *, 5> imgReturnAddress{};
    void imgReturnAddress_Click(int index);

    // Hidden state.
    QLineEdit *txtMailListID;
    QLineEdit *txtHouseHoldID;
    QLineEdit *txtFontName, *txtFontSize, *txtFontBold, *txtFontItalic, *txtFontColor;
    QLineEdit *txtReturnFontName, *txtReturnFontSize, *txtReturnFontBold, *txtReturnFontItalic, *txtReturnColor;
    QLineEdit *txtRSVPFontName, *txtRSVPFontSize, *txtRSVPFontBold, *txtRSVPFontItalic, *txtRsvpColor;

    // The caption the preview was last given, as composed for a label.
    QString displayCaption() const { return m_caption; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The system's close command acts as the close caption button: back to the main menu.
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void buildStyleTab(QWidget *page);
    void buildReplyTab(QWidget *page);
    void buildReturnTab(QWidget *page);
    void buildPrintTab(QWidget *page);
    void buildTrackTab(QWidget *page);
    // One picture button of a command row, named array(index), with its two pictures and its
    // tip (none when empty), placed in twips.
    struct CommandButton {
        const char *stem;
        const char *tip;
        int left, top, width, height;
    };
    ui::PictureButton *commandButton(QWidget *page, const char *array, int index, const CommandButton &c,
                                     const std::function<void()> &click);
    bool printerIsSetUp();
    // False when the printer set-up check stopped the run.
    bool printSelected();
    void printReplyCards();
    void printReturnAddresses();
    // Shows the print-out window modal for one run and answers what it did.
    basPrintOut::Outcome runPrintOut(const QString &envelopeType, bool returnOnly, std::optional<int> copies);
    // The count of a print command's box, or the message when it is none.
    std::optional<int> printCount(QLineEdit *box);
    // Tells the user that fewer were printed than asked, the failure being in the error log.
    void tellUnprinted(const QString &what, int printed, int asked);
    // Logs a failure of a command under its routine and tells the user.
    void commandFailed(const QString &routine, const std::exception &e, int line);
    // Runs a command unless one is under way, with every command disabled meanwhile; a
    // failure is logged under the routine with the line the body reached.
    void runCommand(const QString &routine, const std::function<void(int &line)> &body);
    int typeOption();
    void setCommandsEnabled(bool on);
    void watchFocus();
    void focusStyle(QWidget *control, QLabel *label, const QString &tipKey, bool entering);
    void showTip(const QString &key);
    void setDisplayCaption(const QString &caption, bool modified);
    void applyFont(QWidget *control, basListFonts::Kind kind, const basListFonts::Fields &f);
    void changeFont(basListFonts::Kind kind, bool trueTypeOnly, const QString &routine);
    void clearFieldValues();
    void setMaxEnvelopes(const QString &text);
    QString lineError(const std::exception &e) const;

    QString m_caption;
    // A print run is under way: the commands wait for its end.
    bool m_running = false;
};
