/*
 * Opens the font dialog through a replaceable service: ShowFont forwards to the installed service,
 * or to the system dialogs when none is installed. The system path shows the font dialog, then the
 * colour dialog, and merges the result into the stored choice through Chosen. ScriptedFontDialogs
 * installs itself when constructed and puts back the service it replaced when destroyed, so
 * instances have to be nested.
 */
#include "platform/ui/FontDialog.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Twips.h"

#include <QColorDialog>
#include <QFontDialog>

#include <cmath>

namespace ui
{

namespace
{
// The system's font dialog, then its colour dialog for the text colour, which the font
// dialog does not offer. Cancelling the colour keeps the colour it was opened with.
class SystemFontDialogs : public FontDialogService
{
public:
    bool showFont(FontChoice &choice, bool trueTypeOnly, QWidget *parent) override
    {
        QFontDialog dialog(parent);
        dialog.setWindowTitle(QStringLiteral("Font"));
        if (trueTypeOnly)
            dialog.setOptions(QFontDialog::ScalableFonts);
        // A stored size of zero or less opens the dialog at 10 points.
        dialog.setCurrentFont(designFont(choice.name, choice.size > 0 ? choice.size : 10, choice.bold, choice.italic));
        const QColor color = colorFromNumber(choice.color);
        // Taken from the dialog rather than from the choice, so a substituted face or a rounded
        // size counts as unchanged if it is still shown the same way at OK.
        const FontShown opened = shown(dialog.currentFont(), color);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const QFont font = dialog.selectedFont();
        QColor picked = QColorDialog::getColor(color, parent, QStringLiteral("Color"));
        // An invalid colour means the colour dialog was cancelled.
        if (!picked.isValid())
            picked = color;
        choice = Chosen(choice, opened, shown(font, picked));
        return true;
    }

private:
    static FontShown shown(const QFont &font, const QColor &color)
    {
        return {font.family(), font.pointSizeF(), font.bold(), font.italic(), color};
    }
};

SystemFontDialogs systemDialogs;
FontDialogService *current = nullptr;
} // namespace

FontChoice Chosen(const FontChoice &stored, const FontShown &opened, const FontShown &closed)
{
    FontChoice c = stored;
    // Compared case-insensitively, so "arial" against "Arial" keeps the stored name.
    if (closed.family.compare(opened.family, Qt::CaseInsensitive) != 0)
        c.name = closed.family;
    // For example, 10.0 against 10.0004 is no change.
    if (std::abs(closed.size - opened.size) > 0.001)
        c.size = closed.size;
    if (closed.bold != opened.bold)
        c.bold = closed.bold;
    if (closed.italic != opened.italic)
        c.italic = closed.italic;
    if (closed.color.rgb() != opened.color.rgb())
        c.color = colorToNumber(closed.color);
    return c;
}

FontDialogService &fontDialogs()
{
    return current ? *current : systemDialogs;
}

void setFontDialogs(FontDialogService *service)
{
    current = service;
}

bool ShowFont(FontChoice &choice, bool trueTypeOnly, QWidget *parent)
{
    return fontDialogs().showFont(choice, trueTypeOnly, parent);
}

ScriptedFontDialogs::ScriptedFontDialogs() : m_previous(current)
{
    setFontDialogs(this);
}

ScriptedFontDialogs::~ScriptedFontDialogs()
{
    setFontDialogs(m_previous);
}

bool ScriptedFontDialogs::showFont(FontChoice &choice, bool trueTypeOnly, QWidget *)
{
    shown.push_back({choice, trueTypeOnly});
    // The call is recorded in shown even when it cancels.
    if (m_answers.empty())
        return false;
    std::optional<FontChoice> a = std::move(m_answers.front());
    m_answers.pop_front();
    if (!a)
        return false;
    choice = *a;
    return true;
}

} // namespace ui
