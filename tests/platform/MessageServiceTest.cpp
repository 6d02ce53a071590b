#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

TEST(ScriptedMessages, AnswersFromItsQueueAndRecordsEachBox)
{
    ui::SetApplicationTitle(QStringLiteral("My Wedding"));
    ui::ScriptedMessages fake;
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
    EXPECT_EQ(ui::MsgBox(QStringLiteral("Print?"), ui::Buttons::YesNo), ui::Answer::No);
    EXPECT_EQ(ui::MsgBox(QStringLiteral("Save?"), ui::Buttons::YesNoCancel), ui::Answer::Cancel);
    EXPECT_EQ(fake.unanswered, 3) << "unanswered boxes take the answer that starts nothing";
    ui::SetApplicationTitle(QString());
}

TEST(ScriptedMessages, InputBoxesAndInstallation)
{
    ui::MessageService *before = &ui::messages();
    {
        ui::ScriptedMessages fake;
        EXPECT_EQ(&ui::messages(), &fake);
        fake.answerInput(QStringLiteral("3"));
        EXPECT_EQ(ui::InputBox(QStringLiteral("How many?"), QStringLiteral("Copies"), QStringLiteral("1")),
                  QStringLiteral("3"));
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
            fake.pressReturn();
            EXPECT_EQ(ui::MsgBox(QStringLiteral("Delete?"), c.buttons, ui::Icon::Exclamation, QString(), c.named),
                      c.returned);
            ASSERT_EQ(fake.shown.size(), 1u);
            EXPECT_EQ(fake.shown[0].defaultButton, c.named) << "the fake records the default asked for";
            EXPECT_EQ(fake.unanswered, 0);
        }
        ui::UseDialogBoxes();
        QString defaultText;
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
        EXPECT_FALSE(defaultText.isEmpty());
        ui::setDefaultMessages(nullptr);
    }
}
