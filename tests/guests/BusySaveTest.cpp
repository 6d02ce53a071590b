// A save on the entry screen that meets the guest data held by another program (a second
// process with the engine's real lock): the notice says why the screen waits, the save goes
// through once the file is free; given up, the edit stays on the screen, unsaved, and is said.
#include "EntryFixture.h"

#include "shell/BusyNotice.h"
#include "support/LockHolder.h"

#include <QLabel>
#include <QPushButton>

namespace
{

class BusySave : public EntryTest
{
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        notice = &BusyNotice::Install();
        addHousehold(QStringLiteral("Pending"));
        open();
        clickHousehold(QStringLiteral("Pending"));
    }
    void TearDown() override
    {
        BusyNotice::setLimitForTests(BusyNotice::kLimitMs);
        BusyNotice::Uninstall();
        EntryTest::TearDown();
    }
    // An edit typed, and the program back in its event loop (its read of the file ended).
    void edit(const QString &text)
    {
        typeInto(screen->household->txtAddress2, text);
        ASSERT_TRUE(screen->imgSave[0]->isVisible());
        QCoreApplication::processEvents();
    }
    QString stored()
    {
        return value(QStringLiteral("SELECT ifnull(AddressLine2, '') FROM tblHouseHold WHERE HouseHoldName = 'Pending'"))
            .toString();
    }
    QString dataFile() const { return folder->file(QStringLiteral("Data.mdb")); }

    BusyNotice *notice = nullptr;
};

} // namespace

TEST_F(BusySave, ASaveThatMeetsAShortHoldWaitsWithTheNoticeAndIsStored)
{
    struct Case {
        const char *name;
        LockHolder::Kind kind;
        const char *text;
    };
    const Case cases[] = {{"held whole", LockHolder::Kind::Whole, "Apt 9"},
                          {"another save", LockHolder::Kind::Writing, "Apt 10"}};
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        edit(QString::fromLatin1(t.text));
        LockHolder holder(dataFile(), t.kind);
        ASSERT_TRUE(holder.holding());
        int waits = 0;
        const auto connection = QObject::connect(notice, &BusyNotice::waiting, notice, [&] {
            ++waits;
            EXPECT_TRUE(notice->isVisible());
            EXPECT_TRUE(notice->lblMessage->text().contains(QStringLiteral("is in use by another program")));
            EXPECT_EQ(notice->windowHandle()->transientParent(), screen->windowHandle());
            holder.release();
        });
        click(screen->imgSave[0]);
        QObject::disconnect(connection);
        EXPECT_EQ(waits, 1);
        EXPECT_FALSE(notice->isVisible());
        EXPECT_TRUE(msgs->shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(stored(), QString::fromLatin1(t.text));
        EXPECT_FALSE(screen->imgSave[0]->isVisible());
    }
}

TEST_F(BusySave, ASaveGivenUpKeepsTheEditAndSaysSoAndRetriedItIsStored)
{
    BusyNotice::setLimitForTests(0);
    edit(QStringLiteral("Apt 9"));
    LockHolder holder(dataFile());
    ASSERT_TRUE(holder.holding());
    bool retry = false;
    int asked = 0;
    QObject::connect(notice, &BusyNotice::asked, notice, [&] {
        ++asked;
        EXPECT_TRUE(notice->lblMessage->text().contains(
            QStringLiteral("your change is not saved, and it stays on the screen")));
        EXPECT_EQ(notice->cmdRetry->text(), QStringLiteral("Retry"));
        EXPECT_EQ(notice->cmdStop->text(), QStringLiteral("Cancel"));
        if (retry)
            holder.release();
        QTest::mouseClick(retry ? notice->cmdRetry : notice->cmdStop, Qt::LeftButton);
    });
    click(screen->imgSave[0]);
    EXPECT_EQ(asked, 1) << "asked once, not again for the error log";
    EXPECT_FALSE(notice->isVisible());
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_TRUE(msgs->shown[0].text.contains(QStringLiteral("could not be read or written")));
    EXPECT_TRUE(msgs->shown[0].text.contains(QStringLiteral("is in use by another program")))
        << msgs->shown[0].text.toStdString();
    EXPECT_EQ(screen->household->txtAddress2->text(), QStringLiteral("Apt 9"));
    EXPECT_TRUE(screen->imgSave[0]->isVisible()) << "the edit is still marked unsaved";

    // Saved again, the user waits once more and the other program lets go meanwhile.
    msgs->shown.clear();
    retry = true;
    QCoreApplication::processEvents();
    click(screen->imgSave[0]);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(msgs->shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(), QStringLiteral("Apt 9"));
    EXPECT_FALSE(screen->imgSave[0]->isVisible());
}
