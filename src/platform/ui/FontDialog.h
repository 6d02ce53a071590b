#pragma once

#include <QColor>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace ui
{

// What the font dialog is opened with and what it gives back after OK. The colour is a
// number with red in the low byte.
struct FontChoice {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    quint32 color = 0;
};

// What a dialog shows of a font: when it opens (the stored font as this machine shows it, a
// face it lacks substituted, a size rounded to one the dialog offers) and at OK.
struct FontShown {
    QString family;
    double size = 0;
    bool bold = false;
    bool italic = false;
    QColor color;
};

// The stored choice with only what the user changed in the dialog taken from it: a setting the
// dialog shows at OK as it showed it on opening keeps its stored value, so a face this machine
// substitutes, or a size or colour the dialog cannot show exactly, is never stored for it.
FontChoice Chosen(const FontChoice &stored, const FontShown &opened, const FontShown &closed);

// The font dialog goes through one service, so tests can answer it.
class FontDialogService
{
public:
    virtual ~FontDialogService() = default;
    // Opens the dialog on the choice; true after OK with the choice updated, false on Cancel.
    // trueTypeOnly limits the list to scalable fonts.
    virtual bool showFont(FontChoice &choice, bool trueTypeOnly, QWidget *parent) = 0;
};

FontDialogService &fontDialogs();
// Installs a service; nullptr goes back to the system's font and colour dialogs.
void setFontDialogs(FontDialogService *service);
bool ShowFont(FontChoice &choice, bool trueTypeOnly, QWidget *parent = nullptr);

// A stand-in for tests: answers each dialog with the next queued choice (nullopt: Cancel)
// and records what every dialog was opened with. With the queue empty it cancels.
class ScriptedFontDialogs : public FontDialogService
{
public:
    ScriptedFontDialogs();
    ~ScriptedFontDialogs() override;
    void answer(std::optional<FontChoice> choice) { m_answers.push_back(std::move(choice)); }
    bool showFont(FontChoice &choice, bool trueTypeOnly, QWidget *parent) override;

    struct Shown {
        FontChoice seed;
        bool trueTypeOnly;
    };
    std::vector<Shown> shown;

private:
    std::deque<std::optional<FontChoice>> m_answers;
    FontDialogService *m_previous;
};

} // namespace ui
