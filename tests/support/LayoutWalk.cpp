/*
 * Takes a window through the states a user reaches: each control focused, each drop-down opened,
 * each option chosen, each list's first row clicked, and each page of each stack or tab widget,
 * recursively. After each change it runs Check and keeps only findings not seen before, keyed by
 * kind, control and text, so the first state a problem shows in is the one reported. Every step
 * that changes the window calls settle() before looking, and options and pages are put back as
 * they were afterwards. Walk builds one Walker per window and runs it once; the QPointer to the
 * window makes a window deleted during the walk read as gone.
 */
#include "support/LayoutCheck.h"
#include "support/LayoutParts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace layoutcheck
{

namespace
{

void settle()
{
    // Ten rounds let events posted while earlier ones are handled, such as relayouts after a
    // click, be delivered too.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

class Walker
{
public:
    Walker(QWidget *window, const WalkOptions &options) : m_window(window), m_options(options) {}

    // A window that closes itself (a finished run, a refused field's message) ends the walk.
    bool gone() const { return !m_window || !m_window->isVisible(); }

    std::vector<Finding> run()
    {
        // The window is settled first, so the first look sees it laid out.
        settle();
        visit(m_window, QString());
        return std::move(m_found);
    }

private:
    // A part of the window as the user goes through it: as it is, with the focus on each of
    // its controls, with each of its drop-downs open, with the first row of each of its lists
    // chosen, and then on each of its pages.
    void visit(QWidget *scope, const QString &state)
    {
        // An empty state is the window as it is first shown.
        look(state.isEmpty() ? QStringLiteral("as shown") : state);
        if (m_options.focus)
            focusWalk(scope, state);
        if (m_options.popups)
            popups(scope, state);
        if (m_options.options)
            chooseOptions(scope, state);
        // The second look and focus walk happen only when at least one first row was clicked.
        if (m_options.firstRows && chooseFirstRows(scope)) {
            const QString chosen = joined(state, QStringLiteral("first rows chosen"));
            look(chosen);
            if (m_options.focus)
                focusWalk(scope, chosen);
        }
        // Pages come last, so each page is visited with the same steps as its own scope.
        if (m_options.pages)
            pages(scope, state);
    }

    // Each option of each group of options clicked in turn; the one chosen before is clicked
    // again at the end, so the screen is left as it was.
    void chooseOptions(QWidget *scope, const QString &state)
    {
        // QPointer, as a click may delete or rebuild other options.
        QList<QPointer<QRadioButton>> options;
        for (QRadioButton *o : scope->findChildren<QRadioButton *>())
            options << o;
        QList<QPointer<QRadioButton>> before;
        for (const auto &o : options)
            if (o && o->isChecked())
                before << o;
        for (const auto &o : options) {
            if (gone())
                return;
            // An option already checked is skipped, as clicking it changes nothing.
            if (!o || !shown(o) || !o->isEnabled() || o->window() != m_window || o->isChecked())
                continue;
            o->click();
            settle();
            look(joined(state, QStringLiteral("option ") + pathOf(o, m_window) + QStringLiteral(" chosen")));
        }
        // Clicking the options checked before restores each group's first choice.
        for (const auto &o : before)
            if (o && shown(o) && !o->isChecked()) {
                o->click();
                settle();
            }
    }

    // A click on the first row of each list that shows rows, in the order the lists were
    // made (a list filled by another's choice comes after it).
    bool chooseFirstRows(QWidget *scope)
    {
        bool any = false;
        for (QAbstractItemView *v : scope->findChildren<QAbstractItemView *>()) {
            if (gone())
                return any;
            if (!shown(v) || !v->isEnabled() || v->window() != m_window || !v->model() ||
                v->model()->rowCount(v->rootIndex()) == 0)
                continue;
            const QRect r = v->visualRect(v->model()->index(0, 0, v->rootIndex()));
            // Only a first row inside the viewport can be clicked.
            if (!r.isValid() || !v->viewport()->rect().intersects(r))
                continue;
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
            settle();
            any = true;
        }
        return any;
    }

    void look(const QString &state)
    {
        if (gone())
            return;
        for (Finding &f : Check(m_window, state, m_options.freeText)) {
            // The 0x1f separator keeps the control and text apart, so distinct pairs cannot form
            // the same key.
            const QString key = KindName(f.kind) + f.control + QLatin1Char('\x1f') + f.text;
            if (m_seen.contains(key))
                continue;
            m_seen.insert(key);
            m_found.push_back(std::move(f));
        }
    }

    static QString joined(const QString &state, const QString &more)
    {
        return state.isEmpty() ? more : state + QStringLiteral(", ") + more;
    }

    void focusWalk(QWidget *scope, const QString &state)
    {
        for (QWidget *w : scope->findChildren<QWidget *>()) {
            // Only controls reachable by Tab are focused: those with no focus proxy (the proxy
            // gets focus itself) and not inside a composite control, which handles its own parts.
            if (!shown(w) || !w->isEnabled() || w->window() != m_window ||
                !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || insideComposite(w, m_window))
                continue;
            if (gone())
                return;
            w->setFocus(Qt::TabFocusReason);
            settle();
            look(joined(state, QStringLiteral("focus on ") + pathOf(w, m_window)));
        }
    }

    void popups(QWidget *scope, const QString &state)
    {
        for (QComboBox *c : scope->findChildren<QComboBox *>()) {
            if (gone())
                return;
            if (!shown(c) || !c->isEnabled() || c->count() == 0)
                continue;
            c->showPopup();
            settle();
            // The popup is the window that holds the combo box's view; it is checked only if it
            // actually opened.
            if (QWidget *list = c->view() ? c->view()->window() : nullptr; list && list->isVisible()) {
                for (Finding &f :
                     CheckOpenList(list, joined(state, QStringLiteral("list of ") + pathOf(c, m_window) +
                                                           QStringLiteral(" open")))) {
                    // Findings of the open list are renamed to the walked window, with the control
                    // path led by the combo box.
                    f.window = m_window->objectName();
                    f.control = pathOf(c, m_window) + QStringLiteral(" (open list)/") + f.control;
                    const QString key = KindName(f.kind) + f.control + QLatin1Char('\x1f') + f.text;
                    if (!m_seen.contains(key)) {
                        m_seen.insert(key);
                        m_found.push_back(std::move(f));
                    }
                }
            }
            // Each popup is closed and settled before the next box opens.
            c->hidePopup();
            settle();
        }
    }

    void pages(QWidget *scope, const QString &state)
    {
        for (QWidget *w : scope->findChildren<QWidget *>()) {
            if (!shown(w) || w->window() != m_window)
                continue;
            QStackedWidget *stack = qobject_cast<QStackedWidget *>(w);
            auto *tabsOf = qobject_cast<QTabWidget *>(w);
            // A stack whose parent is a QTabWidget is that tab widget's own stack, and it is
            // walked through the tab widget.
            if ((!stack && !tabsOf) || (stack && qobject_cast<QTabWidget *>(stack->parentWidget())))
                continue;
            // Only the outermost page holders of the scope: the inner ones come with their page.
            bool nested = false;
            for (QWidget *p = w->parentWidget(); p && p != scope; p = p->parentWidget())
                if (qobject_cast<QStackedWidget *>(p) || qobject_cast<QTabWidget *>(p))
                    nested = true;
            if (nested)
                continue;
            // The current page is remembered and set back after the last page is visited.
            const int was = stack ? stack->currentIndex() : tabsOf->currentIndex();
            const int count = stack ? stack->count() : tabsOf->count();
            for (int i = 0; i < count; ++i) {
                if (gone())
                    return;
                // Disabled tabs cannot be reached by the user, so they are skipped.
                if (tabsOf && !tabsOf->isTabEnabled(i))
                    continue;
                if (stack)
                    stack->setCurrentIndex(i);
                else
                    tabsOf->setCurrentIndex(i);
                settle();
                QWidget *page = stack ? stack->widget(i) : tabsOf->widget(i);
                // Pages are numbered from 1 in the state text.
                visit(page,
                      joined(state, QStringLiteral("page %1 of %2").arg(i + 1).arg(pathOf(w, m_window))));
            }
            if (stack)
                stack->setCurrentIndex(was);
            else
                tabsOf->setCurrentIndex(was);
            settle();
        }
    }

    QPointer<QWidget> m_window;
    WalkOptions m_options;
    QSet<QString> m_seen;
    std::vector<Finding> m_found;
};

} // namespace

// A fresh Walker per call, so the findings seen so far are not shared between windows.
std::vector<Finding> Walk(QWidget *window, const WalkOptions &options)
{
    return Walker(window, options).run();
}

} // namespace layoutcheck
