/*
 * Exercises MsgBox and InputBox first against ScriptedMessages and then against real Qt dialogs
 * after UseDialogBoxes. While it exists, ScriptedMessages stands in as ui::messages(), answers
 * from a queue and records each box asked of it. The real boxes are answered from timers that fire
 * inside each box's own event loop. They check that Return presses the default button, and that
 * boxes about very long texts stay within the available screen while showing the text's start and
 * end.
 */
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

#include <functional>

TEST(ScriptedMessages, AnswersFromItsQueueAndRecordsEachBox)
{
    ui::SetApplicationTitle(QStringLiteral("My Wedding"));
    ui::ScriptedMessages fake;
    // One queued answer: the first box takes it, and the second is counted as unanswered.
    fake.answer(ui::Answer::No);
    EXPECT_EQ(ui::MsgBox(QStringLiteral("Delete?"), ui::Buttons::YesNo, ui::Icon::Exclamation,
                         QStringLiteral("Sure")),
              ui::Answer::No);
    // Without a title of its own the box shows the application title.
    EXPECT_EQ(ui::MsgBox(QStringLiteral("Done"), ui::Buttons::OK, ui::Icon::Information), ui::Answer::OK);
    ASSERT_EQ(fake.shown.size(), 2u);
    EXPECT_EQ(fake.shown[0].title, QStringLiteral("Sure"));
    EXPECT_EQ(fake.shown[0].text, QStringLiteral("Delete?"));
    EXPECT_EQ(fake.shown[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(fake.shown[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(fake.shown[1].title, QStringLiteral("My Wedding"));
    EXPECT_EQ(fake.unanswered, 1) << "the second box had no scripted answer";
    // With the queue empty, a YesNo box gets No and a YesNoCancel box gets Cancel, and unanswered
    // goes from 1 to 3.
    EXPECT_EQ(ui::MsgBox(QStringLiteral("Print?"), ui::Buttons::YesNo), ui::Answer::No);
    EXPECT_EQ(ui::MsgBox(QStringLiteral("Save?"), ui::Buttons::YesNoCancel), ui::Answer::Cancel);
    EXPECT_EQ(fake.unanswered, 3) << "unanswered boxes take the answer that starts nothing";
    // The application title is shared state, so it is cleared for the tests that follow.
    ui::SetApplicationTitle(QString());
}

TEST(ScriptedMessages, InputBoxesAndInstallation)
{
    // The fake installs itself when made and puts back the service that was there when it goes out
    // of scope; both steps are checked.
    ui::MessageService *before = &ui::messages();
    {
        ui::ScriptedMessages fake;
        EXPECT_EQ(&ui::messages(), &fake);
        fake.answerInput(QStringLiteral("3"));
        EXPECT_EQ(ui::InputBox(QStringLiteral("How many?"), QStringLiteral("Copies"), QStringLiteral("1")),
                  QStringLiteral("3"));
        // The one queued input answers the first box; the second finds none, gives an empty string
        // and is counted as unanswered.
        EXPECT_EQ(ui::InputBox(QStringLiteral("Again?")), QString());
        ASSERT_EQ(fake.asked.size(), 2u);
        EXPECT_EQ(fake.asked[0].defaultText, QStringLiteral("1"));
        EXPECT_EQ(fake.unanswered, 1);
    }
    EXPECT_EQ(&ui::messages(), before);
}

// Return presses a box's default button: the one its caller names, else its first. The fake
// answers a Return so, and the real box has that button as its default, so a Return given to
// it answers the same.
TEST(MessageDefaults, ReturnPressesTheNamedButtonElseTheFirstOnTheFakeAndOnTheRealBox)
{
    const struct {
        ui::Buttons buttons;
        std::optional<ui::Answer> named;
        ui::Answer returned;
    } cases[] = {
        {ui::Buttons::YesNo, ui::Answer::No, ui::Answer::No},
        {ui::Buttons::YesNo, std::nullopt, ui::Answer::Yes},
        {ui::Buttons::YesNoCancel, ui::Answer::Cancel, ui::Answer::Cancel},
        {ui::Buttons::YesNoCancel, std::nullopt, ui::Answer::Yes},
        {ui::Buttons::OKCancel, ui::Answer::Cancel, ui::Answer::Cancel},
        {ui::Buttons::OK, std::nullopt, ui::Answer::OK},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.returned));
        {
            ui::ScriptedMessages fake;
            // pressReturn makes the fake answer as Return would: with the named default if one is
            // given, else with the first button, so unanswered stays 0.
            fake.pressReturn();
            EXPECT_EQ(ui::MsgBox(QStringLiteral("Delete?"), c.buttons, ui::Icon::Exclamation, QString(), c.named),
                      c.returned);
            ASSERT_EQ(fake.shown.size(), 1u);
            EXPECT_EQ(fake.shown[0].defaultButton, c.named) << "the fake records the default asked for";
            EXPECT_EQ(fake.unanswered, 0);
        }
        ui::UseDialogBoxes();
        QString defaultText;
        // MsgBox blocks in the box's own loop, so a timer polls every 5 ms. The first tick that
        // finds a visible modal QMessageBox stops the timer, notes the default button's text and
        // sends Return, so exactly one box is answered.
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            watch.stop();
            if (box->defaultButton())
                defaultText = box->defaultButton()->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        watch.start();
        EXPECT_EQ(ui::MsgBox(QStringLiteral("Delete?"), c.buttons, ui::Icon::Exclamation, QString(), c.named),
                  c.returned);
        // An empty text here means the real box had no default button.
        EXPECT_FALSE(defaultText.isEmpty());
        ui::setDefaultMessages(nullptr);
    }
}

namespace
{

// Appends piece until length is reached, then cuts the excess; piece must be non-empty.
QString Repeat(const QString &piece, int length)
{
    QString s;
    while (s.size() < length)
        s += piece;
    s.truncate(length);
    return s;
}

// The box that comes up next, as the user sees it: its place and its text, then the click
// that answers it.
struct BoxUp {
    QRect geometry;
    QString text;
    bool seen = false;

    void whenUp(const std::function<void(QDialog *)> &answer)
    {
        // Queued with a zero delay, the lambda runs once the modal box's loop is running. It waits
        // until a modal widget is visible, records its frame and text, then answers it. this is
        // captured, so the BoxUp must outlive the box it watches.
        QTimer::singleShot(0, [this, answer] {
            QWidget *box = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()) && box->isVisible(); }));
            seen = true;
            // frameGeometry includes the window frame, so the screen check covers the whole box as
            // placed.
            geometry = box->frameGeometry();
            if (auto *m = qobject_cast<QMessageBox *>(box))
                text = m->text();
            else if (auto *input = qobject_cast<QInputDialog *>(box))
                text = input->labelText();
            answer(static_cast<QDialog *>(box));
        });
    }
};

} // namespace

