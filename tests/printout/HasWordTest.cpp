#include "printout/basPrintOut.h"
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

class HasWordTest : public ::testing::Test
{
protected:
    void registry(const QStringList &versionsWithPath, const QString &emptyVersion = QString())
    {
        QFile f(folder.file(QStringLiteral("registry.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        auto key = [](const QString &v) {
            return QStringLiteral(
                       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\%1\\Word\\InstallRoot]\r\n")
                .arg(v);
        };
        for (const QString &v : versionsWithPath)
            f.write((key(v) + QStringLiteral("Path=sz:${AppFolder}\r\n")).toUtf8());
        if (!emptyVersion.isEmpty())
            f.write((key(emptyVersion) + QStringLiteral("Path=sz:\r\n")).toUtf8());
    }
    bool wizardRun()
    {
        return basSystemDefaults::GetSystemDefault(QStringLiteral("PrintWizardWasRun")).toBool();
    }
    QString remembered() { return basUtilities::GetDefault(QStringLiteral("HasWord")); }

    TempAppFolder folder;
};

TEST_F(HasWordTest, FoundIsRememberedAndMarksTheSetUpDone)
{
    registry({QStringLiteral("10.0")});
    EXPECT_FALSE(wizardRun());
    EXPECT_TRUE(basPrintOut::HasWord(false));
    EXPECT_EQ(remembered(), QStringLiteral("True"));
    EXPECT_TRUE(wizardRun());
    // Removed afterwards: the remembered answer holds until a forced search.
    QFile::remove(folder.file(QStringLiteral("registry.ini")));
    EXPECT_TRUE(basPrintOut::HasWord(false));
    EXPECT_FALSE(basPrintOut::HasWord(true));
    EXPECT_EQ(remembered(), QStringLiteral("False"));
    EXPECT_FALSE(basPrintOut::HasWord(false));
    EXPECT_TRUE(wizardRun()) << "never set back here";
}

TEST_F(HasWordTest, SearchesEveryVersionAndSkipsEmptyPaths)
{
    registry({QStringLiteral("12.0")}, QStringLiteral("10.0"));
    EXPECT_TRUE(basPrintOut::WordFound());
    registry({}, QStringLiteral("10.0"));
    EXPECT_FALSE(basPrintOut::WordFound());
    EXPECT_FALSE(basPrintOut::HasWord(false));
    EXPECT_FALSE(wizardRun());
}

TEST_F(HasWordTest, OnlyTheExactTextTrueIsARememberedAnswer)
{
    registry({});
    for (const char *stored : {"true", "False", "TRUE "}) {
        basUtilities::SetDefault(QStringLiteral("HasWord"), QString::fromLatin1(stored));
        EXPECT_FALSE(basPrintOut::HasWord(false)) << stored;
    }
}

} // namespace
