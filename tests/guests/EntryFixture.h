/*
 * Gives each entry-screen test a new program folder whose data file holds four known city, state
 * and zip rows, sets the global title and colors the screen reads, and registers the shell and
 * guests screens on a freshly reset screen manager. A test first adds its households and members
 * straight into the data with addHousehold and addMember, then calls open, which shows the entry
 * screen and keeps it in screen. The click, typing and grid helpers all reach their widgets
 * through screen, so they need open to have run first. value reads the data through the shared
 * connection that store opens. TearDown resets the manager and runs pending events before it drops
 * the connection, the message script and the folder.
 */
#pragma once

#include "guests/EnterAddresses.h"
#include "guests/HouseholdListPanel.h"
#include "guests/HouseholdPanel.h"
#include "guests/MemberPanel.h"
#include "guests/GuestsScreens.h"
#include "platform/db/Connection.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/ScreenManager.h"
#include "shell/ShellScreens.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The address entry screen on a program folder of its own, with a few known cities and the
// message boxes answered by script. Clicks and keys go through the screen's window, so the
// focus rules see them as they see the user's.
class EntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::make_unique<TempAppFolder>();
        msgs = std::make_unique<ui::ScriptedMessages>();
        basGlobal::AppTitle = QStringLiteral("Vowlist");
        basGlobal::EnterForeColor = QStringLiteral("&H0000FF");  // red text
        basGlobal::EnterBackColor = QStringLiteral("&HC0FFFF");  // light yellow
        basGlobal::ExitForeColor = QStringLiteral("0");          // black
        basGlobal::ExitBackColor = QStringLiteral("16777215");   // white
        {
            // The lookup rows go in through a connection of their own, which is closed again
            // before the screen manager is set up.
            auto c = db::Connection::open(folder->file(QStringLiteral("Data.mdb")));
            c->execute(QStringLiteral("INSERT INTO tlkpCityStateZip (City, State, Zip) VALUES "
                                      "('Seattle', 'WA', '98109'), ('Seattle', 'WA', '98101'),"
                                      " ('Portland', 'OR', '97201'), ('Portland', 'ME', '04101')"));
            c->close();
        }
        auto &sm = ui::ScreenManager::instance();
        sm.resetForTests();
        sm.setEndHandler([] {});
        shell::RegisterScreens(sm);
        guests::RegisterScreens(sm);
    }
    void TearDown() override
    {
        ui::ScreenManager::instance().resetForTests();
        // Pending events run after the screens are reset and before the connection, the message
        // script and the folder are dropped, the reverse of the order SetUp made them in.
        QApplication::processEvents();
        basGlobal::DataDb.reset();
        msgs.reset();
        folder.reset();
    }

    EnterAddresses *open()
    {
        // dynamic_cast gives nullptr when the shown screen is not an EnterAddresses; EXPECT_NE
        // records that but lets the test go on, with screen left null.
        auto *f = dynamic_cast<EnterAddresses *>(ui::ScreenManager::instance().show(QStringLiteral("EnterAddresses")));
        EXPECT_NE(f, nullptr);
        if (f) {
            f->activateWindow();
            // The helpers' clicks go through the window handle, so the window has to be exposed
            // before any test clicks.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        }
        screen = f;
        return f;
    }

    db::Connection &store()
    {
        basUtilities::OpenDataDb();
        return *basGlobal::DataDb;
    }
    std::int32_t addHousehold(const QString &name, const QString &street = QStringLiteral("1 Elm Street"),
                              const QString &city = QStringLiteral("Seattle"), const QString &state = QStringLiteral("WA"),
                              const QString &zip = QStringLiteral("98101"))
    {
        store().execute(QStringLiteral("INSERT INTO tblHouseHold (HouseHoldName, HomeStreetAddress, HomeCity,"
                                       " HomeState, HomeZip, HomePhone) VALUES (?, ?, ?, ?, ?, '')"),
                        {name, street, city, state, zip});
        // Read right after the insert on the same connection, so it gives this row's key.
        return std::int32_t(store().lastInsertRowId());
    }
    std::int32_t addMember(std::int32_t household, const QString &first, int relationship = 5,
                           const QString &prefix = QStringLiteral("Mr."), const QString &sex = QStringLiteral("M"))
    {
        // The prefix text is looked up to its PrefixID, and an empty prefix stores null. Every
        // member gets the last name Smith and a NickName equal to the first name.
        const db::Value prefixId = prefix.isEmpty()
                                       ? db::Value::null()
                                       : store().queryValue(QStringLiteral("SELECT PrefixID FROM tlkpPrefix WHERE Prefix = ?"), {prefix});
        store().execute(QStringLiteral("INSERT INTO tblMember (HouseholdID, PrefixID, FirstName, NickName, LastName,"
                                       " Sex, Relationship) VALUES (?, ?, ?, ?, 'Smith', ?, ?)"),
                        {household, prefixId, first, first, sex, relationship});
        return std::int32_t(store().lastInsertRowId());
    }
    db::Value value(const QString &sql, const db::Params &params = {}) { return store().queryValue(sql, params); }

    // A click through the window at the middle of the widget (or at a point of it).
    void click(QWidget *w, QPoint at = QPoint(-1, -1)) { userinput::click(w, at); }
    void doubleClick(QWidget *w)
    {
        // The widget's centre is mapped into window coordinates because the event is sent to the
        // window's handle rather than to the widget.
        QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
    }
    void clickHousehold(const QString &name)
    {
        QListWidget *list = screen->list->lstHouseholds;
        const auto found = list->findItems(name, Qt::MatchExactly);
        // A failed ASSERT ends only this helper, not the calling test, though the failure is
        // recorded.
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        list->scrollToItem(found.first());
        const QRect r = list->visualItemRect(found.first());
        // After the item is scrolled into view, the click lands 5 pixels in from its left edge at
        // its vertical centre.
        click(list->viewport(), QPoint(r.left() + 5, r.center().y()));
    }
    void clickGridRow(int row)
    {
        ui::RecordGrid *g = screen->member->grdMembers;
        // Scrolled to first, as a user does for a row below the grid's edge.
        g->scrollTo(g->model()->index(row, 2));
        // The same cell, in column 2, is used both to scroll to and to click.
        click(g->viewport(), g->visualRect(g->model()->index(row, 2)).center());
    }
    // Focus to a field by a click, then typing replaces its text.
    void typeInto(QWidget *field, const QString &text)
    {
        QWidget *target = field;
        // A DropDown takes its text in its combo box's line edit, so that edit is the one clicked
        // and cleared.
        if (auto *box = qobject_cast<ui::DropDown *>(field))
            target = box->comboBox()->lineEdit();
        click(target);
        auto *edit = qobject_cast<QLineEdit *>(target);
        if (edit) {
            // Selecting all and pressing Delete empties the field so the typed text replaces it;
            // Delete is sent only when there is text.
            edit->selectAll();
            if (!edit->text().isEmpty())
                QTest::keyClick(edit, Qt::Key_Delete);
        }
        // A long text comes in as a paste does.
        if (edit && text.size() > 200)
            edit->insert(text);
        else
            typeKeys(text);
    }
    static void typeKeys(const QString &text) { userinput::typeKeys(text); }
    void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    // Walks up from the focus widget and answers the nearest DropDown holding it, so focus inside
    // a drop-down's edit reads as the DropDown; otherwise it answers the focus widget itself,
    // which may be null.
    QWidget *focused() const
    {
        QWidget *w = QApplication::focusWidget();
        for (QWidget *p = w; p; p = p->parentWidget())
            if (qobject_cast<ui::DropDown *>(p))
                return p;
        return w;
    }
    QStringList shownTexts() const
    {
        QStringList t;
        // Texts of every box shown since shown was last cleared, in the order they came up.
        for (const auto &m : msgs->shown)
            t << m.text;
        return t;
    }

    std::unique_ptr<TempAppFolder> folder;
    std::unique_ptr<ui::ScriptedMessages> msgs;
    EnterAddresses *screen = nullptr;
};
