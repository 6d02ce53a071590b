/*
 * Keeps screen factories by lower-cased name and the list of loaded screens, and takes each screen
 * through its life. load builds a screen through its factory and runs Form_Load; show loads it if
 * needed, gives it an owner, brings it back from minimised and shows it, modally inside a nested
 * event loop. unload asks leaveEditing and Form_QueryUnload, marks the screen unloading, runs
 * Form_Unload, ends its modal loop, frees the screens it owns and deletes it later. From the
 * moment it is marked, find, lastActivated and loadedScreens no longer see it, and when the last
 * loaded screen goes, the end handler runs or the application exits.
 */
#include "platform/ui/ScreenManager.h"

#include "platform/ui/Form.h"
#include "platform/ui/WindowKind.h"

#include <QApplication>
#include <QEventLoop>

#include <exception>

namespace ui
{

ScreenManager &ScreenManager::instance()
{
    // Made on the first call and never destroyed: as a raw pointer, it runs no destructor at exit.
    static ScreenManager *manager = new ScreenManager;
    return *manager;
}

void ScreenManager::registerScreen(const QString &name, FormFactory factory)
{
    // Names are stored lower-cased, so registering and finding ignore case; registering a name
    // again replaces its factory.
    m_factories.insert(name.toLower(), std::move(factory));
}

bool ScreenManager::isRegistered(const QString &name) const
{
    return m_factories.contains(name.toLower());
}

Form *ScreenManager::find(const QString &name) const
{
    // A screen that is unloading is skipped, so loading the same name meanwhile builds a new
    // screen.
    for (const auto &f : m_loaded)
        if (f && !f->m_unloading && f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

Form *ScreenManager::load(const QString &name)
{
    if (Form *f = find(name))
        return f;
    auto it = m_factories.constFind(name.toLower());
    if (it == m_factories.constEnd() || !*it)
        return nullptr;
    Form *form = (*it)();
    if (!form)
        return nullptr;
    // A screen loaded after the program ended arms the end-of-program step in unload again.
    m_ended = false;
    m_loaded.append(form);
    // Form_Load may unload or delete the screen itself; the caller then gets null and no
    // screenLoaded is emitted.
    QPointer<Form> guard(form);
    runHandler(form, true);
    if (!guard || guard->m_unloading)
        return nullptr;
    Q_EMIT screenLoaded(form);
    return form;
}

Form *ScreenManager::show(const QString &name, Mode mode)
{
    Form *f = load(name);
    if (f)
        show(f, mode);
    return f;
}

namespace
{

// A dialog, a notice or a screen shown modally belongs to the screen it was opened from (the
// active one): the window manager keeps it above that screen, which stays usable.
void adoptOwner(Form *form, ScreenManager::Mode mode)
{
    const Qt::WindowType type = form->windowType();
    // Only a modal show, a dialog or a tool window is given an owner.
    if (mode != ScreenManager::Mode::Modal && type != Qt::Dialog && type != Qt::Tool)
        return;
    // The active window, or the screen a message box of it belongs to; while the activation
    // is on its way back from a closed message box, the screen that had it last.
    Form *owner = nullptr;
    for (QWidget *w = QApplication::activeWindow(); w && !owner; w = w->parentWidget())
        owner = qobject_cast<Form *>(w);
    if (!owner)
        owner = ScreenManager::instance().lastActivated();
    if (!owner || owner == form || owner->isUnloading() || !owner->isVisible())
        return;
    // An owner that stands under the form itself is refused, as the form would then own itself
    // through it.
    for (QWidget *w = owner; w; w = w->parentWidget())
        if (w == form)
            return; // owned by the form itself
    form->setOwner(owner);
}

// A window minimised (by the window manager's button too) comes back in the state it had. A
// hidden window is mapped by that at once: the window manager meets it unminimised.
void bringBack(Form *form)
{
    if (!form->isVisible())
        StartNormal(form);
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    if (form->windowState() & Qt::WindowMinimized)
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
}

} // namespace

void ScreenManager::show(Form *form, Mode mode)
{
    if (!form || form->m_unloading)
        return;
    // The owner is chosen only as the screen appears; one already visible keeps the owner it had.
    if (!form->isVisible())
        adoptOwner(form, mode);
    bringBack(form);
    if (mode == Mode::Modal) {
        showModal(form);
        return;
    }
    form->show();
    form->raise();
    form->activateWindow();
    Q_EMIT screenShown(form);
}

void ScreenManager::showModal(Form *form)
{
    // A screen on show already is only raised: a second modal loop would keep its caller
    // waiting inside the first one's caller.
    if (form->isVisible()) {
        form->raise();
        form->activateWindow();
        return;
    }
    QPointer<Form> guard(form);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    form->raise();
    form->activateWindow();
    Q_EMIT screenShown(form);
    // A handler of screenShown may unload or hide the screen; then no loop runs. Otherwise the
    // loop lasts until unload quits it through m_modalLoop.
    if (guard && !guard->m_unloading && guard->isVisible()) {
        QEventLoop loop;
        guard->m_modalLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        if (guard)
            guard->m_modalLoop = nullptr;
    }
    // Made non-modal again, so a later show that is not modal does not block other windows.
    if (guard && !guard->m_unloading) {
        guard->hide();
        guard->setWindowModality(Qt::NonModal);
    }
}

void ScreenManager::runHandler(Form *form, bool load)
{
    const QString name = form->name();
    QString failure;
    try {
        if (load)
            form->Form_Load();
        else
            form->Form_Unload();
        return;
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    // The failure is reported, not rethrown; without an error handler it is dropped.
    if (m_errorHandler)
        m_errorHandler(name, load ? QStringLiteral("Form_Load") : QStringLiteral("Form_Unload"), failure);
}

void ScreenManager::hide(const QString &name)
{
    if (Form *f = find(name))
        f->hide();
}

void ScreenManager::reload(const QString &name)
{
    if (Form *f = find(name))
        runHandler(f, true);
}

bool ScreenManager::unload(const QString &name)
{
    return unload(find(name));
}

bool ScreenManager::queryUnload(Form *form)
{
    if (!form || form->m_unloading)
        return true;
    // A query already running for this screen, entered again from its own handlers, answers no.
    if (form->m_querying)
        return false;
    QPointer<Form> guard(form);
    form->m_querying = true;
    bool may = false;
    try {
        // Form_QueryUnload is asked only when leaveEditing succeeds and the screen still exists; a
        // std::exception leaves the answer no.
        may = form->leaveEditing() && guard && form->Form_QueryUnload();
    } catch (const std::exception &e) {
        if (m_errorHandler)
            m_errorHandler(form->name(), QStringLiteral("Form_QueryUnload"),
                           QString::fromLocal8Bit(e.what()));
    }
    if (guard)
        guard->m_querying = false;
    return may;
}

bool ScreenManager::queryUnloadAll(Form *except)
{
    const QList<QPointer<Form>> snapshot = m_loaded;
    // Screens are asked newest first, and the first refusal stops the rest.
    for (qsizetype i = snapshot.size() - 1; i >= 0; --i)
        if (snapshot[i] && snapshot[i] != except && !queryUnload(snapshot[i].data()))
            return false;
    return true;
}

void ScreenManager::noteActivated(Form *form)
{
    m_lastActive = form;
}

Form *ScreenManager::lastActivated() const
{
    return m_lastActive && !m_lastActive->m_unloading ? m_lastActive.data() : nullptr;
}

QStringList ScreenManager::registeredNames() const
{
    QStringList names = m_factories.keys();
    names.sort();
    return names;
}

void ScreenManager::showHomeWhenNoneShown()
{
    // Nothing happens once the program has ended or when no home screen is named.
    if (m_ended || m_home.isEmpty())
        return;
    bool loaded = false;
    for (const QPointer<Form> &f : std::as_const(m_loaded)) {
        if (!f || f->m_unloading)
            continue;
        if (f->isVisible())
            return;
        loaded = true;
    }
    // The home screen comes up only when some screen is loaded but none is visible; with none
    // loaded, nothing is shown.
    if (loaded)
        show(m_home);
}

bool ScreenManager::unload(Form *form)
{
    if (!form || form->m_unloading)
        return true;
    QPointer<Form> guard(form);
    if (!queryUnload(form))
        return false;
    if (!guard || guard->m_unloading)
        return true;
    // Marked before Form_Unload, so that a nested unload returns true at once.
    form->m_unloading = true;
    runHandler(form, false);
    if (!guard)
        return true;
    form->hide();
    // Ends the loop in showModal, which then returns to its caller.
    if (form->m_modalLoop)
        form->m_modalLoop->quit();
    // The screens it owns outlive it, on their own.
    for (Form *owned : form->findChildren<Form *>(Qt::FindDirectChildrenOnly))
        if (!owned->m_unloading)
            owned->setOwner(nullptr);
    const QString name = form->name();
    // Removed before screenUnloaded, so its handlers find the screen gone; screens deleted
    // meanwhile are dropped next.
    m_loaded.removeAll(guard);
    form->deleteLater();
    Q_EMIT screenUnloaded(name);
    m_loaded.removeAll(QPointer<Form>());
    // m_ended lets the end handler or exit run only once, until another screen loads.
    if (m_loaded.isEmpty() && !m_ended) {
        m_ended = true;
        if (m_endHandler)
            m_endHandler();
        else
            QCoreApplication::exit(0);
    }
    return true;
}

void ScreenManager::unloadAll()
{
    // A copy, as each unload changes m_loaded; a screen that refuses stays, and the others are
    // still tried.
    const QList<QPointer<Form>> snapshot = m_loaded;
    for (qsizetype i = snapshot.size() - 1; i >= 0; --i)
        if (snapshot[i])
            unload(snapshot[i].data());
}

QList<Form *> ScreenManager::loadedScreens() const
{
    QList<Form *> list;
    for (const auto &f : m_loaded)
        if (f && !f->m_unloading)
            list.append(f);
    return list;
}

QStringList ScreenManager::loadedNames() const
{
    QStringList names;
    for (Form *f : loadedScreens())
        names.append(f->name());
    return names;
}

void ScreenManager::resetForTests()
{
    // Deleted at once, without their handlers and without the end-of-program step.
    for (const auto &f : m_loaded)
        if (f) {
            f->m_unloading = true;
            f->hide();
            delete f.data();
        }
    m_loaded.clear();
    m_ended = false;
}

} // namespace ui
