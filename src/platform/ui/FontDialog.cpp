#include "platform/ui/FontDialog.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Twips.h"

#include <QColorDialog>
#include <QFontDialog>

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
        QFont initial = designFont(choice.name, choice.size > 0 ? choice.size : 10, choice.bold, choice.italic);
        QFontDialog::FontDialogOptions options;
        if (trueTypeOnly)
            options |= QFontDialog::ScalableFonts;
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, parent, QStringLiteral("Font"), options);
        if (!ok)
            return false;
        const QColor color = QColorDialog::getColor(colorFromNumber(choice.color), parent, QStringLiteral("Color"));
        choice.name = font.family();
        choice.size = font.pointSizeF();
        choice.bold = font.bold();
        choice.italic = font.italic();
        if (color.isValid())
            choice.color = colorToNumber(color);
        return true;
    }
};

SystemFontDialogs systemDialogs;
FontDialogService *current = nullptr;
} // namespace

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
