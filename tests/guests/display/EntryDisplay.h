#pragma once

// The address entry screen on a real display, driven by a hand's clicks and keys given through
// the X server, under a window manager.

#include "EntryFixture.h"

#include "platform/ui/MaskedEdit.h"
#include "support/RealHand.h"
#include "support/Patience.h"
#include "support/Keysyms.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.left(200).toStdString() << (text.size() > 200 ? "...\"" : "\"");
}

class EntryOnDisplay : public EntryTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.ready()) << "no X display with the test extension";
        EntryTest::SetUp();
    }

    EnterAddresses *openActive()
    {
        EnterAddresses *f = open();
        if (f)
            EXPECT_TRUE(patience::active(f));
        return f;
    }
    void press(QWidget *w, QPoint at = QPoint(-1, -1)) { hand.press(w, at); }
    void type(const QString &text) { hand.type(screen, text); }
    void key(xcb_keysym_t sym, std::initializer_list<xcb_keysym_t> held = {}) { hand.key(screen, sym, held); }
    void keyToWindowManager(xcb_keysym_t sym, std::initializer_list<xcb_keysym_t> held)
    {
        hand.keyToWindowManager(screen, sym, held);
    }
    static QWidget *editOf(QWidget *field)
    {
        if (auto *box = qobject_cast<ui::DropDown *>(field))
            return box->comboBox()->lineEdit();
        return field;
    }
    // A new household begun by its picture: the focus is in its name.
    void beginHousehold()
    {
        press(screen->imgSave[4]);
        ASSERT_TRUE(screen->household->txtHouseholdName->hasFocus());
    }
    void pressHousehold(const QString &name)
    {
        QListWidget *list = screen->list->lstHouseholds;
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        const QRect r = list->visualItemRect(found.first());
        press(list->viewport(), QPoint(r.left() + 5, r.center().y()));
        ASSERT_EQ(screen->household->txtHouseholdName->text(), name);
    }
    QString stored(const char *column, std::int32_t household)
    {
        return value(QStringLiteral("SELECT ifnull(%1, '') FROM tblHouseHold WHERE HouseHoldID = ?")
                         .arg(QLatin1String(column)),
                     {household})
            .toString();
    }
    std::int32_t householdKey() const { return screen->txtHouseholdID->text().toInt(); }

    realinput::Display display;
    realinput::Hand hand{display};
};

// The program's own message and input boxes, real windows that take the activation from the
// screen and give it back, each answered by the keyboard once it is up and has the keys: a
// message box by the key of its button (Return for OK), an input box by the text typed over
// its default and Return, or Escape for its Cancel.
class BoxesOnDisplay : public EntryOnDisplay
{
protected:
    struct Answer {
        bool input;
        QString keys; // a message box: "y", "n" or "\n"; an input box: the text, or none for Cancel
    };
    static Answer yes() { return {false, QStringLiteral("y")}; }
    static Answer no() { return {false, QStringLiteral("n")}; }
    static Answer ok() { return {false, QStringLiteral("\n")}; }
    static Answer typed(const QString &text) { return {true, text}; }
    static Answer cancel() { return {true, QString()}; }

    void SetUp() override
    {
        EntryOnDisplay::SetUp();
        msgs.reset();
        ui::UseDialogBoxes();
        QObject::connect(&m_watch, &QTimer::timeout, [this] { answerBox(); });
        m_watch.start(10);
    }
    void TearDown() override
    {
        m_watch.stop();
        ui::setDefaultMessages(nullptr);
        EntryOnDisplay::TearDown();
    }

    // The answers for the boxes still to come, in order.
    void answer(const std::vector<Answer> &answers) { m_answers.insert(m_answers.end(), answers.begin(), answers.end()); }
    // Every box shown so far: a message box's text, an input box's prompt.
    QStringList said;
    // Boxes that came when no answer was left (they are closed by Escape).
    int unanswered = 0;

private:
    void answerBox()
    {
        QWidget *box = QApplication::activeModalWidget();
        auto *message = qobject_cast<QMessageBox *>(box);
        auto *input = qobject_cast<QInputDialog *>(box);
        if ((!message && !input) || !box->isActiveWindow() || m_answered.contains(box))
            return;
        if (!display.waitForFocus(box))
            return;
        m_answered.append(box);
        said.append(message ? message->text() : input->labelText());
        if (m_answers.empty() || m_answers.front().input != bool(input)) {
            ++unanswered;
            display.key(kEscape);
            return;
        }
        const Answer a = m_answers.front();
        m_answers.pop_front();
        if (message) {
            display.type(a.keys);
        } else if (a.keys.isEmpty()) {
            display.key(kEscape);
        } else {
            display.key(0x61, {kCtrl}); // Ctrl+A: over the default
            display.type(a.keys + QLatin1Char('\n'));
        }
    }

    std::deque<Answer> m_answers;
    QList<QPointer<QWidget>> m_answered;
    QTimer m_watch;
};
