/*
 * Checks how basPrintOut::HasWord and WordFound decide whether Word is installed, from a
 * registry.ini of Word InstallRoot keys written into a TempAppFolder. HasWord takes a stored
 * HasWord default of exactly "True" as the answer without searching. Otherwise, or when forced, it
 * searches and stores "True" or "False". A find also sets the PrintWizardWasRun system default,
 * and a later miss does not clear it.
 */
#include "printout/basPrintOut.h"
#include "store/basGlobal.h"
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
    // Each call rewrites registry.ini from the start, since a QFile opened WriteOnly is truncated.
    // Each version in versionsWithPath gets a key with a non-empty Path, and emptyVersion, when
    // given, gets one whose Path is empty. A failed open ends only this helper.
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
    // "False" is not a remembered answer, so this call searches again and, with the file gone,
    // still misses.
    EXPECT_FALSE(basPrintOut::HasWord(false));
    EXPECT_TRUE(wizardRun()) << "never set back here";
}

TEST_F(HasWordTest, SearchesEveryVersionAndSkipsEmptyPaths)
{
    // Only 12.0 has a path, so this find comes from a version other than the empty 10.0.
    registry({QStringLiteral("12.0")}, QStringLiteral("10.0"));
    EXPECT_TRUE(basPrintOut::WordFound());
    // With only the empty-path key left, nothing is found, and the miss leaves the wizard flag
    // unset.
    registry({}, QStringLiteral("10.0"));
    EXPECT_FALSE(basPrintOut::WordFound());
    EXPECT_FALSE(basPrintOut::HasWord(false));
    EXPECT_FALSE(wizardRun());
}

TEST_F(HasWordTest, OnlyTheExactTextTrueIsARememberedAnswer)
{
    registry({});
    // Case and a trailing space both count, so each of these leads to a search, which finds no
    // keys.
    for (const char *stored : {"true", "False", "TRUE "}) {
        basUtilities::SetDefault(QStringLiteral("HasWord"), QString::fromLatin1(stored));
        EXPECT_FALSE(basPrintOut::HasWord(false)) << stored;
    }
}

TEST_F(HasWordTest, RememberingRules)
{
    struct Case {
        const char *stored; // nullptr: no row
        bool installed;
        bool force;
        bool answer;
        const char *storedAfter;
        bool wizardAfter;
    } cases[] = {
        {"True", false, false, true, "True", false}, // remembered: no search at all
        {"True", false, true, false, "False", false},
        {"True", true, true, true, "True", true},
        {"False", true, false, true, "True", true},
        {"False", false, false, false, "False", false},
        {"true", false, false, false, "False", false},
        {nullptr, true, false, true, "True", true},
        {nullptr, false, false, false, "False", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + (c.installed ? " installed" : "") +
                     (c.force ? " forced" : ""));
        basUtilities::OpenDataDb();
        // Each case starts from no HasWord row and an unset wizard flag, so the previous case
        // cannot leak in; nullptr leaves the row absent.
        basGlobal::DataDb->execute(QStringLiteral("DELETE FROM tblDefault WHERE DefaultName = 'HasWord'"));
        if (c.stored)
            basUtilities::SetDefault(QStringLiteral("HasWord"), QString::fromLatin1(c.stored));
        basUtilities::SetSystemDefault(false, QStringLiteral("PrintWizardWasRun"));
        registry(c.installed ? QStringList{QStringLiteral("13.0")} : QStringList{});
        EXPECT_EQ(basPrintOut::HasWord(c.force), c.answer);
        EXPECT_EQ(remembered(), QString::fromLatin1(c.storedAfter));
        EXPECT_EQ(wizardRun(), c.wizardAfter);
    }
}

} // namespace
