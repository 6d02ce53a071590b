#pragma once

#include "printscreen/basEnvelopeSettings.h"
#include "printscreen/basListFonts.h"

#include <QString>
#include <QWidget>
#include <functional>

class PrintContext;
class QLabel;
class QLineEdit;

namespace ui
{
class FocusGuard;
class PictureButton;
} // namespace ui

// A tab page of the envelope print screen. It builds its own controls and handles their
// events; what the whole screen does for them (the tips box, the settings save and reload,
// the Max Envelopes rule, the nudge screen, the font dialogs) it asks for by its signals,
// which the screen connects.
class PrintTab : public QWidget
{
    Q_OBJECT
public:
    // The page of the given index, with its "Select List" caption.
    PrintTab(int index, PrintContext &context, QWidget *parent = nullptr);

    // Gives the window's focus guard the handlers of the page's boxes and lists.
    virtual void watchFocus(ui::FocusGuard &guard) = 0;

    QLabel *lblSelectList;

Q_SIGNALS:
    void tipRequested(const QString &key);
    // The type's settings as every page shows them, saved in one update and reloaded.
    void saveRequested();
    // A choice list's save: its default row when none is chosen, the return rule, the save.
    void choiceSaveRequested(basEnvelopeSettings::Choice choice, bool returnRule);
    void maxEnvelopesLeft(QLineEdit *box);
    void nudgeRequested(int envelopeOption, int addressOption);
    void fontRequested(basListFonts::Kind kind);
    // A list of the page was refilled: the focus goes back to the mail-list chooser.
    void listRefilled();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

    // One picture button of a command row, named array(index), with its two pictures and its
    // tip (none when empty), placed in twips; a click runs the command.
    struct CommandButton {
        const char *stem;
        const char *tip;
        int left, top, width, height;
    };
    ui::PictureButton *commandButton(const char *array, int index, const CommandButton &c,
                                     const std::function<void()> &click);

    PrintContext &m_context;
};
