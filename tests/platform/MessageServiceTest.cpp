#include "platform/ui/MessageService.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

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
