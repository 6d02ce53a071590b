#pragma once

#include "printscreen/basEnvelopeSettings.h"
#include "printscreen/basListFonts.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

class CommandRunner;
class PrintContext;
class QLabel;
class QLineEdit;
class QTextEdit;

namespace ui
{
class DropDown;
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
    // The same save for a size box being left: refused when a size could not be read (the
    // screen has said so and shows the stored sizes again).
    void sizeSaveRequested(bool &refused);
    // A choice list's save: its default row when none is chosen, the return rule, the save.
    void choiceSaveRequested(basEnvelopeSettings::Choice choice, bool returnRule);
    void maxEnvelopesLeft(QLineEdit *box);
    void nudgeRequested(int envelopeOption, int addressOption);
    void fontRequested(basListFonts::Kind kind);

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
    // A whole command row, button i running click(i), handed to the runner so that one command
    // runs at a time.
    template <std::size_t N>
    void commandRow(const char *array, const CommandButton (&buttons)[N], std::array<ui::PictureButton *, N> &row,
                    CommandRunner &runner, const std::function<void(int)> &click)
    {
        for (std::size_t i = 0; i < N; ++i)
            row[i] = commandButton(array, int(i), buttons[i], [click, i] { click(int(i)); });
        addCommands(runner, {row.begin(), row.end()});
    }

    // The "Envelope Size" boxes "W" width "X" height "H" on one line from left, in twips.
    void sizeBoxes(int left, int top, const char *widthName, const char *heightName, QLineEdit *&width,
                   QLineEdit *&height);
    // A justification list under its caption "Justified" at the page's top left; choosing a
    // row saves it.
    ui::DropDown *justifiedList(const char *name, basEnvelopeSettings::Choice choice);
    // Watches a justification list: its tip on focus, a save when it is left.
    void watchJustified(ui::FocusGuard &guard, ui::DropDown *list, basEnvelopeSettings::Choice choice);

    // Watches a control that shows its tip (none when empty), its label bold and the focus
    // colours while it has the focus: validate runs as the focus is about to leave it, left once
    // its label and colours are back.
    void watchStyled(ui::FocusGuard &guard, QWidget *control, QLabel *label, const QString &tip,
                     const std::function<void()> &validate = {}, const std::function<void()> &left = {});
    // The same for a control whose check may refuse what it holds: the focus stays then.
    void watchChecked(ui::FocusGuard &guard, QWidget *control, QLabel *label, const QString &tip,
                      const std::function<void(bool &cancel)> &validate);
    // Watches a multi-line address box: its tip on focus, its text stored as the setting of
    // that column of the settings row whenever it is left.
    void watchAddress(ui::FocusGuard &guard, QTextEdit *box, const QString &column, const QString &tip);
    static void storeAddress(QTextEdit *box, const QString &column);

    PrintContext &m_context;

private:
    void watchStyledWith(ui::FocusGuard &guard, QWidget *control, QLabel *label, const QString &tip,
                         const std::function<void(bool &cancel)> &validate, const std::function<void()> &left);
    static void addCommands(CommandRunner &runner, const std::vector<ui::PictureButton *> &buttons);
};
