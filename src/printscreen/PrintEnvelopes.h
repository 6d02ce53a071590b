#pragma once

#include "platform/ui/Form.h"
#include "printscreen/CommandRunner.h"
#include "printscreen/PrintContext.h"
#include "printscreen/basEnvelopeSettings.h"
#include "printscreen/basListFonts.h"

#include <QString>
#include <array>
#include <cstdint>

class NavigationBar;
class PrintListTab;
class PrintTab;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class RepliesTab;
class ReplyCardsTab;
class ReturnAddressTab;
class StyleTab;
class TipsBox;

namespace ui
{
class DropDown;
class Picture;
class Resizer;
struct ResizeSettings;
} // namespace ui

// The envelope print screen: one mail list and one envelope type at a time. Every change is
// saved at once and ends in one reload, SetFields, which shows the list's settings, the
// preview of one household and the list's fonts as the file holds them. Each of the five tabs
// is a page of its own; the screen holds what they share: the list chooser, the envelope
// type, the settings of the type spread over three pages, the list's fonts and the reload.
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
    std::int32_t CurrentList() const;

    // Settings (the choice lists of three tabs, the size boxes, Max Envelopes).
    void RefreshStyleCBOs();
    void GetFieldValues();
    // False when a size typed could not be read: nothing was saved, the user was told and
    // the stored settings are shown again.
    bool SaveMailListInfo();
    void ChoiceSave(basEnvelopeSettings::Choice choice, bool returnRule);
    void MaxEnvelopes_LostFocus(QLineEdit *box);

    // Opens the nudge screen for this list with its envelope option (0 to 3 the types, 4 the
    // reply card) and address option (0 address, 1 return address), and hides this screen.
    void ShowNudge(int envelopeOption, int addressOption);

    // Fonts.
    void GetReturnAddressFont(std::int32_t mailListID);
    void GetRSVPFont(std::int32_t mailListID);
    void ShowReturnFont();
    void ShowAddressFont();
    void ShowRSVPFont();

    // Frame.
    ui::Picture *imgBackGround0;
    ui::Picture *imgLogo;
    NavigationBar *bar;
    TipsBox *txtTips;
    // Rescales the controls when the window size changes.
    ui::Resizer *PVResizer1;
    void PVResizer1_ResizeControl(QWidget *control, ui::ResizeSettings &settings);
    QComboBox *cboMaillists;
    QGroupBox *frameEnvelopeType;
    std::array<QRadioButton *, 4> OptEnvelopeType{};
    QTabWidget *tabPrint;
    // The "Select List" captions of the five tabs.
    std::array<QLabel *, 5> lblSelectList{};

    // The tabs, in their order.
    StyleTab *style;
    PrintListTab *printList;
    RepliesTab *replies;
    ReplyCardsTab *replyCards;
    ReturnAddressTab *returnAddress;

    // The eleven choice lists, by choice: nine on the style tab, the reply card's
    // justification on its tab, the return address's on its own.
    std::array<ui::DropDown *, basEnvelopeSettings::ChoiceCount> cbo{};

    // Hidden state.
    QLineEdit *txtMailListID;
    QLineEdit *txtFontName, *txtFontSize, *txtFontBold, *txtFontItalic, *txtFontColor;
    QLineEdit *txtReturnFontName, *txtReturnFontSize, *txtReturnFontBold, *txtReturnFontItalic,
        *txtReturnColor;
    QLineEdit *txtRSVPFontName, *txtRSVPFontSize, *txtRSVPFontBold, *txtRSVPFontItalic, *txtRsvpColor;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The system's close command acts as the close caption button: back to the main menu.
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void watchFocus();
    void setMaxEnvelopes(const QString &text);
    void clearFieldValues();
    void applyFont(QWidget *control, basListFonts::Kind kind, const basListFonts::Fields &f);
    void changeFont(basListFonts::Kind kind, bool trueTypeOnly, const QString &routine);

    // Connects what a tab asks for to the screen's routines.
    void wire(PrintTab *tab);
    void showTip(const QString &key);

    PrintContext m_context;
    CommandRunner m_commands;
};
