/*
 * Checks that basRegistery::GetKeyValue reads typed values from a registry.ini in the program
 * folder, under sections named by root and key path.
 */
#include "store/basRegistery.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(GetKeyValue, ReadsTheProgramFoldersRegistryFile)
{
    TempAppFolder folder(TempAppFolder::Data::None);
    QString value = QStringLiteral("old");
    // Without the file the call fails and clears the value passed in.
    EXPECT_FALSE(basRegistery::GetKeyValue(basRegistery::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\X"),
                                           QStringLiteral("Path"), value))
        << "no registry file";
    EXPECT_EQ(value, QString());

    QFile f(folder.file(QStringLiteral("registry.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // ${AppFolder} expands to the folder's path, and the dword value reads as "12".
    f.write(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\X]\r\nPath=sz:${AppFolder}\r\nSize=dword:12\r\nRaw=binary:01\r\n");
    f.close();
    EXPECT_TRUE(basRegistery::GetKeyValue(basRegistery::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\X"),
                                          QStringLiteral("Path"), value));
    EXPECT_EQ(value, folder.path());
    EXPECT_TRUE(basRegistery::GetKeyValue(basRegistery::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\X"),
                                          QStringLiteral("Size"), value));
    EXPECT_EQ(value, QStringLiteral("12"));
    value = QStringLiteral("as passed");
    // A binary value counts as found but leaves the value as passed.
    EXPECT_TRUE(basRegistery::GetKeyValue(basRegistery::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\X"),
                                          QStringLiteral("Raw"), value));
    EXPECT_EQ(value, QStringLiteral("as passed"));
    // An unknown key fails and clears the value, as when there is no file.
    EXPECT_FALSE(basRegistery::GetKeyValue(basRegistery::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Y"),
                                           QStringLiteral("Path"), value));
    EXPECT_EQ(value, QString());
}
