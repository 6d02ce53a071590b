#pragma once

#include "printout/basPrintOut.h"

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;

namespace ui
{
class PictureButton;
}

// Runs the commands of the print screen's three command rows: one at a time, with every
// command button disabled meanwhile, a failure logged under the command's routine and told.
// It also holds the steps the print commands share: the printer set-up check, the count of a
// Max Envelopes box, the print-out window's run and the message for a run that fell short.
class CommandRunner
{
public:
    void addButtons(const std::vector<ui::PictureButton *> &buttons);

    // Runs a command unless one is under way; a failure is logged under the routine with the
    // line the body reached. Input given while it ran is handled before the commands are
    // enabled again.
    void run(const QString &routine, const std::function<void(int &line)> &body);

    // True when the printer set-up finished; otherwise asks to set it up now.
    bool printerIsSetUp();
    // The count of a print command's box, or the message when it is none. The count a print
    // uses is the count kept: the box is stored and shown as leaving it would (keepCount).
    std::optional<int> printCount(QLineEdit *box);
    void setCountKeeper(std::function<void(QLineEdit *box)> keepCount) { m_keepCount = std::move(keepCount); }
    // Shows the print-out window modal for one run and answers what it did.
    basPrintOut::Outcome runPrintOut(const QString &envelopeType, bool returnOnly, std::optional<int> copies);
    // Tells the user that fewer were printed than asked, and the reason why.
    void tellUnprinted(const QString &what, int printed, int asked, const QString &reason);
    // What the command's print run handed to the printer or into PDF files: count of them (one
    // "envelope", many "envelopes"). Said when the command ends, after the input given during
    // the run, with where they went; nothing is said of a count of 0 (the run said why).
    void tellPrinted(int count, const QString &one, const QString &many);

private:
    void commandFailed(const QString &routine, const std::exception &e, int line);
    void setEnabled(bool on);

    std::vector<ui::PictureButton *> m_buttons;
    std::function<void(QLineEdit *box)> m_keepCount;
    struct Printed {
        int count = 0;
        QString one, many;
    };
    std::optional<Printed> m_printed;
    // A print run is under way: the commands wait for its end.
    bool m_running = false;
};
