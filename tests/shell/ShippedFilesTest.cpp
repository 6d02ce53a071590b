/*
 * Checks the settings file and the registry file that are staged with the program. Both are copied
 * into a temporary program folder, the settings are loaded, and a registry value is read through
 * the registry file. The title, the colours and the logo name must match the shipped values, and
 * the install root must resolve to the temporary folder. The word-processor check must then pass.
 */
#include "printout/basPrintOut.h"
#include "shell/basReadINI.h"
#include "store/basRegistery.h"
#include "store/basGlobal.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

// The settings file and the registry file that the program folder ships with.
TEST(ShippedFiles, SettingsAndRegistryOfTheProgramFolder)
{
    TempAppFolder folder;
    // Stops the test if either staged file is missing, since every later check reads one of them.
    for (const char *name : {"AppInfo.ini", "registry.ini"})
        ASSERT_TRUE(QFile::copy(StageDir() + QLatin1Char('/') + QString::fromLatin1(name),
                                folder.file(QString::fromLatin1(name))))
            << name;
    basReadINI::LoadAppSettings();
    EXPECT_EQ(basGlobal::AppTitle, QStringLiteral("Vowlist"));
    EXPECT_EQ(basGlobal::LightColor, QStringLiteral("&HE9D6CD"));
    EXPECT_EQ(basGlobal::DarkColor, QStringLiteral("8606523"));
    // An empty path reads AppInfo.ini; the section is the title that was just loaded.
    EXPECT_EQ(basReadINI::ReadIni(basGlobal::AppTitle, QStringLiteral("LogoName"), QString(), QString()),
              QStringLiteral("zedlogo.jpg"));
    QString path;
    // GetKeyValue reports success and writes the value into path.
    EXPECT_TRUE(
        basRegistery::GetKeyValue(basRegistery::HKEY_LOCAL_MACHINE,
                                  QStringLiteral("SOFTWARE\\Microsoft\\Office\\10.0\\Word\\InstallRoot"),
                                  QStringLiteral("Path"), path));
    EXPECT_EQ(path, folder.path()) << "the install root is the program folder, wherever it is";
    EXPECT_TRUE(basPrintOut::HasWord(true));
}
