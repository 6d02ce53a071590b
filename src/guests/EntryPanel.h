#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class FieldLabel;
class QLabel;
class QLineEdit;

namespace ui
{
class DropDown;
class FocusGuard;
class Form;
} // namespace ui

// A panel of the address entry screen: one part of the window that builds its controls at
// their designed places and owns their handlers. Places are the window's twips, so a control
// stands where the screen's design puts it whichever panel holds it. Between its controls the
// panel is not there: the screen's background shows and takes the pointer.
class EntryPanel : public QWidget
{
    Q_OBJECT
public:
    // area: the panel's place in the window, in twips; it holds every control of the panel.
    EntryPanel(ui::Form *form, int left, int top, int width, int height);

Q_SIGNALS:
    // A control of the panel wants its tip shown: the key as the screen's tips routine takes it.
    void Tip(const QString &controlKey);

protected:
    template <class W> W *place(W *widget, int left, int top, int width, int height)
    {
        placeWidget(widget, left, top, width, height);
        return widget;
    }
    void placeWidget(QWidget *widget, int left, int top, int width, int height);
    FieldLabel *makeLabel(const QString &name, const QString &caption, int left, int top, int width);
    QLabel *makeHeading(const QString &name, const QString &caption, int left, int top);
    QLineEdit *makeText(const QString &name, int left, int top, int width, int height = 315);
    ui::DropDown *makeDrop(const QString &name, int left, int top, int width);

    // A field with focus styling: while it has the focus it shows the focus colours, its label
    // is bold and the tips box explains it. Its own rules: validate before the focus may leave,
    // entered after the styling when it gets the focus, left after the styling when it loses it.
    struct Field {
        QWidget *field;
        FieldLabel *label;
        const char *tipKey;
        std::function<void(bool &cancel)> validate = {};
        std::function<void()> entered = {};
        std::function<void()> left = {};
    };
    void watchField(const Field &f);
    // A typed name starts with a capital letter.
    static void capitalise(QLineEdit *box);
    // Sets a box's text only when it differs, so an unchanged text raises no change.
    static void setTextIfChanged(QLineEdit *box, const QString &text);
    ui::FocusGuard &focusGuard() const;
    // Runs a handler that touches the store: a failure is logged with the routine and shown
    // once, and the screen stays as it stands. False when it failed.
    bool guarded(const char *routine, const std::function<void()> &body) const;
    // Once every control stands: the panel takes the pointer only where a control is.
    void coverControlsOnly();

private:
    void styleField(QWidget *field, FieldLabel *label, const QString &tipKey, bool gotFocus);

    ui::Form *m_form;
};

// The entry screen's way with a failure of the store in a handler: logged under the routine and
// the screen, shown once. False when the body failed.
bool GuardedEntryHandler(const QString &screen, const char *routine, const std::function<void()> &body);
