#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

namespace ui
{

class Form;
using FormFactory = std::function<Form *()>;

// Screens by name: each is made by its registered factory when it is first loaded, and at
// most one of each is loaded at a time. The program ends when the last loaded screen is
// unloaded, not when the last window closes.
class ScreenManager : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Modeless, Modal };

    static ScreenManager &instance();

    void registerScreen(const QString &name, FormFactory factory);
    bool isRegistered(const QString &name) const;
    QStringList registeredNames() const;

    // The screen shown when a close by the window manager leaves screens loaded but none
    // shown, so the program is never left running without a window.
    void setHomeScreen(const QString &name) { m_home = name; }
    void showHomeWhenNoneShown();

    // Loads a screen, hidden, running its Form_Load; a loaded screen is returned as it is.
    // nullptr when no such screen is registered.
    Form *load(const QString &name);
    Form *find(const QString &name) const;
    bool isLoaded(const QString &name) const { return find(name) != nullptr; }

    // Shows a screen, loading it first when needed; a shown screen is raised. Modal showing
    // returns when the screen is hidden or unloaded.
    Form *show(const QString &name, Mode mode = Mode::Modeless);
    void show(Form *form, Mode mode = Mode::Modeless);
    void hide(const QString &name);
    // Runs a loaded screen's Form_Load again.
    void reload(const QString &name);

    // Asks the screen first (its leaveEditing, then Form_QueryUnload); when it agrees, runs
    // its Form_Unload once and removes it. False when the screen stays loaded; unloading a
    // screen that is being unloaded already does nothing.
    bool unload(const QString &name);
    bool unload(Form *form);
    // Whether the screen may be unloaded now (its leaveEditing and Form_QueryUnload); a
    // second question while the first is open is answered no.
    bool queryUnload(Form *form);
    // Asks every loaded screen but the one given, the last loaded first, and stops at the
    // first that must stay.
    bool queryUnloadAll(Form *except = nullptr);
    // Unloads every loaded screen, the last loaded first.
    void unloadAll();

    // The loaded screens in the order they were loaded.
    QList<Form *> loadedScreens() const;
    QStringList loadedNames() const;

    // What happens when no screen is left loaded; by default the application's event loop
    // ends. Tests put their own.
    void setEndHandler(std::function<void()> handler) { m_endHandler = std::move(handler); }
    bool programEnded() const { return m_ended; }
    // A screen's load or unload handler that fails is reported here (screen name, handler,
    // description) and the program goes on; the program puts the error log here.
    using ErrorHandler = std::function<void(const QString &, const QString &, const QString &)>;
    void setErrorHandler(ErrorHandler handler) { m_errorHandler = std::move(handler); }
    // The screen that had the activation last, as the window system told it.
    void noteActivated(Form *form);
    Form *lastActivated() const;

    // Tests start each case afresh: drops every screen without running unload handlers,
    // keeps the registrations.
    void resetForTests();

Q_SIGNALS:
    void screenLoaded(ui::Form *form);
    void screenShown(ui::Form *form);
    void screenUnloaded(const QString &name);

private:
    ScreenManager() = default;
    void showModal(Form *form);
    void runHandler(Form *form, bool load);

    QHash<QString, FormFactory> m_factories;
    QList<QPointer<Form>> m_loaded;
    std::function<void()> m_endHandler;
    ErrorHandler m_errorHandler;
    bool m_ended = false;
    QString m_home;
    QPointer<Form> m_lastActive;
};

} // namespace ui