TEST(DialogBoxes, AMessageAboutAHundredThousandCharacterTextKeepsToTheScreenAndReadsToItsEnd)
{
    ui::UseDialogBoxes();
    ui::setMessages(nullptr);
    const QString words = Repeat(QStringLiteral("1200 Lakeview Avenue North "), 100000);
    const QString unbroken = Repeat(QStringLiteral("Lakeviewavenuenorth"), 100000);
    QStringList names;
    for (int i = 0; i < 5000; ++i)
        names << QStringLiteral("    Guest household %1").arg(i);
    const struct {
        const char *name;
        QString text, start, end;
    } cases[] = {
        {"a short one, whole", QStringLiteral("Nowhere is not in the list.\r\nWould you like to add it?"),
         QStringLiteral("Nowhere is not in the list.\nWould you like to add it?"),
         QStringLiteral("Nowhere is not in the list.\nWould you like to add it?")},
        {"a name of words", QStringLiteral("Are you sure you want to delete the ") + words + QStringLiteral(" household?"),
         QStringLiteral("Are you sure you want to delete the 1200 Lakeview Avenue"), QStringLiteral("household?")},
        {"an unbroken name", QStringLiteral("Are you sure you want to delete the ") + unbroken + QStringLiteral(" household?"),
         QStringLiteral("Are you sure you want to delete the Lakeviewavenuenorth"), QStringLiteral("household?")},
        {"thousands of lines",
         QStringLiteral("The address runs past the edge of the envelope on 5000 envelopes:\r\n") +
             names.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nPrint anyway?"),
         QStringLiteral("The address runs past the edge of the envelope on 5000 envelopes:\n    Guest household 0"),
         QStringLiteral("Print anyway?")},
    };
    // Each box is answered Yes by a real click. It must lie inside the available screen area, and
    // its text must begin and end as given: \r\n reads back as \n, and of a 100,000-character name
    // the question's start and its last word are both shown.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BoxUp up;
        up.whenUp([](QDialog *box) {
            auto *m = qobject_cast<QMessageBox *>(box);
            ASSERT_NE(m, nullptr);
            QTest::mouseClick(m->button(QMessageBox::Yes), Qt::LeftButton);
        });
        EXPECT_EQ(ui::MsgBox(c.text, ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Delete Confirmation")),
                  ui::Answer::Yes);
        ASSERT_TRUE(up.seen);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(up.geometry)) << up.geometry.width() << "x" << up.geometry.height();
        EXPECT_TRUE(up.text.startsWith(c.start)) << up.text.left(80).toStdString();
        EXPECT_TRUE(up.text.endsWith(c.end)) << up.text.right(80).toStdString();
    }

    // An input box's question names what the user typed.
    BoxUp up;
    // Accepting the input box without typing returns its default text.
    up.whenUp([](QDialog *box) { box->accept(); });
    EXPECT_EQ(ui::InputBox(QStringLiteral("What state is ") + words + QStringLiteral(" in?"), QStringLiteral("Enter State"),
                           QStringLiteral("WA")),
              QStringLiteral("WA"));
    ASSERT_TRUE(up.seen);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(up.geometry))
        << up.geometry.width() << "x" << up.geometry.height();
    EXPECT_TRUE(up.text.startsWith(QStringLiteral("What state is 1200 Lakeview")));
    ui::setDefaultMessages(nullptr);
}
